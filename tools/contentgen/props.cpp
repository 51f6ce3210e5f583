// World props and effects drawn over the level: gates, pickups, birds,
// crowds, decals and the skater's effects. Props that stand on the ground
// (birds, crowds, decals, the gap gate) rest on the bottom edge of their cell.
#include <algorithm>
#include <cmath>

#include "art_tone.h"
#include "random.h"
#include "sheet_art.h"
#include "text.h"
#include "themes.h"

namespace ContentGen {

namespace {

// Paints sprite cells with cairo: a painter gets a context, a column and row and the cell size,
// and chooses the picture and animation frame from them. Shapes are built as paths, then filled
// and outlined, so drawing order decides what covers what. Scenery goes through decalPainter,
// which returns a painter that hands each cell to the routine of its stage. Several painters move
// the origin to the cell centre and leave it there, so the caller has to give every cell a fresh
// context state. Random details are drawn from generators seeded with fixed names.
const Rgba kInk = Palette::ink;

// A four-pointed glint.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    // The inner radius is a quarter of the outer one, which makes the points thin: r = 8 puts the
    // notches 2 from the centre.
    starPath(cr, cx, cy, r, r * 0.25, 4, 0);
    setColour(cr, c);
    cairo_fill(cr);
}

// A ring stroked three times: dark outline, colour, light inner highlight.
void neonStroke(cairo_t* cr, const Rgba& colour, double width) {
    // Strokes the path the caller has built, from the widest line to the narrowest, so each pass
    // leaves a rim of the one before. Width 9 gives a faint halo of 21.6, ink of 14 (2.5 showing
    // on each side), colour of 9 and a highlight of 2.7. The first three strokes preserve the path
    // and the last one consumes it, so the caller starts its next shape with an empty path.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, withAlpha(colour, 0.25));
    cairo_set_line_width(cr, width * 2.4);
    cairo_stroke_preserve(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColour(cr, withAlpha(lighter(colour, 0.6), 0.9));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

// A dark pole standing from top down to bottom, centred on x.
void pole(cairo_t* cr, double x, double top, double bottom, double width) {
    cairo_rectangle(cr, x - width / 2, top, width, bottom - top);
    setColour(cr, kInk);
    cairo_fill(cr);
}

// A four-sided outline narrowing or widening from top to bottom.
void trapezoid(cairo_t* cr, double topLeft, double topRight, double top, double bottomLeft, double bottomRight,
               double bottom) {
    cairo_move_to(cr, topLeft, top);
    cairo_line_to(cr, topRight, top);
    cairo_line_to(cr, bottomRight, bottom);
    cairo_line_to(cr, bottomLeft, bottom);
    cairo_close_path(cr);
}

}  // namespace

// Col 0 grind gate: a ring around the rail (its centre sits on the rail top);
// col 1 gap gate: an arch standing on the ground with a chequered banner.
void paintGates(cairo_t* cr, int col, int, double w, double h) {
    if (col == 0) {
        double r = w * 0.36;
        // cairo_arc draws a line from the current point, if there is one, to the start of the arc;
        // clearing the path first keeps that line out of the ring.
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
        neonStroke(cr, Palette::pink, 9);
        // arrows pointing along the rail
        for (int side = -1; side <= 1; side += 2) {
            // Both arrows have their tip at cx + 5 and so point right. The side value only places
            // them left and right of the centre, in the upper half of the ring.
            double cx = w / 2 + side * r * 0.45, cy = h / 2 - r * 0.55;
            cairo_move_to(cr, cx - 7, cy - 8);
            cairo_line_to(cr, cx + 5, cy);
            cairo_line_to(cr, cx - 7, cy + 8);
            cairo_set_line_width(cr, 4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            setColour(cr, withAlpha(Palette::paper, 0.9));
            cairo_stroke(cr);
        }
        sparkle(cr, w / 2 + r * 0.72, h / 2 - r * 0.72, 9, Palette::paper);
        sparkle(cr, w / 2 - r * 0.75, h / 2 + r * 0.68, 6, Palette::paper);
        drawLabel(cr, "GRIND", w / 2, h / 2 + r * 0.55, 13, Palette::paper, TextAlign::Centre, 2.5);
        return;
    }
    double left = w * 0.12, right = w * 0.88, top = h * 0.30;
    cairo_new_path(cr);
    cairo_move_to(cr, left, h - 3);
    cairo_line_to(cr, left, top + (right - left) / 2);
    // The arc's centre lies one radius below top, so the crown just reaches 0.30 of the cell
    // height. With y pointing down, angles from pi to 2 pi run from the left leg over the crown to
    // the right leg, and the path stays open at the ground.
    cairo_arc(cr, w / 2, top + (right - left) / 2, (right - left) / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, right, h - 3);
    neonStroke(cr, Palette::accent2, 9);
    // banner across the top
    double by = top + 8, bw = w * 0.56, bh = 22;
    roundedRect(cr, w / 2 - bw / 2, by, bw, bh, 4);
    cairo_save(cr);
    // The clip keeps the square chequers inside the rounded corners of the banner. Preserving the
    // path lets the same outline take the paper fill on the next lines.
    cairo_clip_preserve(cr);
    setColour(cr, Palette::paper);
    cairo_fill(cr);
    setColour(cr, kInk);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 3; ++j)
            if ((i + j) % 2) cairo_rectangle(cr, w / 2 - bw / 2 + i * bw / 12, by + j * bh / 3, bw / 12, bh / 3);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fills have used up the path, so the outline is built again. It is stroked after the
    // restore because the clip would cut off the outer half of the line.
    roundedRect(cr, w / 2 - bw / 2, by, bw, bh, 4);
    cairo_set_line_width(cr, 2.5);
    setColour(cr, kInk);
    cairo_stroke(cr);
    drawLabel(cr, "GAP", w / 2, by + bh + 16, 18, Palette::accent2, TextAlign::Centre, 3);
    // feet
    for (double x : {left, right}) {
        // The feet come last and run from h - 10 to h - 1, so they hide the leg ends, which stop
        // at h - 3.
        roundedRect(cr, x - 10, h - 10, 20, 9, 3);
        shadedFill(cr, Palette::grey, h - 10, h, 2, kInk);
    }
}

// The skater's board tumbling end over end, one eighth of a turn per frame;
// frame 8 lies still on its wheels at the bottom of the cell.
void paintLooseBoard(cairo_t* cr, int col, int, double w, double h) {
    // The origin is the middle of the deck's underside. Tumbling frames turn about the cell
    // centre; frame 8 moves the origin down to 0.8 of the height, which leaves 0.2h below it for
    // the wheels, or 8 units in a cell 40 high.
    if (col == 8) cairo_translate(cr, w / 2, h - h * 0.2);
    else cairo_translate(cr, w / 2, h / 2);
    // At 45 degrees a frame, frame 8 comes to a full turn, so the resting board is level without a
    // case of its own.
    cairo_rotate(cr, col * M_PI / 4);
    double len = w * 0.86, thick = h * 0.11;
    // deck with kicked-up tail and nose
    cairo_new_path(cr);
    // The deck lies above the origin, at negative y. Its ends rise to 1.6 times the thickness
    // while the flat middle stops at 1.0, which makes the kicks at nose and tail.
    cairo_move_to(cr, -len / 2, -thick * 1.6);
    cairo_line_to(cr, -len * 0.36, -thick);
    cairo_line_to(cr, len * 0.36, -thick);
    cairo_line_to(cr, len / 2, -thick * 1.6);
    cairo_line_to(cr, len / 2 - 1, -thick * 0.6);
    cairo_line_to(cr, len * 0.34, 0);
    cairo_line_to(cr, -len * 0.34, 0);
    cairo_line_to(cr, -len / 2 + 1, -thick * 0.6);
    cairo_close_path(cr);
    // the skater's dark deck, its top edge caught by the light
    shadedFill(cr, Rgba{0.20, 0.20, 0.25, 1}, -thick * 1.6, 0, 1.5, kInk);
    cairo_move_to(cr, -len * 0.36, -thick + 0.8);
    cairo_line_to(cr, len * 0.36, -thick + 0.8);
    cairo_set_line_width(cr, 1);
    setColour(cr, Rgba{0.55, 0.56, 0.62, 1});
    cairo_stroke(cr);
    // trucks and wheels
    for (int side = -1; side <= 1; side += 2) {
        // Truck and wheel sizes are fixed units and do not grow with the cell. A wheel centred at
        // 4.5 with radius 2.6 reaches 7.1 below the deck, and this has to fit in the 0.2h left for
        // the resting frame.
        double x = side * len * 0.27;
        cairo_rectangle(cr, x - 3, 0, 6, 2.5);
        setColour(cr, Palette::grey);
        cairo_fill(cr);
        disc(cr, x, 4.5, 2.6);
        shadedFill(cr, Palette::paper, 2, 7, 1, kInk);
    }
}

// Row = stage: spray can, wrench, fish, uranium rod, kitten head; 5 frames
// bobbing with a pulsing halo so they catch the eye against any background.
void paintCollectable(cairo_t* cr, int col, int row, double w, double h) {
    // Five frames share one full turn, so frame 5 would equal frame 0 and the loop closes without
    // a jump. Bob and pulse are a quarter turn apart: frame 0 has bob 0 and pulse 1, frame 1 has
    // bob 1.9 (downwards) and pulse 0.65, frame 2 has bob 1.2 and pulse 0.1.
    double phase = col * 2 * M_PI / 5;
    double bob = std::sin(phase) * 2.0;
    double pulse = 0.5 + 0.5 * std::cos(phase);
    // From here on all coordinates are relative to the bobbing centre, so halo, ring, item and
    // glint move as one.
    cairo_translate(cr, w / 2, h / 2 + bob);
    glow(cr, 0, 0, w * 0.5, Rgba{1, 1, 0.7, 0.35 + 0.25 * pulse});
    disc(cr, 0, 0, w * 0.40);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, withAlpha(Palette::paper, 0.45 + 0.3 * pulse));
    cairo_stroke(cr);
    const double lw = 1.6;
    switch (row) {
    case 0: {  // spray can
        roundedRect(cr, -w * 0.14, -h * 0.2, w * 0.28, h * 0.5, 3);
        shadedFill(cr, Palette::bad, -h * 0.2, h * 0.3, lw, kInk);
        cairo_rectangle(cr, -w * 0.14, -h * 0.05, w * 0.28, h * 0.13);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
        cairo_move_to(cr, -w * 0.14, -h * 0.2);
        cairo_curve_to(cr, -w * 0.12, -h * 0.3, w * 0.12, -h * 0.3, w * 0.14, -h * 0.2);
        cairo_close_path(cr);
        shadedFill(cr, Palette::grey, -h * 0.3, -h * 0.2, lw, kInk);
        cairo_rectangle(cr, -w * 0.04, -h * 0.36, w * 0.08, h * 0.08);
        shadedFill(cr, Palette::paper, -h * 0.36, -h * 0.28, lw, kInk);
        // a puff of paint
        disc(cr, w * 0.16, -h * 0.34, 2.2);
        disc(cr, w * 0.24, -h * 0.3, 1.6);
        setColour(cr, Palette::pink);
        cairo_fill(cr);
        break;
    }
    case 1: {  // wrench
        // This rotation is not undone, so it also carries the closing glint along. In a square
        // cell the glint moves from the upper right to straight above the centre, about 0.4w away.
        cairo_rotate(cr, -M_PI / 4);
        roundedRect(cr, -w * 0.055, -h * 0.16, w * 0.11, h * 0.5, 2);
        shadedFill(cr, Rgba{0.75, 0.78, 0.82, 1}, -h * 0.16, h * 0.34, lw, kInk);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -h * 0.22, w * 0.15, 0, 2 * M_PI);
        cairo_rectangle(cr, -w * 0.05, -h * 0.42, w * 0.1, h * 0.16);  // the jaw, cut out by even-odd
        // Under the even-odd rule the area where circle and rectangle overlap counts twice and
        // stays empty, which opens the jaw. The rule is part of the context state, so it is set
        // back to winding afterwards; otherwise later shapes would get holes wherever their parts
        // overlap.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shadedFill(cr, Rgba{0.75, 0.78, 0.82, 1}, -h * 0.37, -h * 0.07, lw, kInk);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        disc(cr, 0, h * 0.28, w * 0.03);
        setColour(cr, kInk);
        cairo_fill(cr);
        break;
    }
    case 2: {  // fish
        // The fish faces left: the nose is at -0.32w and the tail starts at 0.17w, a little inside
        // the body's end at 0.2w, so the two shapes overlap without a gap.
        cairo_move_to(cr, -w * 0.32, 0);
        cairo_curve_to(cr, -w * 0.2, -h * 0.2, w * 0.1, -h * 0.2, w * 0.2, 0);
        cairo_curve_to(cr, w * 0.1, h * 0.2, -w * 0.2, h * 0.2, -w * 0.32, 0);
        cairo_close_path(cr);
        shadedFill(cr, Palette::accent2, -h * 0.15, h * 0.15, lw, kInk);
        cairo_move_to(cr, w * 0.17, 0);
        cairo_line_to(cr, w * 0.36, -h * 0.15);
        cairo_line_to(cr, w * 0.33, 0);
        cairo_line_to(cr, w * 0.36, h * 0.15);
        cairo_close_path(cr);
        shadedFill(cr, lighter(Palette::accent2, 0.2), -h * 0.15, h * 0.15, lw, kInk);
        disc(cr, -w * 0.19, -h * 0.03, 2.4);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
        disc(cr, -w * 0.19, -h * 0.03, 1.1);
        setColour(cr, kInk);
        cairo_fill(cr);
        // The gill line sets no colour of its own; it uses the ink that was set for the pupil.
        cairo_move_to(cr, -w * 0.08, -h * 0.1);
        cairo_curve_to(cr, -w * 0.04, -h * 0.02, -w * 0.04, h * 0.02, -w * 0.08, h * 0.1);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        break;
    }
    case 3: {  // uranium rod, glowing
        Rgba green{0.55, 1.0, 0.3, 1};
        // This second glow follows the same pulse as the halo, with its alpha between about 0.5
        // and 0.8, so the rod brightens in step with the ring around it.
        glow(cr, 0, 0, w * 0.3, withAlpha(green, 0.5 + 0.3 * pulse));
        roundedRect(cr, -w * 0.09, -h * 0.3, w * 0.18, h * 0.6, w * 0.09);
        shadedFill(cr, green, -h * 0.3, h * 0.3, lw, kInk);
        for (double y : {-h * 0.3, h * 0.22}) {
            roundedRect(cr, -w * 0.12, y, w * 0.24, h * 0.08, 1.5);
            shadedFill(cr, Palette::grey, y, y + h * 0.08, lw, kInk);
        }
        // the radiation mark
        setColour(cr, kInk);
        for (int k = 0; k < 3; ++k) {
            // The blades are 120 degrees apart and the first points straight up, since -pi/2 is up
            // when y grows downwards. Each spans 0.9 radians, about 52 degrees. Moving to the
            // centre before the arc makes each blade a closed wedge, and one fill paints all
            // three.
            double a = -M_PI / 2 + k * 2 * M_PI / 3;
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, w * 0.075, a - 0.45, a + 0.45);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    }
    // Any row above 3 ends up here too, not just row 4.
    default: {  // kitten head
        Rgba fur{0.98, 0.65, 0.30, 1};
        // Both ears are one outline whose lower edge is left rough on purpose of layering: the
        // head is painted afterwards and covers it.
        cairo_move_to(cr, -w * 0.27, -h * 0.02);
        cairo_line_to(cr, -w * 0.25, -h * 0.34);
        cairo_line_to(cr, -w * 0.07, -h * 0.2);
        cairo_line_to(cr, w * 0.07, -h * 0.2);
        cairo_line_to(cr, w * 0.25, -h * 0.34);
        cairo_line_to(cr, w * 0.27, -h * 0.02);
        cairo_close_path(cr);
        shadedFill(cr, fur, -h * 0.34, 0, lw, kInk);
        cairo_save(cr);
        cairo_scale(cr, 1.0, 0.85);
        disc(cr, 0, h * 0.06, w * 0.28);
        // The squash is undone before the head is shaded. The path keeps its flattened shape,
        // while the outline is drawn with an even width and the shading range is read in normal
        // cell units. The eyes below and several decals use the same order.
        cairo_restore(cr);
        shadedFill(cr, fur, -h * 0.2, h * 0.28, lw, kInk);
        // stripes, eyes, nose, whiskers
        setColour(cr, darker(fur, 0.25));
        cairo_rectangle(cr, -w * 0.02, -h * 0.18, w * 0.04, h * 0.08);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, side * w * 0.1, h * 0.02);
            cairo_scale(cr, 1, 1.3);
            disc(cr, 0, 0, 2.3);
            cairo_restore(cr);
            setColour(cr, kInk);
            cairo_fill(cr);
            disc(cr, side * w * 0.1 + 0.7, h * 0.0, 0.8);
            setColour(cr, Palette::paper);
            cairo_fill(cr);
            cairo_move_to(cr, side * w * 0.12, h * 0.12);
            cairo_line_to(cr, side * w * 0.34, h * 0.08);
            cairo_move_to(cr, side * w * 0.12, h * 0.15);
            cairo_line_to(cr, side * w * 0.34, h * 0.17);
            cairo_set_line_width(cr, 0.9);
            setColour(cr, kInk);
            cairo_stroke(cr);
        }
        cairo_move_to(cr, -w * 0.03, h * 0.09);
        cairo_line_to(cr, w * 0.03, h * 0.09);
        cairo_line_to(cr, 0, h * 0.13);
        cairo_close_path(cr);
        setColour(cr, Palette::pink);
        cairo_fill(cr);
        break;
    }
    }
    // The glint grows and shrinks with the halo, between about 2.5 and 5 units.
    sparkle(cr, w * 0.28, -h * 0.28, 2.5 + 2.5 * pulse, Palette::paper);
}

