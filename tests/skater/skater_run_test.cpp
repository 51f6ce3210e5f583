// Scripted runs of the skater on small fixture levels through the play
// host's frame: the run-up, rolling to the finish, wall crashes, graded
// landings and their combo scores, pushes, stances, spins and grinds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "play_host.h"

#include <map>
#include "world/Board.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "skater/ThumbStickSequenceDetector.h"
#include "zx/input_manager.h"

using namespace MyPsVitaGame;
using PlayHost::Block;
using PlayHost::flatGround;
using Zx::InputManager;

namespace {

const float TRACK = 424.0f;  // the ground top of the fixture's first blocks
const unsigned UP = InputManager::BUTTON_UP, DOWN = InputManager::BUTTON_DOWN, LEFT = InputManager::BUTTON_LEFT,
               RIGHT = InputManager::BUTTON_RIGHT, LAND = InputManager::BUTTON_CROSS, L = InputManager::BUTTON_L,
               R = InputManager::BUTTON_R;

std::string repeat(int id, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += "0:" + std::to_string(id) + ",";
    return list;
}

// Block ids: 0 flat; 1 a finish column at x 200 of the block; 2 a wall tile
// in the ground at x 200 and one above it; 3 flat, the track continuing 300 lower; 4 a rail
// 60 pixels above the track from x 40 to 359 (type 5); 5 a landing surface
// (type 4, never blocking) 120 to 160 pixels above the track; 6 flat, the
// track continuing 800 lower; 7 a wall tile (type 2) at x 180 of the block
// with a rail (type 5) right after it from x 200 to 359, both 60 pixels
// above the track.
const int FLAT = 0, FINISH = 1, WALL = 2, DROP = 3, RAIL = 4, SURFACE = 5, BIG_DROP = 6, WALL_THEN_RAIL = 7;

std::map<int, Block> fixtureBlocks()
{
    std::map<int, Block> blocks;
    blocks[FLAT].tile = flatGround();
    blocks[FINISH].tile = flatGround([](int r, int c) {
        return (c == 10 && r < 15) ? std::make_pair(-1, 12) : std::make_pair(-1, 0);
    });
    blocks[WALL].tile = flatGround([](int r, int c) {
        return (c == 10 && (r == 14 || r == 15)) ? std::make_pair(0, 2) : std::make_pair(-1, 0);
    });
    blocks[DROP].tile = flatGround();
    blocks[DROP].offsetY = 300;
    blocks[BIG_DROP].tile = flatGround();
    blocks[BIG_DROP].offsetY = 800;
    blocks[SURFACE].tile = flatGround([](int r, int) {
        return (r == 8 || r == 9) ? std::make_pair(-1, 4) : std::make_pair(-1, 0);
    });
    blocks[RAIL].tile = flatGround([](int r, int c) {
        return (r == 12 && c >= 2 && c <= 17) ? std::make_pair(0, 5) : std::make_pair(-1, 0);
    });
    blocks[WALL_THEN_RAIL].tile = flatGround([](int r, int c) {
        if (r != 12 || c < 9 || c > 17)
            return std::make_pair(-1, 0);
        return std::make_pair(0, c == 9 ? 2 : 5);
    });
    return blocks;
}

// Level numbers of the fixture.
const unsigned FINISH_LEVEL = 1, WALL_LEVEL = 2, DROP_LEVEL = 3, LONG_LEVEL = 4, SURFACE_LEVEL = 5, RAIL_LEVEL = 6,
               SPIN_LEVEL = 7, WALL_RAIL_LEVEL = 8, TWO_RAILS_LEVEL = 9;

std::map<int, std::string> fixtureLevels()
{
    return {
        {0, repeat(FLAT, 5)},
        {FINISH_LEVEL, repeat(FLAT, 10) + repeat(FINISH, 1) + repeat(FLAT, 3)},
        {WALL_LEVEL, repeat(FLAT, 6) + repeat(WALL, 1) + repeat(FLAT, 6)},
        {DROP_LEVEL, repeat(FLAT, 6) + repeat(DROP, 1) + repeat(FLAT, 10)},
        {LONG_LEVEL, repeat(FLAT, 19)},
        {SURFACE_LEVEL, repeat(FLAT, 6) + repeat(DROP, 1) + repeat(SURFACE, 3) + repeat(FLAT, 6)},
        {RAIL_LEVEL, repeat(FLAT, 6) + repeat(RAIL, 4) + repeat(FLAT, 6)},
        {SPIN_LEVEL, repeat(FLAT, 6) + repeat(BIG_DROP, 1) + repeat(FLAT, 10)},
        {WALL_RAIL_LEVEL, repeat(FLAT, 6) + repeat(WALL_THEN_RAIL, 1) + repeat(FLAT, 6)},
        {TWO_RAILS_LEVEL, repeat(FLAT, 6) + repeat(RAIL, 1) + repeat(FLAT, 4) + repeat(RAIL, 1) + repeat(FLAT, 6)},
    };
}

class SkaterRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.start(PlayHost::fixturePackage(fixtureBlocks(), fixtureLevels()))); }

    Player& skater() { return host.player(); }
    int state() { return skater().getCurrentState(); }

    // Starts the run and plays until the skater rolls.
    void rollIn(unsigned level)
    {
        host.hold(0);
        host.enterLevel(level);
        host.startRun();
        ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_ROLLING; }, 400), 0);
    }

    // Rolls to x, then enters the ollie (up, released a frame later); returns
    // with the skater rising, in the frame of the launch.
    void ollieAt(float x)
    {
        ASSERT_GE(host.runUntil([&] { return skater().getPosX() >= x; }, 2000), 0);
        ASSERT_EQ(Player::PLAYER_ROLLING, state());
        host.hold(UP);
        host.frame();
        ASSERT_EQ(Player::PLAYER_CHARGING, state());
        host.hold(0);
        host.frame();
        ASSERT_EQ(Player::PLAYER_RISE, state());
        ASSERT_EQ(1, skater().m_detectedTrick);
    }

    // The flight after an ollie over the drop: press(feet) says whether to
    // hold the land button in the coming frame; ends at the touchdown.
    // Returns the frames from the launch to the touchdown.
    int fly(const std::function<bool(float feet)>& press)
    {
        int frames = 1;
        while (state() == Player::PLAYER_RISE || state() == Player::PLAYER_FALL) {
            host.hold(press(skater().getPosY() + 80.0f) ? LAND : 0);
            host.frame();
            ++frames;
            if (frames > 300)
                break;
        }
        host.hold(0);
        return frames - 1;
    }

    PlayHost::Host host;
};

