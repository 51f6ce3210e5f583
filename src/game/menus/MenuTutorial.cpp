#include "MenuTutorial.h"

#include "zx/input_manager.h"

namespace MyPsVitaGame {

MenuTutorial MenuTutorial::s_Instance;

MenuTutorial::MenuTutorial() {}

void MenuTutorial::onActivate()
{
    // Asked first while this screen is the one activated last.
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->addInputFilter(this, false);
}

void MenuTutorial::onUpdate() {}

void MenuTutorial::onRender() {}

void MenuTutorial::onDeactivate()
{
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->removeInputFilter(this);
}

bool MenuTutorial::processMouseWheel(float, float, int, int)
{
    return false;
}

}  // namespace MyPsVitaGame
