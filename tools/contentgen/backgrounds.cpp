// The 30 parallax layers (5 themes x 6 layers, far to near) and
// settings/backgroundsettings.ini. Layers are 960 px wide and wrap
// horizontally; every shape is drawn at x and x +- 960 so the seam is
// invisible. Far layers fade into the sky so the track and skater, drawn in
// front with dark outlines, always read first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "art_tone.h"
#include "modules.h"
#include "package.h"
#include "random.h"
#include "themes.h"

namespace ContentGen {

namespace {

// This is the repeat distance as well as the picture width. The hill, town and wave formulas below
// contain 960 as a plain number, and the spacing of posts, panels and joints is chosen to divide
// it, so all of these have to change together with it.
const int kWidth = 960;

// Screen y of each layer's top edge (before the camera look-ahead), fixed by the game.
const int kOffsets[5][6] = {{0, 50, 35, 130, 90, 183},
                            {0, 176, 108, 83, 200, 141},
                            {0, 320, 304, 0, 250, 320},
                            {0, 123, 53, 50, 421, 200},
                            {0, 10, 150, 280, 282, 313}};

// The skater's feet are at screen y 364; the near layer's pavement runs to here.
const double kGround = 400;

// What a layer shows. role() gives each theme and layer pair one of these values, layerHeight
// derives the picture height from it and layerPng picks the painter, so a new value needs a place
// in all three.
enum class Role {
    Sky, Skyline, Street,              // urban and neon
    Mesas, JunkHeaps, Yard,            // junkyard
    Sea, Horizon, Clouds, Quay, Docks, // port
    Hills, Towers, Strip, Compound,    // base
    Train,                             // neon
};

// Looks up what a layer shows. Rows follow the theme index and columns run from far to near, the
// same layout as kOffsets. The indices are not checked: themeIndex must be 0 to 4 and layer 0 to
// 5.
Role role(int themeIndex, int layer) {
    static const Role roles[5][6] = {
        {Role::Sky, Role::Skyline, Role::Skyline, Role::Skyline, Role::Skyline, Role::Street},
        {Role::Sky, Role::Mesas, Role::Mesas, Role::JunkHeaps, Role::JunkHeaps, Role::Yard},
        {Role::Sky, Role::Sea, Role::Horizon, Role::Clouds, Role::Docks, Role::Quay},
        {Role::Sky, Role::Clouds, Role::Hills, Role::Towers, Role::Strip, Role::Compound},
        {Role::Sky, Role::Skyline, Role::Skyline, Role::Skyline, Role::Train, Role::Street},
    };
    return roles[themeIndex][layer];
}

// Gives the picture height in pixels. Roles with a fixed height return early; the rest reach from
// their offset down to screen y 410, or to 400 for the near layer. Urban layer 1 starts at 50 and
// is 410 - 50 = 360 high; layer 4 gets 10 more, 410 - 90 + 10 = 330.
int layerHeight(int themeIndex, int layer) {
    int offset = kOffsets[themeIndex][layer];
    switch (role(themeIndex, layer)) {
    case Role::Sky: return 800;  // covers the screen while the look-ahead lifts it by up to 220
    case Role::Clouds: return themeIndex == 2 ? 280 : 160;
    case Role::Horizon: return 40;
    case Role::Train: return 70;
    case Role::Strip: return 60;
    default: break;
    }
    // The neon street starts at 313, so it is 764 - 313 = 451 high and runs far below kGround.
    // paintStreet fills that extra part.
    if (layer == 5 && themeIndex == 4) return 764 - offset;  // no filler below the neon city
    int bottom = layer == 5 ? static_cast<int>(kGround) : 410;
    // With the present offsets the floor of 60 is not reached: the lowest picture to get here is
    // the quay, 400 - 320 = 80.
    return std::max(60, bottom - offset + (layer == 4 ? 10 : 0));
}

// Runs the drawing three times, shifted by -960, 0 and +960.
void wrapped(cairo_t* cr, const std::function<void()>& draw) {
    // A shape at x 900 that is 120 wide runs to 1020, and its copy at -960 covers -60 to 60, which
    // puts the cut part at the left edge. The drawing runs three times, so random values must be
    // drawn beforehand or come from a copied generator, or the copies would differ. cairo_save
    // does not save the path, so the drawing must use up its path each time.
    for (int shift = -kWidth; shift <= kWidth; shift += kWidth) {
        cairo_save(cr);
        cairo_translate(cr, shift, 0);
        draw();
        cairo_restore(cr);
    }
}

// Evenly spread positions with a little jitter, so a layer has no big holes.
std::vector<double> spread(Random& rnd, int count, double jitter) {
    // With 4 positions and a jitter of 0.25 the step is 240, and each position lies within 60 of
    // 0, 240, 480 or 720. The first can be negative, which is fine for shapes drawn through
    // wrapped.
    std::vector<double> xs;
    double step = double(kWidth) / count;
    for (int i = 0; i < count; ++i) xs.push_back(i * step + rnd.range(-jitter, jitter) * step);
    return xs;
}

// Everything a painter needs for one picture. The painters advance rnd as they go, so adding or
// reordering a draw changes whatever is drawn from it afterwards. The theme is held by reference
// and has to outlive the layer.
struct Layer {
    cairo_t* cr;
    const Theme& t;
    int themeIndex, index;
    double top;     // screen y of the picture's top edge
    double height;  // picture height
    Random rnd;

