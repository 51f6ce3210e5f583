#pragma once
// The trick book's preview: the skater rolls, crouches, plays the chosen
// trick on a small arc and lands, over and over; grinds loop alone. Drawn
// fixed on the screen, never part of the level world.

#include "world/GameEntity.h"

namespace MyPsVitaGame {

class TrickPlayer : public GameEntity {
public:
    enum Phase { PHASE_ROLL = 0, PHASE_CHARGE = 1, PHASE_TRICK = 2, PHASE_LAND = 3 };

    TrickPlayer();
    ~TrickPlayer() override {}

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;

    // The next phase change picks the new trick up.
    void setCurrentTrickAnimationName(unsigned animation, int playSequence);
    void switchAnimation(unsigned animation, unsigned frameMs);
    void onReset() {}
    // Pixels the sprite is lifted at frame f of an n-frame trick.
    static float trickLift(int frame, int frameCount);

    int m_trickAnimation;
    int m_phase;
    int m_playSequence;
};

}  // namespace MyPsVitaGame
