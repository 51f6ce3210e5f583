#pragma once
// The one time source of the program. Every wall-clock read (timers, frame
// pacing, tweens, animation frames, the network layer's calendar time) goes
// through here, so tests can swap in a clock they step frame by frame.

#include <cstdint>

namespace Zx {
namespace Clock {

uint64_t counter();          // performance-counter value
uint64_t frequency();        // counts per second
uint64_t utcSeconds();       // calendar time, UTC seconds since 1970
void delayMillis(unsigned ms);

// Called once at the end of every frame (nested frames included).
void onFrameEnd();

// Test seam: a clock that only moves when told to. utcStart is the calendar
// time at counter 0. With autoStep, every onFrameEnd advances 1/60 s.
void useStepped(uint64_t utcStart, bool autoStep);
void useSystem();
bool isStepped();
void stepMicros(uint64_t micros);
void stepFrame();            // exactly 1/60 s
void setUtcSeconds(uint64_t utc);  // jumps the calendar time of the stepped clock

}  // namespace Clock
}  // namespace Zx
