// The tutorial list: eight lesson rows in a scrolling list, each with a
// button that starts its lesson; the intro pop-up on the first visit.

#include "MenuTutorial.h"

#include "MenuListTools.h"
#include "MenuManager.h"
#include "MenuTools.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "ui/Button.h"
#include "ui/GUITools.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "ui/Table.h"
#include "ui/TextElement.h"
#include "zx/bitmap.h"
#include "zx/input_manager.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

// Shows the lessons as a scrolling table and starts the one whose row button fires. The table asks
// updateItem to fill its rows, and navigation events come back as names, which the handlers turn
// into a cursor move or a return to the previous menu. onUpdate then watches the row buttons,
// stores the chosen index as the current level and switches the application state. The element
// pointers are set only between onActivate and onDeactivate, so the handlers must not run outside
// that span.
const float MenuTutorial::ITEM_HEIGHT = 66.0f;
// Shared by the list, its mask, its navigation entry and the wheel test, so they stay aligned.
// Eight rows of 66 need 528 units and the area is 390 high, so the list has to scroll.
const ZxRect MenuTutorial::scrollArea(326.0f, 123.0f, 576.0f, 390.0f);

MenuTutorial MenuTutorial::s_Instance;

namespace {
const int TUTORIAL_INTRO_FLAG = 4;

// The row's children, in the order updateItem builds them.
enum RowChild { ROW_HIGHLIGHT = 0, ROW_TITLE = 1, ROW_BUTTON = 2 };

// A null row gives a null button, which callers must test. The cast is unchecked and holds only
// while updateItem adds the button as the third child.
Button* rowButton(Element* row)
{
    return row ? static_cast<Button*>(row->getChildAt(ROW_BUTTON)) : nullptr;
}
}  // namespace

MenuTutorial::MenuTutorial()
    : m_scrollMask(nullptr), m_backButton(nullptr), m_table(nullptr), m_tableContainer(nullptr),
      m_navigationContext(this)
{
}

void MenuTutorial::onActivate()
{
    // Strings are refreshed before the title and the rows read them.
    if (Lang::instance())
        Lang::instance()->updateStrings();
    beginListScreen(this, m_root);
    m_scrollMask = createScrollMask(scrollArea);
    m_tableContainer = insertOwnedList(m_root, m_table, scrollArea, this);
    m_table->focus(true);
    insertListMask(m_root, m_scrollMask);
    m_backButton = insertBackButton(m_root);
    insertListTitle(m_root, 325.0f, 0)->setText(menuText(17));
    insertListRules(m_root, 324.0f, 580.0f);

    // The context outlives a visit, so the old entries are cleared before the new elements are
    // registered. The group comes after its members because it refers to them by name.
    m_navigationContext.reset();
    m_navigationContext.addButton("back", m_backButton, 1);
    addListNavigation(m_navigationContext, scrollArea);
    m_navigationContext.setupHorizontalGroup("back", "table", nullptr);
    showListContext(m_navigationContext);
}

void MenuTutorial::updateItem(Table* table, Element* row, int index)
{
    // A row's children are built once, while it is still empty; later calls only refresh text and
    // states. The three insertions must keep the order of RowChild.
    if (row->getChildCount() == 0) {
        insertImage(row, 105, ZxRect(0.0f, 0.0f, row->m_width, row->m_height));
        row->addChild(new TextElement(nullptr, Zx::F::fs(22, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)0), 70.0f,
                                      ITEM_HEIGHT / 2.0f, 0, 0),
                      1, 1);
        insertFooterButton(row, 26, 7.0f, 7.0f, "", Zx::InputManager::BUTTON_NONE);
    }
    bool onCursor = index == table->getCursor();
    TextElement* title = static_cast<TextElement*>(row->getChildAt(ROW_TITLE));
    title->setPersistentText(Lang::instance() ? Lang::instance()->getTutTitle(index) : "");
    title->m_style = Zx::F::fs(22, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)(onCursor ? 1 : 0));
    // The highlight needs the list focus as well as the cursor. With "back" highlighted, the
    // cursor row keeps its title colour but loses this image.
    row->getChildAt(ROW_HIGHLIGHT)->show(onCursor && table->isFocused());
    rowButton(row)->m_state = onCursor ? Button::STATE_FOCUSED : Button::STATE_UP;
}

