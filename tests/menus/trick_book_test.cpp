// The trick book over the real frame loop: its rows, the preview following
// the cursor, the two tabs, the wheel, the input pictures following the
// device, and the way back, also over a paused run.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "play_session.h"
#include "hud/GUI.h"
#include "states/AppStateGame.h"
#include "ui/MenuNavigationManager.h"
#include "app/AppStateManager.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "menus/MenuTrickBook.h"
#include "skater/PlayerTrick.h"
#include "ui/Button.h"
#include "ui/GUITools.h"
#include "ui/ImageElement.h"
#include "ui/Table.h"
#include "ui/TableContainer.h"
#include "ui/TextElement.h"
#include "zx/spritesheet.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;

namespace {


// The helpers below all reach the book through this one instance, so they read its state at the
// moment of the call.
MenuTrickBook* book() { return MenuTrickBook::instance(); }

// Start screen -> options -> trick book (pad Y, the footer's hotkey), then
// the pad unplugged unless one is named (only an Xbox-style one is).
bool openBook(MenuJourney& j, const char* pad)
{
    if (!j.startReturning())
        return false;
    j.openOptions();
    j.padTap(SDL_CONTROLLER_BUTTON_Y);
    j.frames(1);
    // The name itself is not used, just whether it is null. Any non-null name keeps the pad that
    // was used to get here, so another kind of pad has to be plugged in by the test.
    if (!pad) {
        j.input().unplugController();
        // The event is zeroed before its type is set, so no stray stack bytes go into the queue.
        // The pad is already gone when the next frame handles it.
        SDL_Event event;
        SDL_zero(event);
        event.type = SDL_JOYDEVICEREMOVED;
        SDL_PushEvent(&event);
        j.frames(2);
    }
    return MenuManager::getActiveMenuId() == MenuManager::MENU_TRICK_BOOK;
}

Element* row(MenuTrickBook::Tab tab, int index) { return book()->getTable(tab)->getElementAtIndex(index); }

const char* rowName(MenuTrickBook::Tab tab, int index)
{
    // The cast is unchecked and relies on the row's layout: child 1 is the name, and the input
    // pictures start at child 2.
    return static_cast<TextElement*>(row(tab, index)->getChildAt(1))->getText();
}

// The sheet an input picture of a row is cut from.
const Zx::Bitmap* inputBitmap(MenuTrickBook::Tab tab, int index, int input)
{
    // Inputs count from 0, so input 2 is child 4. Pictures cut from one sheet share its bitmap,
    // which lets a test tell the sheet by comparing addresses.
    return static_cast<ImageElement*>(row(tab, index)->getChildAt(2 + input))->m_image.m_pBitmap;
}

const Zx::Bitmap* sheetBitmap(unsigned id) { return getSpritesheet(id)->getBitmap(); }


}  // namespace

TEST(TrickBook, OpensOnTheTricksWithRowZeroPreviewedInSequence)
{
    MenuJourney j;
    ASSERT_TRUE(openBook(j, "Xbox Wireless Controller"));
    EXPECT_EQ(MenuTrickBook::TAB_TRICKS, book()->getActiveTab());
    EXPECT_EQ("table", MenuJourney::focused());
    // Each tab has its own table and cursor, and both start at row 0 although just one of them is
    // shown.
    EXPECT_EQ(0, book()->getTable(MenuTrickBook::TAB_TRICKS)->getCursor());
    EXPECT_EQ(0, book()->getTable(MenuTrickBook::TAB_GRINDS)->getCursor());
    EXPECT_EQ(27, book()->getTable(MenuTrickBook::TAB_TRICKS)->getNumItems());
    EXPECT_EQ(11, book()->getTable(MenuTrickBook::TAB_GRINDS)->getNumItems());
    EXPECT_EQ(19, book()->getTrickPlayer().m_trickAnimation);
    // Tricks play as a sequence, so the flag is 1 here. The grinds tab sets it to 0.
    EXPECT_EQ(1, book()->getTrickPlayer().m_playSequence);
    EXPECT_EQ(Button::STATE_DISABLED, book()->getTabButton(MenuTrickBook::TAB_TRICKS)->m_state);

    // Rows 0 and 1 name the same trick with different inputs.
    EXPECT_STREQ(GameData::instance()->getTricks(1)->name, rowName(MenuTrickBook::TAB_TRICKS, 0));
    EXPECT_STREQ(rowName(MenuTrickBook::TAB_TRICKS, 0), rowName(MenuTrickBook::TAB_TRICKS, 1));
    // A row can mix sheets: with this pad the first input comes from sheet 92, the controller's
    // own, and the second from sheet 120.
    EXPECT_EQ(inputBitmap(MenuTrickBook::TAB_TRICKS, 0, 0), sheetBitmap(92));
    EXPECT_EQ(inputBitmap(MenuTrickBook::TAB_TRICKS, 0, 1), sheetBitmap(120));
    // Both first inputs are cut from a sheet, so the difference between the two rows shows in the
    // rectangle, which is compared by address.
    EXPECT_NE(static_cast<ImageElement*>(row(MenuTrickBook::TAB_TRICKS, 0)->getChildAt(2))->m_image.m_pRect,
              static_cast<ImageElement*>(row(MenuTrickBook::TAB_TRICKS, 1)->getChildAt(2))->m_image.m_pRect);
}

