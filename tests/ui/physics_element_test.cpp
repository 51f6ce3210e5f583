// Draggable elements: snapping, springs, limits, the normalised position,
// coasting, and dragging with the mouse through the touch manager.

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"
#include "ui/PhysicsElement.h"

using namespace MyPsVitaGame;

TEST(PhysicsElementTest, NormalisedPositionWithinTheLimits)
{
    PhysicsElement vertical(0, 0, 20, 20, PhysicsElement::AXIS_VERTICAL, 0, 0);
    // The range is 260 long, so y 70 is 130 / 260 = 0.5 and y 5 is 65 / 260 = 0.25.
    vertical.setMinMaxDrag(-60, 200);
    struct Case {
        float y, normalised;
    } cases[] = {{-60, 0}, {200, 1}, {70, 0.5f}, {5, 0.25f}};
    for (const Case& c : cases) {
        vertical.m_y = c.y;
        EXPECT_FLOAT_EQ(c.normalised, vertical.getPositionNormalised()) << c.y;
        // The position is cleared between the two checks, so the setter has to compute it and
        // cannot pass on the value left from the getter.
        vertical.m_y = 0;
        vertical.setPositionNormalised(c.normalised);
        EXPECT_FLOAT_EQ(c.y, vertical.m_y) << c.normalised;
    }

    // Reading uses x alone: (30 - 10) / 100 = 0.2, where y would have given 0.6. Writing sets both
    // axes, 10 + 0.5 * 100 = 60.
    PhysicsElement both(30, 70, 20, 20, PhysicsElement::AXIS_BOTH, 0, 0);
    both.setMinMaxDrag(10, 110);
    EXPECT_FLOAT_EQ(0.2f, both.getPositionNormalised());  // horizontal wins
    both.setPositionNormalised(0.5f);
    EXPECT_FLOAT_EQ(60, both.m_x);
    EXPECT_FLOAT_EQ(60, both.m_y);

    // Without limits there is no range to divide by: reading gives 0 and writing leaves the
    // position alone.
    PhysicsElement unlimited(40, 40, 20, 20, PhysicsElement::AXIS_VERTICAL, 0, 0);
    EXPECT_FLOAT_EQ(0, unlimited.getPositionNormalised());
    unlimited.setPositionNormalised(0.7f);
    EXPECT_FLOAT_EQ(40, unlimited.m_y);
}

TEST(PhysicsElementTest, ClosestSnapLooksAheadAndStaysWithinTheCount)
{
    // The look-ahead is seven times the velocity, at most 70 either way. From -100 at -30 it aims
    // at -170 and snaps to -200; from -20 at -10 it aims at -90 and snaps to -100. Count 4 holds
    // the result between -400 and 0, while count 0 sets no lower bound, so -480 snaps to -500.
    struct Case {
        float x, velocity;
        int count;
        float snap;
    } cases[] = {
        {-149, 0, 4, -100}, {-151, 0, 4, -200}, {-100, -30, 4, -200},  // look-ahead -210 limited to -70
        {-300, 30, 4, -200}, {-20, -10, 4, -100},                       // 70 behind -20
        {60, 0, 4, 0},       {-480, 0, 4, -400}, {-480, 0, 0, -500},     // the count bounds it
    };
    for (const Case& c : cases) {
        PhysicsElement e(PhysicsElement::AXIS_HORIZONTAL, 0, 0);
        e.setSnapTo(100, c.count, PhysicsElement::AXIS_HORIZONTAL);
        e.m_x = c.x;
        e.m_velocityX = c.velocity;
        EXPECT_FLOAT_EQ(c.snap, e.getClosestSnap()) << c.x << " moving " << c.velocity;
    }
    // With no snap spacing set the answer is 0, wherever the element is.
    PhysicsElement none(PhysicsElement::AXIS_HORIZONTAL, 0, 0);
    none.m_x = -151;
    EXPECT_FLOAT_EQ(0, none.getClosestSnap());
}

TEST(PhysicsElementTest, SpringSettlesOnTheSnapAndReportsItsIndex)
{
    struct Case {
        int axis;
        float start;
        float settled;
        int index;
    } cases[] = {
        {PhysicsElement::AXIS_HORIZONTAL, -160, -200, 2},
        {PhysicsElement::AXIS_HORIZONTAL, -40, 0, 0},
        {PhysicsElement::AXIS_VERTICAL, -330, -300, 3},
    };
    for (const Case& c : cases) {
        // The second argument is the friction, which halves the speed on each update; the third is
        // the spring that pulls towards the closest snap.
        PhysicsElement e((PhysicsElement::Axis)c.axis, 0.5f, 0.1f);
        e.setSnapTo(100, 4, (PhysicsElement::Axis)c.axis);
        (c.axis == PhysicsElement::AXIS_VERTICAL ? e.m_y : e.m_x) = c.start;
        // The spring closes in gradually, so it gets many updates, and the position is checked to
        // within a pixel.
        for (int i = 0; i < 300; ++i)
            e.onUpdate();
        float p = c.axis == PhysicsElement::AXIS_VERTICAL ? e.m_y : e.m_x;
        EXPECT_NEAR(c.settled, p, 1.0f) << c.start;
        // The index counts spacings in the negative direction: resting at -200 with a spacing of
        // 100 gives 2.
        EXPECT_EQ(c.index, e.getSnapIndex()) << c.start;
        EXPECT_FALSE(e.getIsMoving(0.1f)) << c.start;
    }
}

