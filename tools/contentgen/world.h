#pragma once
// The world content (tiles, blocks, levels, the skater and his tricks) is
// written by the world_*.cpp / world_*.h files of this folder; the rest of the
// generator (main.cpp, the package writer, every other sheet, fonts, sounds,
// interface art and the remaining data files) calls only what is declared here.
//
// Package (package.h) takes files with add(path, bytes)/addText(path, text)
// and contact-sheet pictures with addPreview(name, png) (add is thread-safe:
// the world content runs on its own thread beside the other parts); draw.h
// has the cairo helpers (Canvas, pngBytes, palette), text.h DejaVu labels,
// random.h seeded generators, themes.h the stage colours (groundBody is the
// filler drawn below the track). Archive paths are lower case, without a
// leading slash. The trick book's input pictures (sheets 74, 92, 109) show
// the stick sequences of inputPictureSequence() in sheet_art.h.

#include <string>
#include <vector>

namespace ContentGen {

class Package;

// One sprite sheet as gamedata.ini lists it. path is written verbatim as the
// value of spritesheets.NN.path (e.g. "media:/spritesheets/skater_regular.gxt",
// which the game opens as spritesheets/skater_regular.png). A repeat of 0 is
// not written to the file.
struct SheetEntry {
    int id;
    std::string path;
    int cols, rows;
    int xRepeat = 0, yRepeat = 0;
};

// Writes the tile sheets, tiled blocks and blockSettings.ini, the level, spot
// and tutorial lists with levelSpotSettings.ini and tutLevelSettings.ini,
// AnimationData.ini, TricksData.ini and the four skater sheets.
void addWorldContent(Package& pkg);

// Sprite sheets 0..3 (skater stances): ids, paths and grids.
std::vector<SheetEntry> worldSpriteSheets();

// The five tile-sheet paths for themes 0..4, as gamedata.ini's
// tilesheets.NN.path values.
std::vector<std::string> worldTileSheetPaths();

}  // namespace ContentGen
