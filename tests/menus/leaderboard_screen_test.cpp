// The leaderboard screen opened directly: with a service that answers with
// entries, and with the platform's own failing answers.

#include <gtest/gtest.h>

#include <cstring>

#include "menu_journey.h"
#include "menus/MenuLeaderboard.h"
#include "menus/MenuManager.h"
#include "ui/Button.h"
#include "ui/TableContainer.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;

namespace {

// Opens the leaderboard screen directly and checks its tabs, tables, cursor and scrolling against
// known answers. A case installs answeringService through ServiceGuard, then openBoard starts the
// game, sets the board and activates the screen, which makes it query the service; each query is
// recorded in s_queries. The last case installs no service, so the screen has to cope with the
// platform's failing answers. The service has to be in place before the screen opens.
struct Query {
    int board;
    NetworkManager::LeaderboardType type;
};
// Shared by the cases: answeringService appends to it and openBoard clears it, so counts start
// from zero at each opening through openBoard.
std::vector<Query> s_queries;

LeaderboardEntry entry(int rank, int score, const char* name, uint64_t id)
{
    LeaderboardEntry e;
    e.rank = rank;
    e.score = score;
    // Zeroing the whole name and copying at most one byte less than its size keeps it terminated;
    // a longer name is cut.
    std::memset(e.name, 0, sizeof(e.name));
    std::strncpy(e.name, name, sizeof(e.name) - 1);
    e.userId = id;
    return e;
}

// 40 global entries with the player (user id 0) at index 30; 3 friends.
// Entries are appended, as a service filling the caller's list would.
int answeringService(int board, NetworkManager::LeaderboardType type, std::vector<LeaderboardEntry>& entries)
{
    s_queries.push_back(Query{board, type});
    int count = type == NetworkManager::LEADERBOARD_GLOBAL ? 40 : 3;
    for (int i = 0; i < count; ++i) {
        // The player is index 30 in the global list and index 1 among friends. Rivals get ids from
        // 100 up, so none collides with the player's 0. Index 30 yields rank 31 and score 1000000
        // - 30 * 1000 = 970000.
        bool me = type == NetworkManager::LEADERBOARD_GLOBAL ? i == 30 : i == 1;
        entries.push_back(entry(i + 1, 1000000 - i * 1000, me ? "Me" : "Rival", me ? 0 : 100 + i));
    }
    // The same value is expected afterwards in m_loadState of both tabs.
    return 2;
}

bool openBoard(MenuJourney& j, int board)
{
    s_queries.clear();
    j.input().plugController("Xbox Wireless Controller");
    if (!j.startToMenus())
        return false;
    j.frames(1);
    // Set before the activation below, because opening the screen sends the queries for this
    // board. A board of 0 leaves m_boardId as the screen had it.
    if (board > 0)
        MenuLeaderboard::instance()->m_boardId = board;
    MenuManager::setActiveMenuId(MenuManager::MENU_LEADERBOARD, 1);
    j.frames(1);
    return MenuManager::getActiveMenuId() == MenuManager::MENU_LEADERBOARD;
}

MenuLeaderboard* screen() { return MenuLeaderboard::instance(); }

// Gives null when the table has no row at the index. The cast is unchecked, so ask only for text
// children: 1 is the rank, 2 the name and 3 the score, while child 0 is the marker shown on the
// player's row.
TextElement* rowText(Table& table, int index, int child)
{
    Element* row = table.getElementAtIndex(index);
    return row ? static_cast<TextElement*>(row->getChildAt(child)) : nullptr;
}


// The service is a static setting, so the destructor clears it even when a failed ASSERT leaves
// the case early. Declared ahead of the MenuJourney, it is destroyed after it and the service
// stays installed for the journey's whole life.
struct ServiceGuard {
    explicit ServiceGuard(NetworkManager::LeaderboardService s) { NetworkManager::setLeaderboardService(s); }
    ~ServiceGuard() { NetworkManager::setLeaderboardService(nullptr); }
};

}  // namespace

