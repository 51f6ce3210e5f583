#pragma once

#include "Menu.h"

namespace MyPsVitaGame {

class MenuGamepad : public Menu {
public:
    static MenuGamepad* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Re-texts the screen in the current language.
    void onSetLanguage();

private:
    MenuGamepad();
    static MenuGamepad s_Instance;
};

}  // namespace MyPsVitaGame
