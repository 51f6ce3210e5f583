// Fuzzes the background settings file through the registry's first batch.
#include "fuzz_support.h"
#include "data/game_data.h"

// Checks that, once a batch read from the input reports 1, layers 0 to 29 each have a background;
// after any other result the input is accepted without a lookup.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::registry().front().put(ContentFixture::BACKGROUNDS, FuzzSupport::bytesOf(data, size));
    if (FuzzSupport::registry().data()->loadFirstBatch() == 1) {
        for (unsigned layer = 0; layer < 30; ++layer)
            FUZZ_CHECK(FuzzSupport::registry().data()->getBackground(layer) != nullptr);
    }
    return 0;
}
