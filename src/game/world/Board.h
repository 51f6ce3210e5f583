#pragma once
// The skateboard flying loose after a crash: it bounces twice, comes to rest
// and slides on until it leaves the view.

#include "GameEntity.h"

namespace MyPsVitaGame {

class Board : public GameEntity {
public:
    Board() : m_boardActive(0), m_bounces(0), m_frameDelay(10) {}
    ~Board() override {}

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;
    void onCleanup() override;

    // Thrown from (x, y) with its speed and an upward jump.
    void SetPos(float x, float y, float speedX, float jumpSpeed);
    // Clear once the board has left the view.
    int getBoardActive() const { return m_boardActive; }

    int m_boardActive;
    int m_bounces;     // since the last wall hit
    int m_frameDelay;  // the spin's milliseconds per frame, slowing down
};

}  // namespace MyPsVitaGame
