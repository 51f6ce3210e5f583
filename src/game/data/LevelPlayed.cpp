/*
 * Feeds the level being run to drawing and collision code from a short vector of copied blocks. A
 * setup method has to choose a level first; then onUpdate drops the block behind the camera and
 * appends the next, while onRender and getTileAt read the same vector. After the level's last
 * block it starts again, and replace gives the repeated blocks new positions from a running x and
 * track height. The vector is static and outlives the instance that onActivate replaces; the
 * level, theme and counters do not.
 */
#include "LevelPlayed.h"

#include <cstdio>

#include "game_data.h"
#include "zx/common.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"
#include "zx/tilesheet.h"

namespace MyPsVitaGame {

LevelPlayed* LevelPlayed::s_pInstance = nullptr;
std::vector<LevelInfo::Block> LevelPlayed::m_BlockStream;

namespace {
const float BLOCK_HEIGHT_PIXELS = 500.0f;  // 25 rows of 20
const int TILE_PIXELS = 20;

// Levels 1..10 are stage 0, 11..20 stage 1, ...; level 0 is stage 0 too.
int stageOf(int level)
{
    // The cast cuts toward zero: level 10 gives 0.9 and stage 0, level 11 gives 1.0 and stage 1,
    // level 0 gives -0.1 and stage 0.
    return (int)((float)(level - 1) * 0.1f);
}
}  // namespace

LevelPlayed::LevelPlayed()
    : m_pLevel(nullptr), m_pTilesheet(nullptr), m_pFillerSheet(nullptr), m_lastBlockIndex(0), m_wrapped(0),
      m_nextBlockX(0), m_nextBlockY(0), m_currentLevel(0)
{
    if (GameData* data = GameData::instance())
        m_pFillerSheet = data->getSpritesheet((GameData::Spritesheets)FILLER_SHEET);
}

int LevelPlayed::onActivate()
{
    LevelPlayed* previous = s_pInstance;
    // The new player has no level, so onUpdate does nothing until a setup method has run, although
    // the static stream may still hold the old blocks.
    s_pInstance = new LevelPlayed();
    delete previous;
    return ZX_ASSERT(s_pInstance) ? 1 : 0;
}

int LevelPlayed::getStageIndex(int level)
{
    return stageOf(level == -1 ? (int)m_currentLevel : level);
}

void LevelPlayed::setLevelTheme(unsigned int theme)
{
    GameData* data = GameData::instance();
    m_pTilesheet = data ? data->getTilesheet((GameData::Tilesheets)theme) : nullptr;
}

void LevelPlayed::setupBlockStream(unsigned int n)
{
    GameData* data = GameData::instance();
    setupStream(data ? data->getLevel(n) : nullptr, "level", n);
}

void LevelPlayed::setupSpotBlockStream(unsigned int n)
{
    GameData* data = GameData::instance();
    setupStream(data ? data->getSpot(n) : nullptr, "spot", n);
}

void LevelPlayed::setupTutBlockStream(unsigned int n)
{
    GameData* data = GameData::instance();
    setupStream(data ? data->getTutorialLevel(n) : nullptr, "tutorial level", n);
}

void LevelPlayed::setupStream(LevelInfo* pLevel, const char* table, unsigned int n)
{
    m_lastBlockIndex = 0;
    m_wrapped = 0;
    m_BlockStream.clear();
    m_pLevel = pLevel;
    if (!m_pLevel || m_pLevel->m_numBlocks == 0) {
        fprintf(stderr, "The %s %u has no blocks to play\n", table, n);
        m_nextBlockX = 0;
        m_nextBlockY = (unsigned)LevelInfo::START_TRACK_Y;
        return;
    }
    // A level of 30 blocks fills the window with 0..19 and leaves m_lastBlockIndex at 19; one of 5
    // blocks fills it with 0..4, and the first exchange wraps to block 0.
    const unsigned count =
        m_pLevel->m_numBlocks < (unsigned)MAX_STREAM_LENGTH ? m_pLevel->m_numBlocks : (unsigned)MAX_STREAM_LENGTH;
    m_BlockStream.assign(m_pLevel->m_blocks.begin(), m_pLevel->m_blocks.begin() + count);
    m_lastBlockIndex = count - 1;
    m_nextBlockX = (unsigned)m_pLevel->m_nextBlockPosX;
    m_nextBlockY = (unsigned)m_pLevel->m_nextBlockPosY;
}

void LevelPlayed::replace(LevelInfo::Block& block)
{
    const int ref = block.pTiledBlock ? (int)block.pTiledBlock->getRefPointOffset() : 0;
    block.x = (float)m_nextBlockX;
    // Subtracted in int, since the offset may exceed the track height: 424 with an offset of 300
    // gives a top edge of 124.
    block.y = (float)((int)m_nextBlockY - ref);
    m_nextBlockX = (unsigned)((float)m_nextBlockX + block.width);
    m_nextBlockY = (unsigned)((float)m_nextBlockY + block.height);
}

void LevelPlayed::onUpdate()
{
    // An empty window (a level without blocks) has nothing to exchange.
    if (m_BlockStream.empty() || !m_pLevel)
        return;
    Zx::Renderer* renderer = Zx::Renderer::instance();
    const float cameraX = renderer ? renderer->getCameraX() : 0.0f;
    const LevelInfo::Block& first = m_BlockStream.front();
    // A block goes once its right edge is more than one tile behind the camera: for x 0 and width
    // 400, past 420. One call exchanges one block at most.
    if (!(cameraX > first.x + first.width + (float)TILE_PIXELS))
        return;
    // The reference first points into the vector and must not be used after this erase.
    m_BlockStream.erase(m_BlockStream.begin());
    ++m_lastBlockIndex;
    if (m_lastBlockIndex >= m_pLevel->m_numBlocks) {
        m_lastBlockIndex = 0;
        m_wrapped = 1;
    }
    // Working on a copy leaves the level's own positions alone, so setupStream can start the same
    // level again.
    LevelInfo::Block block = m_pLevel->m_blocks[m_lastBlockIndex];
    if (m_wrapped)
        replace(block);
    m_BlockStream.push_back(block);
}

void LevelPlayed::drawFiller(float x, float y, float w, float h) const
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (!renderer || !m_pFillerSheet)
        return;
    const int stage = stageOf((int)m_currentLevel);
    renderer->drawBitmap(m_pFillerSheet->getBitmap(), m_pFillerSheet->getSpriteAt((unsigned)(stage * 3 + 1)), x, y, w,
                         h);
}

