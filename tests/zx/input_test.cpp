// Keyboard, controller and wheel input through the scripted device source.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game_harness.h"
#include "ui/Button.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "zx/common.h"
#include "zx/input_filter.h"
#include "zx/input_manager.h"
#include "zx/input_manager_impl.h"

using Zx::InputManager;
using Zx::InputManagerImpl;
// Holds one scancode per button; a button left out of the map has no key at all.
typedef std::map<InputManager::Button, SDL_Scancode> KeyMap;

namespace {

// The bindings a fresh settings file gives.
KeyMap defaultKeys()
{
    // Down, Left and Right double as game keys here while Up does not, so in the arrow sequence Up
    // alone gives just its menu bit.
    return {{InputManager::BUTTON_UP, SDL_SCANCODE_W},        {InputManager::BUTTON_DOWN, SDL_SCANCODE_S},
            {InputManager::BUTTON_LEFT, SDL_SCANCODE_A},      {InputManager::BUTTON_RIGHT, SDL_SCANCODE_D},
            {InputManager::BUTTON_CROSS, SDL_SCANCODE_DOWN},  {InputManager::BUTTON_L, SDL_SCANCODE_LEFT},
            {InputManager::BUTTON_R, SDL_SCANCODE_RIGHT},     {InputManager::BUTTON_RESTART, SDL_SCANCODE_R}};
}

// One frame of a scripted sequence. The held list is the complete keyboard state, not a change: a
// key that stays down must be listed again in the next frame.
struct KeyFrame {
    std::vector<SDL_Scancode> held;
    unsigned down;     // the whole button word
    unsigned pressed;  // bits new this frame
};

// Frames run in order and depend on each other, since a bit counts as pressed only if it was not
// down in the frame before.
struct KeySequence {
    const char* name;
    KeyMap keys;
    std::vector<KeyFrame> frames;
};

// Starts and shuts down the input manager singleton around each test, so button words and filters
// do not carry over. The scripted source is a member, so it is built before SetUp and destroyed
// after TearDown and outlives the manager that reads it.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once and gtest skips the test body, so the mapping
        // call below does not run on a manager that failed to start.
        ASSERT_TRUE(InputManager::initialize(InputManager::InitParams()));
        im()->updateKeyboardMapping(defaultKeys());
    }
    void TearDown() override { InputManager::shutdown(); }
    InputManager* im() { return InputManager::instance(); }

    // Every bit that reads as pressed this frame.
    unsigned pressedBits()
    {
        // Asks for one bit at a time because a mask of several bits reads as pressed only when
        // none of them was down before. With W held and S joining, the mask of both gives false,
        // while the DOWN bit alone gives true.
        unsigned bits = 0;
        // The unsigned 1u keeps the shift into bit 31 well defined.
        for (int i = 0; i < 32; ++i)
            if (im()->isButtonPressed(1u << i))
                bits |= 1u << i;
        return bits;
    }

    void runSequences(const std::vector<KeySequence>& cases);

    TestSupport::ScriptedInput m_input;
};

// Plays each sequence against its own mapping and compares two words per frame: all bits that are
// down, and the bits that are new. Whole words are compared, so an unexpected extra bit fails as
// well as a missing one.
void InputTest::runSequences(const std::vector<KeySequence>& cases)
{
    for (const KeySequence& c : cases) {
        im()->updateKeyboardMapping(c.keys);
        m_input.releaseAll();
        // Without this empty frame, the last keys of one sequence would count as the previous
        // frame of the next, and a bit shared by both would not read as pressed in frame 0.
        im()->update();  // settle: nothing held
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // Releasing and pressing again with no update in between is not seen as a release, so
            // a key listed in two frames running stays held.
            m_input.releaseAll();
            for (SDL_Scancode code : c.frames[f].held)
                m_input.press(code);
            im()->update();
            EXPECT_EQ(c.frames[f].down, im()->getPadData().buttons) << c.name << ", frame " << f;
            EXPECT_EQ(c.frames[f].pressed, pressedBits()) << c.name << ", frame " << f;
        }
    }
}

}  // namespace

