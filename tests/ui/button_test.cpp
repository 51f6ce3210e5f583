// Buttons driven by real input: mouse clicks through the touch manager,
// Return and the pad through the navigation context; the pictures shown.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recording_sound.h"
#include "ui_fixture.h"
#include "sound/SoundManager.h"
#include "ui/Button.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "ui/TextElement.h"
#include "zx/input_manager.h"

using namespace MyPsVitaGame;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button's hit area on the canvas: x 150..230, y 120..160.
        m_parent.addChild(&m_button, 0, 1);
        // Each state gets a picture of its own, which lets the picture test tell them apart by
        // pointer.
        for (int i = 0; i < Button::STATE_COUNT; ++i)
            m_button.applyImage((Button::buttonState)i, Element::Image());
        m_context.addButton("b", &m_button, 0);
        MenuNavigationManager::instance()->activateContext(&m_context);
    }
    void TearDown() override
    {
        // The context is taken off the manager while both still exist; the members are destroyed
        // only after TearDown.
        MenuNavigationManager::instance()->deactivateContext(&m_context);
        m_button.onCleanUp();
    }

    // One frame of the owning screen: its widgets, then its context.
    void update()
    {
        m_parent.onUpdate();
        m_context.onUpdate();
    }
    // The button's state after each frame of a click at (x, y).
    std::vector<int> clickStates(int x, int y)
    {
        // UiHarness::click runs four frames (move, two held, release), so four states come back.
        std::vector<int> states;
        ui.click(x, y, [&] {
            update();
            states.push_back(m_button.m_state);
        });
        return states;
    }

    // Declared first so that the managers are running before the widgets and the context are
    // built, and outlive them at destruction.
    TestSupport::UiHarness ui;
    Element m_parent{50, 20};
    Button m_button{100, 100, 80, 40, 0u};
    MenuNavigationContext m_context{nullptr};
};

}  // namespace

TEST_F(ButtonTest, ClickFiresOnlyStrictlyInsideTheHitArea)
{
    // The edges themselves miss: x 151 and 229 hit while 150 and 230 do not, and likewise y 121
    // and 159 against 120 and 160.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {
        {190, 140, true}, {151, 121, true}, {229, 159, true},
        {150, 140, false}, {230, 140, false}, {190, 120, false}, {190, 160, false}, {20, 20, false},
    };
    for (const Case& c : cases) {
        std::vector<int> states = clickStates(c.x, c.y);
        // Frames: pointer moved, pressed, resting, released.
        std::vector<int> expected = c.inside ? std::vector<int>{0, 3, 3, 7} : std::vector<int>{0, 0, 0, 0};
        EXPECT_EQ(expected, states) << c.x << "," << c.y;
        // A fired button stays fired until onFire, so it is consumed here to let the next case
        // start from state 0.
        if (m_button.m_state == Button::STATE_FIRED)
            m_button.onFire();
    }
}

TEST_F(ButtonTest, FiredStaysUntilConsumedAndOneTapFiresOnce)
{
    clickStates(190, 140);
    ASSERT_EQ(Button::STATE_FIRED, m_button.m_state);
    // With no input at all, the fire must survive frames in which the owner has not yet reacted.
    ui.frames(3, [&] { update(); });
    EXPECT_EQ(Button::STATE_FIRED, m_button.m_state);
    m_button.onFire();
    // One onFire flips the switch flag to 1, although this test never sets m_switchMode.
    EXPECT_EQ(1, m_button.m_isSwitched);
    ui.frames(2, [&] { update(); });
    EXPECT_EQ(Button::STATE_UP, m_button.m_state);
}

