// Fuzzes the background settings file through the registry's first batch.
#include "fuzz_support.h"
#include "data/game_data.h"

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
    s_registry->front().put(ContentFixture::BACKGROUNDS, FuzzSupport::bytesOf(data, size));
    if (s_registry->data()->loadFirstBatch() == 1) {
        for (unsigned layer = 0; layer < 30; ++layer)
            FUZZ_CHECK(s_registry->data()->getBackground(layer) != nullptr);
    }
    return 0;
}
