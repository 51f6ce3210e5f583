#pragma once

#include "Menu.h"
#include "zx/input_filter.h"

namespace MyPsVitaGame {

class MenuTrickBook : public Menu, public Zx::IInputFilter {
public:
    static MenuTrickBook* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Wheel over the list scrolls it; (x, y) in canvas units.
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override;

private:
    MenuTrickBook();
    static MenuTrickBook s_Instance;
};

}  // namespace MyPsVitaGame
