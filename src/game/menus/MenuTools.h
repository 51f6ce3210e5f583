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
class TextElement;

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

// The four footer buttons of the level and spot screens, laid out left to
// right; the leaderboard one starts disabled.
// The ranking words of the level and spot screens: the own rank as "#n" and
// the board leader's score (both left as they are under a restricting content
// rating), and the leaderboard button enabled only while online. Returns the rank.
int refreshRankingTexts(int board, char* rankText, size_t rankSize, char* leaderText, size_t leaderSize,
                        Button* leaderboardButton);
// Other players' names may be shown.
bool rankingNamesShown();
// The board leader's name as a text of its own; null when it may not be shown.
TextElement* leaderNameText(int board, float x, float y);
// Empties a score group and puts back its line, title (text 18) and value.
void rebuildScoreHead(Element& group, const Element::Image& line, float lineX, float lineHeight, TextElement& title,
                      TextElement& value, const char* valueText);
// Opens the leaderboard screen on a board under the stage name and a label.
void openLeaderboard(int board, const char* stageName, const char* label);

struct LevelFooter {
    Button* back;
    Button* leaderboard;
    Button* tricks;
    Button* nextTrack;
    void build(Element* parent);
    void sort();
};

}  // namespace MyPsVitaGame
