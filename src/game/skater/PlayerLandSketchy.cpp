// Land sketchy (9): a slowed recovery; no path enters it.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerLandSketchy()
{
    m_wantsGrind = 0;
    checkForCrash();
    decelerate(-0.02f, m_minSpeedX);
    if (m_animationController.m_isFinished) {
        setPlayerState(PLAYER_ROLLING);
        switchAnimation(2);
    }
}

}  // namespace MyPsVitaGame
