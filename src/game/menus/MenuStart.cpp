#include "MenuStart.h"

namespace MyPsVitaGame {

MenuStart MenuStart::s_Instance;

MenuStart::MenuStart() {}

void MenuStart::onActivate() {}

void MenuStart::onUpdate() {}

void MenuStart::onRender() {}

void MenuStart::onDeactivate() {}

void MenuStart::onSetLanguage() {}

}  // namespace MyPsVitaGame
