#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/FramerateCounter.h"
#include "zx/clock.h"
#include "zx/framerate_throttler.h"

namespace {

// A scripted clock for the throttler: 1,000,000 ticks per second; a 1 ms
// sleep moves it by 1000 ticks, a yield by 100.
struct ScriptedClock {
    static uint64_t now;
    static std::string log;  // 'S' per 1 ms sleep, 'y' per yield
    static uint64_t counter() { return now; }
    static uint64_t frequency() { return 1000000; }
    static void delay(unsigned ms)
    {
        log += ms ? 'S' : 'y';
        now += ms ? 1000 * ms : 100;
    }
};
uint64_t ScriptedClock::now = 0;
std::string ScriptedClock::log;

const FramerateThrottler::TimeSource SCRIPTED = {&ScriptedClock::counter, &ScriptedClock::frequency,
                                                 &ScriptedClock::delay};

size_t countOf(const std::string& s, char c) { return (size_t)std::count(s.begin(), s.end(), c); }

}  // namespace

TEST(FramerateThrottler, SleepsCoarselyThenYieldsUpToThePeriod)
{
    ScriptedClock::now = 5000;
    ScriptedClock::log.clear();
    FramerateThrottler scripted(60, SCRIPTED);
    scripted.throttle();  // first frame: only stores the counter
    EXPECT_EQ(ScriptedClock::log, "");

    ScriptedClock::now += 10000;
    scripted.throttle();
    const std::string& log = ScriptedClock::log;
    // 6666 ticks remain: sleeps while more than 2000 remain (5 sleeps leave
    // 1666), then yields in runs of ten until the period has passed.
    EXPECT_EQ(log.substr(0, 5), "SSSSS");
    EXPECT_EQ(countOf(log, 'S'), 5u);
    EXPECT_EQ(countOf(log, 'y') % 10, 0u);
    EXPECT_EQ(log.size(), 5u + 20u);
    EXPECT_EQ(ScriptedClock::now, 5000u + 10000u + 5000u + 2000u);

    // The next period is measured from where this wait ended.
    uint64_t ended = ScriptedClock::now;
    ScriptedClock::log.clear();
    ScriptedClock::now = ended + 16000;
    scripted.throttle();
    EXPECT_EQ(ScriptedClock::log, std::string(10, 'y'));
}

TEST(FramerateThrottler, LateOrBackwardsCallsReturnAtOnce)
{
    struct Case { uint64_t first, second; };
    const Case cases[] = {
        {1000, 1000 + 16666},   // exactly one period later
        {1000, 1000 + 50000},   // more than a period
        {90000, 40000},         // the counter went backwards
    };
    for (const Case& c : cases) {
        ScriptedClock::log.clear();
        FramerateThrottler scripted(60, SCRIPTED);
        ScriptedClock::now = c.first;
        scripted.throttle();
        ScriptedClock::now = c.second;
        scripted.throttle();
        EXPECT_EQ(ScriptedClock::log, "") << c.first << " -> " << c.second;
        // The reading is stored: a call right after waits a whole period
        // (15 sleeps to 15000 ticks, then two runs of yields to 17000).
        scripted.throttle();
        EXPECT_EQ(ScriptedClock::now - c.second, 17000u) << c.first << " -> " << c.second;
    }
}

TEST(FramerateThrottler, NeverWaitsOnTheSteppedClock)
{
    Zx::Clock::useStepped(0, false);
    Zx::Clock::stepFrame();
    FramerateThrottler throttler(60);
    for (int i = 0; i < 3; ++i)
        throttler.throttle();  // would spin for ever if it waited on a clock that does not move
    EXPECT_EQ(Zx::Clock::counter(), Zx::Clock::frequency() / 60);
    Zx::Clock::useSystem();
}

TEST(FramerateCounter, RateOverTheLastTenFrames)
{
    struct Case { std::vector<uint64_t> frameMicros; int expected; };
    const std::vector<uint64_t> twentyFive = [] {
        std::vector<uint64_t> v(15, 40000);          // 25 fps, then
        v.insert(v.end(), 10, 16667);                // ten frames at 60 fps
        return v;
    }();
    const Case cases[] = {
        {{}, 0},                                      // no sample yet
        {std::vector<uint64_t>(10, 16667), 60},
        {{20000, 20000, 20000}, 50},                  // fewer than ten: their average
        {twentyFive, 60},                             // only the last ten count
        {{10000, 30000}, 50},                         // average 20 ms
        {{11900}, 84},                                // rounded to the nearest rate
    };
    for (const Case& c : cases) {
        Zx::Clock::useStepped(0, false);
        FramerateCounter counter;
        EXPECT_EQ(counter.getFramerate(), 0);
        counter.onFrame();  // the first call only starts the measurement
        for (uint64_t micros : c.frameMicros) {
            Zx::Clock::stepMicros(micros);
            counter.onFrame();
        }
        EXPECT_EQ(counter.getFramerate(), c.expected) << c.frameMicros.size() << " frames";
    }
    Zx::Clock::useSystem();
}

TEST(FramerateCounter, FramesWithoutElapsedTimeReportNoRate)
{
    Zx::Clock::useStepped(0, false);
    FramerateCounter counter;
    for (int i = 0; i < 5; ++i)
        counter.onFrame();
    EXPECT_EQ(counter.getFramerate(), 0);
    Zx::Clock::useSystem();
}
