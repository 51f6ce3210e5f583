// The level and spot screens over the real frame loop: labels, scores, the
// challenge list or the RAD switch, the ranking refresh, the footer's
// navigation with the leaderboard button left out, and going back.

#include <gtest/gtest.h>

#include <string>

#include "menu_journey.h"
#include "recording_sound.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "menus/MenuLevel.h"
#include "menus/MenuManager.h"
#include "menus/MenuSpot.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;

namespace {

// Opens the level and spot screens for chosen levels and checks labels, scores, panels and focus
// moves. SetUp writes a save and brings the game to the start screen; a case then edits
// DataRecording, and open sets the current level, activates the screen and runs the frame that
// refreshes the ranking. Record changes have to come before open, since the screens build their
// contents from them. Cases that open several levels go back to the start screen in between, so
// every opening is a real activation.
class LevelScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveImageBytes image;
        // First start cleared, level 1 open, the career intro seen.
        image.word(6372, 0).word(2896, 1).word(1732, 1);
        m_journey.writeSave(image);
        m_journey.input().plugController("Xbox Wireless Controller");
        ASSERT_TRUE(m_journey.startToMenus());
        m_journey.frames(1);
        // A fatal failure in SetUp makes gtest skip the test body, so no case runs from the wrong
        // screen.
        ASSERT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    }
    // Opens a screen for a level as the stage select does; the first frame
    // brings the ranking refresh.
    void open(MenuManager::MenuId id, unsigned level)
    {
        // The level comes first because the activation on the next line reads it to build the
        // screen.
        LevelPlayed::instance()->setCurrentLevel(level);
        MenuManager::setActiveMenuId(id, 1);
        m_journey.frames(1);
    }
    DataRecording& record() { return *DataRecording::instance(); }
    std::string focused() { return MenuJourney::focused(); }
    MenuNavigationContext* context() { return MenuNavigationManager::activeContext(); }

    MenuJourney m_journey;
};

// Gives null for a child that is missing or is not a text, which callers can assert on.
const TextElement* textAt(Element& parent, int i)
{
    return dynamic_cast<const TextElement*>(parent.getChildAt(i));
}

}  // namespace

