#pragma once
// The language screen.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuLanguage : public Menu {
public:
    static MenuLanguage* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

private:
    MenuLanguage();
    static MenuLanguage s_Instance;
};

}  // namespace MyPsVitaGame
