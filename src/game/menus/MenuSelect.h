#pragma once
// The stage select screen: five stage pages in a carousel, each with a Levels and a Spots tab.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuSelect : public Menu {
public:
    static MenuSelect* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

private:
    MenuSelect();
    static MenuSelect s_Instance;
};

}  // namespace MyPsVitaGame
