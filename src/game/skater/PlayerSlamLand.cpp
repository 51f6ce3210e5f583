// Slam land (13): lying still after a bouncing slam, then the end wait.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerSlamLand()
{
    decelerate(-0.3f, 0.0f);
    endRule();
}

}  // namespace MyPsVitaGame
