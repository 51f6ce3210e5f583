// The tutorial list over the real frame loop: the intro on the first visit,
// the cursor's range, starting a lesson, the way back, the mouse wheel, and
// a new player's first lesson from the controller advice to the stage select.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/TutorialGUI.h"
#include "menus/MenuManager.h"
#include "menus/MenuTutorial.h"
#include "ui/Button.h"
#include "ui/PopUpManager.h"
#include "ui/Table.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;

namespace {

const unsigned TUTORIAL_INTRO_SHOWN_OFFSET = 1728 + 4 * 4;
const unsigned LESSON_0_PASSED_OFFSET = 2812;

Table* table() { return MenuTutorial::instance()->getTable(); }

// A returning player who has seen the intro, on the list from the start screen.
bool openList(MenuJourney& j)
{
    SaveImageBytes image = MenuJourney::returningPlayer();
    j.writeSave(image.word(TUTORIAL_INTRO_SHOWN_OFFSET, 1));
    j.input().plugController("Xbox Wireless Controller");
    if (!j.startToMenus())
        return false;
    j.frames(1);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    return MenuManager::getActiveMenuId() == MenuManager::MENU_TUTORIAL;
}


}  // namespace

TEST(TutorialList, TheFirstVisitShowsLessonZeroAndQueuesTheIntroOnce)
{
    MenuJourney j;
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    j.beginOutput();
    j.tap(SDL_SCANCODE_RETURN);
    // Queued at the end of the list's first frame, shown by the next one.
    j.frames(2);
    std::string out = j.takeOutput();
    ASSERT_EQ(MenuManager::MENU_TUTORIAL, MenuManager::getActiveMenuId());
    EXPECT_NE(std::string::npos, out.find("showing popup: 4\n")) << out;
    EXPECT_EQ(1, DataRecording::instance()->m_helpShown[4]);
    EXPECT_EQ(0, table()->getCursor());
    EXPECT_EQ(7, table()->getSlotCount());

    // Closed, and the list shown again: no second intro.
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(PopUpManager::instance()->isShowing());
    MenuManager::setActiveMenuId(MenuManager::MENU_START, 1);
    j.frames(1);
    MenuManager::setActiveMenuId(MenuManager::MENU_TUTORIAL, 1);
    j.beginOutput();
    j.frames(3);
    out = j.takeOutput();
    EXPECT_EQ(std::string::npos, out.find("showing popup: 4")) << out;
    EXPECT_EQ(0, PopUpManager::instance()->getQueueSize());
}

TEST(TutorialList, TheCursorRunsFromLessonZeroToSevenAndNoFurther)
{
    MenuJourney j;
    ASSERT_TRUE(openList(j));
    ASSERT_EQ("table", MenuJourney::focused());
    j.tap(SDL_SCANCODE_UP);
    EXPECT_EQ(0, table()->getCursor());
    for (int i = 1; i <= 7; ++i) {
        j.tap(SDL_SCANCODE_DOWN);
        EXPECT_EQ(i, table()->getCursor());
        EXPECT_EQ("table", MenuJourney::focused());
    }
    j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(7, table()->getCursor());
    // The last lesson was scrolled into the window: the list stands at its end.
    EXPECT_FLOAT_EQ(8 * 66.0f - 390.0f, table()->getPosition());
}

TEST(TutorialList, SelectStartsTheLessonUnderTheCursor)
{
    MenuJourney j;
    ASSERT_TRUE(openList(j));
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(AppStateManager::STATE_TUTORIAL, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(2u, LevelPlayed::instance()->getCurrentLevel());
    // Play started; the list stays the recorded screen.
    EXPECT_EQ(MenuManager::MENU_TUTORIAL, MenuManager::getActiveMenuId());
}

TEST(TutorialList, WithBackFocusedTheRowKeepsItsColourAndSelectGoesBack)
{
    MenuJourney j;
    ASSERT_TRUE(openList(j));
    Element* row = table()->getElementAtIndex(0);
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(row->getChildAt(0)->getIsVisible());
    j.tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ("back", MenuJourney::focused());
    EXPECT_FALSE(table()->isFocused());
    row = table()->getElementAtIndex(0);
    EXPECT_FALSE(row->getChildAt(0)->getIsVisible());
    EXPECT_EQ(1, static_cast<TextElement*>(row->getChildAt(1))->m_style.color);
    EXPECT_EQ(Button::STATE_FOCUSED, static_cast<Button*>(row->getChildAt(2))->m_state);

    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
}

// Back is the Back button: its pad hotkey B, or select while it is focused.
// Escape and pad Start raise the pause and menu-back bits, which no menu
// screen reads, so they leave the list as it is.
TEST(TutorialList, EscapeAndPadStartKeepTheListAndPadBGoesBack)
{
    MenuJourney j;
    ASSERT_TRUE(openList(j));
    j.tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ(1, table()->getCursor());
    struct Case {
        const char* what;
        SDL_Scancode key;
        SDL_GameControllerButton pad;
    } kept[] = {
        {"Escape", SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_INVALID},
        {"pad Start", SDL_SCANCODE_UNKNOWN, SDL_CONTROLLER_BUTTON_START},
        {"Escape again", SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_INVALID},
    };
    for (const Case& c : kept) {
        if (c.key != SDL_SCANCODE_UNKNOWN)
            j.tap(c.key);
        else
            j.padTap(c.pad);
        j.frames(1);
        EXPECT_EQ(MenuManager::MENU_TUTORIAL, MenuManager::getActiveMenuId()) << c.what;
        EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex()) << c.what;
        EXPECT_EQ(1, table()->getCursor()) << c.what;
        EXPECT_EQ("table", MenuJourney::focused()) << c.what;
    }

    j.padTap(SDL_CONTROLLER_BUTTON_B);
    j.frames(1);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
}