TEST_F(ButtonTest, InputHeldOnAFiredButtonKeepsTheFire)
{
    // Return acts on the context's current element, so the button has to be selected for the
    // second case.
    m_context.setCurrentElement("b");
    struct Case {
        const char* label;
        std::function<void(bool)> hold;
    } cases[] = {
        {"pointer", [this](bool down) {
             ui.pointer.moveTo(190, 140);
             down ? ui.pointer.down() : ui.pointer.up();
         }},
        {"Return", [this](bool down) { down ? ui.input.press(SDL_SCANCODE_RETURN) : ui.input.release(SDL_SCANCODE_RETURN); }},
    };
    for (const Case& c : cases) {
        // Each case begins with a completed click, so the new input lands on a button that is
        // already fired.
        clickStates(190, 140);
        ASSERT_EQ(Button::STATE_FIRED, m_button.m_state) << c.label;
        std::vector<int> states;
        c.hold(true);
        ui.frames(3, [&] {
            update();
            states.push_back(m_button.m_state);
        });
        EXPECT_EQ((std::vector<int>{7, 7, 7}), states) << c.label;
        m_button.onFire();
        c.hold(false);
        ui.frames(2, [&] { update(); });
        // Letting go of the held input may fire the button again. Consuming that keeps it out of
        // the next case.
        if (m_button.m_state == Button::STATE_FIRED)
            m_button.onFire();
    }
}

TEST_F(ButtonTest, DraggingAwayIsNoTapEvenWhenComingBack)
{
    std::vector<int> states;
    auto frame = [&] {
        update();
        states.push_back(m_button.m_state);
    };
    ui.pointer.moveTo(160, 140);
    ui.frames(1, frame);
    ui.pointer.down();
    ui.frames(1, frame);
    // The pointer moves 40 canvas pixels but stays inside the hit area (x 150..230), so it is the
    // distance travelled that cancels the press, not leaving the button.
    ui.pointer.moveTo(200, 140);  // 80 touch units away
    ui.frames(1, frame);
    ui.pointer.moveTo(160, 140);
    ui.frames(2, frame);
    ui.pointer.up();
    ui.frames(1, frame);
    // The press shows for one frame only. Returning to the starting point does not bring it back,
    // and the release fires nothing.
    EXPECT_EQ((std::vector<int>{0, 3, 0, 0, 0, 0}), states);
}

TEST_F(ButtonTest, OverlappingButtonsUnderOneTapFireTheFirstUpdated)
{
    // With the parent's offset this one covers x 160..240, y 130..170, so the tap at (190, 140)
    // lies in both. It was added second and therefore expects to lose the tap.
    Button second(110, 110, 80, 40, 0u);
    m_parent.addChild(&second, 0, 1);
    clickStates(190, 140);
    EXPECT_EQ(Button::STATE_FIRED, m_button.m_state);
    EXPECT_NE(Button::STATE_FIRED, second.m_state);
}

TEST_F(ButtonTest, ConfirmOnTheHighlightedButtonPressesThenFiresOnce)
{
    m_context.setCurrentElement("b");
    ui.input.plugController("Xbox 360 Controller");
    // Refreshes the pad right after it is plugged in, so that it is already known when the cases
    // run.
    Zx::InputManager::instance()->updateGamepad();
    struct Case {
        const char* label;
        std::function<void(bool)> hold;
    } cases[] = {
        {"Return", [this](bool down) { down ? ui.input.press(SDL_SCANCODE_RETURN) : ui.input.release(SDL_SCANCODE_RETURN); }},
        {"pad A", [this](bool down) { ui.input.setPadButton(SDL_CONTROLLER_BUTTON_A, down); }},
    };
    for (const Case& c : cases) {
        std::vector<int> states;
        auto frame = [&] {
            update();
            states.push_back(m_button.m_state);
        };
        c.hold(true);
        ui.frames(2, frame);
        c.hold(false);
        ui.frames(1, frame);
        m_button.onFire();
        ui.frames(2, frame);
        // Two held frames show 3, the release gives 7, and after onFire the last two frames stay
        // at 0, which proves the confirm is not repeated.
        EXPECT_EQ((std::vector<int>{3, 3, 7, 0, 0}), states) << c.label;
    }
}

