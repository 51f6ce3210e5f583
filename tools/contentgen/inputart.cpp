// Pictures of controls: stick sequences and buttons for the two pad styles
// and the keyboard, tutorial instruction pictures, controller art and the
// key caps that key icons are pasted onto.
#include <cmath>
#include <string>
#include <vector>

#include "art_tone.h"
#include "icons.h"
#include "sheet_art.h"
#include "text.h"

namespace ContentGen {

namespace {

const Rgba kInk = Palette::ink;
const Rgba kPadBody{0.22, 0.23, 0.28, 1};
const Rgba kHeld{1.0, 0.85, 0.25, 1};  // what is held down glows yellow
// the skater's own colours: dark deck, jeans
const Rgba kBoard{0.16, 0.16, 0.20, 1};
const Rgba kJeans{0.16, 0.22, 0.42, 1};

// Stick sequences shown by the input-sheet cells ("" = not a sequence).
const char* const kSequences[24] = {"1",   "3",   "2",   "4",   "13",  "1324", "32", "324",
                                    "24",  "241", "132", "23",  "231", "42",   "423", "",
                                    "1423", "",   "",    "",    "",    "14",   "",   ""};

void direction(char d, double& dx, double& dy) {
    dx = dy = 0;
    switch (d) {
    case '1': dy = -1; break;
    case '2': dy = 1; break;
    case '3': dx = -1; break;
    case '4': dx = 1; break;
    default: break;
    }
}

// A thick arrow stroke: dark edge under the colour.
void boldStroke(cairo_t* cr, const Rgba& colour, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, kInk);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// An arrow head in colour on a slightly larger dark one.
void boldArrowHead(cairo_t* cr, double x, double y, double angle, double s, const Rgba& colour) {
    setColour(cr, kInk);
    arrowHead(cr, x + 0.6 * std::cos(angle), y + 0.6 * std::sin(angle), angle, s * 1.45);
    setColour(cr, colour);
    arrowHead(cr, x, y, angle, s * 1.15);
}

// A stick seen from above: base ring, cap, and the sequence drawn as an
// orange path around or across it, ending in an arrow head.
void drawStickSequence(cairo_t* cr, const std::string& seq, double cx, double cy, double r, bool held = false) {
    if (held) glow(cr, cx, cy, r * 1.35, withAlpha(kHeld, 0.55));
    disc(cr, cx, cy, r);
    shadedFill(cr, kPadBody, cy - r, cy + r, 2.5, kInk);
    disc(cr, cx, cy, r * 0.86);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, withAlpha(Palette::paper, 0.25));
    cairo_stroke(cr);
    // the cap leans towards the first direction
    double lx = 0, ly = 0;
    if (!seq.empty()) direction(seq[0], lx, ly);
    disc(cr, cx + lx * r * 0.12, cy + ly * r * 0.12, r * 0.38);
    shadedFill(cr, held ? kHeld : Rgba{0.50, 0.52, 0.58, 1}, cy - r * 0.38, cy + r * 0.38, 1.8, kInk);
    if (seq.empty()) return;
    double pr = r * 0.68, width = std::max(2.5, r * 0.13);
    double x0, y0;
    direction(seq[0], x0, y0);
    if (seq.size() == 1) {
        cairo_move_to(cr, cx + x0 * r * 0.2, cy + y0 * r * 0.2);
        cairo_line_to(cr, cx + x0 * pr * 0.95, cy + y0 * pr * 0.95);
        boldStroke(cr, Palette::accent, width);
        boldArrowHead(cr, cx + x0 * pr * 1.05, cy + y0 * pr * 1.05, std::atan2(y0, x0), r * 0.5, Palette::accent);
        return;
    }
    double angle = std::atan2(y0, x0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + pr * std::cos(angle), cy + pr * std::sin(angle));
    double lastDir = 0;
    for (size_t i = 1; i < seq.size(); ++i) {
        double x1, y1;
        direction(seq[i], x1, y1);
        double next = std::atan2(y1, x1);
        double delta = std::remainder(next - angle, 2 * M_PI);
        if (std::fabs(std::fabs(delta) - M_PI) < 1e-6) {  // straight across the middle
            cairo_line_to(cr, cx + pr * std::cos(next), cy + pr * std::sin(next));
            lastDir = next;
        } else if (delta > 0) {
            cairo_arc(cr, cx, cy, pr, angle, angle + delta);
            lastDir = angle + delta + M_PI / 2;
        } else {
            cairo_arc_negative(cr, cx, cy, pr, angle, angle + delta);
            lastDir = angle + delta - M_PI / 2;
        }
        angle = next;
    }
    boldStroke(cr, Palette::accent, width);
    boldArrowHead(cr, cx + pr * std::cos(angle), cy + pr * std::sin(angle), lastDir, r * 0.45, Palette::accent);
    // the starting point
    double a0 = std::atan2(y0, x0);
    disc(cr, cx + pr * std::cos(a0), cy + pr * std::sin(a0), width * 1.1);
    setColour(cr, Palette::accent);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, kInk);
    cairo_stroke(cr);
}

