#pragma once
// Colour and shading helpers for the world art (props, input pictures,
// backgrounds): soft vertical shading under a dark outline.

#include <cairo.h>

#include "draw.h"

namespace ContentGen {

Rgba mixColour(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);  // towards white
Rgba darker(const Rgba& c, double t);   // towards black
Rgba withAlpha(Rgba c, double a);

void disc(cairo_t* cr, double x, double y, double r);

// Fills the current path with base, lit from above (lighter at y0, darker at
// y1); strokes it with outline when lineWidth > 0. The path is consumed.
void shadedFill(cairo_t* cr, const Rgba& base, double y0, double y1, double lineWidth, const Rgba& outline);

// As shadedFill, for a path of overlapping parts (puffs, leaves, bags):
// the outline runs only round the outside of the whole.
void shadedBlob(cairo_t* cr, const Rgba& base, double y0, double y1, double lineWidth, const Rgba& outline);

// A soft radial glow around (x, y).
void glow(cairo_t* cr, double x, double y, double radius, const Rgba& colour);

}  // namespace ContentGen