namespace {

// The colours of one bird. The tables below fill them by position, so the field order matters. The
// beak colour also paints the legs of a standing bird.
struct BirdLook {
    Rgba body, wing, beak;
};

// Picks the bird for a stage. Stage 0 and any number outside 1 to 4 give the grey pigeon, so every
// row has a look.
BirdLook birdLook(int stage) {
    switch (stage) {
    case 1: return {{0.35, 0.25, 0.20, 1}, {0.22, 0.15, 0.12, 1}, {0.85, 0.70, 0.40, 1}};  // crow of the desert
    case 2: return {{0.96, 0.96, 0.94, 1}, {0.62, 0.66, 0.72, 1}, {0.98, 0.70, 0.15, 1}};  // gull
    case 3: return {{0.18, 0.18, 0.20, 1}, {0.10, 0.10, 0.12, 1}, {0.45, 0.42, 0.40, 1}};  // raven
    case 4: return {{0.55, 0.45, 0.80, 1}, {0.30, 0.95, 0.90, 1}, {1.00, 0.40, 0.70, 1}};  // neon pigeon
    default: return {{0.60, 0.62, 0.70, 1}, {0.42, 0.44, 0.52, 1}, {0.95, 0.60, 0.20, 1}};  // pigeon
    }
}

void perchedBird(cairo_t* cr, double x, double ground, double s, int pose, const BirdLook& look, bool facingLeft) {
    cairo_save(cr);
    cairo_translate(cr, x, ground);
    if (facingLeft) cairo_scale(cr, -1, 1);
    cairo_scale(cr, s, s);
    // legs
    cairo_set_line_width(cr, 1.2);
    setColour(cr, look.beak);
    // The legs start at -4 and are drawn before the body, whose lower edge hides their upper ends.
    cairo_move_to(cr, -1.5, -4);
    cairo_line_to(cr, -1.5, 0);
    cairo_move_to(cr, 1.5, -4);
    cairo_line_to(cr, 1.5, 0);
    cairo_stroke(cr);
    // body and tail
    cairo_move_to(cr, -9, -8);
    cairo_curve_to(cr, -8, -15, 4, -16, 7, -10);
    cairo_curve_to(cr, 7, -5, 2, -3, -3, -4);
    cairo_line_to(cr, -12, -5);
    cairo_close_path(cr);
    shadedFill(cr, look.body, -16, -3, 1.2, kInk);
    cairo_move_to(cr, -6, -11);
    cairo_curve_to(cr, -2, -13, 3, -11, 4, -8);
    cairo_curve_to(cr, 0, -7, -4, -7, -6, -11);
    setColour(cr, look.wing);
    cairo_fill(cr);
    // head: up, pecking or looking back
    double hx = pose == 1 ? 9 : 6, hy = pose == 1 ? -7 : -17;
    disc(cr, hx, hy, 3.8);
    shadedFill(cr, look.body, hy - 4, hy + 4, 1.2, kInk);
    // Pose 2 turns only the beak and eye round: the beak starts at 2.5 and its tip is at -1,
    // pointing towards the tail, while the body keeps its direction.
    double bx = pose == 2 ? hx - 3.5 : hx + 3.2;
    double dir = pose == 2 ? -1 : 1;
    cairo_move_to(cr, bx, hy - 1.2);
    cairo_line_to(cr, bx + dir * 3.5, hy + 0.3);
    cairo_line_to(cr, bx, hy + 1.4);
    cairo_close_path(cr);
    setColour(cr, look.beak);
    cairo_fill(cr);
    disc(cr, hx + dir * 1.2, hy - 1, 0.9);
    setColour(cr, kInk);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws a bird in the air, facing right, centred on x and y. The wings go first so that the body
// covers their roots, and both come from one curve mirrored by side. Frames 0 to 3 put the wing
// tips at y = -10, 0, 10 and 0, so frames 1 and 3 look the same and the beat loops smoothly.
void flyingBird(cairo_t* cr, double x, double y, double s, int frame, const BirdLook& look) {
    double flap = std::cos(frame * M_PI / 2);  // 1 up, 0 level, -1 down
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 0, -1);
        cairo_curve_to(cr, side * 4, -2 - flap * 4, side * 9, -3 - flap * 9, side * 14, -flap * 10);
        cairo_curve_to(cr, side * 9, -flap * 4 + 1, side * 4, 1, 0, 2);
        cairo_close_path(cr);
        shadedFill(cr, look.wing, -10, 4, 1.1, kInk);
    }
    // The stretch turns the small disc into a long body. It is undone before shading, so the
    // outline keeps the same thickness all round.
    cairo_save(cr);
    cairo_scale(cr, 1.6, 1);
    disc(cr, 0, 0.5, 3);
    cairo_restore(cr);
    shadedFill(cr, look.body, -3, 4, 1.1, kInk);
    disc(cr, 5.5, -0.5, 2.4);
    shadedFill(cr, look.body, -3, 2, 1.1, kInk);
    cairo_move_to(cr, 7.5, -1);
    cairo_line_to(cr, 10, -0.2);
    cairo_line_to(cr, 7.5, 0.6);
    setColour(cr, look.beak);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// Row = stage; cols 0..2 a bird on the ground (three poses), 3..6 in
// flight, four wing beats.
void paintBird(cairo_t* cr, int col, int row, double w, double h) {
    BirdLook look = birdLook(row);
    if (col < 3) {
        // Ground is one unit above the cell's edge, which leaves room for outlines. Column 2 is
        // both mirrored and looking back, so on screen the body faces left and the beak points
        // right.
        perchedBird(cr, w * 0.5, h - 1, 1.6, col, look, col == 2);
    } else {
        flyingBird(cr, w * 0.45, h * 0.55, 1.35, col - 3, look);
    }
}

// Row = stage, 4 frames: a row of fans on the ground whose arms go up and
// who hop in turn; shirts in the stage's colours.
void paintCrowd(cairo_t* cr, int col, int row, double w, double h) {
    const Theme& t = theme(row);
    static const Rgba skins[4] = {{0.98, 0.82, 0.68, 1}, {0.85, 0.62, 0.45, 1}, {0.62, 0.42, 0.28, 1}, {0.42, 0.28, 0.18, 1}};
    static const Rgba hairs[4] = {{0.15, 0.10, 0.08, 1}, {0.55, 0.35, 0.15, 1}, {0.95, 0.80, 0.35, 1}, {0.20, 0.20, 0.22, 1}};
    Rgba shirts[4] = {t.accent, Palette::paper, mixColour(t.accent, Palette::accent2, 0.6), Palette::accent};
    // The seed holds the row but not the column, so all frames of a stage show the same people.
    // With the column in it, heights, faces and shirts would change at every frame.
    Random rnd("crowd" + std::to_string(row));
    const int people = 8;
    for (int pass = 0; pass < 2; ++pass)  // back row first, then the front row
        for (int i = pass; i < people; i += 2) {
            // Eight fans are spread evenly with 10 units of margin at each end; in a cell 160 wide
            // they stand 20 apart. The back row takes the even places and the front row the odd
            // ones, so they interleave.
            double x = 10 + i * (w - 20) / (people - 1);
            double height = rnd.range(0.50, 0.60) * h * (pass == 0 ? 0.92 : 1.0);
            // Every fan takes the same number of random values in the same order, whatever the
            // frame. A value drawn only when cheering would shift the sequence and change the
            // people who follow.
            Rgba skin = skins[rnd.between(0, 3)], hair = hairs[rnd.between(0, 3)], shirt = shirts[rnd.between(0, 3)];
            bool cap = rnd.unit() < 0.3;
            // Cheering switches between the rows: the back row in even frames, the front row in
            // odd ones.
            bool cheering = (i + col) % 2 == 0;
            // Each fan hops once in four frames: 0 and 4 in frame 0, 3 and 7 in frame 1, 2 and 6
            // in frame 2, 1 and 5 in frame 3. A multiple of 4 is even, so whoever hops is also
            // cheering.
            double hop = ((i + col) % 4 == 0) ? 4 : 0;
            // The head centre ends up exactly height above the feet. In a cell 60 high, a front
            // fan of height 33 has feet at 59, shoulders at 34 and head at 26. The shirt is height
            // - 18 tall, 15 here, so cells under about 40 high would leave it no room in the back
            // row.
            double feet = h - 1 - hop, shoulders = feet - height + 8, headY = shoulders - 8;
            if (pass == 0) shirt = darker(shirt, 0.2);
            // arms: raised when cheering, else down at the sides
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int side = -1; side <= 1; side += 2) {
                double hx = x + side * (cheering ? 11 : 9), hy = cheering ? headY - 10 : shoulders + 16;
                cairo_move_to(cr, x + side * 6, shoulders + 3);
                cairo_line_to(cr, hx, hy);
                cairo_set_line_width(cr, 6.5);
                setColour(cr, kInk);
                // The path is kept so the narrower shirt stroke can follow the same line, leaving
                // 1.25 of ink on each side as an outline. The arms come before the body, which
                // then covers the shoulder ends.
                cairo_stroke_preserve(cr);
                cairo_set_line_width(cr, 4);
                setColour(cr, shirt);
                cairo_stroke(cr);
                disc(cr, hx, hy, 2.6);
                shadedFill(cr, skin, hy - 3, hy + 3, 1.2, kInk);
            }
            // legs and body
            cairo_rectangle(cr, x - 6, feet - 12, 12, 12);
            shadedFill(cr, Rgba{0.20, 0.24, 0.38, 1}, feet - 12, feet, 1.4, kInk);
            roundedRect(cr, x - 8, shoulders, 16, feet - 10 - shoulders, 5);
            shadedFill(cr, shirt, shoulders, feet - 10, 1.4, kInk);
            disc(cr, x, headY, 7);
            shadedFill(cr, skin, headY - 7, headY + 7, 1.4, kInk);
            // hair or a cap
            cairo_new_path(cr);
            // The half circle over the top of the head serves as hair or as cap, depending on the
            // colour.
            cairo_arc(cr, x, headY - 1, 7, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            setColour(cr, cap ? t.accent : hair);
            cairo_fill(cr);
            if (cap) {
                // The peak sticks out to the right in the colour still set from the cap.
                cairo_rectangle(cr, x, headY - 2.5, 10, 2.5);
                cairo_fill(cr);
            }
            // an open mouth when cheering
            if (cheering) {
                disc(cr, x + 1, headY + 3, 1.8);
                setColour(cr, kInk);
                cairo_fill(cr);
            }
        }
}

// A spinning, glowing star.
void paintHiddenBonus(cairo_t* cr, int col, int, double w, double h) {
    cairo_translate(cr, w / 2, h / 2);
    glow(cr, 0, 0, w / 2, Rgba{1, 0.95, 0.55, 0.75});
    // rays turning with the star
    cairo_save(cr);
    // The eight rays are 45 degrees apart and turn 22.5 degrees a frame, so their pattern repeats
    // every second frame.
    cairo_rotate(cr, -col * M_PI / 8);
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, w * 0.48, i * M_PI / 4, i * M_PI / 4 + 0.22);
        cairo_close_path(cr);
    }
    setColour(cr, Rgba{1, 1, 0.85, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
    // the star turns and its width swings as if it spun in depth
    cairo_save(cr);
    // The width goes 1.0, 0.7, 0.4, 0.7 and then repeats, a cycle of four frames. It never reaches
    // zero, so the star stays visible at its narrowest.
    cairo_scale(cr, 0.7 + 0.3 * std::cos(col * M_PI / 2), 1);
    starPath(cr, 0, 0, w * 0.34, w * 0.15, 5, 0);
    shadedFill(cr, Rgba{1.0, 0.82, 0.12, 1}, -h * 0.34, h * 0.3, 2.5, kInk);
    starPath(cr, -w * 0.03, -h * 0.05, w * 0.16, w * 0.07, 5, 0);
    setColour(cr, Rgba{1, 0.97, 0.7, 0.8});
    cairo_fill(cr);
    cairo_restore(cr);
    // The two glints take turns: even frames draw them at 4 and 5 units, odd frames at 6 and 3.
    sparkle(cr, w * 0.3, -h * 0.3, 4 + 2 * (col % 2), Palette::paper);
    sparkle(cr, -w * 0.32, h * 0.26, 3 + 2 * ((col + 1) % 2), Palette::paper);
}

namespace {

// Stage 0, street furniture (40 x 40, standing on the cell's bottom edge).
void urbanDecal(cairo_t* cr, int kind, double w, double h, const Theme& t) {
    // The ground line g is one unit above the cell's edge, so the lower half of an outline, 0.75
    // for a 1.5 line, still fits in the cell. The other decal routines below that use g do the
    // same.
    double g = h - 1;
    switch (kind) {
    case 0:  // bin
        trapezoid(cr, w * 0.26, w * 0.74, g - 26, w * 0.3, w * 0.7, g);
        shadedFill(cr, Rgba{0.35, 0.45, 0.38, 1}, g - 26, g, 1.5, kInk);
        roundedRect(cr, w * 0.22, g - 30, w * 0.56, 5, 2);
        shadedFill(cr, Rgba{0.45, 0.55, 0.48, 1}, g - 30, g - 25, 1.5, kInk);
        break;
    case 1:  // fire hydrant
        roundedRect(cr, w * 0.36, g - 24, w * 0.28, 24, 3);
        shadedFill(cr, Palette::bad, g - 24, g, 1.5, kInk);
        disc(cr, w / 2, g - 24, 6);
        shadedFill(cr, Palette::bad, g - 30, g - 20, 1.5, kInk);
        cairo_rectangle(cr, w * 0.24, g - 17, w * 0.52, 5);
        shadedFill(cr, Palette::bad, g - 17, g - 12, 1.5, kInk);
        break;
    case 2:  // traffic cone
        trapezoid(cr, w * 0.42, w * 0.58, g - 28, w * 0.3, w * 0.7, g - 4);
        shadedFill(cr, Palette::accent, g - 28, g, 1.5, kInk);
        // The band follows the cone's sides: at g - 18 they have spread from 0.42 and 0.58 to 0.37
        // and 0.63 of the width, just where this rectangle begins and ends.
        cairo_rectangle(cr, w * 0.37, g - 18, w * 0.26, 4);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
        cairo_rectangle(cr, w * 0.2, g - 4, w * 0.6, 4);
        shadedFill(cr, Palette::accent, g - 4, g, 1.5, kInk);
        break;
    case 3:  // bush
        // Overlapping discs are shaded together with shadedBlob, here and for the bin bags, while
        // the separate speakers of the boom box use shadedFill.
        disc(cr, w * 0.35, g - 10, 10);
        disc(cr, w * 0.62, g - 12, 11);
        disc(cr, w * 0.5, g - 18, 10);
        shadedBlob(cr, Rgba{0.30, 0.60, 0.30, 1}, g - 28, g, 1.5, kInk);
        break;
    case 4:  // newspaper box
        roundedRect(cr, w * 0.25, g - 26, w * 0.5, 20, 2);
        shadedFill(cr, Palette::accent2, g - 26, g - 6, 1.5, kInk);
        cairo_rectangle(cr, w * 0.31, g - 22, w * 0.38, 7);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
        // pole centres on x, so half its width of 2.5 is added to put the left edge at 0.3w.
        pole(cr, w * 0.3 + 1.25, g - 6, g, 2.5);
        pole(cr, w * 0.66 + 1.25, g - 6, g, 2.5);
        break;
    case 5:  // parking meter
        pole(cr, w / 2, g - 22, g, 3);
        // The meter's head reaches down to g - 20 and so overlaps the top of the pole at g - 22.
        roundedRect(cr, w / 2 - 6, g - 34, 12, 14, 5);
        shadedFill(cr, Palette::grey, g - 34, g - 20, 1.5, kInk);
        cairo_rectangle(cr, w / 2 - 3.5, g - 30, 7, 4);
        setColour(cr, Rgba{0.7, 0.9, 1.0, 1});
        cairo_fill(cr);
        break;
    case 6:  // bin bags
        disc(cr, w * 0.38, g - 9, 9);
        disc(cr, w * 0.62, g - 8, 8);
        shadedBlob(cr, Rgba{0.18, 0.18, 0.22, 1}, g - 18, g, 1.5, kInk);
        cairo_move_to(cr, w * 0.36, g - 18);
        cairo_line_to(cr, w * 0.4, g - 22);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case 7:  // post box
        roundedRect(cr, w * 0.32, g - 30, w * 0.36, 30, 6);
        shadedFill(cr, Rgba{0.85, 0.12, 0.12, 1}, g - 30, g, 1.5, kInk);
        cairo_rectangle(cr, w * 0.38, g - 22, w * 0.24, 2.5);
        setColour(cr, kInk);
        cairo_fill(cr);
        break;
    case 8:  // bollard
        roundedRect(cr, w * 0.4, g - 22, w * 0.2, 22, 3);
        shadedFill(cr, Rgba{0.25, 0.25, 0.28, 1}, g - 22, g, 1.5, kInk);
        cairo_rectangle(cr, w * 0.4, g - 17, w * 0.2, 3);
        setColour(cr, Rgba{1.0, 0.85, 0.2, 1});
        cairo_fill(cr);
        break;
    case 9:  // boom box
        roundedRect(cr, w * 0.16, g - 18, w * 0.68, 18, 3);
        shadedFill(cr, t.accent, g - 18, g, 1.5, kInk);
        disc(cr, w * 0.32, g - 8, 5);
        disc(cr, w * 0.68, g - 8, 5);
        shadedFill(cr, Rgba{0.2, 0.2, 0.25, 1}, g - 13, g - 3, 1.2, kInk);
        cairo_move_to(cr, w * 0.25, g - 18);
        cairo_curve_to(cr, w * 0.3, g - 26, w * 0.7, g - 26, w * 0.75, g - 18);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case 10:  // sign post: no skating, ignored
        pole(cr, w / 2, g - 26, g, 3);
        disc(cr, w / 2, g - 28, 9);
        // The thick red outline is the ring of the sign. The bar across it ends about 8.5 from the
        // centre, inside the radius of 9.
        shadedFill(cr, Palette::paper, g - 37, g - 19, 2.5, Palette::bad);
        cairo_move_to(cr, w / 2 - 6, g - 34);
        cairo_line_to(cr, w / 2 + 6, g - 22);
        cairo_set_line_width(cr, 2.5);
        setColour(cr, Palette::bad);
        cairo_stroke(cr);
        break;
    case 11:  // cardboard box
        cairo_rectangle(cr, w * 0.2, g - 18, w * 0.6, 18);
        shadedFill(cr, Rgba{0.78, 0.6, 0.38, 1}, g - 18, g, 1.5, kInk);
        cairo_rectangle(cr, w * 0.46, g - 18, w * 0.08, 18);
        setColour(cr, withAlpha(Palette::paper, 0.6));
        cairo_fill(cr);
        break;
    default:  // potted plant
        trapezoid(cr, w * 0.34, w * 0.66, g - 12, w * 0.4, w * 0.6, g);
        shadedFill(cr, Rgba{0.75, 0.4, 0.25, 1}, g - 12, g, 1.5, kInk);
        for (int k = -1; k <= 1; ++k) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, g - 12);
            // The leaves lean about 29 degrees to either side, turning about the pot's rim. The
            // upright one is 7.2 wide and reaches from 2 to 20 units above the rim, so its tip is
            // at g - 32, where the shading starts.
            cairo_rotate(cr, k * 0.5);
            cairo_scale(cr, 0.4, 1);
            disc(cr, 0, -11, 9);
            cairo_restore(cr);
            shadedFill(cr, Palette::good, g - 32, g - 12, 1.2, kInk);
        }
        break;
    }
}

