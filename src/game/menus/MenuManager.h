#pragma once
// Switches between the menu screens by id and keeps the trail of visited
// screens for the back actions.

#include <vector>

namespace MyPsVitaGame {

class Menu;

class MenuManager {
public:
    enum MenuId {
        MENU_START = 0,
        MENU_SELECT = 1,
        MENU_LEVEL = 2,
        MENU_SPOT = 3,
        MENU_TUTORIAL = 4,
        MENU_DAILY_GRIND = 5,
        MENU_TRICK_BOOK = 6,
        MENU_OPTIONS = 7,
        MENU_LANGUAGE = 8,
        MENU_CREDITS = 9,
        MENU_GAMEPAD = 10,
        MENU_KEY_BINDINGS = 11,
        MENU_VIDEO_SETTINGS = 12,
        MENU_LEADERBOARD = 13,
        MENU_NONE = 14
    };

    static void setActiveMenuId(MenuId id, int activateNow);
    static void onActivate();
    static MenuId getPrevious();
    static void onUpdate();
    static void onRender();
    // At exit: the screen still shown frees what its activation built.
    static void shutdown();

    static MenuId getActiveMenuId() { return s_activeMenuId; }
    static Menu* getActiveMenu() { return s_activeMenu; }
    static int getIsActive() { return s_isActive; }
    static void setIsActive(int active) { s_isActive = active; }
    static const std::vector<MenuId>& getBreadCrumbs() { return s_breadCrumbs; }

    // The screen object of an id; null for 14 and for screens not built.
    static Menu* menuForId(MenuId id);

private:
    static Menu* s_activeMenu;
    static int s_isActive;
    static MenuId s_activeMenuId;
    static std::vector<MenuId> s_breadCrumbs;
};

}  // namespace MyPsVitaGame
