// Stick-sequence detection through the real input path on the stepped clock:
// exact and forgiving matches, shoulder variants, the hold window of later
// directions, releases that give nothing, and every matchable trick of our
// own package selected by its own sequence.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "game_harness.h"
#include "data/game_data.h"
#include "skater/PlayerTrick.h"
#include "skater/ThumbStickSequenceDetector.h"
#include "zx/clock.h"
#include "zx/input_manager.h"

using namespace MyPsVitaGame;
using Zx::InputManager;

namespace {

// Feeds scripted key presses to the stick-sequence detector and checks which trick number it
// returns. play() turns a list of holds into frames, each pressing keys, sampling the input,
// stepping the clock and polling the detector once, and collects the non-zero results. The fixture
// tests run on a package of 52 tricks written in SetUp, of which a small table gets real
// sequences; the last test starts the game harness and uses the records it loads. Detector, clock
// and input manager are shared state, so a sequence carries on from one play() call to the next
// until a release or a reset ends it.
const int NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4;
// Used as bit masks: play() tests each with &, so L | R means both shoulders held and 0 neither.
const unsigned L = InputManager::BUTTON_L, R = InputManager::BUTTON_R;

// One stretch of frames with a direction (NONE: released) and shoulders held.
struct Hold {
    int direction;
    int frames;
    unsigned shoulders;
};

// Indexed by direction, so the order must follow UP to RIGHT above and the keys must agree with
// bindDefaultKeys(). Slot 0 only fills the place of NONE, which play() never looks up.
const SDL_Scancode DIRECTION_KEYS[5] = {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A,
                                        SDL_SCANCODE_D};

// The default bindings: W A S D the stick, Left and Right arrows the shoulders.
void bindDefaultKeys()
{
    // The arrow keys are not the stick here: SDL_SCANCODE_LEFT is the left shoulder, while LEFT as
    // a direction is the A key.
    std::map<InputManager::Button, SDL_Scancode> keys = {
        {InputManager::BUTTON_UP, SDL_SCANCODE_W},     {InputManager::BUTTON_DOWN, SDL_SCANCODE_S},
        {InputManager::BUTTON_LEFT, SDL_SCANCODE_A},   {InputManager::BUTTON_RIGHT, SDL_SCANCODE_D},
        {InputManager::BUTTON_CROSS, SDL_SCANCODE_DOWN}, {InputManager::BUTTON_L, SDL_SCANCODE_LEFT},
        {InputManager::BUTTON_R, SDL_SCANCODE_RIGHT},  {InputManager::BUTTON_RESTART, SDL_SCANCODE_R}};
    InputManager::instance()->updateKeyboardMapping(keys);
}

// Plays the holds frame by frame (input sampled, clock stepped by 1/60 s,
// detector polled) and returns every non-zero result in order.
std::vector<int> play(TestSupport::ScriptedInput& input, const std::vector<Hold>& holds)
{
    std::vector<int> results;
    for (const Hold& h : holds) {
        for (int f = 0; f < h.frames; ++f) {
            // Keys are rebuilt from nothing on each frame, so a hold can't leak into the next one.
            // Nothing is released after the last frame, which lets a later call continue the same
            // sequence.
            input.releaseAll();
            if (h.direction != NONE)
                input.press(DIRECTION_KEYS[h.direction]);
            if (h.shoulders & L)
                input.press(SDL_SCANCODE_LEFT);
            if (h.shoulders & R)
                input.press(SDL_SCANCODE_RIGHT);
            // The order matters: the keys must be sampled and the clock advanced before the
            // detector is polled, so that it judges this frame's input and time.
            InputManager::instance()->update();
            Zx::Clock::stepFrame();
            const int result = ThumbStickSequenceDetector::instance()->onUpdate();
            if (result)
                results.push_back(result);
        }
    }
    return results;
}

std::string trickKey(unsigned n, const char* field)
{
    // Three digits padded with zeros, so trick 2 and "sequenceLength" give
    // "tricks.002.sequenceLength".
    return ContentFixture::keyName("tricks.%03u.", n) + field;
}

// Sequences of the fixture's tricks; every other record has length 0.
struct FixtureTrick {
    // The sequence is written as decimal digits, first direction first: 21 is DOWN then UP. The
    // length says how many of those digits are compared.
    unsigned id, sequence, length;
};
const FixtureTrick FIXTURE_TRICKS[] = {
    {1, 1, 1},    {35, 3, 1},  {4, 4, 1},   {2, 21, 2},  {3, 24, 2},  {5, 32, 2},  {26, 31, 2},
    {10, 214, 3}, {13, 3412, 4},
    {22, 1342, 3},  // compared on its first three directions
    {23, 43, 5},    // longer than its digits: never matched
    {16, 12, 0},    // length 0: never matched
};

class DetectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before anything is mounted, so that time moves only by the steps play() makes and
        // hold times come out the same on each run.
        Zx::Clock::useStepped(0, false);
        ContentFixture::Package package = ContentFixture::standard();
        ContentFixture::Ini& tricks = package.ini[ContentFixture::TRICKS];
        // The count must go past the highest number the tests expect, 35, which also leaves room
        // for the shoulder variants up to 30.
        tricks["tricks.count"] = "52";
        for (unsigned n = 0; n < 52; ++n) {
            tricks[trickKey(n, "tricksName")] = ContentFixture::keyName("Trick %u", n);
            for (const char* field : {"animation", "landDirection", "type", "extraSpin", "spriteSheet"})
                tricks[trickKey(n, field)] = "0";
            tricks[trickKey(n, "scoreModifier")] = "1";
            // 9 is none of the four directions and the length below is 0, so a record left at
            // these defaults can't be matched by accident.
            tricks[trickKey(n, "thumbstickSequence")] = "9";
            tricks[trickKey(n, "sequenceLength")] = "0";
        }
        // Runs after the defaults, since it overwrites two of their fields; the other fields keep
        // the default values.
        for (const FixtureTrick& t : FIXTURE_TRICKS) {
            tricks[trickKey(t.id, "thumbstickSequence")] = std::to_string(t.sequence);
            tricks[trickKey(t.id, "sequenceLength")] = std::to_string(t.length);
        }
        ASSERT_TRUE(m_registry.mount(package));
        ASSERT_EQ(1, m_registry.captured(4));
        bindDefaultKeys();
        // The capture has to surround the call that creates the detector, as its report is printed
        // then. An earlier instance() would print outside it and leave m_creationOutput empty.
        testing::internal::CaptureStdout();
        ThumbStickSequenceDetector::instance();
        m_creationOutput = testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // Runs even when an assertion in SetUp failed, so the stepped clock is not left on for the
        // tests that follow.
        m_registry.reset();
        Zx::Clock::useSystem();
    }

    ContentFixture::LoadedRegistry m_registry;
    std::string m_creationOutput;
};

}  // namespace