// Presses are edges of the button bit, not of the key. Return followed by Return2 shows it: both
// feed the select bit, which never drops between the two frames, so the second frame expects it
// down but not pressed.
TEST_F(InputTest, KeySequencesGiveButtonWords)
{
    typedef InputManager B;
    const KeyMap def = defaultKeys();
    // A new mapping replaces the old one instead of merging with it: after the switch the Down key
    // gives only its menu bit and no cross, and R gives nothing. The menu arrows are fixed and
    // survive any remapping.
    KeyMap remapped = {{B::BUTTON_UP, SDL_SCANCODE_I},     {B::BUTTON_DOWN, SDL_SCANCODE_K},
                       {B::BUTTON_LEFT, SDL_SCANCODE_J},   {B::BUTTON_RIGHT, SDL_SCANCODE_L},
                       {B::BUTTON_CROSS, SDL_SCANCODE_SPACE}, {B::BUTTON_L, SDL_SCANCODE_Q},
                       {B::BUTTON_R, SDL_SCANCODE_E}};  // restart left unbound
    const unsigned NONE = 0;
    std::vector<KeySequence> cases = {
        {"held W: down every frame, pressed only in the first", def,
         {{{SDL_SCANCODE_W}, B::BUTTON_UP, B::BUTTON_UP},
          {{SDL_SCANCODE_W}, B::BUTTON_UP, NONE},
          {{SDL_SCANCODE_W}, B::BUTTON_UP, NONE},
          {{}, NONE, NONE},
          {{SDL_SCANCODE_W}, B::BUTTON_UP, B::BUTTON_UP}}},
        {"default directions", def,
         {{{SDL_SCANCODE_A}, B::BUTTON_LEFT, B::BUTTON_LEFT},
          {{SDL_SCANCODE_D}, B::BUTTON_RIGHT, B::BUTTON_RIGHT},
          {{SDL_SCANCODE_S}, B::BUTTON_DOWN, B::BUTTON_DOWN},
          {{SDL_SCANCODE_R}, B::BUTTON_RESTART, B::BUTTON_RESTART}}},
        {"arrows bound to cross, L and R also drive the menu bits", def,
         {{{SDL_SCANCODE_DOWN}, B::BUTTON_CROSS | B::BUTTON_MENU_DOWN, B::BUTTON_CROSS | B::BUTTON_MENU_DOWN},
          {{SDL_SCANCODE_LEFT}, B::BUTTON_L | B::BUTTON_MENU_LEFT, B::BUTTON_L | B::BUTTON_MENU_LEFT},
          {{SDL_SCANCODE_RIGHT}, B::BUTTON_R | B::BUTTON_MENU_RIGHT, B::BUTTON_R | B::BUTTON_MENU_RIGHT},
          {{SDL_SCANCODE_UP}, B::BUTTON_MENU_UP, B::BUTTON_MENU_UP}}},
        {"fixed keys: escape pauses and goes back, both returns confirm", def,
         {{{SDL_SCANCODE_ESCAPE}, B::BUTTON_R2 | B::BUTTON_MENU_BACK, B::BUTTON_R2 | B::BUTTON_MENU_BACK},
          {{SDL_SCANCODE_RETURN}, B::BUTTON_MENU_SELECT, B::BUTTON_MENU_SELECT},
          {{SDL_SCANCODE_RETURN2}, B::BUTTON_MENU_SELECT, NONE},
          {{SDL_SCANCODE_Q}, NONE, NONE}}},
        {"a second key joins a held one: only the new bit is pressed", def,
         {{{SDL_SCANCODE_W}, B::BUTTON_UP, B::BUTTON_UP},
          {{SDL_SCANCODE_W, SDL_SCANCODE_S}, B::BUTTON_UP | B::BUTTON_DOWN, B::BUTTON_DOWN},
          {{SDL_SCANCODE_S}, B::BUTTON_DOWN, NONE}}},
        {"remapped keys replace the defaults; an unbound button has no key", remapped,
         {{{SDL_SCANCODE_SPACE}, B::BUTTON_CROSS, B::BUTTON_CROSS},
          {{SDL_SCANCODE_DOWN}, B::BUTTON_MENU_DOWN, B::BUTTON_MENU_DOWN},
          {{SDL_SCANCODE_W, SDL_SCANCODE_I}, B::BUTTON_UP, B::BUTTON_UP},
          {{SDL_SCANCODE_R}, NONE, NONE},
          {{SDL_SCANCODE_Q, SDL_SCANCODE_E}, B::BUTTON_L | B::BUTTON_R, B::BUTTON_L | B::BUTTON_R}}},
        {"an empty map binds nothing", KeyMap(),
         {{{SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_A, SDL_SCANCODE_D}, NONE, NONE},
          {{SDL_SCANCODE_UNKNOWN}, NONE, NONE}}},
    };
    runSequences(cases);
}

