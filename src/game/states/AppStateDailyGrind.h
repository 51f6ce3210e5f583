#pragma once
// The daily challenge: the day's spot, practised as often as wanted, with one
// official attempt a day whose score counts when it ends on the day the
// daily screen was opened. No pause, no next level, no stage select.

#include "AppStateSpots.h"

namespace MyPsVitaGame {

class AppStateDailyGrind : public AppStateSpots {
public:
    static AppStateDailyGrind* instance() { return &s_Instance; }

    void onDeactivate() override;
    void onInput() override;

private:
    AppStateDailyGrind() {}

    int stateValue() const override;
    void setupActivationStretch() override;
    void saveRunEnd() override;
    void afterEndScreen() override;

    static AppStateDailyGrind s_Instance;
};

}  // namespace MyPsVitaGame
