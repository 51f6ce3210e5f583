#pragma once
// One level: the chain of tiled blocks read from its block list, laid out in
// world pixels, and the entities read from its entity list.

#include <vector>

namespace Zx {
class TiledBlock;
}

namespace MyPsVitaGame {

class LevelInfo {
public:
    static const unsigned NAME_SIZE = 64;
    static constexpr float START_TRACK_Y = 424.0f;

    struct Block {
        int kind = 0;  // 0: a block of the registry; anything else places block 0
        int blockId = 0;
        Zx::TiledBlock* pTiledBlock = nullptr;
        float x = 0.0f;
        float y = 0.0f;       // running track height minus the reference-point offset
        float width = 0.0f;   // x advance
        float height = 0.0f;  // y advance (the track's drop)
    };

    struct LevelEntity {
        int type;
        int x;
        int y;
    };

    LevelInfo();
    ~LevelInfo() {}

    int create(const char* blockFile, const char* entityFile, const char* levelName, unsigned blockCount);
    int loadBlockList(const char* path);
    int loadEntityList(const char* path);

    float getNextBlockPosX() const { return m_nextBlockPosX; }
    float getNextBlockPosY() const { return m_nextBlockPosY; }

    std::vector<Block> m_blocks;
    std::vector<LevelEntity> m_entities;
    unsigned m_numBlocks;
    float m_nextBlockPosX;
    float m_nextBlockPosY;
    char m_name[NAME_SIZE];

private:
    void placeBlocks();
};

}  // namespace MyPsVitaGame
