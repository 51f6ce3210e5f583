// The career level state through the real frame loop: the pre-run stretch,
// start, pause, restart, the end of the run, the next level and the ways
// back to the menus.
#include <gtest/gtest.h>

#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "menus/MenuManager.h"
#include "states/AppStateGame.h"
#include "world/GameEntity.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

// Drives the career level through key presses and fired buttons, then reads the results from the
// state, the interface, the run record and the save file. Tests enter a level first, which leaves
// the skater waiting, and call startRun when they need a moving one. Inputs take effect when
// frames are run, so an action is followed by at least one frame before its result is checked. The
// state, interface and record are singletons reached through the accessors, while the session
// belongs to the fixture.
class LevelStateTest : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs on a session that
    // did not start.
    void SetUp() override { ASSERT_TRUE(play.started()); }

    void enterLevel(unsigned level)
    {
        play.enter(AppStateManager::STATE_GAME, level);
        play.frames(2);
    }
    // A failed ASSERT returns from this helper alone; the calling test carries on with the failure
    // recorded.
    void startRun()
    {
        PlaySession::fire(gui().m_pFooterStart);
        play.frames(1);
        ASSERT_EQ(1, player().getGameStarted());
    }

    AppStateGame& state() { return *AppStateGame::instance(); }
    Player& player() { return state().getPlayer(); }
    GUI& gui() { return *GUI::instance(); }
    DataRecording& rec() { return *DataRecording::instance(); }

    PlaySession play;
};

