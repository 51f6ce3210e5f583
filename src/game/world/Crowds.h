#pragma once
// Spectators beside the course; their place drives the crowd cheer and the
// crowd sound.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Crowds : public GameEntity {
public:
    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;

    // Also tells the run record that the level has a crowd, and where.
    void SetPos(float x, float y);
    void SetAnimRow(int row) { m_animRow = row; }
};

}  // namespace MyPsVitaGame
