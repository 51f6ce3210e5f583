/*
 * Draws icons from paths scaled to a size s round a centre (cx, cy), with y growing downward.
 * drawGlyph opens a temporary group, one switch case builds the icon in it with the small helpers,
 * and the finished group is laid over the target in a single paint. triangleRight and star only
 * add to the path and leave the filling to the case, while the arrows and the cuts paint and use
 * up the path themselves. A cut has to come after the shape it bites into has been filled.
 */
#include "icons.h"

#include <cmath>

#include "text.h"

namespace ContentGen {

namespace {

// Adds the path only. It runs from 0.35 s left of the centre to 0.45 s right, so its bulk lies a
// little to the left.
void triangleRight(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.35, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.35, cy + s * 0.42);
    cairo_close_path(cr);
}

// A straight arrow from the centre pointing at angle (0 = right).
void straightArrow(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // The shaft stops at 0.1 s, inside the head, whose base is at 0.15 - 0.3 * 0.5 = 0 and whose
    // tip is at 0.15 + 0.5 * 0.5 = 0.4 s. The path thus spans -0.4 s to 0.4 s and turns evenly
    // about the centre.
    cairo_set_line_width(cr, s * 0.16);
    cairo_move_to(cr, -s * 0.4, 0);
    cairo_line_to(cr, s * 0.1, 0);
    cairo_stroke(cr);
    arrowHead(cr, s * 0.15, 0, 0, s * 0.5);
    cairo_restore(cr);
}

// A ring arrow round the centre with a gap at the top; clockwise ends with
// the head pointing right into the gap, anticlockwise mirrored.
void circularArrow(cairo_t* cr, double cx, double cy, double s, bool clockwise = true) {
    double r = s * 0.30;
    // In degrees the arc runs from about -58 to 227, leaving a gap of about 74 round the top. More
    // is taken off at the end than at the start, to make room for the head.
    double a0 = -M_PI / 2 + 0.55, a1 = -M_PI / 2 + 2 * M_PI - 0.75;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirrors the ring and the head together, so the angles below serve both directions.
    if (!clockwise) cairo_scale(cr, -1, 1);
    cairo_set_line_width(cr, s * 0.14);
    // Overrides the round caps drawGlyph sets, which would push the ring's ends into the gap; the
    // restore brings them back.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, a0, a1);
    cairo_stroke(cr);
    // The tangent of a circle is a quarter turn ahead of its radius, so the head follows the ring
    // at its end point.
    arrowHead(cr, r * std::cos(a1), r * std::sin(a1), a1 + M_PI / 2, s * 0.42);
    cairo_restore(cr);
}

// Cuts the current path out of what the glyph has drawn so far.
void cut(cairo_t* cr) {
    // CLEAR makes the covered pixels transparent whatever the colour. The save and restore bring
    // back the normal operator for later shapes, and the fill empties the path. Outside the group
    // of drawGlyph this would erase the background as well.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Like cut, but along the path instead of inside it. The line ends are round, since the cap comes
// from drawGlyph, and the width does not leak into later strokes.
void cutStroke(cairo_t* cr, double width) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Adds the path only; it must be followed by a fill or a cut.
void star(cairo_t* cr, double cx, double cy, double r) { starPath(cr, cx, cy, r, r * 0.45, 5, 0); }

}  // namespace

// (x, y) lies inside the head, not at its tip: the tip is 0.5 s ahead and the base 0.3 s behind.
// The fill takes in the whole current path, so a shaft has to be stroked before this call.
void arrowHead(cairo_t* cr, double x, double y, double angle, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, s * 0.5, 0);
    cairo_line_to(cr, -s * 0.3, -s * 0.45);
    cairo_line_to(cr, -s * 0.3, s * 0.45);
    cairo_close_path(cr);
    // Path points are fixed in device space when added, so the fill is the same after the
    // transform is undone.
    cairo_restore(cr);
    cairo_fill(cr);
}

