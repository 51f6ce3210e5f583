// Loose board: gravity, two bounces on the ground with a clack each, a hop
// back off walls, and a spin that slows down to a board lying still.

#include "Board.h"

#include "EntityLook.h"
#include "sound/SoundManager.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {5, 40.0f, 40.0f, 0, 5, 0, 8, 90, 0, 0, 0, 0};
const float MAX_SPEED_X = 25.0f;
const unsigned BOUNCE_VOICE = 35;
const int GROUND_BOUNCES = 2;
const int LYING_FRAME = 8;
const int SLOWEST_SPIN_MS = 200;
const float VIEW_WIDTH = 960.0f;
const float VIEW_HEIGHT = 544.0f;
}  // namespace

void Board::onLoad()
{
    applyLook(*this, LOOK);
    m_maxSpeedX = MAX_SPEED_X;
    m_bounces = 0;
    m_frameDelay = 10;
}

void Board::SetPos(float x, float y, float speedX, float jumpSpeed)
{
    m_boardActive = 1;
    m_posX = x + 40.0f;
    m_posY = y + 40.0f;
    m_speedX = speedX;
    jump(jumpSpeed);
}

void Board::onUpdate()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    const float cameraX = renderer ? renderer->getCameraX() : 0.0f;
    const float cameraY = renderer ? renderer->getCameraY() : 0.0f;
    if (m_posX <= cameraX || m_posY >= cameraY + VIEW_HEIGHT || m_posX >= cameraX + VIEW_WIDTH)
        m_boardActive = 0;
    if (!m_boardActive)
        return;

    GameEntity::onUpdate();
    m_animationController.m_frameDurationMs = m_frameDelay;
    if (m_frameDelay < SLOWEST_SPIN_MS)
        ++m_frameDelay;
    if (m_speedX > 1.0f)
        m_speedX -= 0.05f;
    if (m_hitTile && !m_hitWall) {
        if (m_bounces < GROUND_BOUNCES) {
            if (SoundManager* sound = SoundManager::instance())
                sound->startVoice(BOUNCE_VOICE);
            jump(-8.0f);
            ++m_bounces;
        } else {
            // Frame 8 is past the 8-frame spin: the controller's bound check
            // would refuse it, so the board lying still is set directly.
            m_animationController.m_currentFrame = LYING_FRAME;
        }
    } else if (m_hitTile) {
        jump(-3.0f);
        m_bounces = 0;
        m_frameDelay = 30;
        m_speedX *= 2.0f;
    }
}

void Board::onRender()
{
    if (m_boardActive)
        GameEntity::onRender();
}

void Board::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
