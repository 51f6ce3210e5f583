#pragma once

#include "Menu.h"
#include "zx/input_filter.h"

namespace MyPsVitaGame {

class MenuTutorial : public Menu, public Zx::IInputFilter {
public:
    static MenuTutorial* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Wheel over the list scrolls it; (x, y) in canvas units.
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override;

private:
    MenuTutorial();
    static MenuTutorial s_Instance;
};

}  // namespace MyPsVitaGame
