// Saves changing progress and settings in a loop until it is killed: the
// generation n is in every word of the save image and in two settings keys,
// so a file that is not whole (short, or mixed from two writes) shows.
#include <cstdio>
#include <cstring>

#include "app/ConfigManager.h"
#include "data/game_data.h"
#include "zx/savedata.h"

using MyPsVitaGame::ConfigManager;

int main(int argc, char** argv)
{
    // The package folder is of no use here; only the user folder matters.
    MyPsVitaGame::GameData::overrideProgramDirectory(argc > 1 ? argv[1] : "/nonexistent");
    if (!freopen("/dev/null", "w", stdout))
        return 1;
    MyPsVitaGame::GameData::initializeFilesystem();
    ConfigManager::initialize();
    Zx::SaveData::initialize();
    Zx::SaveData* save = Zx::SaveData::instance();
    // A second section, after the changing one, ends every settings file written.
    ConfigManager::setVideoSettings(0, 0, 0);
    ConfigManager::setSoundSettings(0.3f, 0.8f);
    int n = save->getInt(0);
    for (;;) {
        ++n;
        for (int offset = 0; offset + 4 <= save->getLength(); offset += 4)
            save->setInt((unsigned)offset, n);
        save->autoSaveGame();
        ConfigManager::setVideoSettings(n % 16384, n % 16384, 0);
        fprintf(stderr, "%d\n", n);
    }
}