TEST_F(ButtonTest, HiddenOrDisabledButtonsNeitherPressNorFire)
{
    struct Case {
        bool hidden;
        bool disabled;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        m_button.show(c.hidden ? 0 : 1);
        // The state is written directly on every pass, which also undoes what the previous case
        // left.
        m_button.m_state = c.disabled ? Button::STATE_DISABLED : Button::STATE_UP;
        // Hidden but enabled idles at STATE_UP and disabled at STATE_DISABLED; the state must not
        // leave that value in any frame.
        const int idle = m_button.m_state;
        for (int s : clickStates(190, 140))
            EXPECT_EQ(idle, s) << "click, hidden " << c.hidden << " disabled " << c.disabled;

        m_context.setCurrentElement("b");
        std::vector<int> states;
        ui.tapKey(SDL_SCANCODE_RETURN, [&] {
            update();
            states.push_back(m_button.m_state);
        });
        for (int s : states)
            EXPECT_EQ(idle, s) << "Return, hidden " << c.hidden << " disabled " << c.disabled;
        // Refills the context for the next case. A confirm on a disabled button can stay pending,
        // as the next test shows, and must not carry over.
        m_context.reset();
        m_context.addButton("b", &m_button, 0);
    }
}

TEST_F(ButtonTest, ConfirmOnADisabledButtonWaitsUntilItIsEnabled)
{
    m_context.setCurrentElement("b");
    m_button.m_state = Button::STATE_DISABLED;
    // The key is pressed and released while the button is disabled, so no key is down when it is
    // enabled below.
    ui.tapKey(SDL_SCANCODE_RETURN, [&] { update(); });
    EXPECT_EQ(Button::STATE_DISABLED, m_button.m_state);
    m_button.m_state = Button::STATE_UP;
    // One frame is enough, and the button goes directly to fired without showing a press.
    ui.frames(1, [&] { update(); });
    EXPECT_EQ(Button::STATE_FIRED, m_button.m_state);
}

TEST_F(ButtonTest, ShownPictureFollowsFocusHoverSwitchAndManualPress)
{
    Button* b = &m_button;
    struct Case {
        const char* label;
        int state, switchMode, switched, manualPress;
        bool focused, hovered;
        int missing;  // a picture removed for the case, -1 none
        // An index into m_stateImages. Switched pictures sit four above the plain ones: focused is
        // 1 and switched focused 5, pressed is 3 and switched pressed 7.
        int shown;
    } cases[] = {
        {"up", 0, 0, 0, 0, false, false, -1, 0},
        {"focused", 0, 0, 0, 0, true, false, -1, 1},
        {"hovered", 0, 0, 0, 0, false, true, -1, 2},
        {"hovered without its picture", 0, 0, 0, 0, false, true, 2, 0},
        {"focus wins over hover", 0, 0, 0, 0, true, true, -1, 1},
        {"pressed", 3, 0, 0, 0, false, false, -1, 3},
        {"disabled", 4, 0, 0, 0, false, false, -1, 4},
        {"focused and disabled", 4, 0, 0, 0, true, false, -1, 5},
        {"switched up", 0, 1, 1, 0, false, false, -1, 4},
        {"switched focused", 0, 1, 1, 0, true, false, -1, 5},
        {"switched hovered", 0, 1, 1, 0, false, true, -1, 6},
        {"switched pressed", 3, 1, 1, 0, false, false, -1, 7},
        {"switch off position", 3, 1, 0, 0, false, false, -1, 3},
        {"disabled switch", 4, 1, 1, 0, false, false, -1, 4},
        {"disabled switch focused", 4, 1, 0, 0, true, false, -1, 5},
        {"manual press focused", 3, 0, 0, 1, true, false, -1, 4},
        {"manual press unfocused", 3, 0, 0, 1, false, false, -1, 3},
    };
    ui.pointer.moveTo(20, 20);
    // Only the context is updated in this test. The button's own onUpdate stays out so that it
    // cannot change the states set by hand.
    ui.frames(1, [&] { m_context.onUpdate(); });
    for (const Case& c : cases) {
        Element* removed = nullptr;
        // Swapping leaves null in the slot and keeps the picture, which goes back after the check
        // so that later cases and the cleanup find it.
        if (c.missing >= 0)
            std::swap(removed, b->m_stateImages[c.missing]);
        b->m_state = c.state;
        b->m_switchMode = c.switchMode;
        b->m_isSwitched = c.switched;
        b->m_manualPress = c.manualPress;
        // Rebuilding the context drops the focus of the previous case, so the button is focused
        // only where the case selects it.
        m_context.reset();
        m_context.addButton("b", b, 0);
        if (c.focused)
            m_context.setCurrentElement("b");
        ui.pointer.moveTo(c.hovered ? 190 : 20, 140);
        ui.frames(1, [&] { m_context.onUpdate(); });
        EXPECT_EQ(b->m_stateImages[c.shown], b->getShownPicture()) << c.label;
        if (removed)
            std::swap(removed, b->m_stateImages[c.missing]);
    }
}

