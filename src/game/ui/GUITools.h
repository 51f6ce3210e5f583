#pragma once
// Builders for the standard widgets (footer, tab and icon buttons, images,
// the scroll mask) and the even spacing of a row of footer buttons. Every
// builder creates on the heap and, given a parent, adds the widget to it as
// an owned, appended child.

#include <string>

#include "zx/input_manager.h"
#include "zx/rect.h"

namespace Zx {
class Bitmap;
class BitmapFont;
class Spritesheet;
}

namespace MyPsVitaGame {
class Button;
class Element;
class ImageElement;
}

// Sprite sheets and fonts by registry id, as the widgets ask for them: from
// the asset registry, or from a lookup installed in its place (tests serve
// their own fixtures this way). Null when neither has the id.
struct UiAssetLookup {
    const Zx::Spritesheet* (*spritesheet)(unsigned id);
    const Zx::BitmapFont* (*font)(unsigned id);
};
void setUiAssetLookup(const UiAssetLookup& lookup);
const Zx::Spritesheet* getSpritesheet(unsigned id);
const Zx::BitmapFont* getFont(unsigned id);

// The click voice of every button made here.
const unsigned GUI_CLICK_VOICE = 214;

MyPsVitaGame::Button* insertFooterButton(MyPsVitaGame::Element* parent, unsigned iconSheet, float x, float y,
                                         const std::string& caption, Zx::InputManager::Button hotkey);
MyPsVitaGame::Button* insertTabButton(MyPsVitaGame::Element* parent, float x, float y, const std::string& caption);
MyPsVitaGame::Button* insertButtonWithIcon(MyPsVitaGame::Element* parent, unsigned sheet, unsigned iconSheet,
                                           const ZxRect& rect);
MyPsVitaGame::ImageElement* insertImage(MyPsVitaGame::Element* parent, unsigned sheet, int cell, ZxRect rect);
MyPsVitaGame::ImageElement* insertImage(MyPsVitaGame::Element* parent, unsigned sheet, ZxRect rect);
MyPsVitaGame::ImageElement* insertImage(MyPsVitaGame::Element* parent, Zx::Bitmap* bitmap, ZxRect rect);

// A canvas-sized picture with the window cut out, to draw over a list so
// only its window shows rows. New, owned by the caller; null when the
// picture cannot be read.
Zx::Bitmap* createScrollMask(const ZxRect& window);

// Button::applyElement for an element made only for it: when the button has
// no picture for that state the element is not taken and is deleted here.
void applyOwnedElement(MyPsVitaGame::Button* button, int state, MyPsVitaGame::Element* element);

// Buttons end with a null pointer; hidden ones take no room.
void sortFooterButtons(MyPsVitaGame::Button* first, ...);
