// The spot state: where a spot run differs from a career level.
#include "AppStateSpots.h"

#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "menus/MenuManager.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {

AppStateSpots AppStateSpots::s_Instance;

int AppStateSpots::stateValue() const { return AppStateManager::STATE_SPOTS; }

void AppStateSpots::setupActivationStretch()
{
    if (LevelPlayed::instance())
        LevelPlayed::instance()->setupSpotBlockStream(0);
}

void AppStateSpots::setupPreRunStretch()
{
    if (LevelPlayed::instance())
        LevelPlayed::instance()->setupSpotBlockStream(0);
}

// Replaces the career hook entirely, so neither challenges nor level unlocks are handled in a spot
// run. The finish is set just before stepWorld() tests for the end of the run, and not again once
// the end screen is up.
void AppStateSpots::afterWorldStep()
{
    DataRecording* rec = DataRecording::instance();
    GUI* gui = GUI::instance();
    if (rec && rec->m_landedEvent && gui && !gui->m_isEndScreenShown)
        m_player.setFinishedLevel(1);
}

void AppStateSpots::afterEndScreen()
{
    DataRecording* rec = DataRecording::instance();
    if (!rec)
        return;
    rec->checkTrophies();
    // Level 7, for example, reports to board 57, which keeps spot scores apart from the score of
    // the career level with the same number.
    if (LevelPlayed::instance())
        rec->updateScoresAndRankingSpot((int)LevelPlayed::instance()->getCurrentLevel() + SPOT_BOARD_OFFSET);
}

// Mirrors startRun() but uses the spot stream and leaves the interface to the caller, which must
// reset it and announce the run afterwards.
void AppStateSpots::startSpotRun()
{
    m_player.setGameStarted(1);
    LevelPlayed* level = LevelPlayed::instance();
    if (level)
        level->setupSpotBlockStream(level->getCurrentLevel());
    m_player.resetPlayer();
    if (DataRecording::instance())
        DataRecording::instance()->onReset();
    setupLevelEntities();
}

void AppStateSpots::onInput()
{
    GUI* gui = GUI::instance();
    if (MenuManager::getIsActive() || !gui)
        return;
    // Ignored once a run has started, so pressing cross during the combo cannot start it over.
    if (pressed(Zx::InputManager::BUTTON_CROSS) && !m_player.getGameStarted()) {
        startSpotRun();
        gui->onReset();
        gui->onStartRun();
    }
    if (inputPause() || inputRestart() || inputNextLevel() || inputStartScreen(1) || inputStageSelect())
        return;
    inputNextTrack();
}

}  // namespace MyPsVitaGame