// Stage 1, tall and narrow junk (20 x 40).
void junkDecal(cairo_t* cr, int kind, double w, double h) {
    double g = h - 1;
    // The remainder makes the column repeat the set after six props; column 7 draws the rusty pipe
    // again.
    switch (kind % 6) {
    case 0:  // small cactus
        roundedRect(cr, w * 0.3, g - 30, w * 0.4, 30, 4);
        shadedFill(cr, Rgba{0.30, 0.55, 0.32, 1}, g - 30, g, 1.3, kInk);
        roundedRect(cr, w * 0.05, g - 22, w * 0.25, 10, 2.5);
        shadedFill(cr, Rgba{0.30, 0.55, 0.32, 1}, g - 22, g - 12, 1.3, kInk);
        break;
    case 1:  // rusty pipe
        cairo_rectangle(cr, w * 0.3, g - 34, w * 0.4, 34);
        shadedFill(cr, Rgba{0.62, 0.36, 0.22, 1}, g - 34, g, 1.3, kInk);
        cairo_rectangle(cr, w * 0.22, g - 36, w * 0.56, 5);
        shadedFill(cr, Rgba{0.55, 0.30, 0.18, 1}, g - 36, g - 31, 1.3, kInk);
        break;
    case 2:  // fence post with wire
        cairo_rectangle(cr, w * 0.38, g - 32, w * 0.24, 32);
        shadedFill(cr, Rgba{0.50, 0.36, 0.24, 1}, g - 32, g, 1.3, kInk);
        // The wires run from one side of the cell to the other, past the post, so they are not cut
        // short inside the picture.
        cairo_move_to(cr, 0, g - 24);
        cairo_line_to(cr, w, g - 26);
        cairo_move_to(cr, 0, g - 14);
        cairo_line_to(cr, w, g - 15);
        cairo_set_line_width(cr, 1);
        setColour(cr, Palette::grey);
        cairo_stroke(cr);
        break;
    case 3:  // gas can
        roundedRect(cr, w * 0.12, g - 20, w * 0.76, 20, 2);
        shadedFill(cr, Palette::bad, g - 20, g, 1.3, kInk);
        cairo_rectangle(cr, w * 0.55, g - 25, w * 0.2, 5);
        shadedFill(cr, Palette::grey, g - 25, g - 20, 1.3, kInk);
        break;
    case 4:  // stacked tyres
        for (int k = 0; k < 3; ++k) {
            // Each tyre is 8 high and sits 8 above the last, so they touch without overlapping.
            // The shading range moves along with k, which gives each tyre its own light and dark
            // side.
            roundedRect(cr, 1, g - 9 - k * 8, w - 2, 8, 4);
            shadedFill(cr, Rgba{0.16, 0.15, 0.15, 1}, g - 9 - k * 8, g - 1 - k * 8, 1.2, kInk);
        }
        break;
    default:  // road sign on a pole
        pole(cr, w / 2, g - 26, g, 2);
        // The diamond is centred at g - 29 and reaches 9 up and down. In a cell 40 high its tip is
        // at y = 1, so there is little room to make the sign taller.
        cairo_move_to(cr, w / 2, g - 38);
        cairo_line_to(cr, w - 1, g - 29);
        cairo_line_to(cr, w / 2, g - 20);
        cairo_line_to(cr, 1, g - 29);
        cairo_close_path(cr);
        shadedFill(cr, Rgba{1.0, 0.8, 0.15, 1}, g - 38, g - 20, 1.3, kInk);
        break;
    }
}

