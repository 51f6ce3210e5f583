#pragma once
// A level-theme bitmap cut into 20 x 20-pixel tiles, with a per-pixel
// opacity mask of every tile for the level's collision lookup.

#include "zx/rect.h"

namespace Zx {

class Bitmap;

class Tilesheet {
public:
    static const unsigned MAX_TILES = 1600;
    static const unsigned TILE_PIXELS = 400;  // 20 x 20

    Tilesheet();
    ~Tilesheet();

    // Cuts the loaded bitmap (which stays the caller's) and builds the masks.
    bool create(Bitmap* pBitmap);

    const ZxRect* getTileAt(unsigned i) const { return i < m_tileCount ? &m_pTiles[i] : nullptr; }
    Bitmap* getBitmap() const { return m_pBitmap; }
    unsigned getTileCount() const { return m_tileCount; }
    int getWidthInTiles() const { return m_widthInTiles; }
    int getHeightInTiles() const { return m_heightInTiles; }

    // [tile][y * 20 + x]: 1 where that pixel of the tile is not fully transparent.
    // Read directly by the level's tile lookup.
    int m_tileMasks[MAX_TILES][TILE_PIXELS];

private:
    Tilesheet(const Tilesheet&) = delete;
    Tilesheet& operator=(const Tilesheet&) = delete;

    unsigned m_tileCount;
    int m_widthInTiles;
    int m_heightInTiles;
    ZxRect* m_pTiles;
    Bitmap* m_pBitmap;
};

}  // namespace Zx
