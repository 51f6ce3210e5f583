/*
 * Starts SDL's timer subsystem; initialize() returns SDL_Init()'s result, zero on success.
 */
#include "zx/timer.h"

#include <SDL.h>

namespace Zx {
int Timer::initialize()
{
    return SDL_Init(SDL_INIT_TIMER);
}
}
