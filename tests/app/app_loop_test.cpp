// The real frame loop under a virtual display: start-up into the menus,
// frame order and nested frames, quitting, shutdown, and the program itself.

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game_harness.h"
#include "test_support.h"
#include "app/AppStateManager.h"
#include "app/ConfigManager.h"
#include "app/application.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "ui/TextElement.h"
#include "zx/clock.h"
#include "zx/input_filter.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "zx/savedata.h"
#include "zx/system.h"
#include "zx/touch_manager.h"

using namespace MyPsVitaGame;

namespace {

const uint64_t UTC_START = TestSupport::FrameHarness::UTC_START;
const uint64_t FRAME = 1000000;        // stepped counts per 1/60 s
// The graphics and desktop libraries keep allocations past exit; a program
// run here is checked for its exit and its lines, not for those.
const char* const CHILD_ENV = "env ASAN_OPTIONS=detect_leaks=0";

// Runs the application through the frame harness with scripted input. Settings files, plugged
// controllers and held keys that should count from the first frame are set up before start(),
// since start-up already loads the settings.
class AppLoopTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void start() { ASSERT_TRUE(m_harness.start()); }
    Application* app() { return Application::instance(); }
    void frames(int n) { m_harness.frames(n); }
    static void push(Uint32 type) { TestSupport::FrameHarness::pushEvent(type); }

    // Declared first, because the two references below are bound to parts of it during
    // construction.
    TestSupport::FrameHarness m_harness;
    const TestSupport::TempHome& m_home = m_harness.home();
    TestSupport::ScriptedInput& m_input = m_harness.input();
};

}  // namespace