TEST(LeaderboardScreen, AnsweredQueriesFillBothTabsAndOpenAtThePlayersEntry)
{
    ServiceGuard service(answeringService);
    MenuJourney j;
    ASSERT_TRUE(openBoard(j, 7));
    ASSERT_EQ(2u, s_queries.size());
    EXPECT_EQ(7, s_queries[0].board);
    EXPECT_EQ(NetworkManager::LEADERBOARD_GLOBAL, s_queries[0].type);
    EXPECT_EQ(NetworkManager::LEADERBOARD_FRIENDS, s_queries[1].type);
    EXPECT_EQ(2, screen()->getTab(MenuLeaderboard::TAB_GLOBAL).m_loadState);
    EXPECT_EQ(2, screen()->getTab(MenuLeaderboard::TAB_FRIENDS).m_loadState);

    Table& global = screen()->getCurrentTable();
    EXPECT_EQ(40, global.getNumItems());
    EXPECT_EQ(30, global.getCursor());
    // With rows 50 high and a window of 390, row 30 covers 1500 to 1550. These two limits keep the
    // position between 1160 and 1500, which means the player's row is fully in view.
    EXPECT_LE(global.getPosition(), 30 * 50.0f);
    EXPECT_GE(global.getPosition() + 390.0f, 31 * 50.0f);
    ASSERT_NE(nullptr, rowText(global, 30, 2));
    EXPECT_STREQ("#31", rowText(global, 30, 1)->getText());
    EXPECT_STREQ("Me", rowText(global, 30, 2)->getText());
    EXPECT_STREQ("970,000", rowText(global, 30, 3)->getText());
    EXPECT_EQ(1, rowText(global, 30, 2)->m_style.color);
    EXPECT_EQ(0, rowText(global, 29, 2)->m_style.color);
    EXPECT_TRUE(global.getElementAtIndex(30)->getChildAt(0)->getIsVisible());
    EXPECT_FALSE(global.getElementAtIndex(29)->getChildAt(0)->getIsVisible());

    // The focus keys and skips move the cursor and keep it inside the list.
    j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(31, global.getCursor());
    // Calling the handler directly tests the skip without having to move the focus onto its
    // button.
    screen()->onButtonClicked("skip-to-bottom");
    EXPECT_EQ(39, global.getCursor());
    j.tap(SDL_SCANCODE_DOWN);
    // Down on the last of 40 rows stays at index 39.
    EXPECT_EQ(39, global.getCursor());
    screen()->onButtonClicked("skip-to-top");
    EXPECT_EQ(0, global.getCursor());
    EXPECT_FLOAT_EQ(0.0f, global.getPosition());
    screen()->onButtonClicked("skip-to-me");
    EXPECT_EQ(30, global.getCursor());
}

TEST(LeaderboardScreen, EachVisitQueriesAgainWithoutRepeatingRows)
{
    ServiceGuard service(answeringService);
    MenuJourney j;
    ASSERT_TRUE(openBoard(j, 3));
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    j.frames(1);
    MenuManager::setActiveMenuId(MenuManager::MENU_LEADERBOARD, 1);
    j.frames(1);
    // Two visits with two queries each.
    EXPECT_EQ(4u, s_queries.size());
    // The service appends to the list it is given, so the screen has to empty its entries and rows
    // before asking again; otherwise the second visit would show 80 global entries and 6 friends.
    EXPECT_EQ(40, screen()->getCurrentTable().getNumItems());
    EXPECT_EQ(40u, screen()->getTab(MenuLeaderboard::TAB_GLOBAL).m_entries.size());
    EXPECT_EQ(3u, screen()->getTab(MenuLeaderboard::TAB_FRIENDS).m_entries.size());
}

