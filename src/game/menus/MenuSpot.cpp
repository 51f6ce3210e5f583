// The spot screen: best score, ranking, and play.

#include "MenuSpot.h"

namespace MyPsVitaGame {

MenuSpot MenuSpot::s_Instance;

MenuSpot::MenuSpot() {}

void MenuSpot::onActivate() {}

void MenuSpot::onUpdate() {}

void MenuSpot::onRender() {}

void MenuSpot::onDeactivate() {}

void MenuSpot::onNetworkUpdate() {}

}  // namespace MyPsVitaGame