    double local(double screenY) const { return screenY - top; }
    // Nearer layers are darker and less hazy.
    Rgba body() const {
        // d runs from 0 at layer 1 to 1 at layer 5. The share of sky colour falls with it, from
        // 0.35 at layer 1 through 0.175 at layer 3 to none at layer 5.
        double d = (index - 1) / 4.0;
        Rgba c = mixColour(t.far, t.nearColour, d);
        return mixColour(c, t.skyBottom, 0.35 * (1 - d));
    }
    Rgba outline() const { return darker(body(), 0.3); }
    // Outlines grow with nearness, from 1.35 px at layer 1 to 2.75 px at layer 5.
    double line() const { return 1.0 + index * 0.35; }
};

// ---- sky --------------------------------------------------------------------

void paintSky(Layer& L) {
    // The sky's offset is 0 in every theme, so picture rows equal screen rows here. Painting goes
    // from back to front: gradient, sun or moon, the port's town, then haze and the solid band
    // below the horizon.
    cairo_t* cr = L.cr;
    const Theme& t = L.t;
    // The port's horizon is at 320 because its sea layer starts there; the other themes use 400.
    double horizon = L.themeIndex == 2 ? 320 : 400;
    Rgba midSky = mixColour(t.skyTop, t.skyBottom, 0.6);
    cairo_rectangle(cr, 0, 0, kWidth, L.height);
    fillLinear(cr, 0, 0, 0, horizon,
               {{0, withAlpha(t.skyTop, 1)}, {0.55, withAlpha(midSky, 1)}, {1, withAlpha(t.skyBottom, 1)}});

    double sx = 690, sy = L.themeIndex == 1 ? 235 : 110;
    switch (L.themeIndex) {
    case 1:  // a low desert sun with heat bands
        glow(cr, sx, sy, 300, Rgba{1.0, 0.85, 0.5, 0.55});
        disc(cr, sx, sy, 62);
        setColour(cr, Rgba{1.0, 0.93, 0.62, 1});
        cairo_fill(cr);
        // The bands cross the full width at rows 243, 257, 271 and 285, getting thicker from 3 to
        // 6 px. All four pass through the lower half of the sun, whose centre is at 235 and radius
        // 62.
        for (int i = 0; i < 4; ++i) {
            setColour(cr, withAlpha(t.skyTop, 0.35));
            cairo_rectangle(cr, 0, sy + 8 + i * 14, kWidth, 3 + i);
            cairo_fill(cr);
        }
        break;
    case 3:  // a pale sun behind overcast
        glow(cr, sx, sy, 220, Rgba{1, 1, 0.95, 0.45});
        disc(cr, sx, sy, 34);
        setColour(cr, Rgba{1, 1, 0.96, 0.8});
        cairo_fill(cr);
        break;
    case 4: {  // moon and stars
        // A generator with its own fixed seed keeps the stars the same whatever is drawn from
        // L.rnd.
        Random stars("neon stars");
        for (int i = 0; i < 160; ++i) {
            double x = stars.range(0, kWidth), y = stars.range(0, 330), s = stars.range(0.8, 2.2);
            setColour(cr, Rgba{1, 1, 1, stars.range(0.3, 0.9)});
            disc(cr, x, y, s);
            cairo_fill(cr);
            if (x < 4 || x > kWidth - 4) {  // keep stars by the edge whole across the seam
                disc(cr, x < 4 ? x + kWidth : x - kWidth, y, s);
                cairo_fill(cr);
            }
        }
        glow(cr, sx, sy, 160, Rgba{0.8, 0.6, 1.0, 0.5});
        disc(cr, sx, sy, 40);
        setColour(cr, Rgba{0.97, 0.95, 1.0, 1});
        cairo_fill(cr);
        setColour(cr, Rgba{0.80, 0.78, 0.90, 1});
        disc(cr, sx - 12, sy - 8, 9);
        disc(cr, sx + 14, sy + 10, 6);
        disc(cr, sx + 4, sy - 18, 4);
        cairo_fill(cr);
        break;
    }
    default:
        glow(cr, sx, sy, 230, Rgba{1, 1, 0.85, 0.6});
        disc(cr, sx, sy, 44);
        setColour(cr, Rgba{1, 0.98, 0.82, 1});
        cairo_fill(cr);
        break;
    }
    if (L.themeIndex == 2) {
        // the old town on the hills across the bay; it never moves, like the sea's horizon
        Rgba town = mixColour(t.far, t.skyBottom, 0.45);
        cairo_move_to(cr, 0, horizon);
        // The two sine waves repeat every 960 and 320 px, so the outline has the same height at
        // both ends and needs no wrapped copies.
        for (int x = 0; x <= kWidth; x += 8)
            cairo_line_to(cr, x, horizon - 34 - 22 * std::sin(x * 2 * M_PI / 960) - 10 * std::sin(x * 6 * M_PI / 960));
        cairo_line_to(cr, kWidth, horizon);
        cairo_close_path(cr);
        setColour(cr, town);
        cairo_fill(cr);
        Random houses("port town");
        setColour(cr, darker(town, 0.12));
        for (int i = 0; i < 40; ++i) {
            // The left edge is at most 940 and a house is at most 16 wide, so none reaches the
            // seam.
            double x = houses.range(0, kWidth - 20);
            double ground = horizon - 30 - 22 * std::sin(x * 2 * M_PI / 960) - 10 * std::sin(x * 6 * M_PI / 960);
            cairo_rectangle(cr, x, ground - houses.range(4, 12), houses.range(8, 16), 30);
        }
        cairo_fill(cr);
        // a basilica on the highest hill
        double bx = 240, by = horizon - 56 - 22 * std::sin(bx * 2 * M_PI / 960);
        cairo_rectangle(cr, bx - 14, by - 10, 28, 14);
        cairo_rectangle(cr, bx - 3, by - 34, 6, 24);
        disc(cr, bx, by - 38, 5);
        cairo_fill(cr);
    }
    // Far haze at the horizon, behind every other layer.
    cairo_rectangle(cr, 0, horizon - 140, kWidth, 140);
    fillLinear(cr, 0, horizon - 140, 0, horizon, {{0, withAlpha(t.skyBottom, 0)}, {1, withAlpha(t.skyBottom, 0.8)}});
    // The solid band comes last and covers whatever hangs below the horizon, such as the feet of
    // the house rectangles, which are 30 high wherever the hill is.
    setColour(cr, t.skyBottom);
    cairo_rectangle(cr, 0, horizon, kWidth, L.height - horizon);
    cairo_fill(cr);
}

void puffyCloud(cairo_t* cr, double x, double y, double s, const Rgba& colour) {
    // flat bottom, round puffs on top, a soft shadow underneath
    Rgba shade = darker(colour, 0.12);
    // The first pass paints the shade 0.12 s lower, 6 px for a size of 50, and the second covers
    // all but its lower rim. Each pass fills its discs and the flat base as one path, so a
    // translucent colour does not double up where they overlap.
    for (int pass = 0; pass < 2; ++pass) {
        double dy = pass == 0 ? s * 0.12 : 0;
        cairo_new_path(cr);
        disc(cr, x, y + dy, s * 0.5);
        disc(cr, x + s * 0.55, y - s * 0.25 + dy, s * 0.62);
        disc(cr, x + s * 1.15, y - s * 0.05 + dy, s * 0.5);
        disc(cr, x + s * 1.6, y + s * 0.1 + dy, s * 0.38);
        cairo_rectangle(cr, x, y + dy, s * 1.6, s * 0.48);
        setColour(cr, pass == 0 ? withAlpha(shade, colour.a) : colour);
        cairo_fill(cr);
    }
}

void paintClouds(Layer& L) {
    Rgba white = L.themeIndex == 3 ? Rgba{0.93, 0.94, 0.96, 0.92} : Rgba{1, 1, 1, 0.9};
    int count = L.themeIndex == 2 ? 6 : 5;
    auto xs = spread(L.rnd, count, 0.3);
    for (double x : xs) {
        double s = L.rnd.range(32, 60);
        // The highest puff reaches 0.87 s above y, so starting at 0.9 s keeps it inside the
        // picture. In the port clouds also stay at or above row 220, although the picture is 280
        // high.
        double y = L.rnd.range(s * 0.9, std::min(L.height - s * 0.6, L.themeIndex == 2 ? 220.0 : L.height));
        wrapped(L.cr, [&] { puffyCloud(L.cr, x, y, s, white); });
    }
}

// ---- buildings (urban, neon) --------------------------------------------------

void building(Layer& L, double x, double w, double top, Random r) {
    // Paints one building from back to front: roof furniture, body, cornice, windows and, in the
    // neon theme, a rim and perhaps a sign. The generator arrives by value, so the three calls
    // made by wrapped start from the same state and give identical buildings. Drawing from L.rnd
    // here would break that.
    cairo_t* cr = L.cr;
    bool neon = L.themeIndex == 4;
    double bottom = L.height;
    Rgba body = L.body();
    if (!neon) body = mixColour(body, r.unit() < 0.5 ? Rgba{0.55, 0.35, 0.30, 1} : Rgba{0.45, 0.45, 0.52, 1}, 0.18);
    // 0 means a plain roof: no shape is added and the fill below works on an empty path.
    int roof = r.between(0, 4);
    // roof furniture behind the outline of the body
    cairo_new_path(cr);
    if (roof == 1) {  // water tank on legs
        double tx = x + w * r.range(0.2, 0.6);
        cairo_rectangle(cr, tx, top - 22, 22, 16);
        cairo_rectangle(cr, tx + 3, top - 6, 3, 6);
        cairo_rectangle(cr, tx + 16, top - 6, 3, 6);
        cairo_move_to(cr, tx - 2, top - 22);
        cairo_line_to(cr, tx + 11, top - 30);
        cairo_line_to(cr, tx + 24, top - 22);
        cairo_close_path(cr);
    } else if (roof == 2) {  // antenna
        cairo_rectangle(cr, x + w * 0.5 - 1.5, top - 34, 3, 34);
        cairo_rectangle(cr, x + w * 0.5 - 8, top - 22, 16, 2.5);
    } else if (roof == 3) {  // stepped top
        cairo_rectangle(cr, x + w * 0.15, top - 14, w * 0.7, 14);
        cairo_rectangle(cr, x + w * 0.32, top - 26, w * 0.36, 12);
    } else if (roof == 4 && !neon) {  // pitched roof with chimney
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + w / 2, top - w * 0.28);
        cairo_line_to(cr, x + w, top);
        cairo_close_path(cr);
        cairo_rectangle(cr, x + w * 0.7, top - w * 0.26, 7, w * 0.2);
    } else if (roof == 4) {  // neon spire
        cairo_move_to(cr, x + w * 0.4, top);
        cairo_line_to(cr, x + w * 0.5, top - 50);
        cairo_line_to(cr, x + w * 0.6, top);
        cairo_close_path(cr);
    }
    shadedFill(cr, body, top - 30, top + 10, L.line(), L.outline());
    // The body runs 4 px past the picture's bottom edge, so its lower outline is cut off and the
    // building seems to continue downwards.
    cairo_rectangle(cr, x, top, w, bottom - top + 4);
    shadedFill(cr, body, top, bottom, L.line(), L.outline());
    // a cornice line under the roof
    setColour(cr, lighter(body, 0.18));
    cairo_rectangle(cr, x + 1, top + 3, w - 2, 2);
    cairo_fill(cr);
    // windows: a grid, scaled by depth, some lit
    double scale = 0.6 + L.index * 0.12;
    double ww = 6 * scale, wh = 8 * scale, gx = 13 * scale, gy = 17 * scale;
    Rgba dark = darker(body, 0.25);
    Rgba lit = neon ? (r.unit() < 0.5 ? L.t.accent : Rgba{1.0, 0.45, 0.85, 1}) : Rgba{1.0, 0.92, 0.6, 1};
    double litChance = neon ? 0.2 + L.index * 0.1 : 0.25;
    // A building 60 wide at layer 4 has a grid step of 14.04, so int(52 / 14.04) = 3 columns, and
    // x0 centres them 12.72 px in from the side. A very narrow building still gets one column.
    int cols = std::max(1, int((w - 8) / gx));
    double x0 = x + (w - (cols - 1) * gx - ww) / 2;
    for (double wy = top + 12 * scale; wy < bottom - 10; wy += gy)
        for (int c = 0; c < cols; ++c) {
            // One draw is made per window, so the size of the grid decides which values are left
            // for the sign below.
            bool on = r.unit() < litChance;
            setColour(cr, on ? withAlpha(lit, neon ? 0.95 : 0.85) : withAlpha(dark, 0.8));
            cairo_rectangle(cr, x0 + c * gx, wy, ww, wh);
            cairo_fill(cr);
        }
    if (neon) {
        // a glowing rim and a vertical sign on some towers
        cairo_rectangle(cr, x + 1.5, top + 1.5, w - 3, bottom - top);
        cairo_set_line_width(cr, 1.5);
        setColour(cr, withAlpha(lit, 0.6));
        cairo_stroke(cr);
        // At layer 1 the test stops before r.unit(), so the farthest neon buildings get no sign
        // and draw nothing for it.
        if (L.index >= 2 && r.unit() < 0.5) {
            double sx = x + (r.unit() < 0.5 ? 4 : w - 16), sy = top + 16;
            roundedRect(cr, sx, sy, 12, 54, 3);
            setColour(cr, Rgba{0.05, 0.02, 0.1, 1});
            // The path is kept so that the same rounded rectangle can be stroked as the glowing
            // frame.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            Rgba sign = r.unit() < 0.5 ? Rgba{1.0, 0.3, 0.6, 1} : L.t.accent;
            setColour(cr, sign);
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k) cairo_rectangle(cr, sx + 4, sy + 6 + k * 12, 4, 6);
            cairo_fill(cr);
        }
    }
}

