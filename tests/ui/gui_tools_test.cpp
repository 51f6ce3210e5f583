// Widget builders and pad hotkeys: footer rows, glyphs that follow the pad,
// one press firing one button, nothing under a pop-up, and scroll masks.

#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"
#include "ui_fixture.h"
#include "data/Lang.h"
#include "ui/Button.h"
#include "ui/GUITools.h"
#include "ui/GamepadHotkey.h"
#include "ui/ImageElement.h"
#include "ui/PopUpManager.h"
#include "ui/TextElement.h"
#include "zx/bitmap.h"
#include "zx/input_manager.h"

using namespace MyPsVitaGame;
using Zx::InputManager;

namespace {

// Ids under which SetUp registers the sheets. The tests hand only ICON_SHEET to the builders; the
// hotkey glyphs are expected to come from GLYPH_SHEET without being told.
const unsigned FOOTER_SHEET = 111;
const unsigned GLYPH_SHEET = 112;
const unsigned ICON_SHEET = 52;
const unsigned TAB_SHEET = 17;

// Runs widgets on a screen with rendering, assets and simulated input. Tear-down cleans the screen
// while those members still exist, since members are destroyed only after TearDown() has returned.
class GuiToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(render.started());
        assets.addSheet(FOOTER_SHEET, 8, 1, 50, 50);
        assets.addSheet(ICON_SHEET, 8, 1, 50, 50);
        assets.addSheet(TAB_SHEET, 6, 1, 228, 140);
        glyphs = assets.addSheet(GLYPH_SHEET, 8, 1, 45, 30);
        ASSERT_NE(nullptr, glyphs);
    }
    void TearDown() override { screen.onCleanUp(); }

    // Whole frames, drawing included: the renderer counts them.
    void frames(int n)
    {
        ui.frames(n, [this] {
            render.renderer()->beginFrame();
            // The manager exists only in tests that initialise it. It is updated before the
            // screen, so a pop-up takes its turn before any button hotkey looks at the same press.
            if (PopUpManager::instance())
                PopUpManager::instance()->onUpdate();
            screen.onUpdate();
            screen.onRender();
            render.renderer()->endFrame();
        });
    }
    // Looks at direct children only and gives null for a button built without a hotkey.
    static GamepadHotkey* hotkeyOf(Button* b)
    {
        for (int i = 0; i < b->getChildCount(); ++i)
            if (GamepadHotkey* h = dynamic_cast<GamepadHotkey*>(b->getChildAt(i)))
                return h;
        return nullptr;
    }
    // The release is not followed by a frame. Before the same button is pressed again a frame has
    // to run, or the input would still look held and no new press would arise.
    void padPress(SDL_GameControllerButton button)
    {
        ui.input.setPadButton(button, true);
        frames(1);
        ui.input.setPadButton(button, false);
    }

    TestSupport::RenderFixture render;
    TestSupport::UiAssets assets;
    TestSupport::UiHarness ui;
    const Zx::Spritesheet* glyphs = nullptr;
    Element screen;
};

}  // namespace

// The caption is part of states 0 to 4 and missing from 5 to 7, which hold just the icon. At size
// 16 a character is 12 x 16 / 24 = 8 wide, so "abcde" takes 40 and the hit area is 60 + 40 = 100.
TEST_F(GuiToolsTest, FooterButtonsCarryIconsCaptionsAndHotkey)
{
    Button* b = insertFooterButton(&screen, ICON_SHEET, 35, 465, "abcde", InputManager::BUTTON_CIRCLE);
    ASSERT_EQ(&screen, b->getParent());
    EXPECT_EQ(GUI_CLICK_VOICE, b->m_clickVoice);
    struct Case {
        int state;
        bool caption;
        unsigned colour;
    } cases[] = {{0, true, 0}, {1, true, 1}, {2, true, 0}, {3, true, 1}, {4, true, 7},
                 {5, false, 0}, {6, false, 0}, {7, false, 0}};
    for (const Case& c : cases) {
        Element* picture = b->m_stateImages[c.state];
        // The count is checked fatally before the children are used, because the cast to
        // TextElement below is unchecked.
        ASSERT_NE(nullptr, picture) << c.state;
        // The icon first, then the caption.
        ASSERT_EQ(c.caption ? 2 : 1, picture->getChildCount()) << c.state;
        EXPECT_EQ(1, picture->getChildAt(0)->m_elementType);
        if (c.caption) {
            TextElement* t = static_cast<TextElement*>(picture->getChildAt(1));
            EXPECT_STREQ("abcde", t->m_pText);
            EXPECT_EQ(c.colour, t->m_style.color) << c.state;
            EXPECT_FLOAT_EQ(16, t->m_style.size);
        }
    }
    ASSERT_NE(nullptr, hotkeyOf(b));
    EXPECT_FLOAT_EQ(100, b->m_hitRect.w);  // 60 + caption, and the glyph reaches as far

    // A null parent leaves the button with the caller, who has to clean it up and delete it. With
    // an empty caption no text element is made and the hit area is 50 wide; BUTTON_NONE adds no
    // hotkey.
    Button* bare = insertFooterButton(nullptr, ICON_SHEET, 0, 0, "", InputManager::BUTTON_NONE);
    EXPECT_EQ(nullptr, bare->getParent());
    EXPECT_EQ(1, bare->m_stateImages[0]->getChildCount());
    EXPECT_EQ(nullptr, hotkeyOf(bare));
    EXPECT_FLOAT_EQ(50, bare->m_hitRect.w);
    // Has to come before the delete, since the destructor does not free the state pictures and
    // other children.
    bare->onCleanUp();
    delete bare;
}

