#pragma once
// Text in generated pictures, set in DejaVu Sans Bold through cairo.

#include <cairo.h>
#include <string>

#include "draw.h"

namespace ContentGen {

enum class TextAlign { Left, Centre, Right };

// The bold face as a cairo font face, one per thread (FreeType faces are not
// shared between threads). Owned by the thread.
cairo_font_face_t* boldFace();

// Draws UTF-8 text with its baseline box centred vertically on cy; an outline
// width of 0 draws no outline. Returns the text's advance width.
double drawLabel(cairo_t* cr, const std::string& text, double x, double cy, double size, const Rgba& fill,
                 TextAlign align = TextAlign::Centre, double outline = 0.0, const Rgba& outlineColour = Palette::ink);

// Largest size (at most maxSize) at which text fits in width.
double fitTextSize(cairo_t* cr, const std::string& text, double width, double maxSize);

}  // namespace ContentGen