TEST_F(AppLoopTest, StartsInLoadingAndReachesTheMenus)
{
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(AppStateManager::STATE_LOADING, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(Zx::System::SERVICE_RENDERER | Zx::System::SERVICE_INPUT | Zx::System::SERVICE_TIMER,
              Zx::System::servicesMask());
    EXPECT_EQ(960.0f, Zx::Renderer::instance()->getCanvasWidth());
    EXPECT_EQ(544.0f, Zx::Renderer::instance()->getCanvasHeight());

    unsigned frameId = Zx::Renderer::instance()->getFrameId();
    frames(1);
    EXPECT_EQ(AppStateManager::STATE_LOADING, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(frameId + 1, Zx::Renderer::instance()->getFrameId());
    // One clock step per frame.
    EXPECT_EQ(FRAME, Zx::Clock::counter());

    // Gives the number of frames it ran, so the totals below can include a loading phase of
    // unknown length.
    int loading = m_harness.framesToMenus();
    ASSERT_GT(loading, 0);
    EXPECT_EQ(MenuManager::MENU_GAMEPAD, MenuManager::getActiveMenuId());
    EXPECT_EQ(1, MenuManager::getIsActive());
    frames(59);
    // The single frame, the loading frames and these 59 add up to 60 + loading.
    EXPECT_EQ(frameId + 60 + loading, Zx::Renderer::instance()->getFrameId());
    EXPECT_EQ((60 + loading) * FRAME, Zx::Clock::counter());
    EXPECT_EQ(60, app()->getFramerateCounter().getFramerate());

    // A second initialize starts nothing.
    Application* first = app();
    EXPECT_EQ(1, Application::initialize());
    EXPECT_EQ(first, app());
}

// The controller is plugged in before start-up. Without one, the test above lands in the gamepad
// menu instead.
TEST_F(AppLoopTest, WithAControllerTheStartScreenComesFirst)
{
    m_input.plugController("Xbox Wireless Controller");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
}

TEST_F(AppLoopTest, NoTouchInputWhileLoading)
{
    ASSERT_NO_FATAL_FAILURE(start());
    // The button is down from before the first frame, so an empty pressed queue means that touches
    // were not read, not that there was nothing to read.
    m_input.setMouse(40, 40, SDL_BUTTON_LMASK);
    frames(3);
    EXPECT_EQ(AppStateManager::STATE_LOADING, AppStateManager::getActiveStateIndex());
    EXPECT_EQ(nullptr, Zx::TouchManager::s_touchEventInfo.pressedQueue);
    ASSERT_GT(m_harness.framesToMenus(), 0);
    // The frame that left loading read no touches either; the menus' first frame does.
    EXPECT_EQ(nullptr, Zx::TouchManager::s_touchEventInfo.pressedQueue);
    frames(1);
    EXPECT_NE(nullptr, Zx::TouchManager::s_touchEventInfo.pressedQueue);
}

// Rebinds two buttons and checks three things: the new keys work, the old ones lose the button,
// and buttons missing from the file keep their defaults.
TEST_F(AppLoopTest, KeyBindingsComeFromTheSettingsFile)
{
    // The user folder is not there yet in a new home, and the settings file has to exist before
    // start() reads it.
    ASSERT_EQ(0, mkdir(m_home.userDir().c_str(), 0750));
    TestSupport::writeFile(m_home.userDir() + "/tarvenix.ini",
                           "[Keyboard Settings]\nBTN_CROSS = Space\nBTN_UP = I\n");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    Zx::InputManager* im = Zx::InputManager::instance();
    // The whole button mask is compared, since one key may set two bits: Left gives BUTTON_L
    // together with BUTTON_MENU_LEFT.
    struct Case {
        SDL_Scancode key;
        unsigned expected;
    } cases[] = {
        {SDL_SCANCODE_SPACE, Zx::InputManager::BUTTON_CROSS},
        {SDL_SCANCODE_I, Zx::InputManager::BUTTON_UP},
        {SDL_SCANCODE_W, 0},                                   // the old up key
        {SDL_SCANCODE_DOWN, Zx::InputManager::BUTTON_MENU_DOWN},  // cross no longer on Down
        {SDL_SCANCODE_A, Zx::InputManager::BUTTON_LEFT},         // untouched: default
        {SDL_SCANCODE_LEFT, Zx::InputManager::BUTTON_L | Zx::InputManager::BUTTON_MENU_LEFT},
    };
    for (const Case& c : cases) {
        // Lets go of the previous case's key, which would otherwise add its bits to this one.
        m_input.releaseAll();
        m_input.press(c.key);
        frames(1);
        EXPECT_EQ(c.expected, im->getPadData().buttons) << c.key;
    }
}

// The file is in place before start-up, yet the switch reads 0 and no text exists until loading is
// over. Both are checked on each side of that point.
TEST_F(AppLoopTest, FrameRateTextFollowsTheStatsSwitchOnceLoaded)
{
    ASSERT_EQ(0, mkdir(m_home.userDir().c_str(), 0750));
    TestSupport::writeFile(m_home.userDir() + "/tarvenix.ini", "[Renderer]\nShowStats = true\n");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(0, app()->getShowStats());
    EXPECT_EQ(nullptr, app()->getStatsText());
    frames(1);
    EXPECT_EQ(nullptr, app()->getStatsText());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    EXPECT_EQ(1, app()->getShowStats());
    ASSERT_NE(nullptr, app()->getStatsText());
    frames(10);
    // The stepped clock advances 1/60 s per frame, so the text reads 60 however fast the machine
    // runs.
    EXPECT_STREQ("60", app()->getStatsText()->getText());
}

// Counterpart of the test above: with no settings file the switch stays off and no text element is
// made.
TEST_F(AppLoopTest, NoFrameRateTextByDefault)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    frames(2);
    EXPECT_EQ(0, app()->getShowStats());
    EXPECT_EQ(nullptr, app()->getStatsText());
}

namespace {
// What a finished run left behind. exitCode is the status read as a signed byte, or -1000 when the
// command did not exit normally; it is also -1 when the command could not be started through a
// pipe.
struct RunResult {
    int exitCode;
    std::string output;
};

// Runs the built program with a shell prefix, capturing stdout and stderr.
RunResult runProgram(const std::string& prefix)
{
    // popen() reads only stdout, so stderr is folded into it here.
    std::string command = prefix + " " + TestSupport::buildDir() + "/tarvenix 2>&1";
    // The inner shell lets the prefix hold a whole command list such as "cd / && env ...", with
    // CHILD_ENV applying to all of it. The single quotes mean that the prefix must not contain any
    // itself.
    command = std::string(CHILD_ENV) + " sh -c '" + command + "'";
    RunResult result = {-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    // A line longer than the buffer comes in several pieces, which the appending joins again.
    while (fgets(buffer, sizeof(buffer), pipe))
        result.output += buffer;
    int status = pclose(pipe);
    // An exit status has 8 bits, so a program that returns -1 shows up as 255; the cast turns it
    // back into -1.
    result.exitCode = WIFEXITED(status) ? (signed char)WEXITSTATUS(status) : -1000;
    return result;
}

// Starts the built program in home, waits for its start banner, then sends
// SIGTERM, which reaches it as SDL's quit event.
RunResult terminateAfterStart(const std::string& home)
{
    std::string log = home + "/run.log";
    // The program runs in the background while the loop looks for the banner in its log, 600 times
    // at 0.1 s, so for about a minute at most. The signal is sent even if the banner never came,
    // which keeps a stuck start from hanging the test. The closing wait makes the job's exit
    // status that of the script.
    std::string script = "cd / && HOME=" + home + " " + CHILD_ENV + " " + TestSupport::buildDir() +
                         "/tarvenix >" + log + " 2>&1 & pid=$!; i=0; "
                         "while [ $i -lt 600 ] && ! grep -q \"INIT SUCCEEDED\" " + log +
                         "; do sleep 0.1; i=$((i+1)); done; sleep 0.5; kill -TERM $pid; wait $pid";
    RunResult result = {-1, ""};
    int status = system(script.c_str());
    result.exitCode = WIFEXITED(status) ? (signed char)WEXITSTATUS(status) : -1000;
    // Read after the wait, so the log also holds the lines printed during shutdown.
    result.output = TestSupport::readFile(log);
    return result;
}
}  // namespace

// Checks when the saved progress takes effect: not while loading, but in the first update of the
// menu state. The language shows the moment, as it changes from English to German.
TEST_F(AppLoopTest, MenuStateTakesTheSavedProgressOverOnceLoaded)
{
    // A first run of the program leaves a save file behind.
    ASSERT_EQ(0, terminateAfterStart(m_home.path()).exitCode);
    ASSERT_TRUE(TestSupport::fileExists(m_home.userDir() + "/savegame.bin"));
    // Written after the first run, because that run stores its own settings file when it ends.
    TestSupport::writeFile(m_home.userDir() + "/tarvenix.ini",
                           "[Language Settings]\nActiveLanguage = 2\nDefaultToSystemLanguage = false\n");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(Lang::LOCALE_ENGLISH, Lang::instance()->getLanguageID());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    // Loading is complete, yet the language has not changed: reading the data and taking it over
    // are separate steps.
    EXPECT_EQ(Lang::LOCALE_ENGLISH, Lang::instance()->getLanguageID());
    frames(1);  // the menu state's first update
    EXPECT_EQ(Lang::LOCALE_GERMAN, Lang::instance()->getLanguageID());
}

// Guards the gap between loading and the first menu update. Quitting there must write back the
// progress that was loaded, not the defaults the run record still holds.
TEST_F(AppLoopTest, QuitAsLoadingEndsKeepsTheLoadedSave)
{
    ASSERT_EQ(0, terminateAfterStart(m_home.path()).exitCode);
    const std::string path = m_home.userDir() + "/savegame.bin";
    std::string saved = TestSupport::readFile(path);
    // Makes sure the first run left a complete save before one byte of it is changed.
    ASSERT_EQ(246376u, saved.size());
    // Progress of an earlier run: German, which the run record's defaults are not.
    saved[Zx::SaveData::OFFSET_LANGUAGE] = 2;
    TestSupport::writeFile(path, saved);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    // The run record already exists with its defaults, so shutdown would have something wrong to
    // write.
    ASSERT_NE(nullptr, DataRecording::instance());
    // The menu state never ran, so the progress was not taken over yet.
    Application::shutdown();
    // Compared as a plain condition, so a failure does not print two strings of 246376 bytes.
    EXPECT_TRUE(TestSupport::readFile(path) == saved);
}

namespace {
// Reads four bytes in the machine's own byte order; memcpy() allows offsets of any alignment. A
// read past the end gives -1, and as the tests here expect 1, a file that is too short fails them.
int wordAt(const std::string& bytes, size_t offset)
{
    int word = -1;
    if (offset + 4 <= bytes.size())
        memcpy(&word, &bytes[offset], 4);
    return word;
}
}  // namespace

TEST_F(AppLoopTest, FreshInstallQuitFromTheMenusSavesTheDefaultProgress)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    // The menu state needs an update to take the default progress over; shutdown then has it to
    // save.
    frames(2);
    Application::shutdown();
    const std::string saved = TestSupport::readFile(m_home.userDir() + "/savegame.bin");
    ASSERT_EQ(246376u, saved.size());
    EXPECT_EQ(1, wordAt(saved, 2896));  // level 1 unlocked
    EXPECT_EQ(1, wordAt(saved, 6372));  // the first start is still to come
    EXPECT_EQ(1, wordAt(saved, 6356));  // follow the system language
}

// With a settings file but no save, the language from the settings must apply in the first menu
// update and still be in the file after shutdown has written it again.
TEST_F(AppLoopTest, WithoutASaveFileTheDefaultsAndTheSettingsAreTakenOverAtOnce)
{
    ASSERT_EQ(0, mkdir(m_home.userDir().c_str(), 0750));
    const std::string settings = m_home.userDir() + "/tarvenix.ini";
    TestSupport::writeFile(settings, "[Language Settings]\nActiveLanguage = 2\nDefaultToSystemLanguage = false\n");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    EXPECT_EQ(Lang::LOCALE_ENGLISH, Lang::instance()->getLanguageID());
    frames(1);  // the menu state's first update
    EXPECT_EQ(Lang::LOCALE_GERMAN, Lang::instance()->getLanguageID());
    Application::shutdown();
    const std::string text = TestSupport::readFile(settings);
    // The line break is part of the search text, so a value such as 20 would not pass for 2.
    EXPECT_NE(std::string::npos, text.find("ActiveLanguage = 2\n")) << text;
    EXPECT_NE(std::string::npos, text.find("DefaultToSystemLanguage = false\n")) << text;
    EXPECT_EQ(1, wordAt(TestSupport::readFile(m_home.userDir() + "/savegame.bin"), 2896));
}

// Looks at the run record itself after the take-over, then makes sure that the take-over happens
// only once.
TEST_F(AppLoopTest, WithoutASaveFileANewPlayerStartsFromTheDefaultProgress)
{
    ASSERT_EQ(0, mkdir(m_home.userDir().c_str(), 0750));
    TestSupport::writeFile(m_home.userDir() + "/tarvenix.ini",
                           "[Language Settings]\nActiveLanguage = 2\nDefaultToSystemLanguage = false\n");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    frames(1);
    // Taken over in the first menu frame, without waiting for a save.
    EXPECT_EQ(Lang::LOCALE_GERMAN, Lang::instance()->getLanguageID());
    DataRecording* record = DataRecording::instance();
    EXPECT_EQ(1, record->m_firstStart);
    EXPECT_EQ(1, record->m_levelUnlocked[1]);
    // Nothing has been saved so far, so the values above cannot have come from a file.
    EXPECT_FALSE(TestSupport::fileExists(m_home.userDir() + "/savegame.bin"));
    // A later first save does not take the image over a second time.
    record->m_firstStart = 0;
    ASSERT_EQ(0, Zx::SaveData::instance()->autoSaveGame());
    frames(1);
    EXPECT_EQ(0, record->m_firstStart);
}

// Follows a quit from the event to the end: the exception that leaves run(), the frame that is cut
// short, and the shutdown that stops the engine and writes both files.
TEST_F(AppLoopTest, QuitEventEndsTheLoopAndShutdownWritesTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    frames(2);
    unsigned frameId = Zx::Renderer::instance()->getFrameId();
    push(SDL_QUIT);
    // The quit leaves the loop as an exception, not as a return, so that it can also get out of
    // nested frames.
    EXPECT_THROW(app()->run(), ApplicationQuitException);
    EXPECT_EQ(0, app()->isRunning());
    // The frame ended at the event pump: nothing was drawn.
    EXPECT_EQ(frameId, Zx::Renderer::instance()->getFrameId());
    std::string settings = m_home.userDir() + "/tarvenix.ini";
    // The old settings file is removed first, so finding one afterwards proves that shutdown wrote
    // it.
    TestSupport::removeTree(settings);
    Application::shutdown();
    EXPECT_EQ(nullptr, Application::instance());
    // An empty mask and null instances show that the engine went down along with the application.
    EXPECT_EQ(0, Zx::System::servicesMask());
    EXPECT_EQ(nullptr, Zx::Renderer::instance());
    EXPECT_EQ(nullptr, Zx::InputManager::instance());
    EXPECT_TRUE(TestSupport::fileExists(settings));
    EXPECT_EQ(246376u, TestSupport::readFile(m_home.userDir() + "/savegame.bin").size());
}

namespace {
// Runs a blocking animation of nested frames from inside the event pump.
class NestedFrames : public Zx::IInputFilter {
public:
    explicit NestedFrames(int count) : m_count(count) {}
    // The wheel event is just a trigger: the filter is called while the outer frame is still
    // handling its events.
    bool processMouseWheel(float, float, int, int) override
    {
        // Input is muted for the length of the animation and restored after the loop. A quit
        // thrown by a nested frame skips the restoring.
        Zx::InputManager::instance()->mute(1);
        for (int i = 0; i < m_count; ++i) {
            // Pushed right before the frame that should meet it, so frames 0 to m_quitAt - 1
            // complete and the next one throws.
            if (i == m_quitAt)
                TestSupport::FrameHarness::pushEvent(SDL_QUIT);
            Application::instance()->runLoopIteration();
            // Counts only frames that returned; one that ends in an exception does not get here.
            ++m_ran;
        }
        Zx::InputManager::instance()->mute(0);
        return true;
    }
    int m_count;
    // No loop index equals -1, so by default no quit is sent.
    int m_quitAt = -1;
    int m_ran = 0;
};
}  // namespace

namespace {
// Looks at the frame from inside the event pump.
class FrameProbe : public Zx::IInputFilter {
public:
    // Copies what is visible at the moment the wheel event is handled. The test compares it with
    // the state before and after the frame to tell which steps had already run.
    bool processMouseWheel(float, float, int, int) override
    {
        m_sawKeyPressed = Zx::InputManager::instance()->isButtonPressed(Zx::InputManager::BUTTON_UP);
        m_sawTouch = Zx::TouchManager::s_touchEventInfo.pressedQueue != nullptr;
        m_frameId = Zx::Renderer::instance()->getFrameId();
        m_counter = Zx::Clock::counter();
        return true;
    }
    // The starting values are the opposite of what the test expects, here and for m_sawTouch, so a
    // probe that is never called fails the test.
    bool m_sawKeyPressed = false;
    bool m_sawTouch = true;
    unsigned m_frameId = 0;
    uint64_t m_counter = 0;
};
}  // namespace

TEST_F(AppLoopTest, FrameStepsRunInOrder)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    FrameProbe probe;
    Zx::InputManager::instance()->addInputFilter(&probe, false);
    unsigned frameId = Zx::Renderer::instance()->getFrameId();
    uint64_t counter = Zx::Clock::counter();
    // Key and mouse button go down before the same frame, so only the order of steps inside it can
    // make the probe see one and not the other.
    m_input.press(SDL_SCANCODE_W);
    m_input.setMouse(300, 200, SDL_BUTTON_LMASK);
    push(SDL_MOUSEWHEEL);
    frames(1);
    // Input was read before the event pump; touches, drawing and the clock step come after it.
    EXPECT_TRUE(probe.m_sawKeyPressed);
    EXPECT_FALSE(probe.m_sawTouch);
    EXPECT_EQ(frameId, probe.m_frameId);
    EXPECT_EQ(counter, probe.m_counter);
    EXPECT_NE(nullptr, Zx::TouchManager::s_touchEventInfo.pressedQueue);
    EXPECT_EQ(frameId + 1, Zx::Renderer::instance()->getFrameId());
    EXPECT_EQ(counter + FRAME, Zx::Clock::counter());
    // The probe lives on this function's stack, so it must be taken out before the function ends.
    Zx::InputManager::instance()->removeInputFilter(&probe);
}

