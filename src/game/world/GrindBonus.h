#pragma once
// A marker on a rail that pays when the skater grinds through it; the skater
// only tests it while grinding.

#include "GameEntity.h"

namespace MyPsVitaGame {

class GrindBonus : public GameEntity {
public:
    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;
    int onCollision(GameEntity* other) override;

    // From the level entity point; speedX makes it drift (the levels pass 0).
    void SetPos(float x, float y, float speedX);
};

}  // namespace MyPsVitaGame