// Pins down how a mask of several bits is read: down needs one of the bits, pressed needs that
// none was down in the frame before, and up needs that none is still down.
TEST_F(InputTest, GroupMaskIsPressedOnlyWhenNoBitWasDownBefore)
{
    m_input.press(SDL_SCANCODE_W);
    im()->update();
    // W is not released, so the word goes from UP to UP and DOWN together.
    m_input.press(SDL_SCANCODE_S);
    im()->update();
    // The OR of two enumerators is a plain integer, which is why the buttonUp call below has to
    // cast it back to the enum.
    const unsigned group = InputManager::BUTTON_UP | InputManager::BUTTON_DOWN;
    EXPECT_TRUE(im()->isButtonDown(group));
    EXPECT_FALSE(im()->isButtonPressed(group));
    EXPECT_TRUE(im()->getPadData().buttonDown(InputManager::BUTTON_DOWN));
    m_input.release(SDL_SCANCODE_S);
    im()->update();
    EXPECT_TRUE(im()->getPadData().buttonUp(InputManager::BUTTON_DOWN));
    // DOWN has just been released but UP is still held by W, so the group as a whole has not come
    // up.
    EXPECT_FALSE(im()->getPadData().buttonUp((InputManager::Button)group));
}

// Muting empties the remembered word too, so the first update after it sees any held key as new.
// Code that unmutes while a key is down must expect a press without a fresh keystroke.
TEST_F(InputTest, MuteClearsWordsAndAHeldKeyIsPressedAgainAfter)
{
    m_input.press(SDL_SCANCODE_W);
    im()->update();
    // The second update makes the press old; otherwise the check after unmuting could not tell a
    // new press from the first one.
    im()->update();
    ASSERT_FALSE(im()->isButtonPressed(InputManager::BUTTON_UP));

    // The word is cleared by the mute call itself, before another update runs, and the update that
    // follows does not fill it again although W is still held.
    im()->mute(1);
    EXPECT_FALSE(im()->isButtonDown(InputManager::BUTTON_UP));
    im()->update();
    EXPECT_FALSE(im()->isButtonDown(InputManager::BUTTON_UP));

    im()->mute(0);
    im()->update();
    EXPECT_TRUE(im()->isButtonPressed(InputManager::BUTTON_UP));
}

