// Jump-on (1): the skater steps onto the board, then rolls.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerJumpon()
{
    if (m_animationController.m_isFinished) {
        setPlayerState(PLAYER_ROLLING);
        switchAnimation(2);
    }
}

}  // namespace MyPsVitaGame