// Stage 2, long low strips along the quay (160 x 20).
void portDecal(cairo_t* cr, int kind, double w, double h, const Theme& t) {
    // Crates, buoys and rope use fixed x positions meant for a strip 160 wide. The last crate ends
    // at 148, so a narrower cell would cut it off.
    double g = h - 1;
    switch (kind) {
    case 0:  // coiled rope and a chain
    case 4:
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_translate(cr, 20 + k * 14, g - 6);
            cairo_scale(cr, 1.6, 0.7);
            // The coils shrink from radius 6 to 5 to 4 and are flattened by the scale, as if seen
            // from the side.
            disc(cr, 0, 0, 6 - k);
            cairo_restore(cr);
            shadedFill(cr, Rgba{0.80, 0.66, 0.42, 1}, g - 10, g, 1.3, kInk);
        }
        cairo_set_line_width(cr, 2);
        setColour(cr, Palette::grey);
        for (double x = 60; x < w - 6; x += 9) {
            // Starting a new sub-path stops cairo from drawing a line from the last link to the
            // next one.
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x, g - 3);
            // A link of radius 3 stretched by 1.5 is 9 long, the same as the step in x, so
            // neighbours just touch. The scale is undone before the single stroke that draws all
            // links, which keeps the line even.
            cairo_scale(cr, 1.5, 1);
            cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
            cairo_restore(cr);
        }
        cairo_stroke(cr);
        break;
    case 1:  // planks
    case 5:
        for (int k = 0; k < 2; ++k) {
            // The second plank lies on the first and is set in from both ends: for a width of 160
            // they run from 6 to 136 and from 18 to 128.
            cairo_rectangle(cr, 6 + k * 12, g - 6 - k * 6, w - 30 - k * 20, 6);
            shadedFill(cr, Rgba{0.62, 0.45, 0.28, 1}, g - 12, g, 1.3, kInk);
        }
        break;
    case 2:  // fish crates
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, 10 + k * 48, g - 14, 42, 14);
            shadedFill(cr, k == 1 ? t.accent : Rgba{0.40, 0.55, 0.70, 1}, g - 14, g, 1.3, kInk);
            cairo_rectangle(cr, 14 + k * 48, g - 10, 34, 2);
            setColour(cr, withAlpha(kInk, 0.5));
            cairo_fill(cr);
        }
        break;
    case 3:  // buoys
        for (int k = 0; k < 4; ++k) {
            disc(cr, 22 + k * 36, g - 7, 7);
            shadedFill(cr, k % 2 ? Palette::paper : Palette::bad, g - 14, g, 1.3, kInk);
        }
        break;
    default:  // fishing net
        cairo_move_to(cr, 8, g);
        // A curve whose two middle points lie 18 above its ends rises to three quarters of that,
        // 13.5, so the shading from g - 14 covers the full height of the net.
        cairo_curve_to(cr, 30, g - 18, w - 30, g - 18, w - 8, g);
        cairo_close_path(cr);
        shadedFill(cr, Rgba{0.35, 0.50, 0.45, 1}, g - 14, g, 1.3, kInk);
        setColour(cr, withAlpha(Palette::paper, 0.4));
        cairo_set_line_width(cr, 0.8);
        for (double x = 16; x < w - 10; x += 8) {
            cairo_move_to(cr, x, g);
            cairo_line_to(cr, x + 6, g - 12);
        }
        cairo_stroke(cr);
        break;
    }
}