// Down, up, left reads 213, which no record has; without its last digit it is 21, trick 2. Down,
// up, left, down reads 2132, and dropping one digit leaves 213, still unknown, so trick 1 comes
// out. A lone direction that fits nothing gives no result instead.
TEST_F(DetectorTest, ReleasedSequencesSelectTheirTricks)
{
    struct Case {
        const char* label;
        std::vector<Hold> holds;
        std::vector<int> results;
    } cases[] = {
        {"up alone", {{UP, 3, 0}, {NONE, 1, 0}}, {1}},
        {"down, up", {{DOWN, 2, 0}, {UP, 2, 0}, {NONE, 1, 0}}, {2}},
        {"down, right", {{DOWN, 2, 0}, {RIGHT, 2, 0}, {NONE, 1, 0}}, {3}},
        {"down, up, right: exact", {{DOWN, 2, 0}, {UP, 2, 0}, {RIGHT, 2, 0}, {NONE, 1, 0}}, {10}},
        {"down, up, left: one trailing direction forgiven",
         {{DOWN, 2, 0}, {UP, 2, 0}, {LEFT, 2, 0}, {NONE, 1, 0}},
         {2}},
        {"four directions nothing fits: trick 1",
         {{DOWN, 1, 0}, {UP, 1, 0}, {LEFT, 1, 0}, {DOWN, 1, 0}, {NONE, 1, 0}},
         {1}},
        {"left, right, up, down: exact four", {{LEFT, 1, 0}, {RIGHT, 1, 0}, {UP, 1, 0}, {DOWN, 1, 0}, {NONE, 1, 0}}, {13}},
        {"compared within its length", {{UP, 1, 0}, {LEFT, 1, 0}, {RIGHT, 1, 0}, {NONE, 1, 0}}, {22}},
        {"lone direction without a candidate", {{DOWN, 4, 0}, {NONE, 1, 0}}, {}},
        {"a length beyond the digits never matches",
         {{RIGHT, 1, 0}, {LEFT, 1, 0}, {RIGHT, 1, 0}, {LEFT, 1, 0}, {RIGHT, 1, 0}, {NONE, 1, 0}},
         {1}},
        {"each release yields once", {{UP, 2, 0}, {NONE, 3, 0}, {LEFT, 2, 0}, {NONE, 2, 0}}, {1, 35}},
        {"a held direction counts once", {{DOWN, 30, 0}, {RIGHT, 1, 0}, {NONE, 1, 0}}, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.results, play(m_registry.input, c.holds)) << c.label;
}

// The sequence first picks a trick as without shoulders, then one held shoulder swaps it for its
// variant. Up gives 1, which becomes 6 with L and 7 with R; both together leave it at 1. The last
// case shows that the fallback to trick 1 is swapped too, giving 7.
TEST_F(DetectorTest, OneShoulderAtTheReleasePicksTheVariant)
{
    struct Case {
        std::vector<Hold> sequence;
        unsigned shoulders;
        int result;
    } cases[] = {
        {{{UP, 2, 0}}, L, 6},
        {{{UP, 2, 0}}, R, 7},
        {{{UP, 2, 0}}, L | R, 1},
        {{{LEFT, 2, 0}}, L, 6},  // 35
        {{{LEFT, 2, 0}}, R, 7},
        {{{RIGHT, 2, 0}}, L, 11},  // 4
        {{{RIGHT, 2, 0}}, R, 12},
        {{{LEFT, 1, 0}, {DOWN, 1, 0}}, L, 17},  // 5
        {{{LEFT, 1, 0}, {DOWN, 1, 0}}, R, 18},
        {{{UP, 1, 0}, {LEFT, 1, 0}, {RIGHT, 1, 0}}, L, 27},  // 22
        {{{UP, 1, 0}, {LEFT, 1, 0}, {RIGHT, 1, 0}}, R, 22},
        {{{LEFT, 1, 0}, {UP, 1, 0}}, L, 30},  // 26
        {{{LEFT, 1, 0}, {UP, 1, 0}}, R, 26},
        {{{DOWN, 1, 0}, {UP, 1, 0}}, L, 2},  // no variant for 2
        {{{DOWN, 1, 0}, {UP, 1, 0}, {LEFT, 1, 0}, {DOWN, 1, 0}}, R, 7},
    };
    for (const Case& c : cases) {
        std::vector<Hold> holds = c.sequence;
        // Only the shoulders at the release count.
        holds.push_back({NONE, 1, c.shoulders});
        // The braces make a vector holding the one result; round brackets would make that many
        // zeros.
        EXPECT_EQ(std::vector<int>{c.result}, play(m_registry.input, holds)) << c.result;
    }
}

// Starting over drops the earlier directions and keeps the held one. Down then up for 9 frames is
// still 21, trick 2; at 10 frames only up is left, trick 1. In the last check down is held for 12
// frames, so left is dropped and right completes 24, trick 3; had left stayed, 324 would have
// fallen back to 32, trick 5.
TEST_F(DetectorTest, ALaterDirectionHeldPastTheWindowStartsTheSequenceOver)
{
    // 16 ms per frame: a later direction is let through while its hold time
    // was at most 125 ms before the frame's addition, i.e. for 9 frames.
    struct Case {
        int upFrames;
        int result;
    } cases[] = {{1, 2}, {8, 2}, {9, 2}, {10, 1}, {40, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::vector<int>{c.result},
                  play(m_registry.input, {{DOWN, 3, 0}, {UP, c.upFrames, 0}, {NONE, 1, 0}}))
            << c.upFrames;
    }
    // The restarted sequence goes on from the held direction.
    EXPECT_EQ(std::vector<int>{3}, play(m_registry.input, {{LEFT, 1, 0}, {DOWN, 12, 0}, {RIGHT, 1, 0}, {NONE, 1, 0}}));
}

// The sequence is split over several play() calls so that the detector's fields can be read
// between its frames.
TEST_F(DetectorTest, ChargingFlagFollowsTheSequence)
{
    ThumbStickSequenceDetector* d = ThumbStickSequenceDetector::instance();
    EXPECT_EQ(0, d->m_isCharging);
    play(m_registry.input, {{DOWN, 1, 0}});
    EXPECT_EQ(1, d->m_isCharging);
    EXPECT_EQ((std::vector<int>{DOWN}), d->m_sequence);
    play(m_registry.input, {{UP, 1, 0}});
    EXPECT_EQ(2, d->m_directionCount);
    play(m_registry.input, {{NONE, 1, 0}});
    EXPECT_EQ(0, d->m_isCharging);
    EXPECT_EQ(0, d->m_directionCount);
    EXPECT_TRUE(d->m_sequence.empty());
}

TEST_F(DetectorTest, AReleaseWithNoRecordedDirectionGivesNothing)
{
    ThumbStickSequenceDetector* d = ThumbStickSequenceDetector::instance();
    for (unsigned shoulders : {0u, L, R}) {
        play(m_registry.input, {{DOWN, 2, 0}, {UP, 2, 0}});
        // Clears the recorded directions but not the charging flag, so the next release still ends
        // the charge while having nothing to match. A shoulder held then must not produce a
        // variant either.
        d->resetSeq();
        EXPECT_EQ(1, d->m_isCharging);
        EXPECT_EQ(std::vector<int>{}, play(m_registry.input, {{NONE, 1, shoulders}})) << shoulders;
        EXPECT_EQ(0, d->m_isCharging);
    }
    // After a reset only the directions entered later count.
    play(m_registry.input, {{DOWN, 2, 0}});
    d->resetSeq();
    // Down was forgotten, so up alone selects trick 1; had it been kept, 21 would give trick 2.
    EXPECT_EQ(std::vector<int>{1}, play(m_registry.input, {{UP, 2, 0}, {NONE, 1, 0}}));
}

TEST_F(DetectorTest, ALengthBeyondTheDigitsIsReportedOnceAndNeverMatches)
{
    // Compared as a whole, so it also shows that records of length 0, such as trick 16, are not
    // reported.
    EXPECT_EQ("Trick 23 compares 5 directions but its sequence has 2; it is never matched\n", m_creationOutput);
    EXPECT_FALSE(ThumbStickSequenceDetector::isMatchable(23));
    EXPECT_FALSE(ThumbStickSequenceDetector::isMatchable(16));
    EXPECT_TRUE(ThumbStickSequenceDetector::isMatchable(22));
    // The record itself stays whole for the trick book and the grinds.
    const PlayerTrick* trick = GameData::instance()->getTricks(23);
    // The extra brackets keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((std::vector<int>{4, 3}), trick->thumbstickSequence);
    EXPECT_EQ(5u, trick->sequenceLength);
}

// Our own package: the candidates in the detector's order, each entered by
// its own digits through the keys, and the shoulder table on top.
TEST(DetectorOnOurPackage, EveryMatchingTrickIsSelectedByItsOwnSequence)
{
    TestSupport::FrameHarness harness;
    ASSERT_TRUE(harness.start());
    ASSERT_GE(harness.framesToMenus(), 0);
    const unsigned candidates[] = {35, 32, 31, 26, 25, 24, 23, 22, 19, 16, 13, 10, 5, 4, 3, 2, 1};
    // Trick number to its variants, L first and R second. 0 means that shoulder has no variant and
    // the trick itself is expected: 22 gives 27 with L but stays 22 with R.
    const std::map<unsigned, std::pair<int, int> > variants = {{1, {6, 7}},   {35, {6, 7}},  {4, {11, 12}},
                                                               {5, {17, 18}}, {22, {27, 0}}, {23, {0, 28}},
                                                               {24, {0, 29}}, {26, {30, 0}}};
    for (unsigned id : candidates) {
        const PlayerTrick* trick = GameData::instance()->getTricks(id);
        ASSERT_NE(nullptr, trick);
        // Must hold before the loop below, which reads sequenceLength digits: a matchable trick
        // has at least that many, so the index stays in range.
        ASSERT_TRUE(ThumbStickSequenceDetector::isMatchable(id)) << trick->name;
        std::vector<Hold> holds;
        // No release is put between the directions, so two equal digits in a row would merge into
        // one long hold and count once.
        for (unsigned i = 0; i < trick->sequenceLength; ++i)
            holds.push_back({trick->thumbstickSequence[i], 2, 0});
        std::vector<Hold> plain = holds;
        plain.push_back({NONE, 1, 0});
        EXPECT_EQ(std::vector<int>{(int)id}, play(harness.input(), plain)) << trick->name;
        const auto variant = variants.find(id);
        for (unsigned shoulders : {L, R}) {
            std::vector<Hold> held = holds;
            held.push_back({NONE, 1, shoulders});
            // Tricks missing from the table are expected unchanged under either shoulder.
            int expected = (int)id;
            if (variant != variants.end()) {
                const int v = shoulders == L ? variant->second.first : variant->second.second;
                expected = v ? v : (int)id;
            }
            EXPECT_EQ(std::vector<int>{expected}, play(harness.input(), held)) << trick->name << " " << shoulders;
        }
    }
}
