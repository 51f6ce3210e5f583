// The game's sound logic against a recording sound system: which voices the
// run record's events start and stop, the pitch table, music, ambience,
// pause and the delayed second challenge sound.
#include <gtest/gtest.h>

#include <vector>

#include "recording_sound.h"
#include "record_fixture.h"
#include "sound/SoundManager.h"

using MyPsVitaGame::DataRecording;
using MyPsVitaGame::SoundManager;
using TestSupport::RecordingSound;

namespace {

// One voice, or one of a closed range of voices picked at random.
struct Pick {
    unsigned lo, hi;
    // Not explicit on purpose of use: a bare number in a starts list turns into a range of one, so
    // {142, {167, 169}} reads as 142..142 followed by 167..169.
    Pick(unsigned v) : lo(v), hi(v) {}
    Pick(unsigned a, unsigned b) : lo(a), hi(b) {}
};

// The pattern of the tests is newFrame(), set fields or events on rec(), run(), then read the log
// in m_sound. The recorder is a member, so it exists before SetUp starts the manager and outlives
// the shutdown in TearDown. One manager serves a whole test, so its pause state and pending timers
// carry over from frame to frame.
class SoundLogicTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        ASSERT_TRUE(SoundManager::initialize());
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the manager goes while the record fixture it
        // was started on is still up.
        SoundManager::shutdown();
        RecordTest::TearDown();
    }

    SoundManager& sm() { return *SoundManager::instance(); }

    // A new frame: the record clears last frame's events and the log is
    // emptied; the test then raises this frame's events and calls run().
    void newFrame()
    {
        // Anything raised before this call is lost, so events must be set after newFrame() and
        // before run().
        rec().onUpdate();
        m_sound.clear();
    }
    void run() { sm().onUpdate(); }

    // Checks the exact number and order of the starts, with each voice inside its range. An empty
    // list therefore demands silence. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void expectStarts(const std::vector<Pick>& expected)
    {
        const std::vector<unsigned> got = m_sound.started();
        ASSERT_EQ(expected.size(), got.size()) << m_sound.eventsText();
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_GE(got[i], expected[i].lo) << "start " << i << ": " << m_sound.eventsText();
            EXPECT_LE(got[i], expected[i].hi) << "start " << i << ": " << m_sound.eventsText();
        }
    }
    // Every voice of from..to stopped, in order, before anything else starts.
    void expectRangeStopped(unsigned from, unsigned to)
    {
        std::vector<unsigned> stops = m_sound.voices(RecordingSound::STOP);
        std::vector<unsigned> expected;
        for (unsigned v = from; v <= to; ++v) {
            // Voice 141 is the crowd's, which a range stop spares while the run goes on. So 0..147
            // expects 147 stops, not 148.
            if (v != 141)
                expected.push_back(v);
        }
        // Cuts the log to the expected length, so further stops after the range are allowed. With
        // too few stops nothing is cut and the comparison fails on the size.
        stops.resize(std::min(stops.size(), expected.size()));
        EXPECT_EQ(expected, stops);
    }

    RecordingSound m_sound;
};

TEST_F(SoundLogicTest, PitchFollowsTheSkatersSpeed)
{
    struct Case {
        // The rolling column equals speed / 13.5, e.g. 6 / 13.5 = 0.444444. The pitch column fits
        // three pieces: 2.5 / 5 = 0.5 at low speed, a flat 0.92 at 5.0 and 5.9, and speed / 6.5
        // from 6.0 on, where 13.5 / 6.5 = 2.076923.
        float speed, pitch, rolling;
    } cases[] = {
        {6.0f, 0.923077f, 0.444444f}, {5.0f, 0.92f, 0.370370f}, {2.5f, 0.5f, 0.185185f},
        {13.5f, 2.076923f, 1.0f},     {0.0f, 0.0f, 0.0f},       {5.9f, 0.92f, 0.437037f},
    };
    for (const Case& c : cases) {
        newFrame();
        rec().m_playerSpeed = c.speed;
        run();
        EXPECT_NEAR(c.pitch, m_sound.lastValue(RecordingSound::PITCH), 1e-5) << c.speed;
        EXPECT_NEAR(c.rolling, m_sound.lastValue(RecordingSound::PITCH_ROLLING), 1e-5) << c.speed;
    }
}

