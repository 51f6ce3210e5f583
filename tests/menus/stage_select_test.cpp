// The stage select over the real frame loop: pages built from the progress,
// the navigation map, sliding by keys, triggers and clicks, the remembered
// focus per page, tabs, and the choice of a level or a spot.

#include <gtest/gtest.h>

#include <string>

#include "menu_journey.h"
#include "recording_sound.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "menus/Carousel.h"
#include "menus/MenuManager.h"
#include "menus/MenuSelect.h"
#include "menus/StagePage.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "ui/GUITools.h"
#include "ui/TextElement.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;

namespace {

// Save offsets, by level or index.
unsigned levelUnlocked(int level) { return 2892 + 4 * level; }
// The flag tables start 204 bytes apart, room for 51 four-byte words, so indices 0 to 50 fit.
// Index 51 would hit the next table: levelUnlocked(51) is 2892 + 204 = 3096, the same word as
// levelBeatenRad(0).
unsigned spotUnlocked(int level) { return 3504 + 4 * level; }
unsigned levelCompleted(int level) { return 3300 + 4 * level; }
unsigned levelBeatenRad(int level) { return 3096 + 4 * level; }
unsigned spotBest(int level) { return 5260 + 4 * level; }
unsigned helpShown(int i) { return 1728 + 4 * i; }
// Five words per level, so c must stay within 0 to 4: challenge(1, 2) is 1792 + 4 x 7 = 1820,
// while challenge(1, 5) would be level 2's first word.
unsigned challenge(int level, int c) { return 1792 + 4 * (level * 5 + c); }
const unsigned FIRST_START = 6372;

// Levels 1-3 open (1 completed with three challenges, 2 beaten in RAD mode),
// spots 1 and 2 open (1 with a best score), stage 2 open at level 21, and
// both intros already seen.
SaveImageBytes progress()
{
    SaveImageBytes image;
    // With both help flags at 1 no intro is queued on arrival. Otherwise a pop-up would be showing
    // and the first Return of a test would go to it.
    image.word(FIRST_START, 0).word(helpShown(1), 1).word(helpShown(2), 1);
    for (int level : {1, 2, 3, 21})
        image.word(levelUnlocked(level), 1);
    image.word(levelCompleted(1), 1).word(levelCompleted(2), 1).word(levelBeatenRad(2), 1);
    for (int c = 0; c < 3; ++c)
        image.word(challenge(1, c), 1);
    // Spot 2 is open but keeps a best score of 0, which gives the tests an open button without a
    // score text.
    image.word(spotUnlocked(1), 1).word(spotUnlocked(2), 1).word(spotBest(1), 1234567);
    return image;
}

// The screen is opened by each test through open(), not by SetUp, because the save image and the
// pad differ between tests. The helpers drive real frames, so a test reads the screen only after
// the frame that handled its input.
class StageSelectTest : public ::testing::Test {
protected:
    // Into the stage select from the start screen, with an Xbox-style pad.
    void open(const SaveImageBytes& image = progress(), bool pad = true)
    {
        // The save and the pad must be in place before startToMenus(), so that the pages are built
        // from this progress and the hints match the pad.
        m_journey.writeSave(image);
        if (pad)
            m_journey.input().plugController("Xbox Wireless Controller");
        ASSERT_TRUE(m_journey.startToMenus());
        m_journey.frames(1);
        // With no pad a pop-up covers the start screen, and it takes the first Return. Without
        // this extra tap the Return below would close the pop-up instead of starting play.
        if (!pad) {
            m_journey.tap(SDL_SCANCODE_RETURN);  // the controller advice
        }
        ASSERT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
        m_journey.tap(SDL_SCANCODE_RETURN);
        ASSERT_EQ(MenuManager::MENU_SELECT, MenuManager::getActiveMenuId());
        m_journey.frames(1);
    }
    MenuSelect* screen() { return MenuSelect::instance(); }
    Carousel* carousel() { return screen()->getCarousel(); }
    std::string focused() { return MenuJourney::focused(); }
    void tap(SDL_Scancode key) { m_journey.tap(key); }
    // Pulls a trigger fully for one frame and lets it go for another, so that the next call begins
    // with a released trigger. A slide runs to its end inside the first of the two frames.
    void trigger(SDL_GameControllerAxis axis)
    {
        m_journey.input().setAxis(axis, 32767);
        m_journey.frames(1);
        m_journey.input().setAxis(axis, 0);
        m_journey.frames(1);
    }

