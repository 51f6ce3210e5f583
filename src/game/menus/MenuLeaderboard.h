#pragma once

#include <string>

#include "Menu.h"
#include "zx/input_filter.h"

namespace MyPsVitaGame {

class MenuLeaderboard : public Menu, public Zx::IInputFilter {
public:
    static MenuLeaderboard* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;
    // Wheel over the list scrolls it; (x, y) in canvas units.
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override;

    // Written by whoever opens the screen: the board and the two title texts.
    int m_boardId;
    std::string m_title;
    std::string m_subtitle;

private:
    MenuLeaderboard();
    static MenuLeaderboard s_Instance;
};

}  // namespace MyPsVitaGame
