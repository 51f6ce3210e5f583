/*
 * Draws one sheet per stance, with every animation frame in its own 80-pixel cell. skaterSheetPng
 * walks animations(), gets the joint angles and offsets of one frame from poseFor, and passes them
 * to drawPose, which works out the board's screen points and strokes board and figure with cairo.
 * The drawing half sees only a Pose and a Look, never the animation itself. The stance changes
 * just the colours and the side of the cap brim, so frames and cells match on all four sheets. The
 * loading screen's wheels are painted last, over the finished cells.
 */
#include "world_skater.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ContentGen {

namespace {

constexpr double kTau = 2 * M_PI;

// One frame of the puppet. The figure stands on a board whose wheels touch
// the cell's row 79 (the row the game keeps just above the ground).
struct Pose {
    // Lowers the hip only: it sits 26 pixels above the feet at 0 and about 15 at 1, and the knees
    // bend to fit.
    double crouch = 0;                  // 0 standing .. 1 deep
    double lean = 0;                    // torso lean, radians (+ forward)
    // Arm angles are measured from straight down: positive swings towards the right of the cell,
    // and values near pi point overhead.
    double armFront = 0.5, armBack = -0.5;
    double legFront = 0, legBack = 0;   // extra hip swing, radians
    double tuck = 0;                    // feet lifted off the deck (pixels)
    double roll = 0, yaw = 0, pitch = 0;  // board, radians
    double bodyYaw = 0;                 // turns
    // Turns figure and board together about the point (40, 50) of the cell; positive is clockwise
    // on screen.
    double rotate = 0;                  // whole figure, radians
    double dx = 0, dy = 0;              // figure offset
    double boardDx = 0, boardDy = 0;    // board offset from under the feet
    bool board = true;                  // draw a board
    bool feetOnGround = false;          // running: feet on row 79, board carried
    int contactRow = -1;                // >= 0: the board's contact point rests on this row
    // Picks the part of the board that is measured against contactRow; it has no effect while
    // contactRow is negative.
    enum Contact { lowest, backTruck, frontTruck, middle } contact = lowest;
};

struct Look {
    Rgba shirt, pants, cap, deck, grip, skin;
    bool capBack;
};

// The stance indexes a table of four, so it must be 0 to 3, in the order given in the header.
Look lookOf(int stance) {
    static const Rgba shirts[4] = {{0.18, 0.55, 0.90, 1}, {0.98, 0.50, 0.12, 1}, {0.30, 0.78, 0.35, 1}, {0.92, 0.32, 0.65, 1}};
    Look l;
    l.shirt = shirts[stance];
    l.pants = {0.16, 0.20, 0.36, 1};
    l.cap = stance == 1 ? Rgba{0.90, 0.15, 0.15, 1} : Rgba{0.12, 0.12, 0.16, 1};
    l.deck = {0.95, 0.80, 0.15, 1};
    l.grip = {0.18, 0.18, 0.20, 1};
    l.skin = {0.93, 0.74, 0.58, 1};
    l.capBack = stance == 0 || stance == 3;
    return l;
}

// Board space: x runs along the board, y points down as on screen, and z is depth, with positive z
// nearer the viewer.
struct V3 {
    double x, y, z;
};

// The order matters, because each turn works on the result of the one before. A quarter turn of
// yaw takes the front end (23, 0, 0) to (0, 0, -23), so the board is then seen end on.
V3 rotateBoard(V3 p, double roll, double yaw, double pitch) {
    // roll about the board's long axis, then yaw about the vertical, then pitch in the picture plane
    double y = p.y * std::cos(roll) - p.z * std::sin(roll), z = p.y * std::sin(roll) + p.z * std::cos(roll);
    // Both new values need the old y and z, so they are computed in temporaries before either is
    // stored; the two later turns do the same.
    p.y = y;
    p.z = z;
    double x = p.x * std::cos(yaw) + p.z * std::sin(yaw);
    z = -p.x * std::sin(yaw) + p.z * std::cos(yaw);
    p.x = x;
    p.z = z;
    x = p.x * std::cos(pitch) - p.y * std::sin(pitch);
    y = p.x * std::sin(pitch) + p.y * std::cos(pitch);
    p.x = x;
    p.y = y;
    return p;
}

// Screen points after turning. Indices 0 and 3 are the back end and 1 and 2 the front, for corners
// and wheels alike; drawPose relies on this to find a truck.
struct BoardShape {
    double cx, cy;
    double corner[4][2];
    double wheel[4][2];
    bool gripUp;
    double lowest;
};

// Depth is faked by adding 0.3 of z to the screen y. A flat deck with z from -5 to 5 thus becomes
// a strip 3 pixels high instead of a bare line.
BoardShape boardShape(double cx, double cy, const Pose& p) {
    BoardShape s;
    s.cx = cx;
    s.cy = cy;
    const V3 corners[4] = {{-23, 0, -5}, {23, 0, -5}, {23, 0, 5}, {-23, 0, 5}};
    const V3 wheels[4] = {{-15, 5, -4}, {15, 5, -4}, {15, 5, 4}, {-15, 5, 4}};
    s.lowest = -1e9;
    for (int i = 0; i < 4; ++i) {
        V3 c = rotateBoard(corners[i], p.roll, p.yaw, p.pitch);
        s.corner[i][0] = cx + c.x;
        s.corner[i][1] = cy + c.y + 0.3 * c.z;
        V3 w = rotateBoard(wheels[i], p.roll, p.yaw, p.pitch);
        s.wheel[i][0] = cx + w.x;
        s.wheel[i][1] = cy + w.y + 0.3 * w.z;
        // The margins reach the painted edge: half of the deck's 2-pixel outline is 1, and a
        // wheel's radius of 2.5 plus half of its 1-pixel outline is 3.
        s.lowest = std::max({s.lowest, s.corner[i][1] + 1.0, s.wheel[i][1] + 3.0});  // outlines included
    }
    // Follows the normal of the grip side, which starts pointing up (negative y). After half a
    // roll it points down, and the underside is drawn instead.
    V3 n = rotateBoard({0, -1, 0}, p.roll, p.yaw, p.pitch);
    s.gripUp = n.y < 0;
    return s;
}

// There is no depth test, so paint order decides what hides what: the wheels go before the deck
// when the grip shows, and after it when the underside does.
void drawBoard(cairo_t* cr, const BoardShape& s, const Look& look) {
    auto wheels = [&] {
        for (auto& w : s.wheel) {
            cairo_arc(cr, w[0], w[1], 2.5, 0, kTau);
            fillAndOutline(cr, Palette::paper, 1.0);
        }
    };
    if (s.gripUp) wheels();
    cairo_move_to(cr, s.corner[0][0], s.corner[0][1]);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr, s.corner[i][0], s.corner[i][1]);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, s.gripUp ? look.grip : look.deck);
    cairo_fill_preserve(cr);
    setColour(cr, Palette::ink);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    if (!s.gripUp) wheels();
}

