/*
 * Cuts a bitmap into a grid of equal cells and keeps one texture rectangle per cell, row by row,
 * as fractions of the bitmap's size. create() can be called again: it drops the old table, and the
 * old bitmap if another one is passed, before it fills in counts, cell size and rectangles. The
 * sheet owns its bitmap and deletes it in the destructor.
 */
#include "zx/spritesheet.h"

#include <cstdio>

#include "zx/bitmap.h"
#include "zx/common.h"

namespace Zx {

Spritesheet::Spritesheet()
    : m_spriteCount(0), m_widthInSprites(0), m_heightInSprites(0), m_spriteWidth(0), m_spriteHeight(0),
      m_spriteWidthUV(0.0f), m_spriteHeightUV(0.0f), m_pSprites(nullptr), m_pBitmap(nullptr)
{
}

Spritesheet::~Spritesheet()
{
    free(m_pSprites);
    delete m_pBitmap;
}

bool Spritesheet::create(Bitmap* pBitmap, unsigned columns, unsigned rows)
{
    if (!ZX_ASSERT(pBitmap))
        return false;
    free(m_pSprites);
    m_pSprites = nullptr;
    // Passing the bitmap already held must not delete it, since the same pointer is used again
    // below.
    if (m_pBitmap != pBitmap)
        delete m_pBitmap;
    m_pBitmap = pBitmap;
    // The counts come from a data file: refuse cells without pixels (which
    // also keeps columns x rows far from overflowing).
    unsigned pixelWidth = (unsigned)pBitmap->getWidth();
    unsigned pixelHeight = (unsigned)pBitmap->getHeight();
    if (columns == 0 || rows == 0 || columns > pixelWidth || rows > pixelHeight) {
        fprintf(stderr, "Cannot cut a %.0f x %.0f sprite sheet into %u x %u cells\n", pBitmap->getWidth(),
                pBitmap->getHeight(), columns, rows);
        // The bitmap has changed hands by now, so the sheet owns it even when create() fails here.
        m_spriteCount = m_widthInSprites = m_heightInSprites = 0;
        return false;
    }
    m_widthInSprites = columns;
    m_heightInSprites = rows;
    m_spriteCount = columns * rows;

    // Pixels left over at the right or bottom edge belong to no cell.
    m_spriteWidth = pixelWidth / columns;
    m_spriteHeight = pixelHeight / rows;
    // Taken from the whole-pixel cell size, not as 1 / columns: 100 pixels in 3 columns give
    // 33-pixel cells and a width of 0.33.
    m_spriteWidthUV = (float)m_spriteWidth / pBitmap->getWidth();
    m_spriteHeightUV = (float)m_spriteHeight / pBitmap->getHeight();

    m_pSprites = ZxAlloc<ZxRect>((unsigned long long)columns * rows);
    if (!m_pSprites) {
        m_spriteCount = 0;
        return false;
    }
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < columns; ++c) {
            m_pSprites[r * columns + c] =
                ZxRect((float)c * m_spriteWidthUV, (float)r * m_spriteHeightUV, m_spriteWidthUV, m_spriteHeightUV);
        }
    }
    return true;
}

}  // namespace Zx