TEST_F(SoundLogicTest, EachTrickStartsItsVoiceOnceItsAnimationBegins)
{
    // Indexed by trick, giving the voice. Several tricks share one: 6, 8 and 33 all expect voice
    // 6.
    const int expected[36] = {0,  1,  2,  3,  4,  5,  6,  7,  6,  7,  8,  9,  10, 11, 9,  10, 12, 13,
                              13, 8,  13, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 22, 6,  7,  0};
    // The step of 3 tries stances 0 and 3 alone.
    for (unsigned stance = 0; stance < 4; stance += 3) {
        for (unsigned trick = 0; trick < 36; ++trick) {
            newFrame();
            rec().m_stance = (int)stance;
            // A combo entry packs trick and stance as trick + 52 * stance. Trick 5 in stance 3 is
            // 161 and must still start voice 5, so the stance has to be taken out before the voice
            // is looked up.
            rec().m_comboTricks = {trick + 52 * stance};
            rec().recordAnimation(19);
            run();
            expectRangeStopped(0, 147);
            expectStarts({(unsigned)expected[trick]});
        }
    }
    // Without the animation change the same combo plays nothing.
    newFrame();
    run();
    expectStarts({});
}

TEST_F(SoundLogicTest, NoTrickVoiceForGrindsOrOffBoardAnimations)
{
    // The first two rows hold an animation that does sound for tricks below 36 and change the
    // trick to 36 and 51. The others keep trick 3, which has a voice, and vary the animation.
    struct Case {
        unsigned trick, animation;
    } cases[] = {{36, 19}, {51, 19}, {3, 0}, {3, 5}, {3, 51}, {3, 70}};
    for (const Case& c : cases) {
        newFrame();
        rec().m_material = 9;  // no grind sounds either
        rec().m_comboTricks = {c.trick};
        rec().m_animations = {c.animation};
        rec().m_animationChangedEvent = 1;
        run();
        EXPECT_FALSE(m_sound.wasStarted(c.trick)) << c.trick << " " << c.animation;
        // Voice 0 opens the range that a trick sound stops first, so its absence shows that the
        // whole trick step was skipped, not just the start.
        EXPECT_FALSE(m_sound.wasStopped(0)) << c.trick << " " << c.animation;
    }
}

TEST_F(SoundLogicTest, LandingsSoundByGrade)
{
    // Grades 1 to 4 begin with 142, while grade 5 replaces it with 171. Grade 0 has no extra voice
    // of its own and gets 142 alone.
    struct Case {
        unsigned grade;
        std::vector<Pick> starts;
    } cases[] = {
        {1, {142, {167, 169}, 160}}, {2, {142, {165, 166}}}, {3, {142, {165, 166}}},
        {4, {142, 170}},             {5, {171, 161}},        {0, {142}},
    };
    for (const Case& c : cases) {
        newFrame();
        rec().m_landings = {{3, c.grade}};
        rec().m_landedEvent = 1;
        run();
        expectRangeStopped(0, 173);
        expectStarts(c.starts);
        // The perfect landing restarts the lock voice.
        EXPECT_EQ(c.grade == 1, m_sound.wasStopped(160) && m_sound.voices(RecordingSound::STOP).back() == 160);
    }
    newFrame();
    // A landing event with no landing recorded must not read a grade from the empty list; it falls
    // back to 171.
    rec().m_landings.clear();
    rec().m_landedEvent = 1;
    run();
    expectStarts({171});
}

TEST_F(SoundLogicTest, GrindSoundsComeFromTheMaterialsBlock)
{
    // Material 2: block 26..38.
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so a row cannot reach the
        // fixture and gets the record as its argument.
        void (*raise)(DataRecording&);
        std::vector<Pick> starts;
    } cases[] = {
        {"grind start", [](DataRecording& r) { r.m_animationChangedEvent = 1; }, {52, {61, 62}}},
        {"material change", [](DataRecording& r) { r.m_materialChangedEvent = 1; }, {52, {61, 62}}},
        {"pop out",
         [](DataRecording& r) {
             // A pop out also changes the animation, yet the row expects no 52: the pop sound
             // takes the place of the grind's start.
             r.m_animationChangedEvent = 1;
             r.m_popOutEvent = 1;
         },
         {{57, 58}, 0}},
        {"grind exit",
         [](DataRecording& r) {
             r.m_animationChangedEvent = 1;
             r.m_animations = {60};
             // The exit sounds when the event comes together with an animation change. The last
             // row raises the exit alone and expects silence.
             r.m_grindExitEvent = 1;
         },
         {{55, 56}}},
        {"kink", [](DataRecording& r) { r.m_kinkEvent = 1; }, {{59, 60}}},
        {"lock", [](DataRecording& r) { r.m_grindEvent = 1; }, {160}},
        {"exit without a change", [](DataRecording& r) { r.m_grindExitEvent = 1; }, {}},
    };
    for (const Case& c : cases) {
        newFrame();
        rec().m_material = 2;
        rec().m_grindType = 1;
        rec().m_comboTricks = {40};
        rec().m_animations = {40};
        // Runs after the defaults above so that a row can override them, as the grind exit does
        // when it swaps animation 40 for 60.
        c.raise(rec());
        run();
        SCOPED_TRACE(c.what);
        expectStarts(c.starts);
    }
}

