// Finish (14): the finish animation, then the end wait; a career level is marked finished.

#include "Player.h"

#include "PlayerControls.h"
#include "app/AppStateManager.h"
#include "data/LevelPlayed.h"
#include "sound/SoundManager.h"

namespace MyPsVitaGame {

void Player::playerFinish()
{
    m_speedX = 0.0f;
    m_accelX = 0.0f;
    if (m_animationController.m_isFinished) {
        ++m_endCounter;
        if (m_endCounter > m_endDelay)
            m_isDead = 1;
    }
    if (SoundManager* sound = SoundManager::instance())
        sound->StopVoicesFromTo(SoundManager::VOICE_ROLLING_FIRST, SoundManager::VOICE_ROLLING_LAST);
    LevelPlayed* level = LevelPlayed::instance();
    if (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_GAME && level)
        PlayerControls::rec().recordPlayerFinished(level->getCurrentLevel());
}

}  // namespace MyPsVitaGame
