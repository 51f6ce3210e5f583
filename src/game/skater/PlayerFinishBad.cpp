// Finish bad (19): kept so the state table stays whole; nothing enters it.

#include "Player.h"

#include "sound/SoundManager.h"

namespace MyPsVitaGame {

void Player::playerFinishBad()
{
    m_speedX = 0.0f;
    m_accelX = 0.0f;
    if (m_animationController.m_isFinished)
        m_isDead = 1;
    if (SoundManager* sound = SoundManager::instance())
        sound->StopVoicesFromTo(SoundManager::VOICE_ROLLING_FIRST, SoundManager::VOICE_ROLLING_LAST);
}

}  // namespace MyPsVitaGame
