// Real tricks through the frame loop on our own package: the skater ollies
// and lands by scripted keys, and the interface shows what the run did (the
// trick's ticker row and its grade word, the nollie stance, the banner of a
// challenge whose counter the landings moved); in the tutorial, real crashes
// show the crash panel and, after more than five, the skip choice.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play_session.h"
#include "app/AppStateManager.h"
#include "data/Challenges.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "skater/Player.h"
#include "states/AppStateGame.h"
#include "states/AppStateTutorial.h"

using namespace MyPsVitaGame;
using TestSupport::PlaySession;

namespace {

const SDL_Scancode SHOULDER_L = SDL_SCANCODE_LEFT, SHOULDER_R = SDL_SCANCODE_RIGHT, RESTART = SDL_SCANCODE_R;

// A small window: these runs read the interface, not its pixels, and the
// software renderer of the test machines pays for every pixel.
const char* const SMALL_WINDOW = "[Video Settings]\nWidth = 240\nHeight = 136\nFullscreen = false\n";

std::string text(const TextElement& t)
{
    return t.getText() ? t.getText() : "";
}

// The score as the interface should print it: thousands separated by commas.
std::string withCommas(unsigned value)
{
    std::string digits = std::to_string(value);
    for (int i = (int)digits.size() - 3; i > 0; i -= 3)
        digits.insert((size_t)i, ",");
    return digits;
}

class TrickRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(play.started());
        gui = GUI::instance();
        rec = DataRecording::instance();
    }

    virtual Player& skater() { return AppStateGame::instance()->getPlayer(); }
    int state() { return skater().getCurrentState(); }
    bool runUntil(const std::function<bool()>& done, int limit) { return play.runUntil(done, limit); }
    bool rolling()
    {
        return runUntil([this] { return state() == Player::PLAYER_ROLLING; }, 400);
    }

    // A career level's run started from its footer, up to the skater rolling.
    void startLevel(unsigned level)
    {
        play.enter(AppStateManager::STATE_GAME, level);
        play.frames(2);
        PlaySession::fire(gui->m_pFooterStart);
        ASSERT_TRUE(rolling());
    }
    void ollie() { ASSERT_TRUE(play.ollie(skater())); }
    // Landed in the perfect band: the landing is graded perfect.
    void landPerfect()
    {
        ASSERT_TRUE(play.landPerfect(skater()));
        ASSERT_FALSE(rec->m_landings.empty());
        ASSERT_EQ(1u, rec->m_landings.back().grade);
    }
    // The row the ticker last filled, once its text reads `expected`.
    bool currentRowReads(const std::string& expected, int limit = 30)
    {
        return runUntil([&] { return text(gui->m_tickerTexts[gui->m_tickerRow]) == expected; }, limit);
    }
    bool bannerReads(const std::string& expected)
    {
        return runUntil([&] { return text(gui->m_bannerChallengeText) == expected; }, 120);
    }
    std::string completedRow(unsigned row)
    {
        Element* tick = gui->m_completedChallengesList.getChildAt(row);
        TextElement* caption = tick ? dynamic_cast<TextElement*>(tick->getChildAt(0)) : nullptr;
        return caption ? text(*caption) : "<none>";
    }

    PlaySession play{SMALL_WINDOW};
    GUI* gui = nullptr;
    DataRecording* rec = nullptr;
};

}  // namespace

TEST_F(TrickRun, APerfectOllieShowsItsRowThenTheGradeWordAndTheComboScore)
{
    startLevel(1);
    ollie();
    ASSERT_TRUE(currentRowReads("Ollie"));
    const int trickRow = gui->m_tickerRow;
    EXPECT_STREQ("Ollie", gui->m_tickerValueText[trickRow]);
    EXPECT_STREQ("x1", gui->m_multiplierValueText);
    EXPECT_EQ(1, gui->m_multiplierText.getIsVisible());
    // It slides in from the right edge to its place at 112.
    play.frames(15);
    EXPECT_EQ(112.0f, gui->m_tickerRows[trickRow].m_x);

    landPerfect();
    ASSERT_TRUE(currentRowReads("PERFECT"));
    const int row = gui->m_tickerRow;
    EXPECT_NE(trickRow, row);
    EXPECT_EQ(gui->m_imgRowPerfect.m_pRect, gui->m_tickerBackgrounds[row].m_image.m_pRect);
    EXPECT_EQ(gui->m_imgBadgePerfect.m_pRect, gui->m_landingBadge.m_image.m_pRect);
    ASSERT_FALSE(rec->m_comboScores.empty());
    EXPECT_GE(rec->m_comboScores.back(), 1u);
    EXPECT_EQ(withCommas(rec->m_comboScores.back()), std::string(gui->m_comboScoreValueText));
    ASSERT_EQ(3, gui->m_tickerRows[row].getChildCount());
    EXPECT_EQ(&gui->m_comboScoreText, gui->m_tickerRows[row].getChildAt(2));
    // The run's score takes the combo in.
    play.frames(2);
    EXPECT_EQ(withCommas(gui->m_scoreCalculator.m_totalScore), std::string(gui->m_scoreValueText));
    EXPECT_EQ(rec->m_comboScores.back(), gui->m_scoreCalculator.m_totalScore);

    // Level 1 asks for one trick landed perfect: its banner comes in.
    ASSERT_TRUE(bannerReads("Perfectionist"));
    EXPECT_EQ(1, gui->m_completedChallengesList.getIsVisible());
    EXPECT_EQ("Land a Trick Perfect", completedRow(1));
    EXPECT_EQ(1, rec->getChallengeStatus(1, 4));
}