// The factors are positions inside a 228 x 140 sheet cell, scaled to a tab of 104 x 64. For state
// 0, 98 / 228 is 0.42982456, which puts the caption at x 44.7, and 47 / 140 puts it at y 21.5.
// Alignment 68 centres the text on that point.
TEST_F(GuiToolsTest, TabButtonsCaptionEveryStateAroundTheTabCentre)
{
    Button* tab = insertTabButton(&screen, 10, 20, "Spots");
    const float x[6] = {0.42982456f, 0.52192982f, 0.52192982f, 0.54385964f, 0.56578947f, 0.56578947f};
    const float y[6] = {0.33571428f, 0.47142857f, 0.47142857f, 0.50714286f, 0.54285714f, 0.54285714f};
    const unsigned colours[6] = {6, 6, 6, 6, 0, 1};
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(1, tab->m_stateImages[i]->getChildCount()) << i;
        TextElement* t = static_cast<TextElement*>(tab->m_stateImages[i]->getChildAt(0));
        EXPECT_NEAR(x[i] * 104, t->m_x, 0.001f) << i;
        EXPECT_NEAR(y[i] * 64, t->m_y, 0.001f) << i;
        EXPECT_EQ(colours[i], t->m_style.color) << i;
        EXPECT_EQ(68u, t->m_style.align);
    }
    // Only six states get a picture, so code that walks the states of a tab has to expect null
    // after them.
    EXPECT_EQ(nullptr, tab->m_stateImages[6]);
}

// The row starts at x 35 and leaves 35 between hit areas. Button a is 100 wide, so c goes to 170;
// c is 60 + 10 x 8 = 140 wide, so d goes to 345. The hidden button neither moves nor takes up
// room, and y is left alone.
TEST_F(GuiToolsTest, FooterRowSkipsHiddenButtonsAndSpacesByHitWidth)
{
    Button* a = insertFooterButton(&screen, ICON_SHEET, 500, 465, "abcde", InputManager::BUTTON_CIRCLE);
    Button* hidden = insertFooterButton(&screen, ICON_SHEET, 300, 465, "x", InputManager::BUTTON_NONE);
    Button* c = insertFooterButton(&screen, ICON_SHEET, 0, 465, "abcdefghij", InputManager::BUTTON_NONE);
    Button* d = insertFooterButton(&screen, ICON_SHEET, 0, 465, "", InputManager::BUTTON_TRIANGLE);
    hidden->hide();
    sortFooterButtons(a, hidden, c, d, nullptr);
    EXPECT_FLOAT_EQ(35, a->m_x);
    EXPECT_FLOAT_EQ(300, hidden->m_x);
    EXPECT_FLOAT_EQ(35 + 100 + 35, c->m_x);
    EXPECT_FLOAT_EQ(170 + 140 + 35, d->m_x);
    EXPECT_FLOAT_EQ(465, d->m_y);
}

