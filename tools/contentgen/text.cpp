/*
 * Measures and draws text through cairo with one bold face that each thread opens for itself on
 * first use. Both text functions set that face inside a save/restore pair, so the caller's font
 * settings survive. A caller can first ask for a size that fits a width and then draw at it; the
 * fit counts the advance alone, so room for an outline has to come off the width beforehand. A
 * font that can't be opened ends the process.
 */
#include "text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace ContentGen {

namespace {

struct ThreadFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    ThreadFace() {
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, CONTENTGEN_FONT_BOLD, 0, &face) != 0) {
            std::fprintf(stderr, "contentgen: cannot open %s\n", CONTENTGEN_FONT_BOLD);
            std::abort();
        }
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    }
};

}  // namespace

cairo_font_face_t* boldFace() {
    // Kept for the life of the process: cairo caches scaled fonts that still
    // point at the FreeType face after their last user is gone.
    thread_local ThreadFace* face = new ThreadFace;
    return face->cairoFace;
}

double drawLabel(cairo_t* cr, const std::string& text, double x, double cy, double size, const Rgba& fill,
                 TextAlign align, double outline, const Rgba& outlineColour) {
    cairo_save(cr);
    cairo_set_font_face(cr, boldFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    double left = x;
    if (align == TextAlign::Centre) left = x - ext.x_advance / 2.0;
    if (align == TextAlign::Right) left = x - ext.x_advance;
    // Centre the cap height on cy rather than the full line box.
    double baseline = cy - (ext.y_bearing + ext.height / 2.0);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text.c_str());
    // The stroke straddles the glyph edge, so its width is doubled: an outline of 3 strokes 6, and
    // the fill drawn afterwards covers the inner 3. The path is preserved for that fill.
    if (outline > 0) {
        setColour(cr, outlineColour);
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return ext.x_advance;
}

double fitTextSize(cairo_t* cr, const std::string& text, double width, double maxSize) {
    cairo_save(cr);
    cairo_set_font_face(cr, boldFace());
    cairo_set_font_size(cr, maxSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // Advance is taken to grow in step with size: 110 wide at size 20 gives 16 for a width of 88.
    // Empty text has no advance and returns here, before the division.
    if (ext.x_advance <= width || ext.x_advance <= 0) return maxSize;
    return maxSize * width / ext.x_advance;
}

}  // namespace ContentGen
