// Land (8): the graded touchdown; from its third frame a new trick may start.

#include "Player.h"

#include "ThumbStickSequenceDetector.h"

namespace MyPsVitaGame {

void Player::playerLand()
{
    m_accelY = GRAVITY;
    checkForCrash();
    // Directions entered during the touchdown are dropped.
    if (m_animationController.getCurrentFrame() < 2)
        ThumbStickSequenceDetector::instance()->resetSeq();
    else
        checkForTrick((float)m_jumpPower);
    if (m_animationController.m_isFinished) {
        setPlayerState(PLAYER_ROLLING);
        switchAnimation(2);
    }
}

}  // namespace MyPsVitaGame
