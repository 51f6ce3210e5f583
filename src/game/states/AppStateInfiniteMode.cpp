// The endless state.
#include "AppStateInfiniteMode.h"

#include <vector>

#include "PlayWorld.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "hud/GUI.h"
#include "world/Background.h"
#include "zx/input_manager.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

AppStateInfiniteMode AppStateInfiniteMode::s_Instance;

AppStateInfiniteMode::AppStateInfiniteMode() : m_background(nullptr), m_font(nullptr), m_isPaused(0) {}

// A program that ends inside this state never deactivates it.
AppStateInfiniteMode::~AppStateInfiniteMode()
{
    delete m_background;
}

void AppStateInfiniteMode::onActivate()
{
    GUI::initialize();
    m_stateId = AppStateManager::STATE_INFINITE;
    // Null on a first activation and after onDeactivate(), where delete does nothing; it matters
    // when the state is activated twice in a row, which would otherwise leak the earlier
    // background.
    delete m_background;
    m_background = new Background();
    m_background->onLoad(0);
    m_player.onLoad();
    GameEntity::m_entityList.push_back(&m_player);
    if (LevelPlayed::instance()) {
        LevelPlayed::instance()->setupBlockStream(0);
        LevelPlayed::instance()->setLevelTheme(0);
    }
    m_font = GameData::instance() ? GameData::instance()->getFont((GameData::Font)0) : nullptr;
    m_isPaused = 0;
}

void AppStateInfiniteMode::onDeactivate()
{
    // This state creates no entities of its own, so releaseWorld() gets an empty list of owned
    // ones along with the skater.
    std::vector<GameEntity*> none;
    PlayWorld::releaseWorld(none, m_player);
    if (m_background)
        m_background->onCleanup();
    delete m_background;
    // The other methods and the destructor test or delete this pointer, so it must not keep the
    // address of the freed background.
    m_background = nullptr;
}

void AppStateInfiniteMode::onReset()
{
    if (DataRecording::instance())
        DataRecording::instance()->onReset();
    m_player.resetPlayer();
    if (GUI::instance())
        GUI::instance()->onReset();
    if (m_background)
        m_background->onReset();
}

void AppStateInfiniteMode::onUpdate()
{
    GUI* gui = GUI::instance();
    Zx::InputManager* input = Zx::InputManager::instance();
    if (Zx::TouchManager::instance())
        Zx::TouchManager::instance()->touchUpdate();
    if (input && input->isButtonPressed(Zx::InputManager::BUTTON_TRIANGLE)) {
        // This return leaves the whole update, not just the input: before the start or on the end
        // screen, a frame with a triangle press steps neither the world nor the interface and does
        // not look at circle.
        if (!m_player.getGameStarted() || (gui && gui->m_isEndScreenShown))
            return;
        m_isPaused = !m_isPaused;
        if (gui) {
            if (gui->m_pFooterResume)
                gui->m_pFooterResume->onFire();
            if (m_isPaused)
                gui->onPause();
            else
                gui->onResume();
        }
    }
    // Checked outside the pause branch, so the reset works while paused too.
    if (input && input->isButtonPressed(Zx::InputManager::BUTTON_CIRCLE))
        onReset();
    if (!m_isPaused) {
        if (m_background)
            m_background->onUpdate(m_player.getPlayerSpeedX(), m_player.getPlayerSpeedY());
        PlayWorld::updateEntities();
        // Asked for again on each running frame until the end screen is up. Unlike the career
        // state, nothing is saved or ranked here.
        if (m_player.getIsDead() && gui && !gui->m_isEndScreenShown)
            gui->onEndScreen();
        PlayWorld::copyStance(m_player);
    }
    // Runs during the pause as well, so the interface stays responsive while the world stands
    // still.
    if (gui)
        gui->onUpdate();
}

void AppStateInfiniteMode::onRender()
{
    if (m_background)
        m_background->onRender();
    if (LevelPlayed::instance())
        LevelPlayed::instance()->onRender();
    PlayWorld::renderEntities();
    if (GUI::instance())
        GUI::instance()->onRender();
}

}  // namespace MyPsVitaGame
