#pragma once
// Stopwatch on the performance counter (through Zx::Clock, so tests can step it).

#include <cstdint>

#include "zx/clock.h"

namespace Zx {

class Timer {
public:
    Timer() : m_start(0), m_frequency(Clock::frequency()) {}
    ~Timer() {}

    static int initialize();

    // The frequency is re-read here too: static owners are built before a
    // test can switch the clock source.
    void start()
    {
        m_frequency = Clock::frequency();
        m_start = Clock::counter();
    }

    // Wrapping unsigned arithmetic, as the counter may be restarted by the
    // clock seam; every user restarts its timer far more often than it wraps.
    uint64_t queryMicros64() const
    {
        return ((Clock::counter() - m_start) * 1000000ULL) / m_frequency;
    }
    uint64_t querySeconds64() const { return queryMicros64() / 1000000ULL; }
    unsigned queryMillis() const { return (unsigned)(queryMicros64() / 1000ULL); }
    float querySecondsFloat() const { return (float)queryMicros64() * 1e-6f; }

private:
    uint64_t m_start;
    uint64_t m_frequency;
};

}  // namespace Zx
