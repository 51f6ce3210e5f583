// The element tree: alignment, origins, measuring, visibility, blinking,
// tweens, ownership and clean-up; the image and text leaves.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render_fixture.h"
#include "ui_fixture.h"
#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/ImageElement.h"
#include "ui/TextElement.h"
#include "zx/bitmap.h"
#include "zx/clock.h"

using namespace MyPsVitaGame;

namespace {

// Counts its own updates and destructions.
class Probe : public Element {
public:
    // The counter is borrowed and may be null, in which case the destruction goes uncounted. It
    // has to outlive the probe, because the destructor writes through it.
    explicit Probe(int* destroyed = nullptr, float x = 0, float y = 0) : Element(x, y), m_destroyed(destroyed) {}
    ~Probe() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void onUpdate() override
    {
        // Counted before the base class runs. The base call has to stay, since it is what carries
        // the update on to children; without it a probe below another probe would never count.
        ++updates;
        Element::onUpdate();
    }
    int updates = 0;

private:
    int* m_destroyed;
};

// The default alignment 17 is 0x11, the left and top bits, so a text without an explicit alignment
// is not shifted from its position.
Zx::BitmapFont::FontStyle style(unsigned size, unsigned align = 17)
{
    return Zx::F::fs(size, align, 0);
}

// Puts the clock under the test's control, so that tween values can be checked as exact numbers.
// Tests move it with stepMicros() or stepFrame(), and tear-down gives the system clock back to
// whatever test runs next.
class ElementTimed : public ::testing::Test {
protected:
    void SetUp() override { Zx::Clock::useStepped(1700000000, false); }
    void TearDown() override { Zx::Clock::useSystem(); }
};

}  // namespace

// The low bits act on x (1 left, 2 right, 4 centre) and the high ones on y (0x10 top, 0x20 bottom,
// 0x40 centre). For the 40 x 20 element at (100, 50), centring takes off half the size and gives
// (80, 40), while right and bottom take off all of it and give (60, 30). Where bits clash, left
// beats right and centre beats both right and bottom.
TEST(ElementLayout, AlignmentShiftsByItsBits)
{
    struct Case {
        int align;
        float x, y;
    } cases[] = {
        {17, 100, 50},          // left and top: no shift
        {68, 80, 40},           // centred both ways
        {65, 100, 40},          // left wins over nothing, vertical centre shifts y
        {20, 80, 50},           // top with horizontal centre
        {0x22, 60, 30},         // right and bottom
        {0x06, 80, 50},         // centre wins over right; no vertical bit, no shift
        {0x61, 100, 40},        // left; vertical centre wins over bottom
        {0x13, 100, 50},        // left wins over right, top over nothing
    };
    for (const Case& c : cases) {
        Element e(100, 50, 40, 20, c.align);
        float x = e.m_x, y = e.m_y;
        // Shifts the two arguments in place, so copies go in and the element's own position stays
        // as it was.
        e.getAlignedPos(x, y);
        EXPECT_FLOAT_EQ(c.x, x) << "align " << c.align;
        EXPECT_FLOAT_EQ(c.y, y) << "align " << c.align;
    }
}

// A child's origin is the parent's origin plus the parent's aligned position. Root is centred, so
// at (200, 100) with size 40 x 20 its children start at (180, 90), and the grandchild at 180 + 10
// and 90 + 10.
TEST(ElementLayout, ChildrenTakeTheirOriginFromTheAlignedParent)
{
    Element root(100, 50, 40, 20, 68);
    Element child(10, 10, 30, 30);
    Element grandchild(5, 5);
    root.addChild(&child, 0, 1);
    // Placed at once on an appended add, before any update.
    EXPECT_FLOAT_EQ(80, child.m_originX);
    EXPECT_FLOAT_EQ(40, child.m_originY);
    child.addChild(&grandchild, 0, 1);
    root.setPosition(200, 100);
    // Moving root only changes its own position; the update hands new origins down the tree. The
    // child reaches down to 40, yet y becomes 100 - 10 = 90 and not 80: alignment goes by root's
    // own height of 20, not by the extent of its children.
    root.onUpdate();
    EXPECT_FLOAT_EQ(0, root.m_originX);
    EXPECT_FLOAT_EQ(0, root.m_originY);
    EXPECT_FLOAT_EQ(180, child.m_originX);
    EXPECT_FLOAT_EQ(90, child.m_originY);
    EXPECT_FLOAT_EQ(190, grandchild.m_originX);
    EXPECT_FLOAT_EQ(100, grandchild.m_originY);
    EXPECT_EQ(&root, child.getParent());
}

