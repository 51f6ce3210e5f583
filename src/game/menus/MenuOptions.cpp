#include "MenuOptions.h"

namespace MyPsVitaGame {

MenuOptions MenuOptions::s_Instance;

MenuOptions::MenuOptions() {}

void MenuOptions::onActivate() {}

void MenuOptions::onUpdate() {}

void MenuOptions::onRender() {}

void MenuOptions::onDeactivate() {}

void MenuOptions::onSetLanguage() {}

}  // namespace MyPsVitaGame
