// The leaderboard screen: rows of rank, name and score per tab, the one-time
// queries, tabs, skip buttons, focus keys, clicks and the wheel.

#include "MenuLeaderboard.h"

#include <cstring>

#include "MenuListTools.h"
#include "MenuManager.h"
#include "MenuTools.h"
#include "ui/Button.h"
#include "ui/GUITools.h"
#include "ui/ImageElement.h"
#include "ui/TableContainer.h"
#include "ui/TextElement.h"
#include "zx/bitmap.h"
#include "zx/common.h"
#include "zx/input_manager.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

// Shows one leaderboard as two lists, global and friends, of which one is visible. Activation
// builds the whole element tree and points both lists at an empty vector; the first updates then
// run the global query and after it the friends query, each filling its own tab. Every jump of the
// cursor, whether from a key, a click or a skip button, ends in moveCursorTo, which scrolls the
// visible list. The tree owns the buttons and containers, so their pointers hold only from
// onActivate to onDeactivate, while the two tables and their data sources are members and outlive
// it.
const ZxRect MenuLeaderboard::g_window(325.0f, 123.0f, 580.0f, 390.0f);

MenuLeaderboard MenuLeaderboard::s_Instance;

namespace {
// Both tabs show this until their own query succeeds.
const std::vector<LeaderboardEntry> s_noEntries;

// Child indices within a row. They must match the order in which updateItem adds the children,
// because the casts there rely on it.
enum RowChild { ROW_HIGHLIGHT = 0, ROW_RANK = 1, ROW_NAME = 2, ROW_SCORE = 3 };
}  // namespace

// Gives the index of the first entry with the player's own id, or -1 when there is no data or the
// player is not listed. Callers treat -1 as no jump.
int MenuLeaderboard::DataSource::findMine() const
{
    if (!m_pEntries)
        return -1;
    for (size_t i = 0; i < m_pEntries->size(); ++i)
        if ((*m_pEntries)[i].userId == m_myUserId)
            return (int)i;
    return -1;
}

// Fills one visible row for the entry at index. The children are built the first time a row comes
// in without any; later calls only change texts, colour and highlight, so everything that depends
// on the entry has to be set again on each call.
void MenuLeaderboard::DataSource::updateItem(Table* table, Element* row, int index)
{
    if (row->getChildCount() == 0) {
        // The highlight goes in first so that it lies behind the three texts; it covers the full
        // row.
        insertImage(row, 105, 1, ZxRect(0.0f, 0.0f, row->m_width, row->m_height));
        row->addChild(new TextElement(nullptr, Zx::F::fs(20, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)0), 10.0f,
                                      25.0f, 0, 0),
                      1, 1);
        row->addChild(new TextElement(nullptr, Zx::F::fs(20, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)0), 140.0f,
                                      25.0f, 0, 0),
                      1, 1);
        row->addChild(new TextElement(nullptr, Zx::F::fs(20, (Zx::F::Aln)66, (Zx::BitmapFont::FontColor)0), 565.0f,
                                      25.0f, 0, 0),
                      1, 1);
    }
    // An index outside the entries leaves the row as it is, with its children already in place for
    // a later call.
    if (!m_pEntries || index < 0 || index >= (int)m_pEntries->size())
        return;
    const LeaderboardEntry& entry = (*m_pEntries)[index];
    TextElement* rank = static_cast<TextElement*>(row->getChildAt(ROW_RANK));
    TextElement* name = static_cast<TextElement*>(row->getChildAt(ROW_NAME));
    TextElement* score = static_cast<TextElement*>(row->getChildAt(ROW_SCORE));
    rank->setPersistentText(va("#%d", entry.rank));
    // The name field may come without its terminator.
    name->setPersistentText(std::string(entry.name, strnlen(entry.name, sizeof(entry.name))).c_str());
    score->setPersistentText(formatWithCommas(entry.score).c_str());
    // The highlight needs both the cursor and the focus, so it goes out when the player moves from
    // the list to a button.
    row->getChildAt(ROW_HIGHLIGHT)->show(index == table->getCursor() && table->isFocused());
    // Colour 1 marks the player's own name. The style is written for other entries too, since the
    // same row may have shown the player before.
    name->m_style = Zx::F::fs(20, (Zx::F::Aln)65, (Zx::BitmapFont::FontColor)(entry.userId == m_myUserId ? 1 : 0));
}

