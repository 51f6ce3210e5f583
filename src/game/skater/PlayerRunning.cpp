// Running (0): the run-up before the skater jumps on its board.

#include "Player.h"

#include "data/DataRecording.h"

namespace MyPsVitaGame {

// Before the start the skater runs on along the pre-run stretch; after the
// start the third loop of the running animation leads to the jump-on.
void Player::playerRunning()
{
    if (m_speedX < PLAYER_TOP_SPEED_X)
        m_speedX += 1.0f;
    DataRecording::instance()->recordAnimation(0);
    if (m_animationController.m_loopCount == 3 && m_gameStarted) {
        setPlayerState(PLAYER_JUMPON);
        switchAnimation(1);
    }
}

}  // namespace MyPsVitaGame
