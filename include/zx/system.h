#pragma once
// Starts and stops the engine services in a fixed order and remembers which
// of them came up.

#include "zx/input_manager.h"

namespace Zx {

class System {
public:
    enum Service {
        SERVICE_RENDERER = 1,
        SERVICE_INPUT = 2,
        SERVICE_NETWORK = 4,
        SERVICE_TIMER = 8
    };

    // The renderer's start-up values; the trailing three are unused on the desktop.
    struct RendererParams {
        float canvasWidth;
        float canvasHeight;
        unsigned framesInFlight;
        unsigned maxInstanceCount;
        unsigned instanceBufferCount;
        unsigned gpuHeapSize;
        unsigned gpuStackSize;
        unsigned gpuFlags;
    };

    struct InitParams {
        int services;
        RendererParams renderer;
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
