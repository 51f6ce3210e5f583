// Collectable: counted once when the skater touches its small box.

#include "Collectable.h"

#include "EntityLook.h"
#include "data/DataRecording.h"

namespace MyPsVitaGame {

namespace {
// The 10-pixel box sits in the middle of the 40-pixel sprite: 15 + 10 + 15 on both axes. The zero
// flags switch off gravity, so the token hangs where it was placed.
const EntityLook LOOK = {6, 40.0f, 40.0f, 2, 0, 0, 5, 150, 15, 15, 10, 10};
}

void Collectable::onLoad()
{
    // Keeps the row, so SetAnimRow works before or after loading.
    applyLook(*this, LOOK);
}

void Collectable::SetPos(float x, float y)
{
    m_posX = x - 20.0f;
    m_posY = y + 154.0f;
}

void Collectable::onUpdate()
{
    updateUnlessDead(*this);
}

void Collectable::onRender()
{
    renderUnlessDead(*this);
}

void Collectable::onCleanup()
{
    GameEntity::onCleanup();
}

int Collectable::onCollision(GameEntity*)
{
    m_isDead = 1;
    if (DataRecording* record = DataRecording::instance()) {
        record->increaseCollectablesCollected();
        record->m_collectableEffect = 1;
    }
    return 1;
}

}  // namespace MyPsVitaGame
