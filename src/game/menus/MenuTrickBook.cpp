// The trick book: the two tables of entries, the rows, the preview, the tabs,
// the cursor steps and the way back (to the pause menu when opened in play).

#include "MenuTrickBook.h"

#include <cstdio>

#include "MenuListTools.h"
#include "MenuManager.h"
#include "MenuTools.h"
#include "app/application.h"
#include "data/game_data.h"
#include "skater/PlayerTrick.h"
#include "ui/Button.h"
#include "ui/GUITools.h"
#include "ui/ImageElement.h"
#include "ui/Table.h"
#include "ui/TableContainer.h"
#include "ui/TextElement.h"
#include "zx/bitmap.h"
#include "zx/clock.h"
#include "zx/input_manager.h"

namespace MyPsVitaGame {

// Lists tricks and grinds in two tables over the same area, only one visible at a time, beside a
// player that previews the entry under the cursor. The tables ask getNumItems() and updateItem()
// for their rows, which come from the two arrays below. Key steps, wheel steps and clicks move the
// cursor and then refresh the preview. A cursor step may run whole frames of the main loop while
// it waits, during which the screen can be left; m_activation changes on entering and leaving, so
// code that resumes after such a wait can tell.
const ZxRect MenuTrickBook::scrollArea(276.0f, 123.0f, 630.0f, 390.0f);

// Columns: the index for GameData::getTricks(), the animation for the trick player, then up to
// three sprites of the controller sheet, -1 for an empty slot. {6, 24, 0, 20, 17} is entry 6 with
// animation 24 and three pictures. The row number is the table's item index, so reordering rows
// reorders the list.
const int MenuTrickBook::tricks[TRICK_ROWS][5] = {
    {1, 19, 0, -1, -1},   {1, 19, 2, -1, -1},   {4, 22, 1, -1, -1},   {10, 28, 6, -1, -1},  {13, 31, 4, -1, -1},
    {5, 23, 3, -1, -1},   {16, 34, 13, -1, -1}, {19, 37, 21, -1, -1}, {6, 24, 0, 20, 17},   {7, 25, 0, 20, 18},
    {11, 29, 1, 20, 17},  {12, 30, 1, 20, 18},  {17, 35, 3, 20, 17},  {18, 36, 3, 20, 18},  {2, 20, 11, -1, -1},
    {22, 40, 12, -1, -1}, {27, 45, 12, 20, 17}, {3, 21, 8, -1, -1},   {23, 41, 9, -1, -1},  {28, 46, 9, 20, 18},
    {24, 42, 7, -1, -1},  {26, 44, 14, -1, -1}, {25, 43, 10, -1, -1}, {31, 49, 5, -1, -1},  {32, 50, 16, -1, -1},
    {30, 48, 14, 20, 17}, {29, 47, 7, 20, 18},
};

// Same columns as tricks, but updateTrickPlayer() passes these animations on with 0 instead of 1
// as the second argument.
const int MenuTrickBook::grinds[GRIND_ROWS][5] = {
    {38, 9, 0, -1, -1},  {39, 51, 2, -1, -1}, {37, 7, 1, -1, -1},  {36, 6, 3, -1, -1},
    {43, 52, 2, 20, 17}, {41, 53, 1, 20, 17}, {40, 54, 3, 20, 17}, {45, 57, 1, 20, 18},
    {42, 56, 0, 20, 17}, {46, 8, 0, 20, 18},  {47, 55, 2, 20, 18},
};

MenuTrickBook MenuTrickBook::s_Instance;

namespace {
const uint64_t STEP_WAIT_MS = 100;
// Positions among a row's children, fixed by the order in which updateItem() adds them: picture,
// name, then three inputs at 2, 3 and 4.
enum RowChild { ROW_HIGHLIGHT = 0, ROW_NAME = 1, ROW_FIRST_INPUT = 2 };
}  // namespace

MenuTrickBook::MenuTrickBook()
    : m_scrollMask(nullptr), m_controllerSheet(nullptr), m_backButton(nullptr), m_tricksTabButton(nullptr),
      m_grindsTabButton(nullptr), m_tricksContainer(nullptr), m_grindsContainer(nullptr), m_tricksTable(nullptr),
      m_grindsTable(nullptr), m_activeTab(TAB_TRICKS), m_navigationContext(this), m_pendingWheelSteps(0),
      m_activation(0)
{
}

namespace {
// Keyboard keys without a controller, else the controller's own buttons.
const Zx::Spritesheet* deviceSheet()
{
    return getSpritesheet(!Zx::InputManager::gamepadConnected() ? 109 : (Zx::InputManager::gamepadXbox() ? 92 : 74));
}
}  // namespace

void MenuTrickBook::updateControllerSprite()
{
    // Kept so that onUpdate() can compare it with the present device and notice a change.
    m_controllerSheet = deviceSheet();
}

int MenuTrickBook::getNumItems(const Table* table) const
{
    // The null test matters: while the screen is inactive both members are null, and a null table
    // would otherwise match and report rows.
    if (table && table == m_tricksTable)
        return TRICK_ROWS;
    if (table && table == m_grindsTable)
        return GRIND_ROWS;
    return 0;
}

void MenuTrickBook::onActivate()
{
    // Marks a new visit, so a step still waiting from an earlier one won't carry on in this one.
    ++m_activation;
    m_pendingWheelSteps = 0;
    beginListScreen(this, m_root);
    // Chosen before the lists exist, because updateItem() takes the input pictures from this
    // sheet.
    updateControllerSprite();
    m_trickPlayer.onLoad();
    m_trickPlayer.setCurrentTrickAnimationName(tricks[0][1], 1);
    m_scrollMask = createScrollMask(scrollArea);
    m_tricksContainer = insertOwnedList(m_root, m_tricksTable, scrollArea, this);
    m_grindsContainer = insertOwnedList(m_root, m_grindsTable, scrollArea, this);
    m_grindsContainer->hide();
    insertListMask(m_root, m_scrollMask);
    insertListRules(m_root, 34.0f, 870.0f);
    m_backButton = insertBackButton(m_root);
    insertListTitle(m_root, 325.0f, 0)->setText(menuText(31));
    m_tricksTabButton = insertTabButton(&m_root, 35.0f, 40.0f, menuText(32));
    // The tab being shown is the disabled one. It is set directly because setActiveTab() also
    // touches the grinds button, which is only made on the next line.
    m_tricksTabButton->m_state = Button::STATE_DISABLED;
    m_grindsTabButton = insertTabButton(&m_root, 130.0f, 40.0f, menuText(33));
    m_activeTab = TAB_TRICKS;

    m_navigationContext.reset();
    m_navigationContext.addButton("tricks", m_tricksTabButton, 1);
    m_navigationContext.addButton("grinds", m_grindsTabButton, 1);
    m_navigationContext.addButton("back", m_backButton, 1);
    addListNavigation(m_navigationContext, scrollArea);
    m_navigationContext.setupHorizontalGroup("tricks", "grinds", "table", nullptr);
    m_navigationContext.setupVerticalGroup("tricks", "back", nullptr);
    // The vertical group pairs only tricks with back, so the way down from grinds is set by hand.
    if (MenuNavigationElement* grindsTab = m_navigationContext.findElement("grinds"))
        grindsTab->m_down = "back";
    if (MenuNavigationElement* back = m_navigationContext.findElement("back"))
        back->m_right = "table";
    showListContext(m_navigationContext);
}

void MenuTrickBook::updateItem(Table* table, Element* row, int index)
{
    // An empty row gets its children once; later calls for the same row only refresh them. The
    // input pictures start at x 365, 460 and 555.
    if (row->getChildCount() == 0) {
        insertImage(row, 129, ZxRect(0.0f, 0.0f, 630.0f, 100.0f));
        row->addChild(new TextElement("", Zx::F::fs(22, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)0), 65.0f, 50.0f,
                                      0, 0),
                      1, 1);
        for (int i = 0; i < 3; ++i)
            insertImage(row, 120, ZxRect(365.0f + 95.0f * i, 7.0f, 85.0f, 85.0f));
    }
    int count = getNumItems(table);
    // Out of range, the row keeps its children but their content isn't touched.
    if (index < 0 || index >= count)
        return;
    // A table that is neither of the two has a count of 0 and has already returned, so the other
    // case here is the tricks table.
    const int* entry = table == m_grindsTable ? grinds[index] : tricks[index];
    bool onCursor = index == table->getCursor();
    TextElement* name = static_cast<TextElement*>(row->getChildAt(ROW_NAME));
    name->m_style = Zx::F::fs(22, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)(onCursor ? 1 : 0));
    // The highlight needs both cursor and focus, while the name's colour follows the cursor alone.
    // The chosen entry thus stays marked when focus moves to the tabs.
    row->getChildAt(ROW_HIGHLIGHT)->show(onCursor && table->isFocused());
    PlayerTrick* trick = GameData::instance() ? GameData::instance()->getTricks(entry[0]) : nullptr;
    name->setPersistentText(trick ? trick->name : "");
    for (int i = 0; i < 3; ++i) {
        ImageElement* input = static_cast<ImageElement*>(row->getChildAt(ROW_FIRST_INPUT + i));
        int sprite = entry[2 + i];
        // Empty slots are written too, since the row may have shown another entry before. For {1,
        // 19, 0, -1, -1} the first slot shows a picture and the other two get sprite 0 of sheet
        // 120.
        input->m_image = sprite < 0 ? Element::Image(getSpritesheet(120), 0)
                                    : Element::Image(m_controllerSheet, (unsigned)sprite);
    }
}