// Frames run from inside another frame's event handling must do the full work: each has to present
// a picture and step the clock.
TEST_F(AppLoopTest, NestedFramesAreCompleteFrames)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    NestedFrames nested(5);
    Zx::InputManager::instance()->addInputFilter(&nested, false);
    unsigned frameId = Zx::Renderer::instance()->getFrameId();
    uint64_t counter = Zx::Clock::counter();
    push(SDL_MOUSEWHEEL);
    frames(1);
    // Exactly 5 also shows that the nested frames did not handle the wheel event again, which
    // would have started more of them.
    EXPECT_EQ(5, nested.m_ran);
    // Five nested frames and the outer one each presented and stepped the clock.
    EXPECT_EQ(frameId + 6, Zx::Renderer::instance()->getFrameId());
    EXPECT_EQ(counter + 6 * FRAME, Zx::Clock::counter());
    Zx::InputManager::instance()->removeInputFilter(&nested);
}

// A quit met in a nested frame has to travel through the filter and the outer frame up to whoever
// runs the loop.
TEST_F(AppLoopTest, QuitInsideANestedFrameUnwindsToTheCaller)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    NestedFrames nested(5);
    nested.m_quitAt = 2;
    Zx::InputManager::instance()->addInputFilter(&nested, false);
    push(SDL_MOUSEWHEEL);
    EXPECT_THROW(frames(1), ApplicationQuitException);
    // Frames 0 and 1 were completed; frame 2 found the quit event and threw before it could be
    // counted.
    EXPECT_EQ(2, nested.m_ran);
    EXPECT_EQ(0, app()->isRunning());
    // Nothing on the way restored the mute.
    EXPECT_EQ(1, Zx::InputManager::instance()->isMuted());
    Zx::InputManager::instance()->removeInputFilter(&nested);
}

