// Fuzzes the block settings and a level's block and entity lists (the input
// split at its first two NUL bytes), then walks the block window over the
// level: exchanging blocks, looking tiles up and drawing.
#include "fuzz_support.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "zx/renderer.h"

using MyPsVitaGame::LevelPlayed;

namespace {
const char* const PARTS[3] = {ContentFixture::BLOCKS, "levels/l001.txt", "levels/e001.txt"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::registry();
    LevelPlayed::onActivate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = FuzzSupport::bytesOf(data, size);
    size_t start = 0;
    for (const char* part : PARTS) {
        const size_t end = std::min(input.find('\0', start), input.size());
        FuzzSupport::registry().front().put(part, input.substr(std::min(start, input.size()), end - std::min(start, input.size())));
        start = end + 1;
    }
    MyPsVitaGame::GameData* registry = FuzzSupport::registry().data();
    if (registry->loadSecondBatch() != 1 || registry->loadThirdBatch() != 1)
        return 0;
    LevelPlayed* level = LevelPlayed::instance();
    level->setCurrentLevel(1);
    level->setupBlockStream(1);
    Zx::Renderer* renderer = Zx::Renderer::instance();
    for (int step = 0; step < 60; ++step) {
        renderer->setCamera(step * 250, 0);
        level->onUpdate();
        int opaque = 0;
        for (float y : {0.0f, 300.0f, 424.0f, 900.0f})
            level->getTileAt((float)step * 250.0f + 10.0f, y, &opaque);
        renderer->beginFrame();
        level->onRender();
        renderer->endFrame();
    }
    renderer->setCamera(0, 0);
    return 0;
}
