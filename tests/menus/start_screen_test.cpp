// The title screen and the controller advice over the real frame loop: a new
// player's first start, the column of choices, quitting, and a controller
// plugged in while the advice shows.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "menus/MenuGamepad.h"
#include "menus/MenuManager.h"
#include "menus/MenuStart.h"
#include "ui/PopUpManager.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;

namespace {

// Byte offsets of single words in the save file, written through image.word and read back with
// wordAt. They hold for the 246376-byte file that these tests check, so a field added before
// either of them moves it.
const unsigned FIRST_START_OFFSET = 6372;
const unsigned LEVEL_1_UNLOCKED_OFFSET = 2896;

// A player who has been here before: level 1 open, first start cleared.
SaveImageBytes returningPlayer()
{
    // Two words are set on top of a default-built image, and the finished image goes back by value
    // for writeSave to store.
    SaveImageBytes image;
    image.word(LEVEL_1_UNLOCKED_OFFSET, 1).word(FIRST_START_OFFSET, 0);
    return image;
}

// The id is read afresh on each call, so it shows the screen as it stands after the latest frame
// or tap.
MenuManager::MenuId menuId() { return MenuManager::getActiveMenuId(); }

// A returning player with a pad, on the start screen.
bool startReturningWithAPad(MenuJourney& j)
{
    // The save and the pad have to be in place before the start. Without a pad the first screen is
    // the controller advice, even for a returning player, and the callers' key presses would land
    // there.
    j.writeSave(returningPlayer());
    j.input().plugController("Xbox Wireless Controller");
    if (!j.startToMenus())
        return false;
    // A false result covers both a failed start and a start that ended on another screen, so
    // callers wrap the call in ASSERT_TRUE.
    j.frames(1);
    return menuId() == MenuManager::MENU_START;
}

}  // namespace

