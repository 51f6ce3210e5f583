// Pushing (3): one kick that adds speed at its third frame; a trick can start from it.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerPushing()
{
    m_footOffset = 0;
    checkForCrash();
    checkForTrick((float)m_jumpPower);
    if (m_finishedLevel)
        setFinish();
    fallCheck(0.1f);
    // The test and the addition differ on purpose: from 8 the push gives 14,
    // which the entity limit cuts to 13.5 in the same frame.
    if (m_animationController.getCurrentFrame() == 2 && !m_pushBoostGiven && m_speedX < PLAYER_TOP_SPEED_X) {
        m_pushBoostGiven = 1;
        if (m_speedX + 4.0f > PLAYER_TOP_SPEED_X)
            m_speedX = PLAYER_TOP_SPEED_X;
        else
            m_speedX += 6.0f;
    }
    if (m_animationController.m_isFinished) {
        m_pushBoostGiven = 0;
        setPlayerState(PLAYER_ROLLING);
        switchAnimation(2);
    }
}

}  // namespace MyPsVitaGame
