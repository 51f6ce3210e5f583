// The key bindings screen over the real frame loop: capturing a key for an
// action, the swap when another action holds it, Escape, "Defaults", the
// settings file read by the next start, and no leak between visits.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "menus/MenuKeyBindings.h"
#include "menus/MenuManager.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "zx/input_manager.h"
#include "zx/input_manager_impl.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::SaveImageBytes;
using TestSupport::ScriptedInput;

namespace {

// Drives the key bindings screen with scripted key presses and compares the places a binding shows
// up: the screen's key map, the settings file, the input manager's bound key and the button bit a
// held key sets. Most cases open the screen through openKeyBindings and change a row through
// captureKey, which needs the focus already on that row. The screen and the input manager are
// singletons, so steps within a case build on each other. One case starts from a written settings
// file instead, and another calls assignKey directly to try keys without a capture.
const unsigned FIRST_START_OFFSET = 6372;
const unsigned LEVEL_1_UNLOCKED_OFFSET = 2896;

// A returning player with a pad: start screen -> options -> key bindings.
bool openKeyBindings(MenuJourney& j, const std::string& settings = "")
{
    // The save has to be on disk before startToMenus runs, because the route below relies on a
    // start that already sees these two words.
    SaveImageBytes image;
    image.word(LEVEL_1_UNLOCKED_OFFSET, 1).word(FIRST_START_OFFSET, 0);
    j.writeSave(image);
    if (!settings.empty())
        j.writeSettings(settings);
    j.input().plugController("Xbox Wireless Controller");
    if (!j.startToMenus())
        return false;
    j.frames(1);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    // Checking the active menu makes a changed route fail in the caller's ASSERT_TRUE, not later
    // as a puzzling binding mismatch.
    return MenuManager::getActiveMenuId() == MenuManager::MENU_KEY_BINDINGS;
}

// Fires the focused row with Return; once its capture runs, the key is
// pressed two frames in and released two frames later.
void captureKey(MenuJourney& j, int row, SDL_Scancode key)
{
    int waited = 0;
    // The hook goes in before the tap, since the tap itself drives frames in which the capture may
    // already be polling. Reads made while the row is not in STATE_PRESSED are not counted, so the
    // timing starts with the capture and not with the Return press.
    j.input().setReadHook([row, key, &waited](ScriptedInput& in) {
        if (MenuKeyBindings::instance()->getRow(row).m_state != Button::STATE_PRESSED)
            return;
        // Counts reads during the capture: reads 1 and 2 pass with nothing new, read 3 presses the
        // key, read 5 releases it.
        ++waited;
        if (waited == 3)
            in.press(key);
        if (waited == 5)
            in.release(key);
    });
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(2);
    // The hook holds a reference to the local waited, so it must be removed before this function
    // returns.
    j.input().setReadHook(nullptr);
}

// Asks the input implementation, not the screen, so a change that reached only the menu's own map
// would be noticed.
SDL_Scancode bound(Zx::InputManager::Button button)
{
    return Zx::InputManager::instance()->getImpl()->getBoundKey(button);
}

std::string settingsLine(MenuJourney& j, const std::string& key)
{
    const std::string text = TestSupport::readFile(j.settingsPath());
    // The leading newline ties the match to the start of a line, so a longer name ending in the
    // same text does not match. A key on the very first line would not be found; the section
    // header above the keys prevents that.
    size_t at = text.find("\n" + key + " = ");
    if (at == std::string::npos)
        return "";
    // Skips the newline and the three characters of " = ", four in all: for BTN_CROSS the value
    // starts 9 + 4 = 13 characters after the match. On a last line without a newline the length
    // becomes huge and substr stops at the end of the text.
    size_t start = at + key.size() + 4;
    return text.substr(start, text.find('\n', start) - start);
}

// Whether the key, held for a frame, sets the button bit.
bool keySets(MenuJourney& j, SDL_Scancode key, unsigned bit)
{
    j.input().press(key);
    j.frames(1);
    // Read while the key is still held; the release and extra frame below let the next probe start
    // with the key up. The open screen sees the same press, so a navigation key also moves its
    // focus.
    bool down = Zx::InputManager::instance()->isButtonDown(bit);
    j.input().release(key);
    j.frames(1);
    return down;
}

}  // namespace