TEST_F(AppLoopTest, FastDisplayFallsBackToThrottling)
{
    // This test moves the clock itself, to imitate a display faster than the harness's usual 60
    // frames per second.
    Zx::Clock::useStepped(UTC_START, false);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    // Capturing starts in the menus, so nothing printed while loading gets into the compared text.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 130; ++i) {
        app()->runLoopIteration();
        // 1000000 / 120 is 8333 microseconds, about 120 frames per second and well above the limit
        // of 80. The 130 frames cover 1.08 s, a little more than one full second.
        Zx::Clock::stepMicros(1000000 / 120);
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("FPS seems to be higher than 80 (vsync fails or 120Hz display is being "
                                          "used)\n\nFalling back to fps throttling mode\n\n"));
    EXPECT_TRUE(Zx::Renderer::instance()->getRendererImpl()->isFPSThrottling());
}

// Counterpart of the test above with the same number of frames at the normal step. They span more
// than two seconds, and the message must not appear.
TEST_F(AppLoopTest, SixtyFramesPerSecondNeedNoThrottling)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    testing::internal::CaptureStdout();
    frames(130);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string::npos, out.find("FPS seems"));
}

TEST_F(AppLoopTest, ResizeRecomputesTheLetterboxInTheSameFrame)
{
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_GT(m_harness.framesToMenus(), 0);
    Zx::RendererImpl* impl = Zx::Renderer::instance()->getRendererImpl();
    // At full size this window is 240 wider than the 960 x 544 canvas, which leaves a bar of 120
    // on each side.
    SDL_SetWindowSize(impl->getWindow(), 1200, 544);
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    // The event is pushed by hand, so the test does not depend on when the window system reports
    // the new size.
    SDL_PushEvent(&e);
    frames(1);
    int w = 0, h = 0;
    // The size is read back because the window system may grant a different one; the checks then
    // use what was really set.
    SDL_GetWindowSize(impl->getWindow(), &w, &h);
    EXPECT_EQ(w, impl->getWindowWidth());
    EXPECT_EQ(h, impl->getWindowHeight());
    float cx = 0, cy = 0;
    // The middle of the window must land in the middle of the canvas whatever the bars are: at
    // 1200 x 544, 600 - 120 gives 480. The tolerance of 1 covers the halving of odd sizes.
    impl->convertPoint(w / 2, h / 2, &cx, &cy);
    EXPECT_NEAR(480.0f, cx, 1.0f);
    EXPECT_NEAR(272.0f, cy, 1.0f);
}