// Up to 0.27 the result is 0. Beyond that, the expected values add 0.27 to the magnitude, keep the
// sign and stop at 1: 0.3 gives 0.57, 0.5 gives 0.77, and 0.73 or more gives 1. The output
// therefore jumps at the edge of the zone instead of rising from 0.
TEST_F(InputTest, DeadZone)
{
    struct Case {
        float in, out;
    } cases[] = {{0.0f, 0.0f},   {0.27f, 0.0f},  {-0.27f, 0.0f}, {0.3f, 0.57f},  {-0.3f, -0.57f},
                 {0.5f, 0.77f},  {0.73f, 1.0f},  {0.9f, 1.0f},   {-1.0f, -1.0f}, {0.2f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.out, InputManagerImpl::applyDeadZone(c.in, InputManagerImpl::DEAD_ZONE), 1e-5f) << c.in;
}

// Checks one control at a time against the whole button word. The d-pad sets a game direction and
// a menu direction, while the left stick sets only the menu bit, so steering by stick has to go
// through the stick state.
TEST_F(InputTest, PadButtonsSticksAndTriggers)
{
    typedef InputManager B;
    m_input.plugController("Xbox Wireless Controller");
    // A plugged controller is picked up here, so the call must come between plugging and the first
    // update that should read the pad.
    im()->updateGamepad();
    // Axis values are fractions of 32767. For the trigger, 22937 is 0.70 and gives nothing, while
    // 26214 is 0.80 and sets the bits. For the stick, 16384 is 0.5, which the dead zone turns into
    // 0.77, still too little for a menu bit; 30000 is 0.92 and becomes 1. SDL's Y axis is negative
    // upwards.
    struct Case {
        const char* name;
        SDL_GameControllerButton button;  // SDL_CONTROLLER_BUTTON_INVALID: none
        SDL_GameControllerAxis axis;      // SDL_CONTROLLER_AXIS_INVALID: none
        Sint16 value;
        unsigned expected;
    } cases[] = {
        {"A lands and confirms", SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID, 0,
         B::BUTTON_CROSS | B::BUTTON_MENU_SELECT},
        {"B", SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID, 0, B::BUTTON_CIRCLE},
        {"X", SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_AXIS_INVALID, 0, B::BUTTON_SQUARE},
        {"Y", SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_AXIS_INVALID, 0, B::BUTTON_TRIANGLE},
        {"Start pauses and goes back", SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_AXIS_INVALID, 0,
         B::BUTTON_R2 | B::BUTTON_MENU_BACK},
        {"Back restarts", SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_AXIS_INVALID, 0, B::BUTTON_RESTART},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_AXIS_INVALID, 0,
         B::BUTTON_L | B::BUTTON_L_SHOULDER},
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_AXIS_INVALID, 0,
         B::BUTTON_R | B::BUTTON_R_SHOULDER},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_AXIS_INVALID, 0, B::BUTTON_UP | B::BUTTON_MENU_UP},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_AXIS_INVALID, 0,
         B::BUTTON_LEFT | B::BUTTON_MENU_LEFT},
        {"trigger at 70%", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 22937, 0},
        {"trigger at 80%", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 26214,
         B::BUTTON_L | B::BUTTON_L_TRIGGER},
        {"right trigger full", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767,
         B::BUTTON_R | B::BUTTON_R_TRIGGER},
        {"left stick half up", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, -16384, 0},
        {"left stick fully up", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, -32767, B::BUTTON_MENU_UP},
        {"left stick fully right", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, 30000,
         B::BUTTON_MENU_RIGHT},
        {"right stick fully right skips the track", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_RIGHTX, 32767,
         B::BUTTON_NEXT_TRACK},
        {"right stick fully left", SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_RIGHTX, -32767, 0},
    };
    for (const Case& c : cases) {
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID)
            m_input.setPadButton(c.button, true);
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID)
            m_input.setAxis(c.axis, c.value);
        im()->update();
        EXPECT_EQ(c.expected, im()->getPadData().buttons) << c.name;
        // Puts the control back to rest so the next case starts from neutral. No update is needed
        // here, because the test compares which bits are down, not which are newly pressed.
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID)
            m_input.setPadButton(c.button, false);
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID)
            m_input.setAxis(c.axis, 0);
    }
}

