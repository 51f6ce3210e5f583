// tarvenix_contentgen: writes the game's content package.
//   tarvenix_contentgen <out.pak>                  the package
//   tarvenix_contentgen --contact-sheet <out.png>  a review picture of its images
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "modules.h"
#include "package.h"
#include "world.h"

using namespace ContentGen;

namespace {

void buildPackage(Package& pkg) {
    std::vector<SheetEntry> sheets = interfaceSpriteSheets();
    std::vector<SheetEntry> world = worldSpriteSheets();
    sheets.insert(sheets.end(), world.begin(), world.end());
    std::vector<std::string> tilePaths = worldTileSheetPaths();
    addGameData(pkg, sheets, tilePaths);

    // Each part writes distinct files, so they run side by side.
    std::vector<std::function<void()>> parts = {
        [&] { addInterfaceSheets(pkg); },
        [&] { addBackgrounds(pkg); },
        [&] { addFonts(pkg); },
        [&] { addSounds(pkg); },
        [&] { addScreens(pkg); },
        [&] { addWorldContent(pkg); },
    };
    std::vector<std::thread> threads;
    for (auto& part : parts) threads.emplace_back(part);
    for (auto& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    bool contact = argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0;
    if (!(argc == 2 || contact)) {
        std::fprintf(stderr, "usage: %s <pak0.pak> | --contact-sheet <picture.png>\n", argv[0]);
        return 2;
    }
    Package pkg;
    buildPackage(pkg);
    if (contact) return writeContactSheet(pkg, argv[2]) ? 0 : 1;
    return pkg.writeZip(argv[1]) ? 0 : 1;
}
