// Rolling (2): slows towards 1 pixel per frame; pushes, crouches into a trick, drops off edges.

#include "Player.h"

#include "PlayerControls.h"
#include "ThumbStickSequenceDetector.h"

namespace MyPsVitaGame {

using namespace PlayerControls;

void Player::playerRolling()
{
    checkForCrash();
    decelerate(DECELERATION_X, m_minSpeedX);
    fallCheck(0.1f);
    ThumbStickSequenceDetector* detector = ThumbStickSequenceDetector::instance();
    detector->onUpdate();
    if (detector->m_isCharging) {
        setPlayerState(PLAYER_CHARGING);
        switchAnimation(4);
    }
    // No push while airborne (a speed of exactly 0 means on the ground).
    if (pressed(LAND) && m_gameStarted && m_speedY == 0.0f)
        startPush();
    if (held(LEFT_SHOULDER) && held(RIGHT_SHOULDER)) {
        if (m_currentStance == 0)
            m_currentStance = 1;
        else if (m_currentStance == 2)
            m_currentStance = 3;
    }
}

}  // namespace MyPsVitaGame
