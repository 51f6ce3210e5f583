#pragma once
// The SDL back end of the input manager, and the one place where keyboard,
// controller and mouse state is read. Tests replace that source with one they
// script frame by frame (SDL_PushEvent does not move SDL's keyboard state).

#include <SDL.h>

#include <list>
#include <map>

#include "zx/input_manager.h"

namespace Zx {

class IInputFilter;

// Where raw device state comes from. The default reads SDL.
class InputSource {
public:
    virtual ~InputSource() {}
    // SDL_NUM_SCANCODES entries, non-zero while the key is down.
    virtual const Uint8* getKeyboardState() = 0;
    // Button mask as SDL_GetMouseState gives it; position in window pixels.
    virtual Uint32 getMouseState(int* x, int* y) = 0;

    virtual int numJoysticks() = 0;
    virtual bool isGameController(int index) = 0;
    virtual SDL_GameController* openController(int index) = 0;
    virtual void closeController(SDL_GameController* controller) = 0;
    virtual const char* controllerName(SDL_GameController* controller) = 0;
    // Both answer 0 (released, centred) for a null controller.
    virtual bool controllerButton(SDL_GameController* controller, SDL_GameControllerButton button) = 0;
    virtual Sint16 controllerAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) = 0;
    virtual const char* lastError() = 0;
};

class InputManagerImpl {
public:
    static const int KEY_TABLE_SIZE = 512;
    static const float DEAD_ZONE;

    InputManagerImpl();
    ~InputManagerImpl();

    bool initialize(const InputManager::InitParams& params);
    void shutdown();

    void getGamepad();
    bool updatePadData(InputManager::PadData& pad);
    void updateKeyboardMapping(const std::map<InputManager::Button, SDL_Scancode>& keys);
    const char* getKeyName(SDL_Scancode code) const;
    int getKeyIndex(SDL_Scancode code) const;
    void processWheelEvent(SDL_MouseWheelEvent* event);
    void addInputFilter(IInputFilter* filter, bool append);
    void removeInputFilter(IInputFilter* filter);

    bool isGamepadOpen() const { return m_pGameController != nullptr; }
    int gamepadXbox() const { return m_gamepadXbox; }
    SDL_Scancode getBoundKey(InputManager::Button button) const;

    // Outside v < -zone gives v - zone, v > zone gives v + zone, else 0; clamped to [-1, 1].
    static float applyDeadZone(float v, float zone);

    // Window pixels to canvas units through the renderer's letterbox.
    static bool windowToCanvas(int wx, int wy, float* cx, float* cy);

    // The device source for every reader (input and touch). Null restores SDL.
    static void setInputSource(InputSource* source);
    static InputSource* inputSource();

private:
    InputManagerImpl(const InputManagerImpl&) = delete;
    InputManagerImpl& operator=(const InputManagerImpl&) = delete;

    static void initKeyNames();
    bool padButton(SDL_GameControllerButton button) const;
    float padAxis(SDL_GameControllerAxis axis) const;
    // Hands the menu direction and confirm edges to the top navigation context.
    void navigateMenus(const InputManager::PadData& pad);

    int m_gamepadXbox;
    SDL_GameController* m_pGameController;
    SDL_Scancode m_keyUp;
    SDL_Scancode m_keyDown;
    SDL_Scancode m_keyLeft;
    SDL_Scancode m_keyRight;
    SDL_Scancode m_keyL;
    SDL_Scancode m_keyR;
    SDL_Scancode m_keyCross;
    SDL_Scancode m_keyRestart;
    std::list<IInputFilter*> m_inputFilters;
};

}  // namespace Zx
