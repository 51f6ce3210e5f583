#pragma once
// The career level screen: scores, challenges or the RAD switch, ranking, and play.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuLevel : public Menu {
public:
    static MenuLevel* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Refreshes the ranking panel; also called by the in-game interface.
    void onNetworkUpdate();

private:
    MenuLevel();
    static MenuLevel s_Instance;
};

}  // namespace MyPsVitaGame
