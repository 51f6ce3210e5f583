// Fuzzes the sprite-sheet patch file: the registry starts with any
// spritesheetpatch.json and pastes whatever patches it lists.
#include "fuzz_support.h"
#include "data/game_data.h"

using MyPsVitaGame::GameData;

namespace {
FuzzSupport::Registry* s_registry;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    s_registry = new FuzzSupport::Registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    s_registry->front().put(ContentFixture::PATCHES, FuzzSupport::bytesOf(data, size));
    GameData::shutdown();
    FUZZ_CHECK(GameData::initialize() == 1);
    GameData::instance()->updatePatchedBitmaps();
    return 0;
}