// The score a one-trick combo of the ollie gets after the given frames: its
// value 1.0 at 0.98 (the run's first use of its animation already costs 2%),
// regular stance, summed per frame in floats, then the grade's factor, 18 and
// a combo of one.
int oneTrickCombo(int frames, float factor)
{
    float sum = 0.0f;
    for (int f = 0; f < frames; ++f)
        sum += 0.98f * 1.0f;
    return (int)(sum * factor * 18.0f * 1.0f);
}

}  // namespace

TEST_F(SkaterRun, RunUpJumpsOnAtTheThirdLoopOnlyOnceStarted)
{
    host.enterLevel(FINISH_LEVEL);
    // Not started: it runs up to 12 pixels per frame and stays running.
    host.frames(200);
    EXPECT_EQ(Player::PLAYER_RUNNING, state());
    EXPECT_EQ(12.0f, skater().getPlayerSpeedX());

    host.startRun();
    EXPECT_EQ(11.0f, skater().getPlayerSpeedX());
    EXPECT_EQ(150.0f, skater().getPosX());
    host.frame();
    EXPECT_EQ(12.0f, skater().getPlayerSpeedX());
    const int frames = host.runUntil([&] { return state() != Player::PLAYER_RUNNING; }, 400);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(Player::PLAYER_JUMPON, state());
    EXPECT_EQ(1u, skater().m_animationId);
    ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_ROLLING; }, 200), 1);
    EXPECT_EQ(2u, skater().m_animationId);
}

TEST_F(SkaterRun, RollingDecaysTowardOneAndTheFinishEndsTheRun)
{
    rollIn(FINISH_LEVEL);
    // 0.01 less every frame while rolling.
    for (int f = 0; f < 20; ++f) {
        const float before = skater().getPlayerSpeedX();
        host.frame();
        ASSERT_EQ(Player::PLAYER_ROLLING, state());
        EXPECT_NEAR(before - 0.01f, skater().getPlayerSpeedX(), 1e-5f) << f;
    }
    // The finish column starts at x 4200 (ten flat blocks, then 200 in).
    float lastX = 0.0f;
    const int frames = host.runUntil(
        [&] {
            if (state() == Player::PLAYER_FINISH)
                return true;
            lastX = skater().getPosX();
            return false;
        },
        2000);
    ASSERT_GT(frames, 0);
    EXPECT_LT((int)lastX + 79, 4200);
    EXPECT_GE((int)skater().getPosX() + 79, 4200);
    EXPECT_EQ(1, skater().getFinishedLevel());
    EXPECT_EQ(63u, skater().m_animationId);  // a career run
    host.frame();
    EXPECT_EQ(0.0f, skater().getPlayerSpeedX());

    // Dead on the frame the end counter passes 90 after the animation ended.
    ASSERT_GE(host.runUntil([&] { return skater().m_animationController.m_isFinished != 0; }, 300), 0);
    host.frames(90);
    EXPECT_EQ(90, skater().m_endCounter);
    EXPECT_EQ(0, skater().getIsDead());
    host.frame();
    EXPECT_EQ(91, skater().m_endCounter);
    EXPECT_EQ(1, skater().getIsDead());
}

