#pragma once
// What the skater's state handlers read each frame: the buttons and the
// stick of the input layer, and the run record.

#include "data/DataRecording.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {
namespace PlayerControls {

inline bool held(unsigned mask)
{
    Zx::InputManager* input = Zx::InputManager::instance();
    return input && input->isButtonDown(mask);
}

inline bool pressed(unsigned mask)
{
    Zx::InputManager* input = Zx::InputManager::instance();
    return input && input->isButtonPressed(mask);
}

// 0 none, 1 up, 2 down, 3 left, 4 right.
inline int stick()
{
    Zx::InputManager* input = Zx::InputManager::instance();
    return input ? input->getStickState(Zx::InputManager::STICK_LEFT) : 0;
}

inline DataRecording& rec()
{
    return *DataRecording::instance();
}

const unsigned LAND = Zx::InputManager::BUTTON_CROSS;
const unsigned LEFT_SHOULDER = Zx::InputManager::BUTTON_L;
const unsigned RIGHT_SHOULDER = Zx::InputManager::BUTTON_R;

}  // namespace PlayerControls
}  // namespace MyPsVitaGame