TEST(TrickBook, ThePreviewFollowsTheCursorOneRowPerStep)
{
    MenuJourney j;
    ASSERT_TRUE(openBook(j, "Xbox Wireless Controller"));
    Table* tricks = book()->getTable(MenuTrickBook::TAB_TRICKS);
    // Up on row 0 stays there and does not wrap to the last row.
    j.tap(SDL_SCANCODE_UP);
    EXPECT_EQ(0, tricks->getCursor());
    EXPECT_EQ(19, book()->getTrickPlayer().m_trickAnimation);
    // Row 1 keeps animation 19 because it names the same trick as row 0. The preview first changes
    // at row 2, to 22.
    struct Step {
        int row;
        int animation;
    } steps[] = {{1, 19}, {2, 22}, {3, 28}, {4, 31}};
    for (const Step& s : steps) {
        j.tap(SDL_SCANCODE_DOWN);
        EXPECT_EQ(s.row, tricks->getCursor());
        EXPECT_EQ(s.animation, book()->getTrickPlayer().m_trickAnimation);
        EXPECT_EQ("table", MenuJourney::focused());
    }
    // The row below the window scrolls in.
    j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(5, tricks->getCursor());
    // Rows are 100 high and the window 390, so row 5 ends at 600 and is fully visible once the
    // position is at least 210.
    EXPECT_GE(tricks->getPosition() + 390.0f, 6 * 100.0f);
}

TEST(TrickBook, TheGrindsTabHasItsOwnCursorAndLoopsItsGrind)
{
    MenuJourney j;
    ASSERT_TRUE(openBook(j, "Xbox Wireless Controller"));
    // The tricks cursor is moved to row 1 first, so that the end of the test can show it was kept
    // while the grinds cursor moved.
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ("grinds", MenuJourney::focused());
    // Left has only moved the focus to the tab's button; Return is what switches the list.
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuTrickBook::TAB_GRINDS, book()->getActiveTab());
    // The button of the shown tab is disabled and the other one is released, so the two states
    // swap with each change of tab.
    EXPECT_EQ(Button::STATE_DISABLED, book()->getTabButton(MenuTrickBook::TAB_GRINDS)->m_state);
    EXPECT_EQ(Button::STATE_UP, book()->getTabButton(MenuTrickBook::TAB_TRICKS)->m_state);
    EXPECT_EQ(9, book()->getTrickPlayer().m_trickAnimation);
    EXPECT_EQ(0, book()->getTrickPlayer().m_playSequence);
    // Right leads back to the table, which is now the grinds list. The next step down moves that
    // cursor from 0 to 1 and the preview from 9 to 51.
    j.tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("table", MenuJourney::focused());
    j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ(1, book()->getTable(MenuTrickBook::TAB_GRINDS)->getCursor());
    EXPECT_EQ(51, book()->getTrickPlayer().m_trickAnimation);
    EXPECT_EQ(1, book()->getTable(MenuTrickBook::TAB_TRICKS)->getCursor());
    EXPECT_STREQ(GameData::instance()->getTricks(39)->name, rowName(MenuTrickBook::TAB_GRINDS, 1));
}

TEST(TrickBook, TheWheelStepsTheShownListOnlyOverIt)
{
    MenuJourney j;
    ASSERT_TRUE(openBook(j, "Xbox Wireless Controller"));
    Table* tricks = book()->getTable(MenuTrickBook::TAB_TRICKS);
    // The cases share one cursor and run in order. A notch of -1 steps down and 1 steps up: 1,
    // then no change at x 100 beside the list, then 2, 1, 0, and 0 again at the top.
    struct Case {
        int x, y, notches, cursor;
    } cases[] = {{500, 300, -1, 1}, {100, 300, -1, 1}, {500, 300, -1, 2}, {500, 300, 1, 1}, {500, 300, 1, 0},
                 {500, 300, 1, 0}};
    for (const Case& c : cases) {
        j.wheel(c.x, c.y, c.notches);
        // Each notch gets eight frames before the cursor is read, so a step still under way does
        // not leak into the next case.
        j.frames(8);
        EXPECT_EQ(c.cursor, tricks->getCursor()) << c.x << "," << c.notches;
    }
    EXPECT_EQ(19, book()->getTrickPlayer().m_trickAnimation);
}