Table* MenuTrickBook::getCurrentTable() const
{
    return m_activeTab == TAB_GRINDS ? m_grindsTable : m_tricksTable;
}

void MenuTrickBook::updateTrickPlayer()
{
    Table* table = getCurrentTable();
    int c = table ? table->getCursor() : -1;
    // With no valid cursor the preview keeps its present animation.
    if (c < 0 || c >= getNumItems(table))
        return;
    if (m_activeTab == TAB_GRINDS)
        m_trickPlayer.setCurrentTrickAnimationName(grinds[c][1], 0);
    else
        m_trickPlayer.setCurrentTrickAnimationName(tricks[c][1], 1);
}

void MenuTrickBook::setActiveTab(Tab tab)
{
    bool grindsShown = tab == TAB_GRINDS;
    m_tricksTabButton->m_state = grindsShown ? Button::STATE_UP : Button::STATE_DISABLED;
    m_grindsTabButton->m_state = grindsShown ? Button::STATE_DISABLED : Button::STATE_UP;
    m_tricksContainer->show(!grindsShown);
    m_grindsContainer->show(grindsShown);
    // Set before updateTrickPlayer(), which finds its table through m_activeTab.
    m_activeTab = tab;
    updateTrickPlayer();
}

void MenuTrickBook::stepCursorTo(int target)
{
    Table* table = getCurrentTable();
    // Remembered because the loop below can run frames in which this screen is deactivated and its
    // tables dropped.
    unsigned activation = m_activation;
    table->setCursor(target);
    // Navigation is disabled and input muted for the length of the step, so the frames run
    // meanwhile don't take further presses.
    m_navigationContext.disable();
    Zx::InputManager* input = Zx::InputManager::instance();
    if (input)
        input->mute(1);
    if (!table->scrollToCursor(0.1f)) {
        // The wait in clock ticks: at 1,000,000 ticks a second it is 100,000, a tenth of a second.
        // Multiplying before dividing keeps the integer precision. The wait is skipped when
        // scrollToCursor() returns true.
        uint64_t end = Zx::Clock::counter() + Zx::Clock::frequency() * STEP_WAIT_MS / 1000;
        while (Zx::Clock::counter() < end && activation == m_activation)
            Application::instance()->runLoopIteration();
    }
    // Unmuted even if the screen was left meanwhile, as the input manager is shared with the other
    // screens.
    if (input)
        input->mute(0);
    // After a change of visit neither the context nor the preview belongs to this step any more,
    // so both are left alone.
    if (activation != m_activation)
        return;
    m_navigationContext.enable();
    updateTrickPlayer();
}