// Places the buildings of one city layer, 8 at layer 1 up to 11 at layer 4. The table of roof
// heights is indexed by layer; its first and last rows are fillers, because this painter runs for
// layers 1 to 4 only.
void paintSkyline(Layer& L) {
    // screen range of the roof tops, farther layers taller
    static const double tops[6][2] = {{0, 0}, {90, 220}, {130, 250}, {175, 285}, {220, 310}, {0, 0}};
    bool neon = L.themeIndex == 4;
    double lo = tops[L.index][0] - (neon ? 40 : 0), hi = tops[L.index][1] - (neon ? 20 : 0);
    int count = 7 + L.index;
    auto xs = spread(L.rnd, count, 0.35);
    for (double x : xs) {
        double w = L.rnd.range(60, 120);
        // A roof lies at least 34 px below the picture's top edge, which leaves room for the
        // antenna of that height.
        double top = std::max(34.0, L.local(L.rnd.range(lo, hi)));
        // Each building gets a generator seeded by one draw, so however many numbers it uses, the
        // next building's size and place stay the same.
        Random r(L.rnd.next());
        wrapped(L.cr, [&] { building(L, x, w, top, r); });
    }
    // a clock tower as the far landmark of the city
    if (L.themeIndex == 0 && L.index == 2) {
        wrapped(L.cr, [&] {
            cairo_t* cr = L.cr;
            // The layer's top is 35, so the tower's roof line is at row 96 - 35 = 61 and the tip,
            // 56 higher, still fits at row 5.
            double x = 300, w = 46, top = L.local(96);
            Rgba b = L.body();
            cairo_move_to(cr, x - 4, top);
            cairo_line_to(cr, x + w / 2, top - 56);
            cairo_line_to(cr, x + w + 4, top);
            cairo_close_path(cr);
            shadedFill(cr, b, top - 56, top, L.line(), L.outline());
            cairo_rectangle(cr, x, top, w, L.height - top);
            shadedFill(cr, b, top, L.height, L.line(), L.outline());
            disc(cr, x + w / 2, top + 26, 15);
            setColour(cr, Rgba{0.98, 0.95, 0.80, 1});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            setColour(cr, L.outline());
            cairo_stroke(cr);
            cairo_move_to(cr, x + w / 2, top + 26);
            cairo_line_to(cr, x + w / 2, top + 16);
            cairo_move_to(cr, x + w / 2, top + 26);
            cairo_line_to(cr, x + w / 2 + 7, top + 28);
            cairo_stroke(cr);
        });
    }
}

// Pavement band at the bottom of the near layer, continuous across the seam.
void pavement(Layer& L, double screenTop, const Rgba& colour) {
    // The band looks the same at every x, so it is drawn once without wrapped copies. The line
    // width of 0 leaves out the outline, which would show as a vertical line at the seam.
    double y = L.local(screenTop);
    cairo_rectangle(L.cr, 0, y, kWidth, L.height - y);
    shadedFill(L.cr, colour, y, L.height, 0, colour);
    setColour(L.cr, darker(colour, 0.35));
    cairo_rectangle(L.cr, 0, y, kWidth, 2.5);
    cairo_fill(L.cr);
}

