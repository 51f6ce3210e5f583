#pragma once
// Keeps the active application state and runs the per-frame update and
// drawing steps that sit between the frame loop and the states.

namespace MyPsVitaGame {

class AppState;

class AppStateManager {
public:
    enum AppStates {
        STATE_NONE = 0,
        STATE_MENU = 1,
        STATE_TUTORIAL = 2,
        STATE_GAME = 3,
        STATE_SPOTS = 4,
        STATE_INFINITE = 5,
        STATE_DAILY_GRIND = 6,
        STATE_LOADING = 7
    };

    static void setActiveState(AppStates state);
    static int getActiveStateIndex() { return (int)s_activeAppStateIndex; }
    static AppState* getActiveState() { return activeAppState; }
    static void onUpdate();
    static void onRender();

    // Set when a controller is plugged in while the controller-advice screen shows.
    static int hideMenuGamepad;

private:
    static void pumpEvents();

    static AppState* activeAppState;
    static AppStates s_activeAppStateIndex;
};

}  // namespace MyPsVitaGame