// While it has no children a container reports its own size, here 500. With children only their
// far edges count: a reaches 10 + 40 = 50 and 20 + 15 = 35.
TEST(ElementLayout, SizeOfAContainerIsTheExtentOfItsChildren)
{
    Element container(0, 0, 500, 300);
    EXPECT_FLOAT_EQ(500, container.getWidth());
    Element a(10, 20, 40, 15);
    // Being aligned right and bottom, b lies to the left of and above its position. It widens the
    // container to 100 but leaves the height at 35, since its lower edge is only at 5.
    Element b(100, 5, 40, 60, 0x22);  // right and bottom: extends to x 100, y 5
    container.addChild(&a, 0, 1);
    EXPECT_FLOAT_EQ(50, container.getWidth());
    EXPECT_FLOAT_EQ(35, container.getHeight());
    container.addChild(&b, 0, 1);
    EXPECT_FLOAT_EQ(100, container.getWidth());
    EXPECT_FLOAT_EQ(35, container.getHeight());
}

// Updates walk down from parent to child, so a tree containing a loop would never finish one.
// addChild() therefore turns down the element itself and its ancestors, and leaves both sides
// unchanged. The elements live on the stack, hence the 0 for not owned.
TEST(ElementTree, ChildAccessorsAndRefusedAncestors)
{
    Element root, middle, leaf;
    root.addChild(&middle, 0, 1);
    middle.addChild(&leaf, 0, 1);
    leaf.addChild(&middle, 0, 1);  // parent
    leaf.addChild(&root, 0, 1);    // grandparent
    leaf.addChild(&leaf, 0, 1);    // itself
    EXPECT_EQ(0, leaf.getChildCount());
    EXPECT_EQ(&root, middle.getParent());
    EXPECT_EQ(1, root.getChildCount());
    EXPECT_EQ(&middle, root.getChildAt(0));
    // An index past the end gives null, as does getLastChild() on an element without children, so
    // callers have to check.
    EXPECT_EQ(nullptr, root.getChildAt(1));
    EXPECT_EQ(&middle, root.getLastChild());
    EXPECT_EQ(nullptr, leaf.getLastChild());
}

// A hidden element still advances its own tweens and blinking, or a blink could never bring it
// back. Only the walk into its children stops.
TEST(ElementTree, HiddenElementsStopTheirChildrenButNotTheirOwnTweensAndBlinking)
{
    Element root;
    Probe* child = new Probe();
    Probe* grandchild = new Probe();
    root.addChild(child, 1, 1);
    child->addChild(grandchild, 1, 1);
    float value = 0;
    root.setTween(Element::Tween(&value, 0, 10, 1, 0));
    // The blink flips whatever visibility it finds. Starting from hidden, the third update shows
    // root and that completes the single cycle, which is why the later hide() is not undone by
    // another flip.
    root.setFlicker(1);
    root.hide();

    root.onUpdate();
    EXPECT_EQ(0, child->updates);
    // This test runs on the system clock, but a tween's first step counts as a fixed 0.016 s, so
    // 10 units over one second give exactly 0.16. Later steps depend on real time and are not
    // checked.
    EXPECT_FLOAT_EQ(0.16f, value);  // the tween ran
    root.onUpdate();
    EXPECT_EQ(0, child->updates);
    root.onUpdate();  // third update: the blink shows it, and the children run again
    EXPECT_EQ(1, root.getIsVisible());
    EXPECT_EQ(1, child->updates);

    root.hide();
    // Runs an update by itself, without waiting for the next onUpdate(), and reaches the whole
    // subtree although root is hidden. The flag is cleared on the way out.
    root.onForceUpdate();
    EXPECT_EQ(2, child->updates);
    EXPECT_EQ(2, grandchild->updates);
    EXPECT_EQ(0, root.m_forceUpdate);
    root.onUpdate();  // the force lasts one update only
    EXPECT_EQ(2, child->updates);
    root.onCleanUp();
}

