#pragma once
// The base of every object of the level world: position, speed and one
// animated sprite, stepped once per frame and moved in small sub-steps
// against the tiles of the streamed level.

#include <vector>

#include "world/AnimationController.h"

struct Tile;

namespace Zx {
class Spritesheet;
}

namespace MyPsVitaGame {

class GameEntity {
public:
    static const float GRAVITY;
    // Live world entities in update and drawing order; not owned, may hold nulls.
    static std::vector<GameEntity*> m_entityList;

    GameEntity();
    virtual ~GameEntity();

    // Entities alive right now, members of static objects included, so tests
    // can see a world that was left behind.
    static int getLiveCount() { return s_liveCount; }

    virtual void onLoad() {}
    virtual void onUpdate();
    virtual void onRender();
    virtual void onCleanup();
    // Non-zero lets the pair's second entity see the collision too.
    virtual int onCollision(GameEntity* other);
    virtual void onMove(float dx, float dy);
    virtual int posValid(int x, int y);
    virtual int posValidTile(const Tile* tile, int solid);
    virtual int posValidEntity(GameEntity* other, int x, int y);

    void onAnimate();
    int jump(float speedY);
    // This entity's collision box against a caller's rectangle, whole pixels, inclusive.
    int collides(int x, int y, int w, int h) const;

    int getEntityType() const { return m_entityType; }
    int getEntityFlags() const { return m_entityFlags; }
    int getIsCollidable() const { return m_isCollidable; }
    void setIsCollidable(int collidable) { m_isCollidable = collidable; }
    void setRenderScale(float sx, float sy)
    {
        m_renderScaleX = sx;
        m_renderScaleY = sy;
    }

    AnimationController m_animationController;
    Zx::Spritesheet* m_pSpritesheet;
    float m_posX;
    float m_posY;
    float m_width;
    float m_height;
    float m_renderScaleX;
    float m_renderScaleY;
    float m_speedX;
    float m_speedY;
    float m_accelX;
    float m_accelY;
    int m_animRow;
    int m_animCol;
    int m_entityType;
    int m_entityFlags;
    int m_isDead;
    int m_hitTile;
    int m_canJump;
    int m_hitWall;
    float m_maxSpeedX;
    float m_maxSpeedY;
    float m_minSpeedX;
    int m_colBoxX;
    int m_colBoxY;
    int m_colBoxW;
    int m_colBoxH;
    int m_isCollidable;
    int m_floorTileType;
    int m_sideTileType;

private:
    static int s_liveCount;
    GameEntity(const GameEntity&) = delete;
    GameEntity& operator=(const GameEntity&) = delete;
};

// One collision found during the frame's moves: first is the probing skater.
class GameEntityCol {
public:
    GameEntityCol() : first(nullptr), second(nullptr) {}
    GameEntityCol(GameEntity* a, GameEntity* b) : first(a), second(b) {}

    // This frame's pairs, by value; the play state dispatches and empties it.
    static std::vector<GameEntityCol> m_entityColList;

    GameEntity* first;
    GameEntity* second;
};

}  // namespace MyPsVitaGame
