// Navigation contexts and the stack: keys through the input seam move the
// highlight of the top context only; sliders, callbacks, the delegate's
// notifications and the mouse.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "ui/Button.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/MenuNavigationContext.h"
#include "ui/MenuNavigationManager.h"
#include "ui/PhysicsElement.h"

using namespace MyPsVitaGame;

namespace {

// Each notification becomes one line of text in a single log, so a test can compare content and
// order across different calls in one assertion. The wording built here is repeated literally in
// the tests' expected vectors, so the two must change together.
class Recorder : public IMenuNavigationDelegate {
public:
    void onMenuCallback(const std::string& name) override { log.push_back("callback " + name); }
    void onElementHighlighted(const std::string& name, const std::string& previous) override
    {
        log.push_back("highlight " + name + " from '" + previous + "'");
    }
    void onButtonClicked(const std::string& name) override
    {
        log.push_back("clicked " + name);
        // The hook runs after the log line is written, so a click is recorded even when the
        // handler deactivates the context that is still calling. An empty std::function tests
        // false, which makes the hook optional.
        if (onClick)
            onClick();
    }
    // The two floats are dropped from the log; a nonzero isPress is logged as a press and zero as
    // a release.
    void onElementClick(const std::string& name, float, float, int isPress) override
    {
        log.push_back(std::string(isPress ? "press " : "release ") + name);
    }
    std::vector<std::string> log;
    std::function<void()> onClick;
};

class NavigationTest : public ::testing::Test {
protected:
    // The ui member is already constructed when SetUp runs, so the manager is looked up only after
    // the harness exists.
    void SetUp() override { manager = MenuNavigationManager::instance(); }

    // A column of four buttons a..d, 40 pixels apart, and a lone button e.
    void buildColumn(MenuNavigationContext& ctx)
    {
        for (int i = 0; i < 5; ++i) {
            // The tops run 100, 140, 180, 220 and 260, and a height of 30 leaves a gap of 10
            // between neighbours. The context is given the addresses of these array slots, which
            // belong to the fixture and so outlive the contexts local to each test.
            buttons[i] = Button(100, 100 + 40.0f * i, 80, 30, 0u);
            ctx.addButton(names[i], &buttons[i], 0);
        }
        // The trailing nullptr ends the variable-length name list; e is left out of it, so no
        // vertical link leads there.
        ctx.setupVerticalGroup("a", "b", "c", "d", nullptr);
        // The links come as left, right, then the vertical pair. A nullptr leaves a link as it
        // was: a still leads down to b after this call. "#none#" instead names an explicit dead
        // end, and the link to e goes one way.
        ctx.setupElementNavigation("a", "#none#", "e", nullptr, nullptr);
    }
    void key(SDL_Scancode code)
    {
        // The tap covers both press and release. The per-frame callback is empty, so key
        // navigation in these tests happens without the test calling the context's onUpdate.
        ui.tapKey(code, [] {});
    }

    TestSupport::UiHarness ui;
    MenuNavigationManager* manager = nullptr;
    Button buttons[5];
    const char* names[5] = {"a", "b", "c", "d", "e"};
};

}  // namespace

TEST_F(NavigationTest, ArrowKeysMoveTheHighlightAlongTheLinks)
{
    MenuNavigationContext ctx(nullptr);
    buildColumn(ctx);
    // The default is neither the first nor the last entry, so landing on b cannot be mistaken for
    // starting at an end of the column.
    ctx.setDefaultElement("b");
    manager->activateContext(&ctx);

    // The rows form one continuous walk: the highlight is not reset between them, so each row
    // starts where the previous one ended, and inserting or reordering a row changes what the
    // later ones expect.
    struct Step {
        SDL_Scancode key;
        const char* highlighted;
    } steps[] = {
        {SDL_SCANCODE_DOWN, "b"},   // nothing highlighted: the default, no further
        {SDL_SCANCODE_DOWN, "c"},  {SDL_SCANCODE_DOWN, "d"},
        {SDL_SCANCODE_DOWN, "d"},   // no wrap-around at the end
        {SDL_SCANCODE_UP, "c"},    {SDL_SCANCODE_UP, "b"},  {SDL_SCANCODE_UP, "a"},
        {SDL_SCANCODE_UP, "a"},     // nor at the start
        {SDL_SCANCODE_LEFT, "a"},   // "#none#" is a dead end
        {SDL_SCANCODE_RIGHT, "e"}, {SDL_SCANCODE_LEFT, "e"},  // e has no links
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(s.highlighted, ctx.getHighlightedElementName()) << SDL_GetScancodeName(s.key);
    }
    // The manager's stack holds plain pointers, so a context local to the test is taken off while
    // it still exists.
    manager->deactivateContext(&ctx);
}

