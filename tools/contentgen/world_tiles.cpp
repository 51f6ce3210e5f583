/*
 * Draws the tile sheet of a theme and builds the matching pixel masks, both from the single table
 * in roles(). Each entry ties a sheet cell to a shape, which decides the solid pixels, and to an
 * art kind, which decides only the colours. renderSheet first stamps the shapes as opaque pixels
 * and then lets paintArt colour them without touching the opacity, while tileMasks runs the same
 * shapes into arrays of 0 and 1. Changing a shape therefore changes picture and mask together, in
 * all five themes. Colours come from coloursOf, and the masks are built once and shared.
 */
#include "world_tiles.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "art_tone.h"
#include "draw.h"
#include "random.h"
#include "themes.h"

namespace ContentGen {

namespace {

using Shape = std::function<bool(int x, int y)>;

bool full(int, int) { return true; }
// Both ends are included: rows(0, 7) is 8 rows high. The same holds for columns.
Shape rows(int from, int to) {
    return [from, to](int, int y) { return y >= from && y <= to; };
}
Shape columns(int from, int to) {
    return [from, to](int x, int) { return x >= from && x <= to; };
}
// Tests the centre of the pixel, hence the 0.5, so a circle centred on a whole number comes out
// symmetrical.
bool circle(int x, int y, double cx, double cy, double r) {
    double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= r * r;
}

// Surface detail drawn inside a tile's shape; the shape itself is exact.
enum class Art {
    groundTop, groundTopAlt, groundBody, stepTop, hazard, spikes, fringe,
    slab, body, window, stripes, crate, rail, post, coping, copingBody,
    metalTop, woodTop, neonTop, canvasTop, paint, paintB, wheel, metal, wood,
    neon, dark, canvas, camo, rotor, flag, pole, cone, bin, bush, barrel, tyre,
    box, lampHead, lampPole,
};

// The index counts cells along the rows of the sheet. The shape is asked with coordinates local to
// the tile, 0 to 19, with y pointing down.
struct RoleDef {
    int index;
    Shape shape;
    Art art;
};

// The one place where a tile gets its outline. Keep each index unique: a second entry would
// overwrite the first one's pixels in both sheet and mask. The order of the entries does not
// matter otherwise.
const std::vector<RoleDef>& roles() {
    using namespace TileRole;
    // The slopes come in pairs that drop one row every two columns, using whole-number division.
    // railSlopeA begins at row 0 and reaches row 9 at column 19; railSlopeB carries on from row 10
    // at column 0. In spikes, x % 5 makes four teeth: the middle column of each starts at row 6
    // and the outer ones at row 17.
    static const std::vector<RoleDef> defs = {
        {groundTop, full, Art::groundTop},
        {groundTopAlt, full, Art::groundTopAlt},
        {groundBody, full, Art::groundBody},
        {stepTop, full, Art::stepTop},
        {hazardBase, full, Art::hazard},
        {spikes, [](int x, int y) { return y >= 6 + 13.0 * std::fabs(x % 5 + 0.5 - 2.5) / 2.5; }, Art::spikes},
        {fringe, [](int x, int y) { return y >= 14 + (x * 7) % 5 && (x % 3) != 2; }, Art::fringe},
        {platTop, rows(0, 7), Art::slab},
        {platBody, full, Art::body},
        {platWindow, full, Art::window},
        {barrierTop, rows(0, 7), Art::slab},
        {barrierBody, full, Art::stripes},
        {crate, full, Art::crate},
        {rail, rows(0, 3), Art::rail},
        {post, columns(8, 11), Art::post},
        {railSlopeA, [](int x, int y) { return y >= x / 2 && y <= x / 2 + 3; }, Art::rail},
        {railSlopeB, [](int x, int y) { return y >= 10 + x / 2 && y <= 13 + x / 2; }, Art::rail},
        {ledgeTop, full, Art::coping},
        {ledgeBody, full, Art::copingBody},
        {ledgeSlopeA, [](int x, int y) { return y >= x / 2; }, Art::coping},
        {ledgeSlopeB, [](int x, int y) { return y >= 10 + x / 2; }, Art::coping},
        {metalTop, full, Art::metalTop},
        {woodTop, full, Art::woodTop},
        {neonTop, full, Art::neonTop},
        {canvasTop, full, Art::canvasTop},
        {paintA, full, Art::paint},
        {paintB, full, Art::paintB},
        {window, full, Art::window},
        {wheel, [](int x, int y) { return y < 8 || circle(x, y, 10, 11, 8); }, Art::wheel},
        {metal, full, Art::metal},
        {wood, full, Art::wood},
        {neon, full, Art::neon},
        {dark, full, Art::dark},
        {canvas, full, Art::canvas},
        {camo, full, Art::camo},
        {rotor, [](int x, int y) { return (y >= 8 && y <= 10) || (x >= 8 && x <= 11 && y >= 8); }, Art::rotor},
        {finishFlag, full, Art::flag},
        {finishPole, columns(8, 11), Art::pole},
        {cone, [](int x, int y) { return (y >= 16 && x >= 3 && x <= 16) || (y >= 3 && std::fabs(x - 9.5) <= (y - 3) * 0.45); }, Art::cone},
        {bin, [](int x, int y) { return x >= 4 && x <= 15 && y >= 4; }, Art::bin},
        {bush, [](int x, int y) { return circle(x, y, 10, 14, 8) && y <= 19; }, Art::bush},
        {barrel, [](int x, int y) { return x >= 4 && x <= 15 && y >= 2; }, Art::barrel},
        {tyre, [](int x, int y) { return circle(x, y, 10, 11, 8.5) && !circle(x, y, 10, 11, 3.5); }, Art::tyre},
        {box, [](int x, int y) { return x >= 2 && x <= 17 && y >= 5; }, Art::box},
        {lampHead, [](int x, int y) { return (y >= 6 && y <= 10 && x >= 2 && x <= 17) || (y > 10 && x >= 9 && x <= 10); }, Art::lampHead},
        {lampPole, columns(9, 10), Art::lampPole},
    };
    return defs;
}

struct Colours {
    Rgba groundTop, groundBody, edge, accent, paintB, metal, wood, neon, dark, canvas, camoA, camoB, glass;
};

// The theme number indexes tables of five, so it must be 0 to 4. Some colours are derived from the
// theme, some come from the tables here, and theme 4 has its own metal, neon and glass.
Colours coloursOf(int t) {
    const Theme& th = theme(t);
    static const Rgba paintB[5] = {{0.20, 0.45, 0.80, 1}, {0.85, 0.70, 0.20, 1}, {0.90, 0.90, 0.88, 1},
                                   {0.45, 0.50, 0.30, 1}, {0.95, 0.25, 0.75, 1}};
    static const Rgba wood[5] = {{0.55, 0.38, 0.22, 1}, {0.50, 0.34, 0.20, 1}, {0.62, 0.45, 0.28, 1},
                                 {0.45, 0.36, 0.25, 1}, {0.35, 0.22, 0.30, 1}};
    static const Rgba canvas[5] = {{0.85, 0.25, 0.25, 1}, {0.30, 0.60, 0.55, 1}, {0.20, 0.65, 0.35, 1},
                                   {0.55, 0.58, 0.45, 1}, {0.25, 0.90, 0.95, 1}};
    Colours c;
    c.groundTop = th.groundTop;
    c.groundBody = th.groundBody;
    c.edge = lighter(th.groundTop, 0.35);
    c.accent = th.accent;
    c.paintB = paintB[t];
    c.metal = t == 4 ? Rgba{0.45, 0.45, 0.60, 1} : Rgba{0.62, 0.65, 0.70, 1};
    c.wood = wood[t];
    c.neon = t == 4 ? Rgba{1.0, 0.30, 0.85, 1} : lighter(th.accent, 0.3);
    c.dark = darker(th.nearColour, 0.3);
    c.canvas = canvas[t];
    c.camoA = {0.40, 0.45, 0.28, 1};
    c.camoB = {0.28, 0.32, 0.20, 1};
    c.glass = t == 4 ? Rgba{0.35, 0.85, 1.0, 1} : Rgba{0.55, 0.78, 0.90, 1};
    return c;
}

void rect(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    setColour(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}
// The stroke is centred on the coordinates, so a line of width 1 at y = 19.5 fills exactly row 19,
// while one at a whole number would be smeared over two rows.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Rgba& c) {
    setColour(cr, c);
    cairo_set_line_width(cr, w);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Speckles that give a surface its texture; seeded by theme and tile.
void speckle(cairo_t* cr, Random& rnd, const Rgba& c, int count) {
    // Takes two random numbers per speck, x before y. The order of the draws is part of what makes
    // a sheet come out the same on each run.
    for (int i = 0; i < count; ++i) {
        double x = rnd.between(0, 19), y = rnd.between(0, 19);
        Rgba s = c;
        // Partly transparent, so the surface colour shows through; the tile itself stays opaque
        // because of the ATOP operator.
        s.a = 0.35;
        rect(cr, x, y, 1, 1, s);
    }
}

// Paints the detail of one tile inside the 20x20 box at the origin. The
// caller has already filled the shape with its base colour and uses the
// ATOP operator, so nothing here changes the tile's opacity.
void paintArt(cairo_t* cr, Art art, const Colours& c, Random& rnd, int theme) {
    // Most cases fill the whole box and leave the trimming to the shape, then add details that
    // cover what was painted before. The order of the calls within a case therefore matters.
    switch (art) {
    case Art::groundTop:
    case Art::groundTopAlt:
        rect(cr, 0, 0, 20, 20, c.groundBody);
        rect(cr, 0, 0, 20, 8, c.groundTop);
        rect(cr, 0, 0, 20, 2, c.edge);
        speckle(cr, rnd, darker(c.groundBody, 0.4), 10);
        // The only difference from groundTop is this darker patch in the top layer.
        if (art == Art::groundTopAlt) rect(cr, 4, 3, 6, 2, darker(c.groundTop, 0.25));
        break;
    case Art::groundBody:
        rect(cr, 0, 0, 20, 20, c.groundBody);
        speckle(cr, rnd, darker(c.groundBody, 0.5), 14);
        break;
    case Art::stepTop:
        rect(cr, 0, 0, 20, 20, c.groundBody);
        rect(cr, 0, 0, 20, 6, c.groundTop);
        rect(cr, 0, 0, 20, 2, lighter(c.edge, 0.3));
        line(cr, 0, 19.5, 20, 19.5, 1, darker(c.groundBody, 0.4));
        break;
    case Art::hazard:
        rect(cr, 0, 0, 20, 20, c.groundBody);
        // Starts left of the tile so that slanted stripes also enter through its left edge. What
        // overshoots is cut off by the clip in renderSheet.
        for (int i = -20; i < 20; i += 8) line(cr, i, 20, i + 12, 0, 3, Rgba{0.95, 0.78, 0.10, 1});
        rect(cr, 0, 0, 20, 3, Palette::bad);
        break;
    case Art::spikes:
        rect(cr, 0, 0, 20, 20, Rgba{0.70, 0.72, 0.76, 1});
        // One highlight down the middle of each tooth. The spacing of 5 and the offset of 2.5 have
        // to match the spikes shape.
        for (int i = 0; i < 4; ++i) line(cr, i * 5 + 2.5, 6, i * 5 + 2.5, 19, 1, Rgba{0.95, 0.95, 0.98, 1});
        rect(cr, 0, 16, 20, 4, Palette::bad);
        break;
    case Art::fringe:
        rect(cr, 0, 0, 20, 20, theme == 4 ? c.neon : Rgba{0.30, 0.62, 0.25, 1});
        break;
    case Art::slab:
        // Paints rows 0 to 7 only, exactly the shape of platTop and barrierTop. A taller shape
        // would show the plain grey of the mask pass underneath.
        rect(cr, 0, 0, 20, 8, c.paintB);
        rect(cr, 0, 0, 20, 2, lighter(c.paintB, 0.4));
        line(cr, 0, 7.5, 20, 7.5, 1, darker(c.paintB, 0.45));
        break;
    case Art::body:
        rect(cr, 0, 0, 20, 20, darker(c.paintB, 0.25));
        line(cr, 0.5, 0, 0.5, 20, 1, darker(c.paintB, 0.5));
        speckle(cr, rnd, darker(c.paintB, 0.6), 6);
        break;
    case Art::window:
        rect(cr, 0, 0, 20, 20, darker(c.paintB, 0.25));
        rect(cr, 3, 4, 14, 11, c.glass);
        line(cr, 5, 13, 12, 6, 2, lighter(c.glass, 0.5));
        break;
    case Art::stripes:
        rect(cr, 0, 0, 20, 20, Rgba{0.95, 0.95, 0.95, 1});
        // The spacing of 10 divides the tile's 20 pixels, and each stripe moves 20 across for 20
        // up, so stripes line up between neighbouring tiles.
        for (int i = -20; i < 20; i += 10) line(cr, i, 20, i + 20, 0, 5, Palette::bad);
        break;
    case Art::crate:
        rect(cr, 0, 0, 20, 20, c.wood);
        line(cr, 1, 1, 19, 19, 2, darker(c.wood, 0.3));
        line(cr, 1, 19, 19, 1, 2, darker(c.wood, 0.3));
        cairo_set_line_width(cr, 2);
        setColour(cr, darker(c.wood, 0.45));
        // A 2-pixel stroke centred 1 pixel inside the tile covers just its outermost 2 pixels. It
        // is drawn after the diagonals and hides their ends.
        cairo_rectangle(cr, 1, 1, 18, 18);
        cairo_stroke(cr);
        break;
    case Art::rail:
        rect(cr, 0, 0, 20, 20, c.metal);
        // Falls one row every two columns, the same slope as railSlopeA.
        line(cr, 0, 1, 20, 11, 1, lighter(c.metal, 0.6));
        break;
    case Art::post:
        rect(cr, 0, 0, 20, 20, darker(c.metal, 0.3));
        // Column 8 is the first solid column of the post, so this lights its left edge; the pole
        // below uses the same columns.
        rect(cr, 8, 0, 1, 20, lighter(c.metal, 0.3));
        break;
    case Art::coping:
        rect(cr, 0, 0, 20, 20, mixColour(c.groundTop, {0.8, 0.8, 0.8, 1}, 0.5));
        rect(cr, 0, 0, 20, 5, c.metal);
        rect(cr, 0, 0, 20, 1, lighter(c.metal, 0.6));
        speckle(cr, rnd, darker(c.groundTop, 0.5), 6);
        break;
    case Art::copingBody:
        rect(cr, 0, 0, 20, 20, mixColour(c.groundTop, {0.8, 0.8, 0.8, 1}, 0.35));
        speckle(cr, rnd, darker(c.groundTop, 0.5), 8);
        line(cr, 0, 19.5, 20, 19.5, 1, darker(c.groundTop, 0.3));
        break;
    case Art::metalTop:
        rect(cr, 0, 0, 20, 20, c.accent);
        rect(cr, 0, 0, 20, 4, c.metal);
        rect(cr, 0, 0, 20, 1, lighter(c.metal, 0.6));
        break;
    case Art::woodTop:
        rect(cr, 0, 0, 20, 20, c.wood);
        rect(cr, 0, 0, 20, 4, lighter(c.wood, 0.3));
        line(cr, 0, 10.5, 20, 10.5, 1, darker(c.wood, 0.4));
        break;
    case Art::neonTop:
        rect(cr, 0, 0, 20, 20, c.dark);
        rect(cr, 0, 0, 20, 4, c.neon);
        rect(cr, 0, 1, 20, 1, lighter(c.neon, 0.7));
        break;
    case Art::canvasTop:
        rect(cr, 0, 0, 20, 20, c.canvas);
        // Half the tile is coloured and half pale, so a row of these tiles gives even stripes 10
        // pixels wide.
        rect(cr, 10, 0, 10, 20, Rgba{0.95, 0.95, 0.92, 1});
        rect(cr, 0, 0, 20, 3, darker(c.canvas, 0.3));
        break;
    case Art::paint:
        rect(cr, 0, 0, 20, 20, c.accent);
        line(cr, 0, 15.5, 20, 15.5, 1, darker(c.accent, 0.35));
        break;
    case Art::paintB:
        rect(cr, 0, 0, 20, 20, c.paintB);
        line(cr, 0, 4.5, 20, 4.5, 1, darker(c.paintB, 0.35));
        break;
    case Art::wheel:
        rect(cr, 0, 0, 20, 20, Rgba{0.12, 0.12, 0.14, 1});
        // The wheel shape is solid over rows 0 to 7 as well as in the circle. This band colours
        // those rows like the bodywork above the wheel, and the hub shares the circle's centre at
        // (10, 11).
        rect(cr, 0, 0, 20, 8, c.accent);
        setColour(cr, c.metal);
        cairo_arc(cr, 10, 11, 3, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Art::metal:
        rect(cr, 0, 0, 20, 20, c.metal);
        for (int i = 0; i < 2; ++i) rect(cr, 3 + i * 12, 3, 2, 2, darker(c.metal, 0.4));
        line(cr, 0, 19.5, 20, 19.5, 1, darker(c.metal, 0.35));
        break;
    case Art::wood:
        rect(cr, 0, 0, 20, 20, c.wood);
        line(cr, 0, 6.5, 20, 6.5, 1, darker(c.wood, 0.35));
        line(cr, 0, 13.5, 20, 13.5, 1, darker(c.wood, 0.35));
        break;
    case Art::neon:
        rect(cr, 0, 0, 20, 20, c.dark);
        cairo_set_line_width(cr, 2);
        setColour(cr, c.neon);
        cairo_rectangle(cr, 3, 3, 14, 14);
        cairo_stroke(cr);
        rect(cr, 8, 8, 4, 4, lighter(c.neon, 0.5));
        break;
    case Art::dark:
        rect(cr, 0, 0, 20, 20, c.dark);
        speckle(cr, rnd, lighter(c.dark, 0.3), 5);
        break;
    case Art::canvas:
        rect(cr, 0, 0, 20, 20, c.canvas);
        rect(cr, 10, 0, 10, 20, lighter(c.canvas, 0.6));
        break;
    case Art::camo:
        rect(cr, 0, 0, 20, 20, c.camoA);
        setColour(cr, c.camoB);
        cairo_arc(cr, 6, 7, 4, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 15, 14, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Art::rotor:
        rect(cr, 0, 0, 20, 20, Rgba{0.15, 0.15, 0.18, 1});
        break;
    case Art::flag:
        // Four squares of 5 pixels fill the tile. Because four is even, the chequered pattern
        // continues unbroken across neighbouring flag tiles.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                rect(cr, x * 5, y * 5, 5, 5, (x + y) % 2 ? Rgba{0.1, 0.1, 0.1, 1} : Rgba{1, 1, 1, 1});
        break;
    case Art::pole:
        rect(cr, 0, 0, 20, 20, Rgba{0.85, 0.85, 0.88, 1});
        rect(cr, 8, 0, 1, 20, Rgba{1, 1, 1, 1});
        break;
    case Art::cone:
        rect(cr, 0, 0, 20, 20, Rgba{0.98, 0.50, 0.10, 1});
        rect(cr, 0, 9, 20, 3, Rgba{1, 1, 1, 1});
        break;
    case Art::bin:
        rect(cr, 0, 0, 20, 20, Rgba{0.25, 0.45, 0.30, 1});
        // Row 4 is the first solid row of the bin, so this band forms its rim.
        rect(cr, 0, 4, 20, 3, Rgba{0.15, 0.30, 0.20, 1});
        break;
    case Art::bush:
        rect(cr, 0, 0, 20, 20, theme == 4 ? Rgba{0.20, 0.10, 0.40, 1} : Rgba{0.22, 0.55, 0.22, 1});
        speckle(cr, rnd, Rgba{0.5, 0.85, 0.4, 1}, 10);
        break;
    case Art::barrel:
        rect(cr, 0, 0, 20, 20, theme == 3 ? Rgba{0.85, 0.75, 0.10, 1} : Rgba{0.20, 0.40, 0.70, 1});
        rect(cr, 0, 7, 20, 2, Rgba{0.1, 0.1, 0.1, 1});
        rect(cr, 0, 14, 20, 2, Rgba{0.1, 0.1, 0.1, 1});
        break;
    case Art::tyre:
        rect(cr, 0, 0, 20, 20, Rgba{0.12, 0.12, 0.13, 1});
        break;
    case Art::box:
        rect(cr, 0, 0, 20, 20, Rgba{0.75, 0.58, 0.35, 1});
        rect(cr, 9, 5, 2, 15, Rgba{0.60, 0.45, 0.25, 1});
        break;
    case Art::lampHead:
        rect(cr, 0, 0, 20, 20, Rgba{0.25, 0.25, 0.28, 1});
        rect(cr, 3, 9, 14, 2, Rgba{1.0, 0.95, 0.6, 1});
        break;
    case Art::lampPole:
        rect(cr, 0, 0, 20, 20, Rgba{0.25, 0.25, 0.28, 1});
        break;
    }
}

// The sheet as a surface; the alpha of every pixel is 0 or 255 and comes
// from the role's shape only, so all five themes share one mask.
cairo_surface_t* renderSheet(int themeIndex) {
    // Works in two passes over the same table: pixels are written directly to fix the opacity,
    // then cairo paints over them. The caller owns the surface returned and has to destroy it.
    const int size = kTileSize;
    cairo_surface_t* surface = newSurface(kTileSheetColumns * size, kTileSheetRows * size);
    Colours colours = coloursOf(themeIndex);
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards;
    // without them it may work from stale content.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may be larger than the visible row, so rows are stepped on the
    // byte pointer and only then read as 32-bit pixels.
    int stride = cairo_image_surface_get_stride(surface);
    for (const RoleDef& def : roles()) {
        int ox = (def.index % kTileSheetColumns) * size, oy = (def.index / kTileSheetColumns) * size;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Writes opaque mid grey or fully transparent, with the alpha in the top byte. No
                // smoothing takes place here, which keeps the edges equal to the mask.
                uint32_t* px = reinterpret_cast<uint32_t*>(data + (oy + y) * stride) + ox + x;
                *px = def.shape(x, y) ? 0xFF808080u : 0u;
            }
    }
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    // ATOP blends colour in proportion to the alpha already there and leaves that alpha alone.
    // Transparent pixels stay empty, and the soft edges of lines and arcs cannot make a solid
    // pixel translucent.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    for (const RoleDef& def : roles()) {
        int ox = (def.index % kTileSheetColumns) * size, oy = (def.index / kTileSheetColumns) * size;
        // A fresh generator per tile, seeded by theme and index, so changing the art of one tile
        // does not move the speckles of another.
        Random rnd("tile/" + std::to_string(themeIndex) + "/" + std::to_string(def.index));
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        // Without the clip, stripes that run past the box would colour the solid pixels of
        // neighbouring tiles.
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_clip(cr);
        paintArt(cr, def.art, colours, rnd, themeIndex);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return surface;
}

}  // namespace

// Holds one array per tile index, stored row by row: with 20-pixel tiles, the pixel at x = 3, y =
// 2 is entry 43. The table is filled on the first call and the same reference is returned
// afterwards.
const TileMasks& tileMasks() {
    static const TileMasks masks = [] {
        TileMasks m(kTileCount);
        // Leaves indices that have no role entirely empty. Each role index has to be below
        // kTileCount, as it is used directly as a position in the vector.
        for (auto& t : m) t.fill(0);
        for (const RoleDef& def : roles())
            for (int y = 0; y < kTileSize; ++y)
                for (int x = 0; x < kTileSize; ++x) m[def.index][y * kTileSize + x] = def.shape(x, y) ? 1 : 0;
        return m;
    }();
    return masks;
}

// The surface is released only after its PNG bytes have been copied into the string. The theme
// must be 0 to 4, as for coloursOf.
std::string tileSheetPng(int theme) {
    cairo_surface_t* s = renderSheet(theme);
    std::string png = pngBytes(s);
    cairo_surface_destroy(s);
    return png;
}

std::string tileSheetArchivePath(int theme) { return "tiles/theme" + std::to_string(theme) + ".png"; }
// The same file as the archive path, with the media prefix in front; change both together or the
// value will point at a name that is not in the archive.
std::string tileSheetValue(int theme) { return "media:/tiles/theme" + std::to_string(theme) + ".png"; }

}  // namespace ContentGen
