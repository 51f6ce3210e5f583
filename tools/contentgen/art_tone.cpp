/*
 * Mixes colours and paints shaded shapes on a cairo context. Callers of shadedFill and shadedBlob
 * build the path first and lose it in the call; disc just adds a circle to the path, while glow
 * builds and fills its own. The source, line width and line join set here stay set afterwards.
 */
#include "art_tone.h"

#include <cmath>

namespace ContentGen {

Rgba mixColour(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target takes c's own alpha, so the mix leaves transparency unchanged.
Rgba lighter(const Rgba& c, double t) { return mixColour(c, Rgba{1, 1, 1, c.a}, t); }

Rgba darker(const Rgba& c, double t) { return mixColour(c, Rgba{0, 0, 0, c.a}, t); }

Rgba withAlpha(Rgba c, double a) {
    c.a = a;
    return c;
}

void disc(cairo_t* cr, double x, double y, double r) {
    // Without a new sub path, cairo_arc would draw a line from the current point to the circle,
    // joining neighbouring discs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void shadedFill(cairo_t* cr, const Rgba& base, double y0, double y1, double lineWidth, const Rgba& outline) {
    Rgba top = lighter(base, 0.22), bottom = darker(base, 0.12);
    fillLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}}, lineWidth > 0);
    if (lineWidth > 0) {
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColour(cr, outline);
        cairo_stroke(cr);
    }
}

void shadedBlob(cairo_t* cr, const Rgba& base, double y0, double y1, double lineWidth, const Rgba& outline) {
    // Half of a stroke lies inside the path. A width of 2 is stroked as 4, and the fill on top
    // hides the inner 2 along with the lines where parts overlap.
    cairo_set_line_width(cr, lineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, outline);
    cairo_stroke_preserve(cr);
    shadedFill(cr, base, y0, y1, 0, outline);
}

void glow(cairo_t* cr, double x, double y, double radius, const Rgba& colour) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    disc(cr, x, y, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace ContentGen
