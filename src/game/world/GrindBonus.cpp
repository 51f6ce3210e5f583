// Grind gate: the skater tests it only while grinding, so one passed in the
// air or rolling stays to be taken by a later grind.

#include "GrindBonus.h"

#include "EntityLook.h"
#include "data/DataRecording.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {4, 160.0f, 160.0f, 4, 0, 0, 1, 90, 40, 0, 80, 80};
}

void GrindBonus::onLoad()
{
    applyLook(*this, LOOK);
    clearMotion(*this);
}

void GrindBonus::SetPos(float x, float y, float speedX)
{
    m_posX = x - 40.0f;
    m_posY = y + 94.0f;
    m_speedX = speedX;
}

void GrindBonus::onUpdate()
{
    updateUnlessDead(*this);
}

void GrindBonus::onRender()
{
    renderUnlessDead(*this);
}

void GrindBonus::onCleanup()
{
    GameEntity::onCleanup();
}

int GrindBonus::onCollision(GameEntity*)
{
    m_isDead = 1;
    if (DataRecording* record = DataRecording::instance()) {
        record->increaseGrindBonusesCollected();
        record->m_grindBonusEffect = 1;
    }
    return 1;
}

}  // namespace MyPsVitaGame