TEST_F(TrickRun, BothShouldersGiveANollieTrickNamedByItsStance)
{
    startLevel(1);
    play.tap(SHOULDER_L, SHOULDER_R);
    play.frames(1);
    ASSERT_EQ(1, skater().m_currentStance);
    // The stance text follows the stance the trick was recorded in; the
    // nollie ollie is named by the stance word alone.
    ollie();
    ASSERT_TRUE(currentRowReads("Nollie "));
    EXPECT_STREQ("Nollie ", gui->m_stanceText);
    EXPECT_STREQ("Nollie ", gui->m_tickerValueText[gui->m_tickerRow]);
    landPerfect();
    EXPECT_TRUE(currentRowReads("PERFECT"));
    // Nollie ended in the air: the next ollie is a regular one.
    ASSERT_TRUE(rolling());
    ollie();
    ASSERT_TRUE(currentRowReads("Ollie"));
    EXPECT_STREQ("", gui->m_stanceText);
}

TEST_F(TrickRun, TheSecondPerfectLandingMovesTheCounterToItsChallengesBanner)
{
    // Level 3 asks for two tricks landed perfect (its challenge 3).
    startLevel(3);
    Challenges* challenges = Challenges::instance();
    EXPECT_EQ(0u, challenges->m_perfectComboCount);
    ollie();
    landPerfect();
    play.frames(5);
    EXPECT_EQ(1u, challenges->m_perfectComboCount);
    EXPECT_EQ(0, rec->getChallengeStatus(3, 3));
    EXPECT_EQ(1, gui->m_completedChallengesList.getChildCount());
    EXPECT_EQ(0, gui->m_completedChallengesList.getIsVisible());

    ASSERT_TRUE(rolling());
    ollie();
    landPerfect();
    ASSERT_TRUE(bannerReads("Double Perfectionist"));
    EXPECT_EQ(2u, challenges->m_perfectComboCount);
    EXPECT_EQ(1, rec->getChallengeStatus(3, 3));
    ASSERT_EQ(2, gui->m_completedChallengesList.getChildCount());
    EXPECT_EQ("Land 2 Tricks Perfect", completedRow(1));
    EXPECT_EQ(1, gui->m_completedChallengesList.getIsVisible());
    // The banner slides in from the left to x 1.
    EXPECT_LT(gui->m_challengeBanner.m_x, 0.0f);
    play.frames(30);
    EXPECT_NEAR(1.0f, gui->m_challengeBanner.m_x, 0.01f);
}

namespace {

class TutorialRun : public TrickRun {
protected:
    Player& skater() override { return AppStateTutorial::instance()->getPlayer(); }
    AppStateTutorial& tutorial() { return *AppStateTutorial::instance(); }
    TutorialGUI& overlay() { return *TutorialGUI::instance(); }
};

}  // namespace

TEST_F(TutorialRun, RealCrashesShowTheCrashPanelAndTheSixthOffersTheSkip)
{
    play.enter(AppStateManager::STATE_TUTORIAL, 1);
    play.frames(2);
    for (unsigned attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        PlaySession::fire(&overlay().m_skipButton);
        ASSERT_TRUE(rolling());
        // A shoulder held through the ollie chains a spin still turning at the
        // touchdown: the skater slams.
        ollie();
        play.input().press(SHOULDER_R);
        ASSERT_TRUE(runUntil([this] { return state() != Player::PLAYER_RISE && state() != Player::PLAYER_FALL; }, 200));
        play.input().release(SHOULDER_R);
        EXPECT_EQ(Player::PLAYER_SLAM_ZING, state());
        EXPECT_EQ(0, overlay().m_feedbackPanel.getIsVisible());
        ASSERT_TRUE(runUntil([this] { return tutorial().getLastReport() != AppStateTutorial::REPORT_NONE; }, 400));
        EXPECT_EQ(AppStateTutorial::REPORT_CRASH, tutorial().getLastReport());
        EXPECT_EQ(attempt, tutorial().getAttempts());

        play.frames(1);
        EXPECT_EQ(1, overlay().m_feedbackPanel.getIsVisible());
        EXPECT_EQ("FAIL", text(overlay().m_resultText));
        // The tip for a trick still turning at the touchdown, with the key's name.
        EXPECT_EQ("Make sure you've finished", text(overlay().m_feedbackLines[0]));
        EXPECT_EQ("your Trick before you press", text(overlay().m_feedbackLines[1]));
        EXPECT_EQ("Push/Land Key to Land", text(overlay().m_feedbackLines[2]));
        EXPECT_EQ("reset", overlay().m_navigation.getHighlightedElementName());
        // More than five failed attempts offer the next lesson beside "reset".
        EXPECT_EQ(attempt > 5 ? 1 : 0, overlay().m_nextLessonButton.getIsVisible());
        play.tap(SDL_SCANCODE_RIGHT);
        play.frames(1);
        EXPECT_EQ(attempt > 5 ? "next" : "reset", overlay().m_navigation.getHighlightedElementName());
        if (attempt < 6) {
            play.tap(RESTART);
            ASSERT_EQ(0, skater().getGameStarted());
        }
    }
    // The skip choice leads to the next lesson.
    play.tap(SDL_SCANCODE_RETURN);
    play.frames(2);
    EXPECT_EQ(2u, LevelPlayed::instance()->getCurrentLevel());
    EXPECT_EQ(1, overlay().m_instructionPanel.getIsVisible());
}