// Reduces the left stick and the direction keys to one code: 0 none, 1 up, 2 down, 3 left, 4
// right. The axis with the larger magnitude decides; on a tie, down beats left and right, and
// these beat up.
TEST_F(InputTest, StickStateDirections)
{
    m_input.plugController("Xbox Wireless Controller");
    im()->updateGamepad();
    // At 9830 the X axis is 0.3, just past the dead zone, but Y at full deflection outweighs it.
    // 8000 and 5000 are 0.24 and 0.15, so both axes read as zero and no direction is left.
    struct Case {
        Sint16 x, y;
        SDL_Scancode key;  // a held direction key, or unknown
        int expected;
    } cases[] = {
        {0, 0, SDL_SCANCODE_UNKNOWN, 0},
        {16384, 16384, SDL_SCANCODE_UNKNOWN, 2},    // down-right tie goes down
        {16384, -16384, SDL_SCANCODE_UNKNOWN, 4},   // up-right tie goes right
        {-16384, 16384, SDL_SCANCODE_UNKNOWN, 2},   // down-left tie goes down
        {-16384, -16384, SDL_SCANCODE_UNKNOWN, 3},  // up-left tie goes left
        {32767, 0, SDL_SCANCODE_UNKNOWN, 4},
        {-32767, 0, SDL_SCANCODE_UNKNOWN, 3},
        {0, 32767, SDL_SCANCODE_UNKNOWN, 2},
        {0, -32767, SDL_SCANCODE_UNKNOWN, 1},
        {9830, -32767, SDL_SCANCODE_UNKNOWN, 1},    // mostly up
        {8000, 5000, SDL_SCANCODE_UNKNOWN, 0},      // both inside the dead zone
        {32767, 0, SDL_SCANCODE_W, 1},              // keys win over the stick
        {-32767, 0, SDL_SCANCODE_S, 2},
    };
    for (const Case& c : cases) {
        m_input.setAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x);
        m_input.setAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y);
        // Only the keys are let go: cases without a key still expect the direction of the axes set
        // just above.
        m_input.releaseAll();
        if (c.key != SDL_SCANCODE_UNKNOWN)
            m_input.press(c.key);
        im()->update();
        EXPECT_EQ(c.expected, im()->getStickState(InputManager::STICK_LEFT)) << c.x << "," << c.y;
    }
    // Muting clears the words only: the stick keeps its last values.
    m_input.releaseAll();
    m_input.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    m_input.setAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Stores full right before muting, so there is a value to keep.
    im()->update();
    im()->mute(1);
    // The stick is centred while muted. Still reading 4 and 1.0 afterwards shows that a muted
    // update does not take in new axis values.
    m_input.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    im()->update();
    EXPECT_EQ(4, im()->getStickState(InputManager::STICK_LEFT));
    EXPECT_FLOAT_EQ(1.0f, im()->getStickValueX(InputManager::STICK_LEFT));
}

// A stick index outside the range counts one assertion failure per call and still returns 0
// instead of stopping the program.
TEST_F(InputTest, OutOfRangeStickAssertsAndReadsZero)
{
    // The counter runs on across tests, so only the difference is meaningful.
    int before = Zx::assertionFailureCount();
    EXPECT_EQ(0.0f, im()->getStickValueX((InputManager::Stick)2));
    EXPECT_EQ(0.0f, im()->getStickValueY((InputManager::Stick)5));
    EXPECT_EQ(before + 2, Zx::assertionFailureCount());
}

// The name is searched for case-sensitive pieces at any position: "Sony PS3 Controller" matches in
// the middle, while "ps4 lowercase" and "DualShock mixed case" do not match. A controller without
// a name counts as other and is printed as an empty string.
TEST_F(InputTest, ControllerNameDecidesPadKind)
{
    struct Case {
        const char* name;
        int status;  // 1 PlayStation, 2 other
    } cases[] = {
        {"PS4 Controller", 1}, {"Sony PS3 Controller", 1}, {"PS2 adapter", 1}, {"Dualshock 4", 1},
        {"Xbox 360 Controller", 2}, {"ps4 lowercase", 2}, {"DualShock mixed case", 2}, {nullptr, 2},
    };
    for (const Case& c : cases) {
        m_input.plugController(c.name);
        // The message is printed while the controller is being opened, so the capture encloses
        // updateGamepad and nothing else.
        testing::internal::CaptureStdout();
        im()->updateGamepad();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::string("Gamepad found \"") + (c.name ? c.name : "") + "\"\n", out);
        im()->update();
        EXPECT_EQ(c.status, im()->getGamepadStatus()) << (c.name ? c.name : "(no name)");
        EXPECT_TRUE(InputManager::gamepadConnected());
        // Unplugging and updating before the next case makes each controller arrive as a new one,
        // with its own message and kind.
        m_input.unplugController();
        im()->updateGamepad();
        im()->update();
    }
}

// Status and its change flag are worked out in update: the flag is true for the one update that
// sees a different status, and the next update clears it.
TEST_F(InputTest, PlugAndUnplugChangeStatusForOneFrame)
{
    // Gives a baseline with no controller, so that the change to 1 below is a real transition.
    im()->update();
    EXPECT_EQ(0, im()->getGamepadStatus());
    EXPECT_FALSE(im()->gamepadStatusChanged());

    m_input.plugController("PS4 Controller");
    im()->updateGamepad();
    im()->update();
    EXPECT_EQ(1, im()->getGamepadStatus());
    EXPECT_TRUE(im()->gamepadStatusChanged());
    EXPECT_FALSE(InputManager::gamepadXbox());
    im()->update();
    EXPECT_FALSE(im()->gamepadStatusChanged());

    m_input.unplugController();
    im()->updateGamepad();
    // The handle is closed by updateGamepad, before update reports the new status, and exactly
    // once.
    EXPECT_EQ(1, m_input.closeCount());
    im()->update();
    EXPECT_EQ(0, im()->getGamepadStatus());
    EXPECT_TRUE(im()->gamepadStatusChanged());
    EXPECT_FALSE(InputManager::gamepadConnected());
    // With no controller, pad-derived bits stay clear.
    m_input.press(SDL_SCANCODE_W);
    im()->update();
    EXPECT_EQ((unsigned)InputManager::BUTTON_UP, im()->getPadData().buttons);
}

