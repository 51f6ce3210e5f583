#pragma once
// The one clickable widget: up to eight state pictures, a hit rectangle and
// a state word its owner polls each frame (7 = fired, until onFire).

#include "Element.h"
#include "zx/rect.h"
#include "zx/touch_manager.h"

namespace Zx {
class Spritesheet;
}

namespace MyPsVitaGame {

class Button : public Element {
public:
    enum buttonState {
        STATE_UP = 0,
        STATE_FOCUSED = 1,
        STATE_HOVER = 2,
        STATE_PRESSED = 3,
        STATE_DISABLED = 4,
        STATE_FOCUSED_DISABLED = 5,
        STATE_SWITCHED_HOVER = 6,
        STATE_FIRED = 7,
        STATE_COUNT = 8
    };

    static const float TOUCH_TO_DISPLAY;

    Button();
    Button(float x, float y, float w, float h, unsigned voice);
    Button(float x, float y, float w, float h, const Zx::Spritesheet* sheet, unsigned voice);
    Button(float x, float y, float w, float h, const Zx::Spritesheet* sheet, unsigned cell, unsigned voice);
    ~Button() override;

    void applyImage(buttonState i, Element::Image image);
    void applyImage(buttonState i, const Zx::Spritesheet* sheet, unsigned cell);
    void applySprite(const Zx::Spritesheet* sheet);
    void applyElement(buttonState i, Element* element, int owned);

    void addChild(Element* child, int owned, int append) override;
    void calculateDimensions();

    void onDown() { m_state = STATE_PRESSED; }
    void onUp() { m_state = STATE_UP; }
    void onFire();
    void setSwitchMode(int on)
    {
        m_switchMode = on;
        m_isSwitched = 0;
    }
    void setIsSwitched(int on) { m_isSwitched = on; }
    void setManualPress(int on) { m_manualPress = on; }

    void onUpdate() override;
    void onRender() override;
    void onCleanUp() override;

    void checkIfPressed();
    void checkFire();
    bool checkInRect(const Zx::TouchManager::TouchEventElem* touch) const;
    void updateState(buttonState i);

    // Picture index the button shows this frame (focus, hover and switch applied).
    int getDisplayState() const;
    // The picture onRender draws for that index (picture 0 stands in for a missing one).
    Element* getShownPicture() const;

    int m_state;
    int m_manualPress;
    int m_switchMode;
    int m_isSwitched;
    ZxRect m_hitRect;
    Element* m_stateImages[STATE_COUNT];
    unsigned m_clickVoice;

private:
    void initPictures(const Zx::Spritesheet* sheet, unsigned first, unsigned count);
    void placePicture(Element* picture);
    Element* pictureFor(int displayState) const;
};

}  // namespace MyPsVitaGame
