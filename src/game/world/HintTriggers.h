#pragma once
// An invisible box of a tutorial course: when the skater runs into it, the
// skater remembers the trigger's type and the tutorial turns it into a hint.

#include "GameEntity.h"

namespace MyPsVitaGame {

class HintTriggers : public GameEntity {
public:
    void onLoad() override;
    void onUpdate() override {}
    void onRender() override {}
    int onCollision(GameEntity* other) override;
    void onReset() {}

    // From the level entity's point; the box hangs 174 pixels below it.
    void SetPos(float x, float y)
    {
        m_posX = x;
        m_posY = y + 174.0f;
    }
    void setType(unsigned type) { m_entityType = (int)type; }
    void setCollisionBox(int width, int height)
    {
        m_colBoxX = 0;
        m_colBoxY = 0;
        m_colBoxW = width;
        m_colBoxH = height;
    }
};

}  // namespace MyPsVitaGame
