#pragma once

#include "app/AppState.h"

namespace MyPsVitaGame {

class AppStateTutorial : public AppState {
public:
    static AppStateTutorial* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

private:
    AppStateTutorial();
    static AppStateTutorial s_Instance;
};

}  // namespace MyPsVitaGame
