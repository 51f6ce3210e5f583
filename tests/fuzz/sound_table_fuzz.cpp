// Fuzzes the sound table reader with any config.txt.
#include "fuzz_support.h"
#include "zx/ngs_config.h"

// Checks that a table reported as read (result 0) is not null and has 0 to MAX_VOICES entries; any
// other result ends the run without looking at it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::files();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::files().put("settings/config.txt", FuzzSupport::bytesOf(data, size));
    NgsConfig config;
    ConfigData* table = nullptr;
    if (config.readConfigData(&table) == 0) {
        FUZZ_CHECK(table != nullptr);
        FUZZ_CHECK(table->count >= 0 && table->count <= NgsConfig::MAX_VOICES);
    }
    return 0;
}
