// Modal pop-ups: the queue, their console lines, the panel's layout, input
// taken from the screen below, the options' actions and the reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "game_harness.h"
#include "recording_sound.h"
#include "test_support.h"
#include "ui_fixture.h"
#include "app/application.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/game_data.h"
#include "sound/SoundManager.h"
#include "ui/Button.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PopUpManager.h"
#include "zx/clock.h"
#include "zx/savedata.h"

using namespace MyPsVitaGame;

namespace {

typedef PopUpManager::UserOptions Option;

class PopUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT inside SetUp makes gtest skip the test body on failure, so no test runs with
        // popups still null.
        ASSERT_EQ(1, Lang::initialize());
        ASSERT_TRUE(PopUpManager::initialize());
        popups = PopUpManager::instance();
    }

    // The default is a single OK button, enough for tests that care only about the queue.
    static PopUpManager::PopUp request(int id, std::vector<Option> options = {PopUpManager::OPTION_OK})
    {
        return PopUpManager::PopUp((Lang::PopUpId)id, Element::Image(), options, 1);
    }

    // The pop-up lines printed while f runs.
    template <typename F>
    std::vector<std::string> lines(F f)
    {
        // Only one capture of stdout can be active at a time, so calls to lines() must not be
        // nested. Output without the word "popup" is dropped, so other messages printed during the
        // frames do not disturb the comparison.
        testing::internal::CaptureStdout();
        f();
        std::istringstream out(testing::internal::GetCapturedStdout());
        std::vector<std::string> found;
        for (std::string line; std::getline(out, line);)
            if (line.find("popup") != std::string::npos)
                found.push_back(line);
        return found;
    }

    // A frame as the state machine runs it: pop-ups, then the screen.
    void frame()
    {
        // The order matters for input: the pop-ups are updated before the screen's button, so a
        // modal panel handles the frame first. screenButton is null in tests that have no screen.
        popups->onUpdate();
        if (screenButton)
            screenButton->onUpdate();
    }
    void frames(int n)
    {
        ui.frames(n, [this] { frame(); });
    }

    // The option button the pop-up shows, fired the way the player would:
    // Return on the highlighted one.
    void choose(int option)
    {
        // The count starts from the current highlight, so the first button must be highlighted on
        // entry, as it is when a pop-up has just appeared.
        for (int i = 0; i < option; ++i)
            ui.tapKey(SDL_SCANCODE_RIGHT, [this] { frame(); });
        ui.tapKey(SDL_SCANCODE_RETURN, [this] { frame(); });
    }

    // Members are built in this order and destroyed in reverse, so the assets exist before the
    // harness and outlast it.
    TestSupport::UiAssets assets;
    TestSupport::UiHarness ui;
    PopUpManager* popups = nullptr;
    Button* screenButton = nullptr;
};

}  // namespace

TEST_F(PopUpTest, RequestsShowOldestFirstWithoutDuplicates)
{
    // The second request for 1 is refused because it is waiting, the last because it is on screen.
    // The shown pop-up is no longer part of the queue, so 2 and 3 make the size 2.
    std::vector<std::string> out = lines([&] {
        popups->queuePopUp(request(1));
        popups->queuePopUp(request(2));
        popups->queuePopUp(request(1));  // waiting already
        popups->queuePopUp(request(3));
        frames(1);
        popups->queuePopUp(request(1));  // on screen
    });
    EXPECT_EQ((std::vector<std::string>{"showing popup: 1"}), out);
    EXPECT_EQ(2, popups->getQueueSize());

    for (int next : {2, 3}) {
        out = lines([&] { choose(0); });
        // Closing by an option prints 18 whichever pop-up was open, and the next one appears
        // within the same tap.
        EXPECT_EQ((std::vector<std::string>{"removing popup 18", "showing popup: " + std::to_string(next)}), out);
    }
    out = lines([&] { choose(0); });
    EXPECT_EQ((std::vector<std::string>{"removing popup 18"}), out);
    EXPECT_FALSE(popups->isShowing());
    EXPECT_EQ(Lang::POPUP_NONE, popups->getShownId());
    // Only the root context is left, so every pop-up has given its place on the stack back.
    EXPECT_EQ(MenuNavigationManager::instance()->getContexts().size(), 1u);
}

