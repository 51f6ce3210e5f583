// The daily challenge state through the real frame loop: practice runs, the
// official attempt, its day in the save, its score, and an attempt that
// ends after the day changed.
#include <gtest/gtest.h>

#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "states/AppStateDailyGrind.h"
#include "ui/PopUpManager.h"
#include "zx/clock.h"
#include "zx/network_manager.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// The two places handed to saveWord() to read the official score and its day back from the save.
const unsigned DAILY_OFFICIAL_SCORE = 6336;
const unsigned DAILY_DAY = 6340;
const unsigned DAILY_SPOT = 12;

// Each test begins inside the daily state with no run started. The helpers fire a button or set a
// value and then step one frame, because the state reacts in its frame update and not at the call.
// An official attempt is armOfficialAttempt() followed by start(); start() alone is a practice
// run.
class DailyStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(play.started());
        play.enter(AppStateManager::STATE_DAILY_GRIND, DAILY_SPOT);
        play.frames(2);
        // The daily screen was opened today.
        rec().m_dailyStartDay = NetworkManager::getDaysSinceLaunch();
    }

    void start()
    {
        PlaySession::fire(gui().m_pFooterStart);
        play.frames(1);
        ASSERT_EQ(1, player().getGameStarted());
    }
    void armOfficialAttempt()
    {
        PlaySession::fire(&gui().m_finalButton);
        play.frames(1);
        ASSERT_EQ(1, rec().m_dailyOfficialAttempt);
    }
    void endRun(unsigned score)
    {
        // The score must be in place before the skater is marked dead, since the frame that sees
        // the death closes the run with it.
        gui().m_scoreCalculator.m_totalScore = score;
        player().m_isDead = 1;
        play.frames(1);
        ASSERT_EQ(1, gui().m_isEndScreenShown);
    }

    Player& player() { return AppStateDailyGrind::instance()->getPlayer(); }
    GUI& gui() { return *GUI::instance(); }
    DataRecording& rec() { return *DataRecording::instance(); }

    PlaySession play;
};

TEST_F(DailyStateTest, PracticeRunsRestartButTheOfficialAttemptRefuses)
{
    start();
    play.frames(5);
    play.tap(SDL_SCANCODE_R);
    // Zero here means the restart threw the run away, which is what lets start() be called again
    // below.
    EXPECT_EQ(0, player().getGameStarted());

    armOfficialAttempt();
    start();
    play.frames(5);
    play.tap(SDL_SCANCODE_R);
    EXPECT_EQ(1, player().getGameStarted());
    // The reset button is a second way to restart and has to refuse just as the key does.
    PlaySession::fire(&gui().m_spareResetButton);
    play.frames(1);
    EXPECT_EQ(1, player().getGameStarted());
}

TEST_F(DailyStateTest, EscapeDoesNotPauseADailyRun)
{
    start();
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(0, AppStateDailyGrind::instance()->isPaused());
    EXPECT_EQ(0, gui().m_isPaused);
}

TEST_F(DailyStateTest, TheOfficialStartWritesTheDayIntoTheSave)
{
    armOfficialAttempt();
    // With the old save gone, a file found after start() can only have been written by the start
    // of the attempt.
    play.removeSave();
    start();
    ASSERT_TRUE(play.saveExists());
    EXPECT_EQ(NetworkManager::getDaysSinceLaunch(), play.saveWord(DAILY_DAY));
    // 2026-01-01 is day 4475 since the launch on 2013-10-01.
    EXPECT_EQ(4475, play.saveWord(DAILY_DAY));
}

TEST_F(DailyStateTest, AnOfficialAttemptEndingTheSameDayRecordsItsScore)
{
    armOfficialAttempt();
    start();
    play.frames(5);
    endRun(4321);
    EXPECT_EQ(1, rec().m_dailyDoneToday);
    EXPECT_EQ(4321, rec().m_dailyOfficialScore);
    EXPECT_EQ(4321, play.saveWord(DAILY_OFFICIAL_SCORE));
    EXPECT_EQ(0, rec().m_dailyTimeUp);
}

TEST_F(DailyStateTest, AnOfficialAttemptEndingAfterTheDayChangedCountsNothing)
{
    // A non-zero old score tells "left alone" apart from "reset to zero".
    rec().m_dailyOfficialScore = 100;
    armOfficialAttempt();
    start();
    play.frames(5);
    // 86400 seconds are one day. Moving the clock between start and end puts the two on different
    // days, so the 9999 must be dropped.
    Zx::Clock::setUtcSeconds(TestSupport::FrameHarness::UTC_START + 86400);
    endRun(9999);
    EXPECT_EQ(100, rec().m_dailyOfficialScore);
    EXPECT_EQ(0, rec().m_dailyDoneToday);
    EXPECT_EQ(1, rec().m_dailyTimeUp);
    EXPECT_EQ(100, play.saveWord(DAILY_OFFICIAL_SCORE));
    // The time-up flag is set in the frame that ends the run; the pop-up is looked for one frame
    // later.
    play.frames(1);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(Lang::POPUP_TIME_UP, PopUpManager::instance()->getShownId());
}

TEST_F(DailyStateTest, APracticeRunEndingRecordsNoOfficialScore)
{
    start();
    play.frames(5);
    endRun(777);
    EXPECT_EQ(0, rec().m_dailyDoneToday);
    EXPECT_EQ(0, rec().m_dailyOfficialScore);
    // A practice run stores no official result, but its end still asks for the network check.
    EXPECT_EQ(1, rec().m_networkCheckRequested);
}

TEST_F(DailyStateTest, LeavingForTheStartScreenSetsTheLevelBackToOne)
{
    start();
    PlaySession::fire(gui().m_pFooterMain);
    play.frames(1);
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
    // The state was entered with spot 12, so a level of 1 shows that leaving reset it.
    EXPECT_EQ(1u, LevelPlayed::instance()->getCurrentLevel());
}

}  // namespace