// Strokes the line twice, first in ink and 2 pixels wider, which leaves a 1-pixel border. The
// round caps close the gaps where two limbs meet at an angle.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, Palette::ink);
    cairo_set_line_width(cr, width + 2);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Leg from hip to foot with the knee pushed forward by the bend.
void leg(cairo_t* cr, double hx, double hy, double fx, double fy, const Look& look) {
    double mx = (hx + fx) / 2, my = (hy + fy) / 2;
    double len = std::hypot(fx - hx, fy - hy);
    // A leg is 26 pixels long when straight. Each pixel missing between hip and foot pushes the
    // knee forward by 0.9, so a distance of 16 gives 9; a longer distance is drawn straight.
    double bend = std::max(0.0, 26.0 - len) * 0.9;
    limb(cr, hx, hy, mx + bend, my, 5, look.pants);
    limb(cr, mx + bend, my, fx, fy, 5, look.pants);
    limb(cr, fx - 1, fy, fx + 4, fy, 3, Palette::ink);
}

// Builds the joints upwards from the feet: foot, hip, shoulder, head. Lifting the feet with tuck
// therefore raises the whole figure off the deck.
void drawFigure(cairo_t* cr, const Pose& p, const Look& look) {
    double footY = p.feetOnGround ? 78 : 69 - p.tuck;
    double hipY = footY - 26 * (1 - 0.42 * p.crouch);
    double hipX = 40;
    double frontFootX = 50, backFootX = 30;
    if (p.feetOnGround) {
        frontFootX = hipX + 12 * std::sin(p.legFront);
        backFootX = hipX + 12 * std::sin(p.legBack);
    } else {
        frontFootX += 14 * std::sin(p.legFront);
        backFootX += 14 * std::sin(p.legBack);
    }
    // A back leg swung well behind drops its foot 9 pixels, from row 69 beside the deck to row 78
    // at the ground. This is what makes a push reach the floor.
    double backFootY = footY + (p.legBack < -0.3 && !p.feetOnGround ? 9 : 0);
    double shoulderX = hipX + 20 * std::sin(p.lean), shoulderY = hipY - 20 * std::cos(p.lean);

    cairo_save(cr);
    // Turning the body: squeeze it around its axis, mirrored when seen from the back.
    double turn = std::cos(kTau * p.bodyYaw);
    // The width never falls below 0.35, so a figure seen side on at a quarter turn does not shrink
    // to a line. Half a turn gives a cosine of -1: full width, mirrored.
    double sx = std::max(0.35, std::fabs(turn)) * (turn < 0 ? -1 : 1);
    cairo_translate(cr, hipX, 0);
    cairo_scale(cr, sx, 1);
    cairo_translate(cr, -hipX, 0);

    // Back arm, legs, torso, head, front arm.
    auto arm = [&](double angle) {
        // The forearm takes 1.3 times the upper arm's angle, so the elbow bends more the further
        // the arm is raised.
        double ex = shoulderX + 9 * std::sin(angle), ey = shoulderY + 9 * std::cos(angle);
        double hx = ex + 9 * std::sin(angle * 1.3), hy = ey + 9 * std::cos(angle * 1.3);
        limb(cr, shoulderX, shoulderY, ex, ey, 4, look.shirt);
        limb(cr, ex, ey, hx, hy, 3.5, look.skin);
    };
    arm(p.armBack);
    leg(cr, hipX - 2, hipY, backFootX, backFootY, look);
    leg(cr, hipX + 2, hipY, frontFootX, footY, look);
    limb(cr, hipX, hipY, shoulderX, shoulderY, 10, look.shirt);
    double headX = shoulderX + 8 * std::sin(p.lean), headY = shoulderY - 8 * std::cos(p.lean);
    cairo_arc(cr, headX, headY, 6.5, 0, kTau);
    fillAndOutline(cr, look.skin, 1.6);
    // With y pointing down, the arc from pi to a full turn is the upper half of the circle, which
    // makes the dome of the cap.
    cairo_arc(cr, headX, headY - 1.5, 6.5, M_PI, kTau);
    fillAndOutline(cr, look.cap, 1.4);
    double brim = look.capBack ? -1 : 1;
    limb(cr, headX, headY - 2, headX + brim * 9, headY - 1, 2, look.cap);
    setColour(cr, Palette::ink);
    cairo_arc(cr, headX + 3.5, headY + 0.5, 1.0, 0, kTau);
    cairo_fill(cr);
    arm(p.armFront);
    cairo_restore(cr);
}