TEST_F(PopUpTest, KillingAQueuedIdLeavesTheShownOne)
{
    popups->queuePopUp(request(5));
    frames(1);
    popups->queuePopUp(request(6));
    popups->queuePopUp(request(7));
    // Killing an id that is only waiting prints that id and takes it out of the queue; 5 stays on
    // screen and 7 remains waiting.
    std::vector<std::string> out = lines([&] { popups->killPopUp((Lang::PopUpId)6); });
    EXPECT_EQ((std::vector<std::string>{"removing popup 6"}), out);
    EXPECT_EQ(5, popups->getShownId());
    EXPECT_EQ(1, popups->getQueueSize());

    popups->killPopUp((Lang::PopUpId)5);
    // Killing the shown pop-up does not bring up the next one at once; 7 has to wait for the next
    // update.
    EXPECT_FALSE(popups->isShowing());
    out = lines([&] { frames(1); });
    EXPECT_EQ((std::vector<std::string>{"showing popup: 7"}), out);
    // POPUP_NONE closes whatever is on screen, here 7, without the caller knowing its id.
    popups->killPopUp(Lang::POPUP_NONE);
    EXPECT_FALSE(popups->isShowing());
    EXPECT_EQ(0, popups->getQueueSize());
}

TEST_F(PopUpTest, PanelFitsItsWidestTextAndPlacesItsButtons)
{
    // The fixture fonts advance 12 pixels at 24 (font 1) and 10 at 24 above it.
    auto textWidth = [](const char* text, int size) {
        // The width is characters times advance, scaled by size / 24: ten characters at size 24
        // come to 10 * 12 = 120. The font changes above 24, so the advance has to be chosen before
        // scaling.
        int advance = size <= 24 ? TestSupport::UiAssets::FONT1_ADVANCE : TestSupport::UiAssets::FONT0_ADVANCE;
        return (float)strlen(text) * advance * size / 24.0f;
    };
    // Id 13 appears with one button and with two, because its single button is placed by a
    // different rule from the others.
    struct Case {
        int id;
        std::vector<Option> options;
    } cases[] = {
        {1, {PopUpManager::OPTION_OK}},
        {13, {PopUpManager::OPTION_OK}},
        {14, {PopUpManager::OPTION_RESET, PopUpManager::OPTION_CANCEL}},
        {13, {PopUpManager::OPTION_CONNECT, PopUpManager::OPTION_OFFLINE}},
    };
    Lang* lang = Lang::instance();
    for (const Case& c : cases) {
        popups->queuePopUp(request(c.id, c.options));
        frames(1);
        ASSERT_TRUE(popups->isShowing());
        int W = 0;
        for (unsigned line = 0; line < 4; ++line) {
            int size = lang->getSize(line == 0 ? Lang::SIZE_POPUP_TITLE : Lang::SIZE_POPUP_TEXT);
            // Each width is cut to whole pixels before the comparison, so the sum below uses the
            // same integer W for panel and buttons.
            int w = (int)textWidth(lang->getPopUp((Lang::PopUpId)c.id, line), size);
            if (w > W)
                W = w;
        }
        ImageElement* panel = popups->getPanel();
        // The 60 is a margin of 30 on each side: the first of two buttons starts at 30 and the
        // second ends at W + 30.
        EXPECT_FLOAT_EQ(W + 60.0f, panel->m_width) << c.id;
        EXPECT_FLOAT_EQ(270, panel->m_height);
        EXPECT_FLOAT_EQ(490, panel->m_x);

        std::vector<float> widths;
        for (Option o : c.options) {
            // The table maps an option to its text id and is indexed by the option's numeric
            // value, so it has to follow the order of the enum.
            const int ids[] = {67, 92, 93, 67, 68, 69, 67};
            // The button grows with its label: a 60 pixel text gives (60 + 30) * 1.2 = 108, which
            // the minimum of 150 for the first button then overrides.
            widths.push_back((float)(int)((textWidth(lang->get(ids[o]), 24) + 30) * 1.2f));
        }
        Button* first = popups->getOptionButton(0);
        ASSERT_NE(nullptr, first);
        EXPECT_FLOAT_EQ(180, first->m_y);
        EXPECT_FLOAT_EQ(std::max(150.0f, widths[0]), first->m_width) << c.id;
        if (c.options.size() == 1) {
            // Most single buttons start 85 left of the panel's centre; with W 300 that is 180 - 85
            // = 95. Id 13 is centred by its own width instead, using the value from before the
            // minimum of 150 is applied.
            float x = c.id == 13 ? (W + 60) * 0.5f - 0.5f * widths[0] : (W + 60) * 0.5f - 85;
            EXPECT_FLOAT_EQ(x, first->m_x) << c.id;
            EXPECT_EQ(nullptr, popups->getOptionButton(1));
        } else {
            Button* second = popups->getOptionButton(1);
            EXPECT_FLOAT_EQ(30, first->m_x);
            EXPECT_FLOAT_EQ(W + 30 - second->m_width, second->m_x) << c.id;
        }
        EXPECT_EQ(Button::STATE_UP, first->m_state);
        // The pop-up is closed before the next case, whose request would otherwise wait in the
        // queue behind it.
        popups->killPopUp(Lang::POPUP_NONE);
    }
}

