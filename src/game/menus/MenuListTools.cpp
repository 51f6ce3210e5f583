// Shared steps of the list screens.

#include "MenuListTools.h"

#include "MenuManager.h"
#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "hud/GUI.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/GUITools.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "ui/Table.h"
#include "ui/TableContainer.h"
#include "ui/TextElement.h"
#include "zx/bitmap.h"
#include "zx/input_manager.h"
#include "zx/input_manager_impl.h"
#include "zx/renderer.h"

namespace MyPsVitaGame {

namespace {
// Holds the steps that list screens have in common, as free functions that keep no state of their
// own and work on the root, table, context and mask the caller passes in. A screen calls
// beginListScreen first, adds its lists, then the mask and the rest of the frame, and ends with
// showListContext; leaveListScreen undoes this. In between, key, press and wheel events are turned
// into a row or a scroll position. Singletons such as the input manager and the renderer are
// checked for null before use.
const float LIST_SCROLL_SECONDS = 0.1f;
const float WHEEL_NOTCH_PIXELS = 5.0f;

// Without a renderer the canvas counts as 960 by 544, so the layout still has a usable size.
void canvasSize(float& w, float& h)
{
    const Zx::Renderer* renderer = Zx::Renderer::instance();
    w = renderer ? renderer->getResolutionWidth() : 960.0f;
    h = renderer ? renderer->getResolutionHeight() : 544.0f;
}
}  // namespace

void beginListScreen(Zx::IInputFilter* filter, Element& root)
{
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->addInputFilter(filter, false);
    float w = 0.0f;
    float h = 0.0f;
    canvasSize(w, h);
    root = Element(0.0f, 0.0f, w, h);
    insertImage(&root, 88, ZxRect(0.0f, 0.0f, w, h));
}

void leaveListScreen(Zx::IInputFilter* filter, MenuNavigationContext& context, Element& root, Zx::Bitmap*& mask)
{
    if (Zx::InputManager::instance())
        Zx::InputManager::instance()->removeInputFilter(filter);
    // The context goes first, while the buttons registered in it still exist; onCleanUp frees
    // them.
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->deactivateContext(&context);
    root.onCleanUp();
    // The tree holds an image that uses this bitmap, so the bitmap is deleted only after the tree.
    // Clearing the caller's pointer makes a second call harmless here, as deleting null does
    // nothing.
    delete mask;
    mask = nullptr;
}

// The container owns the new table, so the caller must not delete it and must drop the pointer
// once the tree has been cleaned up.
TableContainer* insertOwnedList(Element& root, Table*& table, const ZxRect& window, IDataSource* source)
{
    table = new Table();
    TableContainer* container = new TableContainer(table, 1);
    root.addChild(container, 1, 1);
    table->initialize(window, source, nullptr);
    table->setCursor(0);
    return container;
}

void insertListMask(Element& root, Zx::Bitmap* mask)
{
    if (!mask)
        return;
    float w = 0.0f;
    float h = 0.0f;
    canvasSize(w, h);
    // One unit larger than the canvas in both directions, for example 961 by 545, so the right and
    // bottom edges are covered.
    insertImage(&root, mask, ZxRect(0.0f, 0.0f, w + 1.0f, h + 1.0f));
}

void insertListRules(Element& root, float topX, float topWidth)
{
    insertImage(&root, 10, 1, ZxRect(topX, 121.0f, topWidth, 1.0f));
    // The bottom rule has a fixed place that suits a window from 123 with a height of 390: the
    // list ends at 513 and the rule lies at 514.
    insertImage(&root, 10, 1, ZxRect(324.0f, 514.0f, 580.0f, 1.0f));
}

TextElement* insertListTitle(Element& root, float x, int colour)
{
    // The title has no text yet; the caller sets it through the returned pointer, which stays
    // valid as long as root keeps its children.
    TextElement* title =
        new TextElement(nullptr, Zx::F::fs(44, (Zx::F::Aln)1, (Zx::BitmapFont::FontColor)colour), x, 40.0f, 0, 0);
    root.addChild(title, 1, 1);
    return title;
}

void addListNavigation(MenuNavigationContext& context, const ZxRect& window)
{
    context.addElement("table", NAV_AREA, nullptr, window);
    context.addCallback("scroll-up", nullptr, nullptr);
    context.addCallback("scroll-down", nullptr, nullptr);
    // The group links elements by name, so all three are added before it.
    context.setupVerticalGroup("scroll-up", "table", "scroll-down", nullptr);
}

void showListContext(MenuNavigationContext& context)
{
    // "table" must already be in the context, so addListNavigation has to run before this.
    context.setCurrentElement("table");
    if (MenuNavigationManager::instance())
        MenuNavigationManager::instance()->activateContext(&context);
}

void focusListsFor(const std::string& name, std::initializer_list<Table*> tables)
{
    for (Table* table : tables) {
        // A null entry stands for a list the screen has not built and is skipped.
        if (!table)
            continue;
        if (name == "table")
            table->focus(true);
        else
            table->blur();
    }
}

int pressedListItem(MenuNavigationContext& context, Table* table, const std::string& name, float x, float y,
                    int isPress)
{
    // Releases and other elements are turned away before the highlight is touched, so only a real
    // press moves it to the list.
    if (!table || name != "table" || !isPress)
        return -1;
    context.setCurrentElement("table");
    return table->getItemAt(x, y);
}

bool wheelMovesList(Table* table, const ZxRect& window, float x, float y, int wheelY)
{
    if (!table || !window.containsPoint(x, y))
        return false;
    // A negative wheelY moves the list further on: from position 100, a wheelY of -2 gives 100 +
    // 10 = 110.
    table->setPosition(table->getPosition() - wheelY * WHEEL_NOTCH_PIXELS);
    return true;
}

int listCursorStep(const std::string& name, int cursor, int count)
{
    int target = cursor;
    if (name == "scroll-up")
        target = cursor - 1;
    else if (name == "scroll-down")
        target = cursor + 1;
    // With 10 items and the cursor on 9, "scroll-down" asks for 10 and gives -1. An empty list
    // gives -1 for both names, as no target is below a count of 0.
    if (target == cursor || target < 0 || target >= count)
        return -1;
    return target;
}

int scrollListToItem(Table& table, MenuNavigationContext& context, int item)
{
    // The cursor is set first because scrollToCursor takes its goal from it.
    table.setCursor(item);
    context.disable();
    int scrolled = table.scrollToCursor(LIST_SCROLL_SECONDS);
    context.enable();
    return scrolled;
}

void backToPreviousScreenOrPlay()
{
    MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
    // Any state other than the menu state means that the screen was opened over play, where the
    // previous menu must not stay active.
    if (AppStateManager::getActiveStateIndex() != AppStateManager::STATE_MENU) {
        MenuManager::setIsActive(0);
        if (GUI::instance())
            GUI::instance()->updateNavigationContext();
    }
}

void pointerOnCanvas(float& x, float& y)
{
    int wx = 0;
    int wy = 0;
    if (Zx::InputSource* source = Zx::InputManagerImpl::inputSource())
        source->getMouseState(&wx, &wy);
    // Both results start at 0, so they are defined whatever the conversion does. Without an input
    // source, window position (0, 0) is converted.
    x = 0.0f;
    y = 0.0f;
    Zx::InputManagerImpl::windowToCanvas(wx, wy, &x, &y);
}

bool elementContains(const Element& element, float x, float y)
{
    float ex = element.m_x;
    float ey = element.m_y;
    // The aligned position replaces the raw one through the references, and the origin is added on
    // top of it.
    element.getAlignedPos(ex, ey);
    ex += element.m_originX;
    ey += element.m_originY;
    // Left and top edges belong to the element, right and bottom edges do not: at x 100 with width
    // 50, 100 is inside and 150 is outside. Two elements side by side therefore never both contain
    // a point.
    return x >= ex && x < ex + element.m_width && y >= ey && y < ey + element.m_height;
}

}  // namespace MyPsVitaGame
