#pragma once
// A token along the course, taken by touching it.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Collectable : public GameEntity {
public:
    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;
    int onCollision(GameEntity* other) override;

    // From the level entity point.
    void SetPos(float x, float y);
    // Each stage has its own look, one row of the sheet.
    void SetAnimRow(int row) { m_animRow = row; }
};

}  // namespace MyPsVitaGame
