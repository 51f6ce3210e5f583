#pragma once
// Journeys through the menus on the real frame loop: the built package in a
// private HOME, keys and a pad through the input seam, the console captured,
// and save files made to order before the start.

#include <SDL.h>

#include <string>

#include "game_harness.h"

namespace TestSupport {

// A save image of the full 246376 bytes, all zero but the words set on it.
class SaveImageBytes {
public:
    static const unsigned LENGTH = 246376;
    SaveImageBytes() : m_bytes(LENGTH, '\0') {}
    SaveImageBytes& word(unsigned offset, int value);
    SaveImageBytes& real(unsigned offset, float value);
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

class MenuJourney {
public:
    MenuJourney();
    ~MenuJourney();
    MenuJourney(const MenuJourney&) = delete;
    MenuJourney& operator=(const MenuJourney&) = delete;

    // Writes savegame.bin / tarvenix.ini into the per-user folder before start().
    void writeSave(const SaveImageBytes& image);
    void writeSettings(const std::string& ini);
    // Starts the game and runs it into the menus.
    bool startToMenus();

    void frames(int n) { m_harness.frames(n); }
    // Press in one frame, release in the next.
    void tap(SDL_Scancode key);
    void padTap(SDL_GameControllerButton button);
    // A click without moving at a canvas point (the test window is the canvas).
    void click(int x, int y);
    // The mouse at a canvas point, the left button down or up, for drags.
    void pointer(int x, int y, bool down);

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

// The 32-bit word of a save file at a byte offset (0 past its end).
int saveWordAt(const std::string& bytes, unsigned offset);

}  // namespace TestSupport