    MenuJourney m_journey;
};

// Identifies a picture by the address of its sprite rectangle, which can be compared with what
// getSpriteAt() returns. An element that is no ImageElement, or a null one, gives null and so
// matches no sprite.
const ZxRect* spriteOf(const Element* e)
{
    const ImageElement* image = dynamic_cast<const ImageElement*>(e);
    return image ? image->m_image.m_pRect : nullptr;
}

}  // namespace

// Calls the static search directly, without starting the menus. The flags mark open buttons and
// the result is the index of the nearest one, or -1 if none is open.
TEST(StageSelectLinks, FindClosestElement)
{
    // With 0 and 2 open, both lie one step from 1, and only preferHigher decides between them. An
    // open start is its own answer, and a start of 5, one past the end, is allowed: with 0 and 1
    // open it gives 1.
    struct Case {
        bool flags[5];
        int from;
        bool preferHigher;
        int expected;
    } cases[] = {
        {{1, 0, 1, 0, 0}, 1, false, 0}, {{1, 0, 1, 0, 0}, 1, true, 2},  {{0, 0, 0, 0, 0}, 2, false, -1},
        {{0, 0, 0, 0, 1}, 0, false, 4}, {{1, 0, 0, 0, 0}, 4, false, 0}, {{0, 1, 0, 0, 1}, 3, false, 4},
        {{0, 1, 1, 0, 0}, 2, true, 2},  {{1, 1, 0, 0, 0}, 5, false, 1}, {{0, 0, 0, 1, 0}, 5, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MenuSelect::findClosestElement(c.flags, 5, c.from, c.preferHigher))
            << "from " << c.from << (c.preferHigher ? " preferring higher" : "");
}

TEST(CarouselEasing, HalfwayAtHalfTimeAndNeverPastTheEnd)
{
    // The slide runs from 170 over -700 in 0.3 s. At a quarter of the time an eighth of the way is
    // done: 170 - 87.5 = 82.5. The second half mirrors the first, and times beyond 0.3 stay at
    // -530.
    struct Case {
        float t;
        float expected;
    } cases[] = {{0.0f, 170.0f}, {0.075f, 82.5f}, {0.15f, -180.0f}, {0.225f, -442.5f},
                 {0.3f, -530.0f}, {0.4f, -530.0f}, {1.0f, -530.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, Carousel::easingFunction(c.t, -700.0f, 170.0f, 0.3f), 0.01f) << c.t;
}

TEST_F(StageSelectTest, OpensOnStageZeroLevelsTabWithPagesFromTheProgress)
{
    // An ASSERT inside open() only returns from open() itself. This wrapper ends the test as well,
    // so that nothing below runs on a screen that was not reached.
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(0, carousel()->getCurrentIndex());
    EXPECT_EQ("button-0", focused());
    StagePage* page0 = screen()->getPage(0);
    ASSERT_TRUE(page0->getIsUnlocked());
    EXPECT_EQ(StagePage::TAB_LEVELS, page0->getTab());
    // The tab being shown has its own button disabled, and the other one can be pressed.
    EXPECT_EQ(Button::STATE_DISABLED, page0->getLevelsTabButton()->m_state);
    EXPECT_EQ(Button::STATE_UP, page0->getSpotsTabButton()->m_state);
    // Levels 1-3 open with five challenge marks, 4 on locked behind a padlock.
    for (int i = 0; i < 10; ++i) {
        // Button i of page 0 stands for level i + 1, so i < 3 covers the open levels 1 to 3. The
        // child count tells the two kinds apart: five marks or a single padlock.
        Button* b = page0->getLevelButton(i);
        EXPECT_EQ(i < 3 ? Button::STATE_UP : Button::STATE_DISABLED, b->m_state) << i;
        EXPECT_EQ(i < 3 ? 5 : 1, b->getChildCount()) << i;
    }
    const Zx::Spritesheet* marks = getSpritesheet(21);
    // The save has challenges 0 to 2 of level 1 done, so marks 0 to 2 use sprite 1 and marks 3 and
    // 4 use sprite 0.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(marks->getSpriteAt(k < 3 ? 1 : 0), spriteOf(page0->getLevelButton(0)->getChildAt(k))) << k;
    EXPECT_EQ(getSpritesheet(23)->getSpriteAt(0), spriteOf(page0->getLevelButton(3)->getChildAt(0)));

    // Stage 1's first level is not open: a lock, even with no level of it open.
    EXPECT_FALSE(screen()->getPage(1)->getIsUnlocked());
    EXPECT_EQ(nullptr, screen()->getPage(1)->getVisibleButtons());
    ASSERT_NE(nullptr, screen()->getPage(1)->getLockButton());
    // Page 2 begins at level 2 x 10 + 1 = 21, which is open. A locked page before it does not keep
    // it shut.
    EXPECT_TRUE(screen()->getPage(2)->getIsUnlocked());
    EXPECT_FALSE(screen()->getPage(3)->getIsUnlocked());
    // Every page shows the same tab.
    for (int i : {0, 2, 4})
        EXPECT_EQ(StagePage::TAB_LEVELS, screen()->getPage(i)->getTab()) << i;
}

TEST_F(StageSelectTest, SpotButtonsShowTheBestScoreWithCommas)
{
    ASSERT_NO_FATAL_FAILURE(open());
    StagePage* page0 = screen()->getPage(0);
    Button* spot1 = page0->getSpotButton(0);
    Button* spot2 = page0->getSpotButton(1);
    // Checked with ASSERT because getChildAt(0) below needs the child to exist.
    ASSERT_EQ(1, spot1->getChildCount());
    TextElement* score = dynamic_cast<TextElement*>(spot1->getChildAt(0));
    ASSERT_NE(nullptr, score);
    EXPECT_STREQ("1,234,567", score->getText());
    EXPECT_EQ(0, spot2->getChildCount());  // best score 0: no text
    // The state follows the unlock flag, not the score: spot 2 can be chosen although it has no
    // best score yet.
    EXPECT_EQ(Button::STATE_UP, spot2->m_state);
    EXPECT_EQ(Button::STATE_DISABLED, page0->getSpotButton(2)->m_state);
}

TEST_F(StageSelectTest, TheFocusWalksTheRowsTabsAndFooter)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Each step starts where the one before it ended, so the order matters. Up and Down are not
    // mirror images: Down from "button-2" reaches "next", but Up from there lands on "button-1".
    struct Step {
        SDL_Scancode key;
        const char* focus;
    } steps[] = {
        {SDL_SCANCODE_RIGHT, "button-1"}, {SDL_SCANCODE_RIGHT, "button-2"}, {SDL_SCANCODE_LEFT, "button-1"},
        {SDL_SCANCODE_UP, "career"},      {SDL_SCANCODE_RIGHT, "spots"},    {SDL_SCANCODE_DOWN, "button-2"},
        {SDL_SCANCODE_DOWN, "next"},      {SDL_SCANCODE_UP, "button-1"},    {SDL_SCANCODE_DOWN, "next"},
        {SDL_SCANCODE_LEFT, "tricks"},    {SDL_SCANCODE_UP, "button-0"},    {SDL_SCANCODE_DOWN, "tricks"},
        {SDL_SCANCODE_LEFT, "back"},      {SDL_SCANCODE_UP, "button-0"},
    };
    for (const Step& s : steps) {
        tap(s.key);
        // The comparison is by text, since focused() returns a std::string; two plain char
        // pointers would be compared by address.
        EXPECT_EQ(s.focus, focused()) << SDL_GetScancodeName(s.key);
    }
    EXPECT_EQ(0, carousel()->getCurrentIndex());
    // Left off the first page neither scrolls nor changes the remembered names.
    const std::vector<std::string> names = screen()->getFocusNames();
    tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(0, carousel()->getCurrentIndex());
    EXPECT_EQ("button-0", focused());
    EXPECT_EQ(names, screen()->getFocusNames());
}

TEST_F(StageSelectTest, KeysSlideToTheNextPageInAThirdOfASecondWithTheCarouselVoice)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Created after open(), so that only voices used from here on are recorded.
    TestSupport::RecordingSound sound;
    tap(SDL_SCANCODE_RIGHT);
    tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("button-2", focused());
    // The press below uses frames(1) instead of tap(), so the frame count covers exactly one outer
    // frame. That frame is the 1 subtracted afterwards, which leaves the frames run by the slide
    // itself.
    const unsigned before = Zx::Renderer::instance()->getFrameId();
    m_journey.input().press(SDL_SCANCODE_RIGHT);
    m_journey.frames(1);
    // The whole slide ran inside that frame: 0.3 s of frames and one more.
    const unsigned nested = Zx::Renderer::instance()->getFrameId() - before - 1;
    EXPECT_EQ(20u, nested);
    EXPECT_EQ(1, carousel()->getCurrentIndex());
    // The carousel stands at 170 - 700 x index, so page 1 rests at -530.
    EXPECT_FLOAT_EQ(170.0f - 700.0f, carousel()->m_x);
    EXPECT_TRUE(sound.wasStarted(Carousel::SLIDE_VOICE));
    EXPECT_TRUE(sound.wasStopped(Carousel::SLIDE_VOICE));
    // A locked page focuses its lock; input is live again.
    EXPECT_EQ("lock", focused());
    EXPECT_FALSE(Zx::InputManager::instance()->isMuted());
    // The key was down during the whole slide, yet the carousel moved by one page only. It has to
    // be released before the next taps.
    m_journey.input().release(SDL_SCANCODE_RIGHT);
    m_journey.frames(1);
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ("next", focused());
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ("lock", focused());

    // On to page 2, open at level 21 only: the row's nearest button to the left edge.
    tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(2, carousel()->getCurrentIndex());
    // Level 21 is button 0 of its page.
    EXPECT_EQ("button-0", focused());
    EXPECT_EQ("lock", screen()->getFocusNames()[1]);
}