TEST_F(LevelScreenTest, LevelLabelsCountWithinTheirGroupOfFive)
{
    struct Case {
        unsigned level;
        Lang::Locale language;
        const char* label;
        // Levels count in fives, and every second five is Pro: level 6 is the first of the second
        // five, so "1 Pro", while 11 opens the third five as a plain "1 ". The stage name changes
        // after ten levels. A null stage skips that check.
        const char* stage;
    } cases[] = {
        {1, Lang::LOCALE_ENGLISH, "1 ", "Urban"},      {5, Lang::LOCALE_ENGLISH, "5 ", "Urban"},
        {6, Lang::LOCALE_ENGLISH, "1 Pro", "Urban"},    {10, Lang::LOCALE_ENGLISH, "5 Pro", "Urban"},
        {11, Lang::LOCALE_ENGLISH, "1 ", "Junkyard"},  {50, Lang::LOCALE_ENGLISH, "5 Pro", "Neon City"},
        {10, Lang::LOCALE_GERMAN, "5 Profi", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The language is set before the screen opens, so the label is built with its words, as in
        // "5 Profi".
        Lang::instance()->setLanguage(c.language);
        open(MenuManager::MENU_LEVEL, c.level);
        MenuLevel* screen = MenuLevel::instance();
        EXPECT_STREQ(c.label, screen->getLevelText());
        EXPECT_STREQ(c.label, screen->getLevelLabel().getText());
        if (c.stage) {
            EXPECT_STREQ(c.stage, screen->getStageLabel().getText());
        }
        MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    }
}

TEST_F(LevelScreenTest, ActivationShowsScoresAndTheRankAfterTheRefresh)
{
    record().m_bestScore[7] = 1234567;
    record().m_bestCombo[7] = 4500;
    m_journey.beginOutput();
    // Does the work of open by hand, because the rank text has to be read between the activation
    // and the first frame.
    LevelPlayed::instance()->setCurrentLevel(7);
    MenuManager::setActiveMenuId(MenuManager::MENU_LEVEL, 1);
    MenuLevel* screen = MenuLevel::instance();
    // Copied into a string, so the refresh in the next frame cannot alter the value compared
    // later.
    const std::string rankBefore = screen->getRankText();
    m_journey.frames(1);
    const std::string lines = m_journey.takeOutput();
    // Both messages are matched as one piece, which also fixes their order: the old menu is
    // deactivated before the new one is activated.
    EXPECT_NE(std::string::npos, lines.find("start menu deactivated\nlevel menu activated\n")) << lines;
    EXPECT_EQ("...", rankBefore);
    EXPECT_STREQ("#0", screen->getRankText());
    EXPECT_STREQ("1,234,567", screen->getBestScoreText());
    EXPECT_STREQ("4,500", screen->getBestComboText());
    EXPECT_EQ("play", focused());
    // The refresh clears the flag, so the same ranking data is not applied again in later frames.
    EXPECT_EQ(0, record().m_rankingDataUpdated);
    // Rank 0 is not the leader: the leader's score and name are there.
    EXPECT_EQ(8, screen->getScorePanel().getChildCount());
}

TEST_F(LevelScreenTest, ALeaderRankLeavesOutTheLeaderRows)
{
    record().m_ownRank[3] = 1;
    open(MenuManager::MENU_LEVEL, 3);
    EXPECT_STREQ("#1", MenuLevel::instance()->getRankText());
    // Three children fewer than the 8 of a player who is not the leader.
    EXPECT_EQ(5, MenuLevel::instance()->getScorePanel().getChildCount());
}

TEST_F(LevelScreenTest, ChallengesShowTheirStateAndPlayLeadsDownToBack)
{
    record().m_challengeStatus[4][0] = 1;
    record().m_challengeStatus[4][3] = 1;
    open(MenuManager::MENU_LEVEL, 4);
    MenuLevel* screen = MenuLevel::instance();
    EXPECT_TRUE(screen->getChallengeList().getIsVisible());
    EXPECT_FALSE(screen->getRadPanel().getIsVisible());
    // Colour 7 marks a completed challenge and 4 an open one; only indices 0 and 3 were set above.
    const int colours[5] = {7, 4, 4, 7, 4};
    for (int i = 0; i < 5; ++i) {
        Element* row = screen->getChallengeList().getChildAt(i);
        ASSERT_NE(nullptr, row);
        const TextElement* text = textAt(*row, 1);
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(colours[i], text->m_style.color) << i;
        EXPECT_EQ(18.0f, text->m_style.size) << i;
        EXPECT_STREQ(Lang::instance()->getChallenge(4, i, 0), text->getText());
    }
    // The RAD switch is registered but hidden; the leaderboard is out of the chain.
    EXPECT_NE(nullptr, context()->findElement("rad"));
    struct Step {
        SDL_Scancode key;
        const char* focus;
    } steps[] = {{SDL_SCANCODE_RIGHT, "play"}, {SDL_SCANCODE_DOWN, "back"},       {SDL_SCANCODE_RIGHT, "tricks"},
                 {SDL_SCANCODE_RIGHT, "nexttrack"}, {SDL_SCANCODE_UP, "play"}, {SDL_SCANCODE_DOWN, "back"},
                 {SDL_SCANCODE_UP, "play"}};
    for (const Step& s : steps) {
        m_journey.tap(s.key);
        EXPECT_EQ(s.focus, focused()) << SDL_GetScancodeName(s.key);
    }
    EXPECT_EQ(Button::STATE_DISABLED, screen->getLeaderboardButton()->m_state);
}

TEST_F(LevelScreenTest, TheRadSwitchTogglesTheModeWithItsVoices)
{
    // With all challenges complete the screen shows the RAD panel in place of the challenge list.
    record().m_allChallengesComplete = 1;
    open(MenuManager::MENU_LEVEL, 2);
    MenuLevel* screen = MenuLevel::instance();
    EXPECT_FALSE(screen->getChallengeList().getIsVisible());
    EXPECT_TRUE(screen->getRadPanel().getIsVisible());
    EXPECT_TRUE(screen->getRadSwitch().getIsVisible());
    EXPECT_STREQ(Lang::instance()->get(127), screen->getRadStatusText().getText());
    EXPECT_EQ(20.0f, screen->getRadStatusText().m_style.size);

    // The same key that stayed on play while the switch was hidden now reaches it.
    m_journey.tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ("rad", focused());
    m_journey.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ("tricks", focused());
    m_journey.tap(SDL_SCANCODE_UP);
    EXPECT_EQ("rad", focused());

    // Created after the focus moves, so it records only sounds from the two Return presses.
    TestSupport::RecordingSound sound;
    m_journey.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(1, record().m_radModeOn);
    EXPECT_EQ(1, screen->getRadSwitch().m_isSwitched);
    EXPECT_STREQ(Lang::instance()->get(126), screen->getRadStatusText().getText());
    m_journey.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(0, record().m_radModeOn);
    EXPECT_STREQ(Lang::instance()->get(127), screen->getRadStatusText().getText());
    std::vector<unsigned> radVoices;
    // Other sounds may start with the same presses, so only the two RAD voices are kept. The
    // comparison then demands exactly one of each, 197 for switching on and 198 for switching off.
    for (unsigned v : sound.started())
        if (v == 197 || v == 198)
            radVoices.push_back(v);
    EXPECT_EQ((std::vector<unsigned>{197, 198}), radVoices);
}

TEST_F(LevelScreenTest, InItalianTheRadStatusIsSmaller)
{
    record().m_allChallengesComplete = 1;
    Lang::instance()->setLanguage(Lang::LOCALE_ITALIAN);
    open(MenuManager::MENU_LEVEL, 2);
    // The other RAD case expects 20 for the same text.
    EXPECT_EQ(15.0f, MenuLevel::instance()->getRadStatusText().m_style.size);
}

TEST_F(LevelScreenTest, BackReturnsAlongTheTrail)
{
    m_journey.tap(SDL_SCANCODE_RETURN);  // play: the stage select
    ASSERT_EQ(MenuManager::MENU_SELECT, MenuManager::getActiveMenuId());
    m_journey.frames(1);
    m_journey.tap(SDL_SCANCODE_RETURN);  // level 1
    ASSERT_EQ(MenuManager::MENU_LEVEL, MenuManager::getActiveMenuId());
    m_journey.frames(1);
    m_journey.tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ("back", focused());
    // The footer fires as it updates, after the screen polled it: seen a frame later.
    m_journey.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuManager::MENU_LEVEL, MenuManager::getActiveMenuId());
    m_journey.frames(1);
    EXPECT_EQ(MenuManager::MENU_SELECT, MenuManager::getActiveMenuId());
    // The stage select comes back with the focus on the entry that was opened.
    EXPECT_EQ("button-0", focused());
    // The pad's B is the footer's back hotkey.
    m_journey.frames(1);
    m_journey.padTap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    // Back at the start screen the trail must be empty, or a later back would lead to a screen
    // already left.
    EXPECT_TRUE(MenuManager::getBreadCrumbs().empty());
}

