#pragma once
// Holds the frame rate down to a target when vertical sync does not.

#include <cstdint>

class FramerateThrottler {
public:
    // Where the throttler reads time and how it waits. The default is the
    // program's clock; tests hand in a scripted one.
    struct TimeSource {
        uint64_t (*counter)();
        uint64_t (*frequency)();
        void (*delayMillis)(unsigned ms);
    };

    explicit FramerateThrottler(int fps);
    FramerateThrottler(int fps, const TimeSource& source);
    ~FramerateThrottler() {}

    // Waits until one frame period has passed since the previous call.
    void throttle();

private:
    uint64_t m_lastCounter;  // 0 = no frame yet
    uint64_t m_frequency;
    int m_targetFps;
    TimeSource m_source;
    bool m_programClock;
};
