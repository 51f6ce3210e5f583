// Charging (4): crouched while a stick sequence is entered; its release launches the trick.

#include "Player.h"

#include "PlayerControls.h"

namespace MyPsVitaGame {

using namespace PlayerControls;

void Player::playerCharging()
{
    m_footOffset = 0;
    m_accelX = 0.0f;
    // Switched every frame, so the crouch shows its first frame while held.
    const bool left = m_leftShoulderHeld != 0;
    const bool right = m_rightShoulderHeld != 0;
    if (!left && !right)
        switchAnimation(4);
    else if (right && !left)
        switchAnimation(59);
    else if (left && !right)
        switchAnimation(58);
    if (pressed(LAND) && m_speedY == 0.0f)
        startPush();
    m_jumpPower = (int)MAX_JUMP_SPEED;
    m_spinReference = (m_currentStance == 0 || m_currentStance == 3) ? 0 : 2;
    fallCheck(0.01f);
    checkForTrick((float)m_jumpPower);
    checkForCrash();
}

}  // namespace MyPsVitaGame
