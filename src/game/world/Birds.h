#pragma once
// A flock on the course that takes off when the skater comes near and is
// removed once it has flown out of the top of the view.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Birds : public GameEntity {
public:
    Birds() : m_startled(0), m_flySpeed(0.0f) {}

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;
    int onCollision(GameEntity* other) override;

    void SetPos(float x, float y);
    // Draws the take-off speed once, 0.5 to 1.0.
    void SetSpeed();
    void SetAnimRow(int row, int column);

    int m_startled;
    float m_flySpeed;
};

}  // namespace MyPsVitaGame
