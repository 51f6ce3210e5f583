// The skater's least form.
#include "Player.h"

#include "zx/renderer.h"

namespace MyPsVitaGame {

Player::Player() : m_currentState(0), m_collidedWith(-1), m_gameStarted(0), m_finishedLevel(0) {}

void Player::onLoad()
{
    m_entityType = 1;
    m_width = m_height = 80.0f;
    m_colBoxW = m_colBoxH = 80;
    resetPlayer();
}

void Player::resetPlayer()
{
    m_posX = 150.0f;
    m_posY = 344.0f;
    m_speedX = 11.0f;
    m_speedY = 0.0f;
    m_isDead = 0;
    m_finishedLevel = 0;
    m_currentState = 0;
    m_collidedWith = -1;
}

void Player::onUpdate()
{
    m_posX += m_speedX;
    if (Zx::Renderer::instance())
        Zx::Renderer::instance()->setCamera((int)(m_posX - 150.0f), (int)(m_posY - 284.0f));
}

int Player::onCollision(GameEntity* other)
{
    m_collidedWith = other ? other->getEntityType() : -1;
    return 1;
}

const char* Player::getStanceChars(int stance)
{
    static const char* const STANCES[4] = {"", "Nollie ", "Switch ", "Fakie "};
    return stance >= 1 && stance <= 3 ? STANCES[stance] : "";
}

}  // namespace MyPsVitaGame
