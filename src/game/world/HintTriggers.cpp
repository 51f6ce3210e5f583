// Tutorial trigger boxes.
#include "HintTriggers.h"

namespace MyPsVitaGame {

void HintTriggers::onLoad()
{
    // Loading resets the type to 0, so setType has to be called after onLoad or its value is lost.
    m_entityType = 0;
    m_entityFlags = 1;
    m_animRow = 0;
    m_animCol = 0;
    m_animationController.m_frameCount = 1;
    m_animationController.m_currentFrame = 0;
    m_animationController.m_isLooping = 1;
    m_animationController.m_frameDurationMs = 100;
}

int HintTriggers::onCollision(GameEntity*)
{
    m_isDead = 1;
    return 1;
}

}  // namespace MyPsVitaGame
