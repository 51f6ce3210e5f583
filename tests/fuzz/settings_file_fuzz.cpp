// Fuzzes the settings file: any tarvenix.ini starts with values in range,
// and what is saved reads back the same (floats to the six decimals the file
// keeps).
#include <cmath>

#include "fuzz_support.h"
#include "app/ConfigManager.h"

using MyPsVitaGame::ConfigManager;

namespace {

struct Values {
    int width, height, fullscreen;
    float music, sfx;
    ConfigManager::KeyMap keys;
    unsigned language;
    int useSystem;
    int fboWidth, fboHeight, fbo, resizable, stats;
};

Values read()
{
    Values v;
    ConfigManager::getVideoSettings(v.width, v.height, v.fullscreen);
    ConfigManager::getSoundSettings(v.music, v.sfx);
    ConfigManager::getKeySettings(v.keys);
    ConfigManager::getLanguageSettings(v.language, v.useSystem);
    ConfigManager::getFBOSize(v.fboWidth, v.fboHeight);
    v.fbo = ConfigManager::isFBOEnabled();
    v.resizable = ConfigManager::isResizingEnabled();
    v.stats = ConfigManager::doShowRenderStats();
    return v;
}

bool sameToSixDecimals(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

// A fresh manager reading the file in the user folder; the old one saves as
// it goes, so the input is written after.
void restart(const std::string* input)
{
    ConfigManager::shutdown();
    if (input)
        TestSupport::writeFile(FuzzSupport::mounted().userDir() + "/tarvenix.ini", *input);
    ConfigManager::initialize();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::mounted();
    ConfigManager::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzSupport::bytesOf(data, size);
    restart(&input);
    const Values first = read();
    FUZZ_CHECK(first.music >= 0.0f && first.music <= 1.0f);
    FUZZ_CHECK(first.sfx >= 0.0f && first.sfx <= 1.0f);
    FUZZ_CHECK(first.width >= 0 && first.height >= 0);

    FUZZ_CHECK(ConfigManager::saveSettings() == 1);
    restart(nullptr);
    const Values again = read();
    FUZZ_CHECK(again.width == first.width && again.height == first.height && again.fullscreen == first.fullscreen);
    FUZZ_CHECK(sameToSixDecimals(again.music, first.music) && sameToSixDecimals(again.sfx, first.sfx));
    FUZZ_CHECK(again.keys == first.keys);
    FUZZ_CHECK(again.language == first.language && again.useSystem == first.useSystem);
    FUZZ_CHECK(again.fboWidth == first.fboWidth && again.fboHeight == first.fboHeight);
    FUZZ_CHECK(again.fbo == first.fbo && again.resizable == first.resizable && again.stats == first.stats);
    return 0;
}
