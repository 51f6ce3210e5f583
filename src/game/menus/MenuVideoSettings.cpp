// The video settings screen.

#include "MenuVideoSettings.h"

namespace MyPsVitaGame {

MenuVideoSettings MenuVideoSettings::s_Instance;

MenuVideoSettings::MenuVideoSettings() {}

void MenuVideoSettings::onActivate() {}

void MenuVideoSettings::onUpdate() {}

void MenuVideoSettings::onRender() {}

void MenuVideoSettings::onDeactivate() {}

}  // namespace MyPsVitaGame
