// The daily challenge launcher: picks the level of the day and starts the daily state.

#include "MenuDailyGrind.h"

namespace MyPsVitaGame {

MenuDailyGrind MenuDailyGrind::s_Instance;

MenuDailyGrind::MenuDailyGrind() {}

void MenuDailyGrind::onActivate() {}

void MenuDailyGrind::onUpdate() {}

void MenuDailyGrind::onRender() {}

void MenuDailyGrind::onDeactivate() {}

}  // namespace MyPsVitaGame