// Face buttons: 0 land/push (cross / A), 1 circle / B, 2 triangle / Y, 3 square / X.
void drawFaceButton(cairo_t* cr, int device, int which, double cx, double cy, double r, bool held = false) {
    static const Rgba psColours[4] = {{0.45, 0.62, 1.0, 1}, {1.0, 0.40, 0.40, 1}, {0.30, 0.90, 0.65, 1},
                                      {1.0, 0.55, 0.85, 1}};
    static const Rgba xbColours[4] = {{0.30, 0.75, 0.25, 1}, {0.90, 0.25, 0.20, 1}, {0.95, 0.78, 0.10, 1},
                                      {0.20, 0.45, 0.90, 1}};
    static const char* xbLetters[4] = {"A", "B", "Y", "X"};
    if (held) glow(cr, cx, cy, r * 1.5, withAlpha(kHeld, 0.6));
    // a rim below the cap gives it depth
    disc(cr, cx, cy + r * 0.12, r);
    setColour(cr, kInk);
    cairo_fill(cr);
    disc(cr, cx, cy, r);
    shadedFill(cr, device == 1 ? xbColours[which] : Rgba{0.18, 0.18, 0.22, 1}, cy - r, cy + r,
               std::max(1.5, r * 0.09), kInk);
    if (device == 1) {
        drawLabel(cr, xbLetters[which], cx, cy, r * 1.05, Palette::paper, TextAlign::Centre, std::max(1.0, r * 0.06));
        return;
    }
    setColour(cr, psColours[which]);
    cairo_set_line_width(cr, r * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double s = r * 0.48;
    cairo_new_path(cr);
    switch (which) {
    case 0:
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
        break;
    case 1: cairo_arc(cr, cx, cy, s, 0, 2 * M_PI); break;
    case 2:
        cairo_move_to(cr, cx, cy - s);
        cairo_line_to(cr, cx + s, cy + s * 0.7);
        cairo_line_to(cr, cx - s, cy + s * 0.7);
        cairo_close_path(cr);
        break;
    default: cairo_rectangle(cr, cx - s * 0.8, cy - s * 0.8, s * 1.6, s * 1.6); break;
    }
    cairo_stroke(cr);
}

void drawShoulder(cairo_t* cr, int device, bool right, double cx, double cy, double w, double h, bool held = false) {
    if (held) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w / h, 1);
        glow(cr, 0, 0, h * 0.9, withAlpha(kHeld, 0.6));
        cairo_restore(cr);
    }
    // shoulder buttons are rounded on their outer top corner
    double x = cx - w / 2, y = cy - h / 2, r = h * 0.45;
    cairo_new_path(cr);
    if (right) {
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + h * 0.3);
        cairo_line_to(cr, x + w - r, y);
        cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
        cairo_line_to(cr, x + w, y + h);
    } else {
        cairo_move_to(cr, x + w, y + h);
        cairo_line_to(cr, x + w, y + h * 0.3);
        cairo_line_to(cr, x + r, y);
        cairo_arc_negative(cr, x + r, y + r, r, -M_PI / 2, M_PI);
        cairo_line_to(cr, x, y + h);
    }
    cairo_close_path(cr);
    shadedFill(cr, held ? mixColour(kPadBody, kHeld, 0.35) : kPadBody, y, y + h, 2.5, kInk);
    const char* text = device == 1 ? (right ? "RB" : "LB") : (device == 0 ? (right ? "R1" : "L1") : (right ? "R" : "L"));
    drawLabel(cr, text, cx, cy + h * 0.08, h * 0.5, Palette::paper, TextAlign::Centre, 1.5);
}

// Little marks beside a button: "tap" lines, or arrows lifting off for "let go".
void drawPressMarks(cairo_t* cr, double cx, double cy, double r, bool release) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (release) {
        for (int side = -1; side <= 1; side += 2) {
            double x = cx + side * (r + 10);
            cairo_move_to(cr, x, cy + r * 0.4);
            cairo_line_to(cr, x, cy - r * 0.5);
            boldStroke(cr, Palette::paper, 3);
            boldArrowHead(cr, x, cy - r * 0.6, -M_PI / 2, 11, Palette::paper);
        }
        return;
    }
    for (int k = -1; k <= 1; ++k) {
        double a = -M_PI / 2 + k * 0.6;
        cairo_move_to(cr, cx + (r + 6) * std::cos(a), cy + (r + 6) * std::sin(a));
        cairo_line_to(cr, cx + (r + 15) * std::cos(a), cy + (r + 15) * std::sin(a));
        boldStroke(cr, kHeld, 3);
    }
}

