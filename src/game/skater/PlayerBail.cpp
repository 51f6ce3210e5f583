// Bail (11): the skater slides to a stop on flat ground; the run ends without the end wait.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerBail()
{
    decelerate(-0.3f, 0.0f);
    if (inTumbleBlock()) {
        if (m_accelX < 3.0f)
            m_accelX = 3.0f;
        if (m_speedX < 3.0f)
            m_speedX = 3.0f;
        jump(-6.0f);
        setPlayerState(PLAYER_SLAM_FALL);
        switchAnimation(14);
    }
    if (m_animationController.m_isFinished && m_speedX == 0.0f)
        m_isDead = 1;
}

}  // namespace MyPsVitaGame
