#pragma once
// One prefabricated level block: 20 x 25 tiles read from a tile-sequence
// file, the offsets the level layout chains blocks by, and a material per
// stage theme.

#include <cstddef>
#include <vector>

// index: image in the theme's tile sheet (-1 empty); type: collision class.
struct Tile {
    int index;
    int type;
};

namespace Zx {

class Tilesheet;

class TiledBlock {
public:
    static const unsigned WIDTH_IN_TILES = 20;
    static const unsigned HEIGHT_IN_TILES = 25;
    static const unsigned TILE_COUNT = WIDTH_IN_TILES * HEIGHT_IN_TILES;

    TiledBlock();
    ~TiledBlock() {}

    // Always true; a missing or short tile file is padded with empty tiles.
    bool create(const char* path, unsigned offsetX, unsigned offsetY, unsigned refPointOffset, unsigned materials);
    // Appends the file's entries; false only when it does not open.
    bool load(const char* path);
    void setMaterials(unsigned value);
    void draw(float x, float y, const Tilesheet* pTilesheet) const;

    Tile* getTileAt(int i) { return &m_tiles[(size_t)i]; }
    const Tile* getTileAt(int i) const { return &m_tiles[(size_t)i]; }
    unsigned getTileCount() const { return (unsigned)m_tiles.size(); }
    unsigned getMaterial(unsigned i) const;
    unsigned getWidthInTiles() const { return m_widthInTiles; }
    unsigned getHeightInTiles() const { return m_heightInTiles; }
    unsigned getOffsetX() const { return m_offsetX; }
    unsigned getOffsetY() const { return m_offsetY; }
    unsigned getRefPointOffset() const { return m_refPointOffset; }

private:
    std::vector<Tile> m_tiles;  // row-major, entry r * 20 + c
    unsigned m_widthInTiles;
    unsigned m_heightInTiles;
    unsigned m_offsetX;
    unsigned m_offsetY;
    unsigned m_refPointOffset;
    std::vector<unsigned> m_materials;
};

}  // namespace Zx
