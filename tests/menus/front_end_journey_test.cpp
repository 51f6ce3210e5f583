// Whole journeys through the front end on the real frame loop: the career
// round trip into play and back (keyboard only and with a pad), pausing out
// of a run, the spot flow, and the daily launcher opened directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autopilot.h"
#include "frame_probe.h"
#include "game_harness.h"
#include "menu_journey.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "menus/Carousel.h"
#include "menus/MenuDailyGrind.h"
#include "menus/MenuLevel.h"
#include "menus/MenuManager.h"
#include "menus/MenuSelect.h"
#include "menus/StagePage.h"
#include "ui/PopUpManager.h"
#include "ui/TextElement.h"
#include "zx/network_manager.h"
#include "skater/Player.h"
#include "states/AppStateDailyGrind.h"
#include "states/AppStateGame.h"
#include "states/AppStateSpots.h"
#include "world/GameEntity.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;
using TestSupport::saveWordAt;

namespace {

// Byte offset of a word in the save image. The helpers below give offsets too: a table's start
// plus 4 bytes per entry, indexed by the level number itself, so level 1 sits at 2892 + 4 = 2896
// in the unlocked table.
const unsigned FIRST_START = 6372;
unsigned levelUnlocked(int level) { return 2892 + 4 * level; }
unsigned levelCompleted(int level) { return 3300 + 4 * level; }
unsigned spotUnlocked(int level) { return 3504 + 4 * level; }
unsigned spotBest(int level) { return 5260 + 4 * level; }
// Unlike the level tables, this one is indexed by help number. Tests that set entries 1 or 2 to 1
// do so before the save is written, so that help counts as already shown.
unsigned helpShown(int i) { return 1728 + 4 * i; }

// First start cleared, no lesson played, level 1 open.
SaveImageBytes careerStart()
{
    SaveImageBytes image;
    // Each word() call returns the image, which lets a test add its own words to this base before
    // writing it.
    image.word(FIRST_START, 0).word(levelUnlocked(1), 1);
    return image;
}

// Keys, or the pad's buttons, for the menu moves.
class Controls {
public:
    // Keeps a reference to the journey, so the journey has to outlive this object.
    Controls(MenuJourney& j, bool pad) : m_j(j), m_pad(pad) {}
    void confirm() { m_pad ? m_j.padTap(SDL_CONTROLLER_BUTTON_A) : m_j.tap(SDL_SCANCODE_RETURN); }
    void down() { m_pad ? m_j.padTap(SDL_CONTROLLER_BUTTON_DPAD_DOWN) : m_j.tap(SDL_SCANCODE_DOWN); }
    void left() { m_pad ? m_j.padTap(SDL_CONTROLLER_BUTTON_DPAD_LEFT) : m_j.tap(SDL_SCANCODE_LEFT); }

private:
    MenuJourney& m_j;
    bool m_pad;
};

MenuManager::MenuId menuId() { return MenuManager::getActiveMenuId(); }
int stateId() { return AppStateManager::getActiveStateIndex(); }
GUI& gui() { return *GUI::instance(); }
// The skater of the level state only. The spot flow has its own player, taken from AppStateSpots.
Player& levelSkater() { return AppStateGame::instance()->getPlayer(); }

// Runs play frames until the results show; false when they never do.
bool framesToResults(MenuJourney& j, int limit = 600)
{
    // The flag is tested before each frame, so results that are already up cost no frames here.
    for (int i = 0; i < limit && !gui().m_isEndScreenShown; ++i)
        j.frames(1);
    // One more frame lets the results screen settle before focus and pop-ups are looked at.
    j.frames(1);
    // Read again after the loop, since the loop also ends when the limit runs out.
    return gui().m_isEndScreenShown != 0;
}

// Succeeds at once when the skater is already in the state; otherwise it steps frame by frame, so
// a state that lasts a single frame is still caught.
bool framesToState(MenuJourney& j, Player& skater, int state, int limit = 300)
{
    for (int i = 0; i < limit && skater.getCurrentState() != state; ++i)
        j.frames(1);
    return skater.getCurrentState() == state;
}

// The steady player rides the run until the skater is done by itself;
// false on a slam or when the run is not over within the limit. Whether
// the finish line was met is in *finished.
bool rideToTheEnd(MenuJourney& j, Player& skater, bool* finished, int limit = 4000)
{
    // The pilot is a local that steers through the journey's input, so its hold on the input has
    // to end before this function returns.
    Autopilot::Pilot pilot;
    Autopilot::drive(j.input(), pilot, skater);
    // Drawing is switched off for the long ride and back on below. A return added in between would
    // leave it off for whatever runs next.
    TestSupport::FrameHarness::setRasterising(false);
    bool slam = false;
    *finished = false;
    // getIsDead() marks the end of the run, not a failure: a good ride ends with it set. A slam
    // ends the loop early.
    for (int i = 0; i < limit && !skater.getIsDead() && !slam; ++i) {
        // One frame at a time, because the finish is a state the skater passes through; larger
        // steps could jump over it and leave *finished false.
        j.frames(1);
        slam = Autopilot::slammed(skater.getCurrentState());
        *finished = *finished || skater.getCurrentState() == Player::PLAYER_FINISH;
    }
    // Takes the pilot off the input and lets go of any key it still holds, so that the menu taps
    // after the ride start from a clean input.
    j.input().setReadHook(nullptr);
    j.input().releaseAll();
    TestSupport::FrameHarness::setRasterising(true);
    // Running out of frames gives false as well, since the skater is then not done.
    return !slam && skater.getIsDead();
}

void escapeChangesNothing(MenuJourney& j)
{
    // Menu, focus and trail are copied before the key press, so the comparisons below are against
    // the old values and not the live ones.
    const MenuManager::MenuId id = menuId();
    const std::string focus = MenuJourney::focused();
    const std::vector<MenuManager::MenuId> trail = MenuManager::getBreadCrumbs();
    j.tap(SDL_SCANCODE_ESCAPE);
    // Gives a menu change that is carried out on the next frame the chance to show up.
    j.frames(1);
    EXPECT_EQ(id, menuId());
    EXPECT_EQ(focus, MenuJourney::focused());
    EXPECT_EQ(trail, MenuManager::getBreadCrumbs());
    EXPECT_EQ(AppStateManager::STATE_MENU, stateId());
}

// The ASSERTs return from this function only, not from the calling test, so a caller should do
// nothing after it that relies on its success.
void careerRoundTrip(bool pad)
{
    MenuJourney j;
    j.writeSave(careerStart());
    // Plugged in before the start, because the first menu depends on it: without a pad the gamepad
    // menu comes before the start menu.
    if (pad)
        j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    Controls c(j, pad);
    if (!pad) {
        ASSERT_EQ(MenuManager::MENU_GAMEPAD, menuId());
        j.beginOutput();
        c.confirm();
        EXPECT_NE(std::string::npos, j.takeOutput().find("start menu activated\n"));
    }
    ASSERT_EQ(MenuManager::MENU_START, menuId());
    EXPECT_EQ("play", MenuJourney::focused());
    escapeChangesNothing(j);

    // Stage select: stage 0 on its Levels tab, the career intro first.
    c.confirm();
    ASSERT_EQ(MenuManager::MENU_SELECT, menuId());
    j.frames(1);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(Lang::POPUP_CAREER_INTRO, PopUpManager::instance()->getShownId());
    // This confirm goes to the pop-up and closes it; only then do the stage buttons take input.
    c.confirm();
    // Pages and buttons count from 0 while levels count from 1, so level 1 is "button-0" on page
    // 0.
    EXPECT_EQ(0, MenuSelect::instance()->getCarousel()->getCurrentIndex());
    EXPECT_EQ(StagePage::TAB_LEVELS, MenuSelect::instance()->getPage(0)->getTab());
    EXPECT_EQ("button-0", MenuJourney::focused());
    escapeChangesNothing(j);

    // Level 1's screen.
    j.beginOutput();
    c.confirm();
    j.frames(1);
    EXPECT_NE(std::string::npos, j.takeOutput().find("level menu activated\n"));
    ASSERT_EQ(MenuManager::MENU_LEVEL, menuId());
    EXPECT_STREQ("Urban", MenuLevel::instance()->getStageLabel().getText());
    EXPECT_STREQ("1 ", MenuLevel::instance()->getLevelLabel().getText());
    EXPECT_STREQ("#0", MenuLevel::instance()->getRankText());
    EXPECT_EQ("play", MenuJourney::focused());
    escapeChangesNothing(j);

    // Play, start, and the ride to the finish line and through the
    // celebration.
    c.confirm();
    ASSERT_EQ(AppStateManager::STATE_GAME, stateId());
    EXPECT_EQ(1, gui().m_isCareer);
    // The menu id stays at the level menu during play, so only the state id tells a run from the
    // menu.
    EXPECT_EQ(MenuManager::MENU_LEVEL, menuId());
    j.frames(1);
    EXPECT_EQ("start", MenuJourney::focused());
    c.confirm();
    j.frames(1);
    ASSERT_EQ(1, levelSkater().getGameStarted());
    // The run-up and the jump onto the board take about two seconds.
    ASSERT_TRUE(framesToState(j, levelSkater(), Player::PLAYER_ROLLING));
    // Deletes the save written at the start, so the bytes read after the ride can only come from a
    // save made since.
    TestSupport::removeTree(j.savePath());
    bool finished = false;
    ASSERT_TRUE(rideToTheEnd(j, levelSkater(), &finished)) << "at x " << levelSkater().getPosX();
    EXPECT_TRUE(finished);
    ASSERT_TRUE(framesToResults(j));
    const std::string saved = j.saveBytes();
    // Checked before any word is read, since the offsets below only make sense in a file of the
    // full size.
    ASSERT_EQ(246376u, saved.size());
    EXPECT_EQ(1, saveWordAt(saved, levelCompleted(1)));
    EXPECT_EQ(1, saveWordAt(saved, levelUnlocked(2)));
    // The first challenge met on the way and the unlock are announced over
    // the results, one pop-up after the other.
    std::vector<int> shown;
    j.frames(2);
    // Capped at 4 rounds so that a pop-up that will not close fails the test and does not hang it.
    // The expected path takes two rounds: the challenge, then the unlock.
    for (int i = 0; i < 4 && PopUpManager::instance()->isShowing(); ++i) {
        shown.push_back(PopUpManager::instance()->getShownId());
        c.confirm();
        j.frames(2);
    }
    EXPECT_EQ((std::vector<int>{Lang::POPUP_FIRST_CHALLENGE, Lang::POPUP_LEVEL_UNLOCKED}), shown);
    EXPECT_FALSE(PopUpManager::instance()->isShowing());
    EXPECT_EQ("reset", MenuJourney::focused());
    EXPECT_TRUE(gui().m_nextButton.getIsVisible());

    // Next level: level 2 in the same state.
    c.down();
    EXPECT_EQ("next", MenuJourney::focused());
    c.confirm();
    j.frames(1);
    EXPECT_EQ(2u, LevelPlayed::instance()->getCurrentLevel());
    ASSERT_EQ(AppStateManager::STATE_GAME, stateId());
    // The state id is the same as before, so the lowered results flag and the new level number are
    // what show that a fresh run was set up.
    EXPECT_EQ(0, gui().m_isEndScreenShown);
    EXPECT_EQ("start", MenuJourney::focused());
    c.confirm();
    j.frames(5);
    ASSERT_EQ(1, levelSkater().getGameStarted());
    // No wait for rolling this time: the run-up counts towards the ride's own frame limit. The
    // finished flag is cleared inside the ride, so level 1's value cannot carry over.
    ASSERT_TRUE(rideToTheEnd(j, levelSkater(), &finished)) << "at x " << levelSkater().getPosX();
    EXPECT_TRUE(finished);
    ASSERT_TRUE(framesToResults(j));
    // Level 3 is unlocked by this finish: "next" can be taken.
    j.frames(2);
    shown.clear();
    for (int i = 0; i < 4 && PopUpManager::instance()->isShowing(); ++i) {
        shown.push_back(PopUpManager::instance()->getShownId());
        c.confirm();
        j.frames(2);
    }
    // Searched for and not compared as a whole list, so other announcements may come along with
    // the unlock.
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), (int)Lang::POPUP_LEVEL_UNLOCKED));
    EXPECT_TRUE(gui().m_nextButton.getIsVisible());
    EXPECT_NE(Button::STATE_DISABLED, gui().m_nextButton.m_state);
    // The save from level 1 is still in place, so its existence would prove nothing here; the word
    // for level 3, at 2892 + 12 = 2904, is read.
    EXPECT_EQ(1, saveWordAt(j.saveBytes(), levelUnlocked(3)));
    EXPECT_EQ("reset", MenuJourney::focused());

    // "level" goes back to the stage select, on level 2's button.
    c.down();
    c.down();
    EXPECT_EQ("level", MenuJourney::focused());
    c.confirm();
    j.frames(1);
    ASSERT_EQ(AppStateManager::STATE_MENU, stateId());
    ASSERT_EQ(MenuManager::MENU_SELECT, menuId());
    // Level 2 has index 1, so the focus follows the level just played and not the one the page
    // opened on.
    EXPECT_EQ("button-1", MenuJourney::focused());
    EXPECT_EQ(Button::STATE_UP, MenuSelect::instance()->getPage(0)->getLevelButton(1)->m_state);

    // Back along the trail to the start screen.
    c.down();
    EXPECT_EQ("next", MenuJourney::focused());
    c.left();
    c.left();
    EXPECT_EQ("back", MenuJourney::focused());
    j.beginOutput();
    c.confirm();
    const std::string lines = j.takeOutput();
    EXPECT_NE(std::string::npos, lines.find("start menu activated\n")) << lines;
    EXPECT_EQ(MenuManager::MENU_START, menuId());
    // Going back has to unwind the trail completely, or the start screen would still have
    // somewhere to return to.
    EXPECT_TRUE(MenuManager::getBreadCrumbs().empty());
    EXPECT_EQ("play", MenuJourney::focused());
    escapeChangesNothing(j);
}

}  // namespace

