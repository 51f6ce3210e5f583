#pragma once
// The parts of the package outside the world content; each adds its files
// (and the data file that lists them) to the package.

#include <string>
#include <vector>

#include "world.h"

namespace ContentGen {

class Package;

// Sprite sheets 4..137 and the unused placeholder.
std::vector<SheetEntry> interfaceSpriteSheets();
void addInterfaceSheets(Package& pkg);
// settings/gamedata.ini from the full sheet list (0..137) and the tile-sheet paths.
void addGameData(Package& pkg, std::vector<SheetEntry> sheets, const std::vector<std::string>& tileSheetPaths);
// The gamedata.ini path value of an interface sheet (4..137).
std::string interfaceSheetPath(int id);
// The menu background (sheet 88), shared with guibackground.png.
std::string menuBackgroundPng();

void addBackgrounds(Package& pkg);
void addFonts(Package& pkg);
void addSounds(Package& pkg);
// Key icons, scroll-mask background, logo, loading text, splash and the patch file.
void addScreens(Package& pkg);

// A review picture of the images in the package plus its previews.
bool writeContactSheet(const Package& pkg, const std::string& path);

}  // namespace ContentGen