TEST_F(SkaterRun, RollingSpeedComesToRestAtOnePixelPerFrame)
{
    // Above the floor of 1 the frame's -0.01 still applies, even past it;
    // at or below it the speed is set to 1 and stays there.
    rollIn(LONG_LEVEL);
    skater().m_speedX = 1.005f;
    host.frame();
    EXPECT_FLOAT_EQ(0.995f, skater().getPlayerSpeedX());
    for (int f = 0; f < 3; ++f) {
        host.frame();
        EXPECT_EQ(1.0f, skater().getPlayerSpeedX()) << f;
        EXPECT_EQ(0.0f, skater().m_accelX) << f;
        EXPECT_EQ(Player::PLAYER_ROLLING, state());
    }
}

TEST_F(SkaterRun, WithoutARunKindTheFinishColumnWaits)
{
    rollIn(FINISH_LEVEL);
    host.record().m_isCareerRun = 0;
    ASSERT_GE(host.runUntil([&] { return skater().getFinishedLevel() != 0; }, 2000), 0);
    host.frames(10);
    EXPECT_EQ(Player::PLAYER_ROLLING, state());
}

TEST_F(SkaterRun, RollingIntoAWallSlamsAndComesToRestOnGround)
{
    rollIn(WALL_LEVEL);
    float speed = 0.0f;
    ASSERT_GE(host.runUntil(
                  [&] {
                      if (state() == Player::PLAYER_SLAM_FALL)
                          return true;
                      speed = skater().getPlayerSpeedX();
                      return false;
                  },
                  2000),
              0);
    EXPECT_EQ(1, skater().m_crashed);
    EXPECT_EQ(14u, skater().m_animationId);
    EXPECT_EQ(1, host.record().m_crashEvent);
    // The board is thrown forward 4 faster than the skater, 12 upwards.
    ASSERT_NE(nullptr, skater().m_pBoard);
    EXPECT_EQ(speed + 4.0f, skater().m_pBoard->m_speedX);
    EXPECT_EQ(-12.0f, skater().m_pBoard->m_speedY);
    // Bouncing off the wall, then resting on the flat ground after it.
    ASSERT_GE(host.runUntil([&] { return skater().getIsDead() != 0; }, 2000), 0);
    EXPECT_TRUE(state() == Player::PLAYER_BAIL || state() == Player::PLAYER_SLAM_LAND) << state();
    EXPECT_EQ(0.0f, skater().getPlayerSpeedX());
    int solid = 0;
    const Tile* below =
        LevelPlayed::instance()->getTileAt(skater().getPosX(), skater().getPosY() + 81.0f, &solid);
    ASSERT_NE(nullptr, below);
    EXPECT_EQ(1, below->type);
}

