#include "zx/system.h"

#include <cstdio>

#include "ConfigManager.h"
#include "game_data.h"
#include "zx/input_manager.h"
#include "zx/timer.h"

namespace Zx {

int System::s_servicesMask = 0;

System::InitParams::InitParams() : services(SERVICE_RENDERER | SERVICE_INPUT | SERVICE_TIMER)
{
    renderer.canvasWidth = 960.0f;
    renderer.canvasHeight = 544.0f;
    renderer.framesInFlight = 2;
    renderer.maxInstanceCount = 1024;
    renderer.instanceBufferCount = 96;
    renderer.gpuHeapSize = 0x6000000;
    renderer.gpuStackSize = 0x200000;
    renderer.gpuFlags = 1;
}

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
    MyPsVitaGame::GameData::initializeFilesystem();
    MyPsVitaGame::ConfigManager::initialize();
    return 1;
}

void System::shutdown()
{
    if (s_servicesMask & SERVICE_NETWORK)
        shutdownNetwork();
    if (s_servicesMask & SERVICE_INPUT)
        InputManager::shutdown();
    s_servicesMask = 0;
}

}  // namespace Zx
