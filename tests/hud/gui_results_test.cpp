// The end-of-run results screen of each mode: its buttons and navigation,
// the best combo's landing word, the unlock pop-ups, the wait for a rank on
// its way, and the ranking panels of spot and daily runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_fixture.h"
#include "ui/PopUpManager.h"
#include "zx/network_manager.h"

using namespace MyPsVitaGame;
using TestSupport::HudTest;
using TestSupport::RecordingSound;

namespace {

// Drives runs of each mode to their end and checks what the results screen then offers. Most tests
// enter a mode, plant scores, unlock flags or ranks in the calculator, the run record or the
// network cache, and call onEndScreen; the ranking test runs a frame instead, so that the raised
// update flag is picked up. The planting comes before that call or frame, which turns the values
// into texts and panels. The helper here follows the right links of the navigation from a given
// name and returns the names met, so a whole button row can be compared at once.
std::vector<std::string> horizontalFrom(MenuNavigationContext& nav, const std::string& first)
{
    std::vector<std::string> names;
    std::string name = first;
    // A row linked back to its start would never end by itself, so the walk stops after 12 names.
    for (int guard = 0; guard < 12 && !name.empty(); ++guard) {
        names.push_back(name);
        MenuNavigationElement* e = nav.findElement(name);
        name = e ? e->m_right : "";
        // A link to a name that is not registered ends the row like an empty link, and the unknown
        // name is not returned.
        if (!nav.findElement(name))
            break;
    }
    return names;
}

}  // namespace

// The expected row is given from left to right, and its first name is also the one that must have
// the focus.
TEST_F(HudTest, ResultsScreenOffersTheButtonsOfEachMode)
{
    struct Case {
        const char* name;
        AppStateManager::AppStates mode;
        unsigned level;
        int official;
        std::vector<std::string> navigation;
        // A negative value means that the level button's height is not compared. Without "next"
        // the spot's button moves up from 330 to 230, while career keeps 330 even on level 50.
        float levelY;
    } cases[] = {
        {"career with a next level", AppStateManager::STATE_GAME, 3, 0,
         {"reset", "next", "level", "backlevel", "tricks", "nexttrack"}, 330},
        {"career, last pro level", AppStateManager::STATE_GAME, 50, 0,
         {"reset", "level", "backlevel", "tricks", "nexttrack"}, 330},
        {"spot", AppStateManager::STATE_SPOTS, 3, 0, {"reset", "level", "backlevel", "tricks", "nexttrack"}, 230},
        {"daily practice", AppStateManager::STATE_DAILY_GRIND, 3, 0, {"reset", "final", "main", "tricks", "nexttrack"},
         -1},
        {"daily official", AppStateManager::STATE_DAILY_GRIND, 3, 1, {"main"}, -1},
    };
    for (const Case& c : cases) {
        enter(c.mode, c.level);
        rec->m_dailyOfficialAttempt = c.official;
        gui->onSpawn();
        gui->onStartRun();
        gui->onEndScreen();
        EXPECT_EQ(1, gui->m_isEndScreenShown) << c.name;
        EXPECT_EQ(c.navigation.front(), gui->m_navigation.getHighlightedElementName()) << c.name;
        EXPECT_EQ(c.navigation, horizontalFrom(gui->m_navigation, c.navigation.front())) << c.name;
        if (c.levelY >= 0) {
            EXPECT_EQ(c.levelY, gui->m_levelButton.m_y) << c.name;
        }
        // Daily runs, practice and official alike, show no best combo panel.
        EXPECT_EQ(c.mode == AppStateManager::STATE_DAILY_GRIND ? 0 : 1, gui->m_bestComboPanel.getIsVisible())
            << c.name;
    }
}

TEST_F(HudTest, BestComboLandingIsWordedAndColouredByGrade)
{
    struct Case {
        unsigned grade;
        const char* word;
        unsigned colour;
    } cases[] = {{0, "COMBO", 0}, {1, "PERFECT", 5}, {2, "SICK", 4}, {3, "OK", 3}, {4, "SKETCHY", 3}, {5, "SLOPPY", 3}};
    for (const Case& c : cases) {
        enter(AppStateManager::STATE_GAME, 1);
        gui->m_scoreCalculator.m_bestComboLanding = c.grade;
        // The fraction is dropped, not rounded: 12345.7 must read "12,345" and not "12,346".
        gui->m_scoreCalculator.m_bestComboScore = 12345.7f;
        gui->m_scoreCalculator.m_bestComboTrickCount = 4.0f;
        gui->onEndScreen();
        EXPECT_EQ(c.word, text(gui->m_bestComboGradeText));
        EXPECT_EQ(c.colour, gui->m_bestComboGradeText.m_style.color) << c.grade;
        EXPECT_STREQ("12,345", gui->m_bestComboValueText);
        EXPECT_STREQ("COMBO X4", gui->m_bestComboLengthValueText);
    }
}

