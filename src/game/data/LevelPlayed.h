#pragma once
// The level being played: a window of at most 20 placed blocks that streams
// the current level to the right (repeating it after its last block), tile
// lookups for collisions, and the career's level numbering.

#include <vector>

#include "LevelInfo.h"
#include "zx/tiled_block.h"

namespace Zx {
class Spritesheet;
class Tilesheet;
}

namespace MyPsVitaGame {

class LevelPlayed {
public:
    static const int MAX_STREAM_LENGTH = 20;
    static const unsigned FILLER_SHEET = 65;

    static int onActivate();
    static LevelPlayed* instance() { return s_pInstance; }

    unsigned int getCurrentLevel() const { return m_currentLevel; }
    // The level whose blocks stream now (its entity list builds the run's world).
    LevelInfo* getLevelInfo() const { return m_pLevel; }
    void setCurrentLevel(unsigned int n) { m_currentLevel = n; }
    // -1: the current level.
    int getStageIndex(int level);
    void setLevelTheme(unsigned int theme);

    void setupBlockStream(unsigned int n);
    void setupSpotBlockStream(unsigned int n);
    void setupTutBlockStream(unsigned int n);

    void onUpdate();
    void onRender();

    LevelInfo::Block* getBlockAt(float x, float y);
    Tile* getTileAt(float x, float y, int* opaque);

    int isAmateur(unsigned int level);
    unsigned int getNextLevel();
    unsigned int getNextProLevel();

    static std::vector<LevelInfo::Block> m_BlockStream;

private:
    LevelPlayed();
    ~LevelPlayed() {}
    LevelPlayed(const LevelPlayed&) = delete;
    LevelPlayed& operator=(const LevelPlayed&) = delete;

    void setupStream(LevelInfo* pLevel, const char* table, unsigned int n);
    void replace(LevelInfo::Block& block);
    void drawFiller(float x, float y, float w, float h) const;

    LevelInfo* m_pLevel;
    Zx::Tilesheet* m_pTilesheet;
    Zx::Spritesheet* m_pFillerSheet;
    unsigned int m_lastBlockIndex;
    int m_wrapped;
    unsigned int m_nextBlockX;
    unsigned int m_nextBlockY;
    unsigned int m_currentLevel;

    static LevelPlayed* s_pInstance;
};

}  // namespace MyPsVitaGame