// Visibility flips at updates 3, 5, 7 and 9, so each phase lasts two updates and two cycles end
// with the element shown. The last entries of the table make sure nothing flips after that.
TEST(ElementTree, BlinkingRunsWholeCyclesAndEndsVisible)
{
    Element e;
    e.setFlicker(2);
    const int expected[] = {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < (int)(sizeof expected / sizeof expected[0]); ++i) {
        e.onUpdate();
        EXPECT_EQ(expected[i], e.getIsVisible()) << "update " << i + 1;
    }
    EXPECT_EQ(0u, e.m_flickerCount);

    e.setFlicker(3);
    e.onUpdate();
    e.onUpdate();
    e.onUpdate();
    EXPECT_EQ(0, e.getIsVisible());
    // Stopped in a hidden phase, an element would otherwise stay invisible with nothing left to
    // show it. The frame counter goes back to 0 too, so that the next blink starts with a full
    // phase.
    e.setFlicker(0);  // stopping shows it again at once
    EXPECT_EQ(1, e.getIsVisible());
    EXPECT_EQ(0, e.m_flickerFrames);
}

// The first step counts 0.016 s whatever the clock says, so 0 to 100 in one second gives 1.6. The
// previous value 55 is overwritten, because a tween without delay writes values counted from its
// start value.
TEST_F(ElementTimed, TweenStartsWithOneNominalFrameAndEndsOnTarget)
{
    Element e;
    e.m_x = 55;  // a tween without delay starts from its own start value
    // The tween is built with a null target; setTweenOn() supplies the address to move, and the
    // same address later identifies it to isTweeningOn() and killTweens().
    e.setTweenOn(Element::Tween(nullptr, 0, 100, 1, 0), &e.m_x);
    Zx::Clock::stepMicros(500000);  // a long wait before the first update does not count
    e.onUpdate();
    EXPECT_FLOAT_EQ(1.6f, e.m_x);
    EXPECT_EQ(1, e.isTweeningOn(&e.m_x));
    int updates = 1;
    // The limit of 200 updates keeps a tween that never finishes from hanging the test; the count
    // check below would then fail.
    while (e.isTweeningOn(&e.m_x) && updates < 200) {
        Zx::Clock::stepFrame();
        e.onUpdate();
        ++updates;
    }
    EXPECT_NEAR(100.0f, e.m_x, 0.01f);
    EXPECT_NEAR(60, updates, 2);
    // isTweeningOn() already says no at this point while the entry is still in the list, so the
    // size of m_tweens is no measure of running tweens.
    EXPECT_EQ(1u, e.m_tweens.size());  // finished, kept until the next update
    e.onUpdate();
    EXPECT_TRUE(e.m_tweens.empty());
}

TEST_F(ElementTimed, TweenStepThatMeasuresNoTimeIsNotAFirstStep)
{
    float value = 0;
    Element::Tween t(&value, 0, 100, 1, 0);
    ASSERT_EQ(1, t.step());
    EXPECT_FLOAT_EQ(1.6f, value);
    Zx::Clock::stepMicros(100000);
    t.step();
    EXPECT_NEAR(11.6f, value, 0.001f);
    // Two steps in the same instant (nested frames can do that): nothing
    // moves, and the tween does not start over from 0.
    t.step();
    t.step();
    EXPECT_NEAR(11.6f, value, 0.001f);
    Zx::Clock::stepMicros(100000);
    t.step();
    EXPECT_NEAR(21.6f, value, 0.001f);
}

