#pragma once

#include "app/AppState.h"

namespace MyPsVitaGame {

class AppStateSpots : public AppState {
public:
    static AppStateSpots* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

private:
    AppStateSpots();
    static AppStateSpots s_Instance;
};

}  // namespace MyPsVitaGame