MenuLeaderboard::MenuLeaderboard()
    : m_boardId(1), m_title("Urban "), m_subtitle("1 Pro"), m_scrollMask(nullptr), m_backButton(nullptr),
      m_globalTabButton(nullptr), m_friendsTabButton(nullptr), m_skipToTopButton(nullptr), m_skipToMeButton(nullptr),
      m_skipToBottomButton(nullptr), m_navigationContext(this), m_currentTab(TAB_GLOBAL)
{
}

void MenuLeaderboard::onActivate()
{
    // This assigns a new root element, so it has to run before any child is added.
    beginListScreen(this, m_root);
    // State 0 means not asked yet, so each activation queries both boards again.
    m_globalTable.m_loadState = 0;
    m_friendsTable.m_loadState = 0;
    // The 0 keeps the table out of the container's ownership, as the table is a member of this
    // screen; insertOwnedList passes 1 for a table made with new.
    m_globalTable.m_tableContainer = new TableContainer(&m_globalTable.m_table, 0);
    m_root.addChild(m_globalTable.m_tableContainer, 1, 1);
    m_friendsTable.m_tableContainer = new TableContainer(&m_friendsTable.m_table, 0);
    m_friendsTable.m_tableContainer->hide();
    m_root.addChild(m_friendsTable.m_tableContainer, 1, 1);
    m_scrollMask = createScrollMask(g_window);
    // The mask follows both containers so that it covers rows sticking out of the window; the
    // rules, buttons and titles come after it and stay visible.
    insertListMask(m_root, m_scrollMask);
    insertListRules(m_root, 34.0f, 870.0f);
    m_backButton = insertBackButton(m_root);
    m_globalTabButton = insertTabButton(&m_root, 35.0f, 40.0f, menuText(112));
    // A disabled tab button marks the tab that is open, and setCurrentTab keeps to the same
    // convention.
    m_globalTabButton->m_state = Button::STATE_DISABLED;
    m_friendsTabButton = insertTabButton(&m_root, 130.0f, 40.0f, menuText(113));
    m_skipToTopButton = insertButtonWithIcon(&m_root, 133, 134, ZxRect(35.0f, 140.0f, 60.0f, 59.0f));
    m_skipToMeButton = insertButtonWithIcon(&m_root, 133, 135, ZxRect(88.0f, 140.0f, 60.0f, 59.0f));
    m_skipToBottomButton = insertButtonWithIcon(&m_root, 133, 136, ZxRect(141.0f, 140.0f, 60.0f, 59.0f));
    TextElement* title = insertListTitle(m_root, 325.0f, 0);
    title->setPersistentText(m_title.c_str());
    // The subtitle starts where the title ends, so the title's text must be set before its width
    // is read. A title 120 wide puts the subtitle at 325 + 120 = 445.
    insertListTitle(m_root, 325.0f + title->getTextWidth(), 1)->setPersistentText(m_subtitle.c_str());

    m_currentTab = TAB_GLOBAL;
    for (TableStuff* tab : {&m_globalTable, &m_friendsTable}) {
        // The source gets its data before initialize, which asks it for rows. Entries kept from an
        // earlier visit stay out of sight until the new query succeeds.
        tab->m_dataSource.setData(s_noEntries, NetworkManager::getMyUserid());
        tab->m_table.initialize(g_window, &tab->m_dataSource, nullptr);
        // Both lists start focused, in line with "table" being the element highlighted at the end
        // of this method.
        tab->m_table.focus(true);
    }

    m_navigationContext.reset();
    m_navigationContext.addButton("global", m_globalTabButton, 1);
    m_navigationContext.addButton("friends", m_friendsTabButton, 1);
    m_navigationContext.addButton("skip-to-top", m_skipToTopButton, 1);
    m_navigationContext.addButton("skip-to-me", m_skipToMeButton, 1);
    m_navigationContext.addButton("skip-to-bottom", m_skipToBottomButton, 1);
    m_navigationContext.addButton("back", m_backButton, 1);
    addListNavigation(m_navigationContext, g_window);
    m_navigationContext.setupHorizontalGroup("global", "friends", "table", nullptr);
    m_navigationContext.setupHorizontalGroup("skip-to-top", "skip-to-me", "skip-to-bottom", "table", nullptr);
    m_navigationContext.setupVerticalGroup("global", "skip-to-me", "back", nullptr);
    // Sets one neighbour of a named element. Only the first letter of dir counts: r is right, u is
    // up and anything else is down. Unknown names are ignored.
    auto link = [this](const char* name, const char* dir, const char* to) {
        MenuNavigationElement* e = m_navigationContext.findElement(name);
        if (!e)
            return;
        std::string* slot = dir[0] == 'r' ? &e->m_right : dir[0] == 'u' ? &e->m_up : &e->m_down;
        *slot = to;
    };
    // These links come after the groups because they adjust single neighbours that the groups have
    // set or left open.
    link("friends", "right", "table");
    link("friends", "down", "skip-to-me");
    link("back", "right", "table");
    link("back", "up", "skip-to-me");
    link("skip-to-top", "up", "global");
    link("skip-to-top", "down", "back");
    link("skip-to-bottom", "up", "friends");
    link("skip-to-bottom", "down", "back");
    showListContext(m_navigationContext);
}