TEST_F(LevelScreenTest, SpotLabelsRibbonsAndBoard)
{
    struct Case {
        unsigned spot;
        const char* label;
        int panelChildren;  // the score group, and six ribbon parts on a pro spot
    } cases[] = {{3, "Spot 3 ", 1}, {10, "Spot 5 Pro", 7}, {26, "Spot 1 Pro", 7}, {45, "Spot 5 ", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot);
        record().m_bestSpotScore[c.spot] = 98765;
        open(MenuManager::MENU_SPOT, c.spot);
        MenuSpot* screen = MenuSpot::instance();
        EXPECT_STREQ(c.label, screen->getLevelText());
        EXPECT_EQ(c.panelChildren, screen->getPanel().getChildCount());
        EXPECT_STREQ("98,765", screen->getBestScoreText());
        EXPECT_STREQ("#0", screen->getRankText());
        EXPECT_EQ("play", focused());
        // The disabled leaderboard is not even registered.
        EXPECT_EQ(nullptr, context()->findElement("lb"));
        MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    }
}

TEST_F(LevelScreenTest, ASpotLeaderIsKingAndTheFooterSkipsTheLeaderboard)
{
    // Spot ranks share the array with the level ranks and start 50 places later, so spot 3 is
    // index 53 and index 3 stays the rank of level 3.
    record().m_ownRank[3 + 50] = 1;
    open(MenuManager::MENU_SPOT, 3);
    MenuSpot* screen = MenuSpot::instance();
    Element& panel = screen->getScorePanel();
    // Line, title, value, bar, icon, rank, the king's words.
    ASSERT_EQ(7, panel.getChildCount());
    EXPECT_STREQ("#1", textAt(panel, 5)->getText());
    EXPECT_STREQ("YOU ARE KING!!", textAt(panel, 6)->getText());
    struct Step {
        SDL_Scancode key;
        const char* focus;
    } steps[] = {{SDL_SCANCODE_DOWN, "back"}, {SDL_SCANCODE_RIGHT, "tricks"}, {SDL_SCANCODE_RIGHT, "nexttrack"},
                 {SDL_SCANCODE_UP, "play"}};
    for (const Step& s : steps) {
        m_journey.tap(s.key);
        EXPECT_EQ(s.focus, focused()) << SDL_GetScancodeName(s.key);
    }
}

TEST_F(LevelScreenTest, ASpotRefreshWithNothingHighlightedHighlightsNothing)
{
    open(MenuManager::MENU_SPOT, 12);
    MenuSpot* screen = MenuSpot::instance();
    // Clears the highlight that opening the screen put on play. The assert after it makes sure the
    // case really starts with nothing focused.
    context()->reset();
    ASSERT_EQ("", focused());
    // Called directly to repeat the refresh on its own; it may update the ranking but must not
    // bring back a focus the player does not have.
    screen->onNetworkUpdate();
    EXPECT_EQ("", focused());
}
