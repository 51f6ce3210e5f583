// Linked into every test program: the environment the tests expect, whether
// they run under ctest or straight from the shell.

#include <cstdlib>
#include <ctime>

#include "app/EngineHooks.h"

namespace {
struct TestEnvironment {
    TestEnvironment()
    {
        setenv("TZ", "UTC", 1);
        tzset();
        // Real but silent sound unless a test asks for another driver.
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Tests start engine services without the application; they get the
        // game's hooks all the same.
        MyPsVitaGame::installEngineHooks();
    }
};
TestEnvironment s_environment;
}

// The system's D-Bus library keeps a small allocation SDL's video start-up
// makes; it is not ours to free. Read by the leak checker of sanitizer builds.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus\n";
}
