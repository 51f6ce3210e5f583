/*
 * Measures and draws one string with a bitmap font, over an optional background. m_pText is what
 * gets drawn; it points either at the caller's string or into m_persistentText. font() picks a
 * font on first use, and both measuring and drawing go through it. With auto-size on, onUpdate
 * keeps m_width and m_height in step with the text, and the stretched and pill backgrounds are
 * drawn from those fields.
 */
#include "TextElement.h"

#include "GUITools.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

TextElement::TextElement() : TextElement(nullptr, Zx::F::fs(24, (Zx::F::Aln)17, (Zx::BitmapFont::FontColor)0), 0, 0, 0, 0)
{
    m_height = 0.0f;
    m_align = 17;
}

// The text pointer is kept and not copied, so the string must outlive its use here;
// setPersistentText lifts that demand.
TextElement::TextElement(const char* text, Zx::BitmapFont::FontStyle style, float x, float y, int, int)
    : Element(x, y, 0.0f, style.size, (int)style.align), m_pText(text), m_style(style), m_padX(0), m_padY(0),
      m_autoSize(0), m_pBackground(nullptr), m_backgroundType(BACKGROUND_STRETCHED), m_pFont(nullptr)
{
    m_elementType = 2;
}

TextElement::TextElement(const TextElement& other) : Element(other)
{
    copyTextFrom(other);
}

TextElement& TextElement::operator=(const TextElement& other)
{
    if (this != &other) {
        Element::operator=(other);
        copyTextFrom(other);
    }
    return *this;
}

void TextElement::copyTextFrom(const TextElement& other)
{
    m_persistentText = other.m_persistentText;
    // A text the source showed from its own copy is shown from ours, so the
    // copy does not point into an element that may die first.
    if (other.m_pText && other.m_pText == other.m_persistentText.c_str())
        m_pText = m_persistentText.c_str();
    else
        m_pText = other.m_pText;
    m_style = other.m_style;
    m_padX = other.m_padX;
    m_padY = other.m_padY;
    m_autoSize = other.m_autoSize;
    m_pBackground = other.m_pBackground;
    m_backgroundType = other.m_backgroundType;
    m_pFont = other.m_pFont;
}

TextElement::~TextElement() {}

void TextElement::setPersistentText(const char* text)
{
    m_persistentText = text ? text : "";
    // The pointer is taken again after each assignment because the string may have moved its
    // buffer.
    m_pText = m_persistentText.c_str();
}

const Zx::BitmapFont* TextElement::font()
{
    // Sizes up to 24 use font 1, larger ones font 0. The choice is kept, so a later change of
    // m_style.size does not pick again until m_pFont is null.
    if (!m_pFont)
        m_pFont = getFont(m_style.size <= 24.0f ? 1 : 0);
    return m_pFont;
}

float TextElement::getTextWidth()
{
    const Zx::BitmapFont* f = font();
    if (!f || !m_pText)
        return 0.0f;
    return f->getTextWidth(m_style.size, m_pText);
}

float TextElement::getHeight()
{
    const Zx::BitmapFont* f = font();
    float h = f ? f->getTextHeight(m_style.size) : 0.0f;
    return h + 2.0f * m_padY;
}

float TextElement::getWidth()
{
    float w = getTextWidth() + 2.0f * m_padX;
    // A pill is never narrower than it is high: a width of 12.6 and a height of 20.4 become 12 and
    // 20, and 20 is returned.
    if (m_backgroundType == BACKGROUND_PILL) {
        float h = (float)(int)getHeight();
        w = (float)(int)w;
        if (h > w)
            w = h;
    }
    return w;
}

