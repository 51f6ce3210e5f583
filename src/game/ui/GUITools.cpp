/*
 * Builds buttons and images on the heap from numbered sheets and hangs them under a parent, and
 * cuts the mask drawn over a scrolling list. Sheets and fonts come through two getters that ask
 * the installed lookup first and the GameData registry otherwise. Button captions are made once
 * per state and handed over through applyOwnedElement, which settles who deletes them. Row spacing
 * should follow any change of visibility, since hidden buttons are skipped.
 */
#include "GUITools.h"

#include <SDL_image.h>

#include <cstdarg>
#include <vector>

#include "Button.h"
#include "GamepadHotkey.h"
#include "ImageElement.h"
#include "TextElement.h"
#include "data/game_data.h"
#include "zx/bitmap.h"
#include "zx/bitmap_font.h"
#include "zx/file.h"
#include "zx/file_rwops.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"

using MyPsVitaGame::Button;
using MyPsVitaGame::Element;
using MyPsVitaGame::GameData;
using MyPsVitaGame::GamepadHotkey;
using MyPsVitaGame::ImageElement;
using MyPsVitaGame::TextElement;

namespace {

// A null entry falls back to the registry, separately for sheets and fonts; an installed
// function's null answer is final.
UiAssetLookup s_lookup = {nullptr, nullptr};

const unsigned FOOTER_SHEET = 111;
const unsigned TAB_SHEET = 17;

// Without a parent the widget stays with the caller, who must then clean it up and delete it.
void attach(Element* parent, Element* child)
{
    if (parent)
        parent->addChild(child, 1, 1);
}

}  // namespace

void setUiAssetLookup(const UiAssetLookup& lookup)
{
    s_lookup = lookup;
}

const Zx::Spritesheet* getSpritesheet(unsigned id)
{
    if (s_lookup.spritesheet)
        return s_lookup.spritesheet(id);
    GameData* registry = GameData::instance();
    return registry ? registry->getSpritesheet((GameData::Spritesheets)id) : nullptr;
}

const Zx::BitmapFont* getFont(unsigned id)
{
    if (s_lookup.font)
        return s_lookup.font(id);
    GameData* registry = GameData::instance();
    return registry ? registry->getFont((GameData::Font)id) : nullptr;
}

void applyOwnedElement(Button* button, int state, Element* element)
{
    button->applyElement((Button::buttonState)state, element, 1);
    // The bounds tests come first so that a bad state does not index the array here.
    if (state < 0 || state >= Button::STATE_COUNT || !button->m_stateImages[state])
        delete element;
}

Button* insertFooterButton(Element* parent, unsigned iconSheet, float x, float y, const std::string& caption,
                           Zx::InputManager::Button hotkey)
{
    Button* button = new Button(x, y, 50.0f, 50.0f, getSpritesheet(FOOTER_SHEET), GUI_CLICK_VOICE);
    button->applySprite(getSpritesheet(iconSheet));
    if (!caption.empty()) {
        static const int colours[5] = {0, 1, 0, 1, 7};
        for (int state = 0; state < 5; ++state) {
            TextElement* text = new TextElement(
                nullptr, Zx::F::fs(16, (Zx::F::Aln)17, (Zx::BitmapFont::FontColor)colours[state]), 60.0f, 5.0f, 0, 0);
            text->setPersistentText(caption.c_str());
            applyOwnedElement(button, state, text);
        }
    }
    attach(parent, button);
    if (hotkey != Zx::InputManager::BUTTON_NONE)
        button->addChild(new GamepadHotkey(55.0f, 22.0f, hotkey, button), 1, 1);
    return button;
}

Button* insertTabButton(Element* parent, float x, float y, const std::string& caption)
{
    static const float buttonW = 104.0f;
    static const float buttonH = 64.0f;
    // Fractions of the button size, added to the offset of each state: the caption of state 0 is
    // placed at about 44.7, 21.5 and that of state 4 at about 58.8, 34.7.
    static const float centerX = 0.42982456f;
    static const float centerY = 0.33571428f;
    static const float offsetX[6] = {0.0f, 0.09210526f, 0.09210526f, 0.11403508f, 0.13596491f, 0.13596491f};
    static const float offsetY[6] = {0.0f, 0.13571429f, 0.13571429f, 0.17142857f, 0.20714286f, 0.20714286f};
    static const int colors[6] = {6, 6, 6, 6, 0, 1};

    Button* button = new Button(x, y, buttonW, buttonH, getSpritesheet(TAB_SHEET), GUI_CLICK_VOICE);
    for (int i = 0; i < 6; ++i) {
        TextElement* text = new TextElement(nullptr, Zx::F::fs(20, (Zx::F::Aln)68, (Zx::BitmapFont::FontColor)colors[i]),
                                            (offsetX[i] + centerX) * buttonW, (offsetY[i] + centerY) * buttonH, 0, 0);
        text->setPersistentText(caption.c_str());
        applyOwnedElement(button, i, text);
    }
    attach(parent, button);
    return button;
}

