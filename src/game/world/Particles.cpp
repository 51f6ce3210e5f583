// Spark: out of play when it leaves the view on the left or at the bottom,
// or falls 60 pixels below the skater.

#include "Particles.h"

#include "EntityLook.h"
#include "zx/math_tools.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

float Particles::s_playerY = 0.0f;

namespace {
const EntityLook LOOK = {75, 10.0f, 10.0f, 19, 5, 0, 6, 0, 0, 0, 0, 0};
const int FAST_TYPE = 5;
const float VIEW_HEIGHT = 544.0f;
const float BELOW_SKATER = 60.0f;
}  // namespace

void Particles::onLoad()
{
    m_animRow = 0;
    applyLook(*this, LOOK);
    m_expired = 0;
}

void Particles::SetPos(float x, float y, int spread, int lift)
{
    m_posX = x;
    m_posY = y;
    // A spread of 10 draws 0 to 20 and subtracts 10, giving -10 to 10. A lift of 5 gives a
    // vertical speed from -5 to -15, negative being upwards.
    m_speedX = (float)(Zx::MathTools::getRandomInRange(0, 2 * spread) - spread);
    m_speedY = (float)(-lift - Zx::MathTools::getRandomInRange(0, 2 * lift));
}

void Particles::SetParticlesType(int type)
{
    // onLoad puts the row back to 0, so the type must be set after loading.
    m_animRow = type;
    m_animationController.m_frameDurationMs = type == FAST_TYPE ? 15 : 50;
}

void Particles::onUpdate()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    const float cameraX = renderer ? renderer->getCameraX() : 0.0f;
    const float cameraY = renderer ? renderer->getCameraY() : 0.0f;
    // With the camera at y 100 the bottom edge is 644, but a skater at y 300 already ends the
    // spark at 360. Once set, the flag is cleared only by onLoad.
    if (m_posX <= cameraX || m_posY >= cameraY + VIEW_HEIGHT || m_posY >= s_playerY + BELOW_SKATER)
        m_expired = 1;
    if (!m_expired)
        GameEntity::onUpdate();
}

void Particles::onRender()
{
    if (!m_expired)
        GameEntity::onRender();
}

void Particles::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