// Draws one object standing on row base. For the tree and the lamp x is the middle of the trunk or
// post, for the others the left edge. The generator is a copy, so the random widths and colours
// agree in all three runs of wrapped.
void streetProp(Layer& L, int kind, double x, double base, Random r) {
    cairo_t* cr = L.cr;
    bool neon = L.themeIndex == 4;
    Rgba ink = neon ? Rgba{0.03, 0.02, 0.08, 1} : darker(L.t.nearColour, 0.45);
    Rgba b = neon ? Rgba{0.12, 0.08, 0.22, 1} : L.t.nearColour;
    switch (kind) {
    case 0: {  // tree
        cairo_rectangle(cr, x - 4, base - 40, 8, 40);
        shadedFill(cr, mixColour(b, Rgba{0.35, 0.25, 0.18, 1}, 0.5), base - 40, base, 2, ink);
        Rgba leaf = neon ? Rgba{0.10, 0.22, 0.30, 1} : mixColour(b, Rgba{0.25, 0.55, 0.30, 1}, 0.55);
        cairo_new_path(cr);
        disc(cr, x, base - 62, 26);
        disc(cr, x - 20, base - 48, 18);
        disc(cr, x + 20, base - 48, 18);
        // The crown is three overlapping discs, so shadedBlob is used to keep lines out of its
        // inside.
        shadedBlob(cr, leaf, base - 88, base - 30, 2, ink);
        break;
    }
    case 1: {  // street lamp
        cairo_rectangle(cr, x - 2.5, base - 92, 5, 92);
        cairo_rectangle(cr, x - 2.5, base - 92, 22, 4);
        shadedFill(cr, b, base - 92, base, 1.5, ink);
        Rgba light = neon ? L.t.accent : Rgba{1.0, 0.9, 0.55, 1};
        glow(cr, x + 18, base - 84, 22, withAlpha(light, 0.45));
        roundedRect(cr, x + 12, base - 88, 12, 7, 3);
        setColour(cr, light);
        cairo_fill(cr);
        break;
    }
    case 2: {  // low wall with a graffiti tag or a neon shop front
        double w = r.range(110, 170), hgt = r.range(30, 46);
        cairo_rectangle(cr, x, base - hgt, w, hgt);
        shadedFill(cr, lighter(b, 0.08), base - hgt, base, 2, ink);
        Rgba tag = neon ? Rgba{1.0, 0.3, 0.65, 1} : (r.unit() < 0.5 ? L.t.accent : Rgba{0.2, 0.7, 0.9, 1});
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, withAlpha(tag, 0.85));
        cairo_move_to(cr, x + 14, base - hgt * 0.35);
        // Six steps zigzag across the wall, odd ones up to 0.75 of its height and even ones down
        // to 0.3. They divide w - 28, so the tag ends 14 px before the right edge, as it began.
        for (int k = 1; k <= 6; ++k)
            cairo_line_to(cr, x + 14 + k * (w - 28) / 6, base - hgt * (k % 2 ? 0.75 : 0.3));
        cairo_stroke(cr);
        break;
    }
    case 3: {  // bus stop / kiosk
        cairo_rectangle(cr, x, base - 56, 4, 56);
        cairo_rectangle(cr, x + 56, base - 56, 4, 56);
        cairo_rectangle(cr, x - 4, base - 62, 68, 8);
        shadedFill(cr, b, base - 62, base, 1.5, ink);
        cairo_rectangle(cr, x + 6, base - 50, 48, 30);
        setColour(cr, withAlpha(neon ? L.t.accent : Rgba{0.85, 0.92, 1.0, 1}, 0.35));
        cairo_fill(cr);
        break;
    }
    default: {  // railing
        double w = r.range(90, 140);
        cairo_set_line_width(cr, 3);
        setColour(cr, ink);
        cairo_move_to(cr, x, base - 28);
        cairo_line_to(cr, x + w, base - 28);
        // Posts stand every 18 px from the left end, so the rail may run on a little past the last
        // one.
        for (double px = x; px <= x + w; px += 18) {
            cairo_move_to(cr, px, base - 28);
            cairo_line_to(cr, px, base);
        }
        cairo_stroke(cr);
        break;
    }
    }
}

void paintStreet(Layer& L) {
    bool neon = L.themeIndex == 4;
    // Props stand on screen row 352, where the pavement begins. The pavement is painted after them
    // and covers the lower half of their bottom outline.
    double base = L.local(352);
    auto xs = spread(L.rnd, 9, 0.3);
    for (double x : xs) {
        int kind = L.rnd.between(0, 4);
        Random r(L.rnd.next());
        wrapped(L.cr, [&] { streetProp(L, kind, x, base, r); });
    }
    Rgba pave = neon ? Rgba{0.16, 0.12, 0.26, 1} : mixColour(L.t.nearColour, L.t.groundTop, 0.5);
    pavement(L, 352, pave);
    if (neon) {
        // the street below the track: dark, with coloured reflections of the signs
        double y = L.local(kGround);
        cairo_rectangle(L.cr, 0, y, kWidth, L.height - y);
        setColour(L.cr, L.t.groundBody);
        cairo_fill(L.cr);
        Random refl("neon reflections");
        for (int i = 0; i < 24; ++i) {
            // The reflections stay 10 px clear of the edges of the dark area. In this layer y is
            // 400 - 313 = 87 and the height 451, so they fall between rows 97 and 441.
            double x = refl.range(0, kWidth), ry = y + refl.range(10, L.height - y - 10);
            Rgba c = i % 2 ? L.t.accent : Rgba{1.0, 0.3, 0.65, 1};
            wrapped(L.cr, [&] {
                setColour(L.cr, withAlpha(c, 0.18));
                cairo_rectangle(L.cr, x, ry, 30, 3);
                cairo_fill(L.cr);
            });
        }
    }
}

// An elevated train line with a train passing.
void paintTrain(Layer& L) {
    cairo_t* cr = L.cr;
    // The picture is 70 high and starts at screen row 282, which puts the rail at row 56, screen
    // row 338, and leaves 14 px below it for the pillars.
    double rail = L.height - 14;
    wrapped(cr, [&] {
        Rgba beam{0.10, 0.07, 0.20, 1};
        cairo_rectangle(cr, 0, rail, kWidth, 8);
        // The pillar spacing of 160 goes into 960 six times, so the rhythm carries on across the
        // seam.
        for (double px = 20; px < kWidth; px += 160) cairo_rectangle(cr, px, rail, 10, 14);
        shadedFill(cr, beam, rail, L.height, 0, beam);
        for (int car = 0; car < 4; ++car) {
            // Cars are 112 wide and set 118 apart, leaving gaps of 6 px. They end 2 px above the
            // rail, and car 0 has rounder corners as the front of the train.
            double x = 120 + car * 118, w = 112, y = rail - 36;
            roundedRect(cr, x, y, w, 34, car == 0 ? 14 : 5);
            shadedFill(cr, Rgba{0.22, 0.20, 0.40, 1}, y, rail, 2, Rgba{0.04, 0.02, 0.1, 1});
            setColour(cr, withAlpha(L.t.accent, 0.9));
            for (int k = 0; k < 5; ++k) cairo_rectangle(cr, x + 10 + k * 20, y + 7, 13, 10);
            cairo_fill(cr);
            setColour(cr, Rgba{1.0, 0.3, 0.65, 1});
            cairo_rectangle(cr, x + 4, y + 24, w - 8, 3);
            cairo_fill(cr);
        }
    });
}

// ---- junkyard -----------------------------------------------------------------

