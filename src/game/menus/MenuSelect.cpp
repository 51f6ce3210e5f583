// The stage select screen: five stage pages in a carousel, each with a Levels and a Spots tab.

#include "MenuSelect.h"

namespace MyPsVitaGame {

MenuSelect MenuSelect::s_Instance;

MenuSelect::MenuSelect() {}

void MenuSelect::onActivate() {}

void MenuSelect::onUpdate() {}

void MenuSelect::onRender() {}

void MenuSelect::onDeactivate() {}

}  // namespace MyPsVitaGame