// Keyboard: centres of n 40 px caps in a 100 px cell, in the order pressed:
// one in the middle, two side by side, three as two over one, four as a square.
void keyCentres(int n, double w, double h, double xs[4], double ys[4]) {
    const double a = 23, b = 77;  // leaves a 14 px gap between the caps for arrows
    if (n == 1) {
        xs[0] = w / 2;
        ys[0] = h / 2;
        return;
    }
    xs[0] = a * w / 100, ys[0] = n == 2 ? h / 2 : a * h / 100;
    xs[1] = b * w / 100, ys[1] = ys[0];
    if (n >= 3) xs[2] = n == 3 ? w / 2 : a * w / 100, ys[2] = b * h / 100;
    if (n >= 4) xs[3] = b * w / 100, ys[3] = b * h / 100;
}

// Small arrows in the gaps between keys pressed one after another.
void drawKeyOrderArrows(cairo_t* cr, const double xs[4], const double ys[4], int n) {
    for (int i = 0; i + 1 < n; ++i) {
        double mx = (xs[i] + xs[i + 1]) / 2, my = (ys[i] + ys[i + 1]) / 2;
        double angle = std::atan2(ys[i + 1] - ys[i], xs[i + 1] - xs[i]);
        boldArrowHead(cr, mx, my, angle, 12, Palette::accent);
    }
}

const char* buttonNameOfDirection(char d) {
    switch (d) {
    case '1': return "UP";
    case '2': return "DOWN";
    case '3': return "LEFT";
    default: return "RIGHT";
    }
}

}  // namespace

const char* inputPictureSequence(int cell) { return (cell >= 0 && cell < 24) ? kSequences[cell] : ""; }

void paintKeyCap(cairo_t* cr, double x, double y, double w, double h, const std::string& label) {
    double r = std::min(w, h) * 0.2;
    // body with a darker skirt, then the lighter top the finger presses
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    shadedFill(cr, Rgba{0.70, 0.71, 0.76, 1}, y, y + h, 2, kInk);
    roundedRect(cr, x + w * 0.12, y + h * 0.08, w * 0.76, h * 0.7, r * 0.8);
    fillLinear(cr, 0, y, 0, y + h * 0.8, {{0, Rgba{1.0, 1.0, 1.0, 1}}, {1, Rgba{0.86, 0.87, 0.91, 1}}});
    if (!label.empty())
        drawLabel(cr, label, x + w / 2, y + h * 0.43, fitTextSize(cr, label, w * 0.7, h * 0.42), kInk);
}

CellPainter inputPicturePainter(int device) {
    return [device](cairo_t* cr, int col, int row, double w, double h) {
        int cell = row * 3 + col;
        std::string seq = kSequences[cell];
        if (device == 2) {
            // Blank caps: the patch file pastes the bound key onto each one.
            if (!seq.empty()) {
                double xs[4], ys[4];
                int n = static_cast<int>(seq.size());
                keyCentres(n, w, h, xs, ys);
                for (int i = 0; i < n; ++i) paintKeyCap(cr, xs[i] - 20, ys[i] - 20, 40, 40, "");
                drawKeyOrderArrows(cr, xs, ys, n);
                return;
            }
        } else if (!seq.empty()) {
            drawStickSequence(cr, seq, w / 2, h / 2, w * 0.4);
            return;
        }
        switch (cell) {
        case 17:
        case 18:
            if (device == 2) paintKeyCap(cr, w / 2 - 20, h / 2 - 20, 40, 40, "");
            else drawShoulder(cr, device, cell == 18, w / 2, h / 2, w * 0.72, h * 0.42);
            break;
        case 19:
            if (device == 2) paintKeyCap(cr, w / 2 - 20, h / 2 - 20, 40, 40, "");
            else drawFaceButton(cr, device, 0, w / 2, h / 2, w * 0.3);
            break;
        case 20:
            cairo_rectangle(cr, w / 2 - 5, h / 2 - 20, 10, 40);
            cairo_rectangle(cr, w / 2 - 20, h / 2 - 5, 40, 10);
            shadedFill(cr, Palette::paper, h / 2 - 20, h / 2 + 20, 2.5, kInk);
            break;
        case 22:  // let go: the stick or key springs back (the hint adds its own words)
            if (device == 2) paintKeyCap(cr, w / 2 - 20, h / 2 - 20, 40, 40, "");
            else drawStickSequence(cr, "", w / 2, h / 2, w * 0.32);
            drawPressMarks(cr, w / 2, h / 2, device == 2 ? 20 : w * 0.32, true);
            break;
        case 23:  // launch a trick: a flick with a burst
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                cairo_move_to(cr, w / 2 + w * 0.4 * std::cos(a), h / 2 + h * 0.4 * std::sin(a));
                cairo_line_to(cr, w / 2 + w * 0.47 * std::cos(a), h / 2 + h * 0.47 * std::sin(a));
            }
            boldStroke(cr, kHeld, 3);
            drawStickSequence(cr, "1", w / 2, h / 2, w * 0.32);
            break;
        default: break;  // spare cell
        }
    };
}