TEST_F(PopUpTest, ArrowsAndReturnGoToThePopUpOnly)
{
    MenuNavigationContext screen(nullptr);
    Button below(600, 500, 100, 40, 0u);
    screen.addButton("below", &below, 0);
    screen.setCurrentElement("below");
    MenuNavigationManager::instance()->activateContext(&screen);
    // Registering the button makes frame() update it, so a click or key that leaks past the pop-up
    // would show in its state.
    screenButton = &below;

    popups->queuePopUp(request(14, {PopUpManager::OPTION_RESET, PopUpManager::OPTION_CANCEL}));
    frames(1);
    MenuNavigationContext* ctx = popups->getNavigationContext();
    ASSERT_EQ(ctx, MenuNavigationManager::instance()->getActiveContext());
    EXPECT_EQ("button-0", ctx->getHighlightedElementName());
    // Two buttons and two taps each way: the second tap in a direction must stay put, since the
    // row does not wrap around.
    const char* expected[] = {"button-1", "button-1", "button-0", "button-0"};
    const SDL_Scancode keys[] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT};
    for (int i = 0; i < 4; ++i) {
        ui.tapKey(keys[i], [this] { frame(); });
        EXPECT_EQ(expected[i], ctx->getHighlightedElementName()) << i;
    }
    EXPECT_EQ("below", screen.getHighlightedElementName());

    // A click anywhere outside the panel is swallowed by the backdrop.
    ui.click(650, 520, [this] { frame(); });
    EXPECT_NE(Button::STATE_FIRED, below.m_state);
    EXPECT_TRUE(popups->isShowing());

    // The taps above ended on the first button, which choose() needs: one RIGHT reaches Cancel.
    choose(1);  // Cancel
    EXPECT_FALSE(popups->isShowing());
    EXPECT_EQ(&screen, MenuNavigationManager::instance()->getActiveContext());
    // The Return that closed the pop-up must not also fire the highlighted button of the screen
    // that gets the input back.
    EXPECT_NE(Button::STATE_FIRED, below.m_state);
    // The same click is repeated without the pop-up, which shows that the earlier one missed only
    // because it was blocked.
    ui.click(650, 520, [this] { frame(); });
    EXPECT_EQ(Button::STATE_FIRED, below.m_state);
    MenuNavigationManager::instance()->deactivateContext(&screen);
}

