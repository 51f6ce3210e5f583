#pragma once
// The daily challenge launcher: picks the level of the day and starts the daily state.

#include "Menu.h"

namespace MyPsVitaGame {

class MenuDailyGrind : public Menu {
public:
    static MenuDailyGrind* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

private:
    MenuDailyGrind();
    static MenuDailyGrind s_Instance;
};

}  // namespace MyPsVitaGame
