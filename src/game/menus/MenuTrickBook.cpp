#include "MenuTrickBook.h"

#include "zx/input_manager.h"

namespace MyPsVitaGame {

MenuTrickBook MenuTrickBook::s_Instance;

MenuTrickBook::MenuTrickBook() {}

void MenuTrickBook::onActivate()
{
    // Asked first while this screen is the one activated last.
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->addInputFilter(this, false);
}

void MenuTrickBook::onUpdate() {}

void MenuTrickBook::onRender() {}

void MenuTrickBook::onDeactivate()
{
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->removeInputFilter(this);
}

bool MenuTrickBook::processMouseWheel(float, float, int, int)
{
    return false;
}

}  // namespace MyPsVitaGame
