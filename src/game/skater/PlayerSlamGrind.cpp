// Slam grind (16): a fall off the rail; the skater stops where it hit.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerSlamGrind()
{
    checkForCrash();
    decelerate(-0.5f, 0.0f);
    endRule();
}

}  // namespace MyPsVitaGame
