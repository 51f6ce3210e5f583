/*
 * Holds the single input manager and its snapshot of the pad data. update compares the gamepad
 * status with the last one seen and then lets the implementation refresh the snapshot, which the
 * stick getters read. Key names, key mapping, filters and wheel events are forwarded straight to
 * the implementation, so initialize must have succeeded before those calls.
 */
#include "zx/input_manager.h"

#include "zx/common.h"
#include "zx/input_manager_impl.h"
#include "zx/singleton.h"

namespace Zx {

InputManager* InputManager::s_pInstance = nullptr;

InputManager::InputManager() : m_muted(0), m_gamepadStatus(0), m_gamepadStatusChanged(0), m_pImpl(nullptr) {}

InputManager::~InputManager() {}

bool InputManager::initialize(const InitParams& params)
{
    // The implementation is attached to the manager before it is initialized, so shutdown can find
    // and delete it if that step fails.
    return createSingleton(
        s_pInstance, [] { return new InputManager(); },
        [&params](InputManager& manager) {
            InputManagerImpl* pImpl = new InputManagerImpl();
            manager.m_pImpl = pImpl;
            return ZX_ASSERT(pImpl) && pImpl->initialize(params);
        },
        &InputManager::shutdown);
}

void InputManager::shutdown()
{
    if (!s_pInstance)
        return;
    if (s_pInstance->m_pImpl) {
        s_pInstance->m_pImpl->shutdown();
        delete s_pInstance->m_pImpl;
    }
    delete s_pInstance;
    s_pInstance = nullptr;
}

void InputManager::update()
{
    // The change flag lasts for one update. Status is 0 without a gamepad, 1 with one and 2 with
    // an Xbox one, so a swap from 1 to 2 raises it too. This runs ahead of the mute test, so
    // changes are noticed even while muted.
    m_gamepadStatusChanged = 0;
    int status = gamepadConnected() ? (gamepadXbox() ? 2 : 1) : 0;
    if (status != m_gamepadStatus) {
        m_gamepadStatus = status;
        m_gamepadStatusChanged = 1;
    }
    if (m_muted)
        return;
    m_pImpl->updatePadData(m_padData);
}

float InputManager::getStickValueX(Stick stick) const
{
    if (!ZX_ASSERT(stick < STICK_COUNT))
        return 0.0f;
    return stick == STICK_LEFT ? m_padData.stickLeftX : m_padData.stickRightX;
}

float InputManager::getStickValueY(Stick stick) const
{
    if (!ZX_ASSERT(stick < STICK_COUNT))
        return 0.0f;
    return stick == STICK_LEFT ? m_padData.stickLeftY : m_padData.stickRightY;
}

// Returns 1 for up, 2 for down, 3 for left, 4 for right, and 0 when no direction is held and both
// axes are exactly zero.
int InputManager::getStickState(Stick stick) const
{
    // Keys and the d-pad win over the stick.
    if (isButtonDown(BUTTON_UP))
        return 1;
    if (isButtonDown(BUTTON_DOWN))
        return 2;
    if (isButtonDown(BUTTON_LEFT))
        return 3;
    if (isButtonDown(BUTTON_RIGHT))
        return 4;
    float x = getStickValueX(stick);
    float y = getStickValueY(stick);
    // The two diagonals cut the plane into four sectors, with positive y meaning down. For x =
    // 0.5, a y of 0.2 lies between -0.5 and 0.5 and gives 4, a y of 0.5 gives 2 and a y of -0.8
    // gives 1.
    if (x > 0.0f) {
        if (y >= x)
            return 2;
        if (y >= -x)
            return 4;
        return 1;
    }
    if (x < 0.0f) {
        if (y >= -x)
            return 2;
        if (y >= x)
            return 3;
        return 1;
    }
    if (y > 0.0f)
        return 2;
    if (y < 0.0f)
        return 1;
    return 0;
}

void InputManager::mute(int muted)
{
    m_muted = muted;
    // Current and previous buttons are cleared together, so comparing them shows no press or
    // release left from before the mute.
    if (muted) {
        m_padData.buttons = 0;
        m_padData.previousButtons = 0;
    }
}

// Answers false while there is no manager or implementation, so update can use it without checks
// of its own.
bool InputManager::gamepadConnected()
{
    return s_pInstance && s_pInstance->m_pImpl && s_pInstance->m_pImpl->isGamepadOpen();
}

bool InputManager::gamepadXbox()
{
    return s_pInstance && s_pInstance->m_pImpl && s_pInstance->m_pImpl->gamepadXbox() != 0;
}

void InputManager::updateGamepad()
{
    m_pImpl->getGamepad();
}

void InputManager::updateKeyboardMapping(const std::map<Button, SDL_Scancode>& keys)
{
    m_pImpl->updateKeyboardMapping(keys);
}

const char* InputManager::getKeyName(SDL_Scancode code) const
{
    return m_pImpl->getKeyName(code);
}

int InputManager::getKeyIndex(SDL_Scancode code) const
{
    return m_pImpl->getKeyIndex(code);
}

void InputManager::addInputFilter(IInputFilter* filter, bool append)
{
    m_pImpl->addInputFilter(filter, append);
}

void InputManager::removeInputFilter(IInputFilter* filter)
{
    m_pImpl->removeInputFilter(filter);
}

void InputManager::processWheelEvent(SDL_MouseWheelEvent* event)
{
    if (m_muted)
        return;
    m_pImpl->processWheelEvent(event);
}

}  // namespace Zx