// The second argument makes the scripted source refuse to open the controller. The failure goes to
// stderr, unlike the found message on stdout, and the status stays at 0 as if nothing were plugged
// in.
TEST_F(InputTest, ControllerThatCannotBeOpenedIsReported)
{
    m_input.plugController("Broken Pad", false);
    testing::internal::CaptureStderr();
    im()->updateGamepad();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ("Could not open game gamepad 0: scripted controller refused\n", err);
    im()->update();
    EXPECT_EQ(0, im()->getGamepadStatus());
}

// The index is a position in the manager's own key order, not the scancode. F1 to F15 are indices
// 80 to 94 without a gap, although their scancodes jump from 69 to 104 after F12. A key not in the
// list gives -1 and a null name, which differs from scancode 0, listed at index 0 as "None".
TEST_F(InputTest, KeyNamesAndOrder)
{
    struct Case {
        int scancode;
        int index;
        const char* name;
    } cases[] = {
        {0, 0, "None"},      {42, 1, "BkSpace"}, {49, 6, "\\"},     {48, 26, "]"},    {4, 27, "A"},
        {29, 52, "Z"},       {76, 53, "DEL"},    {98, 54, "KPad 0"}, {103, 70, "KP ="}, {82, 71, "Up"},
        {78, 79, "PgDown"},  {58, 80, "F1"},     {106, 94, "F15"},  {83, 95, "NumLock"}, {257, 104, "Mode"},
        {122, 109, "Undo"},  {52, -1, nullptr},  {100, -1, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.index, im()->getKeyIndex((SDL_Scancode)c.scancode)) << c.scancode;
        const char* name = im()->getKeyName((SDL_Scancode)c.scancode);
        if (c.name)
            EXPECT_STREQ(c.name, name) << c.scancode;
        else
            EXPECT_EQ(nullptr, name) << c.scancode;
    }
}

