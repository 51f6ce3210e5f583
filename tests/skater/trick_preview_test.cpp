// The trick book's preview on the stepped clock: the phase chain of roll,
// crouch, trick and landing at 100 ms a frame, the loop of a grind at 170 ms,
// the arc of the trick, and a trick change that waits for its phase.

#include <gtest/gtest.h>

#include "play_host.h"
#include "data/game_data.h"
#include "skater/TrickPlayer.h"
#include "world/Animation.h"
#include "zx/clock.h"

using namespace MyPsVitaGame;

namespace {

class Preview : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.start(PlayHost::fixturePackage({}, {}))); }

    // The animation the preview shows, by its sheet row and column.
    static bool shows(const TrickPlayer& p, unsigned animation)
    {
        const Animation* a = GameData::instance()->getAnimation(animation);
        return a && p.m_animRow == a->frameRow && p.m_animCol == a->frameCol &&
               p.m_animationController.m_frameCount == a->maxFrames;
    }
    // One update a frame; returns the frames until the phase changed.
    static int untilPhaseChange(TrickPlayer& p, int limit = 200)
    {
        const int phase = p.m_phase;
        for (int i = 1; i <= limit; ++i) {
            Zx::Clock::stepFrame();
            p.onUpdate();
            if (p.m_phase != phase)
                return i;
        }
        return -1;
    }

    PlayHost::Host host;
};

}  // namespace

TEST(PreviewArc, LiftIsZeroAtTheStartAndHighestMidTrick)
{
    struct Case {
        int frame, frames;
        float lift;
    } cases[] = {{0, 10, 0.0f}, {5, 10, 50.0f}, {9, 10, 18.0f}, {4, 8, 40.0f}, {0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.lift, TrickPlayer::trickLift(c.frame, c.frames)) << c.frame << "/" << c.frames;
}

TEST_F(Preview, SequenceChainsRollChargeTrickAndLanding)
{
    TrickPlayer p;
    p.onLoad();
    EXPECT_EQ(200.0f, p.m_width);
    EXPECT_EQ(60.0f, p.m_posX);
    p.setCurrentTrickAnimationName(22, 1);  // the kickflip's
    // The first update goes straight to the crouch.
    p.onUpdate();
    EXPECT_EQ(TrickPlayer::PHASE_CHARGE, p.m_phase);
    EXPECT_TRUE(shows(p, 4));
    EXPECT_EQ(100, p.m_animationController.m_frameDurationMs);
    EXPECT_EQ(0, p.m_animationController.m_isLooping);

    struct Step {
        int phase;
        unsigned animation;
    } steps[] = {{TrickPlayer::PHASE_TRICK, 22}, {TrickPlayer::PHASE_LAND, 11}, {TrickPlayer::PHASE_ROLL, 2},
                 {TrickPlayer::PHASE_CHARGE, 4}};
    for (const Step& s : steps) {
        ASSERT_GT(untilPhaseChange(p), 0) << s.phase;
        EXPECT_EQ(s.phase, p.m_phase);
        EXPECT_TRUE(shows(p, s.animation)) << s.animation;
    }
    // The preview never moves.
    EXPECT_EQ(60.0f, p.m_posX);
    EXPECT_EQ(150.0f, p.m_posY);
}

TEST_F(Preview, AChangedTrickWaitsForTheNextTrickPhase)
{
    TrickPlayer p;
    p.onLoad();
    p.setCurrentTrickAnimationName(22, 1);
    p.onUpdate();
    ASSERT_GT(untilPhaseChange(p), 0);
    ASSERT_EQ(TrickPlayer::PHASE_TRICK, p.m_phase);
    p.setCurrentTrickAnimationName(23, 1);
    EXPECT_TRUE(shows(p, 22));
    for (int n = 0; n < 4; ++n)
        ASSERT_GT(untilPhaseChange(p), 0);
    EXPECT_EQ(TrickPlayer::PHASE_TRICK, p.m_phase);
    EXPECT_TRUE(shows(p, 23));
}

TEST_F(Preview, LoopModeRepeatsTheTrickAloneAt170Milliseconds)
{
    TrickPlayer p;
    p.onLoad();
    p.setCurrentTrickAnimationName(6, 0);  // a grind
    p.onUpdate();
    EXPECT_TRUE(shows(p, 6));
    EXPECT_EQ(170, p.m_animationController.m_frameDurationMs);
    for (int i = 0; i < 300; ++i) {
        Zx::Clock::stepFrame();
        p.onUpdate();
        ASSERT_TRUE(shows(p, 6)) << i;
    }
    EXPECT_EQ(TrickPlayer::PHASE_ROLL, p.m_phase);
}
