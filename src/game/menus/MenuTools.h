#pragma once
// Small lookups the menu screens share: interface texts in the current
// language and pictures by sprite-sheet id.

#include <cstddef>

#include "data/Lang.h"
#include "ui/Element.h"
#include "ui/GUITools.h"

namespace MyPsVitaGame {

// The text in the current language; empty before the texts are loaded.
inline const char* menuText(int id)
{
    const Lang* lang = Lang::instance();
    return lang ? lang->get(id) : "";
}

inline bool languageIs(Lang::Locale locale)
{
    const Lang* lang = Lang::instance();
    return lang && lang->getLanguageID() == locale;
}

inline Element::Image sheetImage(unsigned sheet, unsigned sprite)
{
    return Element::Image(getSpritesheet(sheet), sprite);
}

}  // namespace MyPsVitaGame

namespace MyPsVitaGame {

class Button;

// True once for a fired button, which is acknowledged (Button::onFire).
bool takeFired(Button* button);
// Starts play in a state; the state first, as the interface's reset reads it
// to choose the run's mode.
void startPlay(int appState);
// The level or spot being chosen, within the level table (0 when out of it).
unsigned playedLevelIndex();

// Appends text to a zero-terminated buffer of size bytes, cutting what does not fit.
void appendBounded(char* buffer, size_t size, const char* text);
// The value with thousands separators, into a buffer of size bytes.
void formatScore(char* buffer, size_t size, int value);

// Other players' names may be shown.
bool rankingNamesShown();

// The footer's Back button at (35, 465): icon sheet 52, text 117, pad B.
Button* insertBackButton(Element& parent);

}  // namespace MyPsVitaGame