// A glyph frame of -1 means nothing to show and goes together with a hidden glyph. The L button
// has no glyph on either pad, and the last case unplugs the pad to prove that glyphs disappear
// again.
TEST_F(GuiToolsTest, GlyphFollowsThePadPluggedIn)
{
    Button* b = insertFooterButton(&screen, ICON_SHEET, 35, 465, "Back", InputManager::BUTTON_CIRCLE);
    Button* s = insertFooterButton(&screen, ICON_SHEET, 35, 400, "Skip", InputManager::BUTTON_SQUARE);
    Button* l = insertFooterButton(&screen, ICON_SHEET, 35, 300, "L", InputManager::BUTTON_L);
    struct Case {
        const char* pad;  // null: none
        int circle, square, l;
    } cases[] = {
        {nullptr, -1, -1, -1}, {"PS4 Controller", 0, 2, -1}, {"Xbox 360 Controller", 3, 5, -1}, {nullptr, -1, -1, -1},
    };
    for (const Case& c : cases) {
        if (c.pad)
            ui.input.plugController(c.pad);
        else
            ui.input.unplugController();
        // Lets the input manager notice the change of pad before the frame in which the hotkeys
        // choose their glyphs.
        InputManager::instance()->updateGamepad();
        frames(1);
        Button* buttons[3] = {b, s, l};
        const int cells[3] = {c.circle, c.square, c.l};
        for (int i = 0; i < 3; ++i) {
            GamepadHotkey* h = hotkeyOf(buttons[i]);
            ASSERT_NE(nullptr, h);
            EXPECT_EQ(cells[i], h->m_glyphFrame) << (c.pad ? c.pad : "no pad") << " " << i;
            EXPECT_EQ(cells[i] >= 0 ? 1 : 0, h->m_pGlyph->getIsVisible());
            if (cells[i] >= 0) {
                EXPECT_EQ(glyphs->getSpriteAt(cells[i]), h->m_pGlyph->m_image.m_pRect);
            }
        }
    }
}

// Buttons are served in tree order. A disabled one does not use up the press, the first enabled
// one takes it, and later buttons on the same key get nothing. On this pad B acts as circle, Y as
// triangle and X as square.
TEST_F(GuiToolsTest, OnePressFiresOneButtonAndLeavesOtherPressesAlone)
{
    ui.input.plugController("Xbox 360 Controller");
    InputManager::instance()->updateGamepad();
    Button* disabled = insertFooterButton(&screen, ICON_SHEET, 35, 100, "off", InputManager::BUTTON_CIRCLE);
    Button* first = insertFooterButton(&screen, ICON_SHEET, 35, 200, "one", InputManager::BUTTON_CIRCLE);
    Button* second = insertFooterButton(&screen, ICON_SHEET, 35, 300, "two", InputManager::BUTTON_CIRCLE);
    Button* other = insertFooterButton(&screen, ICON_SHEET, 35, 400, "other", InputManager::BUTTON_TRIANGLE);
    disabled->m_state = Button::STATE_DISABLED;
    frames(1);

    ui.input.setPadButton(SDL_CONTROLLER_BUTTON_B, true);
    ui.input.setPadButton(SDL_CONTROLLER_BUTTON_Y, true);
    ui.input.setPadButton(SDL_CONTROLLER_BUTTON_X, true);
    frames(1);
    EXPECT_EQ(Button::STATE_DISABLED, disabled->m_state);
    EXPECT_EQ(Button::STATE_FIRED, first->m_state);
    EXPECT_EQ(Button::STATE_UP, second->m_state);
    EXPECT_EQ(Button::STATE_FIRED, other->m_state);  // pressed in the same frame: still new
    // What the screen reads after its widgets: the fired bits are taken, the rest stays new.
    InputManager* input = InputManager::instance();
    EXPECT_FALSE(input->isButtonPressed(InputManager::BUTTON_CIRCLE));
    EXPECT_FALSE(input->isButtonPressed(InputManager::BUTTON_TRIANGLE));
    EXPECT_TRUE(input->isButtonPressed(InputManager::BUTTON_SQUARE));
    // Firing takes away only the new-press mark. The button still counts as held down, so code
    // that watches for holding is not disturbed.
    EXPECT_TRUE(input->isButtonDown(InputManager::BUTTON_CIRCLE));
    ui.input.setPadButton(SDL_CONTROLLER_BUTTON_X, false);
    // Handling the fire returns the buttons to their up state, so a second firing while the key is
    // still held would show in the frames that follow.
    first->onFire();
    other->onFire();
    frames(2);  // held: no new press
    EXPECT_EQ(Button::STATE_UP, first->m_state);
    ui.input.setPadButton(SDL_CONTROLLER_BUTTON_B, false);
    ui.input.setPadButton(SDL_CONTROLLER_BUTTON_Y, false);
    frames(1);
    padPress(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Button::STATE_FIRED, first->m_state);

    // The hotkey is a child of the button, and a hidden button does not update its children, so
    // the press passes on to the second button.
    first->hide();  // its hotkey goes with it
    // Reset by hand because onFire() is not called this time; otherwise the old fired state would
    // hide whether the press was taken.
    first->m_state = Button::STATE_UP;
    frames(1);
    padPress(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Button::STATE_UP, first->m_state);
    EXPECT_EQ(Button::STATE_FIRED, second->m_state);
}

