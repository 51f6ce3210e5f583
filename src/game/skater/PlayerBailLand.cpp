// Bail land (15): kept so the state table stays whole; nothing enters it.

#include "Player.h"

namespace MyPsVitaGame {

void Player::playerBailLand()
{
    m_speedX = 0.0f;
}

}  // namespace MyPsVitaGame
