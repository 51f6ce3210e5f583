// Trail after-image: it never moves; the skater frees it once it has left
// the view on the left.

#include "PlayerTrails.h"

#include "EntityLook.h"
#include "zx/math_tools.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {73, 40.0f, 40.0f, 19, 2, 0, 0, 0, 0, 0, 0, 0};
}

void PlayerTrails::onLoad()
{
    applyLook(*this, LOOK);
    m_expired = 0;
}

void PlayerTrails::SetPos(float x, float y)
{
    m_posX = x;
    m_posY = y;
}

void PlayerTrails::setTrailType(int type)
{
    switchAnimation(*this, type, Zx::MathTools::getRandomInRange(0, 5), 1, 300, m_animationController.m_isLooping);
}

void PlayerTrails::onUpdate()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (renderer && m_posX <= renderer->getCameraX())
        m_expired = 1;
    GameEntity::onUpdate();
}

void PlayerTrails::onRender()
{
    GameEntity::onRender();
}

void PlayerTrails::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