// Stage 3, military clutter (60 x 60).
void baseDecal(cairo_t* cr, int kind, double w, double h, const Theme& t) {
    double g = h - 1;
    Rgba olive{0.42, 0.48, 0.32, 1};
    // The remainder repeats the five props, so column 5 shows the crate again.
    switch (kind % 5) {
    case 0:  // crate with stencil
        cairo_rectangle(cr, w * 0.12, g - 36, w * 0.76, 36);
        shadedFill(cr, olive, g - 36, g, 2, kInk);
        cairo_rectangle(cr, w * 0.12 + 4, g - 32, w * 0.76 - 8, 28);
        cairo_set_line_width(cr, 1.5);
        setColour(cr, darker(olive, 0.3));
        cairo_stroke(cr);
        starPath(cr, w / 2, g - 18, 9, 3.8, 5, 0);
        setColour(cr, withAlpha(Palette::paper, 0.8));
        cairo_fill(cr);
        break;
    case 1:  // fuel drum
        roundedRect(cr, w * 0.28, g - 42, w * 0.44, 42, 4);
        shadedFill(cr, t.accent, g - 42, g, 2, kInk);
        setColour(cr, withAlpha(kInk, 0.5));
        cairo_rectangle(cr, w * 0.28, g - 30, w * 0.44, 2.5);
        cairo_rectangle(cr, w * 0.28, g - 14, w * 0.44, 2.5);
        cairo_fill(cr);
        break;
    case 2:  // warning sign
        pole(cr, w / 2, g - 24, g, 4);
        cairo_move_to(cr, w * 0.5, g - 54);
        cairo_line_to(cr, w * 0.86, g - 22);
        cairo_line_to(cr, w * 0.14, g - 22);
        cairo_close_path(cr);
        shadedFill(cr, Rgba{1.0, 0.8, 0.1, 1}, g - 54, g - 22, 2.5, kInk);
        drawLabel(cr, "!", w / 2, g - 32, 20, kInk);
        break;
    case 3:  // sandbags
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 3 - row; ++k) {
                // Each row has one bag fewer and starts 8 further right, half the 16 between bags,
                // so every bag rests over a joint. Bags are 18 wide and 11 high on a grid of 16 by
                // 10, and the small overlap closes the gaps.
                double x = w * 0.12 + row * 8 + k * 16;
                roundedRect(cr, x, g - 11 - row * 10, 18, 11, 5);
                shadedFill(cr, Rgba{0.72, 0.64, 0.46, 1}, g - 11 - row * 10, g - row * 10, 1.5, kInk);
            }
        break;
    default:  // striped barrier
        cairo_rectangle(cr, w * 0.14, g - 30, 4, 30);
        cairo_rectangle(cr, w * 0.86 - 4, g - 30, 4, 30);
        setColour(cr, kInk);
        cairo_fill(cr);
        cairo_save(cr);
        roundedRect(cr, w * 0.06, g - 32, w * 0.88, 12, 2);
        // The clip trims the slanted stripes to the rounded board. It is removed before the
        // outline is stroked again below, since it would cut the line in half.
        cairo_clip_preserve(cr);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
        setColour(cr, Palette::bad);
        // Stripes are 6 wide and repeat every 12. The loop starts left of the cell because they
        // lean right by 12: the one from x = -10 reaches the top edge of the board at 2 to 8.
        for (double x = -10; x < w; x += 12) {
            cairo_move_to(cr, x, g - 20);
            cairo_line_to(cr, x + 12, g - 32);
            cairo_line_to(cr, x + 18, g - 32);
            cairo_line_to(cr, x + 6, g - 20);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
        roundedRect(cr, w * 0.06, g - 32, w * 0.88, 12, 2);
        cairo_set_line_width(cr, 2);
        setColour(cr, kInk);
        cairo_stroke(cr);
        break;
    }
}

