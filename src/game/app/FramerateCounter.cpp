/*
 * Turns the ticks between successive onFrame calls into a rate, using a ring of samples and a
 * running sum. getFramerate divides the counter frequency by the average sample.
 */
#include "FramerateCounter.h"

#include <cmath>

#include "zx/clock.h"

FramerateCounter::FramerateCounter()
    : m_samples(), m_sampleCount(0), m_sampleSum(0.0f), m_lastCounter(0), m_frequency(0), m_started(false)
{
}

void FramerateCounter::onFrame()
{
    uint64_t now = Zx::Clock::counter();
    // The first call has no earlier reading, so it sets the baseline and adds no sample.
    if (!m_started) {
        m_frequency = Zx::Clock::frequency();
        m_started = true;
    } else {
        sample(now - m_lastCounter);
    }
    m_lastCounter = now;
}

void FramerateCounter::sample(unsigned long long ticks)
{
    int slot = m_sampleCount % SAMPLE_COUNT;
    // Once the ring is full, the slot holds the oldest sample: the eleventh replaces slot 0.
    if (m_sampleCount >= SAMPLE_COUNT)
        m_sampleSum -= (float)m_samples[slot];
    m_samples[slot] = ticks;
    m_sampleSum += (float)ticks;
    ++m_sampleCount;
}

int FramerateCounter::getFramerate() const
{
    if (m_sampleCount == 0)
        return 0;
    int held = m_sampleCount < SAMPLE_COUNT ? m_sampleCount : SAMPLE_COUNT;
    float average = m_sampleSum / (float)held;
    if (average <= 0.0f)
        return 0;
    // Adding a half before truncating rounds to nearest: 59.6 gives 60.
    return (int)truncf(0.5f + (float)m_frequency / average);
}
