#pragma once
// One line of bitmap-font text, with optional padding, an optional background
// picture and an optional size that follows the text.

#include <string>

#include "Element.h"
#include "zx/bitmap_font.h"

namespace MyPsVitaGame {

class TextElement : public Element {
public:
    enum BackgroundType { BACKGROUND_STRETCHED = 0, BACKGROUND_PILL = 1, BACKGROUND_TILES = 2 };

    TextElement();
    // The two trailing integers are accepted and not used.
    TextElement(const char* text, Zx::BitmapFont::FontStyle style, float x, float y, int, int);
    // A copy shows its own copy of a persistent text, never the source's.
    TextElement(const TextElement& other);
    TextElement& operator=(const TextElement& other);
    ~TextElement() override;

    void setText(const char* text) { m_pText = text; }
    void setPersistentText(const char* text);
    const char* getText() const { return m_pText; }
    void setFont(const Zx::BitmapFont* font) { m_pFont = font; }
    void setAutoSize(int on) { m_autoSize = on; }
    void setPadding(int padX, int padY)
    {
        m_padX = padX;
        m_padY = padY;
    }
    void setBackground(Element::Image* image, BackgroundType type)
    {
        m_pBackground = image;
        m_backgroundType = type;
    }

    float getTextWidth();
    float getWidth() override;
    float getHeight() override;

    void onRender() override;
    // Draws with another text than the element's own (null: its own).
    void onRender(const char* text);
    void onUpdate() override;
    void onCleanUp() override;

    std::string m_persistentText;
    const char* m_pText;
    Zx::BitmapFont::FontStyle m_style;
    int m_padX;
    int m_padY;
    int m_autoSize;
    Element::Image* m_pBackground;
    BackgroundType m_backgroundType;
    const Zx::BitmapFont* m_pFont;

private:
    const Zx::BitmapFont* font();
    void drawBackground();
    void drawText(const char* text);
    void copyTextFrom(const TextElement& other);
};

}  // namespace MyPsVitaGame
