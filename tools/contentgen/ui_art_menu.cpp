// The menu background (also the loading screen and the credits' tiled
// backdrop) and the title lettering of the logo and splash.
#include <algorithm>
#include <cmath>

#include "ui_art.h"
#include "ui_style.h"

namespace ContentGen {

namespace {

// A skatepark at dusk: a bowl's lip and a quarter pipe along the bottom,
// kept dark and low so the menus read over it.
void parkSilhouette(cairo_t* cr, double w, double h) {
    const Rgba concrete{0.12, 0.08, 0.22, 1};
    // quarter pipe on the right
    cairo_move_to(cr, w * 0.62, h);
    cairo_line_to(cr, w * 0.62, h * 0.90);
    cairo_curve_to(cr, w * 0.80, h * 0.90, w * 0.90, h * 0.80, w * 0.92, h * 0.58);
    cairo_line_to(cr, w, h * 0.58);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // ground along the bottom with a low funbox and its rail in the middle,
    // clear of the buttons down the left edge
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, h * 0.93);
    cairo_line_to(cr, w * 0.26, h * 0.93);
    cairo_line_to(cr, w * 0.31, h * 0.88);
    cairo_line_to(cr, w * 0.47, h * 0.88);
    cairo_line_to(cr, w * 0.52, h * 0.93);
    cairo_line_to(cr, w * 0.62, h * 0.93);
    cairo_line_to(cr, w * 0.62, h);
    cairo_close_path(cr);
    fillGradient(cr, h * 0.55, h, withAlpha(concrete, 0.9), Rgba{0.05, 0.03, 0.10, 1}, false);
    // coping and rail catch the light
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, w * 0.92, h * 0.58);
    cairo_line_to(cr, w, h * 0.58);
    cairo_move_to(cr, w * 0.32, h * 0.83);
    cairo_line_to(cr, w * 0.46, h * 0.83);
    cairo_set_line_width(cr, 5);
    setColour(cr, Rgba{0.95, 0.55, 0.25, 0.55});
    cairo_stroke(cr);
    for (double x : {0.34, 0.39, 0.44}) {
        cairo_move_to(cr, w * x, h * 0.83);
        cairo_line_to(cr, w * x, h * 0.88);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.62, h * 0.90);
    cairo_curve_to(cr, w * 0.80, h * 0.90, w * 0.90, h * 0.80, w * 0.92, h * 0.58);
    cairo_set_line_width(cr, 2);
    setColour(cr, Rgba{1, 1, 1, 0.10});
    cairo_stroke(cr);
}

// Paints the whole picture with a radial blend from inner at r0 to outer at r1.
void paintRadial(cairo_t* cr, double x, double y, double r0, double r1, const Rgba& inner, const Rgba& outer) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r0, x, y, r1);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void halftone(cairo_t* cr, double w, double h) {
    // dots growing toward the top-right corner
    const double step = 16;
    for (double y = step / 2; y < h * 0.7; y += step)
        for (double x = step / 2; x < w; x += step) {
            double t = std::max(0.0, 1.0 - std::hypot(w - x, y) / (w * 0.55));
            if (t <= 0) continue;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, step * 0.42 * t, 0, 2 * M_PI);
        }
    setColour(cr, Rgba{1.0, 0.45, 0.70, 0.10});
    cairo_fill(cr);
}

}  // namespace

void paintMenuBackdrop(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 960.0, h / 544.0);
    w = 960;
    h = 544;
    cairo_rectangle(cr, 0, 0, w, h);
    fillGradient(cr, 0, h, Rgba{0.07, 0.09, 0.24, 1}, Rgba{0.34, 0.11, 0.36, 1}, false);
    // sunset glow behind the park
    paintRadial(cr, w * 0.62, h * 0.95, 20, w * 0.6, Rgba{1.0, 0.52, 0.22, 0.55}, Rgba{1.0, 0.30, 0.40, 0.0});
    // rays from the glow
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.95);
    for (int i = 0; i < 18; ++i) {
        double a = M_PI + i * M_PI / 18;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, w * 1.2, a, a + M_PI / 36);
        cairo_close_path(cr);
    }
    setColour(cr, Rgba{1, 1, 1, 0.035});
    cairo_fill(cr);
    cairo_restore(cr);
    halftone(cr, w, h);
    // faint diagonal stripes, periodic in 96 px so tiles join
    setColour(cr, Rgba{1, 1, 1, 0.025});
    diagonalStripes(cr, w, h, 96, 40);
    parkSilhouette(cr, w, h);
    // vignette
    paintRadial(cr, w / 2, h / 2, h * 0.45, w * 0.62, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0.45});
    cairo_restore(cr);
}