TEST_F(StageSelectTest, TriggersScrollWithAPadAndPagesGetTheirFocusBack)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(screen()->getPagerHint(false)->getIsVisible());
    EXPECT_FALSE(screen()->getPagerHint(true)->getIsVisible());
    // The activation stored the focus of the page construction under page 0.
    EXPECT_EQ("career", screen()->getFocusNames()[0]);

    tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("button-1", focused());
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(1, carousel()->getCurrentIndex());
    // Leaving a page stores its focus under that page's index, replacing the "career" stored on
    // activation.
    EXPECT_EQ("button-1", screen()->getFocusNames()[0]);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(2, carousel()->getCurrentIndex());
    // Nothing remembered for page 2: the rebuild's choice stays.
    EXPECT_EQ("button-0", focused());
    // A trigger moves one page at a time, so the way back from page 2 passes page 1.
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    EXPECT_EQ(0, carousel()->getCurrentIndex());
    // On opening, page 0 focused "button-0", so "button-1" can only come from the remembered name.
    EXPECT_EQ("button-1", focused());
}

TEST_F(StageSelectTest, WithoutAPadTheHintsHideAndTheTriggersDoNothing)
{
    ASSERT_NO_FATAL_FAILURE(open(progress(), false));
    EXPECT_FALSE(screen()->getPagerHint(false)->getIsVisible());
    EXPECT_FALSE(screen()->getPagerHint(true)->getIsVisible());
    // The axis value is set although no pad is plugged in, and the page must not move.
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ(0, carousel()->getCurrentIndex());
}

