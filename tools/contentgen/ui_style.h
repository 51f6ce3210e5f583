#pragma once
// The interface's one look, a "sticker" style: thick dark outlines, glossy
// faces standing on a darker lip that a pressed face sinks into, a yellow
// ring for focus, grey for disabled. Sizes scale with the cell, so a sheet
// stretched over a bigger button keeps its icon aligned with the face.

#include <cairo.h>

#include <functional>

#include "art_tone.h"
#include "draw.h"

namespace ContentGen {

namespace UiColour {
constexpr Rgba focus{1.00, 0.84, 0.10, 1};
constexpr Rgba orange{0.98, 0.50, 0.10, 1};
constexpr Rgba blue{0.13, 0.55, 0.90, 1};
constexpr Rgba red{0.86, 0.18, 0.22, 1};
constexpr Rgba teal{0.10, 0.66, 0.62, 1};
constexpr Rgba purple{0.56, 0.28, 0.82, 1};
constexpr Rgba green{0.24, 0.76, 0.30, 1};
constexpr Rgba gold{0.98, 0.76, 0.12, 1};
constexpr Rgba slate{0.20, 0.23, 0.33, 1};
constexpr Rgba navy{0.07, 0.10, 0.24, 1};
constexpr Rgba disabled{0.52, 0.53, 0.58, 1};
}  // namespace UiColour


// Button states as picture indices: 0 up, 1 focused, 2 hover, 3 pressed,
// 4 disabled, 5 focused and disabled.
struct UiState {
    bool focused, hover, pressed, disabled;
};
UiState uiState(int picture);

// Builds a closed path in the current context (no fill).
using PathFn = std::function<void(cairo_t* cr, double x, double y, double w, double h)>;
void roundPath(cairo_t* cr, double x, double y, double w, double h);
void roundedPath(cairo_t* cr, double x, double y, double w, double h);
void tabPath(cairo_t* cr, double x, double y, double w, double h);

// Outline width and lip depth for a face of this size.
double uiLine(double w, double h);
double uiDepth(double w, double h);

// A button face with its top-left corner at (x, y): shadow, lip, glossy face,
// outline and, when focused, the focus ring. The face fills w x h with the lip
// below it (inside h), and sinks onto the lip when pressed.
// Outline and lip come from refW x refH when given (faces placed inside a
// bigger cell keep the cell's line weight).
void paintFace(cairo_t* cr, const PathFn& path, double x, double y, double w, double h, Rgba colour,
               const UiState& st, double refW = 0, double refH = 0);
// The padding paintFace leaves around the face on each side (outline and ring).
double facePad(double w, double h, const UiState& st);

// Vertical offset of content on a face in this state (the pressed sink).
double faceContentShift(double w, double h, const UiState& st);

// A white pictogram with a dark outline and a soft shadow, from a painter
// that fills its shape in the current source colour.
void stickerGlyph(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double outline, const Rgba& fill,
                  const Rgba& outlineColour);

// Fills the current path with a top-to-bottom gradient of colour.
void fillGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, bool preserve);

// A translucent dark panel with a light rim and a soft top sheen.
void paintPanelBox(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fill,
                   const Rgba& rim);

// Sets the generator's bold face at size and moves the origin to (cx, cy),
// slanted by skew; returns the text's extents. The caller saves and restores.
cairo_text_extents_t beginSlantedText(cairo_t* cr, const char* text, double cx, double cy, double size, double skew);

// Stripes of the given width every period pixels, slanted at 45 degrees, as
// one filled path in the current source; a period that divides the
// picture's width keeps it seamless when tiled.
void diagonalStripes(cairo_t* cr, double w, double h, double period, double width);

// Bold lettering with a heavy dark outline (set with the generator's face).
void stickerText(cairo_t* cr, const char* text, double cx, double cy, double size, const Rgba& fill,
                 double outline, double skew = 0.0);

}  // namespace ContentGen
