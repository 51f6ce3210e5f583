#include "MenuGamepad.h"

#include "AppStateManager.h"
#include "MenuManager.h"

namespace MyPsVitaGame {

MenuGamepad MenuGamepad::s_Instance;

MenuGamepad::MenuGamepad() {}

void MenuGamepad::onActivate() {}

void MenuGamepad::onUpdate()
{
    // A controller was plugged in while the advice showed: back to where we came from.
    if (AppStateManager::hideMenuGamepad) {
        AppStateManager::hideMenuGamepad = 0;
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
}

void MenuGamepad::onRender() {}

void MenuGamepad::onDeactivate() {}

void MenuGamepad::onSetLanguage() {}

}  // namespace MyPsVitaGame
