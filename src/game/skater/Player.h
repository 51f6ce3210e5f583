#pragma once
// The skater, in its least form: what the play states call of it, until the
// skater's state machine replaces it. It rolls right at its start speed.

#include "world/GameEntity.h"

namespace MyPsVitaGame {

class Player : public GameEntity {
public:
    Player();
    ~Player() override {}

    void onLoad() override;
    void onUpdate() override;
    int onCollision(GameEntity* other) override;
    void resetPlayer();

    int getGameStarted() const { return m_gameStarted; }
    void setGameStarted(int started) { m_gameStarted = started; }
    int getIsDead() const { return m_isDead; }
    int getFinishedLevel() const { return m_finishedLevel; }
    void setFinishedLevel(int finished) { m_finishedLevel = finished; }
    int getCurrentState() const { return m_currentState; }
    float getPosX() const { return m_posX; }
    float getPosY() const { return m_posY; }
    float getPlayerSpeedX() const { return m_speedX; }
    float getPlayerSpeedY() const { return m_speedY; }
    int getColidedWith() const { return m_collidedWith; }
    void setColidedWith(int type) { m_collidedWith = type; }
    static const char* getStanceChars(int stance);

    int m_currentState;
    int m_collidedWith;
    int m_gameStarted;
    int m_finishedLevel;
};

}  // namespace MyPsVitaGame
