#pragma once
// Small lookups the menu screens share: interface texts in the current
// language and pictures by sprite-sheet id.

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
