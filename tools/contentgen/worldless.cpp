// Weak stand-ins for the world-content entry points, so the generator links
// while those sources are still being written; the real definitions in the
// world_*.cpp files replace them. A package built with these lacks sheets
// 0..3, the tile sheets and every world file, which the package test reports.
#include "world.h"

namespace ContentGen {

__attribute__((weak)) void addWorldContent(Package&) {}
__attribute__((weak)) std::vector<SheetEntry> worldSpriteSheets() { return {}; }
__attribute__((weak)) std::vector<std::string> worldTileSheetPaths() { return {}; }

}  // namespace ContentGen