// With a delay only the difference of 10 between start and end matters, added to whatever the
// target holds. It moves at 10 / 0.5 = 20 per second: 40 becomes 42 in the crossing step, and the
// last 0.084 s add 1.68 to reach 51.68.
TEST_F(ElementTimed, DelayedTweenMovesByItsSpanFromWhereTheTargetStands)
{
    float value = 40;
    Element::Tween t(&value, 0, 10, 0.5f, 0.2f);
    // Elapsed after each step: -0.184, -0.084, 0.016 (crossing: its whole
    // 0.1 s counts), 0.116, 0.216, 0.316, 0.416, 0.5 (cut to 0.084 s).
    const float expected[] = {40, 40, 42, 44, 46, 48, 50, 51.68f};
    for (float v : expected) {
        ASSERT_EQ(1, t.step());
        EXPECT_NEAR(v, value, 0.001f);  // never set to the start value
        Zx::Clock::stepMicros(100000);
    }
    // step() returns 1 even for the step that reaches the end; only the call after that reports 0.
    EXPECT_EQ(0, t.step());
}

TEST_F(ElementTimed, KillAndSpeedUpTweens)
{
    Element e;
    e.setTweenOn(Element::Tween(nullptr, 0, 100, 1, 0), &e.m_x);
    e.setTweenOn(Element::Tween(nullptr, 0, 50, 1, 0), &e.m_y);
    e.onUpdate();
    Zx::Clock::stepMicros(250000);
    e.onUpdate();
    float x = e.m_x;
    // Killing goes by target address, so the tween on m_y runs on. The value stays where the last
    // step left it and does not jump to the end value.
    e.killTweens(&e.m_x);
    EXPECT_EQ(0, e.isTweeningOn(&e.m_x));
    EXPECT_EQ(1, e.isTweeningOn(&e.m_y));
    Zx::Clock::stepFrame();
    e.onUpdate();
    EXPECT_FLOAT_EQ(x, e.m_x);

    e.speedUpTweens(0.5f);
    EXPECT_FLOAT_EQ(0.5f, e.m_tweens[1].m_duration);
    // Null stands for every target. The list is empty at once, while a tween that finishes by
    // itself stays until the next update.
    e.killTweens(nullptr);
    EXPECT_TRUE(e.m_tweens.empty());
}

// The second argument of addChild() hands over ownership. Clearing deletes owned children together
// with what they own in turn, so owned and grand make 2, while kept is merely detached.
TEST(ElementOwnership, CleanUpDeletesOwnedChildrenOnly)
{
    int destroyed = 0;
    // Declared after the counter and therefore destroyed before it, so its destructor still has a
    // valid int to write to at the end of the test.
    Probe kept(&destroyed);
    {
        Element root;
        Probe* owned = new Probe(&destroyed);
        Probe* grand = new Probe(&destroyed);
        owned->addChild(grand, 1, 1);
        root.addChild(owned, 1, 1);
        root.addChild(&kept, 0, 1);
        float v = 0;
        root.setTween(Element::Tween(&v, 0, 1, 1, 0));

        root.clearChildren();  // keeps tweens and parent
        EXPECT_EQ(2, destroyed);
        EXPECT_EQ(0, root.getChildCount());
        EXPECT_EQ(1u, root.m_tweens.size());

        root.addChild(new Probe(&destroyed), 1, 1);
        root.onCleanUp();
        EXPECT_EQ(3, destroyed);
        EXPECT_TRUE(root.m_tweens.empty());
    }
    EXPECT_EQ(3, destroyed);  // the destructor deletes nothing

    // The destructor alone leaves owned children alive.
    Probe* orphan = new Probe(&destroyed);
    {
        Element root;
        // Owned children are released by onCleanUp() or clearChildren(), not by the destructor.
        // Whoever drops an element without either has to delete its children, as the test does
        // here.
        root.addChild(orphan, 1, 1);
    }
    EXPECT_EQ(3, destroyed);
    delete orphan;
}

// Passing 0 as the last argument inserts at the front, which moves the children behind it up by
// one. If ownership did not move with them, clean-up would delete the stack object front and leak
// a heap child. The final order is owned, front, owned.
TEST(ElementOwnership, ChildInFrontKeepsOwnedPositionsOnTheOwnedChildren)
{
    int destroyed = 0;
    Probe front(&destroyed);
    Element root;
    root.addChild(new Probe(&destroyed), 1, 1);
    root.addChild(&front, 0, 0);
    ASSERT_EQ(&front, root.getChildAt(0));
    root.addChild(new Probe(&destroyed), 1, 0);
    root.onCleanUp();
    EXPECT_EQ(2, destroyed);  // both owned ones, never the member in front
}

