/*
 * Builds a level from two comma-separated text files, one of blocks and one of entities. create
 * loads both lists through scanFile, which hands over one character at a time, and then
 * placeBlocks lays the blocks end to end using the sizes of GameData's tiled blocks. Those blocks
 * have to be loaded beforehand, or the level is cut short. A file that does not open leaves its
 * list without new entries, and create still returns 1.
 */
#include "LevelInfo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game_data.h"
#include "zx/file.h"
#include "zx/tiled_block.h"

namespace MyPsVitaGame {

namespace {

// Longest entry without its comma, such as "0:1234"; the buffers add one byte for the closing
// zero.
const unsigned BLOCK_ENTRY_MAX = 6;
const unsigned ENTITY_ENTRY_MAX = 19;

// Feeds the file's bytes to scan until it returns false or the file ends;
// false when the file does not open.
template <class Scan>
bool scanFile(const char* path, Scan scan)
{
    Zx::File file;
    if (!path || !file.open(path, Zx::File::MODE_READ))
        return false;
    char chunk[1024];
    bool reading = true;
    while (reading) {
        // An entry may be split across two chunks; it survives because the partial text lives in
        // the caller's captured variables.
        const unsigned long long got = file.read(chunk, sizeof(chunk));
        if (got == 0)
            break;
        for (unsigned long long i = 0; i < got && reading; ++i)
            reading = scan(chunk[i]);
    }
    file.close();
    return true;
}

}  // namespace

LevelInfo::LevelInfo() : m_numBlocks(0), m_nextBlockPosX(0.0f), m_nextBlockPosY(START_TRACK_Y)
{
    memset(m_name, 0, sizeof(m_name));
}

int LevelInfo::create(const char* blockFile, const char* entityFile, const char* levelName, unsigned blockCount)
{
    m_numBlocks = blockCount;
    // Zeroing first keeps the name terminated, as strncpy writes at most NAME_SIZE - 1 characters
    // and adds no zero when it cuts.
    memset(m_name, 0, sizeof(m_name));
    if (levelName)
        strncpy(m_name, levelName, NAME_SIZE - 1);
    loadBlockList(blockFile);
    loadEntityList(entityFile);
    placeBlocks();
    return 1;
}

int LevelInfo::loadBlockList(const char* path)
{
    char entry[BLOCK_ENTRY_MAX + 1] = {0};
    unsigned length = 0;
    int line = 1;
    return scanFile(path, [&](char c) {
        if (c == '\n') {
            ++line;
        } else if (c == ',') {
            // An entry is stored when its comma arrives, so "0:12,0:7" yields only block 12.
            entry[length] = 0;
            Block block;
            if (sscanf(entry, "%d:%d", &block.kind, &block.blockId) == 2)
                m_blocks.push_back(block);
            else
                fprintf(stderr, "Block list %s: entry \"%s\" on line %d is not kind:id, skipped\n", path, entry,
                        line);
            length = 0;
        } else if (c != '\r') {
            // A seventh character ends the reading. Blocks already stored stay, and the result is
            // still 1 because the file did open.
            if (length == BLOCK_ENTRY_MAX) {
                printf("Block Sequence is wrong %d\n", line);
                return false;
            }
            entry[length++] = c;
        }
        return true;
    }) ? 1 : 0;
}

int LevelInfo::loadEntityList(const char* path)
{
    char entry[ENTITY_ENTRY_MAX + 1] = {0};
    unsigned length = 0;
    return scanFile(path, [&](char c) {
        if (c == ',') {
            entry[length] = 0;
            LevelEntity entity;
            // %d skips leading white space, so a line break before an entry does no harm, though
            // it uses up one of the 19 characters.
            if (sscanf(entry, "%d;%d;%d", &entity.type, &entity.x, &entity.y) != 3)
                fprintf(stderr, "Entity list %s: entry \"%s\" is not type;x;y, skipped\n", path, entry);
            else if (entity.x != 0)
                m_entities.push_back(entity);
            length = 0;
        } else if (c != 'X') {
            if (length == ENTITY_ENTRY_MAX)
                return false;
            entry[length++] = c;
        }
        return true;
    }) ? 1 : 0;
}

void LevelInfo::placeBlocks()
{
    GameData* data = GameData::instance();
    if (m_blocks.size() < m_numBlocks) {
        // The window streams the first m_numBlocks entries; it must not run past the list.
        fprintf(stderr, "Level %s lists %u blocks but places %u; only the listed ones are used\n", m_name,
                (unsigned)m_blocks.size(), m_numBlocks);
        m_numBlocks = (unsigned)m_blocks.size();
    }
    for (unsigned i = 0; i < m_numBlocks; ++i) {
        Block& block = m_blocks[i];
        // Any kind other than 0 is placed as block 0, whatever its id.
        int id = block.kind == 0 ? block.blockId : 0;
        if (id < 0 || id >= (int)GameData::FLAT_COUNT) {
            fprintf(stderr, "Level %s: block %d does not exist, block 0 is placed instead\n", m_name, id);
            id = 0;
        }
        Zx::TiledBlock* tiled = data ? data->getFlatBlock((GameData::FlatBlocks)id) : nullptr;
        if (!tiled) {
            fprintf(stderr, "Level %s: block %d is not loaded, the level ends before it\n", m_name, id);
            // Cutting the count here means that each of the first m_numBlocks entries has its
            // tiled block set.
            m_numBlocks = i;
            break;
        }
        block.pTiledBlock = tiled;
        block.x = m_nextBlockPosX;
        // The reference offset shifts this block only. The running position moves by the block's
        // own offsets: after one of 200 by 30, the next starts 200 further in x and 30 in y.
        block.y = m_nextBlockPosY - (float)(int)tiled->getRefPointOffset();
        block.width = (float)tiled->getOffsetX();
        block.height = (float)tiled->getOffsetY();
        m_nextBlockPosX += (float)tiled->getOffsetX();
        m_nextBlockPosY += (float)tiled->getOffsetY();
    }
}

}  // namespace MyPsVitaGame
