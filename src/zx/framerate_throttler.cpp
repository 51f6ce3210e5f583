#include "zx/framerate_throttler.h"

#include "zx/clock.h"

namespace {
const FramerateThrottler::TimeSource s_programClock = {&Zx::Clock::counter, &Zx::Clock::frequency,
                                                       &Zx::Clock::delayMillis};
}

FramerateThrottler::FramerateThrottler(int fps) : FramerateThrottler(fps, s_programClock)
{
    m_programClock = true;
}

FramerateThrottler::FramerateThrottler(int fps, const TimeSource& source)
    : m_lastCounter(0), m_frequency(source.frequency()), m_targetFps(fps), m_source(source), m_programClock(false)
{
}

void FramerateThrottler::throttle()
{
    uint64_t c = m_source.counter();
    // A stepped test clock only moves between frames: waiting on it would never end.
    if (m_lastCounter == 0 || m_targetFps <= 0 || (m_programClock && Zx::Clock::isStepped())) {
        m_lastCounter = c;
        return;
    }

    const uint64_t period = m_frequency / (uint64_t)m_targetFps;
    const uint64_t nearThreshold = m_frequency * 2 / 1000;
    while (c >= m_lastCounter && c - m_lastCounter < period) {
        uint64_t remaining = period - (c - m_lastCounter);
        if (remaining <= nearThreshold) {
            // Close to the boundary: yield only, a real sleep would overshoot.
            for (int i = 0; i < 10; ++i)
                m_source.delayMillis(0);
        } else {
            m_source.delayMillis(1);
        }
        c = m_source.counter();
    }
    // From the moment the wait ended, so a late frame does not shorten the next.
    m_lastCounter = c;
}