TEST_F(SkaterRun, LandPressGradesByTheFirstGroundBelowTheFeet)
{
    // After the drop the ground top is at 724; the probe points are 0, 50,
    // ..., 250 pixels below the feet. Each case presses once, falling, with
    // the feet in the given band above the ground (or never, or rising).
    const float GROUND = 724.0f;
    struct Case {
        const char* label;
        float above, upTo;  // press while above < ground - feet <= upTo; upTo 0: no press
        bool rising;
        int grade, landingState;
        unsigned animation;
        float factor;
    } cases[] = {
        {"50-pixel point: perfect", 0.0f, 50.0f, false, 1, Player::PLAYER_LAND, 64, 2.0f},
        {"100: sick", 50.0f, 100.0f, false, 2, Player::PLAYER_LAND, 65, 1.5f},
        {"150: normal", 100.0f, 150.0f, false, 3, Player::PLAYER_LAND, 11, 1.0f},
        {"200: sketchy", 150.0f, 200.0f, false, 4, Player::PLAYER_LAND, 66, 0.75f},
        {"250: sloppy", 200.0f, 250.0f, false, 5, Player::PLAYER_LAND_SLOPPY, 12, 0.01f},
        {"beyond 250: sloppy", 250.0f, 300.0f, false, 5, Player::PLAYER_LAND_SLOPPY, 12, 0.01f},
        {"no press: sloppy", 0.0f, 0.0f, false, 5, Player::PLAYER_LAND_SLOPPY, 12, 0.01f},
        {"while rising: sloppy", 0.0f, 0.0f, true, 5, Player::PLAYER_LAND_SLOPPY, 12, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rollIn(DROP_LEVEL);
        ollieAt(2250.0f);
        bool pressed = false;
        int risingFrames = 0;
        float speedBefore = 0.0f;
        const int frames = fly([&](float feet) {
            speedBefore = skater().getPlayerSpeedX();
            if (c.rising && ++risingFrames == 3 && skater().getPlayerSpeedY() < 0.0f)
                return pressed = true;
            const float gap = GROUND - (float)(int)feet;
            if (c.upTo > 0.0f && !pressed && skater().getPosX() + 40.0f >= 2800.0f && gap > c.above &&
                gap <= c.upTo && skater().getPlayerSpeedY() > 0.0f)
                return pressed = true;
            return false;
        });
        EXPECT_EQ(c.upTo > 0.0f || c.rising, pressed);
        EXPECT_EQ(c.landingState, state());
        EXPECT_EQ(c.animation, skater().m_animationId);
        ASSERT_FALSE(host.record().m_landings.empty());
        EXPECT_EQ((unsigned)c.grade, host.record().m_landings.back().grade);
        EXPECT_EQ(0, skater().m_landingGrade);
        EXPECT_EQ(c.grade == 1 ? 1 : 0, host.record().m_perfectLandingEvent);
        EXPECT_EQ(c.grade == 5 ? 1 : 0, host.record().m_sloppyLandingEvent);
        // Perfect adds half a pixel per frame, sick a quarter.
        const float boost = c.grade == 1 ? 0.5f : c.grade == 2 ? 0.25f : 0.0f;
        EXPECT_NEAR(speedBefore + boost - 0.01f, skater().getPlayerSpeedX(), 0.011f);
        EXPECT_EQ(oneTrickCombo(frames, c.factor), (int)host.score().m_comboScore);
        EXPECT_EQ((unsigned)oneTrickCombo(frames, c.factor), host.score().m_totalScore);
    }
}

TEST_F(SkaterRun, APressWithTheSurfaceAtTheFeetGivesNoGradeAndMayComeAgain)
{
    // A landing surface 120..160 pixels above the lower ground counts for
    // the probe but does not block.
    const float GROUND = 724.0f;
    for (bool pressAgain : {false, true}) {
        SCOPED_TRACE(pressAgain ? "pressed again below the surface" : "pressed only at the surface");
        rollIn(SURFACE_LEVEL);
        ollieAt(2250.0f);
        int presses = 0;
        bool released = false;
        fly([&](float feet) {
            const int f = (int)feet;
            const bool over = skater().getPosX() + 40.0f >= 2800.0f && skater().getPlayerSpeedY() > 0.0f;
            if (over && presses == 0 && f >= 584 && f < 624) {
                presses = 1;
                return true;
            }
            if (presses == 1 && !released) {
                released = true;
                EXPECT_EQ(0, skater().m_landingGrade) << "no grade from the surface at the feet";
                return false;
            }
            if (pressAgain && presses == 1 && GROUND - (float)f <= 50.0f) {
                presses = 2;
                return true;
            }
            return false;
        });
        EXPECT_EQ(pressAgain ? 2 : 1, presses);
        ASSERT_FALSE(host.record().m_landings.empty());
        EXPECT_EQ(pressAgain ? 1u : 5u, host.record().m_landings.back().grade);
    }
}

TEST_F(SkaterRun, ATrickStillPlayingAtTouchdownSlamsAndIsNotScored)
{
    rollIn(LONG_LEVEL);
    ollieAt(1500.0f);
    // R held through the ollie's end chains a spin, still playing when the
    // skater comes down on the flat.
    host.hold(R);
    ASSERT_GE(host.runUntil([&] { return state() != Player::PLAYER_RISE; }, 200), 0);
    EXPECT_EQ(Player::PLAYER_SLAM_ZING, state());
    EXPECT_EQ(17u, skater().m_animationId);
    EXPECT_EQ(1, host.record().m_crashEvent);
    ASSERT_NE(nullptr, skater().m_pBoard);
    EXPECT_EQ(8.5f, skater().m_pBoard->m_speedX);
    EXPECT_EQ(-6.0f, skater().m_pBoard->m_speedY);
    host.hold(0);
    ASSERT_GE(host.runUntil([&] { return skater().getIsDead() != 0; }, 600), 0);
    EXPECT_TRUE(host.record().m_comboLengths.empty());
    EXPECT_TRUE(host.record().m_landings.empty());
    EXPECT_EQ(0u, host.score().m_totalScore);
}

TEST_F(SkaterRun, HoldingAShoulderChainsHalfTurnSpinsThatFlipTheStance)
{
    rollIn(SPIN_LEVEL);
    ollieAt(2250.0f);
    std::vector<int> launched;
    int previous = skater().m_detectedTrick;
    host.hold(R);
    // Hold R until two spins have been launched, then let the second end.
    ASSERT_GE(host.runUntil(
                  [&] {
                      if (skater().m_detectedTrick != previous || launched.empty()) {
                          if (skater().m_detectedTrick != previous)
                              launched.push_back(skater().m_detectedTrick);
                          previous = skater().m_detectedTrick;
                      }
                      if (launched.size() == 2)
                          host.hold(0);
                      return state() != Player::PLAYER_RISE;
                  },
                  300),
              0);
    // Regular stance against reference 0: R gives 34 (frontside); after its
    // half turn the stance is switch and R gives 33.
    EXPECT_EQ((std::vector<int>{34, 33}), launched);
    EXPECT_EQ(Player::PLAYER_FALL, state());
    EXPECT_EQ(0, skater().m_currentStance);
    ASSERT_FALSE(host.record().m_spins.empty());
    EXPECT_EQ(360u, host.record().m_spins.back());
    ASSERT_GE(host.runUntil([&] { return state() != Player::PLAYER_FALL; }, 300), 0);
    EXPECT_EQ(Player::PLAYER_LAND_SLOPPY, state());
    // The combo holds the ollie only; the spins add their frames to it.
    ASSERT_FALSE(host.record().m_comboLengths.empty());
    EXPECT_EQ(3u, host.record().m_comboLengths.back());
}

TEST_F(SkaterRun, BothShouldersTurnRegularIntoNollieUntilTheAir)
{
    rollIn(LONG_LEVEL);
    EXPECT_EQ(0, skater().m_currentStance);
    host.hold(L | R);
    host.frame();
    EXPECT_EQ(1, skater().m_currentStance);
    host.hold(0);
    host.frame();
    EXPECT_EQ(1.2f, host.record().m_stanceModifier);
    EXPECT_STREQ("Nollie ", Player::getStanceChars(skater().m_currentStance));
    // Held again: nollie stays nollie.
    host.hold(L | R);
    host.frame();
    EXPECT_EQ(1, skater().m_currentStance);
    host.hold(0);
    ollieAt(skater().getPosX());
    ASSERT_FALSE(host.record().m_comboTricks.empty());
    EXPECT_EQ(1u + 52u, host.record().m_comboTricks.back());  // the ollie in nollie
    EXPECT_EQ(1, host.record().m_stance);
    // Nollie ends in the air.
    ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_FALL; }, 200), 0);
    host.frame();
    EXPECT_EQ(0, skater().m_currentStance);

    // From switch both shoulders give fakie.
    skater().m_currentStance = 2;
    ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_ROLLING; }, 300), 0);
    host.hold(L | R);
    host.frame();
    EXPECT_EQ(3, skater().m_currentStance);
    host.hold(0);
    host.frame();
    EXPECT_EQ(1.1f, host.record().m_stanceModifier);
}

