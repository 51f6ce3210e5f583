/*
 * Turns the menus on when this state is entered; AppStateManager updates and draws them through
 * MenuManager, so the hooks here stay empty.
 */
#include "AppStateMenu.h"

#include "AppStateManager.h"
#include "MenuManager.h"

namespace MyPsVitaGame {

AppStateMenu AppStateMenu::s_Instance;

AppStateMenu::AppStateMenu() {}

void AppStateMenu::onActivate()
{
    MenuManager::onActivate();
    // Set after MenuManager::onActivate, so code run by that call still sees the earlier id.
    m_stateId = AppStateManager::STATE_MENU;
}

void AppStateMenu::onDeactivate() {}

void AppStateMenu::onUpdate() {}

// The menu manager draws the screens.
void AppStateMenu::onRender() {}

}  // namespace MyPsVitaGame
