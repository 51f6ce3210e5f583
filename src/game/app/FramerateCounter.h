#pragma once
// Measures the achieved frame rate over the last ten frames.

#include <cstdint>

class FramerateCounter {
public:
    FramerateCounter();
    ~FramerateCounter() {}

    void onFrame();  // once per frame
    void sample(unsigned long long ticks);
    int getFramerate() const;

private:
    static const int SAMPLE_COUNT = 10;

    unsigned long long m_samples[SAMPLE_COUNT];
    int m_sampleCount;  // keeps counting past SAMPLE_COUNT
    float m_sampleSum;
    uint64_t m_lastCounter;
    uint64_t m_frequency;
    bool m_started;
};