// With no service bits set, initialize() passes over each service block but still calls the hooks
// for files and settings, which is why the configuration exists afterwards.
TEST(SystemTest, WithoutServicesOnlyFilesAndSettingsStart)
{
    TestSupport::TempHome home;
    Zx::System::InitParams params;
    params.services = 0;
    EXPECT_EQ(1, Zx::System::initialize(params));
    EXPECT_EQ(0, Zx::System::servicesMask());
    EXPECT_NE(nullptr, ConfigManager::instance());
    EXPECT_EQ(nullptr, Zx::InputManager::instance());
    EXPECT_EQ(nullptr, Zx::Renderer::instance());
    Zx::System::shutdown();
    EXPECT_EQ(0, Zx::System::servicesMask());
    EXPECT_NE(nullptr, ConfigManager::instance());  // not the engine's to stop
}

TEST(SystemTest, DefaultsStartTimerInputAndRenderer)
{
    Zx::System::InitParams params;
    // 11 is 8 + 2 + 1, the bits of the three default services.
    EXPECT_EQ(11, params.services);
    EXPECT_EQ(960.0f, params.renderer.canvasWidth);
    EXPECT_EQ(544.0f, params.renderer.canvasHeight);
    EXPECT_EQ(1024u, params.renderer.maxInstanceCount);
    EXPECT_EQ(96u, params.renderer.instanceBufferCount);
}

