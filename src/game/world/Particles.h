#pragma once
// One spark thrown up by an effect; it falls and is freed once out of play.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Particles : public GameEntity {
public:
    // The skater's y, written by the skater before it updates its sparks.
    static float s_playerY;

    Particles() : m_expired(0) {}
    ~Particles() override {}

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;

    // Thrown sideways by up to spread and upwards by lift to 3 x lift.
    void SetPos(float x, float y, int spread, int lift);
    void SetParticlesType(int type);
    // Set once the spark is out of play.
    int getIsActive() const { return m_expired; }

    int m_expired;
};

}  // namespace MyPsVitaGame
