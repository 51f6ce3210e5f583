// The 30 parallax layers (5 themes x 6 layers, far to near) and
// settings/backgroundsettings.ini. Layers are 960 px wide and wrap
// horizontally; every shape is drawn at x and x +- 960 so the seam is invisible.
#include <cmath>
#include <cstdio>
#include <sstream>

#include "modules.h"
#include "package.h"
#include "random.h"
#include "themes.h"

namespace ContentGen {

namespace {

const int kWidth = 960;

// Screen y of each layer's top edge (before the camera look-ahead), fixed by the game.
const int kOffsets[5][6] = {{0, 50, 35, 130, 90, 183},
                            {0, 176, 108, 83, 200, 141},
                            {0, 320, 304, 0, 250, 320},
                            {0, 123, 53, 50, 421, 200},
                            {0, 10, 150, 280, 282, 313}};

// Layers that drift on their own (clouds); the rest scroll with the skater.
bool isCloudLayer(int themeIndex, int layer) { return layer == 1 && (themeIndex == 2 || themeIndex == 3); }

int layerHeight(int themeIndex, int layer) {
    if (layer == 0) return 800;  // covers the screen while the look-ahead lifts it by up to 220
    int offset = kOffsets[themeIndex][layer];
    if (layer == 5 && themeIndex == 4) return 764 - offset;  // no filler below the neon city
    if (isCloudLayer(themeIndex, layer)) return 160;
    int bottom = layer == 5 ? 400 : 410;
    return std::max(60, bottom - offset + (layer == 4 ? 10 : 0));
}

Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0};
}

// Runs the drawing three times, shifted by -960, 0 and +960.
template <typename F>
void wrapped(cairo_t* cr, F draw) {
    for (int shift = -kWidth; shift <= kWidth; shift += kWidth) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        draw();
        cairo_restore(cr);
    }
}

void paintSky(cairo_t* cr, const Theme& t, int themeIndex, int h) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 420);
    cairo_pattern_add_color_stop_rgb(g, 0, t.skyTop.r, t.skyTop.g, t.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, t.skyBottom.r, t.skyBottom.g, t.skyBottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, kWidth, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // sun or moon
    double sx = 700, sy = themeIndex == 1 ? 250 : 120;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 10, sx, sy, 160);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    if (themeIndex == 4) {  // stars
        Random rnd("stars");
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        for (int i = 0; i < 120; ++i) {
            cairo_rectangle(cr, rnd.range(0, kWidth), rnd.range(0, 380), 2, 2);
        }
        cairo_fill(cr);
    }
}

void paintClouds(cairo_t* cr, Random& rnd, int h) {
    for (int i = 0; i < 7; ++i) {
        double x = rnd.range(0, kWidth), y = rnd.range(30, h - 40), s = rnd.range(30, 60);
        wrapped(cr, [&] {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
            for (int k = 0; k < 4; ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + k * s * 0.6, y - (k % 2) * s * 0.3, s * 0.5, 0, 2 * M_PI);
            }
            cairo_fill(cr);
        });
    }
}

void building(cairo_t* cr, double x, double top, double w, double h, const Rgba& body, const Rgba& window,
              bool neon) {
    cairo_rectangle(cr, x, top, w, h - top);
    setColour(cr, body);
    cairo_fill(cr);
    setColour(cr, window);
    for (double wy = top + 10; wy < h - 14; wy += 18)
        for (double wx = x + 6; wx < x + w - 10; wx += 14) cairo_rectangle(cr, wx, wy, 6, 8);
    cairo_fill(cr);
    if (neon) {
        cairo_set_line_width(cr, 2);
        setColour(cr, window);
        cairo_rectangle(cr, x + 1, top + 1, w - 2, h - top);
        cairo_stroke(cr);
    }
}

