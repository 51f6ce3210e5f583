#include "MenuLeaderboard.h"

#include "zx/input_manager.h"

namespace MyPsVitaGame {

MenuLeaderboard MenuLeaderboard::s_Instance;

MenuLeaderboard::MenuLeaderboard() : m_boardId(1), m_title("Urban "), m_subtitle("1 Pro") {}

void MenuLeaderboard::onActivate()
{
    // Asked first while this screen is the one activated last.
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->addInputFilter(this, false);
}

void MenuLeaderboard::onUpdate() {}

void MenuLeaderboard::onRender() {}

void MenuLeaderboard::onDeactivate()
{
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->removeInputFilter(this);
}

bool MenuLeaderboard::processMouseWheel(float, float, int, int)
{
    return false;
}

}  // namespace MyPsVitaGame