TEST(StartScreen, ANewPlayerGoesFromTheAdviceThroughPlayToTheTutorialList)
{
    // Neither a save nor a pad is set up, which gives the longest way in: the advice first, then
    // the start screen, with the first start still pending.
    MenuJourney j;
    ASSERT_TRUE(j.startToMenus());
    EXPECT_EQ(MenuManager::MENU_GAMEPAD, menuId());
    EXPECT_EQ("continue", MenuJourney::focused());
    j.frames(1);
    EXPECT_EQ(1, DataRecording::instance()->m_firstStart);

    // Capturing begins just before the tap, so the line found afterwards was logged by this screen
    // change and not by the start.
    j.beginOutput();
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_NE(std::string::npos, j.takeOutput().find("start menu activated\n"));
    EXPECT_EQ(MenuManager::MENU_START, menuId());
    EXPECT_EQ("play", MenuJourney::focused());
    // Leaving the advice writes no save. The file read further down therefore comes from the press
    // on play.
    EXPECT_FALSE(TestSupport::fileExists(j.savePath()));

    j.beginOutput();
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_NE(std::string::npos, j.takeOutput().find("start menu deactivated\n"));
    EXPECT_EQ(MenuManager::MENU_TUTORIAL, menuId());
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
    // Play clears the flag in memory and in the file. Both are checked, since a flag cleared in
    // memory alone would return at the next start.
    EXPECT_EQ(0, DataRecording::instance()->m_firstStart);
    const std::string saved = j.saveBytes();
    // The size is asserted before any word is read: the word at 6372 needs at least 6376 bytes,
    // and the offsets mean nothing in a file of another layout.
    ASSERT_EQ(246376u, saved.size());
    EXPECT_EQ(0, wordAt(saved, FIRST_START_OFFSET));
    EXPECT_EQ(1, wordAt(saved, LEVEL_1_UNLOCKED_OFFSET));

    // The tutorial intro, then lesson 0 and back to the list.
    j.frames(2);
    // This has to stop the test on failure. The first Return closes the pop-up and the second
    // starts the lesson; without the pop-up the first would already act on the list.
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(Lang::POPUP_TUTORIAL_INTRO, PopUpManager::instance()->getShownId());
    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_FALSE(PopUpManager::instance()->isShowing());
    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(AppStateManager::STATE_TUTORIAL, AppStateManager::getActiveStateIndex());
    // A lesson's number is kept in the same current level value that LevelPlayed holds, so lesson
    // 0 reads as level 0.
    EXPECT_EQ(0u, LevelPlayed::instance()->getCurrentLevel());
    j.frames(2);
    // Left is pressed until the Back button has the focus, at most three times. The bound keeps a
    // broken focus path from looping forever, and the assertion after it reports the failure.
    for (int i = 0; i < 3 && MenuJourney::focused() != "back"; ++i)
        j.tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ("back", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(MenuManager::MENU_TUTORIAL, menuId());
}

// Each application lifetime gets its own test: the menu manager's trail is
// process-wide.
void firstStartClearedBy(const char* name, int downs)
{
    // The helper returns void because the ASSERT macros need that. A failed one leaves just this
    // function, so the callers have nothing after the call.
    MenuJourney j;
    // A pad without a save skips the advice but leaves the first start pending, so the choice
    // named by the caller is what clears it.
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    ASSERT_EQ(MenuManager::MENU_START, menuId());
    for (int i = 0; i < downs; ++i)
        j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(name, MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuManager::MENU_TUTORIAL, menuId());
    EXPECT_EQ(0, wordAt(j.saveBytes(), FIRST_START_OFFSET));

    // Back on the start screen, play now leads to the stage select.
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    // The screen was set directly instead of through Back, and one frame lets the start screen
    // take over and focus play before the keys are used.
    j.frames(1);
    EXPECT_EQ("play", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    // The same button led a first-time player to the tutorial list. With the flag at 0 it leads to
    // the stage select.
    EXPECT_EQ(MenuManager::MENU_SELECT, menuId());
}

TEST(StartScreen, FirstStartClearedByPlayThenPlayOpensTheStageSelect)
{
    firstStartClearedBy("play", 0);
}

TEST(StartScreen, FirstStartClearedByTheTutorialThenPlayOpensTheStageSelect)
{
    // Two steps down from play: options, then tutorial.
    firstStartClearedBy("tutorial", 2);
}

TEST(StartScreen, TheColumnEndsAtPlayAndQuit)
{
    MenuJourney j;
    ASSERT_TRUE(startReturningWithAPad(j));
    // The steps build on each other, each starting from the focus the last one left. Up, left and
    // right hold at play, three downs reach quit, a fourth stays there, and the last up returns to
    // tutorial.
    struct Step {
        SDL_Scancode key;
        const char* focus;
    } steps[] = {{SDL_SCANCODE_UP, "play"},      {SDL_SCANCODE_LEFT, "play"},   {SDL_SCANCODE_RIGHT, "play"},
                 {SDL_SCANCODE_DOWN, "options"}, {SDL_SCANCODE_DOWN, "tutorial"}, {SDL_SCANCODE_DOWN, "quit"},
                 {SDL_SCANCODE_DOWN, "quit"},    {SDL_SCANCODE_UP, "tutorial"}};
    for (const Step& s : steps) {
        j.tap(s.key);
        EXPECT_EQ(s.focus, MenuJourney::focused()) << SDL_GetScancodeName(s.key);
    }
    // The highlighted choice's caption shows colour 1, the others colour 0.
    MenuStart* start = MenuStart::instance();
    // These colours depend on the last step above, which left the focus on tutorial. Adding a step
    // to the table changes which caption is highlighted here.
    EXPECT_EQ(1, start->getCaption(MenuStart::CHOICE_TUTORIAL).m_style.color);
    EXPECT_EQ(0, start->getCaption(MenuStart::CHOICE_PLAY).m_style.color);
    EXPECT_EQ(65, start->getCaption(MenuStart::CHOICE_QUIT).m_style.align);
    EXPECT_EQ(MenuManager::MENU_START, menuId());
}

TEST(StartScreen, OptionsOpensTheOptionsScreen)
{
    MenuJourney j;
    ASSERT_TRUE(startReturningWithAPad(j));
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuManager::MENU_OPTIONS, menuId());
}

TEST(StartScreen, QuitEndsTheLoopAndTheShutdownWritesSettingsAndSave)
{
    MenuJourney j;
    ASSERT_TRUE(startReturningWithAPad(j));
    // Three steps down from play pass options and tutorial and end on quit.
    for (int i = 0; i < 3; ++i)
        j.tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ("quit", MenuJourney::focused());
    // Take the files away to see the shutdown write them.
    TestSupport::removeTree(j.savePath());
    TestSupport::removeTree(j.settingsPath());
    // The key is driven by hand so that the two frames can be told apart: the one with the key
    // down passes normally, and the one after the release throws. Just that second frame stands
    // inside EXPECT_THROW.
    j.input().press(SDL_SCANCODE_RETURN);
    j.frames(1);
    j.input().release(SDL_SCANCODE_RETURN);
    EXPECT_THROW(j.frames(1), ApplicationQuitException);
    EXPECT_EQ(0, Application::instance()->isRunning());
    EXPECT_EQ(MenuManager::MENU_START, menuId());
    // The exception ends the frame loop, but the files are looked for only after this call, which
    // is the step expected to write them.
    Application::shutdown();
    EXPECT_TRUE(TestSupport::fileExists(j.settingsPath()));
    const std::string saved = j.saveBytes();
    ASSERT_EQ(246376u, saved.size());
    // The unlocked level came from the save written before the start, so finding it again shows
    // that the shutdown stored the loaded progress and not an empty record.
    EXPECT_EQ(1, wordAt(saved, LEVEL_1_UNLOCKED_OFFSET));
}

TEST(StartScreen, TheSavedLanguageRetextsTheCaptionsAtOnce)
{
    MenuJourney j;
    j.writeSave(returningPlayer());
    // With the system language switched off, the stored number decides, and 1 comes out as
    // LOCALE_FRENCH.
    j.writeSettings("[Language Settings]\nActiveLanguage = 1\nDefaultToSystemLanguage = false\n");
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    MenuStart* start = MenuStart::instance();
    // Before the first frame the caption still has its English text. The saved language takes
    // effect within the single frame that follows.
    EXPECT_STREQ("Play", start->getCaption(MenuStart::CHOICE_PLAY).getText());
    j.frames(1);
    EXPECT_EQ(Lang::LOCALE_FRENCH, Lang::instance()->getLanguageID());
    EXPECT_STREQ(Lang::instance()->get(5), start->getCaption(MenuStart::CHOICE_PLAY).getText());
    // Matching the language table is not enough, since an unchanged English table would match too.
    // This check proves that the text really changed.
    EXPECT_STRNE("Play", start->getCaption(MenuStart::CHOICE_PLAY).getText());
    EXPECT_STREQ(Lang::instance()->get(10), start->getCaption(MenuStart::CHOICE_QUIT).getText());
}

TEST(ControllerAdvice, AControllerPluggedInLeavesInThatFrame)
{
    MenuJourney j;
    // The save belongs to a returning player, yet the advice still shows, because no pad is
    // plugged in.
    j.writeSave(returningPlayer());
    ASSERT_TRUE(j.startToMenus());
    j.frames(2);
    ASSERT_EQ(MenuManager::MENU_GAMEPAD, menuId());
    // The pad is plugged in before the event is queued, so it is already there when the next frame
    // handles the event.
    j.input().plugController("PS4 Controller");
    TestSupport::FrameHarness::pushEvent(SDL_JOYDEVICEADDED);
    j.frames(1);
    EXPECT_EQ(MenuManager::MENU_START, menuId());
    EXPECT_EQ(0, AppStateManager::hideMenuGamepad);
    // An empty trail means that the advice is not kept as a screen to go back to.
    EXPECT_TRUE(MenuManager::getBreadCrumbs().empty());
    EXPECT_EQ("play", MenuJourney::focused());
}

TEST(ControllerAdvice, APopUpUpWhenTheControllerArrivesIsShownAgainAndStillActs)
{
    MenuJourney j;
    j.writeSave(returningPlayer());
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    // A one-time pop-up, queued as a screen would queue it.
    PopUpManager::instance()->queuePopUp(PopUpManager::PopUp(Lang::POPUP_RESET_DATA, Element::Image(),
                                                             {PopUpManager::OPTION_SAVE}, 1));
    j.frames(2);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    // The pop-up takes the keys: the advice stays.
    j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(MenuManager::MENU_GAMEPAD, menuId());

    j.beginOutput();
    j.input().plugController("Xbox Wireless Controller");
    TestSupport::FrameHarness::pushEvent(SDL_JOYDEVICEADDED);
    j.frames(1);
    const std::string lines = j.takeOutput();
    EXPECT_EQ(MenuManager::MENU_START, menuId());
    // The Return further down counts as an answer only while the pop-up shows; otherwise it would
    // press play on the start screen.
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(Lang::POPUP_RESET_DATA, PopUpManager::instance()->getShownId());
    EXPECT_NE(std::string::npos, lines.find("removing popup 18\n"));
    EXPECT_NE(std::string::npos, lines.find("showing popup: 14\n"));

    // Answering it runs its action (write the save) and leaves the start screen focused.
    TestSupport::removeTree(j.savePath());
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(PopUpManager::instance()->isShowing());
    EXPECT_TRUE(TestSupport::fileExists(j.savePath()));
    // The Return was used up by the pop-up. Had it reached play as well, the screen would have
    // changed.
    EXPECT_EQ(MenuManager::MENU_START, menuId());
    EXPECT_EQ("play", MenuJourney::focused());
}

TEST(ControllerAdvice, ContinueByClickLeavesAndArrowsDoNothing)
{
    MenuJourney j;
    j.writeSave(returningPlayer());
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    for (SDL_Scancode key : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}) {
        j.tap(key);
        EXPECT_EQ("continue", MenuJourney::focused());
        EXPECT_EQ(MenuManager::MENU_GAMEPAD, menuId());
    }
    // The point has to lie on the continue button, so moving that button means changing these
    // numbers.
    j.click(480, 410);
    EXPECT_EQ(MenuManager::MENU_START, menuId());
}

