// Tutorial trigger boxes.
#include "HintTriggers.h"

#include "EntityLook.h"

namespace MyPsVitaGame {

void HintTriggers::onLoad()
{
    m_entityType = 0;
    m_entityFlags = 1;
    switchAnimation(*this, 0, 0, 1, 100, 1);
}

int HintTriggers::onCollision(GameEntity*)
{
    m_isDead = 1;
    return 1;
}

}  // namespace MyPsVitaGame
