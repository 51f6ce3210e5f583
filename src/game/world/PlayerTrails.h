#pragma once
// One still after-image the skater leaves behind each frame while an effect
// lasts; a row of them makes the streak.

#include "GameEntity.h"

namespace MyPsVitaGame {

class PlayerTrails : public GameEntity {
public:
    PlayerTrails() : m_expired(0) {}
    ~PlayerTrails() override {}

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;

    void SetPos(float x, float y);
    // The sheet row is the effect; the cell is drawn at random.
    void setTrailType(int type);
    int getFrame() const { return m_animationController.getCurrentFrame(); }
    // Set once the trail has scrolled out on the left.
    int getIsActive() const { return m_expired; }

    int m_expired;
};

}  // namespace MyPsVitaGame
