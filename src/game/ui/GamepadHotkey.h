#pragma once
// The pad-button glyph beside a footer button; fires the button when that
// pad button is pressed.

#include "Element.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {

class Button;
class ImageElement;

class GamepadHotkey : public Element {
public:
    GamepadHotkey(float x, float y, Zx::InputManager::Button hotkey, Button* target);
    ~GamepadHotkey() override;

    void updateGamepad(bool force);
    void onUpdate() override;

    // Cell of the glyph sheet for a hotkey and pad status; -1 shows none.
    static int glyphCell(unsigned hotkey, int padStatus);

    ImageElement* m_pGlyph;
    Button* m_pTarget;
    Zx::InputManager::Button m_hotkey;
    int m_glyphFrame;
    int m_lastPadStatus;

private:
    // One press fires one button: a hotkey that fires takes the press of its
    // own bit away from everything later in the frame, and nothing else.
    static bool consumePress(unsigned mask);
};

}  // namespace MyPsVitaGame