void MenuTutorial::onUpdate()
{
    m_root.onUpdate();

    float mouseX = 0.0f;
    float mouseY = 0.0f;
    pointerOnCanvas(mouseX, mouseY);

    Zx::InputManager* input = Zx::InputManager::instance();
    // The navigation element is the whole table, so a select press is passed on by hand: the
    // cursor row's button is marked fired and the loop below handles it in this same update. The
    // context test ignores presses while another context is active.
    if (MenuNavigationManager::activeContext() == &m_navigationContext && input &&
        input->isButtonPressed(Zx::InputManager::BUTTON_MENU_SELECT) &&
        m_navigationContext.getHighlightedElementName() == "table") {
        if (Button* button = rowButton(m_table->getElementAtIndex(m_table->getCursor())))
            button->m_state = Button::STATE_FIRED;
    }

    bool cursorVisible = Zx::TouchManager::instance() && Zx::TouchManager::instance()->isCursorVisible();
    for (int index = 0; index < LESSONS; ++index) {
        Button* button = rowButton(m_table->getElementAtIndex(index));
        if (!button)
            continue;
        if (button->m_state == Button::STATE_FIRED) {
            button->onFire();
            // The index is stored before the state switch, so the lesson is already chosen when
            // the tutorial state takes over.
            if (LevelPlayed::instance())
                LevelPlayed::instance()->setCurrentLevel(index);
            // Play starts: the list stays the active menu, untouched until
            // the menu state comes back and rebuilds it.
            AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
            return;
        }
        // Rows off the cursor are recomputed each time, with hover only while the pointer is
        // visible. On the cursor row only the up state is raised to focused, so other states are
        // left alone.
        if (index != m_table->getCursor())
            button->m_state = cursorVisible && elementContains(*button, mouseX, mouseY) ? Button::STATE_HOVER
                                                                                       : Button::STATE_UP;
        else if (button->m_state == Button::STATE_UP)
            button->m_state = Button::STATE_FOCUSED;
    }

    m_navigationContext.onUpdate();
    // Handling "back" can change the menu, and the intro must not be queued once this screen has
    // been left.
    if (MenuManager::getActiveMenu() != this)
        return;

    DataRecording* record = DataRecording::instance();
    // The flag is set as soon as the notice is queued, so later updates do not queue it again.
    // Without a record nothing is queued.
    if (record && record->m_helpShown[TUTORIAL_INTRO_FLAG] == 0) {
        PopUpManager::queueNotice(Lang::POPUP_TUTORIAL_INTRO, 19);
        record->m_helpShown[TUTORIAL_INTRO_FLAG] = 1;
    }
}

void MenuTutorial::onRender()
{
    m_root.onRender();
}

void MenuTutorial::onDeactivate()
{
    leaveListScreen(this, m_navigationContext, m_root, m_scrollMask);
    // These pointed at elements of the screen just left; the next onActivate creates new ones.
    m_table = nullptr;
    m_tableContainer = nullptr;
    m_backButton = nullptr;
}

void MenuTutorial::moveCursorTo(int item)
{
    scrollListToItem(*m_table, m_navigationContext, item);
}

void MenuTutorial::onMenuCallback(const std::string& name)
{
    int target = listCursorStep(name, m_table->getCursor(), m_table->getNumItems());
    // Item 0 is a valid target, so only a negative result means that the name was no cursor step.
    if (target >= 0)
        moveCursorTo(target);
}

void MenuTutorial::onButtonClicked(const std::string& name)
{
    if (name == "back")
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
}

void MenuTutorial::onElementHighlighted(const std::string& name, const std::string&)
{
    focusListsFor(name, {m_table});
}

void MenuTutorial::onElementClick(const std::string& name, float x, float y, int isPress)
{
    // A press only moves the cursor, and -1 means no row was hit. Starting a lesson goes through
    // the button's fired state in onUpdate.
    int item = pressedListItem(m_navigationContext, m_table, name, x, y, isPress);
    if (item != -1)
        moveCursorTo(item);
}

bool MenuTutorial::processMouseWheel(float x, float y, int, int wheelY)
{
    return wheelMovesList(m_table, scrollArea, x, y, wheelY);
}

}  // namespace MyPsVitaGame
