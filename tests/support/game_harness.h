#pragma once
// Scripted devices and a frame runner for tests that drive the real input
// path and the real frame loop.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "test_support.h"
#include "zx/input_manager_impl.h"

namespace TestSupport {

// Replaces the input back end's device source while it lives. Keys, mouse and
// one controller are set by the test between frames.
class ScriptedInput : public Zx::InputSource {
public:
    ScriptedInput();
    ~ScriptedInput() override;

    void press(SDL_Scancode code) { m_keys[code] = 1; }
    void release(SDL_Scancode code) { m_keys[code] = 0; }
    void releaseAll();
    void setMouse(int x, int y, Uint32 buttons)
    {
        m_mouseX = x;
        m_mouseY = y;
        m_mouseButtons = buttons;
    }

    // A controller in slot 0; a null name is a driver that reports none.
    void plugController(const char* name, bool openable = true);
    void unplugController();
    void setPadButton(SDL_GameControllerButton button, bool down) { m_padButtons[button] = down; }
    void setAxis(SDL_GameControllerAxis axis, Sint16 value) { m_axes[axis] = value; }

    int openCount() const { return m_openCount; }
    int closeCount() const { return m_closeCount; }

    // Called each time the keyboard is read (once per frame by the input
    // update, nested frames included), so a test can script keys by frame.
    void setReadHook(std::function<void(ScriptedInput&)> hook) { m_readHook = hook; }

    const Uint8* getKeyboardState() override
    {
        if (m_readHook)
            m_readHook(*this);
        return m_keys;
    }
    Uint32 getMouseState(int* x, int* y) override;
    int numJoysticks() override { return m_plugged ? 1 : 0; }
    bool isGameController(int index) override { return m_plugged && index == 0; }
    SDL_GameController* openController(int index) override;
    void closeController(SDL_GameController* controller) override;
    const char* controllerName(SDL_GameController* controller) override;
    bool controllerButton(SDL_GameController* controller, SDL_GameControllerButton button) override;
    Sint16 controllerAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) override;
    const char* lastError() override { return "scripted controller refused"; }

private:
    SDL_GameController* token() { return reinterpret_cast<SDL_GameController*>(&m_tokenStorage); }

    Uint8 m_keys[SDL_NUM_SCANCODES];
    int m_mouseX;
    int m_mouseY;
    Uint32 m_mouseButtons;
    bool m_plugged;
    bool m_openable;
    bool m_hasName;
    std::string m_name;
    bool m_padButtons[SDL_CONTROLLER_BUTTON_MAX];
    Sint16 m_axes[SDL_CONTROLLER_AXIS_MAX];
    int m_openCount;
    int m_closeCount;
    int m_tokenStorage;
    std::function<void(ScriptedInput&)> m_readHook;
};

// The real application in a private HOME with the built package, the stepped
// clock (1/60 s per frame) and scripted devices; frames() runs real loop
// iterations. The destructor shuts the application down.
class FrameHarness {
public:
    static const uint64_t UTC_START = 1767225600;  // 2026-01-01 00:00 UTC

    FrameHarness();
    ~FrameHarness();
    FrameHarness(const FrameHarness&) = delete;
    FrameHarness& operator=(const FrameHarness&) = delete;

    bool start();  // Application::initialize
    void frames(int count);
    // Runs frames until the menu state is active, each splash skipped by a key
    // press; returns the frames it took, or -1 when the menus never came.
    int framesToMenus(int limit = 300);
    static void pushEvent(Uint32 type);
    // Long runs can leave the software rasteriser out: every draw call is
    // still made and counted, but only one pixel of the window is written.
    static void setRasterising(bool on);

    const TempHome& home() const { return m_home; }
    ScriptedInput& input() { return m_input; }

private:
    TempHome m_home;
    ScriptedInput m_input;
};

}  // namespace TestSupport
