// Helpers shared by the menu screens: bounded text buffers and the footer of
// the level and spot screens.

#include "MenuTools.h"

#include <cstdio>
#include <cstring>

#include "ui/Button.h"
#include "zx/input_manager.h"
#include "zx/math_tools.h"

namespace MyPsVitaGame {

void appendBounded(char* buffer, size_t size, const char* text)
{
    if (!buffer || size == 0 || !text)
        return;
    const size_t used = strnlen(buffer, size - 1);
    snprintf(buffer + used, size - used, "%s", text);
}

void formatScore(char* buffer, size_t size, int value)
{
    if (!buffer || size == 0)
        return;
    snprintf(buffer, size, "%i", value);
    Zx::MathTools::formatWithCommas(buffer, (unsigned)size);
}

void LevelFooter::build(Element* parent)
{
    back = insertFooterButton(parent, 52, 35.0f, 465.0f, menuText(117), Zx::InputManager::BUTTON_CIRCLE);
    leaderboard = insertFooterButton(parent, 117, 170.0f, 465.0f, menuText(120), Zx::InputManager::BUTTON_SQUARE);
    tricks = insertFooterButton(parent, 113, 360.0f, 465.0f, menuText(31), Zx::InputManager::BUTTON_TRIANGLE);
    nextTrack = insertFooterButton(parent, 114, 540.0f, 465.0f, menuText(118), Zx::InputManager::BUTTON_NEXT_TRACK);
    sort();
    leaderboard->m_state = Button::STATE_DISABLED;
}

void LevelFooter::sort()
{
    sortFooterButtons(back, leaderboard, tricks, nextTrack, nullptr);
}

}  // namespace MyPsVitaGame
