// State switches, the event pump's dispatch, and the menu trail.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "game_harness.h"
#include "app/AppState.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "hud/DailyGrindGUI.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "menus/AppStateMenu.h"
#include "menus/MenuGamepad.h"
#include "menus/MenuManager.h"
#include "states/AppStateLoading.h"
#include "zx/input_filter.h"
#include "zx/input_manager.h"
#include "zx/network_manager.h"
#include "zx/touch_manager.h"

using namespace MyPsVitaGame;

namespace {

// Gives each test a running SDL event queue and input manager. The active state, the menu id and
// the trail are not reset here, so the tests that depend on them set their own starting point.
class StateMachineTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes gtest skip the test body, but TearDown() still runs.
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_EVENTS));
        ASSERT_TRUE(Zx::InputManager::initialize(Zx::InputManager::InitParams()));
    }
    // Undoes SetUp() in reverse order, so SDL is still up while the input manager shuts down.
    void TearDown() override
    {
        Zx::InputManager::shutdown();
        SDL_Quit();
    }

    static void push(Uint32 type) { TestSupport::FrameHarness::pushEvent(type); }

    // As a member it is built before SetUp() and destroyed after TearDown(), so it outlives the
    // input manager.
    TestSupport::ScriptedInput m_input;
};

}  // namespace

TEST_F(StateMachineTest, SwitchesSetIndexStateAndMenuFlag)
{
    // The rows run in order on the same manager, so each one also tests the switch from the row
    // above. The menu state comes twice to show that the flag goes up again after a game state has
    // lowered it.
    struct Case {
        AppStateManager::AppStates state;
        int menuActive;
    } cases[] = {
        {AppStateManager::STATE_LOADING, 0}, {AppStateManager::STATE_MENU, 1},   {AppStateManager::STATE_GAME, 0},
        {AppStateManager::STATE_MENU, 1},    {AppStateManager::STATE_SPOTS, 0},  {AppStateManager::STATE_DAILY_GRIND, 0},
        {AppStateManager::STATE_INFINITE, 0}, {AppStateManager::STATE_GAME, 0},  {AppStateManager::STATE_NONE, 0},
    };
    for (const Case& c : cases) {
        AppStateManager::setActiveState(c.state);
        EXPECT_EQ((int)c.state, AppStateManager::getActiveStateIndex());
        EXPECT_EQ(c.menuActive, MenuManager::getIsActive()) << c.state;
        AppState* active = AppStateManager::getActiveState();
        // STATE_NONE has an index to compare but no state object, so m_stateId can be read only in
        // the other branch.
        if (c.state == AppStateManager::STATE_NONE) {
            EXPECT_EQ(nullptr, active);
        } else {
            ASSERT_NE(nullptr, active);
            EXPECT_EQ((int)c.state, active->m_stateId);
        }
    }
}

TEST_F(StateMachineTest, TutorialSwitchResetsTheInterfaceWithTheNewIndex)
{
    ASSERT_EQ(1, GUI::initialize());
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    EXPECT_EQ(nullptr, TutorialGUI::instance());
    // Pausing first gives the reset something to undo; without it the m_isPaused check below would
    // pass even if no reset ran.
    GUI::instance()->onPause();

    AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
    TutorialGUI* overlay = TutorialGUI::instance();
    ASSERT_NE(nullptr, overlay);
    // The reset ran inside the switch and already saw state 2.
    EXPECT_EQ(2, GUI::instance()->m_gameMode);
    EXPECT_EQ(1, GUI::instance()->m_isTutorial);
    EXPECT_EQ(0, GUI::instance()->m_isPaused);

    // Next lesson: same state again; the overlay is made once.
    overlay->onGoalAchieved();
    // Entering the state that is already active still does work: the goal raised just above has to
    // be back at 0, while the overlay pointer stays the same.
    AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
    EXPECT_EQ(overlay, TutorialGUI::instance());
    EXPECT_EQ(0, overlay->getGoalReached());
}

TEST_F(StateMachineTest, TutorialSwitchWithoutInterfaceStillEntersTheState)
{
    // GUI::initialize() is left out on purpose: with no interface there is nothing to reset and no
    // overlay to make, yet index and state object must still change.
    AppStateManager::setActiveState(AppStateManager::STATE_TUTORIAL);
    EXPECT_EQ(nullptr, TutorialGUI::instance());
    EXPECT_EQ(2, AppStateManager::getActiveStateIndex());
    ASSERT_NE(nullptr, AppStateManager::getActiveState());
    EXPECT_EQ(2, AppStateManager::getActiveState()->m_stateId);
}