// The spritesheetpatch.json points of the keyboard input sheet: every blank
// cap gets the key of its direction or button.
PatchPoints keyboardInputPatches() {
    PatchPoints out;
    for (int cell = 0; cell < 24; ++cell) {
        int ox = (cell % 3) * 100, oy = (cell / 3) * 100;
        std::string seq = kSequences[cell];
        if (!seq.empty()) {
            double xs[4], ys[4];
            keyCentres(static_cast<int>(seq.size()), 100, 100, xs, ys);
            for (size_t i = 0; i < seq.size(); ++i)
                out.push_back({buttonNameOfDirection(seq[i]), {ox + int(xs[i]), oy + int(ys[i])}});
        } else if (cell == 17 || cell == 18 || cell == 19) {
            out.push_back({cell == 17 ? "L" : (cell == 18 ? "R" : "CROSS"), {ox + 50, oy + 50}});
        }
    }
    return out;
}

// ---- tutorial pictures ------------------------------------------------------
//
// Each 530 x 135 frame is laid out from a few pieces around the places where
// the tutorial lays its captions (HOLD!, LET GO!, grades, trick names), which
// stay plain panel. The same layout gives the keyboard frames' patch points.

namespace {

enum class Piece { Stick, Button, Shoulders, Shoulder, Plus, Arrow, Skater, Ledge, Stairs, Meter, Text };
enum class Pose { Roll, Push, Crouch, Air, Grind, Spin, Shove };
enum class Hold { Tap, Held, Release };

struct Item {
    Piece piece;
    double x, y;
    std::string seq = "";  // stick sequence, shoulder "L"/"R", text
    Hold hold = Hold::Tap;
    Pose pose = Pose::Roll;
    double size = 0;  // stick radius, ledge length, ...
};

const double kGroundY = 113;

Item stick(double x, double y, const std::string& seq, Hold hold = Hold::Tap, double r = 30) {
    return {Piece::Stick, x, y, seq, hold, Pose::Roll, r};
}
Item button(double x, double y, Hold hold = Hold::Tap) { return {Piece::Button, x, y, "", hold}; }
Item shoulders(double x, double y, Hold hold) { return {Piece::Shoulders, x, y, "", hold}; }
Item skater(double x, Pose pose, double lift = 0) { return {Piece::Skater, x, kGroundY - lift, "", Hold::Tap, pose}; }
Item ledge(double x, double len) { return {Piece::Ledge, x, kGroundY, "", Hold::Tap, Pose::Roll, len}; }
Item plus(double x, double y) { return {Piece::Plus, x, y}; }
Item arrow(double x, double y) { return {Piece::Arrow, x, y}; }
Item text(double x, double y, const std::string& s) { return {Piece::Text, x, y, s}; }

std::vector<Item> tutorialLayout(int frame) {
    switch (frame) {
    case 1:  // push with the land button
        return {skater(140, Pose::Push), button(360, 66), {Piece::Arrow, 250, 66}};
    case 3:  // let go of the stick: the skater pops
        return {stick(165, 86, "", Hold::Release), skater(380, Pose::Air, 26)};
    case 4:  // land close to the ground: sloppy early, perfect late
        return {{Piece::Meter, 265, 118}, skater(300, Pose::Air, 10), button(215, 62)};
    case 5:  // hold the stick in any direction to charge
        return {skater(110, Pose::Crouch), stick(265, 84, "", Hold::Held), skater(420, Pose::Roll)};
    case 8:  // stair rail: hold down to grind
        return {stick(165, 86, "2", Hold::Held), {Piece::Stairs, 400, kGroundY}, skater(400, Pose::Grind, 37)};
    case 9:  // tricks of the trick book
        return {stick(115, 66, "13"), stick(265, 66, "324"), stick(430, 66, "1423")};
    case 10:  // combos: trick, grind, trick
        return {stick(95, 64, "32", Hold::Tap, 27), plus(180, 64), stick(265, 64, "2", Hold::Held, 27),
                plus(350, 64), stick(435, 64, "24", Hold::Tap, 27)};
    case 11:  // quarter, half and three-quarter circles
        return {stick(95, 60, "24", Hold::Tap, 28), stick(245, 60, "241", Hold::Tap, 28),
                stick(420, 60, "2413", Hold::Tap, 28), text(95, 100, "1/4"), text(245, 100, "1/2"),
                text(420, 100, "3/4")};
    case 12:  // grinding a ledge
        return {ledge(265, 300), skater(265, Pose::Grind, 22)};
    case 13:  // hold down, then rotate and let go
        return {stick(180, 86, "2", Hold::Held), arrow(255, 86), stick(330, 86, "24", Hold::Release),
                skater(460, Pose::Shove, 24)};
    case 14:  // stair ledges and handrails
        return {{Piece::Stairs, 265, kGroundY}, skater(265, Pose::Grind, 37)};
    case 16:  // spins with the shoulder buttons
        return {shoulders(150, 67, Hold::Held), plus(245, 67), skater(360, Pose::Spin, 30)};
    case 17:  // hold the shoulder, launch the trick
        return {shoulders(80, 67, Hold::Held), stick(330, 67, "1", Hold::Tap, 28), skater(455, Pose::Spin, 30)};
    case 18:  // let go of the shoulder to stop spinning
        return {shoulders(80, 67, Hold::Release), skater(380, Pose::Roll)};
    case 19:  // a spin landed
        return {skater(265, Pose::Spin, 8)};
    case 20:  // grind until the stick is let go
        return {ledge(160, 240), skater(160, Pose::Grind, 22), stick(400, 80, "", Hold::Release)};
    case 21:  // a perfect grind: hold just before the ledge
        return {{Piece::Meter, 265, 118}, stick(265, 68, "2", Hold::Held, 28)};
    case 22:  // the perfect grind shows green
        return {ledge(265, 340), skater(265, Pose::Grind, 22)};
    case 23:  // launch a trick, then hold down over the ledge
        return {stick(160, 80, "1", Hold::Tap, 28), arrow(255, 80), stick(375, 78, "2", Hold::Held, 28),
                ledge(480, 90), skater(480, Pose::Grind, 22)};
    case 24:  // hold down just before a ledge
        return {stick(185, 80, "2", Hold::Held), ledge(430, 170), skater(310, Pose::Roll)};
    default:  // frames no page shows
        return {skater(265, Pose::Roll)};
    }
}

// The grade frames (4, 21) get their meter; the grind frames a green glow.
void drawMeter(cairo_t* cr, double cx, double y) {
    double left = cx - 225, width = 450;
    roundedRect(cr, left, y - 4, width, 10, 5);
    fillLinear(cr, left, 0, left + width, 0,
               {{0, Rgba{0.95, 0.30, 0.20, 1}}, {0.5, Rgba{1.0, 0.80, 0.20, 1}}, {1, Rgba{0.30, 0.85, 0.35, 1}}}, true);
    cairo_set_line_width(cr, 2);
    setColour(cr, kInk);
    cairo_stroke(cr);
}

void drawTinySkater(cairo_t* cr, double x, double feet, Pose pose, bool perfect) {
    cairo_save(cr);
    cairo_translate(cr, x, feet);
    if (pose == Pose::Spin) {
        // a curved arrow round the skater
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, -100, 34, 0.3, M_PI * 1.7);
        cairo_restore(cr);
        boldStroke(cr, kHeld, 3);
        boldArrowHead(cr, 34 * std::cos(M_PI * 1.7), -35 + 12 * std::sin(M_PI * 1.7), -0.4, 12, kHeld);
    }
    // board
    cairo_save(cr);
    if (pose == Pose::Shove) cairo_rotate(cr, 0.5);
    roundedRect(cr, -20, -7, 40, 5, 2.5);
    shadedFill(cr, kBoard, -7, -2, 1.5, kInk);
    disc(cr, -12, -1, 2.5);
    disc(cr, 12, -1, 2.5);
    setColour(cr, Palette::paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColour(cr, kInk);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (pose == Pose::Grind && perfect) glow(cr, 0, 0, 26, withAlpha(Palette::good, 0.8));
    if (pose == Pose::Grind) {
        for (int k = 0; k < 5; ++k) {
            cairo_move_to(cr, -14 - k * 3, -2);
            cairo_line_to(cr, -22 - k * 5, -8 + k * 3);
        }
        cairo_set_line_width(cr, 1.5);
        setColour(cr, perfect ? Palette::good : kHeld);
        cairo_stroke(cr);
    }
    double crouch = (pose == Pose::Crouch || pose == Pose::Air) ? 10 : 0;
    double hip = -32 + crouch, neck = -52 + crouch * 1.3;
    // legs, body and arms in one bold line, the head a shaded disc
    cairo_new_path(cr);
    if (pose == Pose::Push) {
        cairo_move_to(cr, -6, -8);
        cairo_line_to(cr, -2, hip);
        cairo_line_to(cr, -18, -2);
    } else {
        cairo_move_to(cr, -9, -8);
        cairo_line_to(cr, -4 - crouch * 0.6, hip + 10);
        cairo_line_to(cr, 0, hip);
        cairo_line_to(cr, 4 + crouch * 0.6, hip + 10);
        cairo_line_to(cr, 9, -8);
    }
    boldStroke(cr, kJeans, 5);
    cairo_move_to(cr, 0, hip);
    cairo_line_to(cr, 2, neck);
    double armUp = pose == Pose::Air || pose == Pose::Spin ? -14 : (pose == Pose::Grind ? -4 : 6);
    cairo_move_to(cr, -14, neck + 10 + armUp);
    cairo_line_to(cr, 1, neck + 4);
    cairo_line_to(cr, 16, neck + 10 + armUp);
    boldStroke(cr, Palette::accent, 5);
    disc(cr, 3, neck - 8, 7.5);
    shadedFill(cr, Rgba{0.98, 0.82, 0.68, 1}, neck - 16, neck, 2, kInk);
    cairo_new_path(cr);
    cairo_arc(cr, 3, neck - 9, 7.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setColour(cr, Palette::bad);  // cap
    cairo_fill(cr);
    cairo_restore(cr);
    if (pose == Pose::Air || pose == Pose::Shove) {
        // motion lines under the jump
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, x - 10 + k * 10, feet + 6);
            cairo_line_to(cr, x - 10 + k * 10, feet + 14);
        }
        cairo_set_line_width(cr, 2);
        setColour(cr, withAlpha(Palette::paper, 0.6));
        cairo_stroke(cr);
    }
}

