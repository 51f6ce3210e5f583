#pragma once
// Base of the top-level application states (menus, loading, the play modes).

namespace MyPsVitaGame {

class AppState {
public:
    AppState();
    virtual ~AppState();
    virtual void onActivate() = 0;
    virtual void onDeactivate() = 0;
    virtual void onUpdate() = 0;
    virtual void onRender() = 0;

    // The state's own AppStateManager::AppStates value, written at the start
    // of its onActivate; 0 until the state was first activated.
    int m_stateId;
};

}  // namespace MyPsVitaGame
