#pragma once
// The interface's sprite sheets: buttons and their icons, marks, badges,
// panels, HUD pieces and the menu background.

#include <string>
#include <vector>

#include "sheet_art.h"

namespace ContentGen {

std::vector<PaintedSheet> interfaceArtSheets();

// Pieces of the table, by kind.
std::vector<PaintedSheet> buttonArtSheets();  // state sheets, switches, icons, marks
std::vector<PaintedSheet> hudArtSheets();     // HUD, badges, panels, small pictures

// The menu background at any size (960 x 544 for sheet 88).
void paintMenuBackdrop(cairo_t* cr, double w, double h);

// The title lettering with its board, centred on (cx, cy) at cap size size.
void paintTitle(cairo_t* cr, double cx, double cy, double size);

}  // namespace ContentGen
