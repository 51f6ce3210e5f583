#pragma once
// The real game started to its menus in a private HOME, then put into a play
// state the way the menus do it (current level, then the state switch), with
// helpers to press keys for a frame, fire interface buttons and read the
// save file.

#include <SDL.h>

#include <string>

#include "game_harness.h"
#include "app/AppStateManager.h"

namespace MyPsVitaGame {
class Button;
}

namespace TestSupport {

class PlaySession {
public:
    // Runs the game to its menus; check started() before going on.
    PlaySession();
    bool started() const { return m_started; }

    void enter(MyPsVitaGame::AppStateManager::AppStates state, unsigned level);
    void frames(int count) { m_game.frames(count); }
    // Keys held for one frame, then released before the next one.
    void tap(SDL_Scancode key);
    void tap(SDL_Scancode a, SDL_Scancode b);
    // A button as a click leaves it: fired, waiting for its owner.
    static void fire(MyPsVitaGame::Button* button);

    std::string savePath() const { return m_game.home().userDir() + "/savegame.bin"; }
    bool saveExists() const;
    std::string saveBytes() const;
    void removeSave() const;
    // The 32-bit word at a byte offset of the save file (0 when it is shorter).
    int saveWord(unsigned offset) const;

    FrameHarness& game() { return m_game; }
    ScriptedInput& input() { return m_game.input(); }

private:
    FrameHarness m_game;
    bool m_started;
};

}  // namespace TestSupport
