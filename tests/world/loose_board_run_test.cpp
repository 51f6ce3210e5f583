// The loose board thrown by a wall crash, with the real skater through the
// play host's frame: it flies, bounces and lies still, and a new run takes
// it away so the next crash can throw its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "play_host.h"
#include "recording_sound.h"
#include "sound/SoundManager.h"
#include "world/Board.h"

using namespace MyPsVitaGame;
using PlayHost::Block;
using PlayHost::flatGround;

namespace {

const unsigned BOUNCE_VOICE = 35;
const int FLAT = 0, WALL = 2;
// Six flat blocks, then a wall of two tiles at x 2600, then flat ground.
const unsigned WALL_LEVEL = 2;

class LooseBoardRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::map<int, Block> blocks;
        blocks[FLAT].tile = flatGround();
        blocks[WALL].tile = flatGround([](int r, int c) {
            return (c == 10 && (r == 14 || r == 15)) ? std::make_pair(0, 2) : std::make_pair(-1, 0);
        });
        std::string list;
        for (int i = 0; i < 13; ++i)
            list += i == 6 ? "0:2," : "0:0,";
        ASSERT_TRUE(host.start(PlayHost::fixturePackage(blocks, {{0, "0:0,0:0,0:0,"}, {WALL_LEVEL, list}})));
        ASSERT_TRUE(SoundManager::initialize());
    }
    void TearDown() override { SoundManager::shutdown(); }

    Player& skater() { return host.player(); }

    // Starts a run (a restart when already in the level) and rolls into the
    // wall; the skater's speed just before.
    float crash(bool enter = true)
    {
        if (enter)
            host.enterLevel(WALL_LEVEL);
        host.startRun();
        float speed = 0.0f;
        host.runUntil(
            [&] {
                if (skater().m_pBoard)
                    return true;
                speed = skater().getPlayerSpeedX();
                return false;
            },
            2000);
        return speed;
    }

    PlayHost::Host host;
    TestSupport::RecordingSound sound;
};

}  // namespace

TEST_F(LooseBoardRun, TheThrownBoardFliesBouncesAndLiesStill)
{
    const float speed = crash();
    Board* board = skater().m_pBoard;
    ASSERT_NE(nullptr, board);
    EXPECT_EQ(1, board->getBoardActive());
    EXPECT_EQ(speed + 4.0f, board->m_speedX);
    EXPECT_EQ(-12.0f, board->m_speedY);

    // It stays in the skater's hands until it has left the view or lies still
    // in it; either way it bounced on the ground first.
    int lying = 0;
    for (int f = 0; f < 400 && skater().m_pBoard; ++f) {
        host.frame();
        if (skater().m_pBoard && skater().m_pBoard->m_animationController.getCurrentFrame() == 8 &&
            skater().m_pBoard->m_bounces == 2)
            ++lying;
    }
    const std::vector<unsigned> voices = sound.started();
    EXPECT_EQ(2, (int)std::count(voices.begin(), voices.end(), BOUNCE_VOICE));
    EXPECT_GT(lying, 0);
}

TEST_F(LooseBoardRun, ANewRunTakesTheBoardAwaySoTheNextCrashThrowsItsOwn)
{
    crash();
    ASSERT_NE(nullptr, skater().m_pBoard);
    host.frames(5);
    ASSERT_NE(nullptr, skater().m_pBoard);
    ASSERT_EQ(1, skater().m_pBoard->getBoardActive());

    // The restart button: the same level, a new run.
    host.startRun();
    EXPECT_EQ(nullptr, skater().m_pBoard);
    const float speed = crash(false);
    ASSERT_NE(nullptr, skater().m_pBoard);
    EXPECT_EQ(speed + 4.0f, skater().m_pBoard->m_speedX);
    EXPECT_EQ(-12.0f, skater().m_pBoard->m_speedY);
}