void drawLedge(cairo_t* cr, double cx, double len) {
    double top = kGroundY - 20;
    cairo_rectangle(cr, cx - len / 2, top, len, kGroundY - top);
    shadedFill(cr, Rgba{0.62, 0.64, 0.70, 1}, top, kGroundY, 2, kInk);
    cairo_rectangle(cr, cx - len / 2, top, len, 4);
    setColour(cr, Rgba{0.85, 0.87, 0.92, 1});
    cairo_fill(cr);
}

void drawStairs(cairo_t* cr, double cx) {
    // four steps down to the right with a handrail above them
    double left = cx - 90, stepW = 45, stepH = 10;
    cairo_move_to(cr, left, kGroundY);
    for (int i = 0; i < 4; ++i) {
        cairo_line_to(cr, left + i * stepW, kGroundY - (4 - i) * stepH);
        cairo_line_to(cr, left + (i + 1) * stepW, kGroundY - (4 - i) * stepH);
    }
    cairo_line_to(cr, left + 4 * stepW, kGroundY);
    cairo_close_path(cr);
    shadedFill(cr, Rgba{0.55, 0.57, 0.63, 1}, kGroundY - 40, kGroundY, 2, kInk);
    cairo_move_to(cr, left - 10, kGroundY - 4 * stepH - 18);
    cairo_line_to(cr, left + 4 * stepW + 10, kGroundY - 18 + 2);
    for (double t : {0.1, 0.5, 0.9}) {
        double x = left - 10 + t * (4 * stepW + 20);
        double y = kGroundY - 4 * stepH - 18 + t * (4 * stepH + 2);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 17);
    }
    boldStroke(cr, Rgba{0.85, 0.85, 0.90, 1}, 3);
}