namespace {
// Writes a line to a log shared by several filters and then gives a fixed answer, so the log shows
// both who was asked and in which order.
class RecordingFilter : public Zx::IInputFilter {
public:
    RecordingFilter(std::vector<std::string>* log, const char* name, bool consume)
        : m_log(log), m_name(name), m_consume(consume)
    {
    }
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override
    {
        // Positions are cut to whole numbers to keep the expected strings simple. The entry is
        // made before the answer, so a consuming filter is logged too.
        m_log->push_back(m_name + " " + std::to_string((int)x) + "," + std::to_string((int)y) + " " +
                         std::to_string(wheelX) + "," + std::to_string(wheelY));
        return m_consume;
    }

private:
    // Not owned; the log must outlive the filter.
    std::vector<std::string>* m_log;
    std::string m_name;
    bool m_consume;
};

// Zeroing the event first leaves the fields not set here at 0, including the wheel direction,
// where 0 is SDL's normal one.
SDL_MouseWheelEvent wheel(int x, int y)
{
    SDL_MouseWheelEvent e = {};
    e.type = SDL_MOUSEWHEEL;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

// A filter that returns true ends the chain; one that returns false passes the event to the next.
TEST_F(InputTest, WheelFiltersAreAskedInOrderUntilOneConsumes)
{
    std::vector<std::string> log;
    RecordingFilter first(&log, "first", true);
    RecordingFilter second(&log, "second", false);
    RecordingFilter appended(&log, "appended", false);
    // With false a filter goes to the front, with true to the end. The three calls give the order
    // second, first, appended, so second is asked before first although it was added later.
    im()->addInputFilter(&first, false);
    im()->addInputFilter(&second, false);
    im()->addInputFilter(&appended, true);
    m_input.setMouse(100, 200, 0);

    SDL_MouseWheelEvent e = wheel(0, -1);
    testing::internal::CaptureStdout();
    im()->processWheelEvent(&e);
    std::string out = testing::internal::GetCapturedStdout();
    // Without a renderer the pointer is taken as canvas units as it is.
    EXPECT_EQ("InputManagerImpl: mouse wheel event: 100 200; 0 -1\n\n", out);
    // First consumes the event, so appended is not asked.
    EXPECT_EQ((std::vector<std::string>{"second 100,200 0,-1", "first 100,200 0,-1"}), log);

    log.clear();
    // With the consuming filter gone, both remaining filters decline and the event travels the
    // whole chain.
    im()->removeInputFilter(&first);
    e = wheel(0, 2);
    im()->processWheelEvent(&e);
    EXPECT_EQ((std::vector<std::string>{"second 100,200 0,2", "appended 100,200 0,2"}), log);

    log.clear();
    // Muting also stops wheel events from reaching the filters, not just keys and pad.
    im()->mute(1);
    im()->processWheelEvent(&e);
    EXPECT_TRUE(log.empty());
}

// ---- Menu hand-off: the menu bits drive the top navigation context.

namespace {

using MyPsVitaGame::Button;
using MyPsVitaGame::MenuNavigationContext;
using MyPsVitaGame::MenuNavigationManager;

// Adds three stacked buttons and an active navigation context to the input fixture. The context
// works on raw pointers to buttons that the fixture owns.
class MenuHandOffTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ASSERT_EQ(1, MenuNavigationManager::initialize());
        for (int i = 0; i < 3; ++i) {
            // Tops are at 100, 160 and 220; with a height of 50 that leaves gaps of 10.
            m_buttons[i] = new Button(100.0f, 100.0f + 60.0f * i, 200.0f, 50.0f, 0);
            m_context.addButton(NAMES[i], m_buttons[i], 0);
        }
        // The typed null ends the list of names.
        m_context.setupVerticalGroup("top", "mid", "bottom", (const char*)nullptr);
        // Sets only where focus goes first. Nothing is highlighted until a confirm arrives, as the
        // first two frames of the navigation test show.
        m_context.setDefaultElement("top");
        MenuNavigationManager::instance()->activateContext(&m_context);
    }
    void TearDown() override
    {
        // The context leaves the manager before its buttons are deleted, and the menu manager
        // shuts down before the input manager, the reverse of SetUp.
        MenuNavigationManager::instance()->deactivateContext(&m_context);
        for (Button* b : m_buttons)
            delete b;
        MenuNavigationManager::shutdown();
        InputTest::TearDown();
    }

    // One frame as a screen runs it: input, widgets, then its context.
    void frame()
    {
        // Focus already moves inside this call, since the menu bits are handed to the top context
        // here. Widgets and context then run on the new focus, so the order matters.
        im()->update();
        for (Button* b : m_buttons)
            b->onUpdate();
        m_context.onUpdate();
    }

    static constexpr const char* NAMES[3] = {"top", "mid", "bottom"};
    MenuNavigationContext m_context{nullptr};
    Button* m_buttons[3] = {};
};

// Keys and pad list everything held in the frame, and the expected focus and states are those
// after the frame has run.
struct NavFrame {
    const char* what;
    std::vector<SDL_Scancode> keys;
    std::vector<SDL_GameControllerButton> pad;
    Sint16 leftY;
    const char* focused;  // "" for none
    // In the order of NAMES: 0 is idle, 3 is held down by confirm, 7 is fired.
    int states[3];
};

}  // namespace