TEST(ControllerAdvice, TitleSizeFollowsTheLanguageAndTheTreeIsOwnedOnce)
{
    MenuJourney j;
    j.writeSave(returningPlayer());
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    // Italian comes first and German second, so the size has to go from 25 back to 32. English
    // stands last because the check after the loop compares with the English title.
    struct Case {
        Lang::Locale language;
        float titleSize;
    } cases[] = {{Lang::LOCALE_ITALIAN, 25.0f}, {Lang::LOCALE_GERMAN, 32.0f}, {Lang::LOCALE_ENGLISH, 32.0f}};
    // This reference is used after each language change, so the background has to stay the same
    // object. The title is fetched anew each time, as its element may have been replaced.
    ImageElement& background = MenuGamepad::instance()->getBackground();
    // The count is taken before the first change. Any elements built for a new language must be
    // matched by as many freed, or the comparison in the loop fails.
    const int live = Element::getLiveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // As the saved language is applied while the screen shows.
        Lang::instance()->setLanguage(c.language);
        // The language is switched first, so that the screen picks up its texts from the new
        // table.
        MenuGamepad::instance()->onSetLanguage();
        // Panel, picture, title and two lines, all owned; the button stays outside.
        ASSERT_EQ(5, background.getChildCount());
        // Owned and attached children must agree in number. A sixth owned entry would be an
        // element listed twice or left behind by an earlier language.
        EXPECT_EQ(5u, background.m_ownedChildren.size());
        TextElement* title = dynamic_cast<TextElement*>(background.getChildAt(2));
        ASSERT_NE(nullptr, title);
        EXPECT_EQ(c.titleSize, title->m_style.size);
        EXPECT_STREQ(Lang::instance()->get(95), title->getText());
        EXPECT_EQ(live, Element::getLiveCount());
    }
    EXPECT_STREQ("Control Freak?", dynamic_cast<TextElement*>(background.getChildAt(2))->getText());
}
