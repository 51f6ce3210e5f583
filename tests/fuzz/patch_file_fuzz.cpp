// Fuzzes the sprite-sheet patch file: the registry starts with any
// spritesheetpatch.json and pastes whatever patches it lists.
#include "fuzz_support.h"
#include "data/game_data.h"

using MyPsVitaGame::GameData;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::registry().front().put(ContentFixture::PATCHES, FuzzSupport::bytesOf(data, size));
    GameData::shutdown();
    FUZZ_CHECK(GameData::initialize() == 1);
    GameData::instance()->updatePatchedBitmaps();
    return 0;
}