TEST(KeyBindings, ANewKeyForLandIsStoredAndPlayedAtOnce)
{
    {
        MenuJourney j;
        ASSERT_TRUE(openKeyBindings(j));
        // Return fires whatever has the focus, so row 0 must be focused before captureKey is asked
        // for row 0.
        ASSERT_EQ("button-0", MenuJourney::focused());
        captureKey(j, 0, SDL_SCANCODE_J);
        EXPECT_EQ(SDL_SCANCODE_J, MenuKeyBindings::instance()->getKeyMap().at(Zx::InputManager::BUTTON_CROSS));
        EXPECT_EQ(Button::STATE_UP, MenuKeyBindings::instance()->getRow(0).m_state);
        EXPECT_EQ("J", settingsLine(j, "BTN_CROSS"));
        EXPECT_EQ(SDL_SCANCODE_J, bound(Zx::InputManager::BUTTON_CROSS));
        EXPECT_TRUE(keySets(j, SDL_SCANCODE_J, Zx::InputManager::BUTTON_CROSS));
        // The old key only moves the focus now.
        EXPECT_FALSE(keySets(j, SDL_SCANCODE_DOWN, Zx::InputManager::BUTTON_CROSS));
        // keySets sent Down through the real frame loop, which accounts for the single step from
        // button-0.
        EXPECT_EQ("button-1", MenuJourney::focused());
    }
}

TEST(KeyBindings, AKeyHeldByAnotherActionSwapsTheTwoInTheFileAndInPlay)
{
    {
        MenuJourney j;
        ASSERT_TRUE(openKeyBindings(j));
        // W is the up trick's key; land's own is Down.
        captureKey(j, 0, SDL_SCANCODE_W);
        const ConfigManager::KeyMap& map = MenuKeyBindings::instance()->getKeyMap();
        EXPECT_EQ(SDL_SCANCODE_W, map.at(Zx::InputManager::BUTTON_CROSS));
        // The action that loses W receives land's former key, so neither action ends up without a
        // key and no key serves both.
        EXPECT_EQ(SDL_SCANCODE_DOWN, map.at(Zx::InputManager::BUTTON_UP));
        EXPECT_EQ("W", settingsLine(j, "BTN_CROSS"));
        EXPECT_EQ("Down", settingsLine(j, "BTN_UP"));
        EXPECT_EQ(SDL_SCANCODE_W, bound(Zx::InputManager::BUTTON_CROSS));
        EXPECT_EQ(SDL_SCANCODE_DOWN, bound(Zx::InputManager::BUTTON_UP));
    }
}

// The file the swap above writes, read by a fresh start (each case is its
// own process; the settings are read once per run).
TEST(KeyBindings, TheSwappedKeysAreTheKeysOfTheNextStart)
{
    MenuJourney next;
    next.writeSettings("[Keyboard Settings]\nBTN_CROSS = W\nBTN_UP = Down\n");
    next.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(next.startToMenus());
    EXPECT_EQ(SDL_SCANCODE_W, bound(Zx::InputManager::BUTTON_CROSS));
    EXPECT_EQ(SDL_SCANCODE_DOWN, bound(Zx::InputManager::BUTTON_UP));
    EXPECT_TRUE(keySets(next, SDL_SCANCODE_W, Zx::InputManager::BUTTON_CROSS));
    // W working for BUTTON_CROSS is not enough: it must also have stopped setting BUTTON_UP, or
    // one press would fire two actions.
    EXPECT_FALSE(keySets(next, SDL_SCANCODE_W, Zx::InputManager::BUTTON_UP));
}

