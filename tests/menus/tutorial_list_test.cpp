// The tutorial list over the real frame loop: the intro on the first visit,
// the cursor's range, starting a lesson, the way back and the mouse wheel.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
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

const unsigned FIRST_START_OFFSET = 6372;
const unsigned LEVEL_1_UNLOCKED_OFFSET = 2896;
const unsigned TUTORIAL_INTRO_SHOWN_OFFSET = 1728 + 4 * 4;

Table* table() { return MenuTutorial::instance()->getTable(); }

// A returning player who has seen the intro, on the list from the start screen.
bool openList(MenuJourney& j)
{
    SaveImageBytes image;
    image.word(LEVEL_1_UNLOCKED_OFFSET, 1).word(FIRST_START_OFFSET, 0).word(TUTORIAL_INTRO_SHOWN_OFFSET, 1);
    j.writeSave(image);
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

void wheel(MenuJourney& j, int x, int y, int notches)
{
    j.pointer(x, y, false);
    j.frames(1);
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    SDL_PushEvent(&event);
    j.frames(1);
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
        wheel(j, c.x, c.y, c.notches);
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