Button* insertButtonWithIcon(Element* parent, unsigned sheet, unsigned iconSheet, const ZxRect& rect)
{
    Button* button = new Button(rect.x, rect.y, rect.w, rect.h, getSpritesheet(sheet), GUI_CLICK_VOICE);
    button->applySprite(getSpritesheet(iconSheet));
    attach(parent, button);
    return button;
}

ImageElement* insertImage(Element* parent, unsigned sheet, int cell, ZxRect rect)
{
    ImageElement* image =
        new ImageElement(rect.x, rect.y, rect.w, rect.h, Element::Image(getSpritesheet(sheet), (unsigned)cell));
    attach(parent, image);
    return image;
}

ImageElement* insertImage(Element* parent, unsigned sheet, ZxRect rect)
{
    return insertImage(parent, sheet, 0, rect);
}

ImageElement* insertImage(Element* parent, Zx::Bitmap* bitmap, ZxRect rect)
{
    // The image handle keeps only a pointer, so the bitmap must outlive it.
    ImageElement* image = new ImageElement(rect.x, rect.y, rect.w, rect.h, Element::Image(bitmap));
    attach(parent, image);
    return image;
}

Zx::Bitmap* createScrollMask(const ZxRect& window)
{
    Zx::File file;
    if (!file.open("media://spritesheets/guibackground.gxt", 1))
        return nullptr;
    SDL_RWops* stream = RWfromFile(&file, 0);
    if (!stream)
        return nullptr;
    // The data is decoded as PNG whatever the file's extension says.
    SDL_Surface* picture = IMG_LoadPNG_RW(stream);
    // The stream does not own the file, which closes when it goes out of scope.
    SDL_FreeRW(stream);
    if (!picture)
        return nullptr;

    // One pixel larger each way than the picture, leaving a transparent last column and row. The
    // masks put red in the lowest byte of the pixel value and alpha in the highest.
    SDL_Surface* surface = SDL_CreateRGBSurface(0, picture->w + 1, picture->h + 1, 32, 0xff, 0xff00, 0xff0000,
                                                0xff000000);
    if (!surface) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    // Without this the blit could blend the picture into the cleared surface by its alpha instead
    // of copying colour and alpha unchanged.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(picture, nullptr, surface, nullptr);
    SDL_FreeSurface(picture);

    float resW = 960.0f;
    float resH = 544.0f;
    if (Zx::Renderer* renderer = Zx::Renderer::instance()) {
        resW = renderer->getResolutionWidth();
        resH = renderer->getResolutionHeight();
    }
    // The window is in canvas units, the hole in surface pixels: with a 480 pixel wide surface on
    // a 960 canvas, x = 100 becomes 50. Fractions are cut off.
    float sx = surface->w / resW;
    float sy = surface->h / resH;
    SDL_Rect hole = {(int)(window.x * sx), (int)(window.y * sy), (int)(window.w * sx), (int)(window.h * sy)};
    SDL_FillRect(surface, &hole, 0);

    Zx::Bitmap* bitmap = new Zx::Bitmap();
    bitmap->load(surface, 0);
    SDL_FreeSurface(surface);
    return bitmap;
}

// Keeps the argument order and places only the visible buttons. The list must end in a null of
// pointer type, because va_arg reads Button* until it meets one.
void sortFooterButtons(Button* first, ...)
{
    std::vector<Button*> shown;
    va_list args;
    va_start(args, first);
    for (Button* b = first; b; b = va_arg(args, Button*))
        if (b->getIsVisible())
            shown.push_back(b);
    va_end(args);

    float x = 35.0f;
    float previousWidth = 0.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        Button* b = shown[i];
        b->calculateDimensions();
        // The gap of 35 follows the previous button's width: widths 60 and 80 put three buttons at
        // 35, 130 and 245. The cast drops the fraction of the previous position only.
        if (i > 0)
            x = (float)(int)x + previousWidth + 35.0f;
        b->setPosX(x);
        previousWidth = b->m_hitRect.w;
    }
}
