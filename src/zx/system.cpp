/*
 * Starts the requested services one after another and notes each one that came up in a bit mask,
 * from which shutdown() knows what to stop. A service that fails ends initialize() with 0, but
 * those started before it stay up and stay in the mask, so the caller still has to run shutdown().
 * The file system and settings are set up even when no service is asked for.
 */
#include "zx/system.h"

#include <cstdio>

#include "zx/game_hooks.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"
#include "zx/timer.h"

namespace Zx {

int System::s_servicesMask = 0;

System::InitParams::InitParams() : services(SERVICE_RENDERER | SERVICE_INPUT | SERVICE_TIMER) {}

int System::initialize(const InitParams& params)
{
    if (params.services & SERVICE_TIMER) {
        Timer::initialize();
        s_servicesMask |= SERVICE_TIMER;
    }
    if (params.services & SERVICE_INPUT) {
        if (!InputManager::initialize(params.input)) {
            fprintf(stderr, "Cannot initialize the input manager\n");
            return 0;
        }
        s_servicesMask |= SERVICE_INPUT;
    }
    if (params.services & SERVICE_NETWORK) {
        if (!initializeNetwork()) {
            fprintf(stderr, "Cannot initialize the network manager\n");
            return 0;
        }
        s_servicesMask |= SERVICE_NETWORK;
    }
    // Start-up goes on without a package or settings; what needs them fails later.
    gameHooks().mountFileSystem();
    gameHooks().loadSettings();
    // The window takes its size and mode from the settings, so it comes last.
    if (params.services & SERVICE_RENDERER) {
        if (!Renderer::initialize(params.renderer)) {
            fprintf(stderr, "Cannot initialize the renderer\n");
            return 0;
        }
        s_servicesMask |= SERVICE_RENDERER;
    }
    return 1;
}

void System::shutdown()
{
    if (s_servicesMask & SERVICE_NETWORK)
        shutdownNetwork();
    if (s_servicesMask & SERVICE_INPUT)
        InputManager::shutdown();
    if (s_servicesMask & SERVICE_RENDERER)
        Renderer::shutdown();
    // The timer has no stop step here, only its bit is cleared. With the mask at 0, a second
    // shutdown() does nothing.
    s_servicesMask = 0;
}

}  // namespace Zx