TEST_F(SkaterRun, PushBoostReadAtTheBoostFramesHandler)
{
    // The push animation reaches its third frame; the speed set just before
    // that frame's handler meets the boost, then the frame's deceleration
    // (-0.01, left by rolling) and the 13.5 limit.
    struct Case {
        float before, after;
    } cases[] = {{7.0f, 13.0f - 0.01f}, {8.0f, 13.5f}, {9.0f, 12.0f - 0.01f}, {12.0f, 12.0f - 0.01f}};
    rollIn(LONG_LEVEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_ROLLING; }, 300), 0);
        host.hold(LAND);
        host.frame();
        host.hold(0);
        ASSERT_EQ(Player::PLAYER_PUSHING, state());
        ASSERT_GE(host.runUntil([&] { return skater().m_animationController.getCurrentFrame() == 2; }, 60), 0);
        skater().m_speedX = c.before;
        host.frame();
        EXPECT_FLOAT_EQ(c.after, skater().getPlayerSpeedX());
        // Once per push: the next frame of the same cell gives nothing more.
        if (c.before < 12.0f) {
            const float speed = skater().getPlayerSpeedX();
            host.frame();
            EXPECT_FLOAT_EQ(speed - 0.01f, skater().getPlayerSpeedX());
        }
    }
}

TEST_F(SkaterRun, APushInterruptedByATrickStillBoostsTheNextPush)
{
    rollIn(LONG_LEVEL);
    host.hold(LAND);
    host.frame();
    host.hold(0);
    // Past the boost frame, then the ollie from the push before it ends.
    ASSERT_GE(host.runUntil([&] { return skater().m_animationController.getCurrentFrame() == 3; }, 60), 0);
    ASSERT_EQ(Player::PLAYER_PUSHING, state());
    EXPECT_EQ(1, skater().m_pushBoostGiven);
    host.hold(UP);
    host.frame();
    host.hold(0);
    host.frame();
    ASSERT_EQ(Player::PLAYER_RISE, state());
    EXPECT_EQ(-11.0f + 0.47f, skater().getPlayerSpeedY());
    ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_ROLLING; }, 300), 0);
    host.hold(LAND);
    host.frame();
    host.hold(0);
    ASSERT_EQ(Player::PLAYER_PUSHING, state());
    ASSERT_GE(host.runUntil([&] { return skater().m_animationController.getCurrentFrame() == 2; }, 60), 0);
    skater().m_speedX = 7.0f;
    host.frame();
    EXPECT_FLOAT_EQ(12.99f, skater().getPlayerSpeedX());
}

TEST_F(SkaterRun, TheFirstTrickFromAPushBeforeAnyChargeJumpsWithTheChargePower)
{
    // Straight from the run-up into a push and a trick, no charge before.
    rollIn(LONG_LEVEL);
    host.hold(LAND);
    host.frame();
    host.hold(RIGHT);
    host.frame();
    host.hold(0);
    host.frame();
    ASSERT_EQ(Player::PLAYER_RISE, state());
    EXPECT_EQ(5, skater().m_detectedTrick);  // the heelflip's direction
    EXPECT_EQ(-11.0f + 0.47f, skater().getPlayerSpeedY());
    host.frames(5);
    EXPECT_EQ(Player::PLAYER_RISE, state());
}

