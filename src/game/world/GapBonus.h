#pragma once
// A gate that pays when the skater clears the gap above it.

#include "GameEntity.h"

namespace MyPsVitaGame {

class GapBonus : public GameEntity {
public:
    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;
    int onCollision(GameEntity* other) override;

    // From the level entity point.
    void SetPos(float x, float y);
};

}  // namespace MyPsVitaGame