TEST(FrontEndJourney, CareerRoundTripWithTheKeyboardOnly)
{
    careerRoundTrip(false);
}

TEST(FrontEndJourney, CareerRoundTripWithAPad)
{
    careerRoundTrip(true);
}

// Both cases share one journey, the second starting from the start screen where the first ended. A
// failed ASSERT in the first therefore skips the second.
TEST(FrontEndJourney, PauseFromARunToTheStartScreenSavesOnlyChangedProgress)
{
    struct Case {
        const char* name;
        bool progressChanged;
    } cases[] = {{"unchanged", false}, {"changed", true}};
    MenuJourney j;
    SaveImageBytes image = careerStart();
    image.word(helpShown(1), 1);
    j.writeSave(image);
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level is chosen before its screen opens, standing in for the button press. Passing
        // through the stage select first enters the menus in the order a player would.
        LevelPlayed::instance()->setCurrentLevel(1);
        MenuManager::setActiveMenuId(MenuManager::MENU_SELECT, 1);
        MenuManager::setActiveMenuId(MenuManager::MENU_LEVEL, 1);
        j.frames(1);
        j.tap(SDL_SCANCODE_RETURN);  // play
        j.frames(1);
        j.tap(SDL_SCANCODE_RETURN);  // start
        j.frames(3);
        ASSERT_EQ(1, levelSkater().getGameStarted());
        if (c.progressChanged)
            DataRecording::instance()->m_trickVariety[3] = 1;
        // Removed in each case, since the file from the setup or from an earlier case would make
        // the existence check below meaningless.
        TestSupport::removeTree(j.savePath());

        j.tap(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(1, gui().m_isPaused);
        EXPECT_EQ("resume", MenuJourney::focused());
        j.tap(SDL_SCANCODE_UP);
        ASSERT_EQ("main", MenuJourney::focused());
        j.beginOutput();
        j.tap(SDL_SCANCODE_RETURN);
        j.frames(1);
        const std::string lines = j.takeOutput();
        EXPECT_EQ(AppStateManager::STATE_MENU, stateId());
        EXPECT_EQ(MenuManager::MENU_START, menuId());
        EXPECT_EQ("play", MenuJourney::focused());
        const size_t left = lines.find("level menu deactivated\n");
        const size_t arrived = lines.find("start menu activated\n");
        // Both positions must be real before they are compared: npos is the largest size_t, so a
        // missing arrival line would pass the "less than" check.
        ASSERT_NE(std::string::npos, left) << lines;
        ASSERT_NE(std::string::npos, arrived) << lines;
        EXPECT_LT(left, arrived);
        // The file on disk and the log line have to agree, both present after a change and both
        // absent without one.
        EXPECT_EQ(c.progressChanged, TestSupport::fileExists(j.savePath()));
        EXPECT_EQ(c.progressChanged, lines.find("Game saved\n") != std::string::npos);
    }
}

