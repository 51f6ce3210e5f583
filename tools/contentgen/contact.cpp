// The contact sheet: every image of the package (and the world previews)
// scaled into a labelled grid, for reviewing the art in one picture.
#include <algorithm>
#include <cstdio>

#include "modules.h"
#include "package.h"
#include "text.h"

namespace ContentGen {

namespace {

// The length test keeps size() - 4 from wrapping round on short paths. The match is
// case-sensitive, and a bare ".png" does not count.
bool isImage(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0; }

// Big sheets (tile sheets, skater stances) get a larger box.
int boxFor(int w, int h) { return std::max(w, h) >= 1200 ? 640 : 280; }

}  // namespace

bool writeContactSheet(const Package& pkg, const std::string& path) {
    struct Item {
        std::string label;
        // Owned by the list until the drawing loop below destroys it.
        cairo_surface_t* surface;
    };
    std::vector<Item> items;
    for (const auto& p : pkg.paths())
        if (isImage(p) && p.rfind("fonts/", 0) != 0) {  // one font colour is enough
            // An image that does not decode is left out of both the sheet and the printed count.
            if (cairo_surface_t* s = surfaceFromPng(pkg.bytes(p))) items.push_back({p, s});
        }
    for (const std::string font : {"fonts/font0_colour0.png", "fonts/font1_colour4.png"})
        if (cairo_surface_t* s = surfaceFromPng(pkg.bytes(font))) items.push_back({font, s});
    for (const auto& preview : pkg.previews())
        if (cairo_surface_t* s = surfaceFromPng(preview.second)) items.push_back({"preview: " + preview.first, s});

    // Row layout: boxes flow left to right in a 2600 px wide sheet.
    const int width = 2600, label = 18, gap = 10;
    struct Place {
        double x, y, scale;
        int box;
    };
    std::vector<Place> places;
    double x = gap, y = gap, rowHeight = 0;
    for (const Item& it : items) {
        int w = cairo_image_surface_get_width(it.surface), h = cairo_image_surface_get_height(it.surface);
        int box = boxFor(w, h);
        // Shrinks but never enlarges: a 100 px picture keeps scale 1, while 2048 x 1024 goes into
        // the 640 box at 0.3125.
        double scale = std::min(1.0, double(box) / std::max(w, h));
        // Tests the whole box, not the scaled picture. With 280 boxes a row holds eight: the ninth
        // would start at 2330 and end at 2610.
        if (x + box > width) {
            x = gap;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        places.push_back({x, y, scale, box});
        // Takes the real scaled height, so a row of flat pictures closes up instead of keeping the
        // full box height.
        rowHeight = std::max(rowHeight, h * scale);
        x += box + gap;
    }
    // With no pictures this still gives 10 + 0 + 18 + 10 = 38 pixels, a valid empty sheet.
    int height = static_cast<int>(y + rowHeight + label + gap);
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // checkerboard so transparency shows
    for (int cy = 0; cy < height; cy += 16)
        for (int cx = 0; cx < width; cx += 16) {
            double v = ((cx / 16 + cy / 16) % 2) ? 0.42 : 0.36;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, cx, cy, 16, 16);
            cairo_fill(cr);
        }
    for (size_t i = 0; i < items.size(); ++i) {
        // places runs parallel to items, so both must keep the same order and length.
        const Place& p = places[i];
        cairo_save(cr);
        // Translate before scale, so that the position stays in sheet pixels; the picture starts
        // below its label strip.
        cairo_translate(cr, p.x, p.y + label);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, items[i].surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        drawLabel(cr, items[i].label, p.x, p.y + label / 2.0, 11, Palette::paper, TextAlign::Left);
        cairo_surface_destroy(items[i].surface);
    }
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("contact sheet: %s (%zu pictures)\n", path.c_str(), items.size());
    return true;
}

}  // namespace ContentGen
