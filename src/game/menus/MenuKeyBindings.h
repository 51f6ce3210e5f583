#pragma once
// The key bindings screen: eight rows of remappable play actions; a row
// captures the next key pressed, "Defaults" restores the default keys.

#include <SDL.h>

#include <vector>

#include "Menu.h"
#include "app/ConfigManager.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/TextElement.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {

class MenuKeyBindings : public Menu {
public:
    static const int ROWS = 8;
    // The bindable actions in row order.
    static const Zx::InputManager::Button keyActions[ROWS];

    static MenuKeyBindings* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    // Binds a key to the row's action. Escape and keys without a name are
    // refused; a key another action holds is swapped with the row's own.
    void assignKey(int row, SDL_Scancode code);

    const ConfigManager::KeyMap& getKeyMap() const { return m_keyMap; }
    Button& getRow(int i) { return m_keyButtons[i]; }
    Button& getDefaultsButton() { return m_defaultsButton; }
    MenuNavigationContext& getNavigationContext() { return m_navigationContext; }

private:
    MenuKeyBindings();
    MenuKeyBindings(const MenuKeyBindings&) = delete;
    MenuKeyBindings& operator=(const MenuKeyBindings&) = delete;
    // Hands the screen's map to the settings file, play and the key pictures.
    void applyKeyMap();

    static MenuKeyBindings s_Instance;

    ImageElement m_background;
    TextElement m_title;
    Button m_keyButtons[ROWS];
    Button m_defaultsButton;
    std::vector<Button*> m_buttons;
    ConfigManager::KeyMap m_keyMap;
    Button* m_backButton;
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
