#pragma once
// White pictograms for button icons, drawn into a square of a given size.

#include <cairo.h>

#include "draw.h"

namespace ContentGen {

enum class Glyph {
    Play, Retry, Restart, Next, NextLevel, LevelSelect, Home, Gear, Credits, Flag, Trash, Book, Quit,
    Key, Monitor, ArrowLeft, ArrowRight, ToTop, ToBottom, Me, Trophy, MusicSkip, Back, ForReal, Lesson,
    Tricktionary, Lock, Crown, Star, Tick, Cross, Note, Speaker
};

// Fills an arrow head with its tip s/2 ahead of (x, y) along angle (0 = right).
void arrowHead(cairo_t* cr, double x, double y, double angle, double s);

// Draws the glyph centred on (cx, cy) within a square of side size.
void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, const Rgba& colour);

}  // namespace ContentGen
