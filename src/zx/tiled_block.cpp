#include "zx/tiled_block.h"

#include <cctype>
#include <cstdio>

#include "zx/common.h"
#include "zx/file.h"
#include "zx/renderer.h"
#include "zx/tilesheet.h"

namespace Zx {

namespace {

// One "%d" as sscanf reads it: blanks skipped, an optional sign, decimal
// digits; the value is stored only when a digit was found.
bool scanInt(const char*& p, int& value)
{
    const char* q = p;
    while (isspace((unsigned char)*q))
        ++q;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-')
        ++q;
    if (!isdigit((unsigned char)*q))
        return false;
    long n = 0;
    for (; isdigit((unsigned char)*q); ++q)
        n = n * 10 + (*q - '0');  // a token holds at most 6 bytes: no overflow
    value = (int)(negative ? -n : n);
    p = q;
    return true;
}

// The token read as sscanf(token, "%d:%d") would, without a formatted scan
// for each of the 72,500 entries of the level blocks: a field that does not
// parse keeps its value, and the second is read only after the first and a colon.
void scanTile(const char* token, Tile& tile)
{
    const char* p = token;
    if (!scanInt(p, tile.index) || *p != ':')
        return;
    ++p;
    scanInt(p, tile.type);
}

}  // namespace

TiledBlock::TiledBlock()
    : m_widthInTiles(0), m_heightInTiles(0), m_offsetX(0), m_offsetY(0), m_refPointOffset(0)
{
}

bool TiledBlock::create(const char* path, unsigned offsetX, unsigned offsetY, unsigned refPointOffset,
                        unsigned materials)
{
    m_widthInTiles = WIDTH_IN_TILES;
    m_heightInTiles = HEIGHT_IN_TILES;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
    m_refPointOffset = refPointOffset;
    setMaterials(materials);
    load(path);
    // Drawing and tile lookups address all 500 entries.
    if (m_tiles.size() < TILE_COUNT) {
        fprintf(stderr, "Tile block %s has %u of %u tiles, the rest are empty\n", path ? path : "(null)",
                (unsigned)m_tiles.size(), TILE_COUNT);
        m_tiles.resize(TILE_COUNT, Tile{-1, 0});
    }
    return true;
}

bool TiledBlock::load(const char* path)
{
    File file;
    if (!path || !file.open(path, File::MODE_READ))
        return false;

    // A token is at most 6 bytes. After a comma only the length is reset, so
    // an empty entry parses the previous token's text again, and a field that
    // does not parse keeps the previous entry's value.
    char token[7] = {0};
    unsigned length = 0;
    int line = 1;
    Tile tile = {-1, 0};
    char chunk[1024];
    m_tiles.reserve(m_tiles.size() + TILE_COUNT);
    bool reading = true;
    while (reading) {
        unsigned long long got = file.read(chunk, sizeof(chunk));
        if (got == 0)
            break;
        for (unsigned long long i = 0; i < got; ++i) {
            char c = chunk[i];
            if (c == '\n') {
                ++line;
            } else if (c == '\r') {
            } else if (c == ',') {
                scanTile(token, tile);
                m_tiles.push_back(tile);
                length = 0;
            } else if (length == 6) {
                printf("Tile Sequence is wrong %d\n", line);
                reading = false;
                break;
            } else {
                token[length++] = c;
                token[length] = 0;
            }
        }
    }
    file.close();
    return true;
}

void TiledBlock::setMaterials(unsigned value)
{
    m_materials.clear();
    do {
        m_materials.insert(m_materials.begin(), value % 10);
        value /= 10;
    } while (value);
    if (m_materials.size() >= 2) {
        while (m_materials.size() < 5)
            m_materials.insert(m_materials.begin(), 0u);
    }
}

unsigned TiledBlock::getMaterial(unsigned i) const
{
    if (m_materials.size() <= 1)
        return 9;
    // No stage lies past the fifth digit; answer the default there as well.
    return i < m_materials.size() ? m_materials[i] : 9;
}

void TiledBlock::draw(float x, float y, const Tilesheet* pTilesheet) const
{
    if (!ZX_ASSERT(pTilesheet))
        return;
    Renderer* renderer = Renderer::instance();
    if (!renderer)
        return;
    const size_t count = m_tiles.size() < TILE_COUNT ? m_tiles.size() : TILE_COUNT;
    for (size_t t = 0; t < count; ++t) {
        const Tile& tile = m_tiles[t];
        if (tile.index == -1)
            continue;
        float c = (float)(t % WIDTH_IN_TILES);
        float r = (float)(t / WIDTH_IN_TILES);
        renderer->drawBitmap(pTilesheet->getBitmap(), pTilesheet->getTileAt((unsigned)tile.index),
                             x + c * TILE_WIDTH_IN_PIXELS, y + r * TILE_HEIGHT_IN_PIXELS, TILE_WIDTH_IN_PIXELS,
                             TILE_HEIGHT_IN_PIXELS);
    }
}

}  // namespace Zx
