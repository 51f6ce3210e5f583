// The daily-challenge panel: shown only from its launcher, the day's level,
// the score column of each case, numbers formatted once, and a daily board
// outside the ranking cache read as not cached.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_fixture.h"
#include "hud/DailyGrindGUI.h"
#include "ui/PopUpManager.h"
#include "zx/network_manager.h"

using namespace MyPsVitaGame;
using TestSupport::HudTest;

namespace {

// Drives the daily panel through show and onNetworkUpdate and reads back what its columns and
// buffers hold. The record supplies the day, the attempt flags, the own rank and the leader of
// each board, and SetUp keeps the index of today's board so tests can fill that entry. After
// changing the record a test must call one of the two methods again before it looks at the panel.
class DailyTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        panel = DailyGrindGUI::instance();
        ASSERT_NE(nullptr, panel);
        // show does nothing unless this menu is active, so every test starts from it.
        MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
        board = NetworkManager::getDailyGrindIndex();
    }

    std::vector<std::string> columnTexts()
    {
        std::vector<std::string> out;
        // Type 2 marks text elements; the check has to come before the cast, since the column may
        // hold other kinds of children.
        for (Element* e : panel->m_scoreColumn.m_children)
            if (e->m_elementType == 2)
                out.push_back(static_cast<TextElement*>(e)->getText());
        return out;
    }

    DailyGrindGUI* panel = nullptr;
    int board = 0;
};

}  // namespace

TEST_F(DailyTest, ShowActsOnlyFromTheLauncher)
{
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 0);
    // Level 9 and the cleared help flag are markers: if show acted under the wrong menu, it would
    // change them.
    level->setCurrentLevel(9);
    rec->m_helpShown[3] = 0;
    panel->show();
    EXPECT_EQ(9u, level->getCurrentLevel());
    EXPECT_EQ(0, rec->m_helpShown[3]);
    EXPECT_EQ(0, panel->m_panel.getIsVisible());

    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
    PopUpManager::instance()->onReset();
    panel->show();
    EXPECT_EQ((unsigned)DailyGrindGUI::levelOfDay(NetworkManager::getDaysSinceLaunch()), level->getCurrentLevel());
    EXPECT_EQ(1, rec->m_helpShown[3]);
    EXPECT_EQ(1, panel->m_panel.getIsVisible());
    // The pop-up may still be queued or already be on screen, so both are added up to count it
    // once either way.
    EXPECT_EQ(1, PopUpManager::instance()->getQueueSize() + (PopUpManager::instance()->isShowing() ? 1 : 0));
    // The introduction only once.
    panel->show();
    EXPECT_EQ(1, PopUpManager::instance()->getQueueSize() + (PopUpManager::instance()->isShowing() ? 1 : 0));
}

TEST_F(DailyTest, DayOfTheCycleNeverGoesNegative)
{
    // The levels repeat every 51 days: day 52 gives 5 like day 1, and 10000 = 196 * 51 + 4 gives
    // the level of day 4. A negative day counts as day 0 and does not wrap round.
    struct Case {
        int days;
        int level;
    } cases[] = {{-3, 42}, {0, 42}, {1, 5}, {17, 5}, {50, 31}, {51, 42}, {52, 5}, {10000, 40}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, DailyGrindGUI::levelOfDay(c.days)) << c.days;
}

TEST_F(DailyTest, ArmedAttemptShowsTheOneChanceBoxInsteadOfTheColumns)
{
    rec->m_dailyDay = NetworkManager::getDaysSinceLaunch();
    rec->m_dailyTimeUp = 0;
    rec->m_dailyDoneToday = 0;
    rec->m_dailyOfficialAttempt = 1;
    panel->show();
    EXPECT_EQ(1, panel->m_oneChanceBox.getIsVisible());
    EXPECT_EQ(0, panel->m_scoreColumn.getIsVisible());
    EXPECT_EQ(1, panel->m_oneChanceBox.getChildCount());
    // Only this flag changes between the two calls, so it alone decides between the box and the
    // columns.
    rec->m_dailyOfficialAttempt = 0;
    panel->show();
    EXPECT_EQ(0, panel->m_oneChanceBox.getIsVisible());
    EXPECT_EQ(1, panel->m_winnersColumn.getIsVisible());
}

TEST_F(DailyTest, ScoreColumnShowsTheLeaderOrTheOwnResult)
{
    snprintf(rec->m_kingOfBoard[board].name, sizeof(rec->m_kingOfBoard[board].name), "%s", "Top Dog");
    rec->m_kingOfBoard[board].score = 12345;
    rec->m_dailyOfficialScore = 7000;
    struct Case {
        int done, rank;
        std::vector<std::string> texts;
        const char* score;
    } cases[] = {{0, 4, {"Current High Score", "12,345", "Top Dog"}, "12,345"},
                 {1, 4, {"My Final Score", "7,000", "#4", "12,345", "Top Dog"}, "7,000"},
                 {1, 1, {"My Final Score", "7,000", "#1", "YOU ARE KING!!"}, "7,000"}};
    // Before the attempt the column shows the leader; afterwards it shows the own score and rank,
    // followed by the leader unless the own rank is 1. The leader's score buffer is filled in all
    // three cases.
    for (const Case& c : cases) {
        rec->m_dailyDoneToday = c.done;
        rec->m_ownRank[board] = c.rank;
        // Twice: the kept texts are not given a second set of separators.
        panel->onNetworkUpdate();
        panel->onNetworkUpdate();
        EXPECT_EQ(c.texts, columnTexts()) << c.done << c.rank;
        EXPECT_STREQ(c.score, panel->m_scoreBuffer);
        EXPECT_STREQ("12,345", panel->m_leaderScoreBuffer);
    }
    // The previous four days' winners, yesterday first.
    snprintf(rec->m_kingOfBoard[board - 1].name, sizeof(rec->m_kingOfBoard[board - 1].name), "%s", "Yesterday");
    panel->onNetworkUpdate();
    ASSERT_EQ(10, panel->m_winnersColumn.getChildCount());
    // Winner names sit at children 3, 5, 7 and 9, which is why ten children are expected; index 3
    // is yesterday's board.
    EXPECT_EQ(std::string("Yesterday"), static_cast<TextElement*>(panel->m_winnersColumn.getChildAt(3))->getText());
}

TEST_F(DailyTest, BoardBeyondTheCacheCountsAsNotCached)
{
    // Decades ahead: today's board lies past the cache's last slot.
    Zx::Clock::setUtcSeconds(2524608000ull);  // 2050-01-01
    // The index is asked for again because the board member was set before the clock moved.
    ASSERT_GT(NetworkManager::getDailyGrindIndex(), 10001);
    rec->m_dailyDoneToday = 0;
    panel->onNetworkUpdate();
    EXPECT_STREQ("...", panel->m_leaderScoreBuffer);
    EXPECT_STREQ("...", panel->m_rankBuffer);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string("..."),
                  static_cast<TextElement*>(panel->m_winnersColumn.getChildAt((unsigned)(3 + 2 * i)))->getText());
    // The results screen reads the same board.
    enter(AppStateManager::STATE_DAILY_GRIND, 1);
    gui->onEndScreen();
    EXPECT_STREQ("...", gui->m_rankValueText);
}