TEST_F(PopUpTest, OptionsRunTheirActionAfterThePopUpHasClosed)
{
    // The file system is mounted before the save data is initialised, and the save file is looked
    // for in its user directory.
    TestSupport::MountedFileSystem fs;
    ASSERT_EQ(1, Zx::SaveData::initialize());
    Zx::SaveData* save = Zx::SaveData::instance();
    const std::string file = fs.userDir() + "/savegame.bin";

    ASSERT_EQ(1, DataRecording::initialize());
    DataRecording* record = DataRecording::instance();

    struct Case {
        Option option;
        bool writes;
    } cases[] = {
        {PopUpManager::OPTION_OK, false},
        {PopUpManager::OPTION_CANCEL, false},
        {PopUpManager::OPTION_SAVE, true},
        {PopUpManager::OPTION_RESET, true},
    };
    for (const Case& c : cases) {
        ::remove(file.c_str());
        // The old file is gone and both marks are set again for every option, so a file found
        // afterwards was written by this one. The index given to setInt is also the byte offset in
        // the file, where the 7 is read back.
        save->setInt(1792, 7);
        record->m_levelCompleted[3] = 1;
        popups->queuePopUp(request(15, {c.option}));
        frames(1);
        choose(0);
        EXPECT_FALSE(popups->isShowing()) << c.option;
        ASSERT_EQ(c.writes, TestSupport::fileExists(file)) << c.option;
        if (c.option == PopUpManager::OPTION_SAVE) {
            EXPECT_EQ(7, TestSupport::readFile(file)[1792]);
        }
        if (c.option == PopUpManager::OPTION_RESET) {
            EXPECT_EQ(0, TestSupport::readFile(file)[1792]);
            EXPECT_EQ(0, save->getInt(1792));
            // The record is a separate copy of the progress: clearing the save alone would leave
            // this flag at 1.
            EXPECT_EQ(0, record->m_levelCompleted[3]);  // the records were read back from the reset save
        } else {
            EXPECT_EQ(1, record->m_levelCompleted[3]);
        }
    }

    // The connection options only leave word for the run record's next check.
    record->m_isOnline = 1;
    // Both requests start at zero, so a 1 afterwards can only come from the chosen option.
    // Connecting leaves m_isOnline as it was.
    record->m_connectRequested = 0;
    record->m_networkCheckRequested = 0;
    popups->queuePopUp(request(13, {PopUpManager::OPTION_CONNECT, PopUpManager::OPTION_OFFLINE}));
    frames(1);
    choose(0);
    EXPECT_EQ(1, record->m_connectRequested);
    EXPECT_EQ(1, record->m_networkCheckRequested);
    EXPECT_EQ(1, record->m_isOnline);
    popups->queuePopUp(request(13, {PopUpManager::OPTION_CONNECT, PopUpManager::OPTION_OFFLINE}));
    frames(1);
    choose(1);
    // The request is still 1 from the first choice, so a zero here shows that going offline
    // withdraws it as well as clearing the online flag.
    EXPECT_EQ(0, record->m_connectRequested);
    EXPECT_EQ(0, record->m_isOnline);
    DataRecording::shutdown();
}

TEST_F(PopUpTest, ResetFreesThePanelAndGivesInputBack)
{
    MenuNavigationContext screen(nullptr);
    Button a(0, 0, 10, 10, 0u), b(0, 20, 10, 10, 0u);
    screen.addButton("a", &a, 0);
    screen.addButton("b", &b, 0);
    screen.setupVerticalGroup("a", "b", nullptr);
    screen.setCurrentElement("a");
    MenuNavigationManager::instance()->activateContext(&screen);

    // The count is taken once the screen's own buttons exist, so any difference later belongs to
    // the pop-up.
    const int before = Element::getLiveCount();
    popups->queuePopUp(request(10));
    popups->queuePopUp(request(11));
    frames(1);
    ASSERT_TRUE(popups->isShowing());
    EXPECT_LT(before, Element::getLiveCount());

    // One pop-up is showing and one is waiting; the reset removes both, and no option's action is
    // chosen.
    popups->onReset();
    EXPECT_FALSE(popups->isShowing());
    EXPECT_EQ(before, Element::getLiveCount());  // title, lines, frame and buttons went with the panel
    EXPECT_EQ(0, popups->getQueueSize());
    EXPECT_EQ(&screen, MenuNavigationManager::instance()->getActiveContext());
    // An arrow that moves the screen's highlight proves that input really returned, beyond the
    // context being on top.
    ui.tapKey(SDL_SCANCODE_DOWN, [this] { frame(); });
    EXPECT_EQ("b", screen.getHighlightedElementName());

    // The shown id is kept until another pop-up shows or closes.
    popups->queuePopUp(request(10));
    // The request is refused as a duplicate although nothing is showing, because 10 is still
    // remembered as the shown id. Killing POPUP_NONE clears that memory, and the same request is
    // then accepted.
    EXPECT_EQ(0, popups->getQueueSize());
    popups->killPopUp(Lang::POPUP_NONE);
    popups->queuePopUp(request(10));
    EXPECT_EQ(1, popups->getQueueSize());
    MenuNavigationManager::instance()->deactivateContext(&screen);
}