void drawPose(cairo_t* cr, const Pose& p, const Look& look) {
    cairo_save(cr);
    // Wheels end on row 79; a grind's board ends on its contact row instead.
    BoardShape shape = boardShape(40 + p.boardDx, 72 + p.boardDy, p);
    // Measures the board before any shift. Row r ends at y = r + 1, hence the + 1 below: a middle
    // contact lies at 72 + 1 = 73, so a contact row of 74 moves everything down by 75 - 73 = 2.
    double contactY = shape.lowest;
    if (p.contact == Pose::backTruck) contactY = std::max(shape.wheel[0][1], shape.wheel[3][1]) + 3.0;
    if (p.contact == Pose::frontTruck) contactY = std::max(shape.wheel[1][1], shape.wheel[2][1]) + 3.0;
    if (p.contact == Pose::middle) contactY = shape.cy + 1.0;
    double shiftY = p.contactRow >= 0 ? p.contactRow + 1 - contactY : 0;
    cairo_translate(cr, 0, shiftY);
    // Cairo applies these to a point from last to first: the figure turns about (40, 50), then
    // moves by dx and dy, then by shiftY. The offsets thus stay in screen directions whatever the
    // rotation.
    cairo_translate(cr, 40 + p.dx, 50 + p.dy);
    cairo_rotate(cr, p.rotate);
    cairo_translate(cr, -40, -50);
    if (p.feetOnGround && p.board) {
        // Carried under the arm while running.
        Pose carried = p;
        // Only the copy is turned nearly on edge; the figure is still drawn from the untouched
        // pose. The board goes first so that body and arm overlap it.
        carried.roll = 1.4;
        carried.pitch = 0.15;
        drawBoard(cr, boardShape(36, 46, carried), look);
        drawFigure(cr, p, look);
    } else {
        if (p.board) drawBoard(cr, shape, look);
        drawFigure(cr, p, look);
    }
    cairo_restore(cr);
}