TEST(ElementOwnership, BuildingAndCleaningAScreenTreeAThousandTimesKeepsNothing)
{
    TestSupport::UiAssets assets;
    // Taken after the assets are loaded, so any elements they might hold are part of the baseline.
    const int before = Element::getLiveCount();
    char buffer[16] = "1,234";
    for (int round = 0; round < 1000; ++round) {
        {
        Element screen(0, 0, 960, 544);
        for (int row = 0; row < 12; ++row) {
            Element* panel = new Element(0, row * 40.0f, 960, 40);
            screen.addChild(panel, 1, 1);
            panel->addChild(new ImageElement(0, 0, 960, 40, Element::Image()), 1, 1);
            TextElement* label = new TextElement(nullptr, style(20), 10, 10, 0, 0);
            label->setPersistentText("label");
            panel->addChild(label, 1, 1);
            panel->addChild(new TextElement(buffer, style(30), 200, 10, 0, 0), 1, 1);
            Button* button = new Button(800, 0, 100, 40, 0u);
            button->applyImage(Button::STATE_UP, Element::Image());
            // Both pictures remain in the button, one over the other, and both have to be released
            // by the clean-up.
            button->applyImage(Button::STATE_UP, Element::Image());  // an icon over the picture
            button->applyElement(Button::STATE_UP, new TextElement("go", style(16), 60, 5, 0, 0), 1);
            panel->addChild(button, 1, 1);
        }
        screen.onUpdate();
        screen.onCleanUp();
        }
        // Fatal on purpose: one leak would otherwise be reported again in every later round.
        ASSERT_EQ(before, Element::getLiveCount()) << "round " << round;
    }
}

// For a persistent text m_pText points into the element's own m_persistentText. Copying the
// pointer as it stands would leave the copy reading the source's string, which is gone after the
// delete. A text set by pointer is different: the copy shares the same address.
TEST(TextElementTest, CopyOfAPersistentTextOwnsItsOwnCopy)
{
    static const char shared[] = "shown by pointer";
    TextElement* source = new TextElement(nullptr, style(20), 0, 0, 0, 0);
    source->setPersistentText("score 100");
    TextElement copy(*source);
    TextElement assigned;
    assigned = *source;
    TextElement byPointer(shared, style(20), 0, 0, 0, 0);
    TextElement pointerCopy(byPointer);
    delete source;  // the copies must not point into it

    struct Case {
        const TextElement* e;
        const char* text;
        bool ownCopy;
    } cases[] = {{&copy, "score 100", true}, {&assigned, "score 100", true}, {&pointerCopy, shared, false}};
    for (const Case& c : cases) {
        ASSERT_NE(nullptr, c.e->m_pText);
        EXPECT_STREQ(c.text, c.e->m_pText);
        // Compares addresses, since equal characters alone would not show whose buffer is being
        // read.
        if (c.ownCopy)
            EXPECT_EQ(c.e->m_persistentText.c_str(), c.e->m_pText);
        else
            EXPECT_EQ(shared, c.e->m_pText);
    }
}

