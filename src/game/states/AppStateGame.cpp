// The career level state and the frame every play state shares.
#include "AppStateGame.h"

#include "LevelEntities.h"
#include "PlayWorld.h"
#include "app/AppStateManager.h"
#include "data/Challenges.h"
#include "data/DataRecording.h"
#include "data/LevelInfo.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "menus/MenuManager.h"
#include "sound/SoundManager.h"
#include "ui/PopUpManager.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

AppStateGame AppStateGame::s_Instance;

namespace {

// Null is accepted because the footer buttons are held by pointer and the input steps pass them on
// unchecked.
void fire(Button* button)
{
    if (button)
        button->onFire();
}

LevelPlayed* level() { return LevelPlayed::instance(); }
DataRecording* record() { return DataRecording::instance(); }
GUI* gui() { return GUI::instance(); }

int currentStage()
{
    return level() ? level()->getStageIndex(-1) : 0;
}

}  // namespace

AppStateGame::AppStateGame() : m_isPaused(0), m_runEndDone(0) {}

int AppStateGame::stateValue() const { return AppStateManager::STATE_GAME; }

void AppStateGame::setupActivationStretch()
{
    if (level())
        level()->setupBlockStream(0);
}

void AppStateGame::setupPreRunStretch()
{
    if (level())
        level()->setupBlockStream(0);
}

// Null counts as not fired. The button is only read here; the input step that acts on it calls
// fire() afterwards.
int AppStateGame::fired(const Button* button)
{
    return button && button->m_state == Button::STATE_FIRED;
}

int AppStateGame::pressed(unsigned mask)
{
    Zx::InputManager* input = Zx::InputManager::instance();
    return input && input->isButtonPressed(mask);
}

// The record refreshes its save data before the autosave is requested; in the other order the
// request would go out ahead of the run's latest values.
void AppStateGame::saveNow()
{
    if (record())
        record()->updateSaveData();
    if (Zx::SaveData::instance())
        Zx::SaveData::instance()->autoSaveGame();
}

// Used on the ways back to the menus, where there may be nothing new to write. The end of a run
// calls saveNow() directly and skips this check.
void AppStateGame::saveIfChanged()
{
    if (record() && record()->checkSaveData())
        saveNow();
}

// Activation common to the level, spot and daily states.
void AppStateGame::enterState()
{
    if (SoundManager::instance())
        SoundManager::instance()->onActivate();
    if (record()) {
        record()->m_ambienceChange = 1;
        record()->m_inMenu = 0;
    }
    // stateValue() is virtual, so the derived states can share this function and still carry their
    // own id.
    m_stateId = stateValue();
    m_player.onLoad();
    // The skater is a member of this state, so it goes into the world list but not into
    // m_ownedEntities, whose entries are deleted. The list is not cleared here: a skater entry
    // left from before would be updated twice per frame.
    GameEntity::m_entityList.push_back(&m_player);
    // Read once, before the stretch is set up, so the theme and the background get the same stage
    // whatever that call changes.
    const int stage = currentStage();
    setupActivationStretch();
    if (level())
        level()->setLevelTheme((unsigned)stage);
    m_background.onLoad((unsigned)stage);
    if (gui()) {
        if (hasChallenges())
            gui()->setTargetChallenges();
        gui()->onReset();
        gui()->onSpawn();
    }
    m_isPaused = 0;
    m_runEndDone = 0;
}

void AppStateGame::onActivate()
{
    enterState();
}

void AppStateGame::onDeactivate()
{
    PlayWorld::releaseWorld(m_ownedEntities, m_player);
    m_background.onCleanup();
}

void AppStateGame::onRender()
{
    // The drawing order gives the depth: background, level, entities, and the interface on top.
    m_background.onRender();
    if (level())
        level()->onRender();
    PlayWorld::renderEntities();
    renderInterface();
}

void AppStateGame::renderInterface()
{
    if (gui())
        gui()->onRender();
}

void AppStateGame::onUpdate()
{
    if (record())
        record()->onUpdate();
    // Input comes before the pause test, so a press that pauses already holds the world still in
    // this frame. A state change requested by an input step does not end this function; the rest
    // of the frame still runs.
    onInput();
    if (m_isPaused) {
        // A menu such as the trick book may be open over the pause.
        if (!MenuManager::getIsActive() && gui())
            gui()->onUpdate();
    } else {
        stepWorld();
    }
    if (SoundManager::instance())
        SoundManager::instance()->onUpdate();
}

