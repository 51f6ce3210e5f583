// Animation and trick records, and the frame stepper on the stepped clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skater/PlayerTrick.h"
#include "world/Animation.h"
#include "world/AnimationController.h"
#include "zx/clock.h"

using namespace MyPsVitaGame;

namespace {

// Time moves in these tests only when stepMicros is called, so each frame change falls on an exact
// call. The clock is switched through static functions and outlives the fixture, so TearDown must
// hand it back to the system.
class SteppedClock : public ::testing::Test {
protected:
    void SetUp() override { Zx::Clock::useStepped(0, false); }
    void TearDown() override { Zx::Clock::useSystem(); }
};

}  // namespace

TEST(AnimationRecord, CreateScalesTheFrameTimeAndCutsTheName)
{
    // The stored time is three quarters of the given one, rounded down: 133 gives 99.75 and is
    // kept as 99, and 1 ends up as 0.
    struct Case {
        int duration, expected;
    } cases[] = {{100, 75}, {80, 60}, {133, 99}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        Animation a;
        EXPECT_EQ(1, a.create("Ollie", 8, c.duration, 1, 0, 3, 2));
        EXPECT_EQ(c.expected, a.frameDuration) << c.duration;
        EXPECT_STREQ("Ollie", a.name);
        EXPECT_EQ(8, a.maxFrames);
        EXPECT_EQ(1, a.oscillate);
        EXPECT_EQ(0, a.isLooping);
        EXPECT_EQ(3, a.frameRow);
        EXPECT_EQ(2, a.frameCol);
    }
    Animation a;
    EXPECT_STREQ("", a.name);
    // Thirty characters come back as 24. The comparison reads up to the terminating zero, so it
    // also fails if the cut name has none.
    a.create(std::string(30, 'k').c_str(), 1, 100, 0, 1, 0, 0);
    EXPECT_EQ(std::string(24, 'k'), a.name);
}

TEST(TrickRecord, DigitsAndCreate)
{
    // Digits come most significant first. Zero must yield one digit, not an empty list, and
    // 4000000000 is beyond a signed 32-bit int, so the split has to stay unsigned.
    struct Case {
        unsigned value;
        std::vector<int> digits;
    } cases[] = {{1342, {1, 3, 4, 2}},
                 {7, {7}},
                 {0, {0}},
                 {10, {1, 0}},
                 {4000000000u, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(c.digits, PlayerTrick::digits(c.value)) << c.value;

    PlayerTrick t;
    EXPECT_STREQ("", t.name);
    EXPECT_TRUE(t.thumbstickSequence.empty());
    // The sequence 4213 has four digits while the length passed is 3; both are stored as given.
    EXPECT_EQ(1, t.create(std::string(30, 'f').c_str(), 21, 2.5f, 1, 3, 4213, 3, 1, 2));
    EXPECT_EQ(std::string(24, 'f'), t.name);
    EXPECT_EQ(21u, t.animation);
    EXPECT_FLOAT_EQ(2.5f, t.scoreModifier);
    EXPECT_EQ(1u, t.landDirection);
    EXPECT_EQ(3u, t.type);
    EXPECT_EQ((std::vector<int>{4, 2, 1, 3}), t.thumbstickSequence);
    EXPECT_EQ(3u, t.sequenceLength);
    EXPECT_EQ(1u, t.extraSpin);
    EXPECT_EQ(2u, t.spriteSheet);
    // A second create replaces the sequence.
    t.create("Kickflip", 1, 1.0f, 0, 0, 12, 2, 0, 1);
    EXPECT_EQ((std::vector<int>{1, 2}), t.thumbstickSequence);
}

TEST_F(SteppedClock, FrameSequences)
{
    // A looping run of 4 wraps when it would reach frame 3, so 3 is never seen, while the single
    // run stops on it. The single run's finished flag comes one call after its last frame, and its
    // loop count keeps rising while the picture stands. Ping-pong turns at both ends and neither
    // finishes nor counts.
    struct Case {
        const char* name;
        int frames, looping, oscillate;
        std::vector<int> shown;     // the frame after each call, one frame time apart
        std::vector<int> finished;  // the finished flag after each call
        std::vector<int> loops;     // the loop count after each call
    } cases[] = {
        {"looping 4", 4, 1, 0, {1, 2, 0, 1, 2, 0}, {0, 0, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 2}},
        {"looping 1", 1, 1, 0, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}},
        {"once 4", 4, 0, 0, {1, 2, 3, 3, 3}, {0, 0, 0, 1, 1}, {0, 0, 0, 1, 2}},
        {"ping-pong 4", 4, 0, 1, {1, 2, 3, 2, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationController a;
        a.m_frameCount = c.frames;
        a.m_isLooping = c.looping;
        a.m_oscillate = c.oscillate;
        a.m_frameDurationMs = 60;
        a.m_timer.start();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            // This is exactly the 60 ms frame time, so an elapsed time equal to the duration must
            // already advance the frame.
            Zx::Clock::stepMicros(60000);
            a.onAnimate();
            EXPECT_EQ(c.shown[i], a.getCurrentFrame()) << i;
            EXPECT_EQ(c.finished[i], a.m_isFinished) << i;
            EXPECT_EQ(c.loops[i], a.m_loopCount) << i;
        }
    }
}

TEST_F(SteppedClock, AtMostOneFramePerCallAndTheRestIsDropped)
{
    AnimationController a;
    a.m_frameCount = 10;
    a.m_frameDurationMs = 75;
    a.m_timer.start();
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        Zx::Clock::stepMicros(16000);
        a.onAnimate();
        frames.push_back(a.getCurrentFrame());
    }
    // 80 ms pass at the fifth call; the 5 ms beyond are not carried over.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}), frames);

    // A whole second holds thirteen frame times of 75 ms, yet one call goes only from 2 to 3.
    Zx::Clock::stepMicros(1000000);
    a.onAnimate();
    EXPECT_EQ(3, a.getCurrentFrame());
}

TEST(AnimationControllerFrames, SetCurrentFrameStaysInRange)
{
    AnimationController a;
    EXPECT_EQ(1, a.m_step);
    EXPECT_EQ(60, a.m_frameDurationMs);
    EXPECT_EQ(1, a.m_isLooping);
    a.m_frameCount = 4;
    // One controller takes the cases in order: after 2 is set, -1 and 4 are refused and 2 stays,
    // not clamped to 0 or 3.
    struct Case {
        int frame, expected;
    } cases[] = {{2, 2}, {-1, 2}, {4, 2}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        a.setCurrentFrame(c.frame);
        EXPECT_EQ(c.expected, a.getCurrentFrame()) << c.frame;
    }
}