TEST_F(NavigationTest, WithoutDefaultNothingHappensUntilTheScreenHighlights)
{
    MenuNavigationContext ctx(nullptr);
    buildColumn(ctx);
    manager->activateContext(&ctx);
    // With no highlight and no default, an arrow has no element to start from and Return has none
    // to place, so both leave the highlight null and its name empty.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(nullptr, ctx.getHighlightedElement());
    EXPECT_EQ("", ctx.getHighlightedElementName());
    // Setting the element directly gives the arrows a starting point: from c the vertical link
    // leads to d.
    ctx.setCurrentElement("c");
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ("d", ctx.getHighlightedElementName());

    // The first Return with nothing highlighted only places the highlight.
    ctx.reset();
    // reset() drops the records, so the column and its links have to be registered again before a
    // default can refer to them.
    buildColumn(ctx);
    ctx.setDefaultElement("a");
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ("a", ctx.getHighlightedElementName());
    EXPECT_FALSE(ctx.isButtonActivated(&buttons[0]));
    manager->deactivateContext(&ctx);
}

TEST_F(NavigationTest, OnlyTheTopContextReceivesKeys)
{
    MenuNavigationContext below(nullptr), above(nullptr);
    buildColumn(below);
    // An element can be made current before its context is activated; the highlight is kept until
    // the context gets input.
    below.setCurrentElement("a");
    Button x(0, 0, 10, 10, 0u), y(20, 0, 10, 10, 0u);
    above.addButton("x", &x, 0);
    above.addButton("y", &y, 0);
    above.setupHorizontalGroup("x", "y", nullptr);
    above.setCurrentElement("x");
    manager->activateContext(&below);
    // The context activated last is on top, so from here on the keys belong to above.
    manager->activateContext(&above);

    // Either key would move the lower context, DOWN from a to b and RIGHT from a to e, so an
    // unchanged "a" shows that both were kept from it. The upper context has only horizontal
    // links, so it ignores DOWN and goes from x to y on RIGHT.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ("a", below.getHighlightedElementName());
    EXPECT_EQ("y", above.getHighlightedElementName());

    manager->deactivateContext(&above);  // input returns below, highlight untouched
    EXPECT_EQ(&below, manager->getActiveContext());
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ("b", below.getHighlightedElementName());
    EXPECT_EQ("y", above.getHighlightedElementName());
    manager->deactivateContext(&below);
}

TEST_F(NavigationTest, AcceptFiresOnReleaseAndAnArrowCancelsIt)
{
    MenuNavigationContext ctx(nullptr);
    buildColumn(ctx);
    ctx.setCurrentElement("b");
    manager->activateContext(&ctx);

    // Press and release are sent separately here, because key() would complete the accept before
    // the held state could be checked.
    ui.input.press(SDL_SCANCODE_RETURN);
    ui.frames(1, [] {});
    EXPECT_TRUE(ctx.isButtonDown(&buttons[1]));
    EXPECT_FALSE(ctx.isButtonDown(&buttons[0]));
    // Return is still held while LEFT is tapped. b has no link to the left, so the highlight stays
    // on b and only the pending accept is dropped; the release that follows then activates
    // nothing.
    key(SDL_SCANCODE_LEFT);  // dead end, but the pending accept is gone
    ui.input.release(SDL_SCANCODE_RETURN);
    ui.frames(1, [] {});
    EXPECT_FALSE(ctx.isButtonActivated(&buttons[1]));

    key(SDL_SCANCODE_RETURN);
    // The wrong button is asked about first on purpose: a query for another button must not use up
    // the activation waiting for b.
    EXPECT_FALSE(ctx.isButtonActivated(&buttons[0]));
    EXPECT_TRUE(ctx.isButtonActivated(&buttons[1]));
    EXPECT_FALSE(ctx.isButtonActivated(&buttons[1]));  // once per activation
    manager->deactivateContext(&ctx);
}