namespace {

// One approach to the first rail of the rail level: the ollie at x 2150,
// then from the given frame of the fall on the stick (and shoulders) held.
struct RailApproach {
    unsigned stick;
    unsigned shoulders;
    int holdFromFallFrame;
};

}  // namespace

class SkaterGrind : public SkaterRun {
protected:
    // Plays until the skater grinds or comes down; returns the falling
    // frames whose handler saw the stick held (-1 when no grind came).
    int approach(const RailApproach& a)
    {
        rollIn(RAIL_LEVEL);
        ollieAt(2150.0f);
        return fallOntoRail(a);
    }
    // From a launch, the rise and the fall with the stick held as the
    // approach says; the same result as approach.
    int fallOntoRail(const RailApproach& a)
    {
        int fallFrame = 0, held = 0;
        while (state() == Player::PLAYER_RISE || state() == Player::PLAYER_FALL) {
            unsigned buttons = 0;
            if (state() == Player::PLAYER_FALL && fallFrame++ >= a.holdFromFallFrame) {
                buttons = a.stick | a.shoulders;
                ++held;
            }
            host.hold(buttons);
            host.frame();
            if (fallFrame > 200)
                break;
        }
        return state() == Player::PLAYER_GRINDING ? held : -1;
    }
};

TEST_F(SkaterGrind, StickAndShouldersChooseTheGrind)
{
    struct Case {
        unsigned stick, shoulders;
        int grind, footOffset, grindType, stance;
    } cases[] = {
        {RIGHT, 0, 36, -4, 0, 0}, {LEFT, 0, 37, -3, 0, 0}, {UP, 0, 38, -5, 1, 1},  {DOWN, 0, 39, -4, 1, 1},
        {RIGHT, L, 40, -15, 2, 1}, {LEFT, L, 41, -15, 2, 1}, {UP, L, 42, -4, 0, 0}, {DOWN, L, 43, -18, 0, 0},
        {RIGHT, R, 42, -4, 0, 0},  // candidate 44 gives grind 42
        {LEFT, R, 45, -6, 0, 0},  {UP, R, 46, -3, 3, 1},  {DOWN, R, 47, -3, 3, 1},
        {RIGHT, L | R, 36, -1, 99, 0},  // both shoulders: no grind type recorded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grind);
        host.record().m_grindType = 99;
        ASSERT_GE(approach({c.stick, c.shoulders, 0}), 1);
        EXPECT_EQ(Player::PLAYER_GRINDING, state());
        ASSERT_FALSE(host.record().m_comboTricks.empty());
        EXPECT_EQ((unsigned)c.grind + 52u * (unsigned)c.stance, host.record().m_comboTricks.back());
        EXPECT_EQ(c.footOffset, skater().m_footOffset);
        EXPECT_EQ(c.grindType, host.record().m_grindType);
        EXPECT_EQ(c.stance, skater().m_currentStance);
        EXPECT_EQ(1, host.record().m_grindStarted);
        EXPECT_EQ(1, host.record().m_grindCount);
    }
}

TEST_F(SkaterGrind, FewHeldFallingFramesLockTheGrindAndItsBoost)
{
    // The first grind of a run: the window counts every falling frame with
    // the stick held, the frame that meets the rail's frame included; at
    // most 5 locks. Later starts hold fewer frames.
    std::vector<int> windows;
    // Holding from the first falling frame gives the longest window (the
    // ollie's fall onto this rail takes six frames); later starts give the
    // shorter ones.
    for (int from = 0; from <= 3; ++from) {
        const int held = approach({RIGHT, 0, from});
        if (held < 1)
            continue;
        SCOPED_TRACE(held);
        EXPECT_EQ(held, skater().m_grindWindow);
        const float speed = skater().getPlayerSpeedX();
        host.hold(RIGHT);
        host.frame();
        const bool locked = held <= 5;
        EXPECT_EQ(locked ? 1 : 0, host.record().m_lockedGrindCount);
        EXPECT_EQ(locked ? 1 : 0, host.record().m_grindLocked);
        EXPECT_EQ(locked ? 1 : 0, host.record().m_grindEvent);
        EXPECT_EQ(-1, skater().m_grindWindow);
        // The boost of 3 is capped at 12 below 12; the rail's own slope and
        // drag move the speed by less than half a pixel in the frame.
        const float expected = locked ? std::min(speed + 3.0f, 12.0f) : speed;
        EXPECT_NEAR(expected, skater().getPlayerSpeedX(), 0.5f);
        windows.push_back(held);
    }
    // Both sides of the edge were played.
    EXPECT_NE(windows.end(), std::find(windows.begin(), windows.end(), 5));
    EXPECT_NE(windows.end(), std::find(windows.begin(), windows.end(), 6));
}

