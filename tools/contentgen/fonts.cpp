// The two bitmap fonts, baked from DejaVu Sans Bold with FreeType: Latin-1
// codes 32..126 and 160..254, one atlas layout drawn in 8 colours, and
// settings/fontdata.ini describing the glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "draw.h"
#include "modules.h"
#include "package.h"

namespace ContentGen {

namespace {

struct FontStyle {
    unsigned size;     // base size in pixels (the line box)
    int atlasWidth;
    int outline;       // baked outline radius in pixels
    double narrow;     // horizontal scale of the letters and their advances
};

// The interface takes font 1 up to size 24 and font 0 above, so font 0 is
// baked large to stay sharp at 100 px and font 1 at the small sizes. The
// small sizes carry the long lines (tutorial pages, challenges, captions),
// whose panels hold them in every language only with letters drawn a
// little narrower than the face's own.
const FontStyle kFonts[2] = {{64, 1024, 3, 1.0}, {24, 512, 2, 0.86}};

struct FontColour {
    Rgba fill, outline;
};

// 0 normal, 1 highlight, 2 best score, 3 best combo, 4 open challenge,
// 5 perfect, 6 dark text for light backgrounds, 7 completed / disabled.
const FontColour kColours[8] = {
    {{1.00, 1.00, 1.00, 1}, {0.08, 0.07, 0.12, 1}}, {{1.00, 0.78, 0.20, 1}, {0.08, 0.07, 0.12, 1}},
    {{0.30, 0.90, 1.00, 1}, {0.08, 0.07, 0.12, 1}}, {{1.00, 0.40, 0.90, 1}, {0.08, 0.07, 0.12, 1}},
    {{1.00, 0.95, 0.30, 1}, {0.08, 0.07, 0.12, 1}}, {{0.35, 0.95, 0.35, 1}, {0.08, 0.07, 0.12, 1}},
    {{0.10, 0.09, 0.14, 1}, {1.00, 1.00, 1.00, 0.35}}, {{0.62, 0.62, 0.66, 1}, {0.08, 0.07, 0.12, 1}},
};

struct Glyph {
    int code;
    int x = 0, y = 0, width = 0, height = 0;  // atlas rectangle, outline included
    int offsetX = 0, offsetY = 0, advanceX = 0;
    std::vector<unsigned char> coverage;      // width x height, glyph without outline
    std::vector<unsigned char> outline;       // width x height, dilated coverage
};

std::vector<int> fontCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    for (int c = 160; c <= 254; ++c) codes.push_back(c);
    return codes;
}

void dilate(Glyph& g, int radius) {
    g.outline.assign(g.coverage.size(), 0);
    double reach = radius + 0.5;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            int best = 0;
            for (int dy = -radius - 1; dy <= radius + 1; ++dy)
                for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) continue;
                    double d = std::sqrt(double(dx * dx + dy * dy));
                    double weight = std::clamp(reach - d + 0.5, 0.0, 1.0);
                    best = std::max(best, int(g.coverage[sy * g.width + sx] * weight));
                }
            g.outline[y * g.width + x] = static_cast<unsigned char>(best);
        }
}

std::vector<Glyph> rasterise(FT_Face face, const FontStyle& style) {
    // Pick the em size so that ascender + descender fill the line box.
    FT_Set_Pixel_Sizes(face, 0, style.size);
    double lineBox = (face->size->metrics.ascender - face->size->metrics.descender) / 64.0;
    unsigned em = static_cast<unsigned>(std::lround(style.size * style.size / lineBox));
    FT_Set_Pixel_Sizes(face, 0, em);
    int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
    int pad = style.outline + 1;
    // The transform narrows the rendered outlines and the advances alike.
    FT_Matrix narrow = {static_cast<FT_Fixed>(std::lround(style.narrow * 0x10000)), 0, 0, 0x10000};
    FT_Set_Transform(face, &narrow, nullptr);
    std::vector<Glyph> glyphs;
    for (int code : fontCodes()) {
        Glyph g;
        g.code = code;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0) {
            std::fprintf(stderr, "contentgen: no glyph for code %d\n", code);
            std::abort();
        }
        FT_GlyphSlot slot = face->glyph;
        // A little extra spacing so that the baked outlines of neighbours do not
        // cut into each other's letters.
        g.advanceX = static_cast<int>(std::lround(slot->advance.x / 64.0)) + style.outline - 1;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.width == 0 || bm.rows == 0) {  // blanks: advance only
            glyphs.push_back(g);
            continue;
        }
        g.width = static_cast<int>(bm.width) + 2 * pad;
        g.height = static_cast<int>(bm.rows) + 2 * pad;
        g.offsetX = slot->bitmap_left - pad;
        g.offsetY = ascender - slot->bitmap_top - pad;
        g.coverage.assign(static_cast<size_t>(g.width * g.height), 0);
        for (unsigned r = 0; r < bm.rows; ++r)
            for (unsigned c = 0; c < bm.width; ++c)
                g.coverage[(r + pad) * g.width + (c + pad)] = bm.buffer[r * bm.pitch + c];
        dilate(g, style.outline);
        glyphs.push_back(g);
    }
    FT_Set_Transform(face, nullptr, nullptr);
    return glyphs;
}