TEST(FrontEndJourney, TheSpotFlowFromTheSpotsTabAndBack)
{
    MenuJourney j;
    SaveImageBytes image = careerStart();
    // The best score goes to 5260 + 8 = 5268 for spot 2 and is expected back on its button with
    // thousands separators.
    image.word(helpShown(1), 1).word(helpShown(2), 1).word(spotUnlocked(2), 1).word(spotBest(2), 1234567);
    j.writeSave(image);
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    ASSERT_EQ(MenuManager::MENU_SELECT, menuId());
    // Up leaves the level buttons for the tabs, right moves to Spots, and only the confirm
    // switches the page.
    j.tap(SDL_SCANCODE_UP);
    j.tap(SDL_SCANCODE_RIGHT);
    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(StagePage::TAB_SPOTS, MenuSelect::instance()->getPage(0)->getTab());
    j.tap(SDL_SCANCODE_DOWN);
    EXPECT_EQ("button-1", MenuJourney::focused());
    const TextElement* best =
        dynamic_cast<const TextElement*>(MenuSelect::instance()->getPage(0)->getSpotButton(1)->getChildAt(0));
    // The cast gives null if the button's first child is not a text, and the next line would then
    // read through it.
    ASSERT_NE(nullptr, best);
    EXPECT_STREQ("1,234,567", best->getText());

    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    ASSERT_EQ(MenuManager::MENU_SPOT, menuId());
    EXPECT_EQ(2u, LevelPlayed::instance()->getCurrentLevel());
    j.tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(AppStateManager::STATE_SPOTS, stateId());
    j.frames(2);
    // Taken from the spots state, since levelSkater() would return the player of a state that is
    // not running.
    Player& skater = AppStateSpots::instance()->getPlayer();
    EXPECT_EQ(0, skater.getGameStarted());
    j.tap(SDL_SCANCODE_DOWN);  // the land key starts the run
    EXPECT_EQ(1, skater.getGameStarted());

    // The first landing ends the run: the skater finishes and celebrates.
    bool finished = false;
    ASSERT_TRUE(rideToTheEnd(j, skater, &finished)) << "at x " << skater.getPosX();
    EXPECT_TRUE(finished);
    EXPECT_EQ(1, skater.getFinishedLevel());
    ASSERT_TRUE(framesToResults(j));
    EXPECT_GT(DataRecording::instance()->m_bestSpotScore[2], 0);

    // "level" leads back to the Spots tab.
    for (int i = 0; i < 4 && MenuJourney::focused() != "level"; ++i)
        j.tap(SDL_SCANCODE_DOWN);
    // The loop above also stops after 4 steps, so the focus is checked before confirming;
    // otherwise another button could be pressed.
    ASSERT_EQ("level", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    ASSERT_EQ(AppStateManager::STATE_MENU, stateId());
    ASSERT_EQ(MenuManager::MENU_SELECT, menuId());
    EXPECT_EQ(StagePage::TAB_SPOTS, MenuSelect::instance()->getPage(0)->getTab());
    EXPECT_EQ("button-1", MenuJourney::focused());
}

TEST(FrontEndJourney, TheDailyLauncherOpenedDirectlyPlaysTheLevelOfTheDay)
{
    MenuJourney j;
    j.writeSave(careerStart());
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(1);
    // 2026-01-01 is day 4475 after the launch: entry 4475 % 51 = 38, level 22.
    ASSERT_EQ(4475, NetworkManager::getDaysSinceLaunch());
    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 1);
    EXPECT_EQ(AppStateManager::STATE_DAILY_GRIND, stateId());
    EXPECT_EQ(22u, LevelPlayed::instance()->getCurrentLevel());
    EXPECT_EQ(2, LevelPlayed::instance()->getStageIndex(-1));
    EXPECT_EQ(1, gui().m_isDailyGrind);
    j.frames(3);
    EXPECT_EQ(AppStateManager::STATE_DAILY_GRIND, stateId());

    // Back over the running daily run, the launcher changes nothing.
    LevelPlayed::instance()->setCurrentLevel(22);
    // Raised by hand as a marker: a restarted run would lower it, as the step to the next level
    // does in the career journey.
    gui().m_isEndScreenShown = 1;
    AppStateDailyGrind* daily = AppStateDailyGrind::instance();
    // Another menu is entered in between, so that the launcher is really opened a second time.
    MenuManager::setActiveMenuId(MenuManager::MENU_TRICK_BOOK, 1);
    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 1);
    EXPECT_EQ(AppStateManager::STATE_DAILY_GRIND, stateId());
    EXPECT_EQ(daily, AppStateManager::getActiveState());
    EXPECT_EQ(1, gui().m_isEndScreenShown);
    EXPECT_EQ(22u, LevelPlayed::instance()->getCurrentLevel());
}

// The cycle has 51 entries: days 0 and 51 share entry 0, and day 50 is the last entry before the
// wrap. Days 1 and 17 show that a level may come up more than once in a cycle.
TEST(DailyLauncher, TheLevelOfTheDayFollowsTheCycle)
{
    struct Case {
        unsigned days;
        int level;
    } cases[] = {{0, 42}, {51, 42}, {1, 5}, {17, 5}, {50, 31}, {4475, 22}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, MenuDailyGrind::levelOfDay(c.days)) << c.days;
}
