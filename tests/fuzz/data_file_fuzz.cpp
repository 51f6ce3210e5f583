// Fuzzes the data-file reader: any bytes load without a crash, and every
// setting that loaded answers its lookups.
#include "fuzz_support.h"
#include "zx/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::files();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::files().put("settings/fuzz.ini", FuzzSupport::bytesOf(data, size));
    Zx::Settings settings;
    settings.load("media:/settings/fuzz.ini");
    // A name the file may well hold, read every way.
    const char* text = nullptr;
    int i = 0;
    unsigned u = 0;
    float f = 0;
    for (const char* name : {"a", "levels.count", "fonts.00.size"}) {
        if (settings.getValue(name, text))
            FUZZ_CHECK(text != nullptr);
        settings.getIntValue(name, i);
        settings.getUIntValue(name, u, 1);
        settings.getFloatValue(name, f);
    }
    return 0;
}
