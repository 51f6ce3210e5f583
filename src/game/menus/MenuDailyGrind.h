#pragma once
// The daily challenge launcher: no widgets of its own; activating it picks the
// level of the day and switches to the daily challenge state.

#include "Menu.h"
#include "ui/IMenuNavigationDelegate.h"

namespace MyPsVitaGame {

class MenuDailyGrind : public Menu, public IMenuNavigationDelegate {
public:
    static MenuDailyGrind* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    // The level of a day counted from the launch.
    static int levelOfDay(unsigned days);

private:
    MenuDailyGrind();
    static MenuDailyGrind s_Instance;
};

}  // namespace MyPsVitaGame
