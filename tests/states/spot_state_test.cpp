// The spot state through the real frame loop: started with the land button,
// over at its first landing, its best score on the spot's board.
#include <gtest/gtest.h>

#include <functional>

#include "play_session.h"
#include "recording_sound.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "states/AppStateSpots.h"
#include "world/GameEntity.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// A world entity that runs a test's step in the middle of the frame, where
// the skater raises its events.
class FrameProbe : public GameEntity {
public:
    std::function<void()> step;
    void onUpdate() override
    {
        if (step)
            step();
    }
    void onRender() override {}
};

class SpotStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(play.started()); }

    void enterSpot(unsigned spot)
    {
        play.enter(AppStateManager::STATE_SPOTS, spot);
        play.frames(2);
    }
    Player& player() { return AppStateSpots::instance()->getPlayer(); }
    DataRecording& rec() { return *DataRecording::instance(); }

    PlaySession play;
};

TEST_F(SpotStateTest, TheLandButtonStartsTheRunOnce)
{
    enterSpot(7);
    EXPECT_EQ(0, player().getGameStarted());
    play.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(1, player().getGameStarted());
    play.frames(5);
    const float x = player().getPosX();
    play.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(1, player().getGameStarted());
    EXPECT_GT(player().getPosX(), x);  // not sent back to the start
}

TEST_F(SpotStateTest, TheFirstLandingFinishesTheRun)
{
    enterSpot(7);
    play.tap(SDL_SCANCODE_DOWN);
    FrameProbe probe;
    GameEntity::m_entityList.insert(GameEntity::m_entityList.begin(), &probe);
    play.frames(3);
    EXPECT_EQ(0, player().getFinishedLevel());
    probe.step = [this] { rec().m_landedEvent = 1; };
    play.frames(1);
    probe.step = nullptr;
    EXPECT_EQ(1, player().getFinishedLevel());
    GameEntity::m_entityList.erase(GameEntity::m_entityList.begin());
}

TEST_F(SpotStateTest, TheRunsEndSavesAndAsksForTheSpotsBoard)
{
    enterSpot(7);
    play.tap(SDL_SCANCODE_DOWN);
    play.frames(3);
    rec().m_isOnline = 1;
    play.removeSave();
    player().m_isDead = 1;
    play.frames(1);
    EXPECT_TRUE(play.saveExists());
    EXPECT_EQ(1, GUI::instance()->m_isEndScreenShown);
    ASSERT_FALSE(rec().m_ownRankRequests.empty());
    EXPECT_EQ(57u, rec().m_ownRankRequests.back());
}

TEST_F(SpotStateTest, TheSpotsCrowdIsRecordedAfterTheRunRecordsReset)
{
    enterSpot(7);
    rec().m_crowdPosition = 0;
    play.tap(SDL_SCANCODE_DOWN);
    // Spot 7's crowds are built after the reset, so the run knows it has one
    // and cheers when the skater comes near.
    EXPECT_EQ(1, rec().m_hasCrowd);
    EXPECT_GT(rec().m_crowdPosition, 0);
    EXPECT_EQ(1, rec().m_crowdCheerArmed);
}

}  // namespace
