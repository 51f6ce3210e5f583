/*
 * Gives the program its time, either from the system or from a stepped counter that moves only
 * when told to. useStepped() and useSystem() switch between them, and the other functions follow
 * the s_stepped flag, so counter() and frequency() must be read in the same mode.
 */
#include "zx/clock.h"

#include <SDL.h>
#include <ctime>

namespace Zx {
namespace Clock {
namespace {
// 60,000,000 counts per second: a frame of 1/60 s is exactly one million counts.
const uint64_t STEPPED_FREQUENCY = 60000000ULL;

bool s_stepped = false;
bool s_autoStep = false;
uint64_t s_steppedCounter = 0;
uint64_t s_utcAtZero = 0;
}

uint64_t counter()
{
    return s_stepped ? s_steppedCounter : SDL_GetPerformanceCounter();
}

uint64_t frequency()
{
    return s_stepped ? STEPPED_FREQUENCY : SDL_GetPerformanceFrequency();
}

uint64_t utcSeconds()
{
    if (s_stepped)
        return s_utcAtZero + s_steppedCounter / STEPPED_FREQUENCY;
    return (uint64_t)time(nullptr);
}

void delayMillis(unsigned ms)
{
    if (s_stepped)
        return;  // stepped time never waits; the test decides how time moves
    SDL_Delay(ms);
}

void onFrameEnd()
{
    // Without automatic steps, time stands still until stepMicros() or stepFrame() is called.
    if (s_stepped && s_autoStep)
        stepFrame();
}

void useStepped(uint64_t utcStart, bool autoStep)
{
    s_stepped = true;
    s_autoStep = autoStep;
    s_steppedCounter = 0;
    s_utcAtZero = utcStart;
}

void useSystem()
{
    s_stepped = false;
    s_autoStep = false;
}

bool isStepped() { return s_stepped; }

void stepMicros(uint64_t micros)
{
    s_steppedCounter += micros * (STEPPED_FREQUENCY / 1000000ULL);
}

void stepFrame()
{
    s_steppedCounter += STEPPED_FREQUENCY / 60;
}

void setUtcSeconds(uint64_t utc)
{
    // Works back to the time at counter zero: after 120,000,000 counts, which are 2 seconds,
    // setting 1000 stores 998, and utcSeconds() then returns 1000.
    s_utcAtZero = utc - s_steppedCounter / STEPPED_FREQUENCY;
}

}  // namespace Clock
}  // namespace Zx