void paintMesas(Layer& L) {
    // Draws flat-topped rocks, 4 on the first layer and 5 lower ones on the second. Width, top and
    // shape are drawn before wrapped, so the lambda uses no random numbers and its copies match.
    cairo_t* cr = L.cr;
    auto xs = spread(L.rnd, L.index == 1 ? 4 : 5, 0.25);
    for (double x : xs) {
        double w = L.rnd.range(140, 240), top = L.local(L.rnd.range(L.index == 1 ? 190 : 215, L.index == 1 ? 235 : 280));
        top = std::max(6.0, top);
        bool butte = L.rnd.unit() < 0.35;
        wrapped(cr, [&] {
            Rgba b = L.body();
            double h = L.height;
            cairo_move_to(cr, x - w * 0.25, h);
            cairo_line_to(cr, x, top + 8);
            cairo_line_to(cr, x + 8, top);
            // A butte keeps the left slope but is much narrower. With w = 200 its top is 70 wide
            // and its right foot lies at x + 110, against 200 and x + 250 for a full mesa.
            cairo_line_to(cr, x + (butte ? w * 0.35 : w) - 8, top);
            cairo_line_to(cr, x + (butte ? w * 0.35 : w), top + 8);
            cairo_line_to(cr, x + (butte ? w * 0.55 : w * 1.25), h);
            cairo_close_path(cr);
            shadedFill(cr, b, top, h, L.line(), L.outline());
            // strata lines
            setColour(cr, withAlpha(darker(b, 0.15), 0.6));
            for (int k = 1; k < 4; ++k) cairo_rectangle(cr, x + 4, top + k * 14, (butte ? w * 0.35 : w) - 8, 2);
            cairo_fill(cr);
        });
    }
}

void junkCar(cairo_t* cr, double x, double y, double w, const Rgba& c, const Rgba& ink) {
    double h = w * 0.32;
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w * 0.22, y + h * 0.4);
    cairo_line_to(cr, x + w * 0.34, y);
    cairo_line_to(cr, x + w * 0.7, y);
    cairo_line_to(cr, x + w * 0.82, y + h * 0.4);
    cairo_line_to(cr, x + w, y + h * 0.5);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    shadedFill(cr, c, y, y + h, 2, ink);
    setColour(cr, withAlpha(lighter(c, 0.4), 0.7));
    cairo_rectangle(cr, x + w * 0.38, y + h * 0.1, w * 0.13, h * 0.26);
    cairo_rectangle(cr, x + w * 0.54, y + h * 0.1, w * 0.13, h * 0.26);
    cairo_fill(cr);
    setColour(cr, ink);
    disc(cr, x + w * 0.2, y + h, h * 0.25);
    disc(cr, x + w * 0.8, y + h, h * 0.25);
    cairo_fill(cr);
}

void paintJunkHeaps(Layer& L) {
    cairo_t* cr = L.cr;
    static const Rgba rust[4] = {{0.62, 0.36, 0.22, 1}, {0.45, 0.50, 0.52, 1}, {0.55, 0.25, 0.2, 1}, {0.35, 0.55, 0.5, 1}};
    int count = L.index == 3 ? 5 : 6;
    auto xs = spread(L.rnd, count, 0.3);
    for (double x : xs) {
        double w = L.rnd.range(150, 220);
        double top = L.local(L.rnd.range(L.index == 3 ? 230 : 265, L.index == 3 ? 280 : 305));
        Random r(L.rnd.next());
        wrapped(cr, [&] {
            // The copy restarts the same sequence in each of the three runs. Drawing from r itself
            // would give each shifted heap different wrecks and break the seam.
            Random rr = r;
            Rgba b = L.body();
            double h = L.height;
            // the heap: a lumpy mound
            cairo_move_to(cr, x - w * 0.1, h);
            cairo_curve_to(cr, x, top + 30, x + w * 0.25, top, x + w * 0.45, top + 4);
            cairo_curve_to(cr, x + w * 0.7, top + 8, x + w, top + 40, x + w * 1.1, h);
            cairo_close_path(cr);
            shadedFill(cr, b, top, h, L.line(), L.outline());
            // wrecks on and in it
            int cars = L.index == 4 ? 3 : 2;
            for (int k = 0; k < cars; ++k) {
                double cw = rr.range(50, 70) * (L.index == 4 ? 1.1 : 0.85);
                // Wrecks sit at 0.12, 0.40 and 0.68 of the heap's width, each moved by up to 6 px.
                // The third exists on layer 4 only.
                double cx = x + w * (0.12 + 0.28 * k) + rr.range(-6, 6);
                double cy = top + 10 + k * 6 + rr.range(0, 14);
                Rgba c = mixColour(rust[rr.between(0, 3)], L.t.skyBottom, L.index == 3 ? 0.4 : 0.2);
                cairo_save(cr);
                // The origin moves to the middle of the car before the turn, and junkCar gets half
                // its width and height as negative offsets. The car thus tilts about its own
                // centre, by at most 0.25 radians or about 14 degrees.
                cairo_translate(cr, cx + cw / 2, cy);
                cairo_rotate(cr, rr.range(-0.25, 0.25));
                junkCar(cr, -cw / 2, -cw * 0.16, cw, c, L.outline());
                cairo_restore(cr);
            }
            // a tyre stack beside the heap
            if (L.index == 4) {
                for (int k = 0; k < 3; ++k) {
                    // The lowest tyre ends 56 px above the picture's bottom. With the layer's top
                    // at 200 and a height of 220 that is screen row 364, behind the yard's
                    // pavement, which starts at 352.
                    roundedRect(cr, x + w * 1.02, h - 28 - k * 12 - 40, 34, 12, 6);
                    shadedFill(cr, Rgba{0.18, 0.16, 0.16, 1}, h - 80, h - 40, 1.5, Rgba{0.05, 0.05, 0.05, 1});
                }
            }
        });
    }
}

