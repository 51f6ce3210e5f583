#pragma once
// Starts and stops the engine services in a fixed order and remembers which
// of them came up.

#include "zx/input_manager.h"
#include "zx/renderer.h"

namespace Zx {

class System {
public:
    enum Service {
        SERVICE_RENDERER = 1,
        SERVICE_INPUT = 2,
        SERVICE_NETWORK = 4,
        SERVICE_TIMER = 8
    };

    struct InitParams {
        int services;
        Renderer::InitParams renderer;
        InputManager::InitParams input;
        InitParams();
    };

    static int initialize(const InitParams& params);
    static void shutdown();
    static int initializeNetwork();
    static void shutdownNetwork();

    static int servicesMask() { return s_servicesMask; }

private:
    static int s_servicesMask;
};

}  // namespace Zx
