#pragma once
// The key bindings screen.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuKeyBindings : public Menu {
public:
    static MenuKeyBindings* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

private:
    MenuKeyBindings();
    static MenuKeyBindings s_Instance;
};

}  // namespace MyPsVitaGame