TEST_F(StageSelectTest, APlayStationPadShowsItsOwnHint)
{
    // The start is spelled out here because open() can plug in only the Xbox pad or none.
    m_journey.writeSave(progress());
    m_journey.input().plugController("PS4 Controller");
    ASSERT_TRUE(m_journey.startToMenus());
    m_journey.frames(1);
    m_journey.tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(MenuManager::MENU_SELECT, MenuManager::getActiveMenuId());
    m_journey.frames(1);
    Element* hint = screen()->getPagerHint(true);
    EXPECT_TRUE(hint->getIsVisible());
    EXPECT_FALSE(screen()->getPagerHint(false)->getIsVisible());
    // The two texts are children 1 and 2, so the count is checked before they are fetched.
    ASSERT_EQ(3, hint->getChildCount());
    EXPECT_STREQ(Lang::instance()->get(131), dynamic_cast<TextElement*>(hint->getChildAt(1))->getText());
    EXPECT_STREQ(Lang::instance()->get(132), dynamic_cast<TextElement*>(hint->getChildAt(2))->getText());
}

TEST_F(StageSelectTest, AClickOnTheNeighbourPeekingInSlidesItIntoPlace)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Page 1 starts at x 170 + 700 = 870: its left edge shows at the right side.
    m_journey.click(900, 200);
    EXPECT_EQ(1, carousel()->getCurrentIndex());
    EXPECT_EQ("lock", focused());
    // Now page 0 peeks in on the left.
    m_journey.click(60, 200);
    EXPECT_EQ(0, carousel()->getCurrentIndex());
    // The click only brought page 0 into place; it did not also choose a level on it.
    EXPECT_EQ(MenuManager::MENU_SELECT, MenuManager::getActiveMenuId());
}