// Font 1 advances 12 per character and font 0 advances 10, both at base size 24. Size 24 gives 48
// for four characters, size 12 half of that, and size 25 switches to font 0 with 40 x 25 / 24.
TEST(TextElementTest, FontChosenBySizeOnFirstUseAndKept)
{
    TestSupport::UiAssets assets;
    struct Case {
        unsigned size;
        float width;  // of "abcd"
    } cases[] = {
        {24, 4 * 12.0f},         // font 1 at its base size
        {25, 4 * 10.0f * 25 / 24},  // font 0
        {12, 4 * 12.0f * 0.5f},
    };
    for (const Case& c : cases) {
        TextElement t("abcd", style(c.size), 0, 0, 0, 0);
        EXPECT_FLOAT_EQ(c.width, t.getTextWidth()) << c.size;
        EXPECT_FLOAT_EQ((float)c.size, t.getHeight()) << c.size;
    }
    TextElement grown("abcd", style(24), 0, 0, 0, 0);
    // Called for its side effect: measuring picks the font and stores it. The later change to size
    // 38 only scales that font, giving 76, whereas a fresh pick after clean-up takes font 0 and
    // gives about 63.3.
    grown.getTextWidth();
    grown.m_style.size = 38;
    EXPECT_EQ(assets.font(1), grown.m_pFont);
    EXPECT_FLOAT_EQ(4 * 12.0f * 38 / 24, grown.getTextWidth());
    grown.onCleanUp();  // forgets the font; the next use picks again
    grown.setText("abcd");
    EXPECT_FLOAT_EQ(4 * 10.0f * 38 / 24, grown.getTextWidth());

    TextElement none;
    EXPECT_FLOAT_EQ(0, none.getTextWidth());
    // The constructor already measures: an empty text has no width but keeps the height of its
    // font size.
    TextElement empty("", style(30), 60, 5, 0, 0);
    EXPECT_FLOAT_EQ(0, empty.m_width);
    EXPECT_FLOAT_EQ(30, empty.m_height);
}

// Padding counts on both sides, so 36 x 24 becomes 36 + 10 by 24 + 6. The pill with a single
// letter would be 12 + 4 = 16 wide and is raised to its height of 30.
TEST(TextElementTest, MeasuresPaddingAndPill)
{
    TestSupport::UiAssets assets;
    Element::Image picture;
    struct Case {
        const char* text;
        int padX, padY;
        TextElement::BackgroundType type;
        float width, height;
    } cases[] = {
        {"abc", 0, 0, TextElement::BACKGROUND_STRETCHED, 36, 24},
        {"abc", 5, 3, TextElement::BACKGROUND_STRETCHED, 46, 30},
        {"abc", 5, 3, TextElement::BACKGROUND_PILL, 46, 30},
        {"a", 2, 3, TextElement::BACKGROUND_PILL, 30, 30},  // never narrower than high
        {"", 0, 0, TextElement::BACKGROUND_TILES, 0, 24},
    };
    for (const Case& c : cases) {
        TextElement t(c.text, style(24), 0, 0, 0, 0);
        t.setPadding(c.padX, c.padY);
        t.setBackground(&picture, c.type);
        EXPECT_FLOAT_EQ(c.width, t.getWidth()) << c.text << " type " << c.type;
        EXPECT_FLOAT_EQ(c.height, t.getHeight()) << c.text << " type " << c.type;
    }
}

// Characters are 12 wide at size 24, so the widths to reach are 24, 72 and 12. Only growing is
// animated; height is set in the first update.
TEST_F(ElementTimed, AutoSizedLabelGrowsOverAFifthOfASecondAndShrinksAtOnce)
{
    TestSupport::UiAssets assets;
    char text[32] = "ab";
    TextElement label(text, style(24), 0, 0, 0, 0);
    label.setAutoSize(1);
    auto settle = [&label]() {
        for (int i = 0; i < 30 && label.isTweeningOn(&label.m_width); ++i) {
            Zx::Clock::stepFrame();
            label.onUpdate();
        }
    };
    label.onUpdate();
    EXPECT_FLOAT_EQ(24, label.m_height);
    settle();
    EXPECT_NEAR(24, label.m_width, 0.001f);

    // The label reads this buffer through its pointer, so changing the characters is enough for
    // the next update to measure again.
    strcpy(text, "abcdef");
    label.onUpdate();
    EXPECT_LT(label.m_width, 72.0f);
    EXPECT_EQ(1, label.isTweeningOn(&label.m_width));
    int frames = 0;
    for (; frames < 30 && label.isTweeningOn(&label.m_width); ++frames) {
        Zx::Clock::stepFrame();
        label.onUpdate();
    }
    EXPECT_EQ(12, frames);  // 0.2 s
    EXPECT_NEAR(72, label.m_width, 0.001f);

    strcpy(text, "a");
    Zx::Clock::stepFrame();
    label.onUpdate();
    EXPECT_FLOAT_EQ(12, label.m_width);

    // The text is still "a" and keeps its font, so the width doubles from 12 to 24. That is
    // growth, yet it is not animated, because the height changed in the same update.
    label.m_style.size = 48;  // a new height resizes both at once
    label.onUpdate();
    EXPECT_FLOAT_EQ(48, label.m_height);
    EXPECT_FLOAT_EQ(24, label.m_width);
}