TEST_F(NavigationTest, SlidersStepByATenthWithinTheirRange)
{
    // start and end are normalised positions. Steps that would overshoot are held at the limit:
    // 0.95 plus 0.1 gives 1.0, and 0.05 minus 0.1 gives 0.0.
    struct Case {
        int horizontal;
        float start;
        SDL_Scancode key;
        float end;
    } cases[] = {
        {0, 0.95f, SDL_SCANCODE_DOWN, 1.0f}, {0, 0.05f, SDL_SCANCODE_UP, 0.0f},
        {0, 0.5f, SDL_SCANCODE_DOWN, 0.6f},  {1, 0.95f, SDL_SCANCODE_RIGHT, 1.0f},
        {1, 0.05f, SDL_SCANCODE_LEFT, 0.0f}, {1, 0.3f, SDL_SCANCODE_LEFT, 0.2f},
    };
    for (const Case& c : cases) {
        // The element's drag axis and the flag passed to addSlider both come from c.horizontal;
        // the flag decides which pair of arrows moves the slider.
        PhysicsElement slider(0, 0, 20, 20, c.horizontal ? PhysicsElement::AXIS_HORIZONTAL : PhysicsElement::AXIS_VERTICAL,
                              0, 0);
        // The range is 260 pixels long, so one step is 26 pixels: a start of 0.5 is y 70, and DOWN
        // takes it to 96, which reads back as 0.6.
        slider.setMinMaxDrag(-60, 200);
        slider.setPositionNormalised(c.start);
        MenuNavigationContext ctx(nullptr);
        ctx.addSlider("slider", &slider, c.horizontal);
        ctx.setCurrentElement("slider");
        manager->activateContext(&ctx);
        key(c.key);
        // The value goes from normalised to pixels and back in float, so it is compared with a
        // small tolerance.
        EXPECT_NEAR(c.end, slider.getPositionNormalised(), 1e-4f) << c.horizontal << " from " << c.start;
        EXPECT_EQ("slider", ctx.getHighlightedElementName());
        // The query clears what it reports: the first call returns true for the step just made,
        // the second returns false.
        EXPECT_TRUE(ctx.hasBeenMoved(&slider));
        EXPECT_FALSE(ctx.hasBeenMoved(&slider));
        manager->deactivateContext(&ctx);
    }
}

TEST_F(NavigationTest, SliderOfTheOtherAxisFollowsItsLinks)
{
    PhysicsElement slider(0, 0, 20, 20, PhysicsElement::AXIS_VERTICAL, 0, 0);
    slider.setMinMaxDrag(0, 100);
    Button next(0, 0, 10, 10, 0u);
    MenuNavigationContext ctx(nullptr);
    // The flag 0 marks the slider as vertical, so LEFT and RIGHT are free to follow the horizontal
    // links set below.
    ctx.addSlider("volume", &slider, 0);
    ctx.addButton("next", &next, 0);
    ctx.setupHorizontalGroup("volume", "next", nullptr);
    ctx.setCurrentElement("volume");
    manager->activateContext(&ctx);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ("next", ctx.getHighlightedElementName());
    EXPECT_FLOAT_EQ(0, slider.getPositionNormalised());
    manager->deactivateContext(&ctx);
}