// Runs a tab's query once per activation and tells whether it has finished, well or not.
// m_loadState goes from 0 (not asked) to 1 (running), then to 2 (loaded) or 3 (failed). It is 1
// before the query starts, so a call made meanwhile would return false and not ask again.
bool MenuLeaderboard::loadTableStuff(int board, NetworkManager::LeaderboardType type, TableStuff& tab)
{
    if (tab.m_loadState == 0) {
        tab.m_loadState = 1;
        // A tab's list starts empty for each query, so no rows repeat.
        tab.m_entries.clear();
        int result = NetworkManager::queryLeaderboardData(board, type, tab.m_entries);
        if (result == 2) {
            tab.m_loadState = 2;
            tab.m_dataSource.setData(tab.m_entries, NetworkManager::getMyUserid());
            // The focus is read before the table is initialized again and then restored, because
            // the player may already have moved to a button.
            bool focused = tab.m_table.isFocused();
            tab.m_table.initialize(g_window, &tab.m_dataSource, nullptr);
            tab.m_table.focus(focused);
            int mine = tab.m_dataSource.findMine();
            if (mine >= 0) {
                tab.m_table.setCursor(mine);
                Zx::InputManager* input = Zx::InputManager::instance();
                Zx::TouchManager* touch = Zx::TouchManager::instance();
                // The scroll to the player's own row takes 0.1 s. Navigation, input and touch are
                // switched off around it so that nothing pressed meanwhile moves the cursor, and
                // each one must be switched on again afterwards.
                m_navigationContext.disable();
                if (input)
                    input->mute(1);
                if (touch)
                    touch->mute(true);
                tab.m_table.scrollToCursor(0.1f);
                m_navigationContext.enable();
                if (input)
                    input->mute(0);
                if (touch)
                    touch->mute(false);
            }
        } else {
            tab.m_loadState = 3;
        }
    }
    // A failed query counts as finished too, so a failing global board does not hold back the
    // friends board.
    return tab.m_loadState > 1;
}

