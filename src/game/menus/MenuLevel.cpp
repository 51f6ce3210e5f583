// The career level screen: scores, challenges or the RAD switch, ranking, and play.

#include "MenuLevel.h"

namespace MyPsVitaGame {

MenuLevel MenuLevel::s_Instance;

MenuLevel::MenuLevel() {}

void MenuLevel::onActivate() {}

void MenuLevel::onUpdate() {}

void MenuLevel::onRender() {}

void MenuLevel::onDeactivate() {}

void MenuLevel::onNetworkUpdate() {}

}  // namespace MyPsVitaGame
