// Pickups taken by the real skater on small fixture levels through the play
// host's frame: each paid once however long the skater overlaps it, grind
// gates only while grinding, and the hidden bonus remembered by career runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "play_host.h"
#include "record_fixture.h"
#include "recording_sound.h"
#include "data/LevelPlayed.h"
#include "sound/SoundManager.h"
#include "world/GrindBonus.h"
#include "zx/input_manager.h"
#include "zx/savedata.h"

using namespace MyPsVitaGame;
using PlayHost::Block;
using PlayHost::flatGround;
using Zx::InputManager;

namespace {

const unsigned UP = InputManager::BUTTON_UP;
const unsigned FOUND_VOICE = 197;

std::string repeat(int id, int count)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += "0:" + std::to_string(id) + ",";
    return list;
}

// Block 0 is flat ground at the track (y 424); block 4 carries a rail 60
// pixels above it (type 5) from x 40 to 359 of the block.
const int FLAT = 0, RAIL = 4;

// Levels: 1 a collectable, a gap gate and a grind gate on the rolling path;
// 6 rails from x 2400 with a grind gate on the second rail; 30 and 12 a
// hidden bonus, 30 being one of the five levels with a flag.
const unsigned PICKUP_LEVEL = 1, RAIL_LEVEL = 6, FLAG_LEVEL = 30, PLAIN_LEVEL = 12;
const float GRIND_GATE_ON_RAIL_X = 2860.0f;  // its box starts 40 in

class PickupRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::map<int, Block> blocks;
        blocks[FLAT].tile = flatGround();
        blocks[RAIL].tile = flatGround([](int r, int c) {
            return (r == 12 && c >= 2 && c <= 17) ? std::make_pair(0, 5) : std::make_pair(-1, 0);
        });
        const std::string bonus = "19;1000;200,";
        ASSERT_TRUE(host.start(PlayHost::fixturePackage(
            blocks,
            {{0, repeat(FLAT, 5)},
             {PICKUP_LEVEL, repeat(FLAT, 12)},
             {RAIL_LEVEL, repeat(FLAT, 6) + repeat(RAIL, 4) + repeat(FLAT, 6)},
             {PLAIN_LEVEL, repeat(FLAT, 12)},
             {FLAG_LEVEL, repeat(FLAT, 12)}},
            {{PICKUP_LEVEL, "0;600;200,2;1200;250,3;1800;250,"},
             {RAIL_LEVEL, "3;" + std::to_string((int)GRIND_GATE_ON_RAIL_X + 40) + ";200,"},
             {PLAIN_LEVEL, bonus},
             {FLAG_LEVEL, bonus}})));
        ASSERT_TRUE(SoundManager::initialize());
    }
    void TearDown() override { SoundManager::shutdown(); }

    Player& skater() { return host.player(); }
    DataRecording& rec() { return host.record(); }

    // Starts a run and rolls to x, counting the frames each event was raised in.
    struct Events {
        int pickUp = 0, gap = 0, grind = 0;
    };
    Events rollTo(float x)
    {
        Events seen;
        host.runUntil(
            [&] {
                seen.pickUp += rec().m_pickUpEvent;
                seen.gap += rec().m_gapBonusEvent;
                seen.grind += rec().m_grindBonusEvent;
                return skater().getPosX() >= x;
            },
            3000);
        return seen;
    }
    void startRun(unsigned level, bool career)
    {
        rec().m_isCareerRun = career ? 1 : 0;
        rec().m_isSpotRun = career ? 0 : 1;
        host.enterLevel(level);
        host.startRun();
    }
    GameEntity* entityOfType(int type)
    {
        for (GameEntity* e : GameEntity::m_entityList)
            if (e && e->getEntityType() == type)
                return e;
        return nullptr;
    }

    PlayHost::Host host;
    TestSupport::RecordingSound sound;
};

}  // namespace

