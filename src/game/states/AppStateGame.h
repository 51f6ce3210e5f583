#pragma once

#include "app/AppState.h"

namespace MyPsVitaGame {

class AppStateGame : public AppState {
public:
    static AppStateGame* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

private:
    AppStateGame();
    static AppStateGame s_Instance;
};

}  // namespace MyPsVitaGame