TEST_F(StageSelectTest, APopUpArrivingDuringTheSlideLeavesTheScreensKeysWorkingAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Kept from before the pop-up, to check afterwards that the very same context is active again.
    MenuNavigationContext* mine = &screen()->getNavigationContext();
    // Shown from inside the slide's frames, its context on top of the stack.
    PopUpManager::instance()->queuePopUp(
        PopUpManager::PopUp(Lang::POPUP_LEVEL_UNLOCKED, Element::Image(), {PopUpManager::OPTION_OK}, 1));
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(1, carousel()->getCurrentIndex());
    // The screen's context must be enabled again after the slide even though the pop-up's lies
    // above it. If it stayed disabled, the keys would be dead once the pop-up closes.
    EXPECT_TRUE(mine->isEnabled());
    tap(SDL_SCANCODE_RETURN);
    ASSERT_FALSE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(mine, MenuNavigationManager::activeContext());
    // Page 1 is locked, so the focus moves from its lock to "next", which proves the keys are
    // handled again.
    tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ("next", focused());
}

TEST_F(StageSelectTest, TheSpotsTabSwitchesEveryPageAndFocusesSpots)
{
    ASSERT_NO_FATAL_FAILURE(open());
    tap(SDL_SCANCODE_UP);
    tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("spots", focused());
    tap(SDL_SCANCODE_RETURN);
    // Locked pages have no tabs to switch.
    for (int i : {0, 2})
        EXPECT_EQ(StagePage::TAB_SPOTS, screen()->getPage(i)->getTab()) << i;
    // The switch replaces the row of buttons but leaves the focus on the tab that was pressed.
    EXPECT_EQ("spots", focused());
    EXPECT_FALSE(PopUpManager::instance()->isShowing());  // seen before
    tap(SDL_SCANCODE_DOWN);
    // Only spots 1 and 2 are open, so the row ends at "button-1". On the Levels tab the same key
    // leads to "button-2".
    EXPECT_EQ("button-1", focused());

    // Page 2's Spots tab has no open button: "career" holds the focus.
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    EXPECT_EQ("career", focused());
    tap(SDL_SCANCODE_DOWN);
    // With no open button in the row, Down skips it and Up from the footer returns to the tab.
    EXPECT_EQ("next", focused());
    tap(SDL_SCANCODE_UP);
    EXPECT_EQ("career", focused());
}

TEST_F(StageSelectTest, IntrosAreQueuedOnceCareerThenSpots)
{
    SaveImageBytes image = progress();
    // Sets the same two words again, from 1 to 0, so that both intros are still due.
    image.word(helpShown(1), 0).word(helpShown(2), 0);
    ASSERT_NO_FATAL_FAILURE(open(image));
    m_journey.frames(1);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(Lang::POPUP_CAREER_INTRO, PopUpManager::instance()->getShownId());
    // The flag is already set while the pop-up is showing, before its OK is pressed.
    EXPECT_EQ(1, DataRecording::instance()->m_helpShown[1]);
    tap(SDL_SCANCODE_RETURN);
    ASSERT_FALSE(PopUpManager::instance()->isShowing());
    tap(SDL_SCANCODE_UP);
    tap(SDL_SCANCODE_RIGHT);
    tap(SDL_SCANCODE_RETURN);
    m_journey.frames(1);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(Lang::POPUP_SPOTS_INTRO, PopUpManager::instance()->getShownId());
    EXPECT_EQ(1, DataRecording::instance()->m_helpShown[2]);
}

