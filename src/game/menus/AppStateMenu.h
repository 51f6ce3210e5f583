/*
 * Declares the application state behind the menus as a single static object, reached through
 * instance() because its constructor is private.
 */
#pragma once

#include "app/AppState.h"

namespace MyPsVitaGame {

class AppStateMenu : public AppState {
public:
    static AppStateMenu* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

private:
    AppStateMenu();
    static AppStateMenu s_Instance;
};

}  // namespace MyPsVitaGame