// A leaf draws its own picture only at visibility 1, while its children are drawn at 2 as well. So
// 1 gives two quads, 2 gives only the child's, and 0 gives none.
TEST(ElementDrawing, ImagesAndTextsDrawOnlyWhenVisibleIsExactlyOne)
{
    TestSupport::RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Zx::Renderer* r = fixture.renderer();
    Zx::Bitmap bitmap;
    Element::Image picture(&bitmap);

    struct Case {
        int visible;
        unsigned quads;  // own picture plus its child's
    } cases[] = {{1, 2}, {2, 1}, {0, 0}};
    for (const Case& c : cases) {
        ImageElement image(10, 10, 50, 50, picture);
        ImageElement* child = new ImageElement(0, 0, 5, 5, picture);
        image.addChild(child, 1, 1);
        image.show(c.visible);
        r->beginFrame();
        image.onRender();
        r->endFrame();
        EXPECT_EQ(c.quads, r->getLastFrameStats().quads) << "visible " << c.visible;

        // The null text adds no glyph quads, which lets the label use the same expected counts as
        // the image: background plus child.
        TextElement label(nullptr, style(24), 0, 0, 0, 0);
        label.setBackground(&picture, TextElement::BACKGROUND_STRETCHED);
        label.addChild(new ImageElement(0, 0, 5, 5, picture), 1, 1);
        label.show(c.visible);
        r->beginFrame();
        label.onRender();
        r->endFrame();
        EXPECT_EQ(c.quads, r->getLastFrameStats().quads) << "text, visible " << c.visible;
        image.onCleanUp();
        label.onCleanUp();
    }
}

TEST(ElementDrawing, ImageHandlesFromSheetsAndBitmaps)
{
    TestSupport::RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    TestSupport::UiAssets assets;
    Zx::Spritesheet* sheet = assets.addSheet(5, 4, 2, 32, 16);
    ASSERT_NE(nullptr, sheet);

    // The handle points at the sheet's own rectangle instead of a copy, and takes its size from
    // the cell.
    Element::Image cell(sheet, 5);
    EXPECT_EQ(sheet->getSpriteAt(5), cell.m_pRect);
    EXPECT_FLOAT_EQ(32, cell.m_width);
    EXPECT_FLOAT_EQ(16, cell.m_height);

    // Keeps the corner of cell 5 but spans 64 x 8 pixels. Rectangles are fractions of the bitmap,
    // which is 4 x 32 = 128 wide and 2 x 16 = 32 high, so the extents are 0.5 and 0.25.
    Element::Image tiled(sheet, 5, 64, 8);
    ASSERT_NE(nullptr, tiled.m_pRect);
    EXPECT_FLOAT_EQ(sheet->getSpriteAt(5)->x, tiled.m_pRect->x);
    EXPECT_FLOAT_EQ(sheet->getSpriteAt(5)->y, tiled.m_pRect->y);
    EXPECT_FLOAT_EQ(64.0f / 128, tiled.m_pRect->w);
    EXPECT_FLOAT_EQ(8.0f / 32, tiled.m_pRect->h);
    // Handles are copied freely: the same rectangle is shared, not made again.
    EXPECT_EQ(tiled.m_pRect, Element::Image(sheet, 5, 64, 8).m_pRect);

    Element::Image whole(sheet->getBitmap());
    EXPECT_FLOAT_EQ(0, whole.m_pRect->x);
    EXPECT_FLOAT_EQ(1, whole.m_pRect->w);
    EXPECT_FLOAT_EQ(128, whole.m_width);
    EXPECT_FLOAT_EQ(32, whole.m_height);

    // The 4 x 2 cells are numbered 0 to 7, so 8 is the first index without a rectangle.
    Element::Image past(sheet, 8);  // past the last cell: nothing to draw
    EXPECT_EQ(nullptr, past.m_pRect);
}