TEST_F(SkaterGrind, InRadModeALateGrindSlamsButNotInASpot)
{
    for (bool spot : {false, true}) {
        SCOPED_TRACE(spot ? "spot run" : "career run");
        host.record().m_radModeOn = 1;
        host.record().m_isSpotRun = spot ? 1 : 0;
        ASSERT_GE(approach({RIGHT, 0, 0}), 6);
        host.record().m_radModeOn = 1;
        host.record().m_isSpotRun = spot ? 1 : 0;
        host.hold(RIGHT);
        host.frame();
        EXPECT_EQ(spot ? Player::PLAYER_GRINDING : Player::PLAYER_SLAM_FALL, state());
        EXPECT_EQ(spot ? 0 : 1, host.record().m_slamEvent);
        host.record().m_radModeOn = 0;
        host.record().m_isSpotRun = 0;
    }
}

TEST_F(SkaterGrind, TheRailsEndPopsOutWithTheOllie)
{
    ASSERT_GE(approach({RIGHT, 0, 0}), 1);
    host.hold(RIGHT);
    const int frames = host.runUntil([&] { return state() != Player::PLAYER_GRINDING; }, 200);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(Player::PLAYER_RISE, state());
    EXPECT_EQ(1, host.record().m_trickId);
    EXPECT_EQ(1, host.record().m_popOutEvent);
    EXPECT_EQ(1, host.record().m_grindExitEvent);
    EXPECT_EQ(0, host.record().m_grindStarted);
    EXPECT_EQ(19u, skater().m_animationId);  // the ollie's
    EXPECT_EQ(-11.0f + 0.47f, skater().getPlayerSpeedY());
    // The end of the first rail is x 2759 and the pop-out came past it.
    EXPECT_GT(skater().getPosX() + 41.0f, 2759.0f);
}

TEST_F(SkaterGrind, ACrashIntoARailInOneFrameGrindsThenCrashesAgain)
{
    // The skater comes down with its feet 0.5 pixels above the tops of a
    // wall tile (x 2580..2599) and the rail after it, the front probe at
    // x 2595: the frame's move meets the wall first and the rail later, so
    // both the crash and the rail contact are left for the next frame.
    rollIn(WALL_RAIL_LEVEL);
    ollieAt(2150.0f);
    host.hold(RIGHT);
    ASSERT_GE(host.runUntil([&] { return state() == Player::PLAYER_FALL; }, 200), 0);
    skater().m_posX = 2555.0f;
    skater().m_posY = 284.5f;
    skater().m_speedY = 3.0f;
    host.frame();
    ASSERT_EQ(Player::PLAYER_FALL, state());
    ASSERT_EQ(1, skater().m_crashed);
    ASSERT_EQ(1, skater().m_railContact);

    // The crash frame: the crash (state 12, the jump of -10, the board)
    // comes first, then the rail contact chooses the grind over it.
    const float speed = skater().getPlayerSpeedX();
    host.frame();
    EXPECT_EQ(Player::PLAYER_GRINDING, state());
    EXPECT_EQ(1, host.record().m_crashEvent);
    EXPECT_EQ(1, host.record().m_grindStarted);
    EXPECT_EQ(std::vector<unsigned>{36}, host.record().m_comboTricks);  // emptied, then the grind
    EXPECT_FLOAT_EQ(-10.0f + 0.47f, skater().getPlayerSpeedY());
    Board* board = skater().m_pBoard;
    ASSERT_NE(nullptr, board);
    EXPECT_FLOAT_EQ(speed + 4.0f, board->m_speedX);
    EXPECT_EQ(-12.0f, board->m_speedY);
    EXPECT_EQ(1, skater().m_crashed);

    // The grind goes on to the rail's end; the pop-out's rise meets the crash
    // left set and slams.
    ASSERT_GE(host.runUntil([&] { return state() != Player::PLAYER_GRINDING; }, 100), 1);
    EXPECT_EQ(Player::PLAYER_RISE, state());
    EXPECT_EQ(1, host.record().m_popOutEvent);
    EXPECT_EQ(0, host.record().m_crashEvent);
    host.frame();
    EXPECT_EQ(Player::PLAYER_SLAM_FALL, state());
    EXPECT_EQ(14u, skater().m_animationId);
    EXPECT_EQ(1, host.record().m_crashEvent);
    EXPECT_FLOAT_EQ(-10.0f + 0.47f, skater().getPlayerSpeedY());
    EXPECT_TRUE(host.record().m_comboTricks.empty());
    EXPECT_EQ(board, skater().m_pBoard) << "one board while it is in play";
    host.hold(0);
    ASSERT_GE(host.runUntil([&] { return skater().getIsDead() != 0; }, 600), 0);
    EXPECT_TRUE(host.record().m_landings.empty());
    EXPECT_EQ(0u, host.score().m_totalScore);
}