TEST(TutorialList, TheWheelScrollsOnlyOverTheList)
{
    MenuJourney j;
    ASSERT_TRUE(openList(j));
    struct Case {
        int x, y, notches;
        float position;
    } cases[] = {
        {500, 300, -1, 5.0f},   // inside: one notch down, 5 pixels on
        {100, 300, -1, 5.0f},   // outside the window: nothing
        {500, 300, 1, 0.0f},
        {500, 300, 1, 0.0f},      // stops at the top
        {500, 300, -40, 138.0f},  // and at 8 x 66 - 390
    };
    for (const Case& c : cases) {
        j.wheel(c.x, c.y, c.notches);
        EXPECT_FLOAT_EQ(c.position, table()->getPosition()) << c.x << "," << c.notches;
    }
}

TEST(TutorialList, AClickOnARowButtonStartsItsLesson)
{
    MenuJourney j;
    ASSERT_TRUE(openList(j));
    // Row 1 lies at y 123 + 66; its 50 x 50 button at (7, 7) inside it.
    j.click(326 + 30, 123 + 66 + 30);
    EXPECT_EQ(AppStateManager::STATE_TUTORIAL, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(1u, LevelPlayed::instance()->getCurrentLevel());
}

TEST(TutorialList, ANewPlayersJourneyPassesLessonZeroAndThenPlayOpensTheStageSelect)
{
    MenuJourney j;
    ASSERT_TRUE(j.startToMenus());
    ASSERT_EQ(MenuManager::MENU_GAMEPAD, MenuManager::getActiveMenuId());
    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    j.beginOutput();
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(2);
    std::string out = j.takeOutput();
    ASSERT_EQ(MenuManager::MENU_TUTORIAL, MenuManager::getActiveMenuId());
    EXPECT_NE(std::string::npos, out.find("showing popup: 4\n")) << out;
    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_FALSE(PopUpManager::instance()->isShowing());

    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(AppStateManager::STATE_TUTORIAL, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(0u, LevelPlayed::instance()->getCurrentLevel());
    j.frames(2);
    TutorialGUI* overlay = TutorialGUI::instance();
    ASSERT_NE(nullptr, overlay);
    overlay->m_skipButton.m_state = Button::STATE_FIRED;
    j.frames(1);
    // Lesson 0 is pushing: the push key, again and again, until it passes.
    DataRecording* rec = DataRecording::instance();
    for (int i = 0; i < 80 && !rec->m_tutorialLessonPassed[0]; ++i) {
        j.input().press(SDL_SCANCODE_DOWN);
        j.frames(3);
        j.input().release(SDL_SCANCODE_DOWN);
        j.frames(5);
    }
    ASSERT_EQ(1, rec->m_tutorialLessonPassed[0]);
    EXPECT_EQ(1, wordAt(j.saveBytes(), LESSON_0_PASSED_OFFSET));
    j.frames(5);
    ASSERT_NE(nullptr, overlay->m_pBackButton);
    overlay->m_pBackButton->m_state = Button::STATE_FIRED;
    j.frames(2);
    ASSERT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
    ASSERT_EQ(MenuManager::MENU_TUTORIAL, MenuManager::getActiveMenuId());

    j.tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ("back", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    ASSERT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    ASSERT_EQ("play", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuManager::MENU_SELECT, MenuManager::getActiveMenuId());
}
