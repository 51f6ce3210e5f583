/*
 * Keeps a glyph matched to the pad status and turns a press of one pad button into a fired state
 * on its target button. An update first runs the children, then tries the press, then checks the
 * pad status; after construction the glyph changes only when that status does.
 */
#include "GamepadHotkey.h"

#include "Button.h"
#include "GUITools.h"
#include "ImageElement.h"
#include "PopUpManager.h"

namespace MyPsVitaGame {

namespace {

const unsigned GLYPH_SHEET = 112;
const unsigned GLYPH_PLACEHOLDER_CELL = 6;

}  // namespace

GamepadHotkey::GamepadHotkey(float x, float y, Zx::InputManager::Button hotkey, Button* target)
    : Element(), m_pGlyph(nullptr), m_pTarget(target), m_hotkey(hotkey), m_glyphFrame(-1), m_lastPadStatus(0)
{
    m_pGlyph = new ImageElement(x, y, 45.0f, 30.0f, Element::Image(getSpritesheet(GLYPH_SHEET), GLYPH_PLACEHOLDER_CELL));
    addChild(m_pGlyph, 1, 1);
    // Forced, because m_lastPadStatus starts at 0 and a pad status of 0 would otherwise leave the
    // placeholder on show.
    updateGamepad(true);
}

GamepadHotkey::~GamepadHotkey() {}

// Status 2 uses cells three further on than status 1, so circle is 0 or 3; next track has cell 7
// for both.
int GamepadHotkey::glyphCell(unsigned hotkey, int padStatus)
{
    if (padStatus != 1 && padStatus != 2)
        return -1;
    switch (hotkey) {
    case Zx::InputManager::BUTTON_CIRCLE: return padStatus == 2 ? 3 : 0;
    case Zx::InputManager::BUTTON_TRIANGLE: return padStatus == 2 ? 4 : 1;
    case Zx::InputManager::BUTTON_SQUARE: return padStatus == 2 ? 5 : 2;
    case Zx::InputManager::BUTTON_NEXT_TRACK: return 7;
    default: return -1;
    }
}

void GamepadHotkey::updateGamepad(bool force)
{
    Zx::InputManager* input = Zx::InputManager::instance();
    int status = input ? input->getGamepadStatus() : 0;
    if (status == m_lastPadStatus && !force)
        return;
    m_lastPadStatus = status;
    m_glyphFrame = glyphCell(m_hotkey, status);
    if (!m_pGlyph)
        return;
    if (m_glyphFrame < 0) {
        m_pGlyph->hide();
    } else {
        m_pGlyph->m_image = Element::Image(getSpritesheet(GLYPH_SHEET), (unsigned)m_glyphFrame);
        m_pGlyph->show(1);
    }
}

bool GamepadHotkey::consumePress(unsigned mask)
{
    Zx::InputManager* input = Zx::InputManager::instance();
    if (!input || !input->isButtonPressed(mask))
        return false;
    input->consumeButton(mask);
    return true;
}

void GamepadHotkey::onUpdate()
{
    Element::onUpdate();
    // A modal pop-up takes all input: the screen below must not fire.
    bool target = m_pTarget && m_pTarget->getIsVisible() && m_pTarget->m_state != Button::STATE_DISABLED;
    // consumePress stands last so that a press is taken only when the target can fire; otherwise
    // it stays available to others.
    if (target && !PopUpManager::isPopUpShown() && consumePress(m_hotkey))
        m_pTarget->m_state = Button::STATE_FIRED;
    updateGamepad(false);
}

}  // namespace MyPsVitaGame