TEST_F(NavigationTest, DelegateHearsHighlightsAndCallbacks)
{
    Recorder recorder;
    // The callback is a lambda without captures, so it can reach only static locals; data, in
    // contrast, travels through the user pointer given to addCallback.
    static int calls = 0;
    static void* seen = nullptr;
    int data = 0;
    MenuNavigationContext ctx(&recorder);
    buildColumn(ctx);
    ctx.addCallback("page", [](void* p) {
        ++calls;
        seen = p;
    }, &data);
    // A link may name a callback instead of an element: going right from e runs "page" rather than
    // moving the highlight.
    ctx.setupElementNavigation("e", nullptr, "page", nullptr, nullptr);

    ctx.setCurrentElement("a");
    // Setting the element that is already current still notifies, with the element itself as the
    // previous name.
    ctx.setCurrentElement("a");
    ctx.navigateRight();
    ctx.navigateRight();  // onto the callback: runs it, the highlight stays
    // An unknown name changes nothing and notifies nobody.
    ctx.setCurrentElement("nobody");
    // Five calls leave four lines, the unknown name adding none.
    EXPECT_EQ((std::vector<std::string>{"highlight a from ''", "highlight a from 'a'", "highlight e from 'a'",
                                        "callback page"}),
              recorder.log);
    EXPECT_EQ("e", ctx.getHighlightedElementName());
    EXPECT_EQ(1, calls);
    EXPECT_EQ(&data, seen);
}

TEST_F(NavigationTest, NotifiedButtonsAreFiredByTheContextAndADelegateMayLeave)
{
    Recorder recorder;
    MenuNavigationContext ctx(&recorder);
    Button first(0, 0, 10, 10, 0u), second(0, 20, 10, 10, 0u), polled(0, 40, 10, 10, 0u);
    // The last argument decides who handles a fired button: with 1 the context reports the click
    // and puts the state back to up, with 0 it leaves the state alone.
    ctx.addButton("first", &first, 1);
    ctx.addButton("second", &second, 1);
    ctx.addButton("polled", &polled, 0);
    manager->activateContext(&ctx);
    // The fired state is written directly, so a single update meets three fired buttons at once
    // without any input.
    first.m_state = second.m_state = polled.m_state = Button::STATE_FIRED;
    // This runs from inside ctx.onUpdate() while the loop over the records is in progress, so the
    // loop has to notice the deactivation before it goes on to second.
    recorder.onClick = [&] { manager->deactivateContext(&ctx); };  // the screen switches away
    ctx.onUpdate();
    EXPECT_EQ((std::vector<std::string>{"clicked first"}), recorder.log);
    EXPECT_EQ(Button::STATE_UP, first.m_state);
    EXPECT_EQ(Button::STATE_FIRED, second.m_state);  // the loop stopped

    recorder.onClick = nullptr;
    manager->activateContext(&ctx);
    // second is still fired from the interrupted update, so its click is delivered now instead of
    // being lost.
    ctx.onUpdate();
    EXPECT_EQ(Button::STATE_UP, second.m_state);
    EXPECT_EQ(Button::STATE_FIRED, polled.m_state);  // left to its screen
    manager->deactivateContext(&ctx);
}