TEST_F(ButtonTest, ManualPressButtonsIgnoreTouchPressesButFireOnTaps)
{
    m_button.setManualPress(1);
    std::vector<int> states = clickStates(190, 140);
    // The held frames stay at 0 where an ordinary button shows 3, yet the release still fires.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 7}), states);
}

TEST(ButtonPictures, CaptionOnAPictureSetsTheHitWidth)
{
    TestSupport::UiAssets assets;
    Button b(0, 0, 50, 50, 0u);
    b.applyImage(Button::STATE_UP, Element::Image());
    b.applyImage(Button::STATE_FOCUSED, Element::Image());
    // The caption starts at x 60 and its four letters advance 12 each, so the hit width becomes 60
    // + 48 = 108 in place of the 50 given to the constructor. The height stays at 50.
    b.applyElement(Button::STATE_UP, new TextElement("Back", Zx::F::fs(24, 17, 0), 60, 5, 0, 0), 1);
    b.calculateDimensions();
    EXPECT_FLOAT_EQ(60 + 4 * 12, b.m_hitRect.w);  // the captioned picture measures its caption only
    EXPECT_FLOAT_EQ(50, b.m_hitRect.h);

    Button bare(0, 0, 50, 50, 0u);
    bare.applyImage(Button::STATE_UP, Element::Image());
    bare.calculateDimensions();
    EXPECT_FLOAT_EQ(50, bare.m_hitRect.w);

    testing::internal::CaptureStdout();
    TextElement* stray = new TextElement("x", Zx::F::fs(24, 17, 0), 0, 0, 0, 0);
    // No picture was applied for this state, so the element is refused with a message. It is
    // attached nowhere, which is why the test deletes it itself.
    bare.applyElement(Button::STATE_PRESSED, stray, 1);
    EXPECT_EQ("These are not the results you were looking for (0)_(0)", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0, bare.m_stateImages[0]->getChildCount());
    delete stray;
    b.onCleanUp();
    bare.onCleanUp();
    EXPECT_EQ(nullptr, b.m_stateImages[0]);
}

TEST_F(ButtonTest, AFiredButtonRestartsItsClickVoiceUntilItsOwnerTakesTheFire)
{
    ASSERT_TRUE(SoundManager::initialize());
    TestSupport::RecordingSound sound;
    // Canvas x 350..430, y 120..160, beside the silent fixture button.
    Button clicking(300, 100, 80, 40, 214u);
    m_parent.addChild(&clicking, 0, 1);
    clickStates(390, 140);
    ASSERT_EQ(Button::STATE_FIRED, clicking.m_state);
    // The release frame stops the voice once and starts it once, so a sound still playing begins
    // afresh.
    EXPECT_EQ((std::vector<unsigned>{214}), sound.voices(TestSupport::RecordingSound::STOP));
    EXPECT_EQ((std::vector<unsigned>{214}), sound.started());
    ui.frames(2, [&] { update(); });
    // Two more frames without onFire add two more starts, one per frame, making three.
    EXPECT_EQ((std::vector<unsigned>{214, 214, 214}), sound.started());
    clicking.onFire();
    // The log is emptied after onFire, so the check below covers only the frames that follow the
    // consumed fire.
    sound.clear();
    ui.frames(2, [&] { update(); });
    EXPECT_TRUE(sound.calls().empty());
    m_parent.onCleanUp();
    SoundManager::shutdown();
}
