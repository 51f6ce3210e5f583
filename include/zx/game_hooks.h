#pragma once
// What the engine needs from the game it runs: the mount of its files, the
// user's settings and where menu directions go. The game registers its hooks
// at start-up, so the engine never includes a game header.

namespace Zx {

enum MenuCommand {
    MENU_COMMAND_UP,
    MENU_COMMAND_DOWN,
    MENU_COMMAND_LEFT,
    MENU_COMMAND_RIGHT,
    MENU_COMMAND_SELECT_DOWN,
    MENU_COMMAND_SELECT_UP
};

class GameHooks {
public:
    virtual ~GameHooks() {}

    // Mounts the package and the per-user folder; start-up goes on whatever it gives.
    virtual void mountFileSystem() {}
    // Reads the user's settings file before the window opens.
    virtual void loadSettings() {}

    // The window's settings; a 0 x 0 mode is the desktop's.
    virtual bool isResizingEnabled() { return false; }
    virtual bool isFBOEnabled() { return false; }
    virtual void getFBOSize(int& width, int& height) { width = height = 0; }
    virtual void getVideoSettings(int& width, int& height, int& fullscreen) { width = height = fullscreen = 0; }
    virtual bool setVideoSettings(int, int, int) { return true; }

    // The volumes the sound system starts with.
    virtual void getSoundSettings(float&, float&) {}

    // A menu direction or the confirm input, for the game's focused menu.
    virtual void onMenuCommand(MenuCommand) {}
};

// The hooks the game registered, or defaults that do nothing.
GameHooks& gameHooks();
// Not owned; the game keeps them alive for the life of the program.
void setGameHooks(GameHooks* hooks);

}  // namespace Zx