void AppStateGame::stepWorld()
{
    if (level())
        level()->onUpdate();
    // The scenery stops scrolling once the end screen is up, while the level and the entities go
    // on being updated.
    if (!(gui() && gui()->m_isEndScreenShown))
        m_background.onUpdate(m_player.getPlayerSpeedX(), m_player.getPlayerSpeedY());
    PlayWorld::updateEntities();
    PlayWorld::dispatchCollisions();
    PlayWorld::copyStance(m_player);
    // This hook runs ahead of handleRunOver(), so what it does to the skater, such as a spot run
    // being finished by a landing, is in place when the end of the run is tested.
    afterWorldStep();
    handleRunOver();
    // Completed challenges are flagged just before the interface updates, so it can react to them
    // in the same frame.
    beforeInterfaceUpdate();
    if (gui())
        gui()->onUpdate();
}

void AppStateGame::afterWorldStep()
{
    // Challenges advance only in a started run, whereas the unlock check below also runs over the
    // pre-run stretch.
    if (m_player.getGameStarted() && Challenges::instance())
        Challenges::instance()->onUpdate();
    if (record() && level())
        record()->normalLevelUnlocked(level()->getCurrentLevel());
}

void AppStateGame::beforeInterfaceUpdate()
{
    Challenges* challenges = Challenges::instance();
    if (challenges && gui() && !challenges->m_completedThisFrame.empty())
        gui()->flagChallengesComplete(challenges->m_completedThisFrame);
}

// If the end screen comes up on the third request, the first frame stops the voices, saves, asks
// for the screen and calls afterEndScreen(); the second and third only ask again. After that
// m_isEndScreenShown returns early. onReset() clears m_runEndDone for the next run.
void AppStateGame::handleRunOver()
{
    if (!m_player.getIsDead() || !gui() || gui()->m_isEndScreenShown)
        return;
    // The end screen may wait for a ranking answer over several frames; the
    // save, the trophies and the ranking request belong to the run, once.
    const int first = !m_runEndDone;
    if (first) {
        m_runEndDone = 1;
        if (SoundManager::instance())
            SoundManager::instance()->StopVoicesFromTo(0, SoundManager::RUN_VOICES_LAST);
        saveRunEnd();
    }
    gui()->onEndScreen();
    if (first)
        afterEndScreen();
}

void AppStateGame::saveRunEnd()
{
    saveNow();
}

void AppStateGame::afterEndScreen()
{
    if (!record())
        return;
    record()->checkTrophies();
    if (level())
        record()->updateScoresAndRankingLevel((int)level()->getCurrentLevel());
}

void AppStateGame::startRun()
{
    // Set before resetPlayer() and not again after it, so the run relies on that reset leaving the
    // flag at 1.
    m_player.setGameStarted(1);
    if (level())
        level()->setupBlockStream(level()->getCurrentLevel());
    m_player.resetPlayer();
    if (record())
        record()->onReset();
    // Must follow the record's reset, because it writes the run's collectible and bonus totals
    // into the record.
    setupLevelEntities();
    if (GUI* g = gui()) {
        g->onReset();
        g->onStartRun();
    }
}

void AppStateGame::onInput()
{
    if (MenuManager::getIsActive() || !gui())
        return;
    GUI* g = gui();
    if (fired(g->m_pFooterStart)) {
        fire(g->m_pFooterStart);
        if (!m_player.getGameStarted())
            startRun();
    }
    // The first step that returns 1 ends the chain. Pause and restart return 0 even after acting,
    // so the steps behind them are still tried in that frame.
    if (inputPause() || inputRestart() || inputNextLevel() || inputStageSelect() || inputStartScreen(1))
        return;
    inputNextTrack();
}

int AppStateGame::inputPause()
{
    GUI* g = gui();
    if (!pressed(Zx::InputManager::BUTTON_R2) && !fired(g->m_pFooterResume))
        return 0;
    // Before the start and on the end screen nothing more is handled in this frame.
    if (!m_player.getGameStarted() || g->m_isEndScreenShown)
        return 1;
    // The pad button and the footer button share one test, so both arriving in the same frame
    // toggle the pause once, not twice.
    m_isPaused = !m_isPaused;
    fire(g->m_pFooterResume);
    if (m_isPaused)
        g->onPause();
    else
        g->onResume();
    return 0;
}

int AppStateGame::inputRestart()
{
    GUI* g = gui();
    if (!fired(&g->m_resetButton) && !fired(&g->m_restartButton) && !fired(&g->m_spareResetButton) &&
        !pressed(Zx::InputManager::BUTTON_RESTART))
        return 0;
    // onReset() leaves the pause flag alone; without this line a restart from the pause would
    // leave the new pre-run stretch frozen.
    m_isPaused = 0;
    // All three buttons are fired whichever one was used, also when the restart came from the pad.
    fire(&g->m_resetButton);
    fire(&g->m_restartButton);
    fire(&g->m_spareResetButton);
    onReset();
    return 0;
}