void MenuTrickBook::onMenuCallback(const std::string& name)
{
    Table* table = getCurrentTable();
    if (!table)
        return;
    int target = listCursorStep(name, table->getCursor(), getNumItems(table));
    // A negative target means there is no step to make.
    if (target >= 0)
        stepCursorTo(target);
}

bool MenuTrickBook::processMouseWheel(float x, float y, int, int wheelY)
{
    if (!scrollArea.containsPoint(x, y))
        return false;
    // Steps are only counted here and carried out by onUpdate(). Two notches up give -2, and a
    // notch down then brings it to -1, so opposite turns cancel out.
    if (wheelY > 0)
        --m_pendingWheelSteps;
    else if (wheelY < 0)
        ++m_pendingWheelSteps;
    return true;
}

void MenuTrickBook::onElementClick(const std::string& name, float x, float y, int isPress)
{
    Table* table = getCurrentTable();
    int item = pressedListItem(m_navigationContext, table, name, x, y, isPress);
    // Refuses a press that hit no item or lies past the last row.
    if (item == -1 || item >= getNumItems(table))
        return;
    unsigned activation = m_activation;
    scrollListToItem(*table, m_navigationContext, item);
    // If the screen was left during the scroll, the preview isn't touched.
    if (activation == m_activation)
        updateTrickPlayer();
}

