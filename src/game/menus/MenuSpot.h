#pragma once
// The spot screen: best score, ranking, and play.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuSpot : public Menu {
public:
    static MenuSpot* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Refreshes the ranking panel; also called by the in-game interface.
    void onNetworkUpdate();

private:
    MenuSpot();
    static MenuSpot s_Instance;
};

}  // namespace MyPsVitaGame