int AppStateGame::inputNextLevel()
{
    GUI* g = gui();
    if (!fired(&g->m_nextButton) || !level())
        return 0;
    fire(&g->m_nextButton);
    const unsigned current = level()->getCurrentLevel();
    // The new level is set before onReset(), which reads the stage for the theme and sets up the
    // stretch again. Amateur levels advance through getNextLevel(), the others through
    // getNextProLevel().
    level()->setCurrentLevel(level()->isAmateur(current) ? level()->getNextLevel() : level()->getNextProLevel());
    onReset();
    AppStateManager::setActiveState(AppStateManager::STATE_GAME);
    return 1;
}

int AppStateGame::inputStageSelect()
{
    GUI* g = gui();
    if (!fired(&g->m_levelButton) && !fired(g->m_pFooterBackLevel))
        return 0;
    fire(&g->m_levelButton);
    fire(g->m_pFooterBackLevel);
    // Has to come before onReset(), which resets the record that the check and the save work from.
    saveIfChanged();
    onReset();
    MenuManager::setActiveMenuId(MenuManager::MENU_SELECT, 1);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    return 1;
}

int AppStateGame::inputStartScreen(int saveFirst)
{
    GUI* g = gui();
    if (!fired(g->m_pFooterMain) && !fired(&g->m_mainButton))
        return 0;
    fire(&g->m_mainButton);
    fire(g->m_pFooterMain);
    if (saveFirst)
        saveIfChanged();
    onReset();
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    return 1;
}

void AppStateGame::inputNextTrack()
{
    // Also reached while the run is paused, since inputPause() returns 0 after toggling; only an
    // open menu or an earlier step that returns 1 keeps it from running.
    if (pressed(Zx::InputManager::BUTTON_NEXT_TRACK) && m_player.getGameStarted() && GA_SoundSystem::instance())
        GA_SoundSystem::instance()->nextTrack();
}

void AppStateGame::setupLevelEntities()
{
    // Clearing drops pointers and frees nothing. The previous run's entities are deleted through
    // m_ownedEntities in onReset(), and this function only appends to that vector.
    GameEntity::m_entityList.clear();
    LevelInfo* info = level() ? level()->getLevelInfo() : nullptr;
    if (info && !info->m_entities.empty()) {
        const int stage = currentStage();
        unsigned counts[4] = {0, 0, 0, 0};
        // Each built entity is tallied under the kind that build() reports. Two collectables, one
        // gap bonus and five uncounted entities give totals of 2, 0 and 1; the five land in the
        // COUNT_NONE slot, which is not passed on.
        for (const LevelInfo::LevelEntity& e : info->m_entities) {
            LevelEntities::Counted counted = LevelEntities::COUNT_NONE;
            GameEntity* entity = LevelEntities::build(e.type, (float)e.x, (float)e.y, stage, &counted);
            if (entity) {
                m_ownedEntities.push_back(entity);
                ++counts[counted];
            }
            // A null result is pushed as well, so code walking the list has to skip nulls, while
            // m_ownedEntities and the counts take only real entities.
            GameEntity::m_entityList.push_back(entity);
        }
        if (record()) {
            record()->setTotalCollectibles(counts[LevelEntities::COUNT_COLLECTABLE]);
            record()->setTotalGrindBonuses(counts[LevelEntities::COUNT_GRIND_BONUS]);
            record()->setTotalGapBonuses(counts[LevelEntities::COUNT_GAP_BONUS]);
        }
    }
    // The clear above removed the skater too, so it is put back even when the level has no
    // entities; with entities it comes last.
    GameEntity::m_entityList.push_back(&m_player);
}

void AppStateGame::onReset()
{
    const int stage = currentStage();
    if (level())
        level()->setLevelTheme((unsigned)stage);
    m_player.resetPlayer();
    m_player.setGameStarted(0);
    m_background.onReset();
    if (hasChallenges() && Challenges::instance())
        Challenges::instance()->onReset();
    if (record())
        record()->onReset();
    if (gui()) {
        gui()->onReset();
        gui()->onSpawn();
    }
    if (PopUpManager::instance())
        PopUpManager::instance()->onReset();
    setupPreRunStretch();
    if (SoundManager::instance())
        SoundManager::instance()->stopAllVoices();
    // Until the two lists are cleared they may still point at the entities deleted here, so
    // nothing that walks them may be placed in between.
    PlayWorld::deleteOwned(m_ownedEntities);
    GameEntity::m_entityList.clear();
    GameEntityCol::m_entityColList.clear();
    GameEntity::m_entityList.push_back(&m_player);
    // Targets are set again only after both the challenges and the interface have been reset
    // above.
    if (hasChallenges() && gui())
        gui()->setTargetChallenges();
    m_runEndDone = 0;
}

}  // namespace MyPsVitaGame
