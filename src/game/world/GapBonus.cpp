// Gap gate: its box is a thin column of the 500 pixels above the gate, so it
// pays when the skater passes over it at any height within reach.

#include "GapBonus.h"

#include "EntityLook.h"
#include "data/DataRecording.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {4, 160.0f, 160.0f, 3, 0, 1, 1, 90, 70, -500, 10, 500};
}

void GapBonus::onLoad()
{
    applyLook(*this, LOOK);
}

void GapBonus::SetPos(float x, float y)
{
    m_posX = x - 40.0f;
    m_posY = y + 174.0f;
}

void GapBonus::onUpdate()
{
    updateUnlessDead(*this);
}

void GapBonus::onRender()
{
    renderUnlessDead(*this);
}

void GapBonus::onCleanup()
{
    GameEntity::onCleanup();
}

int GapBonus::onCollision(GameEntity*)
{
    m_isDead = 1;
    if (DataRecording* record = DataRecording::instance()) {
        record->increaseGapBonusesCollected();
        record->m_gapBonusEffect = 1;
    }
    return 1;
}

}  // namespace MyPsVitaGame
