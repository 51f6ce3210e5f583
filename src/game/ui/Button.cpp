/*
 * Turns touches and menu navigation into a button state and draws the picture that fits it. In
 * each frame onUpdate moves the hit area, refreshes the pictures, then sets or drops the pressed
 * state and looks for a tap or activation that fires the button. A fired button stays fired until
 * its owner calls onFire. Drawing does not use the state directly: focus, hover and switch mode
 * can choose another picture, and an empty slot falls back to the first one. The pictures are kept
 * apart from the child elements and are deleted in onCleanUp, not in the destructor.
 */
#include "Button.h"

#include <cstdio>

#include "ImageElement.h"
#include "MenuNavigationContext.h"
#include "MenuNavigationManager.h"
#include "sound/SoundManager.h"
#include "zx/spritesheet.h"

namespace MyPsVitaGame {

// Touch coordinates have twice the display's resolution, so a touch at 960, 544 is the display
// point 480, 272.
const float Button::TOUCH_TO_DISPLAY = 0.5f;

Button::Button() : Button(0.0f, 0.0f, 0.0f, 0.0f, 0u) {}

Button::Button(float x, float y, float w, float h, unsigned voice)
    : Element(x, y, w, h), m_state(STATE_UP), m_manualPress(0), m_switchMode(0), m_isSwitched(0),
      m_hitRect(x, y, w, h), m_clickVoice(voice)
{
    m_elementType = 3;
    // The slots are raw pointers tested for null everywhere, so they must be cleared before the
    // other constructors, which delegate to this one, fill any.
    for (Element*& picture : m_stateImages)
        picture = nullptr;
}

Button::Button(float x, float y, float w, float h, const Zx::Spritesheet* sheet, unsigned voice)
    : Button(x, y, w, h, voice)
{
    if (sheet) {
        // A sheet with fewer columns than states leaves the later slots null, and a wider one is
        // cut off at STATE_COUNT.
        unsigned columns = sheet->getWidthInSprites();
        initPictures(sheet, 0, columns < (unsigned)STATE_COUNT ? columns : (unsigned)STATE_COUNT);
    }
}

Button::Button(float x, float y, float w, float h, const Zx::Spritesheet* sheet, unsigned cell, unsigned voice)
    : Button(x, y, w, h, voice)
{
    if (sheet)
        m_stateImages[0] = new ImageElement(0.0f, 0.0f, w, h, Element::Image(sheet, cell));
}

Button::~Button() {}

// Writes straight into the slots without a range check or deleting what is there, so it suits only
// a newly built button and a count already limited.
void Button::initPictures(const Zx::Spritesheet* sheet, unsigned first, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        m_stateImages[i] = new ImageElement(0.0f, 0.0f, m_width, m_height, Element::Image(sheet, first + i));
}

// State pictures are not in m_children, so their origin has to be set from the button's by hand.
void Button::placePicture(Element* picture)
{
    getChildOrigin(picture->m_originX, picture->m_originY);
}

void Button::applyImage(buttonState i, Element::Image image)
{
    if ((unsigned)i >= STATE_COUNT)
        return;
    ImageElement* picture = new ImageElement(0.0f, 0.0f, m_width, m_height, image);
    // The first image becomes the slot's picture; later ones are added to it as owned children, so
    // they add to it and do not replace it.
    if (!m_stateImages[i]) {
        m_stateImages[i] = picture;
        placePicture(picture);
    } else {
        m_stateImages[i]->addChild(picture, 1, 1);
    }
}

void Button::applyImage(buttonState i, const Zx::Spritesheet* sheet, unsigned cell)
{
    applyImage(i, Element::Image(sheet, cell));
}

void Button::applySprite(const Zx::Spritesheet* sheet)
{
    if (!sheet)
        return;
    unsigned columns = sheet->getWidthInSprites();
    for (unsigned i = 0; i < columns && i < STATE_COUNT; ++i)
        applyImage((buttonState)i, Element::Image(sheet, i));
}

void Button::applyElement(buttonState i, Element* element, int owned)
{
    // An element needs an existing picture to hang on. On this path it is not taken over, so it
    // stays with the caller even when owned is set.
    if ((unsigned)i >= STATE_COUNT || !m_stateImages[i]) {
        printf("These are not the results you were looking for (0)_(0)");
        return;
    }
    m_stateImages[i]->addChild(element, owned, 1);
}

void Button::addChild(Element* child, int owned, int append)
{
    Element::addChild(child, owned, append);
    calculateDimensions();
}

// Sizes the hit area to the farthest right and bottom edges of the children and pictures, measured
// from 0. One at x = 10 with width 50 and one at x = 0 with width 40 give a width of 60. With
// nothing to measure the area is empty and no touch can hit it.
void Button::calculateDimensions()
{
    float w = 0.0f;
    float h = 0.0f;
    auto measure = [&w, &h](Element* e) {
        if (!e)
            return;
        float x = e->m_x;
        float y = e->m_y;
        e->getAlignedPos(x, y);
        float right = x + e->getWidth();
        float bottom = y + e->getHeight();
        if (right > w)
            w = right;
        if (bottom > h)
            h = bottom;
    };
    for (Element* child : m_children)
        measure(child);
    for (Element* picture : m_stateImages)
        measure(picture);
    m_hitRect.w = w;
    m_hitRect.h = h;
}

// The owner's acknowledgement of a fire. It also flips the switch, so two fires bring a switch
// button back to its first look.
void Button::onFire()
{
    m_state = STATE_UP;
    m_isSwitched = !m_isSwitched;
}

void Button::onUpdate()
{
    Element::onUpdate();
    m_hitRect.x = m_x;
    m_hitRect.y = m_y;
    for (int i = 0; i < STATE_COUNT; ++i)
        updateState((buttonState)i);
    // With manual press the owner holds the pressed state, which checkIfPressed would drop as soon
    // as no touch was found. Firing is still checked.
    if (!m_manualPress)
        checkIfPressed();
    checkFire();
}

bool Button::checkInRect(const Zx::TouchManager::TouchEventElem* touch) const
{
    float tx = touch->x * TOUCH_TO_DISPLAY;
    float ty = touch->y * TOUCH_TO_DISPLAY;
    float left = m_hitRect.x + m_originX;
    float top = m_hitRect.y + m_originY;
    // The edges themselves do not count, so a zero-sized area is never hit.
    return tx > left && tx < left + m_hitRect.w && ty > top && ty < top + m_hitRect.h;
}

void Button::checkIfPressed()
{
    if (!m_visible || m_state == STATE_DISABLED)
        return;
    bool held = false;
    MenuNavigationContext* ctx = MenuNavigationManager::activeContext();
    if (ctx && ctx->isButtonDown(this))
        held = true;
    Zx::TouchManager::TouchEventInfo& touches = Zx::TouchManager::s_touchEventInfo;
    for (const Zx::TouchManager::TouchEventElem* t = touches.pressedQueue; t && !held; t = t->next)
        if (checkInRect(t))
            held = true;
    // A held touch already consumed by a gesture no longer presses the button. The mask keeps the
    // index within 0 to 127.
    for (const Zx::TouchManager::TouchEventElem* t = touches.heldQueue; t && !held; t = t->next)
        if (checkInRect(t) && !Zx::TouchManager::s_gestureInfo[t->id & 0x7f].consumed)
            held = true;
    if (held) {
        // A fired state is kept even while the touch is held, so the owner does not miss it.
        if (m_state != STATE_PRESSED && m_state != STATE_FIRED)
            m_state = STATE_PRESSED;
    } else if (m_state == STATE_PRESSED) {
        m_state = STATE_UP;
    }
}

// A tap must lie inside and not be consumed; activation through the menu context fires without any
// touch. Hidden and disabled buttons do neither.
void Button::checkFire()
{
    if (!m_visible || m_state == STATE_DISABLED)
        return;
    for (const Zx::TouchManager::TouchEventElem* t = Zx::TouchManager::s_touchEventInfo.tappedQueue; t; t = t->next) {
        Zx::TouchManager::GestureInfo& gesture = Zx::TouchManager::s_gestureInfo[t->id & 0x7f];
        if (checkInRect(t) && !gesture.consumed) {
            m_state = STATE_FIRED;
            gesture.consumed = 1;  // one tap fires one button
            break;
        }
    }
    MenuNavigationContext* ctx = MenuNavigationManager::activeContext();
    if (ctx && ctx->isButtonActivated(this))
        m_state = STATE_FIRED;
    // A fire the owner leaves unacknowledged restarts the click every frame.
    if (m_state == STATE_FIRED && m_clickVoice != 0 && SoundManager::instance()) {
        SoundManager::instance()->stopVoice(m_clickVoice);
        SoundManager::instance()->startVoice(m_clickVoice);
    }
}

// Focus replaces up or disabled only when a picture exists for it. Hover is considered only for an
// unfocused button that is up.
int Button::getDisplayState() const
{
    int d = m_state;
    bool switchDisplay = m_switchMode && !m_manualPress;
    MenuNavigationContext* ctx = MenuNavigationManager::activeContext();
    if (ctx && ctx->isElementFocused(this)) {
        if (d == STATE_UP && m_stateImages[STATE_FOCUSED])
            d = STATE_FOCUSED;
        else if (d == STATE_DISABLED && m_stateImages[STATE_FOCUSED_DISABLED])
            d = STATE_FOCUSED_DISABLED;
        else if (d == STATE_PRESSED && m_manualPress && m_stateImages[STATE_DISABLED] && !switchDisplay)
            d = STATE_DISABLED;
    } else if (ctx) {
        MenuNavigationElement* under = ctx->getElementUnderMouse();
        if (under && under->m_pObject == this && d == STATE_UP)
            d = STATE_HOVER;
    }
    // Relies on the order of the state values: each state below STATE_DISABLED has its switched
    // picture four slots later, so state 1 shows slot 5.
    if (switchDisplay && m_isSwitched && d < STATE_DISABLED)
        d += 4;
    return d;
}

void Button::updateState(buttonState i)
{
    Element* picture = m_stateImages[i];
    if (!picture)
        return;
    placePicture(picture);
    picture->onUpdate();
}

Element* Button::getShownPicture() const
{
    return pictureFor(getDisplayState());
}

// Can still return null when slot 0 is empty as well, so onRender tests the result.
Element* Button::pictureFor(int displayState) const
{
    return m_stateImages[displayState] ? m_stateImages[displayState] : m_stateImages[0];
}

void Button::onRender()
{
    Element::onRender();
    int d = getDisplayState();
    if (d != m_state && m_stateImages[d])
        updateState((buttonState)d);
    if (!m_visible)
        return;
    if (Element* picture = pictureFor(d))
        picture->onRender();
}

void Button::onCleanUp()
{
    // Each slot is set to null after deletion, so a second cleanup finds nothing to delete.
    for (Element*& picture : m_stateImages) {
        if (!picture)
            continue;
        picture->onCleanUp();
        delete picture;
        picture = nullptr;
    }
    Element::onCleanUp();
}

}  // namespace MyPsVitaGame