TEST(TrickBook, InputPicturesFollowTheDeviceInTheFrameItChanges)
{
    MenuJourney j;
    // Opened without a pad, the book starts on sheet 109, the one used while no controller is
    // connected.
    ASSERT_TRUE(openBook(j, nullptr));
    EXPECT_EQ(getSpritesheet(109), book()->getControllerSheet());
    EXPECT_EQ(sheetBitmap(109), inputBitmap(MenuTrickBook::TAB_TRICKS, 0, 0));
    struct Case {
        const char* pad;
        unsigned sheet;
    } cases[] = {{"Xbox Wireless Controller", 92}, {"PS4 Controller", 74}};
    for (const Case& c : cases) {
        SDL_Event event;
        SDL_zero(event);
        // In the first round the pad is already gone and this changes nothing; in the second it
        // takes the Xbox pad away. Each pad is therefore tested from the same state, sheet 109.
        j.input().unplugController();
        event.type = SDL_JOYDEVICEREMOVED;
        SDL_PushEvent(&event);
        j.frames(1);
        EXPECT_EQ(getSpritesheet(109), book()->getControllerSheet());
        j.input().plugController(c.pad);
        // One event variable serves both pushes, since SDL_PushEvent copies it into the queue and
        // only the type differs.
        event.type = SDL_JOYDEVICEADDED;
        SDL_PushEvent(&event);
        j.frames(1);
        EXPECT_EQ(getSpritesheet(c.sheet), book()->getControllerSheet()) << c.pad;
        EXPECT_EQ(sheetBitmap(c.sheet), inputBitmap(MenuTrickBook::TAB_TRICKS, 0, 0)) << c.pad;
        // The grinds tab is hidden here, but its pictures have to change too, or they would show
        // the old device when the tab is opened. Row 4, input 2 samples it away from the first
        // row.
        EXPECT_EQ(sheetBitmap(c.sheet), inputBitmap(MenuTrickBook::TAB_GRINDS, 4, 2)) << c.pad;
    }
}

TEST(TrickBook, BackReturnsToTheScreenItCameFrom)
{
    MenuJourney j;
    ASSERT_TRUE(openBook(j, "Xbox Wireless Controller"));
    j.beginOutput();
    j.padTap(SDL_CONTROLLER_BUTTON_B);
    j.frames(1);
    const std::string out = j.takeOutput();
    EXPECT_NE(std::string::npos, out.find("trickbook deactivated\n"));
    // The book was opened from the options screen, so Back has to lead there and not to the start
    // screen.
    EXPECT_EQ(MenuManager::MENU_OPTIONS, MenuManager::getActiveMenuId());
    EXPECT_EQ(1, MenuManager::getIsActive());
    EXPECT_EQ(AppStateManager::STATE_MENU, AppStateManager::getActiveStateIndex());
}

TEST(TrickBook, OverAPausedRunBackReturnsToThePauseMenuAndTheRunGoesOnAfterResume)
{
    TestSupport::PlaySession play;
    ASSERT_TRUE(play.started());
    play.enter(AppStateManager::STATE_GAME, 1);
    play.frames(2);
    GUI* gui = GUI::instance();
    // The run is started through its footer button and given three frames before Escape, so that
    // the pause meets a run already under way.
    TestSupport::PlaySession::fire(gui->m_pFooterStart);
    play.frames(3);
    play.tap(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(1, gui->m_isPaused);
    // The recorded menu is remembered instead of a fixed id, so the test asks just that Back
    // restores whatever stood there before.
    const MenuManager::MenuId before = MenuManager::getActiveMenuId();

    TestSupport::PlaySession::fire(gui->m_pFooterTricks);
    play.frames(1);
    ASSERT_EQ(MenuManager::MENU_TRICK_BOOK, MenuManager::getActiveMenuId());
    // The menus are active while the application stays in the game state: the book lies over the
    // run without ending it.
    EXPECT_EQ(1, MenuManager::getIsActive());
    EXPECT_EQ(AppStateManager::STATE_GAME, AppStateManager::getActiveStateIndex());
    // Its own keys work over play: a step down the list.
    play.tap(SDL_SCANCODE_DOWN);
    play.frames(8);
    EXPECT_EQ(1, book()->getTable(MenuTrickBook::TAB_TRICKS)->getCursor());

    // A keyboard player reaches Back through the grinds tab.
    play.tap(SDL_SCANCODE_LEFT);
    play.tap(SDL_SCANCODE_DOWN);
    // Left goes from the list to the grinds button and down from there to Back. The test stops if
    // the focus is elsewhere, as Return would then press something else.
    ASSERT_EQ("back", MenuJourney::focused());
    play.tap(SDL_SCANCODE_RETURN);
    play.frames(1);
    EXPECT_EQ(before, MenuManager::getActiveMenuId());
    // Back turns the menus off again, unlike the return to the options screen, where they stay
    // active. The run itself is still paused.
    EXPECT_EQ(0, MenuManager::getIsActive());
    EXPECT_EQ(AppStateManager::STATE_GAME, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(1, gui->m_isPaused);
    // The pause menu's context has the focus again.
    ASSERT_NE(nullptr, MenuNavigationManager::activeContext());
    EXPECT_NE(nullptr, MenuNavigationManager::activeContext()->findElement("resume"));

    // The position is taken while the run is still paused, so any gain after the ten frames was
    // made after resuming.
    const float x = AppStateGame::instance()->getPlayer().getPosX();
    // Escape toggles: the key that paused the run now resumes it.
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(0, gui->m_isPaused);
    play.frames(10);
    EXPECT_GT(AppStateGame::instance()->getPlayer().getPosX(), x);
}
