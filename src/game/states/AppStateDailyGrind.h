#pragma once

#include "app/AppState.h"

namespace MyPsVitaGame {

class AppStateDailyGrind : public AppState {
public:
    static AppStateDailyGrind* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

private:
    AppStateDailyGrind();
    static AppStateDailyGrind s_Instance;
};

}  // namespace MyPsVitaGame