// Stage 4, neon signs: one sign per row, the columns are its animation
// frames (a chase of bulbs around the frame and the word flickering on).
void neonDecal(cairo_t* cr, int frame, int row, int frames, double w, double h, bool wide) {
    static const char* wordsA[4] = {"SK8", "24H", "RAD", "ZEN"};
    static const char* wordsB[6] = {"ARCADE", "NOODLES", "HOTEL", "KARAOKE", "SK8 SHOP", "OPEN"};
    static const Rgba colours[6] = {{0.10, 0.95, 0.90, 1}, {1.0, 0.30, 0.65, 1}, {1.0, 0.85, 0.20, 1},
                                    {0.60, 0.40, 1.0, 1},  {0.35, 1.0, 0.45, 1}, {1.0, 0.50, 0.20, 1}};
    // Wide signs start two colours further on, so a wide and a narrow sign in the same row differ:
    // row 0 is yellow when wide and cyan when narrow.
    Rgba c = colours[(row + (wide ? 2 : 0)) % 6];
    const char* word = wide ? wordsB[row % 6] : wordsA[row % 4];
    // The box leaves a strip below it for the poles, 16 units on a narrow sign and 14 on a wide
    // one.
    double x = 5, y = wide ? 8 : 10, bw = w - 10, bh = h - (wide ? 22 : 26);
    // poles down to the ground
    cairo_rectangle(cr, x + bw * 0.2, y + bh, 3, h - y - bh);
    cairo_rectangle(cr, x + bw * 0.8 - 3, y + bh, 3, h - y - bh);
    setColour(cr, Rgba{0.25, 0.22, 0.35, 1});
    cairo_fill(cr);
    roundedRect(cr, x, y, bw, bh, 8);
    shadedFill(cr, Rgba{0.08, 0.05, 0.16, 1}, y, y + bh, 2.5, kInk);
    // bulbs chasing around the border
    int bulbs = wide ? 22 : 12;
    double per = 2 * (bw + bh - 12);
    for (int i = 0; i < bulbs; ++i) {
        double d = per * i / bulbs, bx, by;
        double top = bw - 12, side = bh - 12;
        if (d < top) bx = x + 6 + d, by = y + 4;
        else if (d < top + side) bx = x + bw - 4, by = y + 6 + (d - top);
        else if (d < 2 * top + side) bx = x + bw - 6 - (d - top - side), by = y + bh - 4;
        else bx = x + 4, by = y + bh - 6 - (d - 2 * top - side);
        // One bulb in three is lit, and each frame moves the lit set back by one bulb: 0, 3, 6 and
        // 9 in frame 0, then 2, 5, 8 and 11 in frame 1.
        bool on = (i + frame) % 3 == 0;
        disc(cr, bx, by, 1.8);
        setColour(cr, on ? Palette::paper : withAlpha(c, 0.35));
        cairo_fill(cr);
    }
    // the word glows; one frame of the loop dims it as if it flickered
    bool dim = frame == frames - 1;
    // The size is worked out once and used for both passes of the word, so the pale layer lies
    // exactly over the coloured one.
    double size = fitTextSize(cr, word, bw - 20, bh * 0.5);
    // The glow is painted before the letters so that it lies behind them. The dimmed frame leaves
    // out both the glow and the pale top layer.
    if (!dim) glow(cr, w / 2, y + bh / 2, bw * 0.45, withAlpha(c, 0.25));
    drawLabel(cr, word, w / 2, y + bh / 2, size, dim ? withAlpha(c, 0.45) : c, TextAlign::Centre, 2, kInk);
    if (!dim) drawLabel(cr, word, w / 2, y + bh / 2, size, withAlpha(lighter(c, 0.6), 0.5));
}

}  // namespace

