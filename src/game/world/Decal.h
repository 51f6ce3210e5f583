#pragma once
// A prop drawn in front of the background, its look chosen by the stage;
// only the last stage's props animate.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Decal : public GameEntity {
public:
    Decal() : m_decalType(1) {}

    // 1 or 2; read by onLoad, so it comes first.
    void SetDecalType(int type) { m_decalType = type; }
    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;

    void SetPos(float x, float y);

    int m_decalType;
};

}  // namespace MyPsVitaGame
