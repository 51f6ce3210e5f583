// Land sloppy (10): a stumbling recovery; dropping off an edge during it is a slam.

#include "Player.h"

#include "PlayerControls.h"

namespace MyPsVitaGame {

void Player::playerLandSloppy()
{
    m_wantsGrind = 0;
    decelerate(-0.05f, m_minSpeedX);
    if (m_animationController.m_isFinished) {
        setPlayerState(PLAYER_ROLLING);
        switchAnimation(2);
    }
    checkForCrash();
    if (m_verticalProbe && m_speedY >= 0.1f) {
        PlayerControls::rec().m_slamEvent = 1;
        setPlayerState(PLAYER_SLAM_ZING);
        switchAnimation(17);
        spawnboard(m_posX, m_posY, 6.0f, -3.0f);
    }
}

}  // namespace MyPsVitaGame
