#pragma once

#include "Menu.h"

namespace MyPsVitaGame {

class MenuOptions : public Menu {
public:
    static MenuOptions* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Re-texts the screen in the current language.
    void onSetLanguage();

private:
    MenuOptions();
    static MenuOptions s_Instance;
};

}  // namespace MyPsVitaGame
