// The credits screen.

#include "MenuCredits.h"

namespace MyPsVitaGame {

MenuCredits MenuCredits::s_Instance;

MenuCredits::MenuCredits() {}

void MenuCredits::onActivate() {}

void MenuCredits::onUpdate() {}

void MenuCredits::onRender() {}

void MenuCredits::onDeactivate() {}

}  // namespace MyPsVitaGame
