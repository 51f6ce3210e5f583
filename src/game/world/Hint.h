#pragma once
// A tutorial hint: a button icon floating beside the skater, with optional
// texts held by an element that follows it on screen. The tutorial state
// picks its cell, its texts and whether it shows.

#include "GameEntity.h"
#include "ui/Element.h"

namespace MyPsVitaGame {

class Hint : public GameEntity {
public:
    // Icon sheets by input device, read once at load.
    static const unsigned KEYBOARD_SHEET = 109;
    static const unsigned XBOX_SHEET = 92;
    static const unsigned PAD_SHEET = 74;

    Hint();
    ~Hint() override;

    void onLoad() override;
    void onUpdate() override;
    void onRender() override;

    void resetHint() { m_isShown = 0; }
    // Also places the texts, in screen coordinates under the current camera.
    void SetPos(float x, float y);
    void setCurrentFrameRowCol(int row, int column)
    {
        m_animRow = row;
        m_animCol = column;
    }

    int m_isShown;
    Element m_textHolder;  // owned children: the hint's texts
};

}  // namespace MyPsVitaGame
