/*
 * Brings up crash handling first, then the application, runs it until it returns or throws its
 * quit exception, and shuts it down; the exit handler releases SDL and the crash handler last,
 * after a failed start too.
 */
#include <SDL.h>

#include <cstdlib>

#include "app/application.h"
#include "app/crash.h"
#include "zx/common.h"

using MyPsVitaGame::Application;
using MyPsVitaGame::ApplicationQuitException;

namespace {
void onExit()
{
    SDL_Quit();
    CrashHandler_Free();
}
}  // namespace

int main(int, char**)
{
    CrashHandler_Init();
    atexit(onExit);
    if (!Application::initialize()) {
        Sys_Printf("Failed to initialize application\n");
        return -1;
    }
    Sys_Printf("## Tarvenix : INIT SUCCEEDED PLAY NOW ##\n");
    try {
        Application::instance()->run();
    } catch (const ApplicationQuitException&) {
        Sys_Printf("Application quit\n");
    }
    Application::shutdown();
    Sys_Printf("## Tarvenix : FINISHED LAME :( ##\n");
    return 0;
}