TEST_F(StageSelectTest, ALevelButtonOpensItsLevelScreenAndASpotButtonItsSpotScreen)
{
    SaveImageBytes image = progress();
    // Level 31 is the first of stage 3, so page 3 is open and has tabs to switch.
    image.word(levelUnlocked(31), 1);
    ASSERT_NO_FATAL_FAILURE(open(image));
    tap(SDL_SCANCODE_RIGHT);
    tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuManager::MENU_LEVEL, MenuManager::getActiveMenuId());
    // Button 1 of page 0 was pressed, which is level 0 x 10 + 1 + 1 = 2.
    EXPECT_EQ(2u, LevelPlayed::instance()->getCurrentLevel());
    EXPECT_EQ(1, DataRecording::instance()->m_isCareerRun);
    EXPECT_EQ(0, DataRecording::instance()->m_isSpotRun);

    // Button 7 of stage 3's Spots tab is spot 38 on theme 3.
    MenuManager::setActiveMenuId(MenuManager::MENU_SELECT, 1);
    StagePage* page3 = screen()->getPage(3);
    page3->setTab(StagePage::TAB_SPOTS, false);
    // The handler is called directly, past the button's state, since the save does not open this
    // spot. The number is 3 x 10 + 7 + 1 = 38.
    screen()->onLevelButtonClicked(page3, 7);
    EXPECT_EQ(MenuManager::MENU_SPOT, MenuManager::getActiveMenuId());
    EXPECT_EQ(38u, LevelPlayed::instance()->getCurrentLevel());
    EXPECT_EQ(3, LevelPlayed::instance()->getStageIndex(-1));
    EXPECT_EQ(0, DataRecording::instance()->m_isCareerRun);
    EXPECT_EQ(1, DataRecording::instance()->m_isSpotRun);
}

TEST_F(StageSelectTest, ReopensOnTheStageAndTabOfTheLastChoice)
{
    ASSERT_NO_FATAL_FAILURE(open());
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    tap(SDL_SCANCODE_RETURN);  // level 21
    ASSERT_EQ(MenuManager::MENU_LEVEL, MenuManager::getActiveMenuId());
    // The trail leads from the level screen back to the stage select, which picks its page from
    // the level last chosen: 21 belongs to page 2.
    MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
    EXPECT_EQ(2, carousel()->getCurrentIndex());
    EXPECT_EQ("button-0", focused());

    // Choosing level 21 made this a career run. Clearing this one flag is enough to reopen on the
    // Spots tab; m_isSpotRun is not touched.
    DataRecording::instance()->m_isCareerRun = 0;
    // The detour over the start screen is needed, because a switch to the screen already shown
    // changes nothing.
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    MenuManager::setActiveMenuId(MenuManager::MENU_SELECT, 1);
    for (int i : {0, 2})
        EXPECT_EQ(StagePage::TAB_SPOTS, screen()->getPage(i)->getTab()) << i;
    // Stage 2's Spots tab has no open button.
    EXPECT_EQ("career", focused());
}

TEST_F(StageSelectTest, RebuildingTheScreenLeaksNoElement)
{
    ASSERT_NO_FATAL_FAILURE(open());
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    // Counted on the start screen after one full visit, so that elements created once and kept are
    // part of the baseline. Each round ends on the same screen, which makes the two counts
    // comparable.
    const int live = Element::getLiveCount();
    // One element lost per visit would show as a difference of 5.
    for (int i = 0; i < 5; ++i) {
        MenuManager::setActiveMenuId(MenuManager::MENU_SELECT, 1);
        m_journey.frames(1);
        MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    }
    EXPECT_EQ(live, Element::getLiveCount());
}
