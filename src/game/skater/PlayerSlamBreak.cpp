// Slam break (18): the board breaks on landing; no path produces its grade.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerSlamBreak()
{
    decelerate(-0.5f, 0.0f);
    checkForCrash();
    endRule();
}

}  // namespace MyPsVitaGame
