#pragma once
// Text drawn from a glyph table over a font image that exists in eight
// colours, scaled from the font's base size and placed by alignment flags.

#include "zx/rect.h"

namespace Zx {

class Bitmap;

class BitmapFont {
public:
    // Alignment bits; centre wins over right and over bottom. 17 (left, top)
    // draws at the anchor without measuring.
    enum AlignFlags : unsigned {
        ALIGN_LEFT = 0x1,
        ALIGN_RIGHT = 0x2,
        ALIGN_HCENTER = 0x4,
        ALIGN_TOP = 0x10,
        ALIGN_BOTTOM = 0x20,
        ALIGN_VCENTER = 0x40
    };
    typedef unsigned Align;
    typedef unsigned FontColor;  // 0..7, one bitmap each

    static const unsigned COLOR_COUNT = 8;
    static const unsigned GLYPH_COUNT = 256;

    struct FontStyle {
        float size;  // pixels; 0 = the font's base size
        Align align;
        FontColor color;
        FontStyle() : size(0.0f), align(ALIGN_LEFT | ALIGN_TOP), color(0) {}
        FontStyle(float size_, Align align_, FontColor color_) : size(size_), align(align_), color(color_) {}
    };

    struct GlyphInfo {
        ZxRect rect;      // pixels as loaded, texture units after create
        float width;      // glyph image size in pixels
        float height;
        float offsetX;    // from the pen, pixels of the base size
        float offsetY;
        float advanceX;
        GlyphInfo() = default;
    };

    BitmapFont();
    ~BitmapFont();

    bool create(Bitmap** ppBitmaps, unsigned lineHeight, unsigned size, const GlyphInfo* pGlyphs, int count);

    void drawText(float x, float y, FontStyle style, const char* text) const;
    void drawText(float x, float y, FontStyle style, const char* text, FontColor colour) const;
    void measureTextExtents(float& width, float& height, float size, const char* text) const;
    float getTextWidth(float size, const char* text) const;
    float getTextHeight(float size) const;

    int getLineHeight() const { return m_lineHeight; }
    unsigned getSize() const { return m_size; }
    const GlyphInfo& getGlyph(unsigned char c) const { return m_glyphs[c]; }

private:
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    float scaleFor(float size) const;
    void reset();

    Bitmap* m_pBitmaps[COLOR_COUNT];  // not owned
    int m_lineHeight;
    unsigned m_size;
    GlyphInfo m_glyphs[GLYPH_COUNT];
};

namespace F {
typedef BitmapFont::Align Aln;
enum : unsigned {
    ALIGN_LEFT = BitmapFont::ALIGN_LEFT,
    ALIGN_RIGHT = BitmapFont::ALIGN_RIGHT,
    ALIGN_HCENTER = BitmapFont::ALIGN_HCENTER,
    ALIGN_TOP = BitmapFont::ALIGN_TOP,
    ALIGN_BOTTOM = BitmapFont::ALIGN_BOTTOM,
    ALIGN_VCENTER = BitmapFont::ALIGN_VCENTER
};

inline BitmapFont::FontStyle fs(unsigned size, Aln align, BitmapFont::FontColor colour)
{
    return BitmapFont::FontStyle((float)size, align, colour);
}
}  // namespace F

}  // namespace Zx
