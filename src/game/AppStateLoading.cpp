#include "AppStateLoading.h"

#include "AppStateManager.h"
#include "DataRecording.h"
#include "GUI.h"
#include "MenuManager.h"
#include "PopUpManager.h"
#include "application.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {

AppStateLoading AppStateLoading::s_Instance;

AppStateLoading::AppStateLoading() : m_skipSplash(false) {}

void AppStateLoading::onActivate()
{
    m_stateId = AppStateManager::STATE_LOADING;
    m_skipSplash = false;
}

void AppStateLoading::onDeactivate()
{
    // Loading is over once this state is left.
    if (Application::instance())
        Application::instance()->onLoaded();
}

void AppStateLoading::onUpdate()
{
    // The services the other states expect once loading is over.
    DataRecording::initialize();
    PopUpManager::initialize();
    GUI::initialize();
    // Without a controller the player is advised to connect one first.
    MenuManager::setActiveMenuId(
        Zx::InputManager::gamepadConnected() ? MenuManager::MENU_START : MenuManager::MENU_GAMEPAD, 0);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
}

void AppStateLoading::onRender() {}

}  // namespace MyPsVitaGame