TEST_F(SoundLogicTest, MaterialNineMakesNoGrindSound)
{
    newFrame();
    rec().m_material = 9;
    rec().m_comboTricks = {40};
    rec().m_animations = {40};
    // All the grind events go up in one frame, so a single silent run covers them together, the
    // lock voice 160 included.
    rec().m_animationChangedEvent = 1;
    rec().m_kinkEvent = 1;
    rec().m_grindEvent = 1;
    rec().m_popOutEvent = 1;
    rec().m_grindExitEvent = 1;
    run();
    expectStarts({});
}

TEST_F(SoundLogicTest, FootstepsAndBoardJumpFollowTheAnimationFrame)
{
    // Animation 0 steps on frames 3 and 7, and animation 1 sounds on frames 1 and 4. The
    // neighbouring frames 4 and 2 are silent, the dead row repeats a stepping frame with the
    // skater dead, and animation 2 shows that frame 3 means nothing elsewhere.
    struct Case {
        unsigned animation;
        int frame;
        int dead;
        std::vector<Pick> starts;
    } cases[] = {
        {0, 3, 0, {{154, 159}}}, {0, 7, 0, {{154, 159}}}, {0, 4, 0, {}},        {1, 1, 0, {162}},
        {1, 4, 0, {172, 165}},   {1, 2, 0, {}},           {0, 3, 1, {}},        {2, 3, 0, {}},
    };
    for (const Case& c : cases) {
        newFrame();
        rec().m_animations = {c.animation};
        rec().m_animationFrame = c.frame;
        rec().m_isDead = c.dead;
        run();
        SCOPED_TRACE(testing::Message() << c.animation << " frame " << c.frame << " dead " << c.dead);
        expectStarts(c.starts);
    }
}

TEST_F(SoundLogicTest, RollingPushAndDropOff)
{
    // Animation 2 appears with and without the change event: the rolling voice belongs to the
    // moment the animation begins, not to every frame it runs.
    struct Case {
        unsigned animation;
        int changed, dropOff;
        std::vector<Pick> starts;
    } cases[] = {
        {2, 1, 0, {142}}, {4, 1, 0, {142}}, {3, 1, 0, {{148, 153}}}, {2, 0, 0, {}}, {6, 0, 1, {173}},
    };
    for (const Case& c : cases) {
        newFrame();
        rec().m_animations = {c.animation};
        rec().m_animationChangedEvent = c.changed;
        rec().m_dropOffEvent = c.dropOff;
        run();
        SCOPED_TRACE(c.animation);
        expectStarts(c.starts);
        // The drop-off's own voice, 173, is the last of the stopped range, so the stop has to come
        // before the start or the sound would cut itself off.
        if (c.dropOff)
            expectRangeStopped(0, 173);
    }
}