TEST(LeaderboardScreen, TheFriendsTabShowsItsOwnListAndItsButtonTurnsDisabled)
{
    ServiceGuard service(answeringService);
    MenuJourney j;
    ASSERT_TRUE(openBoard(j, 7));
    j.tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ("skip-to-bottom", MenuJourney::focused());
    j.tap(SDL_SCANCODE_UP);
    ASSERT_EQ("friends", MenuJourney::focused());
    // The second press lands on a button that is already disabled and must leave the tab and both
    // button states as they are.
    for (int press = 0; press < 2; ++press) {
        j.tap(SDL_SCANCODE_RETURN);
        EXPECT_EQ(MenuLeaderboard::TAB_FRIENDS, screen()->getCurrentTab());
        EXPECT_EQ(Button::STATE_DISABLED, screen()->getTabButton(MenuLeaderboard::TAB_FRIENDS)->m_state);
        EXPECT_EQ(Button::STATE_UP, screen()->getTabButton(MenuLeaderboard::TAB_GLOBAL)->m_state);
    }
    EXPECT_EQ(3, screen()->getCurrentTable().getNumItems());
    EXPECT_EQ(1, screen()->getCurrentTable().getCursor());
    EXPECT_TRUE(screen()->getTab(MenuLeaderboard::TAB_FRIENDS).m_tableContainer->getIsVisible());
    EXPECT_FALSE(screen()->getTab(MenuLeaderboard::TAB_GLOBAL).m_tableContainer->getIsVisible());
}

TEST(LeaderboardScreen, TheWheelScrollsTheShownListOnlyOverItsWindow)
{
    ServiceGuard service(answeringService);
    MenuJourney j;
    ASSERT_TRUE(openBoard(j, 7));
    // The screen opens scrolled to the player's entry, so the table below needs this to start from
    // position 0.
    screen()->onButtonClicked("skip-to-top");
    struct Case {
        int x, y, notches;
        float position;
    } cases[] = {{500, 300, -1, 5.0f}, {200, 300, -1, 5.0f}, {500, 300, -3, 20.0f}, {500, 300, 10, 0.0f}};
    for (const Case& c : cases) {
        j.wheel(c.x, c.y, c.notches);
        EXPECT_FLOAT_EQ(c.position, screen()->getCurrentTable().getPosition()) << c.x << "," << c.notches;
    }
}

TEST(LeaderboardScreen, ThePlatformsFailedAnswersLeaveBothListsEmptyAndInert)
{
    MenuJourney j;
    ASSERT_TRUE(openBoard(j, 0));
    // An opener that wrote nothing leaves the first board and its titles.
    EXPECT_EQ(1, screen()->m_boardId);
    EXPECT_EQ("Urban ", screen()->m_title);
    EXPECT_EQ("1 Pro", screen()->m_subtitle);
    EXPECT_EQ(3, screen()->getTab(MenuLeaderboard::TAB_GLOBAL).m_loadState);
    EXPECT_EQ(3, screen()->getTab(MenuLeaderboard::TAB_FRIENDS).m_loadState);
    Table& table = screen()->getCurrentTable();
    EXPECT_EQ(0, table.getNumItems());
    // An empty table has cursor -1, and none of the skips, keys, wheel turns or clicks below may
    // turn it into an index.
    EXPECT_EQ(-1, table.getCursor());
    for (const char* skip : {"skip-to-top", "skip-to-me", "skip-to-bottom"}) {
        screen()->onButtonClicked(skip);
        EXPECT_EQ(-1, table.getCursor()) << skip;
    }
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_UP);
    j.wheel(500, 300, -1);
    EXPECT_EQ(-1, table.getCursor());
    EXPECT_FLOAT_EQ(0.0f, table.getPosition());
    // A click in the window below every row selects nothing.
    j.click(500, 300);
    EXPECT_EQ(-1, table.getCursor());
    EXPECT_EQ(MenuManager::MENU_LEADERBOARD, MenuManager::getActiveMenuId());
}
