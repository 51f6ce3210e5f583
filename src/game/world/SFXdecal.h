#pragma once
// The effect sprite that follows the skater: a short flash on a perfect
// landing, sparks through a locked grind, a puff on a sloppy landing, and the
// bail mark that stays until the run restarts.

#include "GameEntity.h"

namespace MyPsVitaGame {

class SFXdecal : public GameEntity {
public:
    enum DecalState { IDLE = 0, PERFECT_LANDING = 1, LOCKED_GRIND = 2, SLOPPY_LANDING = 5, BAIL = 6 };

    SFXdecal() : m_decalState(IDLE), m_decalOffsetX(0) {}
    ~SFXdecal() override {}

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;

    void resetSFXdecal();
    // The skater's place for it; the effect adds its own x offset.
    void setPos(float x, float y);

    int m_decalState;
    int m_decalOffsetX;
};

}  // namespace MyPsVitaGame
