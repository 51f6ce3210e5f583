// The game's side of the engine hooks: each one forwards to the game class
// that owns the answer.
#include "EngineHooks.h"

#include "ConfigManager.h"
#include "data/game_data.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "zx/game_hooks.h"

namespace MyPsVitaGame {

namespace {

// Stateless adapter: the settings calls pass straight through, with ConfigManager's int flags
// turned into bool, and menu commands go to whichever navigation context is active at that moment.
class TarvenixHooks : public Zx::GameHooks {
public:
    void mountFileSystem() override { GameData::initializeFilesystem(); }
    // The result is dropped because the hook returns nothing; Application::initializeInternal
    // calls initialize again and stops the start-up if that fails.
    void loadSettings() override { ConfigManager::initialize(); }

    bool isResizingEnabled() override { return ConfigManager::isResizingEnabled() != 0; }
    bool isFBOEnabled() override { return ConfigManager::isFBOEnabled() != 0; }
    void getFBOSize(int& width, int& height) override { ConfigManager::getFBOSize(width, height); }
    void getVideoSettings(int& width, int& height, int& fullscreen) override
    {
        ConfigManager::getVideoSettings(width, height, fullscreen);
    }
    bool setVideoSettings(int width, int height, int fullscreen) override
    {
        return ConfigManager::setVideoSettings(width, height, fullscreen) != 0;
    }

    void getSoundSettings(float& music, float& effects) override { ConfigManager::getSoundSettings(music, effects); }

    void onMenuCommand(Zx::MenuCommand command) override
    {
        // Asked anew for every command: the one before may have switched screens.
        MenuNavigationContext* context = MenuNavigationManager::activeContext();
        // With no active context the command is dropped, not kept for the next screen.
        if (!context)
            return;
        switch (command) {
            case Zx::MENU_COMMAND_UP: context->navigateUp(); break;
            case Zx::MENU_COMMAND_DOWN: context->navigateDown(); break;
            case Zx::MENU_COMMAND_LEFT: context->navigateLeft(); break;
            case Zx::MENU_COMMAND_RIGHT: context->navigateRight(); break;
            // Press and release arrive as two separate commands, so the context sees both edges of
            // the select key.
            case Zx::MENU_COMMAND_SELECT_DOWN: context->keyDown(); break;
            case Zx::MENU_COMMAND_SELECT_UP: context->keyUp(); break;
        }
    }
};

// Has static storage because the engine is given its address, which must stay valid for as long as
// hooks can be called.
TarvenixHooks s_hooks;

}  // namespace

void installEngineHooks()
{
    Zx::setGameHooks(&s_hooks);
}

}  // namespace MyPsVitaGame