// No pad is plugged in, so there is no glyph to show, yet Escape still arrives as R2. Whether a
// glyph is visible must not decide whether its hotkey works.
TEST_F(GuiToolsTest, HiddenGlyphStillFires)
{
    Button* pause = insertFooterButton(&screen, ICON_SHEET, 35, 465, "Pause", InputManager::BUTTON_R2);
    frames(1);
    ASSERT_EQ(0, hotkeyOf(pause)->m_pGlyph->getIsVisible());
    ui.input.press(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_EQ(Button::STATE_FIRED, pause->m_state);
}

TEST_F(GuiToolsTest, HotkeysDoNotFireUnderAPopUpButUnregisteredButtonsKeepThem)
{
    ASSERT_EQ(1, Lang::initialize());
    ASSERT_TRUE(PopUpManager::initialize());
    // A footer button that no navigation context knows, like the spot's pre-run back.
    Button* back = insertFooterButton(&screen, ICON_SHEET, 35, 465, "Back", InputManager::BUTTON_R2);
    PopUpManager::instance()->queuePopUp(PopUpManager::PopUp((Lang::PopUpId)1, Element::Image(),
                                                             {PopUpManager::OPTION_OK}, 1));
    // A queued pop-up is not on show yet; it takes an update of the manager to bring it up.
    frames(1);
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    ui.input.press(SDL_SCANCODE_ESCAPE);
    frames(1);
    // The key has to be seen as released while the pop-up is still showing. Without this frame the
    // second press would be a continued hold and could not fire the button.
    ui.input.release(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_EQ(Button::STATE_UP, back->m_state);

    PopUpManager::instance()->killPopUp(Lang::POPUP_NONE);
    ui.input.press(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_EQ(Button::STATE_FIRED, back->m_state);
}

// The 960 x 544 screen is scaled to the mask's size: the left edge 100 x 97 / 960 is 10.1 and the
// right edge 500 x 97 / 960 is 50.5, which leaves columns 10 to 49. Down the side, 100 and 400
// become 10.1 and 40.4, so rows 10 to 39.
TEST(ScrollMask, CutsTheWindowOutOfTheBackgroundPicture)
{
    TestSupport::RenderFixture withPicture(
        {{"spritesheets/guibackground.png", TestSupport::makePng(96, 54, TestSupport::Rgba{10, 20, 30, 255})}});
    ASSERT_TRUE(withPicture.started());
    Zx::Bitmap* mask = createScrollMask(ZxRect(100, 100, 400, 300));
    ASSERT_NE(nullptr, mask);
    EXPECT_FLOAT_EQ(97, mask->getWidth());
    EXPECT_FLOAT_EQ(55, mask->getHeight());
    // The window scaled to the 97 x 55 picture: x 10..49, y 10..39 are cut out;
    // the extra column and row are clear as well.
    const TestSupport::Rgba picture{10, 20, 30, 255}, clear{0, 0, 0, 0};
    // The points sit in pairs on both sides of the window's edges, such as (49, 39) cut and (50,
    // 39) kept, so an error of one pixel is caught. The last two lie in the extra column and row.
    struct Probe {
        int x, y;
        bool cut;
    } probes[] = {{10, 10, true}, {49, 39, true}, {30, 25, true},  {9, 10, false},  {10, 9, false},
                  {50, 39, false}, {49, 40, false}, {0, 0, false}, {95, 53, false}, {96, 20, true},
                  {20, 54, true}};
    for (const Probe& p : probes)
        EXPECT_EQ(p.cut ? clear : picture, TestSupport::texturePixel(mask, p.x, p.y)) << p.x << "," << p.y;
    Element screen;
    ImageElement* cover = insertImage(&screen, mask, ZxRect(0, 0, 960, 544));
    EXPECT_EQ(mask, cover->m_image.m_pBitmap);
    // The cover only refers to the bitmap. It goes first, and then the caller, who owns the mask,
    // deletes it.
    screen.onCleanUp();
    delete mask;
}

// Without the background picture there is nothing to cut from and the result is null, so callers
// have to check before they build a cover from it.
TEST(ScrollMask, NoPictureNoMask)
{
    TestSupport::RenderFixture empty;
    ASSERT_TRUE(empty.started());
    EXPECT_EQ(nullptr, createScrollMask(ZxRect(100, 100, 400, 300)));
}