TEST_F(SkaterGrind, AfterAGrindTheWindowCountsFromMinusOneAcrossLandings)
{
    // Two rails: the first (x 2440..2759) is reached with the stick held from
    // the first falling frame and left by the pop-out; the stick is held for
    // the first falling frames after it, the skater lands on the flat, and
    // the ollie at 4150 falls onto the second rail (x 4440..4759) with the
    // stick held from a later frame of the fall, the one that makes the
    // case's total. The window starts at -1 after a grind, so six held
    // frames give 5 and still lock; seven give 6: not locked, and a slam in
    // RAD mode outside spot runs.
    enum Rad { NO_RAD, RAD_CAREER, RAD_SPOT };
    struct Case {
        const char* label;
        int heldAfterPopOut, held, window;
        bool locked;
        Rad rad;
        float speedBefore;  // set before the first grinding frame; 0 keeps the skater's
    } cases[] = {
        {"four frames", 0, 4, 3, true, NO_RAD, 0.0f},
        {"six frames: the window's last", 0, 6, 5, true, NO_RAD, 0.0f},
        {"six frames above 12: the cap of 13.5", 0, 6, 5, true, NO_RAD, 12.5f},
        {"six frames, two before the landing, in RAD mode", 2, 6, 5, true, RAD_CAREER, 0.0f},
        {"seven frames, one before the landing", 1, 7, 6, false, NO_RAD, 0.0f},
        {"seven frames, two before the landing, in RAD mode", 2, 7, 6, false, RAD_CAREER, 0.0f},
        {"seven frames in RAD mode on a spot", 1, 7, 6, false, RAD_SPOT, 0.0f},
    };
    host.setDrawing(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int held = -1;
        for (int from = 0; from <= 6 && held != c.held; ++from) {
            rollIn(TWO_RAILS_LEVEL);
            ollieAt(2150.0f);
            ASSERT_GE(fallOntoRail({RIGHT, 0, 0}), 1);
            EXPECT_EQ(1, host.record().m_grindCount);
            host.hold(RIGHT);
            ASSERT_GE(host.runUntil([&] { return state() != Player::PLAYER_GRINDING; }, 200), 1);
            ASSERT_EQ(Player::PLAYER_RISE, state());
            ASSERT_GE(host.runUntil([&] { return state() != Player::PLAYER_RISE; }, 200), 1);
            held = 0;
            while (state() == Player::PLAYER_FALL) {
                host.hold(held < c.heldAfterPopOut ? RIGHT : 0);
                held += held < c.heldAfterPopOut ? 1 : 0;
                host.frame();
            }
            host.hold(0);
            ASSERT_EQ(Player::PLAYER_LAND_SLOPPY, state());
            ASSERT_EQ(c.heldAfterPopOut, held);
            ollieAt(4150.0f);
            const int approachHeld = fallOntoRail({RIGHT, 0, from});
            ASSERT_GE(approachHeld, 1);
            held += approachHeld;
        }
        ASSERT_EQ(c.held, held);
        EXPECT_EQ(c.window, skater().m_grindWindow);

        const int lockedBefore = host.record().m_lockedGrindCount;
        host.record().m_radModeOn = c.rad != NO_RAD ? 1 : 0;
        host.record().m_isSpotRun = c.rad == RAD_SPOT ? 1 : 0;
        if (c.speedBefore > 0.0f)
            skater().m_speedX = c.speedBefore;
        const float speed = skater().getPlayerSpeedX();
        host.hold(RIGHT);
        host.frame();
        host.record().m_radModeOn = 0;
        host.record().m_isSpotRun = 0;
        EXPECT_EQ(2, host.record().m_grindCount);
        EXPECT_EQ(lockedBefore + (c.locked ? 1 : 0), host.record().m_lockedGrindCount);
        EXPECT_EQ(c.locked ? 1 : 0, host.record().m_grindLocked);
        EXPECT_EQ(c.locked ? 1 : 0, host.record().m_grindEvent);
        EXPECT_EQ(-1, skater().m_grindWindow);
        const bool slams = !c.locked && c.rad == RAD_CAREER;
        EXPECT_EQ(slams ? Player::PLAYER_SLAM_FALL : Player::PLAYER_GRINDING, state());
        EXPECT_EQ(slams ? 1 : 0, host.record().m_slamEvent);
        if (slams) {
            EXPECT_EQ(14u, skater().m_animationId);
            continue;
        }
        // The boost of 3 up to 12 (up to 13.5 from 12 on), then the frame's
        // rail slope or drag and the 13.5 limit.
        float boosted = speed;
        if (c.locked)
            boosted = std::min(speed + 3.0f, speed < 12.0f ? 12.0f : 13.5f);
        EXPECT_FLOAT_EQ(std::min(boosted + skater().m_accelX, 13.5f), skater().getPlayerSpeedX());
    }
}