// Scenery props, one look per stage; every cell's prop stands on the bottom
// edge, where the level places the ground.
CellPainter decalPainter(int stage, bool variantB) {
    // Stage and variant are captured by value, so the painter stays usable after this function has
    // returned.
    return [stage, variantB](cairo_t* cr, int col, int row, double w, double h) {
        const Theme& t = theme(stage);
        switch (stage) {
        case 0: urbanDecal(cr, col, w, h, t); break;
        case 1: junkDecal(cr, col, w, h); break;
        // Only the port sheet picks its prop by row; stages 0, 1 and 3 pick it by column. Row 3 of
        // this stage shows buoys in every column.
        case 2: portDecal(cr, row, w, h, t); break;
        case 3: baseDecal(cr, col, w, h, t); break;
        // The frame count is passed on so the sign knows its last frame, the dim one: 5 for the
        // wide variant and 3 for the narrow one. The variant has no effect on the other stages.
        default: neonDecal(cr, col, row, variantB ? 6 : 4, w, h, variantB); break;
        }
    };
}

// Rows 0 sloppy (dust), 1 locked grind (sparks), 4 perfect (a gold burst),
// 5 bail (stars circling); rows 2 and 3 are never shown. 7 frames, cell 0 of
// every row empty because it is drawn while idle.
void paintEffectDecal(cairo_t* cr, int col, int row, double w, double h) {
    if (col == 0 || row == 2 || row == 3) return;
    // The frame becomes a progress value: column 1 gives 0, column 3 gives 0.4 and column 6 gives
    // 1. Fade then falls from 1 to 0.25, so the last frame is faint but still visible.
    double t = (col - 1) / 5.0;  // 0 .. 1 over frames 1..6
    double fade = 1.0 - t * 0.75;
    cairo_translate(cr, w / 2, h / 2);
    switch (row) {
    case 0:  // puffs of dust blown outwards
        for (int i = 0; i < 5; ++i) {
            // Five puffs cover the upper half circle in steps of 45 degrees. Their distance grows
            // from 5 to 17 and is stretched sideways by 1.3, so the outer centres end 22.1 from
            // the middle while each puff swells from radius 4 to 7.
            double a = M_PI + i * M_PI / 4;
            double r = 5 + t * 12;
            disc(cr, r * std::cos(a) * 1.3, 6 + r * std::sin(a) * 0.5, 4 + t * 3);
        }
        shadedFill(cr, withAlpha(Rgba{0.80, 0.68, 0.52, 1}, fade), -6, 12, 1.2, withAlpha(Rgba{0.45, 0.35, 0.25, 1}, fade));
        break;
    case 1: {  // sparks flying back from the truck
        // Here the seed includes the column, so the sparks fly differently in every frame and seem
        // to flicker. The crowd is seeded the other way round because its people must stay the
        // same.
        Random rnd("grind sparks" + std::to_string(col));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 9; ++i) {
            // An angle of pi points left. Since y grows downwards, the range lets sparks fall by
            // up to 0.9 radians and rise by up to 0.4.
            double a = M_PI + rnd.range(-0.9, 0.4);
            double r0 = rnd.range(2, 6), r1 = r0 + rnd.range(6, 14);
            cairo_move_to(cr, r0 * std::cos(a), 8 + r0 * std::sin(a));
            cairo_line_to(cr, r1 * std::cos(a), 8 + r1 * std::sin(a));
            cairo_set_line_width(cr, 2.5);
            setColour(cr, Rgba{1.0, 0.55, 0.10, 0.9});
            // The path is kept for a second, thinner stroke, which gives each orange spark a pale
            // hot core.
            cairo_stroke_preserve(cr);
            cairo_set_line_width(cr, 1.2);
            setColour(cr, Rgba{1.0, 0.95, 0.6, 1});
            cairo_stroke(cr);
        }
        glow(cr, 0, 8, 8, Rgba{1, 0.9, 0.4, 0.8});
        break;
    }
    case 4: {  // a ring bursting open with a star at its heart
        cairo_new_path(cr);
        // The ring grows from radius 4 to 18 while its line thins from 3.5 to 1.5, so it seems to
        // spread out without ever losing its line.
        cairo_arc(cr, 0, 0, 4 + t * 14, 0, 2 * M_PI);
        cairo_set_line_width(cr, 3.5 - t * 2);
        setColour(cr, withAlpha(Rgba{1.0, 0.85, 0.2, 1}, fade));
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            // The glints keep 60 degrees between them and drift by one radian over the six frames
            // while moving out from 8 to 18 units.
            double a = i * M_PI / 3 + t;
            sparkle(cr, (8 + t * 10) * std::cos(a), (8 + t * 10) * std::sin(a), 4 - t * 2, withAlpha(Palette::good, fade));
        }
        // The star shrinks from 8 to 4 as the ring opens. Its radii stay positive up to the last
        // frame, so it fades without vanishing.
        starPath(cr, 0, 0, 8 - t * 4, 3.5 - t * 1.5, 5, t * 2);
        shadedFill(cr, withAlpha(Rgba{1.0, 0.9, 0.3, 1}, fade), -8, 8, 1.2, withAlpha(kInk, fade));
        break;
    }
    default: {  // bail: stars circling a dizzy head
        for (int i = 0; i < 3; ++i) {
            // The stars are 120 degrees apart on a flat ellipse above the centre. Three frames of
            // 0.7 radians make 2.1, nearly the 2.094 between two stars, so six visible frames loop
            // almost without a jump.
            double a = col * 0.7 + i * 2 * M_PI / 3;
            starPath(cr, 12 * std::cos(a), -6 + 5 * std::sin(a), 5, 2.2, 5, a);
            shadedFill(cr, Rgba{1.0, 0.85, 0.2, 1}, -12, 0, 1.2, kInk);
        }
        break;
    }
    }
}