// Starts and ends with zero speed and maps 0 to 0, 0.5 to 0.5 and 1 to 1; 0.25 gives about 0.16.
double ease(double t) { return t * t * (3 - 2 * t); }

// Begins with the defaults of Pose, and each case sets only what differs. The result depends on
// nothing but the definition and the frame number, so frames can be drawn in any order.
Pose poseFor(const AnimationDef& a, int frame) {
    Pose p;
    int n = a.frames;
    double t = n > 1 ? static_cast<double>(frame) / (n - 1) : 0;  // 0..1 over the animation
    // In a looping animation the last frame reaches 1 and so repeats the first pose: with 9
    // frames, frame 8 gives 8 / 8. Otherwise the division is by the frame count and stops short of
    // 1. The max keeps a single looping frame from dividing by zero.
    double cycle = static_cast<double>(frame) / std::max(1, a.looping ? n - 1 : n);
    switch (a.motion) {
    case Motion::run:
        p.feetOnGround = true;
        p.legFront = 0.7 * std::sin(kTau * cycle);
        p.legBack = -p.legFront;
        p.armFront = -0.8 * std::sin(kTau * cycle);
        p.armBack = 0.3;
        p.lean = 0.25;
        // The absolute value lifts the body twice per cycle, once for each leg's stride.
        p.dy = -2 * std::fabs(std::sin(kTau * cycle));
        break;
    case Motion::jumpOn:
        // Frames 0 to 2 come down onto the board with the feet 6, 4 and 2 pixels above it; from
        // frame 3 the landing crouch starts at 0.7 and eases by 0.15 per frame.
        p.crouch = frame < 3 ? 0.2 : 0.7 - 0.15 * (frame - 3);
        p.tuck = frame < 3 ? 6 - 2 * frame : 0;
        p.armFront = 1.2;
        p.armBack = -1.0;
        break;
    case Motion::roll:
    case Motion::stand:
        p.crouch = 0.15 + 0.05 * std::sin(kTau * cycle);
        p.armFront = 0.4;
        p.armBack = -0.5;
        // A negative pitch lifts the front end, here by about 3 pixels; id 16 lifts the back end
        // by as much.
        if (a.id == 10) p.pitch = -0.15;
        if (a.id == 16) p.pitch = 0.15;
        break;
    case Motion::push:
        p.crouch = 0.35;
        // The leg swings out and returns within the animation. The foot counts as on the ground
        // while the swing is beyond -0.3, roughly from t = 0.11 to 0.89.
        p.legBack = -0.9 * std::sin(M_PI * t);
        p.lean = 0.2;
        p.armFront = 0.8;
        p.armBack = -0.9;
        break;
    case Motion::charge:
    case Motion::chargeLeft:
    case Motion::chargeRight:
        p.crouch = 0.85;
        p.lean = 0.35;
        p.armFront = 1.0;
        p.armBack = -1.1;
        if (a.motion == Motion::chargeLeft) p.bodyYaw = -0.12;
        if (a.motion == Motion::chargeRight) p.bodyYaw = 0.12;
        break;
    case Motion::fall:
        p.crouch = 0.4;
        p.armFront = 1.6;
        p.armBack = -1.6;
        p.tuck = 2 * std::sin(kTau * cycle);
        break;
    case Motion::flip: {
        // Rises from 0 to 1 at mid-air and returns to 0, so tuck and board drop vanish at both
        // ends. The turns use ease instead and stay where they end: a roll of 1 shows the
        // underside halfway and finishes as it began.
        double s = std::sin(M_PI * t);
        p.crouch = 0.35 + 0.5 * s;
        p.tuck = 9 * s;
        p.boardDy = 2 * s;
        p.roll = kTau * a.roll * ease(t);
        p.yaw = kTau * a.yaw * ease(t);
        p.pitch = kTau * a.pitch * ease(t);
        p.bodyYaw = a.body * ease(t);
        p.armFront = 1.3 + 0.4 * s;
        p.armBack = -1.3 - 0.4 * s;
        p.lean = 0.15;
        break;
    }
    case Motion::grind:
    case Motion::slide:
        // A high contact (board slides, smith grinds) crouches deeper to stay in the cell.
        p.crouch = 0.45 + std::max(0, -6 - a.footOffset) * 0.04;
        p.pitch = kTau * a.pitch;
        // A raised front end rests on the back truck, a lowered one on the front. At pitch 0 both
        // trucks are level, so the choice makes no difference.
        p.contact = a.pitch < 0 ? Pose::backTruck : Pose::frontTruck;
        if (a.id == 52) p.contact = Pose::backTruck;  // smith: back truck on the rail, nose dipped
        if (a.motion == Motion::slide) {
            // A slide lies across the rail, so the board is turned end on and the contact chosen
            // above is replaced by the middle of the deck.
            p.yaw = M_PI / 2;
            p.bodyYaw = 0.1;
            p.contact = Pose::middle;
        }
        p.armFront = 1.4 + 0.15 * std::sin(kTau * cycle);
        p.armBack = -1.4 - 0.15 * std::sin(kTau * cycle);
        p.contactRow = 80 + a.footOffset;
        break;
    case Motion::land:
        p.crouch = 0.9 * (1 - t);
        p.armFront = 1.0 - 0.6 * t;
        p.armBack = -1.0 + 0.5 * t;
        // Replaces the arm angle set above: it climbs from 0.4 to 2.8, almost straight up, and
        // comes back.
        if (a.id == 64) p.armFront = 2.4 * std::sin(M_PI * t) + 0.4;  // perfect: a fist in the air
        break;
    case Motion::landSloppy:
        p.crouch = 0.7 - 0.3 * t;
        p.lean = 0.35 * std::sin(3 * M_PI * t);
        p.armFront = 2.2 * std::sin(4 * M_PI * t);
        p.armBack = -2.0 * std::cos(4 * M_PI * t);
        break;
    case Motion::bail:
        // After a slam fall whose board already flies loose: pitched forward
        // onto the ground, the head ending where the effect decal circles its
        // dizzy stars.
        p.board = false;
        p.rotate = 0.5 + 0.85 * ease(t);
        p.dy = 4 + 16 * ease(t);
        p.dx = -6 * ease(t);
        p.crouch = 0.3;
        p.legFront = -0.75;
        p.legBack = 0.3;
        p.armFront = 2.4;
        p.armBack = 2.1;
        break;
    case Motion::tumble:
    case Motion::bounce:
        p.board = false;
        // One full backward turn per cycle, which brings the last frame of a loop back to the
        // first.
        p.rotate = -kTau * cycle;
        p.crouch = 0.8;
        p.armFront = 2.2;
        p.armBack = -2.2;
        p.dy = a.motion == Motion::bounce ? -6 * std::sin(M_PI * cycle) : 0;
        break;
    case Motion::slamLand:
        p.board = false;
        p.rotate = -1.55;
        p.dy = 28 - 4 * std::sin(M_PI * t);
        p.armFront = 2.6;
        p.armBack = 1.2 + 0.4 * t;
        p.crouch = 0.2 * (1 - t);
        break;
    case Motion::zing:
        p.board = false;
        // Ends at -1.6 radians, close to the angle at which slamLand lies on the ground.
        p.rotate = -0.6 - 1.0 * ease(t);
        p.dy = 24 * ease(t);
        p.dx = 6 * t;
        p.armFront = 2.8;
        p.armBack = 2.4;
        break;
    case Motion::slamGrind:
        p.board = false;
        p.rotate = 1.2 * ease(t);
        p.dy = 22 * ease(t);
        p.dx = -8 * t;
        p.armFront = -2.0;
        p.armBack = -2.6;
        break;
    case Motion::finish:
        p.crouch = 0.3 * std::fabs(std::sin(2 * M_PI * t));
        p.armFront = M_PI - 0.3;
        p.armBack = -(M_PI - 0.3);
        p.tuck = 6 * std::fabs(std::sin(2 * M_PI * t));
        break;
    case Motion::finishPlain:
        p.crouch = 0.2 * (1 - t);
        p.armFront = 0.3;
        p.armBack = -0.2;
        p.pitch = -0.2 * std::sin(M_PI * t);
        break;
    }
    return p;
}