// The call is made twice. With the value 1 it must leave no trace, neither screen nor stopped
// sounds, so that it can be repeated; with 2 it goes through.
TEST_F(HudTest, ResultsWaitWhileARankIsOnItsWay)
{
    enter(AppStateManager::STATE_SPOTS, 2);
    // Clearing the record first makes the count of 0 below speak for this call alone.
    sound.clear();
    NetworkManager::m_tempRankIsHere = 1;
    gui->onEndScreen();
    EXPECT_EQ(0, gui->m_isEndScreenShown);
    EXPECT_EQ(0, sound.count(RecordingSound::STOP_ALL));
    NetworkManager::m_tempRankIsHere = 2;
    gui->onEndScreen();
    EXPECT_EQ(1, gui->m_isEndScreenShown);
    EXPECT_EQ(1, sound.count(RecordingSound::STOP_ALL));
    EXPECT_EQ(1, rec->m_endScreenEvent);
    // The flag is static and outlives the test, so it is put back for the tests that follow.
    NetworkManager::m_tempRankIsHere = 0;
}

TEST_F(HudTest, UnlocksDuringTheRunQueueTheirPopUpsOnce)
{
    PopUpManager* popups = PopUpManager::instance();
    ASSERT_NE(nullptr, popups);
    // Both levels are locked before the mode is entered, because the state read at the reset is
    // what the end of the run is compared with.
    rec->m_levelUnlocked[4] = 0;
    rec->m_levelUnlocked[8] = 0;
    enter(AppStateManager::STATE_GAME, 3);
    // Both levels open during the run.
    rec->m_levelUnlocked[4] = 1;
    rec->m_levelUnlocked[8] = 1;
    // A pop-up on display is added to those waiting, so the total does not depend on whether one
    // has already been taken out of the queue.
    const int before = popups->getQueueSize() + (popups->isShowing() ? 1 : 0);
    gui->onEndScreen();
    EXPECT_EQ(before + 2, popups->getQueueSize() + (popups->isShowing() ? 1 : 0));
    EXPECT_EQ(1, rec->m_endScreenPopUpEvent);
    // Level 4 follows the level 3 being played, so its unlocking also enables the next button.
    EXPECT_EQ(Button::STATE_UP, gui->m_nextButton.m_state);
    // Played again, the flags were read at the reset: nothing new.
    popups->onReset();
    enter(AppStateManager::STATE_GAME, 3);
    const int again = popups->getQueueSize() + (popups->isShowing() ? 1 : 0);
    gui->onEndScreen();
    EXPECT_EQ(again, popups->getQueueSize() + (popups->isShowing() ? 1 : 0));
}

// Rank 1 together with a new best shows the king panel alone; rank 1 without a new best, or rank 3
// with one, shows the rank and leader panels.
TEST_F(HudTest, SpotRankingPanelsFollowTheCache)
{
    struct Case {
        int rank;
        int newBest;
        int king, rankPanel, leader;
    } cases[] = {{1, 1, 1, 0, 0}, {1, 0, 0, 1, 1}, {3, 1, 0, 1, 1}};
    for (const Case& c : cases) {
        enter(AppStateManager::STATE_SPOTS, 5);
        // Spot boards come 50 places after the level number, so level 5 is read from entry 55.
        rec->m_ownRank[55] = c.rank;
        snprintf(rec->m_kingOfBoard[55].name, sizeof(rec->m_kingOfBoard[55].name), "%s", "Rider");
        rec->m_kingOfBoard[55].score = 123456;
        gui->m_isNewBest = c.newBest;
        // The flag asks for one refresh, and the frame must clear it after reading the cache.
        rec->m_rankingDataUpdated = 1;
        frames(1);
        EXPECT_EQ(0, rec->m_rankingDataUpdated);
        EXPECT_STREQ("123,456", gui->m_leaderScoreValueText);
        EXPECT_EQ("Rider", text(gui->m_leaderNameText));
        EXPECT_EQ(c.king, gui->m_kingPanel.getIsVisible()) << c.rank << c.newBest;
        EXPECT_EQ(c.rankPanel, gui->m_rankPanel.getIsVisible()) << c.rank << c.newBest;
        EXPECT_EQ(c.leader, gui->m_leaderPanel.getIsVisible()) << c.rank << c.newBest;
    }
    // Career runs leave the ranking texts alone.
    enter(AppStateManager::STATE_GAME, 5);
    // The marker text would be overwritten if a career run took the ranking data over.
    snprintf(gui->m_leaderScoreValueText, sizeof(gui->m_leaderScoreValueText), "kept");
    gui->onNetworkUpdate();
    EXPECT_STREQ("kept", gui->m_leaderScoreValueText);
}