void paintYard(Layer& L) {
    cairo_t* cr = L.cr;
    double base = L.local(352);
    Rgba ink = darker(L.t.nearColour, 0.5);
    // a chain-link fence with posts along the whole yard
    wrapped(cr, [&] {
        setColour(cr, withAlpha(ink, 0.35));
        cairo_set_line_width(cr, 1);
        // Each step adds two crossing diagonals 60 high and 30 wide. Starting 60 px early and
        // ending 60 px late fills the mesh right up to both edges.
        for (double x = -60; x < kWidth + 60; x += 10) {
            cairo_move_to(cr, x, base - 60);
            cairo_line_to(cr, x + 30, base);
            cairo_move_to(cr, x + 30, base - 60);
            cairo_line_to(cr, x, base);
        }
        cairo_stroke(cr);
        setColour(cr, ink);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 0, base - 60);
        cairo_line_to(cr, kWidth, base - 60);
        cairo_stroke(cr);
        // Eight posts 120 px apart fill the width exactly, so the gap across the seam equals the
        // others.
        for (double x = 0; x < kWidth; x += 120) {
            cairo_rectangle(cr, x, base - 66, 5, 66);
            cairo_fill(cr);
        }
    });
    // cacti, barrels and a sign in front of the fence
    auto xs = spread(L.rnd, 7, 0.3);
    for (double x : xs) {
        int kind = L.rnd.between(0, 2);
        // The scale affects just the cactus, but it is drawn for every kind, so changing one
        // object's kind does not shift the random numbers of the next.
        double s = L.rnd.range(0.8, 1.2);
        wrapped(cr, [&] {
            if (kind == 0) {  // saguaro
                Rgba g{0.30, 0.52, 0.32, 1};
                roundedRect(cr, x - 7 * s, base - 70 * s, 14 * s, 70 * s, 7 * s);
                shadedFill(cr, g, base - 70 * s, base, 2, ink);
                roundedRect(cr, x - 24 * s, base - 52 * s, 10 * s, 26 * s, 5 * s);
                roundedRect(cr, x - 24 * s, base - 32 * s, 20 * s, 9 * s, 4.5 * s);
                roundedRect(cr, x + 12 * s, base - 60 * s, 10 * s, 24 * s, 5 * s);
                roundedRect(cr, x + 4 * s, base - 42 * s, 18 * s, 9 * s, 4.5 * s);
                // The arms are filled after the trunk, each as an upright and a crosspiece in one
                // path, so they lie over the trunk's outline.
                shadedFill(cr, g, base - 60 * s, base - 20 * s, 2, ink);
            } else if (kind == 1) {  // oil drums
                for (int k = 0; k < 2; ++k) {
                    roundedRect(cr, x + k * 26, base - 38, 24, 38, 3);
                    shadedFill(cr, k ? Rgba{0.25, 0.45, 0.55, 1} : Rgba{0.70, 0.35, 0.18, 1}, base - 38, base, 2, ink);
                    setColour(cr, withAlpha(ink, 0.6));
                    cairo_rectangle(cr, x + k * 26, base - 26, 24, 2);
                    cairo_rectangle(cr, x + k * 26, base - 13, 24, 2);
                    cairo_fill(cr);
                }
            } else {  // a leaning sign
                cairo_rectangle(cr, x + 18, base - 50, 5, 50);
                shadedFill(cr, Rgba{0.45, 0.32, 0.2, 1}, base - 50, base, 1.5, ink);
                cairo_save(cr);
                // The board is drawn round its own origin so that it leans in place, and its
                // shading limits of -14 and 10 are in that turned frame too. It is painted after
                // the pole and covers the pole's top end.
                cairo_translate(cr, x + 20, base - 56);
                cairo_rotate(cr, -0.08);
                roundedRect(cr, -30, -14, 60, 24, 3);
                shadedFill(cr, L.t.accent, -14, 10, 2, ink);
                setColour(cr, withAlpha(Palette::paper, 0.85));
                cairo_rectangle(cr, -22, -6, 44, 3);
                cairo_rectangle(cr, -22, 1, 30, 3);
                cairo_fill(cr);
                cairo_restore(cr);
            }
        });
    }
    pavement(L, 352, mixColour(L.t.groundTop, L.t.nearColour, 0.35));
}

// ---- port ---------------------------------------------------------------------

void paintSea(Layer& L) {
    // The sea fills its picture completely, from the horizon at screen row 320 down to 410.
    // Nothing of the sky shows through it.
    cairo_t* cr = L.cr;
    Rgba deep{0.12, 0.38, 0.58, 1}, near{0.08, 0.26, 0.44, 1};
    cairo_rectangle(cr, 0, 0, kWidth, L.height);
    fillLinear(cr, 0, 0, 0, L.height, {{0, Rgba{deep.r * 1.3, deep.g * 1.3, deep.b * 1.25, 1}}, {1, near}});
    // wave crests: dashes whose period divides 960
    for (int row = 0; row < 6; ++row) {
        double y = 6 + row * (L.height - 10) / 6.0;
        // Row 0 has 24 dashes 40 px apart and row 5 has 14 dashes about 68.6 px apart. A whole
        // number per row makes the pattern close at the seam, and the wider spacing and longer
        // dashes lower down make the water seem nearer.
        double len = 10 + row * 6, period = 960.0 / (24 - row * 2);
        wrapped(cr, [&] {
            setColour(cr, Rgba{1, 1, 1, 0.35 + row * 0.05});
            // Odd rows start half a period later, so the dashes do not line up in columns.
            for (double x = 7 + (row % 2) * period / 2; x < kWidth; x += period) roundedRect(cr, x, y, len, 2 + row * 0.4, 1);
            cairo_fill(cr);
        });
    }
    // sun glitter
    setColour(cr, Rgba{1, 1, 0.85, 0.55});
    // The glitter lies round x 690, below the sun in the port's sky, and far enough from both
    // edges to need no wrapped copies.
    for (int k = 0; k < 10; ++k) cairo_rectangle(cr, 660 + (k % 3) * 14 - k * 2, 4 + k * 6, 24 - k, 2);
    cairo_fill(cr);
}

void paintHorizon(Layer& L) {
    cairo_t* cr = L.cr;
    double line = 16;  // the horizon sits on screen y 320
    Rgba far = mixColour(L.t.far, L.t.skyBottom, 0.3);
    wrapped(cr, [&] {
        // a headland with a lighthouse
        cairo_move_to(cr, 40, line);
        cairo_curve_to(cr, 70, 2, 150, 2, 200, line);
        cairo_close_path(cr);
        setColour(cr, far);
        cairo_fill(cr);
        // Painted after the headland so that its foot, at row 8, stands in front of the crest,
        // which is at about row 5.5.
        cairo_rectangle(cr, 120, -2, 6, 10);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
        // a freighter far out
        cairo_move_to(cr, 520, line - 6);
        cairo_line_to(cr, 610, line - 6);
        cairo_line_to(cr, 602, line);
        cairo_line_to(cr, 526, line);
        cairo_close_path(cr);
        cairo_rectangle(cr, 590, line - 12, 12, 6);
        cairo_rectangle(cr, 540, line - 10, 40, 4);
        setColour(cr, darker(far, 0.15));
        cairo_fill(cr);
        // a sail boat
        cairo_move_to(cr, 820, line - 2);
        cairo_line_to(cr, 840, line - 2);
        cairo_line_to(cr, 836, line + 1);
        cairo_line_to(cr, 824, line + 1);
        cairo_close_path(cr);
        cairo_move_to(cr, 830, line - 3);
        cairo_line_to(cr, 830, line - 18);
        cairo_line_to(cr, 840, line - 3);
        cairo_close_path(cr);
        setColour(cr, Palette::paper);
        cairo_fill(cr);
    });
}

// Draws a crane whose tower has its left edge at x. The arm reaches from x - 40 to x + 90 and the
// cable hangs at x + 70. Flat colour, braces, outline and cab are painted in that order, so the
// outline covers the ends of the braces and the cab hides part of the tower.
void crane(Layer& L, double x, double top, const Rgba& c, const Rgba& ink) {
    cairo_t* cr = L.cr;
    double h = L.height;
    // lattice tower
    cairo_set_line_width(cr, 2);
    setColour(cr, c);
    cairo_rectangle(cr, x, top, 14, h - top);
    cairo_rectangle(cr, x - 40, top, 130, 8);
    cairo_fill(cr);
    setColour(cr, darker(c, 0.3));
    for (double y = top + 8; y < h; y += 14) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 14, y + 14);
    }
    cairo_stroke(cr);
    // The earlier fill used up these two rectangles, so they are laid down again for the outline.
    cairo_rectangle(cr, x - 40, top, 130, 8);
    cairo_rectangle(cr, x, top, 14, h - top);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, ink);
    cairo_stroke(cr);
    // cab, cable and hook
    roundedRect(cr, x - 6, top + 8, 26, 16, 2);
    shadedFill(cr, lighter(c, 0.2), top + 8, top + 24, 1.5, ink);
    cairo_move_to(cr, x + 70, top + 8);
    cairo_line_to(cr, x + 70, top + 46);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, ink);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 64, top + 46, 12, 6);
    cairo_fill(cr);
}

