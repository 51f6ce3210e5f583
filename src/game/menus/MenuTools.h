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

// Appends text to a zero-terminated buffer of size bytes, cutting what does not fit.
void appendBounded(char* buffer, size_t size, const char* text);
// The value with thousands separators, into a buffer of size bytes.
void formatScore(char* buffer, size_t size, int value);

// The four footer buttons of the level and spot screens, laid out left to
// right; the leaderboard one starts disabled.
struct LevelFooter {
    Button* back;
    Button* leaderboard;
    Button* tricks;
    Button* nextTrack;
    void build(Element* parent);
    void sort();
};

}  // namespace MyPsVitaGame
