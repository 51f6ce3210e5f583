#pragma once
// What the list screens (tutorial list, trick book, leaderboard) share: the
// cursor step of the "scroll-up" / "scroll-down" callbacks, the guarded
// scroll to the cursor, and the pointer in canvas units read through the
// input seam.

#include <string>

namespace MyPsVitaGame {

class Element;
class MenuNavigationContext;
class Table;

// The cursor a focus key asks for: one up for "scroll-up", one down for
// "scroll-down", the cursor itself for any other name. -1 when that is no
// move (the same row, before the first or past the last item).
int listCursorStep(const std::string& name, int cursor, int count);

// Puts the cursor on item and scrolls it into the window in 0.1 s; the
// context is disabled meanwhile so keys pressed during the scroll's frames do
// not move the cursor again. Returns whether it scrolled.
int scrollListToItem(Table& table, MenuNavigationContext& context, int item);

// The mouse position in canvas units.
void pointerOnCanvas(float& x, float& y);

// Whether a canvas point lies on an element as it was laid out last.
bool elementContains(const Element& element, float x, float y);

}  // namespace MyPsVitaGame