TEST_F(StateMachineTest, KeyPressSkipsTheSplashOnlyWhileLoading)
{
    AppStateManager::setActiveState(AppStateManager::STATE_LOADING);
    EXPECT_FALSE(AppStateLoading::instance()->getSkipSplash());
    // The event only waits in SDL's queue; the next onUpdate() takes it out and acts on it.
    push(SDL_KEYDOWN);
    AppStateManager::onUpdate();  // the least loading state leaves at once
    EXPECT_TRUE(AppStateLoading::instance()->getSkipSplash());

    // Any state but loading; the menus need nothing loaded to run a frame.
    AppStateManager::setActiveState(AppStateManager::STATE_LOADING);
    // The first half left the skip flag true. These two switches have to bring it back to false,
    // or the last check would fail whatever the key press did.
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    push(SDL_KEYDOWN);
    AppStateManager::onUpdate();
    EXPECT_FALSE(AppStateLoading::instance()->getSkipSplash());
}

TEST_F(StateMachineTest, PluggingAControllerLeavesTheControllerAdvice)
{
    MenuManager::setActiveMenuId(MenuManager::MENU_GAMEPAD, 0);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    AppStateManager::onUpdate();
    EXPECT_EQ(MenuManager::MENU_GAMEPAD, MenuManager::getActiveMenuId());
    EXPECT_EQ(MenuManager::menuForId(MenuManager::MENU_GAMEPAD), MenuManager::getActiveMenu());

    // Plugging one in while the advice shows returns to the start screen.
    m_input.plugController("Xbox Wireless Controller");
    // The scripted device is in place before this event is handled, because handling it is what
    // triggers the detection.
    push(SDL_JOYDEVICEADDED);
    AppStateManager::onUpdate();
    EXPECT_TRUE(Zx::InputManager::gamepadConnected());
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    // The request to leave the advice is used up once the start screen shows, so it cannot act
    // again on a later visit.
    EXPECT_EQ(0, AppStateManager::hideMenuGamepad);
    EXPECT_TRUE(MenuManager::getBreadCrumbs().empty());

    // Elsewhere plugging and unplugging only re-detect.
    m_input.unplugController();
    push(SDL_JOYDEVICEREMOVED);
    AppStateManager::onUpdate();
    EXPECT_FALSE(Zx::InputManager::gamepadConnected());
    m_input.plugController("PS4 Controller");
    push(SDL_JOYDEVICEADDED);
    AppStateManager::onUpdate();
    EXPECT_TRUE(Zx::InputManager::gamepadConnected());
    EXPECT_EQ(0, AppStateManager::hideMenuGamepad);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
}

namespace {
// Adds up the signed wheel steps it is given, so a lost or repeated event changes the total.
class WheelCounter : public Zx::IInputFilter {
public:
    bool processMouseWheel(float, float, int, int wheelY) override
    {
        m_total += wheelY;
        return true;
    }
    int m_total = 0;
};
}  // namespace

TEST_F(StateMachineTest, WheelEventsReachTheFilters)
{
    WheelCounter counter;
    Zx::InputManager::instance()->addInputFilter(&counter, false);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    SDL_Event e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 3;
    // SDL_PushEvent() copies the event into the queue, so the same variable can be changed and
    // pushed again.
    SDL_PushEvent(&e);
    e.wheel.y = -1;
    SDL_PushEvent(&e);
    AppStateManager::onUpdate();
    // Both events must arrive within the one update: 3 + (-1) = 2. Handling just the first would
    // give 3, just the second -1.
    EXPECT_EQ(2, counter.m_total);
    // The filter is a local of this test and was registered by address, so it has to go before the
    // function returns; the manager is shut down only later, in TearDown().
    Zx::InputManager::instance()->removeInputFilter(&counter);
}

TEST_F(StateMachineTest, PauseAndResetRaiseThePauseEvents)
{
    ASSERT_EQ(1, DataRecording::initialize());
    ASSERT_EQ(1, GUI::initialize());
    DataRecording* record = DataRecording::instance();
    GUI* gui = GUI::instance();
    AppStateManager::setActiveState(AppStateManager::STATE_GAME);
    gui->onReset();
    EXPECT_EQ(0, record->m_pauseEvent);  // not paused: no resume event
    EXPECT_EQ(1, gui->m_isCareer);
    gui->onPause();
    EXPECT_EQ(1, record->m_pauseEvent);
    EXPECT_EQ(1, gui->m_isPaused);
    gui->onResume();
    // m_pauseEvent keeps the last event: 0 for none yet, 1 after a pause, 2 after a resume.
    EXPECT_EQ(2, record->m_pauseEvent);
    EXPECT_EQ(0, gui->m_isPaused);
    // This pause puts the event back to 1, so the 2 expected after the reset can only come from a
    // new resume.
    gui->onPause();
    gui->onEndScreen();
    gui->onReset();  // a reset out of the pause resumes
    EXPECT_EQ(2, record->m_pauseEvent);
    EXPECT_EQ(0, gui->m_isPaused);
    EXPECT_EQ(0, gui->m_isEndScreenShown);
}

