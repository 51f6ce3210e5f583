#pragma once
// Fixtures for the interface toolkit: measuring fonts and sprite sheets
// served to the widgets by registry id, a pointer driven through the real
// touch manager, and a live-element count to catch leaks.

#include <map>
#include <memory>
#include <vector>

#include "game_harness.h"
#include "zx/bitmap_font.h"
#include "zx/spritesheet.h"

namespace TestSupport {

// Font 0 advances 10 pixels per character at its base size of 24, font 1
// advances 12; both have a line height of 24 (so a text's height is its
// size). They carry no pictures: they measure but draw nothing.
class UiAssets {
public:
    static const int FONT0_ADVANCE = 10;
    static const int FONT1_ADVANCE = 12;

    UiAssets();
    ~UiAssets();
    UiAssets(const UiAssets&) = delete;
    UiAssets& operator=(const UiAssets&) = delete;

    const Zx::BitmapFont* font(unsigned id) const { return id < 2 ? &m_fonts[id] : nullptr; }
    // A sheet of columns x rows cells of cellW x cellH pixels, served as id.
    // Needs a running renderer (the cells become a texture).
    Zx::Spritesheet* addSheet(unsigned id, unsigned columns, unsigned rows, int cellW, int cellH);

private:
    Zx::BitmapFont m_fonts[2];
    std::map<unsigned, std::unique_ptr<Zx::Spritesheet>> m_sheets;
};

// The mouse as the touch manager sees it, in canvas pixels (no window: the
// input back end takes window pixels as canvas units).
class Pointer {
public:
    explicit Pointer(ScriptedInput& input) : m_input(input) {}
    void moveTo(int x, int y)
    {
        m_x = x;
        m_y = y;
        apply();
    }
    void down()
    {
        m_down = true;
        apply();
    }
    void up()
    {
        m_down = false;
        apply();
    }

private:
    void apply() { m_input.setMouse(m_x, m_y, m_down ? 1u : 0u); }

    ScriptedInput& m_input;
    int m_x = 0;
    int m_y = 0;
    bool m_down = false;
};

// The engine services the widgets read, driven frame by frame: scripted
// keys, pad and mouse through the input seam, the real input and touch
// managers, the navigation stack, and the stepped clock.
class UiHarness {
public:
    UiHarness();
    ~UiHarness();
    UiHarness(const UiHarness&) = delete;
    UiHarness& operator=(const UiHarness&) = delete;

    // The start of a frame as the application runs it: the clock moves one
    // frame, the input update (which hands menu keys to the top navigation
    // context), then the touch update.
    void beginFrame();
    // Whole frames of input; the widgets' own updates run in between.
    template <typename Update>
    void frames(int n, Update update)
    {
        for (int i = 0; i < n; ++i) {
            beginFrame();
            update();
        }
    }
    // Press, hold for a frame and release a key, one frame each.
    template <typename Update>
    void tapKey(SDL_Scancode key, Update update)
    {
        input.press(key);
        frames(1, update);
        input.release(key);
        frames(1, update);
    }
    // Click without moving at a canvas point: press, rest, release.
    template <typename Update>
    void click(int x, int y, Update update)
    {
        pointer.moveTo(x, y);
        frames(1, update);
        pointer.down();
        frames(2, update);
        pointer.up();
        frames(1, update);
    }

    ScriptedInput input;
    Pointer pointer;
};

}  // namespace TestSupport
