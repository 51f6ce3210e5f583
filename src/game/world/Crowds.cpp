// Crowds: animated in place; the run record keeps their x for the cheer.

#include "Crowds.h"

#include "EntityLook.h"
#include "data/DataRecording.h"

namespace MyPsVitaGame {

namespace {
const EntityLook LOOK = {35, 150.0f, 75.0f, 6, 0, 0, 4, 150, 0, 0, 0, 0};
}

void Crowds::onLoad()
{
    applyLook(*this, LOOK);
}

void Crowds::SetPos(float x, float y)
{
    m_posX = x - 75.0f;
    m_posY = y + 99.0f;
    if (DataRecording* record = DataRecording::instance()) {
        record->m_hasCrowd = 1;
        record->recordCrowdsPosition((unsigned)(int)m_posX);
    }
}

void Crowds::onUpdate()
{
    updateUnlessDead(*this);
}

void Crowds::onRender()
{
    renderUnlessDead(*this);
}

void Crowds::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
