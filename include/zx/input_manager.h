#pragma once
// Keyboard and game-controller state, sampled once per frame into a word of
// logical button bits plus the two analogue sticks.

#include <SDL.h>

#include <map>
#include <string>

namespace Zx {

class IInputFilter;
class InputManagerImpl;

class InputManager {
public:
    enum Button : unsigned {
        BUTTON_UP = 0x1,
        BUTTON_DOWN = 0x2,
        BUTTON_LEFT = 0x4,
        BUTTON_RIGHT = 0x8,
        BUTTON_CROSS = 0x10,
        BUTTON_CIRCLE = 0x20,
        BUTTON_TRIANGLE = 0x40,
        BUTTON_SQUARE = 0x80,
        BUTTON_L = 0x100,
        BUTTON_R = 0x200,
        BUTTON_SELECT = 0x400,
        BUTTON_START = 0x800,
        BUTTON_L2 = 0x1000,
        BUTTON_R2 = 0x2000,
        BUTTON_RESTART = 0x4000,
        BUTTON_L_SHOULDER = 0x10000,
        BUTTON_R_SHOULDER = 0x20000,
        BUTTON_L_TRIGGER = 0x40000,
        BUTTON_R_TRIGGER = 0x80000,
        BUTTON_MENU_UP = 0x100000,
        BUTTON_MENU_DOWN = 0x200000,
        BUTTON_MENU_LEFT = 0x400000,
        BUTTON_MENU_RIGHT = 0x800000,
        BUTTON_MENU_SELECT = 0x1000000,
        BUTTON_MENU_BACK = 0x2000000,
        BUTTON_NEXT_TRACK = 0x4000000,
        BUTTON_NONE = 0x80000000u
    };

    enum Stick : int { STICK_LEFT = 0, STICK_RIGHT = 1, STICK_COUNT = 2 };

    // Kept for the console back ends; the desktop reads none of these.
    struct InitParams {
        int maxControllers;
        int firstPort;
        float analogThreshold;
        InitParams() : maxControllers(3), firstPort(0), analogThreshold(0.5f) {}
    };

    struct PadData {
        unsigned buttons;
        unsigned previousButtons;
        float stickLeftX;
        float stickLeftY;
        float stickRightX;
        float stickRightY;

        PadData()
            : buttons(0), previousButtons(0), stickLeftX(0.0f), stickLeftY(0.0f), stickRightX(0.0f),
              stickRightY(0.0f)
        {
        }
        // Some bit of b went down (or up) this frame, with none of b set before (or after).
        bool buttonDown(Button b) const { return (buttons & b) != 0 && (previousButtons & b) == 0; }
        bool buttonUp(Button b) const { return (previousButtons & b) != 0 && (buttons & b) == 0; }
    };

    static bool initialize(const InitParams& params);
    static void shutdown();
    static InputManager* instance() { return s_pInstance; }

    void update();

    bool isButtonDown(unsigned mask) const { return (m_padData.buttons & mask) != 0; }
    bool isButtonPressed(unsigned mask) const
    {
        return (m_padData.buttons & mask) != 0 && (m_padData.previousButtons & mask) == 0;
    }
    // Takes this frame's press of these bits away: later readers in the frame
    // see them as held, not new (a pad hotkey that fired its button).
    void consumeButton(unsigned mask) { m_padData.previousButtons |= m_padData.buttons & mask; }
    float getStickValueX(Stick stick) const;
    float getStickValueY(Stick stick) const;
    // 0 none, 1 up, 2 down, 3 left, 4 right.
    int getStickState(Stick stick) const;

    void mute(int muted);
    int isMuted() const { return m_muted; }

    // 0 no controller, 1 a PlayStation pad, 2 any other controller.
    int getGamepadStatus() const { return m_gamepadStatus; }
    bool gamepadStatusChanged() const { return m_gamepadStatusChanged != 0; }
    static bool gamepadConnected();
    static bool gamepadXbox();
    void updateGamepad();

    void updateKeyboardMapping(const std::map<Button, SDL_Scancode>& keys);
    const char* getKeyName(SDL_Scancode code) const;
    int getKeyIndex(SDL_Scancode code) const;

    // Defined beside the key-icon code that uses them.
    static int getButtonIndex(Button button);
    static int getButtonIndex(const std::string& name);
    static Button getButtonByIndex(int index);

    InputManagerImpl* getImpl() const { return m_pImpl; }
    void addInputFilter(IInputFilter* filter, bool append);
    void removeInputFilter(IInputFilter* filter);
    void processWheelEvent(SDL_MouseWheelEvent* event);

    const PadData& getPadData() const { return m_padData; }

private:
    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    static InputManager* s_pInstance;

    int m_muted;
    int m_gamepadStatus;
    int m_gamepadStatusChanged;
    PadData m_padData;
    InputManagerImpl* m_pImpl;
};

}  // namespace Zx