// Shelf packing in code order; returns the atlas height.
int pack(std::vector<Glyph>& glyphs, int width) {
    int x = 1, y = 1, shelf = 0;
    for (Glyph& g : glyphs) {
        if (g.width == 0) continue;
        if (x + g.width + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        shelf = std::max(shelf, g.height);
    }
    int h = y + shelf + 1;
    return (h + 3) / 4 * 4;
}

std::string atlasPng(const std::vector<Glyph>& glyphs, int width, int height, const FontColour& colour) {
    cairo_surface_t* s = newSurface(width, height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                double fa = g.coverage[y * g.width + x] / 255.0 * colour.fill.a;
                double oa = g.outline[y * g.width + x] / 255.0 * colour.outline.a;
                // fill over outline, premultiplied
                double a = fa + oa * (1 - fa);
                double r = colour.fill.r * fa + colour.outline.r * oa * (1 - fa);
                double gg = colour.fill.g * fa + colour.outline.g * oa * (1 - fa);
                double b = colour.fill.b * fa + colour.outline.b * oa * (1 - fa);
                uint32_t px = (uint32_t(std::lround(a * 255)) << 24) | (uint32_t(std::lround(r * 255)) << 16) |
                              (uint32_t(std::lround(gg * 255)) << 8) | uint32_t(std::lround(b * 255));
                *reinterpret_cast<uint32_t*>(data + (g.y + y) * stride + (g.x + x) * 4) = px;
            }
    cairo_surface_mark_dirty(s);
    std::string png = pngBytes(s);
    cairo_surface_destroy(s);
    return png;
}

// A line set from the glyph records the way the game places them (pen
// advance, offsets from the line top), for the contact sheet.
std::string samplePng(const std::vector<Glyph>& glyphs, const std::string& atlas, const FontStyle& style) {
    const std::string latin1 = "Tarvenix: Fran\xe7" "ais, Stra\xdf" "e, Ni\xf1" "o, Steam\xae 1,234,567!";
    cairo_surface_t* source = surfaceFromPng(atlas);
    int width = 0;
    for (unsigned char c : latin1)
        for (const Glyph& g : glyphs)
            if (g.code == c) width += g.advanceX;
    Canvas canvas(width + 20, static_cast<int>(style.size) + 20);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.2, 0.3, 0.5);
    cairo_paint(cr);
    double pen = 10;
    for (unsigned char c : latin1)
        for (const Glyph& g : glyphs) {
            if (g.code != c) continue;
            cairo_save(cr);
            cairo_rectangle(cr, pen + g.offsetX, 10 + g.offsetY, g.width, g.height);
            cairo_clip(cr);
            cairo_set_source_surface(cr, source, pen + g.offsetX - g.x, 10 + g.offsetY - g.y);
            cairo_paint(cr);
            cairo_restore(cr);
            pen += g.advanceX;
        }
    cairo_surface_destroy(source);
    return canvas.png();
}

}  // namespace

void addFonts(Package& pkg) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, CONTENTGEN_FONT_BOLD, 0, &face) != 0) {
        std::fprintf(stderr, "contentgen: cannot open %s\n", CONTENTGEN_FONT_BOLD);
        std::abort();
    }
    std::ostringstream ini;
    ini << "# Bitmap fonts: 8 colour images per font, glyph boxes in image pixels\n";
    ini << "fonts.colors=8\n";
    char key[64];
    for (unsigned f = 0; f < 2; ++f) {
        const FontStyle& style = kFonts[f];
        std::vector<Glyph> glyphs = rasterise(face, style);
        int height = pack(glyphs, style.atlasWidth);
        std::snprintf(key, sizeof key, "fonts.%02u", f);
        ini << key << ".lineHeight=" << style.size << "\n" << key << ".size=" << style.size << "\n";
        for (unsigned k = 0; k < 8; ++k) {
            std::string file = "fonts/font" + std::to_string(f) + "_colour" + std::to_string(k) + ".png";
            std::string png = atlasPng(glyphs, style.atlasWidth, height, kColours[k]);
            if (k == 0) pkg.addPreview("font" + std::to_string(f) + " sample", samplePng(glyphs, png, style));
            pkg.add(file, std::move(png));
            std::snprintf(key, sizeof key, "fonts.%02u.%02u.path=media:/", f, k);
            ini << key << file << "\n";
        }
        for (const Glyph& g : glyphs) {
            std::snprintf(key, sizeof key, "bitmapFont.%03u.%03u.", f, static_cast<unsigned>(g.code));
            ini << key << "id=" << g.code << "\n"
                << key << "x=" << g.x << "\n"
                << key << "y=" << g.y << "\n"
                << key << "width=" << g.width << "\n"
                << key << "height=" << g.height << "\n"
                << key << "offsetX=" << g.offsetX << "\n"
                << key << "offsetY=" << g.offsetY << "\n"
                << key << "advanceX=" << g.advanceX << "\n";
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    pkg.addText("settings/fontdata.ini", ini.str());
}

}  // namespace ContentGen
