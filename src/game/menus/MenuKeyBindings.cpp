// The key bindings screen.

#include "MenuKeyBindings.h"

namespace MyPsVitaGame {

MenuKeyBindings MenuKeyBindings::s_Instance;

MenuKeyBindings::MenuKeyBindings() {}

void MenuKeyBindings::onActivate() {}

void MenuKeyBindings::onUpdate() {}

void MenuKeyBindings::onRender() {}

void MenuKeyBindings::onDeactivate() {}

}  // namespace MyPsVitaGame