void LevelPlayed::onRender()
{
    const size_t count = m_BlockStream.size();
    for (size_t i = 0; i < count; ++i) {
        const LevelInfo::Block& block = m_BlockStream[i];
        if (!block.pTiledBlock)
            continue;
        if (m_pTilesheet)
            block.pTiledBlock->draw(block.x, block.y, m_pTilesheet);
        const float ref = (float)(int)block.pTiledBlock->getRefPointOffset();
        if (ref >= 100.0f)
            drawFiller(block.x, block.y + ref + 60.0f, block.width, 600.0f);
        // Blocks up to i + 7 are read below, so with 20 blocks this runs for i 0..11. A drop
        // within i..i + 5 puts filler under i..i + 7.
        if (i + 8 < count) {
            bool descends = false;
            for (size_t j = i; j <= i + 5; ++j)
                descends = descends || (m_BlockStream[j].pTiledBlock && m_BlockStream[j].pTiledBlock->getOffsetY() > 0);
            for (size_t j = i; descends && j <= i + 7; ++j) {
                const LevelInfo::Block& other = m_BlockStream[j];
                const float otherRef = other.pTiledBlock ? (float)(int)other.pTiledBlock->getRefPointOffset() : 0.0f;
                drawFiller(other.x, other.y + 200.0f + otherRef, other.width, 600.0f);
            }
        }
        if (i < 5 && m_currentLevel == 15 && block.x >= 18680.0f && block.x < 19050.0f)
            drawFiller(block.x, block.y + 200.0f + ref, block.width, 200.0f);
    }
}

LevelInfo::Block* LevelPlayed::getBlockAt(float x, float)
{
    for (LevelInfo::Block& block : m_BlockStream) {
        // The right edge is excluded, so an x on a shared edge belongs to the right-hand block.
        // The pointer holds only until the stream next changes.
        if (block.x <= x && x < block.x + block.width)
            return &block;
    }
    return nullptr;
}

Tile* LevelPlayed::getTileAt(float x, float y, int* opaque)
{
    // The null returns leave opaque unwritten, so callers must test the result first.
    LevelInfo::Block* block = getBlockAt(x, y);
    if (!block || !block->pTiledBlock)
        return nullptr;
    const float dy = y - block->y;
    if (dy < 0.0f || dy >= BLOCK_HEIGHT_PIXELS)
        return nullptr;
    const float dx = x - block->x;
    const int column = (int)(dx / (float)TILE_PIXELS);
    const int row = (int)(dy / (float)TILE_PIXELS);
    // A block that advances further than its 20 columns has nothing there.
    if (column >= (int)Zx::TiledBlock::WIDTH_IN_TILES)
        return nullptr;
    // With dx 130 and dy 45 the column is 6 and the row 2, giving tile 46; the mask is then read
    // at 5 * 20 + 10 = 110.
    const int index = row * (int)Zx::TiledBlock::WIDTH_IN_TILES + column;
    if (index >= (int)block->pTiledBlock->getTileCount())
        return nullptr;
    Tile* tile = block->pTiledBlock->getTileAt(index);
    int value = 0;
    // An image the sheet does not have counts as empty.
    if (tile->index >= 0 && m_pTilesheet && (unsigned)tile->index < m_pTilesheet->getTileCount())
        value = m_pTilesheet->m_tileMasks[tile->index][((int)dy % TILE_PIXELS) * TILE_PIXELS + ((int)dx % TILE_PIXELS)];
    if (opaque)
        *opaque = value;
    return tile;
}

int LevelPlayed::isAmateur(unsigned int level)
{
    const unsigned m = level % 10;
    return (m >= 1 && m <= 5) ? 1 : 0;
}

unsigned int LevelPlayed::getNextLevel()
{
    const unsigned l = m_currentLevel;
    if (!isAmateur(l))
        return 0;
    if (l % 5 != 0)
        return l + 1;
    // Level 5 leads to 11, the next group of amateur levels; 45 would lead to 51 and gives 0.
    return l + 6 <= 50 ? l + 6 : 0;
}

unsigned int LevelPlayed::getNextProLevel()
{
    const unsigned l = m_currentLevel;
    if (isAmateur(l))
        return 0;
    if (l % 10 != 0)
        return l + 1;
    // Level 10 leads to 16, and 50 would lead to 56 and gives 0.
    return l + 6 <= 50 ? l + 6 : 0;
}

}  // namespace MyPsVitaGame