// The five wheels of the loading screen, at the fixed texture places.
void drawProgressWheels(cairo_t* cr) {
    // Upper left corners of 80-pixel squares. The wheels fall inside cells 157 to 161 of the
    // sheet, so an animation frame packed there would be painted over.
    const double spots[5][2] = {{1360, 565}, {1440, 565}, {1520, 565}, {0, 645}, {80, 645}};
    const Rgba colours[5] = {Palette::accent, Palette::accent2, Palette::good, Palette::pink, {0.98, 0.85, 0.20, 1}};
    for (int i = 0; i < 5; ++i) {
        double cx = spots[i][0] + 40, cy = spots[i][1] + 40;
        cairo_arc(cr, cx, cy, 30, 0, kTau);
        fillAndOutline(cr, colours[i], 4);
        cairo_arc(cr, cx, cy, 12, 0, kTau);
        fillAndOutline(cr, Palette::paper, 3);
        for (int k = 0; k < 5; ++k) {
            // The offset of 0.3 radians per wheel sets the five dots of each at a different angle.
            double a = kTau * k / 5 + i * 0.3;
            cairo_arc(cr, cx + 21 * std::cos(a), cy + 21 * std::sin(a), 3, 0, kTau);
            setColour(cr, Palette::ink);
            cairo_fill(cr);
        }
    }
}

}  // namespace