// Keyboard caps of a stick sequence in a row, centred on (x, y).
std::vector<std::pair<double, double>> capRow(size_t n, double x, double y) {
    std::vector<std::pair<double, double>> out;
    for (size_t i = 0; i < n; ++i) out.push_back({x + (i - (n - 1) / 2.0) * 46, y});
    return out;
}

// Key caps for "hold any direction": up over left, down, right.
std::vector<std::pair<std::string, std::pair<double, double>>> anyDirectionCaps(double x, double y) {
    return {{"UP", {x, y - 22}}, {"LEFT", {x - 46, y + 24}}, {"DOWN", {x, y + 24}}, {"RIGHT", {x + 46, y + 24}}};
}

// The keys a keyboard frame shows, with their button names and centres.
PatchPoints tutorialKeys(const std::vector<Item>& items) {
    PatchPoints out;
    for (const Item& it : items) {
        if (it.piece == Piece::Button) {
            out.push_back({"CROSS", {int(it.x), int(it.y)}});
        } else if (it.piece == Piece::Shoulders) {
            out.push_back({"L", {int(it.x) - 24, int(it.y)}});
            out.push_back({"R", {int(it.x) + 24, int(it.y)}});
        } else if (it.piece == Piece::Stick && it.seq.empty()) {
            if (it.hold == Hold::Held)
                for (const auto& [name, at] : anyDirectionCaps(it.x, it.y)) out.push_back({name, {int(at.first), int(at.second)}});
            // a let-go stick shows no key: the released keys are drawn as an empty cap
        } else if (it.piece == Piece::Stick) {
            auto row = capRow(it.seq.size(), it.x, it.y);
            for (size_t i = 0; i < it.seq.size(); ++i)
                out.push_back({buttonNameOfDirection(it.seq[i]), {int(row[i].first), int(row[i].second)}});
        }
    }
    return out;
}