TEST_F(LevelStateTest, BeforeTheStartEscapeEndsTheFramesInputAndRestartWaits)
{
    enterLevel(1);
    // The middle case presses both keys in one frame: escape uses up the input, the restart is not
    // seen and 77 survives. Restart alone clears the score to 0, and escape alone leaves it.
    struct Case {
        bool escape, restart;
        bool runReset;
    } cases[] = {{false, true, true}, {true, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        // A run record word that only a run reset clears.
        rec().m_score = 77;
        if (c.escape)
            play.input().press(SDL_SCANCODE_ESCAPE);
        if (c.restart)
            play.input().press(SDL_SCANCODE_R);
        play.frames(1);
        // Released for a frame so that the next case's press counts as a new one. The extra frame
        // would also reveal a restart that was merely delayed.
        play.input().releaseAll();
        play.frames(1);
        EXPECT_EQ(c.runReset ? 0 : 77, rec().m_score) << c.escape << c.restart;
        EXPECT_EQ(0, state().isPaused());
        EXPECT_EQ(0, gui().m_isPaused);
        EXPECT_EQ(0, player().getGameStarted());
    }
}

TEST_F(LevelStateTest, EscapeFreezesTheRunningWorldAndResumesIt)
{
    enterLevel(1);
    startRun();
    play.frames(3);
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(1, state().isPaused());
    EXPECT_EQ(1, gui().m_isPaused);
    // Read after the pause has taken hold, so the exact float comparison below is sound: a frozen
    // skater does not move at all.
    const float x = player().getPosX();
    play.frames(5);
    EXPECT_EQ(x, player().getPosX());
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(0, state().isPaused());
    EXPECT_EQ(0, gui().m_isPaused);
    play.frames(2);
    EXPECT_GT(player().getPosX(), x);
}

TEST_F(LevelStateTest, RestartMidRunReturnsToThePreRunStretchWithoutSaving)
{
    enterLevel(1);
    startRun();
    play.frames(10);
    // Any save written earlier is removed, so a file found at the end can only come from the
    // restart or the frames after it.
    play.removeSave();
    play.tap(SDL_SCANCODE_R);
    EXPECT_EQ(0, player().getGameStarted());
    EXPECT_EQ(0, state().isPaused());
    // The restart leaves the skater alone in the world list; the size is checked first because
    // element 0 is read next.
    ASSERT_EQ(1u, GameEntity::m_entityList.size());
    EXPECT_EQ(&player(), GameEntity::m_entityList[0]);
    play.frames(3);
    EXPECT_FALSE(play.saveExists());
}

TEST_F(LevelStateTest, RestartWhilePausedClearsThePause)
{
    enterLevel(1);
    startRun();
    play.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(1, state().isPaused());
    PlaySession::fire(&gui().m_restartButton);
    play.frames(1);
    EXPECT_EQ(0, state().isPaused());
    EXPECT_EQ(0, gui().m_isPaused);
    EXPECT_EQ(0, player().getGameStarted());
    // The restart takes the button out of its fired state; left fired, it could ask for another
    // restart on a later frame.
    EXPECT_EQ(Button::STATE_UP, gui().m_restartButton.m_state);
}

TEST_F(LevelStateTest, TheRunsEndIsSavedOnceWhileTheEndScreenWaits)
{
    enterLevel(1);
    startRun();
    play.frames(5);
    play.removeSave();
    // Sets the flag directly in place of a real crash or finish; the next frame has to save and
    // raise the end screen.
    player().m_isDead = 1;
    play.frames(1);
    EXPECT_TRUE(play.saveExists());
    EXPECT_EQ(1, gui().m_isEndScreenShown);
    // An end screen still waiting for its ranking answer is asked for again,
    // but the run is not saved again.
    play.removeSave();
    // Clearing the flag imitates the unanswered ranking request. The flag must come back within
    // one frame, three times over, while the removed save stays absent.
    for (int i = 0; i < 3; ++i) {
        gui().m_isEndScreenShown = 0;
        play.frames(1);
        EXPECT_EQ(1, gui().m_isEndScreenShown);
    }
    EXPECT_FALSE(play.saveExists());
    // Pausing is refused on the end screen.
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(0, state().isPaused());
}

// Levels 5 and 10 both jump six ahead, to 11 and 16, and land in stage index 1. Levels 3 and 14
// move on by one, to 4 in stage 0 and 15 in stage 1. The new level begins in its pre-run stretch.
TEST_F(LevelStateTest, NextLevelFollowsTheCareerIntoTheNextStage)
{
    struct Case {
        unsigned from, to;
        int stage;
    } cases[] = {{5, 11, 1}, {10, 16, 1}, {3, 4, 0}, {14, 15, 1}};
    for (const Case& c : cases) {
        enterLevel(c.from);
        PlaySession::fire(&gui().m_nextButton);
        play.frames(1);
        EXPECT_EQ(c.to, LevelPlayed::instance()->getCurrentLevel()) << c.from;
        EXPECT_EQ(c.stage, LevelPlayed::instance()->getStageIndex(-1)) << c.from;
        EXPECT_EQ(AppStateManager::STATE_GAME, AppStateManager::getActiveStateIndex());
        EXPECT_EQ(0, player().getGameStarted());
    }
}

TEST_F(LevelStateTest, ButtonsBackToTheMenusOpenTheirScreen)
{
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, and the button is looked up
        // after the level has been entered.
        Button* (*button)(GUI&);
        MenuManager::MenuId menu;
    } cases[] = {
        {"level", [](GUI& g) { return &g.m_levelButton; }, MenuManager::MENU_SELECT},
        {"back to level", [](GUI& g) { return g.m_pFooterBackLevel; }, MenuManager::MENU_SELECT},
        {"footer main", [](GUI& g) { return g.m_pFooterMain; }, MenuManager::MENU_START},
        {"pause main", [](GUI& g) { return &g.m_mainButton; }, MenuManager::MENU_START},
    };
    for (const Case& c : cases) {
        enterLevel(1);
        startRun();
        Button* button = c.button(gui());
        // Held down is not fired.
        button->m_state = Button::STATE_PRESSED;
        play.frames(1);
        EXPECT_EQ(AppStateManager::STATE_GAME, AppStateManager::getActiveStateIndex()) << c.what;
        PlaySession::fire(button);
        play.frames(1);
        EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex()) << c.what;
        EXPECT_EQ(c.menu, MenuManager::getActiveMenuId()) << c.what;
        // The button must be up again, or the next visit to the level would begin with it still
        // fired.
        EXPECT_EQ(Button::STATE_UP, button->m_state) << c.what;
        EXPECT_EQ(0, player().getGameStarted()) << c.what;
    }
}

TEST_F(LevelStateTest, LeavingByAnyExitLeavesOnlyTheSkatersBehind)
{
    // Measured once for the three exits, so entities left behind by one round would also spoil the
    // counts of the rounds after it.
    const int baseline = GameEntity::getLiveCount();
    struct Case {
        const char* what;
        void (*leave)(PlaySession&);
    } cases[] = {
        {"start screen", [](PlaySession& p) { PlaySession::fire(GUI::instance()->m_pFooterMain); p.frames(1); }},
        {"stage select", [](PlaySession& p) { PlaySession::fire(&GUI::instance()->m_levelButton); p.frames(1); }},
        // The interface's own back button switches without a reset.
        {"back", [](PlaySession&) { AppStateManager::setActiveState(AppStateManager::STATE_MENU); }},
    };
    for (const Case& c : cases) {
        enterLevel(1);
        startRun();
        play.frames(30);
        c.leave(play);
        // The direct switch in the last case runs no frame of its own; this one lets it settle
        // before the checks.
        play.frames(1);
        EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex()) << c.what;
        EXPECT_TRUE(GameEntity::m_entityList.empty()) << c.what;
        EXPECT_EQ(baseline, GameEntity::getLiveCount()) << c.what;
    }
}

}  // namespace
