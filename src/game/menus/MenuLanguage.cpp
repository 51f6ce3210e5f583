// The language screen.

#include "MenuLanguage.h"

namespace MyPsVitaGame {

MenuLanguage MenuLanguage::s_Instance;

MenuLanguage::MenuLanguage() {}

void MenuLanguage::onActivate() {}

void MenuLanguage::onUpdate() {}

void MenuLanguage::onRender() {}

void MenuLanguage::onDeactivate() {}

}  // namespace MyPsVitaGame
