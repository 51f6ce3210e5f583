#pragma once
// A spot run: one combo on a spot layout that ends at the skater's first
// landing, scored on the spot's own board. Played like a career level but
// started with the land button, without challenges.

#include "AppStateGame.h"

namespace MyPsVitaGame {

class AppStateSpots : public AppStateGame {
public:
    // The spot of level L is board L + 50.
    static const int SPOT_BOARD_OFFSET = 50;

    static AppStateSpots* instance() { return &s_Instance; }

    void onInput() override;

protected:
    AppStateSpots() {}

    int stateValue() const override;
    void setupActivationStretch() override;
    void setupPreRunStretch() override;
    int hasChallenges() const override { return 0; }
    // The first landing of the run finishes it.
    void afterWorldStep() override;
    void afterEndScreen() override;
    void beforeInterfaceUpdate() override {}

    // The run record is reset before the entities are built, so a crowd of
    // the spot can cheer.
    void startSpotRun();

private:
    static AppStateSpots s_Instance;
};

}  // namespace MyPsVitaGame