TEST_F(SoundLogicTest, PickUpsSlamsAndCrashes)
{
    // Slam and crash share the first pick, 174..177, and differ in the second. Voice 178 hangs on
    // animation 13 beginning and needs no slam event.
    struct Case {
        const char* what;
        void (*raise)(DataRecording&);
        std::vector<Pick> starts;
    } cases[] = {
        {"collectable", [](DataRecording& r) { r.m_pickUpEvent = 1; }, {194}},
        {"gap bonus", [](DataRecording& r) { r.m_gapBonusEvent = 1; }, {194}},
        {"grind bonus", [](DataRecording& r) { r.m_grindBonusEvent = 1; }, {194}},
        {"slam", [](DataRecording& r) { r.m_slamEvent = 1; }, {{174, 177}, {179, 191}}},
        {"crash", [](DataRecording& r) { r.m_crashEvent = 1; }, {{174, 177}, {216, 230}}},
        {"slam animation",
         [](DataRecording& r) {
             r.m_animations = {13};
             r.m_animationChangedEvent = 1;
         },
         {178}},
    };
    for (const Case& c : cases) {
        newFrame();
        c.raise(rec());
        run();
        SCOPED_TRACE(c.what);
        expectStarts(c.starts);
    }
    // The pick-up voice is restarted, not left playing.
    newFrame();
    rec().m_pickUpEvent = 1;
    run();
    EXPECT_TRUE(m_sound.wasStopped(194));
}

TEST_F(SoundLogicTest, CrowdCheersAndFadesByDistance)
{
    // The scalar is distance / 100, taken unsigned. A distance of -100 wraps to 4294967196, and a
    // hundredth of that is 42949672 as a float, so a negative distance gives a huge scalar, not a
    // small one.
    struct Case {
        int distance;
        float scalar;
    } cases[] = {{600, 6.0f}, {150, 1.5f}, {0, 0.0f}, {-100, 42949672.0f}};
    for (const Case& c : cases) {
        newFrame();
        rec().m_hasCrowd = 1;
        rec().m_crowdDistance = c.distance;
        run();
        EXPECT_FLOAT_EQ(c.scalar, m_sound.lastValue(RecordingSound::CROWD_SCALAR)) << c.distance;
    }
    newFrame();
    rec().m_hasCrowd = 1;
    rec().m_crowdCheerEvent = 1;
    run();
    expectStarts({141});
    // A level without a crowd leaves the crowd alone.
    newFrame();
    // The cheer event is raised on purpose: without the crowd flag neither the cheer nor the
    // distance scalar may reach the sound system.
    rec().m_hasCrowd = 0;
    rec().m_crowdCheerEvent = 1;
    run();
    expectStarts({});
    EXPECT_EQ(0, m_sound.count(RecordingSound::CROWD_SCALAR));
}

TEST_F(SoundLogicTest, TheCrowdOutlastsStoppedRangesUnlessTheRunEnded)
{
    newFrame();
    // Called directly, not through run(), so the log holds the stops of this one call.
    sm().StopVoicesFromTo(140, 142);
    EXPECT_EQ((std::vector<unsigned>{140, 142}), m_sound.voices(RecordingSound::STOP));
    newFrame();
    // With the run's end raised, the exemption of 141 falls away and the same range stops the
    // crowd too.
    rec().m_deadEvent = 1;
    sm().StopVoicesFromTo(140, 142);
    EXPECT_TRUE(m_sound.wasStopped(141));
}

TEST_F(SoundLogicTest, TheRunsEndStopsEveryVoice)
{
    newFrame();
    rec().m_deadEvent = 1;
    run();
    EXPECT_EQ(1, m_sound.count(RecordingSound::STOP_ALL));
    // The next frame has no event and must not stop everything again.
    newFrame();
    run();
    EXPECT_EQ(0, m_sound.count(RecordingSound::STOP_ALL));
}

TEST_F(SoundLogicTest, EndScreenJingleUnlessAPopUpOpensWithIt)
{
    newFrame();
    rec().m_endScreenEvent = 1;
    run();
    expectStarts({196});
    newFrame();
    rec().m_endScreenEvent = 1;
    rec().m_endScreenPopUpEvent = 1;
    run();
    expectStarts({});
}

TEST_F(SoundLogicTest, SecondChallengeSoundFollowsTheLastEventBy1_6Seconds)
{
    std::vector<int> frames192, frames193;
    // At 60 frames a second this covers 5 seconds, long enough to catch a second start of 193 if
    // the delay were not used up by the first.
    for (int frame = 0; frame < 300; ++frame) {
        newFrame();
        // The event at frame 60 comes before the first delay would end at frame 96. It restarts
        // the wait, so 193 is due at 60 + 96 = 156 and never at 96.
        rec().m_challengeEvent = frame == 0 || frame == 60;  // 1.0 s apart
        run();
        if (m_sound.wasStarted(192))
            frames192.push_back(frame);
        if (m_sound.wasStarted(193))
            frames193.push_back(frame);
        // The delay is measured on the stepped clock, so without this step no time would pass and
        // 193 would never start. Stepping after run() puts the event of frame 0 at time zero.
        Zx::Clock::stepFrame();
    }
    EXPECT_EQ((std::vector<int>{0, 60}), frames192);
    // 96 frames are 1.6 s after the second event.
    EXPECT_EQ((std::vector<int>{156}), frames193);
}