TEST(PopUpFrames, TheFrameLoopShowsAPopUpAndReturnClosesIt)
{
    TestSupport::FrameHarness harness;
    TestSupport::ScriptedInput& input = harness.input();
    ASSERT_TRUE(harness.start());
    Application* app = Application::instance();
    // The splash screens and the loading steps come first.
    for (int i = 0; i < 600 && !PopUpManager::instance(); ++i)
        app->runLoopIteration();
    // The wait is bounded at 600 iterations, so a start that never creates the manager ends in
    // this failure instead of an endless loop.
    ASSERT_NE(nullptr, PopUpManager::instance());
    PopUpManager* popups = PopUpManager::instance();

    // The capture starts after loading, so the text searched below comes only from the pop-up's
    // own iterations.
    testing::internal::CaptureStdout();
    popups->queuePopUp(PopUpManager::PopUp(Lang::POPUP_FIRST_CHALLENGE, Element::Image(),
                                           {PopUpManager::OPTION_OK}, 1));
    app->runLoopIteration();
    EXPECT_TRUE(popups->isShowing());
    EXPECT_EQ(popups->getNavigationContext(), MenuNavigationManager::instance()->getActiveContext());
    input.press(SDL_SCANCODE_RETURN);
    app->runLoopIteration();
    // Return is down but not yet released, and the pop-up must stay: the choice is made on the
    // release in the next iteration.
    EXPECT_TRUE(popups->isShowing());
    input.release(SDL_SCANCODE_RETURN);
    app->runLoopIteration();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(popups->isShowing());
    // The newline is part of the search, so 10 cannot match the start of a longer number.
    EXPECT_NE(std::string::npos, out.find("showing popup: 10\n"));
    EXPECT_NE(std::string::npos, out.find("removing popup 18\n"));
    EXPECT_NE(popups->getNavigationContext(), MenuNavigationManager::instance()->getActiveContext());
}

TEST_F(PopUpTest, ResettingTheProgressEndsAVolumePreview)
{
    TestSupport::MountedFileSystem fs;
    ASSERT_EQ(1, Zx::SaveData::initialize());
    ASSERT_EQ(1, DataRecording::initialize());
    ASSERT_TRUE(SoundManager::initialize());
    TestSupport::RecordingSound sound;
    // Saving serves as the counter-check: it goes through the same pop-up and key presses but must
    // not stop the preview.
    for (Option option : {PopUpManager::OPTION_SAVE, PopUpManager::OPTION_RESET}) {
        // Stops recorded in the previous round are dropped, so they cannot count for this option.
        sound.clear();
        popups->queuePopUp(request(14, {option}));
        frames(1);
        choose(0);
        ASSERT_FALSE(popups->isShowing());
        const std::vector<unsigned> stopped = sound.voices(TestSupport::RecordingSound::STOP);
        // Two booleans are compared: after a reset voice 24 must have been stopped exactly once,
        // and after a save that must not be so.
        EXPECT_EQ(option == PopUpManager::OPTION_RESET, std::count(stopped.begin(), stopped.end(), 24u) == 1)
            << option;
    }
    // The services this test started itself are shut down here in the reverse of their starting
    // order, since the fixture does not do it.
    SoundManager::shutdown();
    DataRecording::shutdown();
}