void drawTutorialItem(cairo_t* cr, int device, int frame, const Item& it) {
    bool keys = device == 2;
    bool held = it.hold == Hold::Held;
    switch (it.piece) {
    case Piece::Meter: drawMeter(cr, it.x, it.y); break;
    case Piece::Ledge: drawLedge(cr, it.x, it.size); break;
    case Piece::Stairs: drawStairs(cr, it.x); break;
    case Piece::Skater: drawTinySkater(cr, it.x, it.y, it.pose, frame == 22); break;
    case Piece::Plus:
        cairo_rectangle(cr, it.x - 3.5, it.y - 12, 7, 24);
        cairo_rectangle(cr, it.x - 12, it.y - 3.5, 24, 7);
        shadedFill(cr, Palette::paper, it.y - 12, it.y + 12, 2, kInk);
        break;
    case Piece::Arrow:
        cairo_move_to(cr, it.x - 18, it.y);
        cairo_line_to(cr, it.x + 6, it.y);
        boldStroke(cr, Palette::paper, 5);
        boldArrowHead(cr, it.x + 10, it.y, 0, 16, Palette::paper);
        break;
    case Piece::Text: drawLabel(cr, it.seq, it.x, it.y, 17, Palette::paper, TextAlign::Centre, 2); break;
    case Piece::Button:
        if (keys) {
            if (held) glow(cr, it.x, it.y, 34, withAlpha(kHeld, 0.6));
            paintKeyCap(cr, it.x - 20, it.y - 20, 40, 40, "");
        } else {
            drawFaceButton(cr, device, 0, it.x, it.y, 24, held);
        }
        drawPressMarks(cr, it.x, it.y, keys ? 20 : 24, it.hold == Hold::Release);
        break;
    case Piece::Shoulders:
    case Piece::Shoulder:
        if (keys) {
            for (int side = -1; side <= 1; side += 2) {
                if (held) glow(cr, it.x + side * 24, it.y, 30, withAlpha(kHeld, 0.55));
                paintKeyCap(cr, it.x + side * 24 - 20, it.y - 20, 40, 40, "");
            }
            if (it.hold == Hold::Release) drawPressMarks(cr, it.x, it.y, 44, true);
        } else {
            drawShoulder(cr, device, false, it.x - 30, it.y, 54, 30, held);
            drawShoulder(cr, device, true, it.x + 30, it.y, 54, 30, held);
            if (it.hold == Hold::Release) drawPressMarks(cr, it.x, it.y, 57, true);
        }
        break;
    case Piece::Stick:
        if (!keys) {
            drawStickSequence(cr, it.seq, it.x, it.y, it.size, held);
            if (it.hold == Hold::Release) drawPressMarks(cr, it.x, it.y, it.size, true);
            if (held && it.seq.empty())  // any direction: four short arrows
                for (int k = 0; k < 4; ++k) {
                    double a = k * M_PI / 2;
                    boldArrowHead(cr, it.x + it.size * 0.7 * std::cos(a), it.y + it.size * 0.7 * std::sin(a), a, 10,
                                  Palette::accent);
                }
        } else if (it.seq.empty()) {
            if (held) {
                for (const auto& cap : anyDirectionCaps(it.x, it.y)) {
                    glow(cr, cap.second.first, cap.second.second, 28, withAlpha(kHeld, 0.45));
                    paintKeyCap(cr, cap.second.first - 20, cap.second.second - 20, 40, 40, "");
                }
            } else {
                // let go: a key springing back up
                paintKeyCap(cr, it.x - 20, it.y - 20, 40, 40, "");
                drawPressMarks(cr, it.x, it.y, 20, true);
            }
        } else {
            auto row = capRow(it.seq.size(), it.x, it.y);
            if (row.size() > 1) {  // a tray groups the keys of one sequence
                double half = (row.back().first - row.front().first) / 2 + 27;
                roundedRect(cr, it.x - half, it.y - 27, half * 2, 54, 12);
                setColour(cr, Rgba{1, 1, 1, 0.08});
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 2);
                setColour(cr, withAlpha(Palette::accent, 0.7));
                cairo_stroke(cr);
            }
            for (const auto& c : row) {
                if (held) glow(cr, c.first, c.second, 30, withAlpha(kHeld, 0.55));
                paintKeyCap(cr, c.first - 20, c.second - 20, 40, 40, "");
            }
            if (it.hold == Hold::Release) drawPressMarks(cr, it.x, it.y, 23.0 * row.size() + 4, true);
        }
        break;
    }
}

}  // namespace

// The plain panel colour behind every tutorial picture (the caption slots
// show only this).
const Rgba kTutorialPanel{0.07, 0.10, 0.24, 0.72};

CellPainter tutorialPicturePainter(int device) {
    return [device](cairo_t* cr, int col, int row, double w, double h) {
        int frame = row * 5 + col;
        roundedRect(cr, 1.5, 1.5, w - 3, h - 3, 14);
        setColour(cr, kTutorialPanel);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColour(cr, Rgba{1, 1, 1, 0.35});
        cairo_stroke(cr);
        // the ground line the skater rides
        cairo_rectangle(cr, 18, kGroundY, w - 36, 3);
        setColour(cr, Rgba{1, 1, 1, 0.45});
        cairo_fill(cr);
        for (const Item& it : tutorialLayout(frame)) drawTutorialItem(cr, device, frame, it);
    };
}

