// Helpers shared by the menu screens: fired buttons, starting play, the
// chosen level, bounded text buffers and the content rating.

#include "MenuTools.h"

#include <cstdio>
#include <cstring>

#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "ui/Button.h"
#include "zx/input_manager.h"
#include "zx/math_tools.h"
#include "zx/misc.h"

namespace MyPsVitaGame {

// Small independent helpers for the menu screens, most of which tolerate a missing object or
// buffer by doing nothing or returning a neutral value. They keep no state of their own: level,
// play state and content rating are read from or passed to the services at each call.
bool takeFired(Button* button)
{
    if (!button || button->m_state != Button::STATE_FIRED)
        return false;
    button->onFire();
    return true;
}

unsigned playedLevelIndex()
{
    const LevelPlayed* played = LevelPlayed::instance();
    const unsigned level = played ? played->getCurrentLevel() : 0;
    // A negative level would become a huge unsigned number here and so also fall back to 0.
    return level < (unsigned)DataRecording::LEVELS ? level : 0;
}

void startPlay(int appState)
{
    AppStateManager::setActiveState((AppStateManager::AppStates)appState);
    if (GUI* gui = GUI::instance())
        gui->onReset();
}

void appendBounded(char* buffer, size_t size, const char* text)
{
    if (!buffer || size == 0 || !text)
        return;
    // Capped at size - 1, so at least one byte remains for the terminator. With 12 of 15 bytes
    // used, two more characters fit.
    const size_t used = strnlen(buffer, size - 1);
    snprintf(buffer + used, size - used, "%s", text);
}

void formatScore(char* buffer, size_t size, int value)
{
    if (!buffer || size == 0)
        return;
    snprintf(buffer, size, "%i", value);
    // The separators are inserted in place, 12345 becoming 12,345, so the buffer needs room for
    // them too.
    Zx::MathTools::formatWithCommas(buffer, (unsigned)size);
}

Button* insertBackButton(Element& parent)
{
    return insertFooterButton(&parent, 52, 35.0f, 465.0f, menuText(117), Zx::InputManager::BUTTON_CIRCLE);
}

bool rankingNamesShown()
{
    int restricted = 0, age = 0;
    ZxGetContentRatingFlag(&restricted, &age);
    // Names are hidden only when the flag is set and the age is 6 or less: age 7 shows them. The
    // zeros above mean shown if the call writes nothing.
    return !(restricted != 0 && age <= 6);
}

}  // namespace MyPsVitaGame