// Follows focus and button state through one long session, so each row builds on the one before. A
// button fires on release, and only if the press began on it: the first confirm merely sets the
// focus, so letting go of it fires nothing.
TEST_F(MenuHandOffTest, KeysAndPadMoveFocusAndFireButtons)
{
    m_input.plugController("Xbox Wireless Controller");
    im()->updateGamepad();
    const SDL_Scancode RET = SDL_SCANCODE_RETURN, DOWN = SDL_SCANCODE_DOWN, UP = SDL_SCANCODE_UP;
    const NavFrame frames[] = {
        {"nothing yet", {}, {}, 0, "", {0, 0, 0}},
        {"confirm without focus focuses the default", {RET}, {}, 0, "top", {0, 0, 0}},
        {"releasing it fires nothing", {}, {}, 0, "top", {0, 0, 0}},
        {"down arrow", {DOWN}, {}, 0, "mid", {0, 0, 0}},
        {"held down arrow moves once", {DOWN}, {}, 0, "mid", {0, 0, 0}},
        {"confirm held presses", {RET}, {}, 0, "mid", {0, 3, 0}},
        {"still held", {RET}, {}, 0, "mid", {0, 3, 0}},
        {"release fires", {}, {}, 0, "mid", {0, 7, 0}},
        {"fired stays until acknowledged", {}, {}, 0, "mid", {0, 7, 0}},
        {"d-pad down", {}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, "bottom", {0, 7, 0}},
        {"stick fully up", {}, {}, -32767, "mid", {0, 7, 0}},
        {"stick half up does not move", {}, {}, -16000, "mid", {0, 7, 0}},
        {"up arrow", {UP}, {}, 0, "top", {0, 7, 0}},
        {"pad A presses", {}, {SDL_CONTROLLER_BUTTON_A}, 0, "top", {3, 7, 0}},
        {"pad A released fires", {}, {}, 0, "top", {7, 7, 0}},
    };
    for (const NavFrame& f : frames) {
        m_input.releaseAll();
        for (SDL_Scancode k : f.keys)
            m_input.press(k);
        // Clears the whole pad, so a button from the previous row counts as released unless this
        // row names it again.
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
            m_input.setPadButton((SDL_GameControllerButton)b, false);
        for (SDL_GameControllerButton b : f.pad)
            m_input.setPadButton(b, true);
        m_input.setAxis(SDL_CONTROLLER_AXIS_LEFTY, f.leftY);
        frame();
        EXPECT_EQ(std::string(f.focused), m_context.getHighlightedElementName()) << f.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.states[i], m_buttons[i]->m_state) << f.what << ": " << NAMES[i];
    }
    // Acknowledges the fired button. Mid has stayed at 7 while focus moved on and top was fired;
    // after one more frame it is back at 0.
    m_buttons[1]->onFire();
    frame();
    EXPECT_EQ(0, m_buttons[1]->m_state);
}

// The two contexts are laid out along different axes, so a key that moves focus in one would show
// up in the other if it received input wrongly.
TEST_F(MenuHandOffTest, OnlyTheTopContextAndOnlyUnmutedInputNavigate)
{
    MenuNavigationContext popup(nullptr);
    Button ok(400.0f, 300.0f, 100.0f, 40.0f, 0);
    Button cancel(520.0f, 300.0f, 100.0f, 40.0f, 0);
    popup.addButton("ok", &ok, 0);
    popup.addButton("cancel", &cancel, 0);
    popup.setupHorizontalGroup("ok", "cancel", (const char*)nullptr);
    // Both contexts get a focus up front, so the first arrow moves it instead of having to set
    // one.
    popup.setCurrentElement("ok");
    m_context.setCurrentElement("top");
    // Goes on top of the context activated in SetUp, which keeps its focus but gets no input
    // meanwhile.
    MenuNavigationManager::instance()->activateContext(&popup);

    m_input.press(SDL_SCANCODE_RIGHT);
    im()->update();
    EXPECT_EQ("cancel", popup.getHighlightedElementName());
    m_input.releaseAll();
    m_input.press(SDL_SCANCODE_DOWN);
    im()->update();
    // Down would take the lower context from top to mid if it were still being driven.
    EXPECT_EQ("top", m_context.getHighlightedElementName());

    // Makes the fixture's context the top one again, and takes the popup out before it and its
    // buttons go out of scope.
    MenuNavigationManager::instance()->deactivateContext(&popup);
    im()->mute(1);
    m_input.releaseAll();
    im()->update();
    m_input.press(SDL_SCANCODE_DOWN);
    im()->update();
    EXPECT_EQ("top", m_context.getHighlightedElementName());
    // Down has been held since the muted frames. The word was empty while muted, so the next
    // update reads the key as a new press and focus moves to mid.
    im()->mute(0);
    im()->update();
    EXPECT_EQ("mid", m_context.getHighlightedElementName());
}