std::string skaterSheetPng(int stance) {
    // 2500 pixels high: the loading screen reads this bitmap at texture places that assume it.
    Canvas canvas(kSkaterColumns * kSkaterCell, 2500);
    cairo_t* cr = canvas.cr();
    Look look = lookOf(stance);
    for (const AnimationDef& a : animations())
        for (int f = 0; f < a.frames; ++f) {
            // Cells are numbered along the rows, so an animation may run past the end of one:
            // frame 3 of an animation starting in column 18 lands in column 1 of the next row.
            int cell = a.row * kSkaterColumns + a.col + f;
            cairo_save(cr);
            cairo_translate(cr, (cell % kSkaterColumns) * kSkaterCell, (cell / kSkaterColumns) * kSkaterCell);
            // Keeps swung limbs and turned boards out of the neighbouring cells; the restore below
            // lifts the clip again.
            cairo_rectangle(cr, 0, 0, kSkaterCell, kSkaterCell);
            cairo_clip(cr);
            drawPose(cr, poseFor(a, f), look);
            cairo_restore(cr);
        }
    drawProgressWheels(cr);
    return canvas.png();
}

std::string skaterSheetArchivePath(int stance) {
    static const char* names[4] = {"switch", "regular", "nollie", "fakie"};
    return std::string("spritesheets/skater_") + names[stance] + ".png";
}

// Has the same stem as the archive path but ends in .gxt. The two name lists must stay in step
// with each other and with the header's stance numbers.
std::string skaterSheetValue(int stance) {
    static const char* names[4] = {"switch", "regular", "nollie", "fakie"};
    return std::string("media:/spritesheets/skater_") + names[stance] + ".gxt";
}

}  // namespace ContentGen
