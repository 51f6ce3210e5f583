// A career level from its pre-run stretch to the skater's own finish through
// the real frame loop: the save written on the frame the skater is done
// holds what the run earned, at its offsets.
#include <gtest/gtest.h>

#include "autopilot.h"
#include "frame_probe.h"
#include "play_host.h"
#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "hud/GUI.h"
#include "skater/Player.h"
#include "states/AppStateGame.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

const unsigned LEVEL_UNLOCKED = 2892, LEVEL_COMPLETED = 3300, BEST_SCORE = 4852;

TEST(LevelRun, TheFinishedRunsSaveHoldsCompletionUnlockAndBestScore)
{
    PlaySession play;
    ASSERT_TRUE(play.started());
    play.enter(AppStateManager::STATE_GAME, 4);
    play.frames(2);
    Player& player = AppStateGame::instance()->getPlayer();
    GUI& gui = *GUI::instance();
    DataRecording& rec = *DataRecording::instance();
    PlaySession::fire(gui.m_pFooterStart);
    play.frames(20);
    // One landed trick, written where the skater writes its own.
    TestSupport::FrameProbe probe;
    int step = 0;
    probe.step = [&] {
        if (step == 0) {
            rec.recordTrick(3, 0);
        } else if (step == 10) {
            rec.m_trickEnded = 1;
        } else if (step == 11) {
            rec.recordTrickLanding(1);
            rec.m_comboEnded = 1;
        }
        ++step;
    };
    GameEntity::m_entityList.push_back(&probe);
    play.frames(15);
    GameEntity::m_entityList.pop_back();
    ASSERT_GT(rec.m_bestScore[4], 0);
    const int best = rec.m_bestScore[4];

    // The level's finish line reached: the skater finishes by itself.
    player.setFinishedLevel(1);
    // The save file appears on the frame the skater is done.
    for (int frames = 0; frames < 600 && !player.getIsDead(); ++frames) {
        play.removeSave();
        play.frames(1);
    }
    ASSERT_EQ(1, player.getIsDead());
    ASSERT_TRUE(play.saveExists());
    EXPECT_EQ(1, gui.m_isEndScreenShown);
    EXPECT_EQ(1, play.saveWord(LEVEL_COMPLETED + 4 * 4));
    EXPECT_EQ(1, play.saveWord(LEVEL_UNLOCKED + 4 * 5));
    EXPECT_EQ(0, play.saveWord(LEVEL_UNLOCKED + 4 * 6));
    EXPECT_EQ(best, play.saveWord(BEST_SCORE + 4 * 4));
    EXPECT_EQ(0, play.saveWord(BEST_SCORE + 4 * 3));
    // Not written again while the end screen stays up.
    play.removeSave();
    play.frames(5);
    EXPECT_FALSE(play.saveExists());
}

// Level 3 played by a steady player: its ollies and landings score, the
// skater meets the finish line itself, and the save written once it is done
// holds the completion, level 4 unlocked and the run's best score.
TEST(LevelRun, AStraightRunToTheFinishLineIsSaved)
{
    PlaySession play;
    ASSERT_TRUE(play.started());
    PlayHost::bindDefaultKeys();
    play.enter(AppStateManager::STATE_GAME, 3);
    play.frames(2);
    Player& player = AppStateGame::instance()->getPlayer();
    GUI& gui = *GUI::instance();
    DataRecording& rec = *DataRecording::instance();
    PlaySession::fire(gui.m_pFooterStart);
    play.frames(1);
    Autopilot::Pilot pilot;
    Autopilot::drive(play.input(), pilot, player);
    TestSupport::FrameHarness::setRasterising(false);

    int frames = 0;
    bool finished = false;
    for (; frames < 6000 && !player.getIsDead(); ++frames) {
        ASSERT_FALSE(Autopilot::slammed(player.getCurrentState())) << "at x " << player.getPosX();
        finished = finished || player.getCurrentState() == Player::PLAYER_FINISH;
        play.removeSave();
        play.frames(1);
    }
    play.input().setReadHook(nullptr);
    TestSupport::FrameHarness::setRasterising(true);
    ASSERT_TRUE(finished);
    ASSERT_EQ(1, player.getIsDead());
    ASSERT_TRUE(play.saveExists());
    EXPECT_EQ(1, gui.m_isEndScreenShown);
    EXPECT_GT(rec.m_bestScore[3], 0);
    EXPECT_EQ(1, play.saveWord(LEVEL_COMPLETED + 4 * 3));
    EXPECT_EQ(1, play.saveWord(LEVEL_UNLOCKED + 4 * 4));
    EXPECT_EQ(0, play.saveWord(LEVEL_UNLOCKED + 4 * 5));
    EXPECT_EQ(rec.m_bestScore[3], play.saveWord(BEST_SCORE + 4 * 3));
    EXPECT_EQ(0, play.saveWord(LEVEL_COMPLETED + 4 * 2));
}

}  // namespace
