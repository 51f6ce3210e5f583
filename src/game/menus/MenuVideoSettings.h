#pragma once
// The video settings screen.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuVideoSettings : public Menu {
public:
    static MenuVideoSettings* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

private:
    MenuVideoSettings();
    static MenuVideoSettings s_Instance;
};

}  // namespace MyPsVitaGame
