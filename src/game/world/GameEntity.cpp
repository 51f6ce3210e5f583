// Entity core: the frame step (gravity, limits, animation, move), the move cut
// into sub-steps tried against the level's tiles, and the box overlap test.

#include "GameEntity.h"

#include "data/LevelPlayed.h"
#include "zx/common.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"
#include "zx/tiled_block.h"

namespace MyPsVitaGame {

const float GameEntity::GRAVITY = 0.47f;
std::vector<GameEntity*> GameEntity::m_entityList;
int GameEntity::s_liveCount = 0;
std::vector<GameEntityCol> GameEntityCol::m_entityColList;

namespace {
const int SKATER_TYPE = 1;
const int GROUND_TILE = 1;

const Tile* tileAt(float x, float y, int* solid)
{
    LevelPlayed* level = LevelPlayed::instance();
    *solid = 0;
    return level ? level->getTileAt(x, y, solid) : nullptr;
}
}  // namespace

GameEntity::GameEntity()
    : m_pSpritesheet(nullptr), m_posX(0.0f), m_posY(0.0f), m_width(0.0f), m_height(0.0f), m_renderScaleX(1.0f),
      m_renderScaleY(1.0f), m_speedX(0.0f), m_speedY(0.0f), m_accelX(0.0f), m_accelY(0.0f), m_animRow(0),
      m_animCol(0), m_entityType(0), m_entityFlags(1), m_isDead(0), m_hitTile(0), m_canJump(1), m_hitWall(0),
      m_maxSpeedX(10.0f), m_maxSpeedY(20.0f), m_minSpeedX(2.0f), m_colBoxX(0), m_colBoxY(0), m_colBoxW(0),
      m_colBoxH(0), m_isCollidable(1), m_floorTileType(0), m_sideTileType(0)
{
    ++s_liveCount;
}

GameEntity::~GameEntity()
{
    --s_liveCount;
}

void GameEntity::onUpdate()
{
    // The skater sets its own vertical acceleration.
    if ((m_entityFlags & 1) && m_entityType != SKATER_TYPE)
        m_accelY = GRAVITY;
    m_speedX += m_accelX;
    m_speedY += m_accelY;
    if (m_speedX > m_maxSpeedX)
        m_speedX = m_maxSpeedX;
    if (m_speedX < -m_maxSpeedX)
        m_speedX = -m_maxSpeedX;
    if (m_speedY > m_maxSpeedY)
        m_speedY = m_maxSpeedY;
    if (m_speedY < -m_maxSpeedY)
        m_speedY = -m_maxSpeedY;
    onAnimate();
    onMove(m_speedX, m_speedY);
}

void GameEntity::onRender()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (!renderer || !m_pSpritesheet)
        return;
    const int index =
        m_animRow * (int)m_pSpritesheet->getWidthInSprites() + m_animCol + m_animationController.getCurrentFrame();
    if (index < 0)
        return;
    const ZxRect* sprite = m_pSpritesheet->getSpriteAt((unsigned)index);
    if (!sprite)
        return;
    renderer->drawBitmap(m_pSpritesheet->getBitmap(), sprite, m_posX, m_posY,
                         m_pSpritesheet->getSpriteWidth() * m_renderScaleX,
                         m_pSpritesheet->getSpriteHeight() * m_renderScaleY);
}

void GameEntity::onCleanup()
{
    m_pSpritesheet = nullptr;
}

int GameEntity::onCollision(GameEntity*)
{
    return 1;
}

// A blocked axis keeps trying its later sub-steps, so an entity can slide past
// a corner later in the same frame; x is always tried before y.
void GameEntity::onMove(float dx, float dy)
{
    const float numOfIncrements = m_entityType == SKATER_TYPE ? 30.0f : 10.0f;
    double sx = dx != 0.0f ? (double)(dx / numOfIncrements) : 0.0;
    double sy = dy != 0.0f ? (double)(dy / numOfIncrements) : 0.0;
    do {
        // Probe where the position will really be once stored as a float:
        // a sum just below a pixel line can round onto it, and the entity
        // would sink a pixel into the ground unprobed.
        const float nextX = (float)(m_posX + sx);
        if (posValid((int)nextX, (int)m_posY))
            m_posX = nextX;
        else
            m_speedX = 0.0f;
        const float nextY = (float)(m_posY + sy);
        if (posValid((int)m_posX, (int)nextY))
            m_posY = nextY;
        else
            m_speedY = 0.0f;
        dx -= sx;
        dy -= sy;
        if ((sx > 0.0 && dx <= 0.0f) || (sx < 0.0 && dx >= 0.0f))
            sx = 0.0;
        if ((sy > 0.0 && dy <= 0.0f) || (sy < 0.0 && dy >= 0.0f))
            sy = 0.0;
        if (dx == 0.0f)
            sx = 0.0;
        if (dy == 0.0f)
            sy = 0.0;
    } while (!(dx == 0.0f && dy == 0.0f) && !(sx == 0.0 && sy == 0.0));
}

int GameEntity::posValid(int x, int y)
{
    int result = 1;
    int solid = 0;
    if (x != (int)m_posX) {
        const Tile* tile = tileAt((float)x + m_width - 1.0f, (float)y, &solid);
        if (tile)
            m_sideTileType = tile->type;
        if (!GameEntity::posValidTile(tile, solid))
            result = 0;
    }
    if (y != (int)m_posY) {
        // The floor probe sits 40 pixels in, whatever the entity's width.
        const int probes = (int)(m_width / 2.0f / TILE_WIDTH_IN_PIXELS);
        for (int j = 0; j < probes; ++j) {
            const Tile* tile =
                tileAt((float)x + 2.0f * TILE_WIDTH_IN_PIXELS + (float)j, (float)y + m_height - 1.0f, &solid);
            if (tile)
                m_floorTileType = tile->type;
            if (!posValidTile(tile, solid))
                result = 0;
        }
    }
    return result;
}

int GameEntity::posValidTile(const Tile* tile, int solid)
{
    if (!tile)
        return 1;
    if (tile->type == GROUND_TILE || tile->type == 2 || tile->type == 3) {
        if (!solid)
            return 1;
        m_hitTile = 1;
        m_hitWall = tile->type == GROUND_TILE ? 0 : 1;
        return 0;
    }
    return 1;
}

// Only the skater probes other entities, and it has its own rule.
int GameEntity::posValidEntity(GameEntity*, int, int)
{
    return 1;
}

void GameEntity::onAnimate()
{
    m_animationController.onAnimate();
}

int GameEntity::jump(float speedY)
{
    if (!m_canJump)
        return 0;
    m_speedY = speedY;
    m_hitTile = 0;
    return 1;
}

int GameEntity::collides(int x, int y, int w, int h) const
{
    const int left = (int)m_posX + m_colBoxX;
    const int top = (int)m_posY + m_colBoxY;
    const int right = left + m_colBoxW - 1;
    const int bottom = top + m_colBoxH - 1;
    if (bottom < y || top > y + h - 1 || right < x || left > x + w - 1)
        return 0;
    return 1;
}

}  // namespace MyPsVitaGame
