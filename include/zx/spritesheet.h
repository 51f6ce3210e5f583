#pragma once
// A bitmap cut into equal cells, addressed by index in row-major order.

#include "zx/rect.h"

namespace Zx {

class Bitmap;

class Spritesheet {
public:
    Spritesheet();
    ~Spritesheet();

    // Takes ownership of the loaded bitmap and cuts it.
    bool create(Bitmap* pBitmap, unsigned columns, unsigned rows);

    Bitmap* getBitmap() { return m_pBitmap; }
    const Bitmap* getBitmap() const { return m_pBitmap; }
    const ZxRect* getSpriteAt(unsigned i) const { return i < m_spriteCount ? &m_pSprites[i] : nullptr; }
    unsigned getSpriteCount() const { return m_spriteCount; }
    unsigned getWidthInSprites() const { return m_widthInSprites; }
    unsigned getHeightInSprites() const { return m_heightInSprites; }
    float getSpriteWidth() const { return (float)m_spriteWidth; }
    float getSpriteHeight() const { return (float)m_spriteHeight; }

private:
    Spritesheet(const Spritesheet&) = delete;
    Spritesheet& operator=(const Spritesheet&) = delete;

    unsigned m_spriteCount;
    unsigned m_widthInSprites;
    unsigned m_heightInSprites;
    unsigned m_spriteWidth;
    unsigned m_spriteHeight;
    float m_spriteWidthUV;
    float m_spriteHeightUV;
    ZxRect* m_pSprites;
    Bitmap* m_pBitmap;
};

// Uninitialised C-heap memory for n elements (released with free), or null.
template <typename T>
T* ZxAlloc(unsigned long long n);

}  // namespace Zx

#include <cstdlib>

template <typename T>
T* Zx::ZxAlloc(unsigned long long n)
{
    if (n == 0 || n > (unsigned long long)-1 / sizeof(T))
        return nullptr;
    return (T*)malloc((size_t)(n * sizeof(T)));
}
