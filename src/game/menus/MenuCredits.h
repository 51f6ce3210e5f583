#pragma once
// The credits screen.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuCredits : public Menu {
public:
    static MenuCredits* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

private:
    MenuCredits();
    static MenuCredits s_Instance;
};

}  // namespace MyPsVitaGame