void paintSilhouettes(cairo_t* cr, const Theme& t, int themeIndex, int layer, int h, Random& rnd) {
    // nearer layers are darker and closer to the ground colour
    double depth = (layer - 1) / 4.0;
    Rgba body = layer <= 2 ? mix(t.far, t.mid, depth * 2) : mix(t.mid, t.nearColour, (layer - 3) / 2.0);
    Rgba window = themeIndex == 4 ? t.accent : mix(body, t.skyBottom, 0.35);
    int count = 6 + layer * 2;
    for (int i = 0; i < count; ++i) {
        double x = rnd.range(0, kWidth);
        double w = rnd.range(50, 130);
        double top = rnd.range(h * 0.05, h * 0.6);
        int kind = rnd.between(0, 2);
        wrapped(cr, [&] {
            switch (themeIndex) {
            case 0:
            case 4: building(cr, x, top, w, h, body, window, themeIndex == 4); break;
            case 1:  // mesas and junk heaps
                setColour(cr, body);
                if (kind == 0) {
                    cairo_move_to(cr, x - w * 0.6, h);
                    cairo_line_to(cr, x - w * 0.3, top);
                    cairo_line_to(cr, x + w * 0.8, top);
                    cairo_line_to(cr, x + w * 1.2, h);
                } else {
                    cairo_move_to(cr, x - w * 0.5, h);
                    cairo_line_to(cr, x + w * 0.2, top + (h - top) * 0.3);
                    cairo_line_to(cr, x + w * 0.9, h);
                }
                cairo_close_path(cr);
                cairo_fill(cr);
                break;
            case 2:  // containers, cranes and hulls
                setColour(cr, body);
                if (kind == 0) {
                    cairo_set_line_width(cr, 6);
                    cairo_move_to(cr, x, h);
                    cairo_line_to(cr, x, top);
                    cairo_line_to(cr, x + w * 1.3, top);
                    cairo_move_to(cr, x, top + 30);
                    cairo_line_to(cr, x + w * 0.9, top);
                    cairo_stroke(cr);
                    cairo_rectangle(cr, x - 12, h - 30, 24, 30);
                    cairo_fill(cr);
                } else if (kind == 1) {
                    for (int r = 0; r < 3; ++r) cairo_rectangle(cr, x, h - (r + 1) * 26, w, 24);
                    cairo_fill(cr);
                } else {
                    cairo_move_to(cr, x - w * 0.2, top + (h - top) * 0.5);
                    cairo_line_to(cr, x + w * 1.2, top + (h - top) * 0.5);
                    cairo_line_to(cr, x + w, h);
                    cairo_line_to(cr, x, h);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
                break;
            default:  // base: hangars, towers
                setColour(cr, body);
                if (kind == 0) {
                    cairo_new_path(cr);
                    cairo_arc(cr, x + w / 2, h, w * 0.6, M_PI, 2 * M_PI);
                    cairo_fill(cr);
                } else {
                    cairo_rectangle(cr, x, top, w * 0.25, h - top);
                    cairo_rectangle(cr, x - w * 0.1, top, w * 0.45, 18);
                    cairo_fill(cr);
                    setColour(cr, t.accent);
                    cairo_rectangle(cr, x + w * 0.05, top - 8, 8, 8);
                    cairo_fill(cr);
                }
                break;
            }
        });
    }
    // a solid band at the bottom so nearer gaps never show the layer behind
    setColour(cr, body);
    cairo_rectangle(cr, 0, h - 12, kWidth, 12);
    cairo_fill(cr);
}

std::string layerPng(int themeIndex, int layer) {
    const Theme& t = theme(themeIndex);
    int h = layerHeight(themeIndex, layer);
    Canvas canvas(kWidth, h);
    Random rnd(std::string("background ") + t.name + std::to_string(layer));
    if (layer == 0) paintSky(canvas.cr(), t, themeIndex, h);
    else if (isCloudLayer(themeIndex, layer)) paintClouds(canvas.cr(), rnd, h);
    else paintSilhouettes(canvas.cr(), t, themeIndex, layer, h, rnd);
    return canvas.png();
}

}  // namespace

void addBackgrounds(Package& pkg) {
    std::ostringstream ini;
    ini << "# Parallax layers: index = theme x 6 + layer\n";
    char line[128];
    for (int th = 0; th < 5; ++th)
        for (int layer = 0; layer < 6; ++layer) {
            std::string file = std::string("backgrounds/") + theme(th).name + "_layer" + std::to_string(layer) + ".png";
            pkg.add(file, layerPng(th, layer));
            std::snprintf(line, sizeof line, "background.%02u.filename=media:/%s\n", th * 6 + layer, file.c_str());
            ini << line;
        }
    pkg.addText("settings/backgroundsettings.ini", ini.str());
}

}  // namespace ContentGen