// The renderer is started last, so making it fail shows what initialize() leaves behind: the
// return value 0, a message, and the services already running.
TEST(SystemTest, RendererFailureIsReportedAndLeavesEarlierServicesRunning)
{
    TestSupport::TempHome home;
    // Remembered because the variable is removed for this test while others in the same process
    // need it.
    std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    // Naming the driver keeps SDL from picking another one that would work without a display.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::internal::CaptureStderr();
    int result = Zx::System::initialize(Zx::System::InitParams());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, result);
    EXPECT_NE(std::string::npos, err.find("Cannot initialize the renderer\n")) << err;
    EXPECT_EQ(Zx::System::SERVICE_INPUT | Zx::System::SERVICE_TIMER, Zx::System::servicesMask());
    EXPECT_EQ(nullptr, Zx::Renderer::instance());
    EXPECT_NE(nullptr, Zx::InputManager::instance());
    // And the application start fails without making an application.
    Zx::System::shutdown();
    EXPECT_EQ(0, Application::initialize());
    EXPECT_EQ(nullptr, Application::instance());
    // shutdown() goes by the mask, so this stops whatever the failed start left running and does
    // nothing if that is none.
    Zx::System::shutdown();
    // An empty string means there was no display before, so the variable stays unset.
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
}

// Both display variables are removed and the driver is fixed, so the built program cannot open a
// window and has to report each stage of the failure.
TEST_F(AppLoopTest, ProgramWithoutADisplayFailsToStart)
{
    RunResult run = runProgram("cd / && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 HOME=" +
                               m_home.path());
    // runProgram() also gives -1 when it gets no pipe, so it is the messages checked next that
    // show the program really ran.
    EXPECT_EQ(-1, run.exitCode);
    EXPECT_NE(std::string::npos, run.output.find("Cannot initialize the renderer\n")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Failed to initialize application\n")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("INIT SUCCEEDED")) << run.output;
}

TEST_F(AppLoopTest, ProgramEndsCleanlyOnTerminate)
{
    if (!getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display";
    // From another working directory, without arguments.
    RunResult run = terminateAfterStart(m_home.path());
    // A program killed by the signal would not give 0: the shell reports 128 + 15 = 143, which the
    // signed cast reads as -113.
    EXPECT_EQ(0, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("## Tarvenix : INIT SUCCEEDED PLAY NOW ##\n\n")) << run.output;
    size_t quit = run.output.find("Application quit\n\n");
    size_t finished = run.output.find("## Tarvenix : FINISHED LAME :( ##\n\n");
    // Both positions are checked before they are compared, since a text that is missing has the
    // largest possible position and could satisfy the order by accident.
    EXPECT_NE(std::string::npos, quit) << run.output;
    EXPECT_NE(std::string::npos, finished) << run.output;
    EXPECT_LT(quit, finished);
    EXPECT_TRUE(TestSupport::fileExists(m_home.userDir() + "/tarvenix.ini"));
    // A complete save file shows that the shutdown steps ran to the end after the signal.
    EXPECT_EQ(246376u, TestSupport::readFile(m_home.userDir() + "/savegame.bin").size());
}
