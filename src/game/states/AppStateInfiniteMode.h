#pragma once

#include "app/AppState.h"

namespace MyPsVitaGame {

class AppStateInfiniteMode : public AppState {
public:
    static AppStateInfiniteMode* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

private:
    AppStateInfiniteMode();
    static AppStateInfiniteMode s_Instance;
};

}  // namespace MyPsVitaGame
