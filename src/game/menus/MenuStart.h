#pragma once

#include "Menu.h"

namespace MyPsVitaGame {

class MenuStart : public Menu {
public:
    static MenuStart* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Re-texts the screen in the current language.
    void onSetLanguage();

private:
    MenuStart();
    static MenuStart s_Instance;
};

}  // namespace MyPsVitaGame
