/*
 * Runs each frame for the active application state: onUpdate drains the SDL events, then updates
 * touch, pop-ups, menus and the state, and onRender draws either the menus or the state with the
 * pop-ups on top. setActiveState changes the active pointer and index together and may be called
 * from within an update, so the pointer is tested again after calls that can switch it. The
 * loading state runs without touch, pop-ups and save data; its own update is what starts the
 * pop-ups.
 */
#include "AppStateManager.h"

#include <SDL.h>

#include "AppState.h"
#include "application.h"
#include "hud/TutorialGUI.h"
#include "menus/AppStateMenu.h"
#include "menus/MenuManager.h"
#include "states/AppStateDailyGrind.h"
#include "states/AppStateGame.h"
#include "states/AppStateInfiniteMode.h"
#include "states/AppStateLoading.h"
#include "states/AppStateSpots.h"
#include "states/AppStateTutorial.h"
#include "ui/PopUpManager.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "zx/savedata.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

AppState* AppStateManager::activeAppState = nullptr;
AppStateManager::AppStates AppStateManager::s_activeAppStateIndex = AppStateManager::STATE_NONE;
int AppStateManager::hideMenuGamepad = 0;

void AppStateManager::setActiveState(AppStates state)
{
    // The index comes first: the outgoing and incoming states already see it.
    s_activeAppStateIndex = state;
    // Choosing the state that is already active is not skipped: it is deactivated and activated
    // again, which restarts it.
    if (activeAppState)
        activeAppState->onDeactivate();
    // Off for every change and on again only for STATE_MENU, because onRender draws the menus
    // instead of the state while this is set.
    MenuManager::setIsActive(0);
    switch (state) {
    case STATE_MENU:
        MenuManager::setIsActive(1);
        activeAppState = AppStateMenu::instance();
        break;
    case STATE_TUTORIAL:
        // The reset has to come before the tutorial's onActivate below. If initialize fails, the
        // tutorial is still entered, just without the reset.
        if (TutorialGUI::initialize())
            TutorialGUI::instance()->onReset();
        activeAppState = AppStateTutorial::instance();
        break;
    case STATE_GAME:
        activeAppState = AppStateGame::instance();
        break;
    case STATE_SPOTS:
        activeAppState = AppStateSpots::instance();
        break;
    case STATE_INFINITE:
        activeAppState = AppStateInfiniteMode::instance();
        break;
    case STATE_DAILY_GRIND:
        activeAppState = AppStateDailyGrind::instance();
        break;
    case STATE_LOADING:
        activeAppState = AppStateLoading::instance();
        break;
    // STATE_NONE ends here: events are still pumped, but nothing is updated or drawn.
    default:
        activeAppState = nullptr;
        break;
    }
    if (activeAppState)
        activeAppState->onActivate();
}

void AppStateManager::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            Application::instance()->quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_RESIZED && Zx::Renderer::instance())
                Zx::Renderer::instance()->getRendererImpl()->updateWindowSize();
            break;
        case SDL_KEYDOWN:
            if (getActiveStateIndex() == STATE_LOADING)
                AppStateLoading::instance()->setSkipSplash();
            break;
        case SDL_MOUSEWHEEL:
            if (Zx::InputManager::instance())
                Zx::InputManager::instance()->processWheelEvent(&event.wheel);
            break;
        case SDL_JOYDEVICEADDED:
            // Raised only while the advice screen shows, because MenuGamepad::onUpdate is what
            // clears it; a flag raised at another time would stay set and close the next advice
            // screen at once.
            if (MenuManager::getActiveMenuId() == MenuManager::MENU_GAMEPAD)
                hideMenuGamepad = 1;
            if (Zx::InputManager::instance())
                Zx::InputManager::instance()->updateGamepad();
            break;
        case SDL_JOYDEVICEREMOVED:
            if (Zx::InputManager::instance())
                Zx::InputManager::instance()->updateGamepad();
            break;
        default:
            break;
        }
    }
}

void AppStateManager::onUpdate()
{
    // Comes before the test for an active state, so quitting and resizing work even when there is
    // none.
    pumpEvents();
    if (activeAppState) {
        if (activeAppState->m_stateId != STATE_LOADING) {
            if (Zx::TouchManager::instance())
                Zx::TouchManager::instance()->touchUpdate();
            if (PopUpManager::instance())
                PopUpManager::instance()->onUpdate();
        }
        MenuManager::onUpdate();
        // The menus may have switched the state.
        if (activeAppState)
            activeAppState->onUpdate();
    }
    // Tested afresh because the updates above may have switched the state: in the frame where
    // loading hands over to the menu, the id is already STATE_MENU and the save data is updated.
    if (activeAppState && activeAppState->m_stateId != STATE_LOADING && Zx::SaveData::instance())
        Zx::SaveData::instance()->onUpdate();
}

void AppStateManager::onRender()
{
    if (!activeAppState)
        return;
    if (MenuManager::getIsActive())
        MenuManager::onRender();
    else
        activeAppState->onRender();
    // Pop-ups lie over menus and play.
    if (activeAppState->m_stateId != STATE_LOADING && PopUpManager::instance())
        PopUpManager::instance()->onRender();
}

}  // namespace MyPsVitaGame