TEST_F(SoundLogicTest, PauseSilencesTheHandlersUntilResume)
{
    newFrame();
    // The event carries a value: 1 pauses and 2, further down, resumes.
    rec().m_pauseEvent = 1;
    run();
    expectStarts({200});
    EXPECT_EQ(1, m_sound.count(RecordingSound::PAUSE_SOUND));
    EXPECT_EQ(1, m_sound.count(RecordingSound::AMBIENCE_STOP));
    EXPECT_TRUE(sm().isPaused());

    newFrame();
    // Landing and pick-up belong to the silenced handlers, so 196 from the end screen is the one
    // start allowed. The music request below goes on during the pause as well.
    rec().m_landedEvent = 1;
    rec().m_pickUpEvent = 1;
    rec().m_endScreenEvent = 1;  // the interface step still runs
    run();
    expectStarts({196});
    EXPECT_EQ(1, m_sound.count(RecordingSound::MUSIC));

    newFrame();
    rec().m_pauseEvent = 2;
    run();
    EXPECT_EQ(1, m_sound.count(RecordingSound::UNPAUSE_SOUND));
    EXPECT_EQ((std::vector<unsigned>{0}), m_sound.voices(RecordingSound::AMBIENCE_START));
    EXPECT_FALSE(sm().isPaused());

    // The pick-up raised during the pause was dropped, not queued; a fresh one shows that the
    // handlers run again.
    newFrame();
    rec().m_pickUpEvent = 1;
    run();
    expectStarts({194});
}

TEST_F(SoundLogicTest, AmbienceStartsForPlayAndStopsForTheMenus)
{
    newFrame();
    rec().m_inMenu = 0;
    rec().m_ambienceChange = 1;
    run();
    EXPECT_EQ((std::vector<unsigned>{0}), m_sound.voices(RecordingSound::AMBIENCE_START));
    // Read before the next newFrame(), so it is the manager itself that has used up the request.
    // That is why the following frame starts no second ambience.
    EXPECT_EQ(0, rec().m_ambienceChange);

    newFrame();
    run();
    EXPECT_EQ(0, m_sound.count(RecordingSound::AMBIENCE_START));

    newFrame();
    // Pauses first so that the switch to the menu has a pause to lift: isPaused() must turn false
    // without a resume event.
    rec().m_pauseEvent = 1;
    run();
    newFrame();
    rec().m_inMenu = 1;
    rec().m_ambienceChange = 1;
    run();
    // newFrame() emptied the log, so the stop made by the pause is not counted here.
    EXPECT_EQ(1, m_sound.count(RecordingSound::AMBIENCE_STOP));
    EXPECT_EQ(0, rec().m_ambienceChange);
    EXPECT_FALSE(sm().isPaused());
}

TEST_F(SoundLogicTest, EveryFramePumpsTheSoundSystemAndKeepsTheMusicGoing)
{
    newFrame();
    run();
    ASSERT_FALSE(m_sound.calls().empty());
    // The pump has to be the first call of the frame, ahead of any voice work.
    EXPECT_EQ(RecordingSound::UPDATE, m_sound.calls().front().kind);
    EXPECT_EQ(1, m_sound.count(RecordingSound::MUSIC));
}

TEST_F(SoundLogicTest, VoiceRangesPauseAndResumeEveryVoiceIncludingTheCrowd)
{
    newFrame();
    // Unlike StopVoicesFromTo, pausing does not skip 141, so a paused crowd is silent as well.
    // Both ends of a range are included, and 173..173 is one voice.
    sm().pauseVoicesFromTo(140, 143);
    sm().resumeVoicesFromTo(173, 173);
    EXPECT_EQ((std::vector<unsigned>{140, 141, 142, 143}), m_sound.voices(RecordingSound::PAUSE_VOICE));
    EXPECT_EQ((std::vector<unsigned>{173}), m_sound.voices(RecordingSound::RESUME_VOICE));
}

}  // namespace