TEST_F(NavigationTest, MouseReportsOnePressAndOneReleaseOverTheLastRecordUnderIt)
{
    Recorder recorder;
    MenuNavigationContext ctx(&recorder);
    // inner lies wholly inside wide, so the point (160, 130) hits both and the record registered
    // later must win, while (120, 110) hits wide alone.
    Button wide(100, 100, 300, 100, 0u), inner(150, 120, 50, 50, 0u);
    ctx.addButton("wide", &wide, 0);
    ctx.addButton("inner", &inner, 0);
    // An area has no element behind it and is hit-tested by its own rectangle. It spans y 100 to
    // 300 with the lower edge excluded, which is why 299 hits and 300 misses.
    ctx.addElement("list", NAV_AREA, nullptr, ZxRect(600, 100, 100, 200));
    manager->activateContext(&ctx);
    // The context is updated once in each frame, since tracking the mouse is part of its onUpdate.
    auto frame = [&] { ctx.onUpdate(); };

    struct Case {
        int x, y;
        const char* under;
    } cases[] = {{160, 130, "inner"}, {120, 110, "wide"}, {650, 299, "list"}, {650, 300, nullptr}, {5, 5, nullptr}};
    for (const Case& c : cases) {
        ui.pointer.moveTo(c.x, c.y);
        ui.frames(1, frame);
        MenuNavigationElement* under = ctx.getElementUnderMouse();
        EXPECT_EQ(c.under ? std::string(c.under) : std::string("none"), under ? under->m_name : std::string("none"));
    }

    // Anything logged while the pointer moved over the records is dropped, leaving only the press
    // and release to compare.
    recorder.log.clear();
    ui.pointer.moveTo(650, 150);
    ui.pointer.down();
    // The button is held for several frames and stays up for several more, so a notification
    // repeated per frame would show as extra lines.
    ui.frames(4, frame);
    ui.pointer.up();
    ui.frames(3, frame);
    EXPECT_EQ((std::vector<std::string>{"press list", "release list"}), recorder.log);

    // A disabled context tracks nothing: the last record under the mouse stays.
    ctx.disable();
    // This point is inside inner, so if tracking still ran the name would change from "list".
    ui.pointer.moveTo(160, 130);
    ui.frames(1, frame);
    ASSERT_NE(nullptr, ctx.getElementUnderMouse());
    EXPECT_EQ("list", ctx.getElementUnderMouse()->m_name);
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(nullptr, ctx.getHighlightedElement());
    manager->deactivateContext(&ctx);
}

TEST_F(NavigationTest, RecordsKeepTheirIdentityWhileMoreAreRegistered)
{
    MenuNavigationContext ctx(nullptr);
    Button b(0, 0, 10, 10, 0u);
    ctx.addButton("first", &b, 0);
    ctx.setCurrentElement("first");
    for (int i = 0; i < 100; ++i)
        ctx.addElement(("area" + std::to_string(i)).c_str(), NAV_AREA, nullptr, ZxRect(0, 0, 1, 1));
    EXPECT_EQ("first", ctx.getHighlightedElementName());
    // Focus is looked up by the element's address and must still lead to the first record after a
    // hundred more registrations.
    EXPECT_TRUE(ctx.isElementFocused(&b));
    ctx.reset();
    EXPECT_EQ(nullptr, ctx.getHighlightedElement());
    EXPECT_EQ(0, ctx.getElementCount());
}

TEST_F(NavigationTest, StackKeepsEachContextOnceAndTheRootAtTheBottom)
{
    // Initialising again reports success and keeps the existing instance, so pointers already
    // handed out stay valid.
    EXPECT_EQ(1, MenuNavigationManager::initialize());
    EXPECT_EQ(manager, MenuNavigationManager::instance());
    MenuNavigationContext* root = manager->getActiveContext();
    ASSERT_NE(nullptr, root);
    // The root holds the bottom place but does not count as active, so getActiveContext() can
    // return a context whose isActive() is 0.
    EXPECT_EQ(0, root->isActive());

    MenuNavigationContext a(nullptr), b(nullptr), c(nullptr);
    manager->activateContext(&a);
    manager->activateContext(&b);
    manager->activateContext(&a);  // moves to the top, not duplicated
    // getContexts() lists from bottom to top. After a, b, a the second activation has moved a
    // above b.
    EXPECT_EQ((std::vector<MenuNavigationContext*>{root, &b, &a}), manager->getContexts());
    manager->activateContext(&c);
    // The stack goes from root, b, a, c to root, a, c: only b loses its active flag, and a keeps
    // its own without being on top.
    manager->deactivateContext(&b);  // from the middle: the top stays
    EXPECT_EQ(&c, manager->getActiveContext());
    EXPECT_EQ(0, b.isActive());
    EXPECT_EQ(1, a.isActive());
    manager->deactivateContext(&c);
    manager->deactivateContext(&a);
    manager->deactivateContext(&a);  // absent: nothing but the flag
    EXPECT_EQ(root, manager->getActiveContext());
    // Deactivating the root does not remove it, so the stack is never left without a context.
    manager->deactivateContext(root);
    EXPECT_EQ(root, manager->getActiveContext());
}