TEST(KeyBindings, EscapeInACaptureKeepsTheBinding)
{
    MenuJourney j;
    ASSERT_TRUE(openKeyBindings(j));
    captureKey(j, 0, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(SDL_SCANCODE_DOWN, MenuKeyBindings::instance()->getKeyMap().at(Zx::InputManager::BUTTON_CROSS));
    // settingsLine gives an empty string for a missing line, so this also shows that the file
    // carries the binding although nothing changed.
    EXPECT_EQ("Down", settingsLine(j, "BTN_CROSS"));
    EXPECT_EQ(SDL_SCANCODE_DOWN, bound(Zx::InputManager::BUTTON_CROSS));
    // Escape ends the capture only; it must not also act as a way out of the screen.
    EXPECT_EQ(MenuManager::MENU_KEY_BINDINGS, MenuManager::getActiveMenuId());
}

TEST(KeyBindings, DefaultsRestoreTheStoredAndTheLiveKeys)
{
    MenuJourney j;
    ASSERT_TRUE(openKeyBindings(j));
    // Moves the binding away from Down first, so that the checks after "defaults" can tell a
    // restore from a key that never changed.
    captureKey(j, 0, SDL_SCANCODE_J);
    ASSERT_EQ(SDL_SCANCODE_J, bound(Zx::InputManager::BUTTON_CROSS));
    j.tap(SDL_SCANCODE_RIGHT);
    for (int i = 0; i < 4; ++i)
        j.tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ("defaults", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    EXPECT_EQ(SDL_SCANCODE_DOWN, MenuKeyBindings::instance()->getKeyMap().at(Zx::InputManager::BUTTON_CROSS));
    EXPECT_EQ("Down", settingsLine(j, "BTN_CROSS"));
    EXPECT_EQ(SDL_SCANCODE_DOWN, bound(Zx::InputManager::BUTTON_CROSS));
    EXPECT_FALSE(keySets(j, SDL_SCANCODE_J, Zx::InputManager::BUTTON_CROSS));
}

TEST(KeyBindings, RefusedKeysAndTheSwapFollowOneTable)
{
    MenuJourney j;
    ASSERT_TRUE(openKeyBindings(j));
    MenuKeyBindings* screen = MenuKeyBindings::instance();
    // Each case assigns key to row, then checks the row's own action and a second one that a swap
    // could touch.
    struct Case {
        int row;
        SDL_Scancode key;
        Zx::InputManager::Button action;
        SDL_Scancode expectAction;
        Zx::InputManager::Button other;
        SDL_Scancode expectOther;
    } cases[] = {
        {3, SDL_SCANCODE_ESCAPE, Zx::InputManager::BUTTON_RESTART, SDL_SCANCODE_R, Zx::InputManager::BUTTON_UP,
         SDL_SCANCODE_W},
        {3, SDL_SCANCODE_UNKNOWN, Zx::InputManager::BUTTON_RESTART, SDL_SCANCODE_R, Zx::InputManager::BUTTON_UP,
         SDL_SCANCODE_W},
        {3, SDL_SCANCODE_T, Zx::InputManager::BUTTON_RESTART, SDL_SCANCODE_T, Zx::InputManager::BUTTON_UP,
         SDL_SCANCODE_W},
        {6, SDL_SCANCODE_T, Zx::InputManager::BUTTON_UP, SDL_SCANCODE_T, Zx::InputManager::BUTTON_RESTART,
         SDL_SCANCODE_W},
        {7, SDL_SCANCODE_S, Zx::InputManager::BUTTON_DOWN, SDL_SCANCODE_S, Zx::InputManager::BUTTON_UP,
         SDL_SCANCODE_T},
    };
    // The cases share one screen and their order matters. Escape and UNKNOWN are refused, leaving
    // R; T is free, so restart takes it; row 6 then claims T for up, and restart gets up's W in
    // exchange. The last case gives S to down and leaves up with T.
    for (const Case& c : cases) {
        screen->assignKey(c.row, c.key);
        EXPECT_EQ(c.expectAction, screen->getKeyMap().at(c.action)) << c.row << " " << c.key;
        EXPECT_EQ(c.expectOther, screen->getKeyMap().at(c.other)) << c.row << " " << c.key;
    }
}

TEST(KeyBindings, VisitsLeaveNoRowPicturesBehind)
{
    MenuJourney j;
    ASSERT_TRUE(openKeyBindings(j));
    int counts[2];
    for (int& count : counts) {
        MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
        j.frames(1);
        ASSERT_EQ(MenuManager::MENU_OPTIONS, MenuManager::getActiveMenuId());
        // Both counts are taken on the options screen, the second after one more full visit to the
        // key bindings. Elements left behind by that visit would make the second count larger.
        count = Element::getLiveCount();
        MenuManager::setActiveMenuId(MenuManager::MENU_KEY_BINDINGS, 1);
        j.frames(1);
    }
    EXPECT_EQ(counts[0], counts[1]);
}