// Row = trail type; each cell is one after-image, a soft streak with a few
// sparkles low in the cell where the board is (the cell is drawn at half size).
void paintTrail(cairo_t* cr, int col, int row, double w, double h) {
    static const Rgba colours[8] = {{1.0, 0.35, 0.75, 1}, {0.30, 0.65, 1.0, 1}, {1.0, 0.90, 0.30, 1},
                                    {0.40, 1.0, 0.40, 1}, {0.20, 0.95, 0.65, 1}, {0.20, 0.90, 0.95, 1},
                                    {0.85, 0.35, 1.0, 1}, {1.0, 0.60, 0.20, 1}};
    // The row is used directly as an index, so it has to be 0 to 7.
    const Rgba& c = colours[row];
    // With six columns to a row, row * 6 + col is different for every cell, so no two after-images
    // share their glints: row 1, column 0 gives 6, just after 5 at the end of row 0.
    Random rnd("trail" + std::to_string(row * 6 + col));
    double y = h * 0.86;
    cairo_save(cr);
    cairo_translate(cr, w / 2, y);
    // The origin is moved before scaling, so the round glow is flattened about the streak's own
    // centre and stays at 0.86 of the height. The smaller, paler glow after it is flattened
    // further and forms the bright core.
    cairo_scale(cr, 1.0, 0.32);
    glow(cr, 0, 0, w * 0.42, withAlpha(c, 0.75));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, y);
    cairo_scale(cr, 1.0, 0.14);
    glow(cr, 0, 0, w * 0.3, withAlpha(lighter(c, 0.7), 0.9));
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i)
        sparkle(cr, rnd.range(w * 0.2, w * 0.8), rnd.range(h * 0.68, h * 0.94), rnd.range(3, 6),
                withAlpha(lighter(c, 0.5), 0.95));
}

// Row = particle type, 6 frames shrinking and fading: 0 white glints, 1 gold
// sparks, 2 blue chips, 3 bubbles, 4 green stars, 5 pink confetti.
void paintParticle(cairo_t* cr, int col, int row, double w, double h) {
    static const Rgba colours[6] = {{1, 1, 1, 1},       {1.0, 0.85, 0.25, 1}, {0.35, 0.70, 1.0, 1},
                                    {0.6, 0.85, 1.0, 1}, {0.4, 1.0, 0.4, 1},   {1.0, 0.40, 0.80, 1}};
    // Dividing by 8.0 and 7.0 keeps both values above zero in all six frames: the size goes from 1
    // to 0.375 and the alpha from 1 to about 0.29. The decimal point matters, as whole-number
    // division would give 0 for every frame.
    double k = 1.0 - col / 8.0;
    Rgba c = withAlpha(colours[row], 1.0 - col / 7.0);
    // The 0.3 keeps the first and largest frame just inside the cell. A cell 16 wide starts with a
    // radius of 7.7 and ends at about 2.9.
    double cx = w / 2, cy = h / 2, r = (w / 2 - 0.3) * k;
    switch (row) {
    case 0:
    case 4: sparkle(cr, cx, cy, r, c); break;
    case 1:
        disc(cr, cx, cy, r);
        setColour(cr, c);
        cairo_fill(cr);
        disc(cr, cx, cy, r * 0.45);
        // The core takes over the faded alpha, so it does not stand out when the spark around it
        // is nearly gone.
        setColour(cr, withAlpha(Palette::paper, c.a));
        cairo_fill(cr);
        break;
    case 5:  // a tumbling scrap of confetti
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The scrap turns 60 degrees a frame. Its corners lie about 1.1 r from the centre, but by
        // the first turned frame r has dropped to 0.875 of its start, so they still fit in a
        // square cell.
        cairo_rotate(cr, col * M_PI / 3);
        cairo_rectangle(cr, -r, -r * 0.45, 2 * r, r * 0.9);
        setColour(cr, c);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    // Blue chips and bubbles, rows 2 and 3, are both plain discs and differ only in their table
    // colour.
    default:
        disc(cr, cx, cy, r);
        setColour(cr, c);
        cairo_fill(cr);
        break;
    }
}

}  // namespace ContentGen
