/*
 * Cuts a bitmap into fixed-size tiles and fills two tables that share one index: the texture
 * rectangle of a tile, and a 20 x 20 mask of its pixels that are not fully transparent. create()
 * checks the tile count before it asks for the pixels, and each path that got pixels gives them
 * back through freeTextureData(). The bitmap is only borrowed, so the destructor leaves it alone.
 */
#include "zx/tilesheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zx/bitmap.h"
#include "zx/common.h"
#include "zx/sdl/bitmap_renderer_data.h"
#include "zx/spritesheet.h"

namespace Zx {

Tilesheet::Tilesheet() : m_tileCount(0), m_widthInTiles(0), m_heightInTiles(0), m_pTiles(nullptr), m_pBitmap(nullptr)
{
    memset(m_tileMasks, 0, sizeof(m_tileMasks));
}

Tilesheet::~Tilesheet() { free(m_pTiles); }

bool Tilesheet::create(Bitmap* pBitmap)
{
    if (!ZX_ASSERT(pBitmap))
        return false;
    free(m_pTiles);
    m_pTiles = nullptr;
    // Stays 0 until the rectangle table exists, so a failed create() never leaves a count without
    // a table.
    m_tileCount = 0;
    m_pBitmap = pBitmap;

    const float width = pBitmap->getWidth();
    const float height = pBitmap->getHeight();
    const int columns = (int)(width / TILE_WIDTH_IN_PIXELS);
    const int rows = (int)(height / TILE_HEIGHT_IN_PIXELS);
    // The masks have room for MAX_TILES; a sheet without tiles is of no use.
    if (columns <= 0 || rows <= 0 || (unsigned long long)columns * (unsigned long long)rows > MAX_TILES) {
        fprintf(stderr, "Tile sheet of %.0f x %.0f pixels has %d x %d tiles; 1 to %u are allowed\n", width, height,
                columns, rows, MAX_TILES);
        m_widthInTiles = m_heightInTiles = 0;
        return false;
    }

    const BitmapRendererData* data = pBitmap->getRendererData();
    const Uint32* pixels = data ? (const Uint32*)data->getTextureData() : nullptr;
    if (!pixels) {
        fprintf(stderr, "Tile sheet bitmap has no pixels\n");
        m_widthInTiles = m_heightInTiles = 0;
        return false;
    }

    m_widthInTiles = columns;
    m_heightInTiles = rows;
    m_pTiles = ZxAlloc<ZxRect>((unsigned long long)columns * rows);
    if (!m_pTiles) {
        data->freeTextureData((void*)pixels);
        return false;
    }
    m_tileCount = (unsigned)(columns * rows);

    const float tw = TILE_WIDTH_IN_PIXELS / width;
    const float th = TILE_HEIGHT_IN_PIXELS / height;
    // Rows are stepped by the texture's own width, not by columns * 20: a 110-pixel row holds 5
    // tiles and 10 pixels to skip.
    const unsigned rowLength = data->getWidth();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const unsigned t = (unsigned)(r * columns + c);
            m_pTiles[t] = ZxRect((float)c * tw, (float)r * th, tw, th);
            for (unsigned y = 0; y < 20; ++y) {
                // For r = 1, y = 3 and c = 2 this points at pixel 23 * rowLength + 40.
                const Uint32* row = pixels + (size_t)(r * 20 + y) * rowLength + (size_t)c * 20;
                for (unsigned x = 0; x < 20; ++x)
                    m_tileMasks[t][y * 20 + x] = row[x] > 0x00FFFFFFu ? 1 : 0;  // alpha byte not 0
            }
        }
    }
    data->freeTextureData((void*)pixels);
    return true;
}

}  // namespace Zx