TEST(PhysicsElementTest, FrictionCoastingAndLimits)
{
    PhysicsElement coasting(PhysicsElement::AXIS_VERTICAL, 0, 0);
    coasting.nudge(0, -2);
    for (int i = 0; i < 10; ++i)
        coasting.onUpdate();
    EXPECT_FLOAT_EQ(-20, coasting.m_y);  // no friction: it keeps its speed
    // The speed is compared by size, not sign, and strictly: 2 counts as moving above 1.9 but not
    // above 2.0.
    EXPECT_TRUE(coasting.getIsMoving(1.9f));
    EXPECT_FALSE(coasting.getIsMoving(2.0f));

    // Friction acts before the move: 8 becomes 4 and x is 4, then 4 becomes 2 and x is 6. Moving
    // first would give 8 after one update.
    PhysicsElement braked(PhysicsElement::AXIS_HORIZONTAL, 0.5f, 0);
    braked.nudge(8, 0);
    braked.onUpdate();
    EXPECT_FLOAT_EQ(4, braked.m_x);
    braked.onUpdate();
    EXPECT_FLOAT_EQ(6, braked.m_x);

    PhysicsElement slider(0, 0, 10, 10, PhysicsElement::AXIS_VERTICAL, 0, 0);
    slider.setMinMaxDrag(-60, 200);
    // At 50 per update y would reach 500, but it is held at 200 from the fourth update on, while x
    // drifts freely to 3 * 10 = 30.
    slider.nudge(3, 50);
    for (int i = 0; i < 10; ++i)
        slider.onUpdate();
    EXPECT_FLOAT_EQ(200, slider.m_y);
    EXPECT_FLOAT_EQ(30, slider.m_x);  // only the drag axis is held
    EXPECT_FLOAT_EQ(50, slider.m_velocityY);  // limits leave the speed

    PhysicsElement pages(PhysicsElement::AXIS_HORIZONTAL, 0, 0);
    pages.setSnapTo(100, 3, PhysicsElement::AXIS_HORIZONTAL);
    // With both limits at zero the snap range takes over: -250 - 200 would be -450, and it is held
    // at -3 * 100 = -300.
    pages.setMinMaxDrag(0, 0);
    pages.m_x = -250;
    pages.nudge(-200, 0);
    pages.onUpdate();
    EXPECT_FLOAT_EQ(-300, pages.m_x);  // held between -count x spacing and 0
}

namespace {

class PhysicsDragTest : public ::testing::Test {
protected:
    PhysicsDragTest() : m_element(100, 100, 200, 200, PhysicsElement::AXIS_VERTICAL, 0, 0) {}

    // y after each frame of input.
    std::vector<float> run(int frames)
    {
        std::vector<float> ys;
        // The element is updated before y is recorded, so entry i is the position after the update
        // in frame i of this run.
        ui.frames(frames, [&] {
            m_element.onUpdate();
            ys.push_back(m_element.m_y);
        });
        return ys;
    }

    TestSupport::UiHarness ui;
    PhysicsElement m_element;
};

}  // namespace

TEST_F(PhysicsDragTest, DragFollowsThePointerAndDoesNotDriftWhileItRests)
{
    // One frame runs with the pointer already in place, so the drag starts from a press at rest
    // and the jump to (150, 150) is not part of it.
    ui.pointer.moveTo(150, 150);
    run(1);
    ui.pointer.down();
    run(1);
    ui.pointer.moveTo(150, 170);
    // The element moves by the pointer's change of 20, from 100 to 120, and does not jump to the
    // pointer's own position.
    EXPECT_EQ((std::vector<float>{120}), run(1));
    EXPECT_EQ(1, m_element.getIsBeingDragged());
    // The pointer rests with the button held: the element rests too.
    EXPECT_EQ((std::vector<float>{120, 120, 120}), run(3));
    EXPECT_EQ(1, m_element.getIsBeingDragged());
    ui.pointer.moveTo(150, 160);
    EXPECT_EQ((std::vector<float>{110, 110}), run(2));
    ui.pointer.up();
    EXPECT_EQ((std::vector<float>{110, 110}), run(2));
    EXPECT_EQ(0, m_element.getIsBeingDragged());
}

TEST_F(PhysicsDragTest, RestingTouchStopsASlidingElement)
{
    // Friction is zero, so the element would go on at 4 pixels a frame for good; only the touch
    // can stop it.
    m_element.nudge(0, 4);
    EXPECT_EQ((std::vector<float>{104, 108}), run(2));
    ui.pointer.moveTo(150, 150);
    ui.pointer.down();
    run(1);  // the press itself does not hold it yet
    std::vector<float> held = run(2);
    EXPECT_EQ(held[0], held[1]);
    ui.pointer.up();
    std::vector<float> after = run(3);
    // The hold has cleared the speed, so nothing resumes after the release.
    EXPECT_EQ(held[1], after[2]);
    EXPECT_FALSE(m_element.getIsMoving(0));
}

TEST_F(PhysicsDragTest, HiddenElementKeepsItsDragFlagAndItsSpeed)
{
    ui.pointer.moveTo(150, 150);
    ui.pointer.down();
    run(1);
    // Four pixels in one frame leave the element with a speed of 4.
    ui.pointer.moveTo(150, 154);
    run(1);
    ASSERT_EQ(1, m_element.getIsBeingDragged());
    // The element is hidden before the release, so it does not see it: the drag flag stays set,
    // and with no friction the element moves 4 more pixels between the two frames.
    m_element.hide();
    ui.pointer.up();
    std::vector<float> ys = run(2);
    EXPECT_EQ(1, m_element.getIsBeingDragged());
    EXPECT_FLOAT_EQ(ys[0] + 4, ys[1]);
}
