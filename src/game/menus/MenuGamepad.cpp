#include "MenuGamepad.h"

#include "MenuManager.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"

namespace MyPsVitaGame {

MenuGamepad MenuGamepad::s_Instance;

MenuGamepad::MenuGamepad() {}

void MenuGamepad::onActivate() {}

void MenuGamepad::onUpdate()
{
    // A controller was plugged in while the advice showed: back to where we came from.
    DataRecording* record = DataRecording::instance();
    if (AppStateManager::hideMenuGamepad && !(record && record->m_offlineNotice)) {
        AppStateManager::hideMenuGamepad = 0;
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        return;
    }
}

void MenuGamepad::onRender() {}

void MenuGamepad::onDeactivate() {}

void MenuGamepad::onSetLanguage() {}

}  // namespace MyPsVitaGame