std::string menuBackgroundPng() {
    Canvas canvas(960, 544);
    paintMenuBackdrop(canvas.cr(), 960, 544);
    return canvas.png();
}

void paintTitle(cairo_t* cr, double cx, double cy, double size) {
    const char* text = "TARVENIX";
    const double skew = 0.16;
    cairo_save(cr);
    cairo_text_extents_t ext = beginSlantedText(cr, text, cx, cy, size, skew);
    double x0 = -ext.x_advance / 2.0, base = -(ext.y_bearing + ext.height / 2.0);
    double out = size * 0.07;
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + dx, base + dy);
        cairo_text_path(cr, text);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // extruded depth, then the outline, the white rim and the gradient face
    for (double d = size * 0.09; d > 0; d -= std::max(1.0, size * 0.01)) {
        path(d * 0.6, d);
        cairo_set_line_width(cr, out * 2);
        setColour(cr, Palette::ink);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    path(0, 0);
    cairo_set_line_width(cr, out * 2);
    setColour(cr, Palette::ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, out * 0.9);
    setColour(cr, Palette::paper);
    cairo_stroke_preserve(cr);
    double top = ext.y_bearing / 2, bottom = -ext.y_bearing / 2;
    fillLinear(cr, 0, top, 0, bottom,
               {{0, Rgba{1.0, 0.93, 0.35, 1}}, {0.5, Rgba{1.0, 0.62, 0.12, 1}}, {1, Rgba{0.92, 0.25, 0.25, 1}}});
    // a shine stripe across the upper letters
    path(0, 0);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x0 - size, top, ext.x_advance + 2 * size, (bottom - top) * 0.22);
    setColour(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    // the board riding under the letters
    double len = ext.x_advance * 0.66, by = cy + size * 0.74;
    cairo_save(cr);
    cairo_translate(cr, cx, by);
    cairo_rotate(cr, -0.05);
    double thick = len * 0.05;
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, -len / 2, -thick * 1.1);
        cairo_curve_to(cr, -len / 2 + thick, -thick * 0.2, -len / 2 + thick * 1.5, 0, -len / 2 + thick * 2.5, 0);
        cairo_line_to(cr, len / 2 - thick * 2.5, 0);
        cairo_curve_to(cr, len / 2 - thick * 1.5, 0, len / 2 - thick, -thick * 0.2, len / 2, -thick * 1.1);
        cairo_line_to(cr, len / 2 - thick * 0.3, -thick * 1.4);
        cairo_curve_to(cr, len / 2 - thick, -thick * 0.8, len / 2 - thick * 1.6, -thick, len / 2 - thick * 2.5,
                       -thick);
        cairo_line_to(cr, -len / 2 + thick * 2.5, -thick);
        cairo_curve_to(cr, -len / 2 + thick * 1.6, -thick, -len / 2 + thick, -thick * 0.8, -len / 2 + thick * 0.3,
                       -thick * 1.4);
        cairo_close_path(cr);
        if (pass == 0) {
            cairo_translate(cr, thick * 0.3, thick * 0.6);
            setColour(cr, Rgba{0, 0, 0, 0.35});
            cairo_fill(cr);
            cairo_translate(cr, -thick * 0.3, -thick * 0.6);
        } else {
            fillGradient(cr, -thick * 1.4, 0, Rgba{0.40, 0.80, 1.0, 1}, UiColour::blue, true);
            cairo_set_line_width(cr, std::max(2.0, thick * 0.35));
            setColour(cr, Palette::ink);
            cairo_stroke(cr);
        }
    }
    for (int s = -1; s <= 1; s += 2) {
        double wx = s * len * 0.31, wr = thick * 0.6;
        roundedRect(cr, wx - thick * 0.9, 0, thick * 1.8, thick * 0.45, thick * 0.2);
        setColour(cr, Rgba{0.75, 0.77, 0.82, 1});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.5, thick * 0.25));
        setColour(cr, Palette::ink);
        cairo_stroke(cr);
        cairo_arc(cr, wx, thick * 0.45 + wr, wr, 0, 2 * M_PI);
        setColour(cr, Palette::paper);
        cairo_fill_preserve(cr);
        setColour(cr, Palette::ink);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace ContentGen
