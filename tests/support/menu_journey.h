#pragma once
// Journeys through the menus on the real frame loop: the built package in a
// private HOME, keys and a pad through the input seam, the console captured,
// and save files made to order before the start.

#include <SDL.h>

#include <string>

#include "game_harness.h"
#include "record_fixture.h"

namespace TestSupport {

class MenuJourney {
public:
    // A player who has been here before: level 1 open, first start cleared.
    static SaveImageBytes returningPlayer();

    MenuJourney();
    ~MenuJourney();
    MenuJourney(const MenuJourney&) = delete;
    MenuJourney& operator=(const MenuJourney&) = delete;

    // Writes savegame.bin / tarvenix.ini into the per-user folder before start().
    void writeSave(const SaveImageBytes& image);
    void writeSettings(const std::string& ini);
    // Starts the game and runs it into the menus.
    bool startToMenus();
    // A returning player with an Xbox-style pad (and the given settings
    // file, if any), started to the start screen.
    bool startReturning(const std::string& settings = "");
    // From the start screen's first choice to the options screen.
    void openOptions();

    void frames(int n) { m_harness.frames(n); }
    // Press in one frame, release in the next.
    void tap(SDL_Scancode key);
    void padTap(SDL_GameControllerButton button);
    // A click without moving at a canvas point (the test window is the canvas).
    void click(int x, int y);
    // The mouse at a canvas point, the left button down or up, for drags.
    void pointer(int x, int y, bool down);
    // The mouse at a canvas point, then wheel notches (up above 0) in the next frame.
    void wheel(int x, int y, int notches);
    // A key's value as the settings file holds it ("" when absent).
    std::string setting(const std::string& key) const;

    // Name of the highlighted element of the top navigation context ("" for none).
    static std::string focused();
    // Console output from beginOutput to takeOutput. Keep the window short and
    // check after it: a failure reported inside it is captured too.
    void beginOutput();
    std::string takeOutput();

    std::string savePath() const { return m_harness.home().userDir() + "/savegame.bin"; }
    std::string settingsPath() const { return m_harness.home().userDir() + "/tarvenix.ini"; }
    std::string saveBytes() const { return readFile(savePath()); }
    ScriptedInput& input() { return m_harness.input(); }
    FrameHarness& harness() { return m_harness; }

private:
    FrameHarness m_harness;
    bool m_capturing;
};

}  // namespace TestSupport