// Draws one box with vertical ribs every 7 px. The loop ends 3 px before the right side, so a box
// 50 wide gets ribs from x + 6 to x + 41 and none touches the outline.
void container(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, const Rgba& ink) {
    cairo_rectangle(cr, x, y, w, h);
    shadedFill(cr, c, y, y + h, 1.5, ink);
    setColour(cr, withAlpha(darker(c, 0.25), 0.8));
    for (double rx = x + 6; rx < x + w - 3; rx += 7) cairo_rectangle(cr, rx, y + 3, 2, h - 6);
    cairo_fill(cr);
}

void paintDocks(Layer& L) {
    cairo_t* cr = L.cr;
    static const Rgba boxes[5] = {{0.80, 0.25, 0.20, 1}, {0.20, 0.50, 0.75, 1}, {0.95, 0.70, 0.15, 1},
                                  {0.25, 0.60, 0.40, 1}, {0.85, 0.45, 0.15, 1}};
    Rgba ink = darker(L.body(), 0.4);
    double h = L.height;
    for (int i = 0; i < 3; ++i) {
        // Cranes stand near 60, 380 and 700. The spacing of 320 is a third of the width, so the
        // gap across the seam is like the others apart from the random shift.
        double x = 60 + i * 320 + L.rnd.range(-30, 30);
        Rgba c = i == 1 ? Rgba{0.85, 0.55, 0.15, 1} : Rgba{0.80, 0.28, 0.22, 1};
        c = mixColour(c, L.t.skyBottom, 0.25);
        wrapped(cr, [&] { crane(L, x, 4, c, ink); });
    }
    for (int i = 0; i < 5; ++i) {
        double x = 150 + i * 192 + L.rnd.range(-20, 20);
        int stack = L.rnd.between(1, 3);
        Random r(L.rnd.next());
        wrapped(cr, [&] {
            // As with the junk heaps, each run of wrapped needs its own copy so that the box
            // colours repeat exactly.
            Random rr = r;
            for (int k = 0; k < stack; ++k)
                for (int j = 0; j < 2; ++j)
                    container(cr, x + j * 52 + (k % 2) * 14, h - 20 - (k + 1) * 22, 50, 22,
                              mixColour(boxes[rr.between(0, 4)], L.t.skyBottom, 0.2), ink);
        });
    }
}

void paintQuay(Layer& L) {
    cairo_t* cr = L.cr;
    double base = L.local(352);
    Rgba stone = mixColour(L.t.groundTop, Rgba{0.6, 0.58, 0.55, 1}, 0.4);
    Rgba ink = darker(L.t.nearColour, 0.5);
    // the quay edge with a row of stones
    pavement(L, 352, stone);
    wrapped(cr, [&] {
        setColour(cr, withAlpha(darker(stone, 0.3), 0.7));
        // Twenty joints 48 px apart start half a step in, which leaves a full stone across the
        // seam.
        for (double x = 24; x < kWidth; x += 48) cairo_rectangle(cr, x, base + 4, 2, L.height - base);
        cairo_fill(cr);
        // bollards and a rope between them
        for (double x = 30; x < kWidth; x += 240) {
            roundedRect(cr, x, base - 18, 16, 20, 5);
            shadedFill(cr, Rgba{0.20, 0.22, 0.26, 1}, base - 18, base, 2, ink);
            cairo_move_to(cr, x + 16, base - 10);
            cairo_curve_to(cr, x + 80, base + 2, x + 160, base + 2, x + 224, base - 10);
            cairo_set_line_width(cr, 2.5);
            setColour(cr, Rgba{0.75, 0.62, 0.40, 1});
            cairo_stroke(cr);
        }
        // crates and a life ring
        for (double x = 140; x < kWidth; x += 320) {
            cairo_rectangle(cr, x, base - 30, 30, 30);
            shadedFill(cr, Rgba{0.62, 0.45, 0.28, 1}, base - 30, base, 2, ink);
            cairo_move_to(cr, x, base - 30);
            cairo_line_to(cr, x + 30, base);
            cairo_set_line_width(cr, 2);
            setColour(cr, ink);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x + 60, base - 16, 11, 0, 2 * M_PI);
            // A stroke 6 px wide on a radius of 11 makes a ring from 8 to 14 px with an open
            // middle.
            cairo_set_line_width(cr, 6);
            setColour(cr, Rgba{0.95, 0.35, 0.2, 1});
            cairo_stroke(cr);
        }
    });
}

// ---- base ---------------------------------------------------------------------

void paintHills(Layer& L) {
    // Draws the hills once, as one closed shape, and then plants the pines on them through
    // wrapped, since a pine may cross the edge while the hill line already meets itself there.
    cairo_t* cr = L.cr;
    Rgba b = L.body();
    // rolling hills with a line of pines; the curve repeats every 960 px
    double crest = L.local(250);
    cairo_move_to(cr, 0, L.height);
    for (int x = 0; x <= kWidth; x += 8) {
        // The waves complete 2 and 5 periods in 960 px, so both ends have the same height. The
        // shape is filled without an outline, which would otherwise draw its vertical sides at the
        // seam.
        double y = crest + 18 * std::sin(x * 2 * M_PI / 960 * 2) + 10 * std::sin(x * 2 * M_PI / 960 * 5 + 1);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kWidth, L.height);
    cairo_close_path(cr);
    shadedFill(cr, b, crest - 30, L.height, 0, b);
    auto xs = spread(L.rnd, 40, 0.4);
    for (double x : xs) {
        double s = L.rnd.range(14, 26);
        // This has to stay the same formula as the hill line above, or the pines would float or
        // sink. The extra 6 px set their feet a little into the slope. An x below 0 is fine
        // because the curve repeats.
        double y = crest + 18 * std::sin(x * 2 * M_PI / 960 * 2) + 10 * std::sin(x * 2 * M_PI / 960 * 5 + 1) + 6;
        wrapped(cr, [&] {
            cairo_move_to(cr, x, y - s * 2);
            cairo_line_to(cr, x + s * 0.5, y);
            cairo_line_to(cr, x - s * 0.5, y);
            cairo_close_path(cr);
            setColour(cr, darker(b, 0.12));
            cairo_fill(cr);
        });
    }
}

