// Slam zing (17): a touchdown too early or off an edge while recovering.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerSlamZing()
{
    checkForCrash();
    decelerate(-0.5f, 0.0f);
    endRule();
}

}  // namespace MyPsVitaGame
