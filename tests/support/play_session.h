#pragma once
// The real game started to its menus in a private HOME, then put into a play
// state the way the menus do it (current level, then the state switch), with
// helpers to press keys for a frame, fire interface buttons and read the
// save file.

#include <SDL.h>

#include <functional>
#include <string>

#include "game_harness.h"
#include "render_fixture.h"
#include "app/AppStateManager.h"

namespace MyPsVitaGame {
class Button;
class Player;
}

namespace TestSupport {

class PlaySession {
public:
    // Runs the game to its menus; check started() before going on.
    PlaySession();
    // The same with this settings file in the per-user folder (a language, ...).
    explicit PlaySession(const std::string& settings);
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

    // Pixels from the skater's feet down to the first tile it can land on
    // (probed every 2 pixels, 400 at most), or -1 when there is none.
    static float groundBelowFeet(const MyPsVitaGame::Player& player);
    // Frames until done() holds (checked before each frame), at most limit;
    // whether it came.
    bool runUntil(const std::function<bool()>& done, int limit);
    // With the default keys: the stick up for a frame, then let go, which
    // launches an ollie; true when the skater rises.
    bool ollie(const MyPsVitaGame::Player& skater);
    // The land key tapped once, falling, with the feet within 45 pixels of
    // the ground (the perfect band); returns on the touchdown, true when the
    // key was pressed and the skater is down.
    bool landPerfect(const MyPsVitaGame::Player& skater);
    // One more frame, and the picture it put in the window.
    RenderFixture::Frame capturedFrame();

    FrameHarness& game() { return m_game; }
    ScriptedInput& input() { return m_game.input(); }

private:
    void startToMenus();

    FrameHarness m_game;
    bool m_started;
};

}  // namespace TestSupport