void MenuLeaderboard::onUpdate()
{
    m_root.onUpdate();
    if (loadTableStuff(m_boardId, NetworkManager::LEADERBOARD_GLOBAL, m_globalTable))
        loadTableStuff(m_boardId, NetworkManager::LEADERBOARD_FRIENDS, m_friendsTable);
    // Loading can include a scroll that lasts some time, so the screen checks that it is still the
    // active menu before it handles navigation.
    if (MenuManager::getActiveMenu() != this)
        return;
    m_navigationContext.onUpdate();
}

void MenuLeaderboard::onRender()
{
    m_root.onRender();
    m_navigationContext.onRender();
}

void MenuLeaderboard::onDeactivate()
{
    leaveListScreen(this, m_navigationContext, m_root, m_scrollMask);
    // leaveListScreen has freed the tree, so every pointer into it is cleared here.
    m_globalTable.m_tableContainer = nullptr;
    m_friendsTable.m_tableContainer = nullptr;
    m_backButton = m_globalTabButton = m_friendsTabButton = nullptr;
    m_skipToTopButton = m_skipToMeButton = m_skipToBottomButton = nullptr;
}

// Switches by showing one container and hiding the other, so each tab keeps its own cursor and
// scroll position.
void MenuLeaderboard::setCurrentTab(Tab tab)
{
    if (tab == m_currentTab)
        return;
    m_globalTabButton->m_state = tab == TAB_GLOBAL ? Button::STATE_DISABLED : Button::STATE_UP;
    m_globalTable.m_tableContainer->show(tab == TAB_GLOBAL);
    m_friendsTabButton->m_state = tab == TAB_FRIENDS ? Button::STATE_DISABLED : Button::STATE_UP;
    m_friendsTable.m_tableContainer->show(tab == TAB_FRIENDS);
    m_currentTab = tab;
}

void MenuLeaderboard::moveCursorTo(int item)
{
    scrollListToItem(getCurrentTable(), m_navigationContext, item);
}

void MenuLeaderboard::onButtonClicked(const std::string& name)
{
    if (name == "back") {
        backToPreviousScreenOrPlay();
        return;
    }
    if (name == "global" || name == "friends") {
        setCurrentTab(name == "global" ? TAB_GLOBAL : TAB_FRIENDS);
        m_navigationContext.setCurrentElement(name);
        return;
    }
    TableStuff& tab = getCurrentTableStuff();
    int count = tab.m_dataSource.getNumItems(&tab.m_table);
    // -1 means no jump. With 12 entries the bottom is 11; with none, top and bottom both give -1,
    // as does skip-to-me for a player who is not listed.
    int target = -1;
    if (name == "skip-to-top")
        target = count > 0 ? 0 : -1;
    else if (name == "skip-to-bottom")
        target = count - 1;
    else if (name == "skip-to-me")
        target = tab.m_dataSource.findMine();
    if (target >= 0)
        moveCursorTo(target);
}

void MenuLeaderboard::onMenuCallback(const std::string& name)
{
    Table& table = getCurrentTable();
    int target = listCursorStep(name, table.getCursor(), table.getNumItems());
    if (target >= 0)
        moveCursorTo(target);
}

void MenuLeaderboard::onElementHighlighted(const std::string& name, const std::string&)
{
    // The hidden tab's table follows the focus as well, so both agree when the tab changes.
    focusListsFor(name, {&m_globalTable.m_table, &m_friendsTable.m_table});
}

void MenuLeaderboard::onElementClick(const std::string& name, float x, float y, int isPress)
{
    int item = pressedListItem(m_navigationContext, &getCurrentTable(), name, x, y, isPress);
    if (item != -1)
        moveCursorTo(item);
}

bool MenuLeaderboard::processMouseWheel(float x, float y, int, int wheelY)
{
    return wheelMovesList(&getCurrentTable(), g_window, x, y, wheelY);
}

}  // namespace MyPsVitaGame
