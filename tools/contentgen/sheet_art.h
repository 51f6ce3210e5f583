#pragma once
// Painters for the cells of the sprite sheets. Each draws one cell at the
// origin of the context (already translated and clipped to the cell).

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "draw.h"

namespace ContentGen {

using CellPainter = std::function<void(cairo_t* cr, int col, int row, double w, double h)>;

// A sprite sheet drawn cell by cell: its id, file, grid and painter.
struct PaintedSheet {
    int id;
    const char* file;  // under spritesheets/, without extension
    int cols, rows, cellW, cellH;
    CellPainter paint;
    int xRepeat = 0;
};

// Paints every cell of a cols x rows sheet of cellW x cellH cells.
std::string paintSheet(int cols, int rows, int cellW, int cellH, const CellPainter& paint);

// World props and effects: gates, board, pickups, birds, crowds, decals,
// hidden bonus, effect decal, trails, particles.
void paintGates(cairo_t* cr, int col, int row, double w, double h);
void paintLooseBoard(cairo_t* cr, int col, int row, double w, double h);
void paintCollectable(cairo_t* cr, int col, int row, double w, double h);
void paintBird(cairo_t* cr, int col, int row, double w, double h);
void paintCrowd(cairo_t* cr, int col, int row, double w, double h);
void paintHiddenBonus(cairo_t* cr, int col, int row, double w, double h);
// Level decals of a stage (0..4; variant b = stage 4's second decal sheet).
CellPainter decalPainter(int stage, bool variantB);
void paintEffectDecal(cairo_t* cr, int col, int row, double w, double h);
void paintTrail(cairo_t* cr, int col, int row, double w, double h);
void paintParticle(cairo_t* cr, int col, int row, double w, double h);

// Input pictures and controller art, by device: 0 PlayStation-style pad,
// 1 Xbox-style pad, 2 keyboard.
CellPainter inputPicturePainter(int device);
CellPainter tutorialPicturePainter(int device);
void paintController(cairo_t* cr, double w, double h);
void paintShoulders(cairo_t* cr, double w, double h, int device);
void paintPagerHint(cairo_t* cr, double w, double h, int device);
void paintRestartHint(cairo_t* cr, double w, double h, int device);
void paintPadHotkeys(cairo_t* cr, int col, int row, double w, double h);
// A blank key cap (key icons, keyboard pictures), label optional.
void paintKeyCap(cairo_t* cr, double x, double y, double w, double h, const std::string& label);

// Input-sheet cells (74, 92, 109) and the stick sequences they show; digits
// 1 up, 2 down, 3 left, 4 right. The trick data must use these sequences
// for the trick book's pictures to match.
const char* inputPictureSequence(int cell);

// Where the keyboard sheets (input pictures, tutorial pictures) want the bound
// keys pasted: button name and centre in sheet pixels. The caps are 40 x 40,
// the key-icon cell size.
using PatchPoints = std::vector<std::pair<std::string, std::pair<int, int>>>;
PatchPoints keyboardInputPatches();
PatchPoints keyboardTutorialPatches();
constexpr int kKeyIconSize = 40;

}  // namespace ContentGen
