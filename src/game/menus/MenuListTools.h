#pragma once
// What the list screens (tutorial list, trick book, leaderboard) share: their
// frame (root, background, mask, rules, title), the owned lists, the
// list area's navigation, focus, presses and wheel, the cursor step of the
// "scroll-up" / "scroll-down" callbacks, the guarded scroll to the cursor,
// the way in and out, and the pointer in canvas units read through the
// input seam.

#include <initializer_list>
#include <string>

#include "zx/rect.h"

namespace Zx {
class Bitmap;
class IInputFilter;
}

namespace MyPsVitaGame {

class Button;
class Element;
class IDataSource;
class MenuNavigationContext;
class Table;
class TableContainer;
class TextElement;

// Entering a list screen: the screen takes the wheel before the other
// filters, and its root, the size of the canvas, gets the background (sheet
// 88) as its first child.
void beginListScreen(Zx::IInputFilter* filter, Element& root);
// Leaving it: the filter removed, the context off the stack, the tree freed
// (owned lists with it) and the mask deleted.
void leaveListScreen(Zx::IInputFilter* filter, MenuNavigationContext& context, Element& root, Zx::Bitmap*& mask);

// A list the screen owns through its container, added to root: table is set
// before the list asks its source for rows (a source telling its lists apart
// by these pointers needs it), and the cursor is put on the first row.
TableContainer* insertOwnedList(Element& root, Table*& table, const ZxRect& window, IDataSource* source);
// The scroll mask over the whole canvas, hiding rows outside the window.
void insertListMask(Element& root, Zx::Bitmap* mask);
// The frame's two rules: the top one from topX, topWidth wide, the bottom
// one under the list.
void insertListRules(Element& root, float topX, float topWidth);
// An empty title at (x, 40), 44 high, in a colour.
TextElement* insertListTitle(Element& root, float x, int colour);

// The list area "table" over the window, with "scroll-up" above it and
// "scroll-down" below it, whose callbacks step the cursor.
void addListNavigation(MenuNavigationContext& context, const ZxRect& window);
// The context, "table" highlighted, on top of the navigation stack.
void showListContext(MenuNavigationContext& context);
// "table" highlighted focuses the lists (the cursor row shows its
// highlight); anything else blurs them.
void focusListsFor(const std::string& name, std::initializer_list<Table*> tables);
// A press on "table" highlights it and gives the item under the point
// (Table::getItemAt, which may lie past the last entry); -1 for anything else.
int pressedListItem(MenuNavigationContext& context, Table* table, const std::string& name, float x, float y,
                    int isPress);
// The wheel over the window moves the list by 5 pixels a notch (down is
// further on) and is taken; elsewhere it is left to others.
bool wheelMovesList(Table* table, const ZxRect& window, float x, float y, int wheelY);

// The cursor a focus key asks for: one up for "scroll-up", one down for
// "scroll-down", the cursor itself for any other name. -1 when that is no
// move (the same row, before the first or past the last item).
int listCursorStep(const std::string& name, int cursor, int count);

// Puts the cursor on item and scrolls it into the window in 0.1 s; the
// context is disabled meanwhile so keys pressed during the scroll's frames do
// not move the cursor again. Returns whether it scrolled.
int scrollListToItem(Table& table, MenuNavigationContext& context, int item);

// Back along the trail; for a screen opened over play (the pause menu's
// trick book and leaderboard) the menu layer then stops and play's interface
// takes the focus again.
void backToPreviousScreenOrPlay();

// The mouse position in canvas units.
void pointerOnCanvas(float& x, float& y);

// Whether a canvas point lies on an element as it was laid out last.
bool elementContains(const Element& element, float x, float y);

}  // namespace MyPsVitaGame