void MenuTrickBook::onElementHighlighted(const std::string& name, const std::string&)
{
    focusListsFor(name, {m_tricksTable, m_grindsTable});
}

void MenuTrickBook::onButtonClicked(const std::string& name)
{
    if (name == "back") {
        // Returns at once, since this call may lead away from the screen.
        backToPreviousScreenOrPlay();
        return;
    }
    if (name == "tricks" || name == "grinds") {
        setActiveTab(name == "tricks" ? TAB_TRICKS : TAB_GRINDS);
        // Puts the highlight on the tab just opened.
        m_navigationContext.setCurrentElement(name);
    }
}

void MenuTrickBook::onUpdate()
{
    unsigned activation = m_activation;
    m_root.onUpdate();
    m_trickPlayer.onUpdate();
    m_navigationContext.onUpdate();
    // Any of the three updates above may have led to another menu; the wheel steps and table
    // refreshes below need this one still open.
    if (activation != m_activation || MenuManager::getActiveMenu() != this)
        return;
    // The wheel's steps run their waits here, not inside the event pump.
    while (m_pendingWheelSteps != 0 && activation == m_activation) {
        bool up = m_pendingWheelSteps < 0;
        // Counted off before the step runs. The step can run nested frames that reach this loop
        // again, and a step still counted there would be made twice.
        m_pendingWheelSteps += up ? 1 : -1;
        // The steps act on the list, so the highlight moves there first, even from a tab or the
        // back button.
        m_navigationContext.setCurrentElement("table");
        onMenuCallback(up ? "scroll-up" : "scroll-down");
    }
    if (activation != m_activation)
        return;
    // A controller plugged in or out this frame: the device event comes
    // after the input update that would flag the change, so the device is
    // asked directly and the pictures change in the same frame.
    if (deviceSheet() != m_controllerSheet) {
        updateControllerSprite();
        // Both lists are refreshed, the hidden one too, so switching tabs doesn't bring up
        // pictures of the old device.
        m_tricksTable->updateAll();
        m_grindsTable->updateAll();
    }
}

void MenuTrickBook::onRender()
{
    m_root.onRender();
    m_trickPlayer.onRender();
    m_navigationContext.onRender();
}

void MenuTrickBook::onDeactivate()
{
    // Changed first, so that a cursor step waiting further up the call stack ends its wait and
    // leaves this screen alone.
    ++m_activation;
    printf("trickbook deactivated\n");
    leaveListScreen(this, m_navigationContext, m_root, m_scrollMask);
    // With the tables null, getCurrentTable() returns null and a late onMenuCallback() does
    // nothing.
    m_tricksTable = m_grindsTable = nullptr;
    m_tricksContainer = m_grindsContainer = nullptr;
    m_backButton = m_tricksTabButton = m_grindsTabButton = nullptr;
    m_trickPlayer.onCleanup();
}

}  // namespace MyPsVitaGame