void TextElement::onUpdate()
{
    // A running width tween is left to finish. A new height sets both sizes at once; otherwise
    // growth is tweened and shrinking is immediate, so 80 glides to 120 but drops straight to 60.
    if (m_autoSize && !isTweeningOn(&m_width)) {
        float h = (float)(int)getHeight();
        if (h - 0.0001f > m_height || m_height > h) {
            m_height = h;
            m_width = getWidth();
        } else {
            float w = (float)(int)(getTextWidth() + 2.0f * m_padX);
            if (w - 0.0001f > m_width)
                setTween(Element::Tween(&m_width, m_width, w, 0.2f, 0.0f));
            else if (m_width > w + 0.0001f)
                m_width = w;
        }
    }
    Element::onUpdate();
}

void TextElement::onCleanUp()
{
    // These pointers are borrowed, so they are dropped and not freed.
    m_pText = nullptr;
    m_pBackground = nullptr;
    m_pFont = nullptr;
    Element::onCleanUp();
}

void TextElement::onRender()
{
    if (m_visible == 1)
        onRender(m_pText);
    else
        Element::onRender();
}

void TextElement::onRender(const char* text)
{
    if (m_visible == 1) {
        if (m_pBackground)
            drawBackground();
        drawText(text ? text : m_pText);
    }
    Element::onRender();
}

void TextElement::drawText(const char* text)
{
    const Zx::BitmapFont* f = font();
    if (!f || !text)
        return;
    int align = (int)m_style.align;
    // Padding pushes the text away from the edge it is aligned to: align 17 has bits 1 and 0x10
    // set, so paddings of 8 and 4 shift it by +8 and +4. With neither bit of a pair set, that axis
    // stays put.
    float dx = (align & 1) ? (float)m_padX : (align & 2) ? -(float)m_padX : 0.0f;
    float dy = (align & 0x10) ? (float)m_padY : (align & 0x20) ? -(float)m_padY : 0.0f;
    float x = (float)(int)((float)(int)(m_x + dx) + m_originX);
    float y = (float)(int)((float)(int)(m_y + dy) + m_originY);
    f->drawText(x, y, m_style, text);
}

void TextElement::drawBackground()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    const Element::Image* bg = m_pBackground;
    if (!renderer || !bg->m_pBitmap)
        return;
    float X = m_x;
    float Y = m_y;
    getAlignedPos(X, Y);
    X += m_originX + renderer->getCameraX();
    Y += m_originY + renderer->getCameraY();

    switch (m_backgroundType) {
    case BACKGROUND_STRETCHED:
        renderer->drawBitmap(bg->m_pBitmap, bg->m_pRect, X, Y, m_width, m_height);
        break;
    case BACKGROUND_PILL: {
        float H = m_height;
        if (H <= 0.0f)
            break;
        // Overlapping squares form the pill. For a height of 20 and a width of 100 the step is 18,
        // giving five squares of side 36 at 0 to 72 and a last one at 82.
        float step = 0.9f * H;
        int n = (int)(m_width / step);
        for (int i = 0; i < n; ++i)
            renderer->drawBitmap(bg->m_pBitmap, bg->m_pRect, X + i * step, Y - step, 1.8f * H, 1.8f * H);
        renderer->drawBitmap(bg->m_pBitmap, bg->m_pRect, X + m_width - step, Y - step, 1.8f * H, 1.8f * H);
        break;
    }
    case BACKGROUND_TILES: {
        float T = (float)(int)bg->m_width;
        if (T <= 8.0f)
            break;
        float W = getWidth();
        float Hh = getHeight();
        // Tiles overlap by 8 and run from X - W - 2 to X + 3. With T = 40 and W = 123, n is 128 /
        // 32 = 4, and the final tile at X - 37 closes the right end; a T of 8 or less would leave
        // no step.
        int n = (int)((W + 5.0f) / (T - 8.0f));
        for (int j = 0; j < n; ++j)
            renderer->drawBitmap(bg->m_pBitmap, bg->m_pRect, X - 2.0f - W + j * (T - 8.0f), Y, T, Hh);
        renderer->drawBitmap(bg->m_pBitmap, bg->m_pRect, X + 3.0f - T, Y, T, Hh);
        break;
    }
    }
}

}  // namespace MyPsVitaGame
