// Birds: the box is a tall column ahead of the flock, so the skater startles
// it shortly before reaching it at any height.

#include "Birds.h"

#include "EntityLook.h"
#include "zx/math_tools.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {34, 40.0f, 40.0f, 5, 2, 0, 1, 200, -100, -600, 40, 640};
const float MAX_SPEED_X = 15.0f;
// Gone once this far above the top of the view.
const float FLOWN_OUT = 40.0f;
}  // namespace

void Birds::onLoad()
{
    applyLook(*this, LOOK);
    m_maxSpeedX = MAX_SPEED_X;
}

void Birds::SetPos(float x, float y)
{
    m_posX = x - 20.0f;
    m_posY = y + 134.0f;
}

void Birds::SetSpeed()
{
    m_flySpeed = (float)Zx::MathTools::getRandomInRange(50, 100) * 0.01f;
}

void Birds::SetAnimRow(int row, int column)
{
    m_animRow = row;
    m_animCol = column;
}

int Birds::onCollision(GameEntity*)
{
    if (!m_startled) {
        m_startled = 1;
        switchAnimation(*this, m_animRow, 3, 4, 120, 1);
        m_speedX = m_flySpeed;
    }
    return 1;
}

void Birds::onUpdate()
{
    if (m_isDead)
        return;
    GameEntity::onUpdate();
    if (m_startled) {
        m_speedY -= m_flySpeed * 0.05f;
        m_speedX += m_flySpeed;
    }
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (renderer && m_posY < renderer->getCameraY() - FLOWN_OUT)
        m_isDead = 1;
}

void Birds::onRender()
{
    renderUnlessDead(*this);
}

void Birds::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