// Keyboard tutorial frames: the caps laid out above, patched with the bound keys.
PatchPoints keyboardTutorialPatches() {
    PatchPoints out;
    for (int frame = 0; frame < 25; ++frame) {
        int ox = (frame % 5) * 530, oy = (frame / 5) * 135;
        for (const auto& [name, at] : tutorialKeys(tutorialLayout(frame)))
            out.push_back({name, {ox + at.first, oy + at.second}});
    }
    return out;
}

void paintController(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.2, h * 0.2);
    cairo_line_to(cr, w * 0.8, h * 0.2);
    cairo_curve_to(cr, w * 1.0, h * 0.2, w * 0.98, h * 0.95, w * 0.85, h * 0.95);
    cairo_curve_to(cr, w * 0.72, h * 0.95, w * 0.7, h * 0.7, w * 0.6, h * 0.7);
    cairo_line_to(cr, w * 0.4, h * 0.7);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.28, h * 0.95, w * 0.15, h * 0.95);
    cairo_curve_to(cr, w * 0.02, h * 0.95, w * 0.0, h * 0.2, w * 0.2, h * 0.2);
    cairo_close_path(cr);
    shadedFill(cr, Rgba{0.30, 0.31, 0.37, 1}, h * 0.2, h * 0.95, 3, kInk);
    // shoulder bumps
    roundedRect(cr, w * 0.14, h * 0.1, w * 0.18, h * 0.12, 5);
    roundedRect(cr, w * 0.68, h * 0.1, w * 0.18, h * 0.12, 5);
    shadedFill(cr, kPadBody, h * 0.1, h * 0.22, 2, kInk);
    drawStickSequence(cr, "", w * 0.25, h * 0.42, h * 0.12);
    drawStickSequence(cr, "", w * 0.61, h * 0.63, h * 0.1);
    // d-pad
    double dx = w * 0.39, dy = h * 0.63;
    cairo_rectangle(cr, dx - 4, dy - 11, 8, 22);
    cairo_rectangle(cr, dx - 11, dy - 4, 22, 8);
    shadedFill(cr, Rgba{0.15, 0.15, 0.18, 1}, dy - 11, dy + 11, 1.5, kInk);
    // cross at the bottom, circle right, triangle top, square left
    for (int i = 0; i < 4; ++i) {
        double a = M_PI / 2 - i * M_PI / 2;
        drawFaceButton(cr, 0, i, w * 0.76 + std::cos(a) * h * 0.11, h * 0.42 + std::sin(a) * h * 0.11, h * 0.055);
    }
}

void paintShoulders(cairo_t* cr, double w, double h, int device) {
    drawShoulder(cr, device, false, w / 2, h * 0.28, w * 0.8, h * 0.25);
    drawShoulder(cr, device, true, w / 2, h * 0.72, w * 0.8, h * 0.25);
}

void paintPagerHint(cairo_t* cr, double w, double h, int device) {
    const char* text = device == 1 ? "LT / RT" : "L2 / R2";
    roundedRect(cr, 3, 8, w - 6, h - 16, 10);
    shadedFill(cr, kPadBody, 8, h - 8, 2, Palette::paper);
    drawLabel(cr, text, w / 2, h / 2, fitTextSize(cr, text, w - 14, h * 0.32), Palette::paper, TextAlign::Centre, 1.5);
}

void paintRestartHint(cairo_t* cr, double w, double h, int device) {
    roundedRect(cr, 3, 3, w - 6, h - 6, 12);
    fillAndOutline(cr, Rgba{0.05, 0.08, 0.2, 0.75}, 2, Palette::paper);
    // The keyboard version leaves room for the key icon the game centres at (69, 24).
    if (device == 0) drawFaceButton(cr, 0, 2, 69, 24, 15);
    if (device == 1) drawFaceButton(cr, 1, 2, 69, 24, 15);
    // a language-free restart arrow under the button
    drawGlyph(cr, Glyph::Retry, w / 2 + 1, h * 0.76 + 1.5, 24, Palette::shadow);
    drawGlyph(cr, Glyph::Retry, w / 2, h * 0.76, 24, Palette::paper);
}

// 0..2 PS circle/triangle/square, 3..5 Xbox B/Y/X, 6 initial, 7 right stick right.
void paintPadHotkeys(cairo_t* cr, int col, int, double w, double h) {
    if (col < 3) drawFaceButton(cr, 0, col + 1, w / 2, h / 2 - 1, h * 0.4);
    else if (col < 6) drawFaceButton(cr, 1, col - 2, w / 2, h / 2 - 1, h * 0.4);
    else if (col == 6) drawFaceButton(cr, 0, 0, w / 2, h / 2 - 1, h * 0.4);
    else drawStickSequence(cr, "4", w / 2, h / 2, h * 0.44);
}

}  // namespace ContentGen
