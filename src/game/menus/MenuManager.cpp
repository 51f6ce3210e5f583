// The menu screens by id, the back trail, and the frame handed to the active screen.

#include "MenuManager.h"

#include <cstddef>

#include "Menu.h"
#include "MenuCredits.h"
#include "MenuDailyGrind.h"
#include "MenuGamepad.h"
#include "MenuKeyBindings.h"
#include "MenuLanguage.h"
#include "MenuLeaderboard.h"
#include "MenuLevel.h"
#include "MenuOptions.h"
#include "MenuSelect.h"
#include "MenuSpot.h"
#include "MenuStart.h"
#include "MenuTrickBook.h"
#include "MenuTutorial.h"
#include "MenuVideoSettings.h"
#include "data/DataRecording.h"
#include "ui/PopUpManager.h"

namespace MyPsVitaGame {

// Keeps one menu screen active and passes each frame's update and render calls to it. A switch
// goes through setActiveMenuId, which adjusts the trail and the id, and then through onActivate,
// which swaps the screen object. With activateNow at 0 the id runs ahead of the object until
// onActivate is called. Screens call setActiveMenuId from inside their own update, so the active
// screen can change in the middle of onUpdate.
Menu* MenuManager::s_activeMenu = nullptr;
int MenuManager::s_isActive = 0;
MenuManager::MenuId MenuManager::s_activeMenuId = MenuManager::MENU_START;
std::vector<MenuManager::MenuId> MenuManager::s_breadCrumbs;

Menu* MenuManager::menuForId(MenuId id)
{
    switch (id) {
    case MENU_START: return MenuStart::instance();
    case MENU_SELECT: return MenuSelect::instance();
    case MENU_LEVEL: return MenuLevel::instance();
    case MENU_SPOT: return MenuSpot::instance();
    case MENU_TUTORIAL: return MenuTutorial::instance();
    case MENU_DAILY_GRIND: return MenuDailyGrind::instance();
    case MENU_TRICK_BOOK: return MenuTrickBook::instance();
    case MENU_OPTIONS: return MenuOptions::instance();
    case MENU_LANGUAGE: return MenuLanguage::instance();
    case MENU_CREDITS: return MenuCredits::instance();
    case MENU_GAMEPAD: return MenuGamepad::instance();
    case MENU_KEY_BINDINGS: return MenuKeyBindings::instance();
    case MENU_VIDEO_SETTINGS: return MenuVideoSettings::instance();
    case MENU_LEADERBOARD: return MenuLeaderboard::instance();
    default: return nullptr;
    }
}

void MenuManager::setActiveMenuId(MenuId id, int activateNow)
{
    // Leaving the start screen skips the same-id check and the trail cut.
    if (s_activeMenuId != MENU_START) {
        if (id == s_activeMenuId)
            return;
        if (PopUpManager::instance())
            PopUpManager::instance()->killPopUp(Lang::POPUP_NONE);
        // Cuts the trail back to a target found deeper in it, so that the pop below treats the
        // move as a step back. With trail 0, 1, 2 and target 1, the cut leaves 0, 1 and the pop
        // leaves 0. The last entry is not searched because the pop handles it alone.
        if (s_breadCrumbs.size() > 1) {
            for (size_t i = 0; i + 1 < s_breadCrumbs.size(); ++i) {
                if (s_breadCrumbs[i] == id) {
                    s_breadCrumbs.erase(s_breadCrumbs.begin() + i + 1, s_breadCrumbs.end());
                    break;
                }
            }
        }
    }
    if (!s_breadCrumbs.empty() && s_breadCrumbs.back() == id)
        s_breadCrumbs.pop_back();
    else if (s_activeMenuId != MENU_NONE)
        s_breadCrumbs.push_back(s_activeMenuId);
    s_activeMenuId = id;
    if (activateNow)
        onActivate();
}

void MenuManager::onActivate()
{
    s_isActive = 1;
    // The old screen is torn down before the new one is built, even when both are the same object.
    if (s_activeMenu)
        s_activeMenu->onDeactivate();
    s_activeMenu = menuForId(s_activeMenuId);
    if (s_activeMenu)
        s_activeMenu->onActivate();
}

// Not a plain getter: trailing entries equal to the active screen are dropped from the trail, so
// going back never lands on the same screen. An empty trail gives MENU_START.
MenuManager::MenuId MenuManager::getPrevious()
{
    while (!s_breadCrumbs.empty() && s_breadCrumbs.back() != MENU_START) {
        if (s_breadCrumbs.back() != s_activeMenuId)
            return s_breadCrumbs.back();
        s_breadCrumbs.pop_back();
    }
    return MENU_START;
}

void MenuManager::onUpdate()
{
    if (s_activeMenu && s_isActive) {
        if (DataRecording::instance())
            DataRecording::instance()->m_offlineNotice = 0;
        s_activeMenu->onUpdate();
    }
}

void MenuManager::shutdown()
{
    if (s_activeMenu)
        s_activeMenu->onDeactivate();
    s_activeMenu = nullptr;
    s_isActive = 0;
}

void MenuManager::onRender()
{
    if (s_activeMenu && s_isActive)
        s_activeMenu->onRender();
}

}  // namespace MyPsVitaGame