TEST_F(StateMachineTest, DailyPanelClearsTheDayBoundWordsOnANewDay)
{
    ASSERT_EQ(1, DataRecording::initialize());
    ASSERT_EQ(1, GUI::initialize());
    DataRecording* record = DataRecording::instance();
    const int today = NetworkManager::getDaysSinceLaunch();
    // The panel acts only while the daily-challenge launcher is the active screen.
    MenuManager::setActiveMenuId(MenuManager::MENU_DAILY_GRIND, 0);
    // The four rows combine both conditions. An earlier recorded day, by one day or by three,
    // clears the done, score and registration words; a raised time-up flag clears the attempt
    // alone. In the third row (today, 1) the score stays 1234 while the attempt drops to 0.
    struct Case {
        int recordedDay;
        int timeUp;
        int cleared;         // done, score and registration cleared
        int attemptCleared;
    } cases[] = {{today, 0, 0, 0}, {today - 1, 0, 1, 0}, {today, 1, 0, 1}, {today - 3, 1, 1, 1}};
    for (const Case& c : cases) {
        // All words are filled again for each row, since show() may have cleared them in the row
        // before.
        record->m_dailyDay = c.recordedDay;
        record->m_dailyTimeUp = c.timeUp;
        record->m_dailyDoneToday = 1;
        record->m_dailyOfficialScore = 1234;
        record->m_dailyRegistered = 1;
        record->m_dailyOfficialAttempt = 1;
        DailyGrindGUI::instance()->show();
        EXPECT_EQ(today, record->m_dailyStartDay);
        EXPECT_EQ(c.cleared ? 0 : 1, record->m_dailyDoneToday) << c.recordedDay;
        EXPECT_EQ(c.cleared ? 0 : 1234, record->m_dailyOfficialScore) << c.recordedDay;
        EXPECT_EQ(c.cleared ? 0 : 1, record->m_dailyRegistered) << c.recordedDay;
        EXPECT_EQ(c.attemptCleared ? 0 : 1, record->m_dailyOfficialAttempt) << c.timeUp;
    }
}

TEST_F(StateMachineTest, ControllerAdviceWaitsWhileTheOfflineNoticeIsUp)
{
    ASSERT_EQ(1, DataRecording::initialize());
    MenuManager::setActiveMenuId(MenuManager::MENU_GAMEPAD, 0);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    AppStateManager::hideMenuGamepad = 1;
    DataRecording::instance()->m_offlineNotice = 1;
    // The screen is updated directly, because going through MenuManager::onUpdate() would clear
    // the notice first and the wait would never show. The request stays at 1 meanwhile, so the
    // next update can still carry it out.
    MenuGamepad::instance()->onUpdate();
    EXPECT_EQ(MenuManager::MENU_GAMEPAD, MenuManager::getActiveMenuId());
    EXPECT_EQ(1, AppStateManager::hideMenuGamepad);
    // The menu layer clears the notice before each screen update.
    MenuManager::onUpdate();
    EXPECT_EQ(0, DataRecording::instance()->m_offlineNotice);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    EXPECT_EQ(0, AppStateManager::hideMenuGamepad);
}

TEST_F(StateMachineTest, MenuTrail)
{
    typedef MenuManager M;
    // Each step starts from the trail the one before left. Going forward appends the screen being
    // left; going to a screen already in the trail cuts it from that screen's first entry on. So
    // going back to MENU_START from {START, START} empties the trail instead of leaving one entry.
    struct Step {
        bool back;  // go to getPrevious() instead of id
        M::MenuId id;
        std::vector<M::MenuId> trail;
        M::MenuId current;
    } steps[] = {
        {false, M::MENU_START, {M::MENU_START}, M::MENU_START},
        {false, M::MENU_SELECT, {M::MENU_START, M::MENU_START}, M::MENU_SELECT},
        {false, M::MENU_LEVEL, {M::MENU_START, M::MENU_START, M::MENU_SELECT}, M::MENU_LEVEL},
        {true, M::MENU_NONE, {M::MENU_START, M::MENU_START}, M::MENU_SELECT},
        {true, M::MENU_NONE, {}, M::MENU_START},
        {false, M::MENU_SELECT, {M::MENU_START}, M::MENU_SELECT},
        {false, M::MENU_SELECT, {M::MENU_START}, M::MENU_SELECT},  // same id: nothing
        {false, M::MENU_LEVEL, {M::MENU_START, M::MENU_SELECT}, M::MENU_LEVEL},
        {false, M::MENU_TRICK_BOOK, {M::MENU_START, M::MENU_SELECT, M::MENU_LEVEL}, M::MENU_TRICK_BOOK},
        // A jump back past several screens cuts the trail.
        {false, M::MENU_SELECT, {M::MENU_START}, M::MENU_SELECT},
    };
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
        const Step& s = steps[i];
        // getPrevious() is read before the switch changes the trail. The id of a back step is not
        // used, which is why those rows hold MENU_NONE.
        M::setActiveMenuId(s.back ? M::getPrevious() : s.id, i == 0 ? 0 : 1);
        EXPECT_EQ(s.trail, M::getBreadCrumbs()) << "step " << i;
        EXPECT_EQ(s.current, M::getActiveMenuId()) << "step " << i;
    }
    EXPECT_EQ(1, M::getIsActive());
}
