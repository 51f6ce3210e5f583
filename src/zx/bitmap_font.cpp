/*
 * Draws and measures single-line text with glyphs cut from one bitmap per colour. create() stores
 * the glyph table with its rectangles as fractions of the bitmap size, and the measuring and
 * drawing methods look up each byte of the text in it. The bitmaps are borrowed: reset() forgets
 * them without deleting them.
 */
#include "zx/bitmap_font.h"

#include <cstring>

#include "zx/bitmap.h"
#include "zx/common.h"
#include "zx/renderer.h"

namespace Zx {

BitmapFont::BitmapFont() { reset(); }

BitmapFont::~BitmapFont() { reset(); }

void BitmapFont::reset()
{
    memset(m_pBitmaps, 0, sizeof(m_pBitmaps));
    m_lineHeight = 0;
    m_size = 0;
    memset(m_glyphs, 0, sizeof(m_glyphs));
}

bool BitmapFont::create(Bitmap** ppBitmaps, unsigned lineHeight, unsigned size, const GlyphInfo* pGlyphs, int count)
{
    for (unsigned i = 0; i < COLOR_COUNT; ++i)
        m_pBitmaps[i] = ppBitmaps ? ppBitmaps[i] : nullptr;
    // The line height is the mean of the two values, rounded down: 30 and 20 give 25.
    m_lineHeight = (int)((float)(lineHeight + size) * 0.5f);
    m_size = size;

    // The size of the first bitmap serves for every colour, so the bitmaps must share one layout.
    // A glyph at x 64 in a bitmap 256 wide gets 0.25.
    const float w = m_pBitmaps[0] ? (float)(unsigned)m_pBitmaps[0]->getWidth() : 0.0f;
    const float h = m_pBitmaps[0] ? (float)(unsigned)m_pBitmaps[0]->getHeight() : 0.0f;
    if (count > (int)GLYPH_COUNT)
        count = (int)GLYPH_COUNT;
    // Codes below 32 are control characters and are skipped, so their entries keep what they had,
    // which is zero after reset().
    for (int i = 32; pGlyphs && i < count; ++i) {
        GlyphInfo g = pGlyphs[i];
        g.rect.x = g.rect.x / w;
        g.rect.y = g.rect.y / h;
        g.rect.w = g.width / w;
        g.rect.h = g.height / h;
        m_glyphs[i] = g;
    }
    return true;
}

float BitmapFont::scaleFor(float size) const
{
    // A size of 0 asks for the font's own size. For a font of size 20, a request for 30 scales by
    // 1.5.
    return (size != 0.0f && m_size != 0) ? size / (float)m_size : 1.0f;
}

float BitmapFont::getTextWidth(float size, const char* text) const
{
    if (!text)
        return 0.0f;
    float width = 0.0f;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p)
        width += m_glyphs[*p].advanceX;
    return width * scaleFor(size);
}

float BitmapFont::getTextHeight(float size) const { return (float)m_lineHeight * scaleFor(size); }

void BitmapFont::measureTextExtents(float& width, float& height, float size, const char* text) const
{
    width = getTextWidth(size, text);
    height = getTextHeight(size);
}

void BitmapFont::drawText(float x, float y, FontStyle style, const char* text) const
{
    drawText(x, y, style, text, style.color);
}

void BitmapFont::drawText(float x, float y, FontStyle style, const char* text, FontColor colour) const
{
    Renderer* renderer = Renderer::instance();
    if (!text || !renderer)
        return;
    if (!ZX_ASSERT(colour < COLOR_COUNT))
        return;
    const float s = scaleFor(style.size);
    float penX = x;
    float top = y;
    // Measuring walks the whole text, so it is left out for the top left alignment, which needs no
    // shift.
    if (style.align != (ALIGN_LEFT | ALIGN_TOP)) {
        float w = 0.0f, h = 0.0f;
        measureTextExtents(w, h, style.size, text);
        if (style.align & ALIGN_HCENTER)
            penX -= w * 0.5f;
        else if (style.align & ALIGN_RIGHT)
            penX -= w;
        if (style.align & ALIGN_VCENTER)
            top -= h * 0.5f;
        else if (style.align & ALIGN_BOTTOM)
            top -= h;
    }
    // The renderer subtracts the camera; text stays fixed on the screen.
    const float cameraX = renderer->getCameraX();
    const float cameraY = renderer->getCameraY();
    const Bitmap* bitmap = m_pBitmaps[colour];
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        const GlyphInfo& g = m_glyphs[*p];
        // Takes off the extra that the line height has over the font size, then drops the fraction
        // before scaling. With line height 25, size 20 and offsetY 8, dy is 3.
        const int dy = (int)(g.offsetY - (float)(m_lineHeight - (int)m_size));
        renderer->drawBitmap(bitmap, &g.rect, penX + g.offsetX * s + cameraX, top + (float)dy * s + cameraY,
                             g.width * s, g.height * s);
        penX += g.advanceX * s;
    }
}

}  // namespace Zx