void paintTowers(Layer& L) {
    cairo_t* cr = L.cr;
    Rgba b = L.body(), ink = L.outline();
    auto xs = spread(L.rnd, 6, 0.25);
    int i = 0;
    for (double x : xs) {
        // The kinds take turns instead of being random, so six positions give two hangars, two
        // radar masts and two antennas.
        int kind = i++ % 3;
        double top = L.local(L.rnd.range(150, 230));
        wrapped(cr, [&] {
            double h = L.height;
            if (kind == 0) {  // hangar
                double w = 170, y = L.local(226);
                cairo_new_path(cr);
                // Angles grow clockwise on screen because y points down, so the arc from pi to 2
                // pi is the upper half. With w = 170 the roof peaks at y and meets the walls 85 px
                // lower.
                cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
                cairo_line_to(cr, x + w, h);
                cairo_line_to(cr, x, h);
                cairo_close_path(cr);
                shadedFill(cr, b, y, h, L.line(), ink);
                setColour(cr, withAlpha(ink, 0.5));
                for (int k = 1; k < 6; ++k) cairo_rectangle(cr, x + k * w / 6, y + 20, 1.5, h - y);
                cairo_fill(cr);
                cairo_rectangle(cr, x + w * 0.3, y + w * 0.35, w * 0.4, h - y - w * 0.35);
                setColour(cr, darker(b, 0.25));
                cairo_fill(cr);
            } else if (kind == 1) {  // radar dish on a mast
                cairo_rectangle(cr, x - 4, top + 30, 8, h - top);
                shadedFill(cr, b, top, h, L.line(), ink);
                cairo_new_path(cr);
                // From 27 to 153 degrees the arc passes below its centre, and closing it with a
                // straight line gives a bowl open to the sky.
                cairo_arc(cr, x, top + 10, 30, M_PI * 0.15, M_PI * 0.85);
                cairo_close_path(cr);
                shadedFill(cr, lighter(b, 0.2), top, top + 40, L.line(), ink);
                cairo_move_to(cr, x, top + 20);
                cairo_line_to(cr, x, top - 6);
                cairo_set_line_width(cr, 2);
                setColour(cr, ink);
                cairo_stroke(cr);
            } else {  // lattice antenna with a red light
                cairo_move_to(cr, x - 16, h);
                cairo_line_to(cr, x - 2, top);
                cairo_line_to(cr, x + 2, top);
                cairo_line_to(cr, x + 16, h);
                cairo_close_path(cr);
                shadedFill(cr, withAlpha(b, 0.95), top, h, L.line(), ink);
                setColour(cr, withAlpha(ink, 0.6));
                cairo_set_line_width(cr, 1);
                for (double y = top + 16; y < h; y += 18) {
                    // This follows the mast's sloping sides: 2 px from the middle at the top and
                    // 16 px at the bottom, which matches the outline drawn above.
                    double half = 2 + (y - top) / (h - top) * 14;
                    cairo_move_to(cr, x - half, y);
                    cairo_line_to(cr, x + half, y + 18);
                }
                cairo_stroke(cr);
                glow(cr, x, top - 3, 10, withAlpha(L.t.accent, 0.6));
                disc(cr, x, top - 3, 3);
                setColour(cr, L.t.accent);
                cairo_fill(cr);
            }
        });
    }
}

// Fills the whole picture with the ground colour and puts a row of marks along its top edge. The
// layer starts at screen row 421, below kGround.
void paintStrip(Layer& L) {
    Rgba c = L.t.groundBody;
    cairo_rectangle(L.cr, 0, 0, kWidth, L.height);
    setColour(L.cr, c);
    cairo_fill(L.cr);
    setColour(L.cr, darker(c, 0.2));
    // The 24 marks run from x 10 to x 950, so none is cut and the gap of 20 px also holds across
    // the seam.
    for (double x = 10; x < kWidth; x += 40) cairo_rectangle(L.cr, x, 0, 20, 4);
    cairo_fill(L.cr);
}

void paintCompound(Layer& L) {
    cairo_t* cr = L.cr;
    double base = L.local(352);
    Rgba b = L.t.nearColour, ink = darker(b, 0.5);
    wrapped(cr, [&] {
        // concrete wall panels with a stencil stripe
        for (double x = 0; x < kWidth; x += 80) {
            // Each panel is 78 wide on a step of 80, which leaves a 2 px joint, and twelve of them
            // fill the width exactly.
            cairo_rectangle(cr, x + 1, base - 40, 78, 40);
            shadedFill(cr, mixColour(b, Rgba{0.45, 0.50, 0.38, 1}, 0.45), base - 40, base, 2, ink);
        }
        setColour(cr, withAlpha(L.t.accent, 0.8));
        cairo_rectangle(cr, 0, base - 24, kWidth, 4);
        cairo_fill(cr);
        // barbed wire
        cairo_set_line_width(cr, 1.5);
        setColour(cr, ink);
        for (double x = 0; x < kWidth; x += 12) {
            // Each loop needs its own sub path, or cairo would join neighbouring circles with
            // straight lines. With a radius of 6 and a step of 12 they just touch.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 6, base - 48, 6, 0, 2 * M_PI);
        }
        cairo_stroke(cr);
        for (double x = 0; x < kWidth; x += 80) {
            // The posts reach 2 px below the top of the wall, so no gap shows at their feet.
            cairo_rectangle(cr, x, base - 58, 4, 20);
            cairo_fill(cr);
        }
    });
    // watchtowers and a star sign
    for (double x : {120.0, 600.0}) {
        // The two towers stand 480 px apart, half the width, so they stay evenly spaced when the
        // layer repeats.
        wrapped(cr, [&] {
            double top = base - 150;
            cairo_move_to(cr, x, base);
            cairo_line_to(cr, x + 10, top + 34);
            cairo_move_to(cr, x + 50, base);
            cairo_line_to(cr, x + 40, top + 34);
            cairo_move_to(cr, x + 4, base - 30);
            cairo_line_to(cr, x + 46, top + 40);
            cairo_move_to(cr, x + 46, base - 30);
            cairo_line_to(cr, x + 4, top + 40);
            cairo_set_line_width(cr, 4);
            setColour(cr, ink);
            cairo_stroke(cr);
            // The cabin is painted over the upper ends of the legs and braces, which stop between
            // its top and bottom edges or just below.
            cairo_rectangle(cr, x - 2, top + 8, 54, 28);
            shadedFill(cr, b, top + 8, top + 36, 2, ink);
            cairo_rectangle(cr, x + 6, top + 14, 38, 10);
            setColour(cr, Rgba{1.0, 0.9, 0.55, 0.8});
            cairo_fill(cr);
            cairo_move_to(cr, x - 8, top + 8);
            cairo_line_to(cr, x + 25, top - 8);
            cairo_line_to(cr, x + 58, top + 8);
            cairo_close_path(cr);
            shadedFill(cr, darker(b, 0.1), top - 8, top + 8, 2, ink);
        });
    }
    pavement(L, 352, mixColour(L.t.groundTop, b, 0.4));
}

// Paints one layer and returns it as PNG data. The canvas is made first because the layer uses its
// cairo context. The seed text combines the theme's name with the layer number, so each picture
// has its own random sequence, and changing one leaves the others as they were.
std::string layerPng(int themeIndex, int layer) {
    const Theme& t = theme(themeIndex);
    int h = layerHeight(themeIndex, layer);
    Canvas canvas(kWidth, h);
    Layer L{canvas.cr(), t, themeIndex, layer, double(kOffsets[themeIndex][layer]), double(h),
            Random(std::string("background ") + t.name + std::to_string(layer))};
    switch (role(themeIndex, layer)) {
    case Role::Sky: paintSky(L); break;
    case Role::Skyline: paintSkyline(L); break;
    case Role::Street: paintStreet(L); break;
    case Role::Mesas: paintMesas(L); break;
    case Role::JunkHeaps: paintJunkHeaps(L); break;
    case Role::Yard: paintYard(L); break;
    case Role::Sea: paintSea(L); break;
    case Role::Horizon: paintHorizon(L); break;
    case Role::Clouds: paintClouds(L); break;
    case Role::Docks: paintDocks(L); break;
    case Role::Quay: paintQuay(L); break;
    case Role::Hills: paintHills(L); break;
    case Role::Towers: paintTowers(L); break;
    case Role::Strip: paintStrip(L); break;
    case Role::Compound: paintCompound(L); break;
    case Role::Train: paintTrain(L); break;
    }
    return canvas.png();
}

}  // namespace

// Adds all 30 pictures and then the settings text that lists them. File name and index come from
// the same two loop counters, so entry and picture stay matched: theme 2, layer 3 becomes
// background.15. The package path has no media:/ prefix; that is written in the settings line
// alone.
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