// Call it with no path pending: cairo_save does not set the path aside, and Play, for one, would
// fill the leftover together with its triangle.
void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double s, const Rgba& colour) {
    cairo_save(cr);
    cairo_push_group(cr);  // cut-outs clear the glyph only, never what lies under it
    setColour(cr, colour);
    // These hold for the strokes of the cases, so an open line reaches half its width beyond its
    // end points: Tick, 0.16 s wide, gains 0.08 s at each end.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // There is no default, so a value without a case paints an empty group. Each case must leave
    // by break, never by return, or the group and the save would stay open.
    switch (glyph) {
    case Glyph::Play:
        // The shift offsets the triangle's weight: its centroid is about 0.08 s left of its centre
        // point and ends up about 0.03 s left.
        triangleRight(cr, cx + s * 0.05, cy, s);
        cairo_fill(cr);
        break;
    case Glyph::ForReal:
        triangleRight(cr, cx - s * 0.05, cy, s * 0.9);
        cairo_fill(cr);
        // Sits in the corner left free by the sloping edge, so star and triangle stay apart
        // although they share a colour.
        star(cr, cx + s * 0.3, cy - s * 0.3, s * 0.18);
        cairo_fill(cr);
        break;
    case Glyph::Retry:
        circularArrow(cr, cx, cy, s);
        break;
    case Glyph::Restart:
        // back to the start: a bar and a double triangle pointing left
        cairo_rectangle(cr, cx - s * 0.40, cy - s * 0.30, s * 0.11, s * 0.60);
        // The tips are at -0.27 s and 0.05 s. The first base, at 0.07 s, overlaps the second tip
        // slightly, which joins the two; both run the same way round, so the overlap stays filled.
        for (double x : {cx - s * 0.27, cx + s * 0.05}) {
            cairo_move_to(cr, x, cy);
            cairo_line_to(cr, x + s * 0.34, cy - s * 0.30);
            cairo_line_to(cr, x + s * 0.34, cy + s * 0.30);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        break;
    case Glyph::Next:
        triangleRight(cr, cx - s * 0.15, cy, s * 0.7);
        cairo_fill(cr);
        triangleRight(cr, cx + s * 0.2, cy, s * 0.7);
        cairo_fill(cr);
        break;
    case Glyph::NextLevel:
        // The tip ends at -0.1 + 0.8 * 0.45 = 0.26 s, which leaves 0.04 s before the bar.
        triangleRight(cr, cx - s * 0.1, cy, s * 0.8);
        cairo_fill(cr);
        cairo_rectangle(cr, cx + s * 0.3, cy - s * 0.34, s * 0.1, s * 0.68);
        cairo_fill(cr);
        break;
    case Glyph::LevelSelect:
        // Squares of 0.2 s at steps of 0.26 s leave gaps of 0.06 s and span -0.36 s to 0.36 s, so
        // the grid is centred.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cairo_rectangle(cr, cx - s * 0.36 + c * s * 0.26, cy - s * 0.36 + r * s * 0.26, s * 0.2, s * 0.2);
        cairo_fill(cr);
        break;
    case Glyph::Home:
        // One outline: the roof overhangs the walls by 0.12 s, and the notch between -0.08 s and
        // 0.08 s leaves the doorway open without a cut.
        cairo_move_to(cr, cx, cy - s * 0.4);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_line_to(cr, cx + s * 0.3, cy);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.36);
        cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.36);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.36);
        cairo_line_to(cr, cx - s * 0.3, cy);
        cairo_line_to(cr, cx - s * 0.42, cy);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Gear:
        // The restore undoes the rotation but keeps the path, so all the teeth collect for one
        // fill.
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            cairo_rectangle(cr, -s * 0.07, -s * 0.42, s * 0.14, s * 0.2);
            cairo_restore(cr);
        }
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.14);
        // The stroke covers radii 0.17 s to 0.31 s and so overlaps the teeth, which start at 0.22
        // s. The hole in the middle is simply never painted.
        cairo_arc(cr, cx, cy, s * 0.24, 0, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case Glyph::Credits:
    case Glyph::Star:
        star(cr, cx, cy, s * 0.42);
        cairo_fill(cr);
        break;
    case Glyph::Flag:
        cairo_set_line_width(cr, s * 0.08);
        cairo_move_to(cr, cx - s * 0.3, cy + s * 0.42);
        cairo_line_to(cr, cx - s * 0.3, cy - s * 0.4);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.4);
        cairo_curve_to(cr, cx, cy - s * 0.5, cx + s * 0.1, cy - s * 0.25, cx + s * 0.4, cy - s * 0.35);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.02);
        // Runs the upper wave backwards, about 0.38 s lower, so the cloth keeps a nearly even
        // height.
        cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.12, cx, cy - s * 0.12, cx - s * 0.3, cy - s * 0.02);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Trash:
        cairo_rectangle(cr, cx - s * 0.25, cy - s * 0.22, s * 0.5, s * 0.6);
        cairo_fill(cr);
        // The lid ends at -0.26 s and the bin starts at -0.22 s; that gap is what separates them.
        // The handle rests directly on the lid.
        cairo_rectangle(cr, cx - s * 0.34, cy - s * 0.34, s * 0.68, s * 0.08);
        cairo_rectangle(cr, cx - s * 0.1, cy - s * 0.42, s * 0.2, s * 0.08);
        cairo_fill(cr);
        break;
    case Glyph::Book:
        // an open book with its spine and lines cut out
        cairo_move_to(cr, cx, cy - s * 0.28);
        cairo_curve_to(cr, cx - s * 0.14, cy - s * 0.38, cx - s * 0.30, cy - s * 0.38, cx - s * 0.44, cy - s * 0.32);
        cairo_line_to(cr, cx - s * 0.44, cy + s * 0.30);
        cairo_curve_to(cr, cx - s * 0.30, cy + s * 0.24, cx - s * 0.14, cy + s * 0.26, cx, cy + s * 0.38);
        cairo_curve_to(cr, cx + s * 0.14, cy + s * 0.26, cx + s * 0.30, cy + s * 0.24, cx + s * 0.44, cy + s * 0.30);
        cairo_line_to(cr, cx + s * 0.44, cy - s * 0.32);
        cairo_curve_to(cr, cx + s * 0.30, cy - s * 0.38, cx + s * 0.14, cy - s * 0.38, cx, cy - s * 0.28);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The spine and the six text lines gather in one path for a single cut. side mirrors the
        // lines, which rise by 0.03 s towards the outer edges, roughly with the pages.
        cairo_move_to(cr, cx, cy - s * 0.24);
        cairo_line_to(cr, cx, cy + s * 0.32);
        for (int i = 0; i < 3; ++i)
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx + side * s * 0.10, cy - s * 0.14 + i * s * 0.14);
                cairo_line_to(cr, cx + side * s * 0.33, cy - s * 0.17 + i * s * 0.14);
            }
        cutStroke(cr, s * 0.05);
        break;
    case Glyph::Tricktionary:
        // a closed book with a star on its cover
        roundedRect(cr, cx - s * 0.30, cy - s * 0.40, s * 0.62, s * 0.80, s * 0.06);
        cairo_fill(cr);
        // A strip near the left edge marks the binding. Cover, strip and star each finish their
        // own path before the next begins.
        cairo_rectangle(cr, cx - s * 0.20, cy - s * 0.40, s * 0.05, s * 0.80);
        cut(cr);
        star(cr, cx + s * 0.06, cy - s * 0.02, s * 0.20);
        cut(cr);
        break;
    case Glyph::Lesson: {
        // a mortarboard: the board, the cap and the tassel
        cairo_move_to(cr, cx, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.46, cy - s * 0.14);
        cairo_line_to(cr, cx, cy + s * 0.08);
        cairo_line_to(cr, cx - s * 0.46, cy - s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The top edge dips to 0.12 s, below the board's front corner at 0.08 s, so a thin gap
        // sets the cap off from the board.
        cairo_move_to(cr, cx - s * 0.26, cy - s * 0.02);
        cairo_line_to(cr, cx - s * 0.26, cy + s * 0.18);
        cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.32, cx + s * 0.12, cy + s * 0.32, cx + s * 0.26, cy + s * 0.18);
        cairo_line_to(cr, cx + s * 0.26, cy - s * 0.02);
        cairo_line_to(cr, cx, cy + s * 0.12);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.05);
        // Starts inside the board, so no gap shows there, and ends inside the small disc drawn
        // next.
        cairo_move_to(cr, cx + s * 0.36, cy - s * 0.10);
        cairo_line_to(cr, cx + s * 0.36, cy + s * 0.22);
        cairo_stroke(cr);
        cairo_arc(cr, cx + s * 0.36, cy + s * 0.26, s * 0.06, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    case Glyph::Quit:
        cairo_set_line_width(cr, s * 0.12);
        cairo_new_path(cr);
        // Sweeps from about -58 to 238 degrees, leaving a gap of about 65 centred at the top for
        // the bar to pass through.
        cairo_arc(cr, cx, cy + s * 0.04, s * 0.32, -M_PI * 0.32, M_PI * 1.32);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy - s * 0.42);
        cairo_line_to(cr, cx, cy + s * 0.02);
        cairo_stroke(cr);
        break;
    case Glyph::Key:
        cairo_set_line_width(cr, s * 0.12);
        cairo_new_path(cr);
        cairo_arc(cr, cx - s * 0.2, cy, s * 0.16, 0, 2 * M_PI);
        cairo_stroke(cr);
        // Starts at -0.2 + 0.16 = -0.04 s, exactly on the ring. The shaft and both teeth are
        // separate sub-paths of one stroke.
        cairo_move_to(cr, cx - s * 0.04, cy);
        cairo_line_to(cr, cx + s * 0.42, cy);
        cairo_move_to(cr, cx + s * 0.3, cy);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.16);
        cairo_move_to(cr, cx + s * 0.16, cy);
        cairo_line_to(cr, cx + s * 0.16, cy + s * 0.12);
        cairo_stroke(cr);
        break;
    case Glyph::Monitor:
        cairo_set_line_width(cr, s * 0.1);
        // Stroked, not filled, so the screen stays see-through; its lower edge at 0.18 s is where
        // the stand begins.
        roundedRect(cr, cx - s * 0.4, cy - s * 0.32, s * 0.8, s * 0.5, s * 0.05);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - s * 0.06, cy + s * 0.18, s * 0.12, s * 0.14);
        cairo_rectangle(cr, cx - s * 0.22, cy + s * 0.3, s * 0.44, s * 0.08);
        cairo_fill(cr);
        break;
    case Glyph::ArrowLeft:
    case Glyph::Back:
        straightArrow(cr, cx, cy, s, M_PI);
        break;
    case Glyph::ArrowRight:
        straightArrow(cr, cx, cy, s, 0);
        break;
    case Glyph::ToTop:
        // The tip reaches 0.08 - 0.9 * 0.4 = -0.28 s, which keeps it 0.06 s clear of the bar,
        // whose lower edge is at -0.34 s. ToBottom mirrors these numbers.
        straightArrow(cr, cx, cy + s * 0.08, s * 0.9, -M_PI / 2);
        cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.42, s * 0.64, s * 0.08);
        cairo_fill(cr);
        break;
    case Glyph::ToBottom:
        straightArrow(cr, cx, cy - s * 0.08, s * 0.9, M_PI / 2);
        cairo_rectangle(cr, cx - s * 0.32, cy + s * 0.34, s * 0.64, s * 0.08);
        cairo_fill(cr);
        break;
    case Glyph::Me:
        cairo_arc(cr, cx, cy - s * 0.18, s * 0.16, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.32, cy + s * 0.38);
        // A curve does not reach its control points: the shoulders peak at about 0.06 s, not -0.05
        // s, which leaves a gap below the head, ending at -0.02 s.
        cairo_curve_to(cr, cx - s * 0.32, cy - s * 0.05, cx + s * 0.32, cy - s * 0.05, cx + s * 0.32, cy + s * 0.38);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Trophy:
        cairo_move_to(cr, cx - s * 0.26, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.26, cy - s * 0.36);
        cairo_curve_to(cr, cx + s * 0.26, cy + s * 0.05, cx + s * 0.1, cy + s * 0.1, cx, cy + s * 0.1);
        cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.26, cy + s * 0.05, cx - s * 0.26, cy - s * 0.36);
        // Filling closes the outline by itself. The stem below starts 0.02 s inside the bowl, so
        // the two join.
        cairo_fill(cr);
        cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.08, s * 0.1, s * 0.2);
        cairo_rectangle(cr, cx - s * 0.2, cy + s * 0.28, s * 0.4, s * 0.1);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.07);
        cairo_new_path(cr);
        // Half circles open towards the bowl: this one passes through 180 degrees, the other
        // through 0. Each is stroked alone, so no line links them.
        cairo_arc(cr, cx - s * 0.28, cy - s * 0.2, s * 0.1, M_PI / 2, 3 * M_PI / 2);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.28, cy - s * 0.2, s * 0.1, -M_PI / 2, M_PI / 2);
        cairo_stroke(cr);
        break;
    case Glyph::Note:
    case Glyph::MusicSkip: {
        // Moves the note left to make room for the triangle: its flag then ends at 0.14 s and the
        // triangle starts at about 0.18 s. Each x of the note must include it.
        double ox = glyph == Glyph::MusicSkip ? -s * 0.12 : 0;
        cairo_arc(cr, cx + ox - s * 0.14, cy + s * 0.24, s * 0.13, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_rectangle(cr, cx + ox - s * 0.04, cy - s * 0.38, s * 0.08, s * 0.62);
        cairo_fill(cr);
        cairo_move_to(cr, cx + ox + s * 0.04, cy - s * 0.38);
        cairo_line_to(cr, cx + ox + s * 0.26, cy - s * 0.24);
        cairo_line_to(cr, cx + ox + s * 0.04, cy - s * 0.14);
        cairo_fill(cr);
        if (glyph == Glyph::MusicSkip) {
            triangleRight(cr, cx + s * 0.3, cy + s * 0.1, s * 0.35);
            cairo_fill(cr);
        }
        break;
    }
    case Glyph::Speaker:
        cairo_move_to(cr, cx - s * 0.4, cy - s * 0.14);
        cairo_line_to(cr, cx - s * 0.2, cy - s * 0.14);
        cairo_line_to(cr, cx + s * 0.04, cy - s * 0.38);
        cairo_line_to(cr, cx + s * 0.04, cy + s * 0.38);
        cairo_line_to(cr, cx - s * 0.2, cy + s * 0.14);
        cairo_line_to(cr, cx - s * 0.4, cy + s * 0.14);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, s * 0.07);
        // Two quarter circles of radius 0.16 s and 0.32 s round the middle of the cone's mouth.
        for (int i = 1; i <= 2; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, cx + s * 0.04, cy, s * 0.16 * i, -M_PI / 4, M_PI / 4);
            cairo_stroke(cr);
        }
        break;
    case Glyph::Lock:
        cairo_set_line_width(cr, s * 0.12);
        cairo_new_path(cr);
        // The upper half circle, drawn left to right, so the next line continues down the right
        // leg; the left leg needs its own move.
        cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + s * 0.2, cy);
        cairo_move_to(cr, cx - s * 0.2, cy);
        cairo_line_to(cr, cx - s * 0.2, cy - s * 0.1);
        cairo_stroke(cr);
        // Drawn after the shackle and from -0.02 s down, so it covers the ends of both legs.
        roundedRect(cr, cx - s * 0.32, cy - s * 0.02, s * 0.64, s * 0.44, s * 0.06);
        cairo_fill(cr);
        break;
    case Glyph::Crown:
        cairo_move_to(cr, cx - s * 0.4, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.42, cy - s * 0.26);
        cairo_line_to(cr, cx - s * 0.2, cy);
        cairo_line_to(cr, cx, cy - s * 0.36);
        cairo_line_to(cr, cx + s * 0.2, cy);
        cairo_line_to(cr, cx + s * 0.42, cy - s * 0.26);
        cairo_line_to(cr, cx + s * 0.4, cy + s * 0.3);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Glyph::Tick:
        cairo_set_line_width(cr, s * 0.16);
        cairo_move_to(cr, cx - s * 0.32, cy);
        cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.28);
        cairo_stroke(cr);
        break;
    case Glyph::Cross:
        cairo_set_line_width(cr, s * 0.16);
        cairo_move_to(cr, cx - s * 0.28, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.28, cy + s * 0.28);
        cairo_move_to(cr, cx + s * 0.28, cy - s * 0.28);
        cairo_line_to(cr, cx - s * 0.28, cy + s * 0.28);
        cairo_stroke(cr);
        break;
    }
    // Ends the group and makes it the source, so the paint blends the finished icon once, holes
    // included. The last restore then gives the caller back its own source and line settings.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace ContentGen