TEST_F(PickupRun, RollingTakesTheCollectableAndTheGapOnceAndPassesTheGrindGate)
{
    startRun(PICKUP_LEVEL, true);
    EXPECT_EQ(1, rec().m_collectablesTotal);
    EXPECT_EQ(1, rec().m_gapBonusesTotal);
    EXPECT_EQ(1, rec().m_grindBonusesTotal);
    GameEntity* grindGate = entityOfType(4);
    ASSERT_NE(nullptr, grindGate);

    const Events seen = rollTo(2100.0f);
    ASSERT_GE(skater().getPosX(), 2100.0f);
    EXPECT_EQ(Player::PLAYER_ROLLING, skater().getCurrentState());
    // Each raised its event in one frame only, though the skater overlapped
    // it for several.
    EXPECT_EQ(1, seen.pickUp);
    EXPECT_EQ(1, seen.gap);
    EXPECT_EQ(0, seen.grind);
    EXPECT_EQ(1, rec().m_collectablesCollected);
    EXPECT_EQ(1, rec().m_gapBonusesCollected);
    EXPECT_EQ(0, rec().m_grindBonusesCollected);
    EXPECT_EQ(0, grindGate->m_isDead);
    EXPECT_EQ(1, grindGate->getIsCollidable());
    EXPECT_EQ(1, entityOfType(2)->m_isDead);
    EXPECT_EQ(1, entityOfType(3)->m_isDead);
}

TEST_F(PickupRun, GrindingThroughTheGrindGatePaysItOnce)
{
    startRun(RAIL_LEVEL, true);
    GameEntity* gate = entityOfType(4);
    ASSERT_NE(nullptr, gate);
    // Ollie (stick up, released) ahead of the rails, then the stick held
    // while falling pulls the skater onto the second rail.
    rollTo(GRIND_GATE_ON_RAIL_X - 420.0f);
    host.hold(UP);
    host.frames(3);
    host.hold(0);
    ASSERT_GE(host.runUntil([&] { return skater().getCurrentState() == Player::PLAYER_FALL; }, 100), 0);
    host.hold(UP);
    Events seen;
    bool grinding = false;
    host.runUntil(
        [&] {
            seen.grind += rec().m_grindBonusEvent;
            grinding = grinding || skater().getCurrentState() == Player::PLAYER_GRINDING;
            return skater().getPosX() >= GRIND_GATE_ON_RAIL_X + 200.0f;
        },
        300);
    ASSERT_TRUE(grinding);
    EXPECT_EQ(1, seen.grind);
    EXPECT_EQ(1, rec().m_grindBonusesCollected);
    EXPECT_EQ(1, gate->m_isDead);
}

TEST_F(PickupRun, HiddenBonusOfAFlagLevelIsSavedAndGoneOnTheNextCareerRunButNotOnItsSpot)
{
    struct Run {
        bool career;
        int event;  // frames with the pick-up event
        int found;  // the level's flag after the run
    } runs[] = {{true, 1, 1}, {true, 0, 1}, {false, 1, 1}, {true, 0, 1}};
    int n = 0;
    for (const Run& r : runs) {
        ++n;
        startRun(FLAG_LEVEL, r.career);
        sound.clear();
        const Events seen = rollTo(1400.0f);
        EXPECT_EQ(r.event, seen.pickUp) << "run " << n;
        const std::vector<unsigned> voices = sound.started();
        EXPECT_EQ(r.event, (int)std::count(voices.begin(), voices.end(), FOUND_VOICE)) << "run " << n;
        EXPECT_EQ(r.found, rec().m_hiddenBonusFound[2]) << "run " << n;
        EXPECT_EQ(0, rec().m_hiddenBonusFound[0] + rec().m_hiddenBonusFound[1] + rec().m_hiddenBonusFound[3] +
                         rec().m_hiddenBonusFound[4])
            << "run " << n;
        EXPECT_EQ(0, rec().m_collectablesCollected) << "run " << n;
        if (n == 1) {
            ASSERT_TRUE(TestSupport::writeRecordToSave());
            const std::string file =
                TestSupport::readFile(std::string(getenv("HOME")) + "/.tarvenix/savegame.bin");
            EXPECT_EQ(1, wordAt(file, 4628 + 4 * 2));
        }
    }
}

TEST_F(PickupRun, HiddenBonusElsewherePaysEveryRunAndSetsNoFlag)
{
    for (int run = 0; run < 2; ++run) {
        startRun(PLAIN_LEVEL, true);
        const Events seen = rollTo(1400.0f);
        EXPECT_EQ(1, seen.pickUp) << run;
        for (int flag : rec().m_hiddenBonusFound)
            EXPECT_EQ(0, flag) << run;
    }
}
