// The mouse as a touch: press, hold, move, release and tap queues, muting and
// the resting cursor, driven through the scripted device source.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_harness.h"
#include "zx/clock.h"
#include "zx/touch_manager.h"

using Zx::TouchManager;
typedef TouchManager::TouchEventElem Elem;

namespace {

// An empty queue is a null head and has length 0.
int length(const Elem* queue)
{
    int n = 0;
    for (; queue; queue = queue->next)
        ++n;
    return n;
}

// The queues are static state of TouchManager and describe the report handled last, so a test has
// to check them before it sends the next one.
TouchManager::TouchEventInfo& info()
{
    return TouchManager::s_touchEventInfo;
}

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stepped clock is in place before initialize and stays until after shutdown, so the
        // manager sees time move when a test steps it.
        Zx::Clock::useStepped(0, false);
        ASSERT_TRUE(TouchManager::initialize());
    }
    void TearDown() override
    {
        TouchManager::shutdown();
        Zx::Clock::useSystem();
    }
    TouchManager* tm() { return TouchManager::instance(); }

    // One frame: the mouse at (x, y) window pixels, left button down or up.
    void frame(int x, int y, bool down)
    {
        // touchUpdate works from the time and the mouse state, so both are set before it runs.
        // Each call moves time on, even with an unmoved mouse.
        Zx::Clock::stepFrame();
        m_input.setMouse(x, y, down ? SDL_BUTTON_LMASK : 0);
        tm()->touchUpdate();
    }

    TestSupport::ScriptedInput m_input;
};

}  // namespace

TEST_F(TouchTest, ClickWithoutMovementIsATap)
{
    frame(100, 50, false);
    frame(100, 50, true);
    ASSERT_EQ(1, length(info().pressedQueue));
    const Elem* press = info().pressedQueue;
    EXPECT_EQ(TouchManager::EVENT_PRESS, press->kind);
    EXPECT_EQ(1, press->id);
    EXPECT_EQ(200, press->x);  // touch units are twice the canvas
    EXPECT_EQ(100, press->y);
    EXPECT_EQ(0, length(info().releasedQueue));

    frame(100, 50, false);
    // A press stays in its queue for one report. The release then puts a record into releasedQueue
    // and, because the mouse did not move, one into tappedQueue as well.
    EXPECT_EQ(0, length(info().pressedQueue));
    EXPECT_EQ(0, length(info().heldQueue));
    ASSERT_EQ(1, length(info().releasedQueue));
    EXPECT_EQ(TouchManager::EVENT_RELEASE, info().releasedQueue->kind);
    ASSERT_EQ(1, length(info().tappedQueue));
    EXPECT_EQ(1, info().tappedQueue->id);
    EXPECT_EQ(200, info().tappedQueue->x);
}

TEST_F(TouchTest, DragIsReportedAsMovesAndIsNoTap)
{
    frame(100, 100, true);
    // Two distances matter. The one from the start at x = 100 decides whether a tap is still
    // possible: 112 gives 24 units, 113 gives 26 and passes the limit. The one from the previous
    // step decides the kind: 112 to 113 is 2 units, too little for a move, so that step is a hold.
    struct Step {
        int x;
        int expectedKind;
        int consumed;
    } steps[] = {
        {105, TouchManager::EVENT_MOVE, 0},  // 10 touch units from the start
        {112, TouchManager::EVENT_MOVE, 0},  // 24: still a possible tap
        {113, TouchManager::EVENT_HOLD, 1},  // 26: consumed, though this step moved only 2
        {120, TouchManager::EVENT_MOVE, 1},
        {100, TouchManager::EVENT_MOVE, 1},  // back at the start: stays consumed
    };
    for (const Step& s : steps) {
        frame(s.x, 100, true);
        const Elem* record = s.expectedKind == TouchManager::EVENT_MOVE ? info().movedQueue : info().heldQueue;
        ASSERT_EQ(1, length(record)) << s.x;
        EXPECT_EQ(s.expectedKind, record->kind) << s.x;
        EXPECT_EQ(s.x * 2, record->x);
        EXPECT_EQ(s.consumed, TouchManager::s_gestureInfo[1].consumed) << s.x;
    }
    // The release comes at the starting point, yet the touch stays consumed, so it yields no tap.
    frame(100, 100, false);
    EXPECT_EQ(1, length(info().releasedQueue));
    EXPECT_EQ(0, length(info().tappedQueue));
}

TEST_F(TouchTest, AMoveIsReportedOnlyInTheFrameItHappens)
{
    frame(100, 100, true);
    frame(110, 100, true);
    ASSERT_EQ(1, length(info().movedQueue));
    EXPECT_EQ(20, info().movedQueue->dx);

    // The mouse rests with the button down: no move lingers for a second frame.
    frame(110, 100, true);
    EXPECT_EQ(0, length(info().movedQueue));
    ASSERT_EQ(1, length(info().heldQueue));
    EXPECT_EQ(TouchManager::EVENT_HOLD, info().heldQueue->kind);
    EXPECT_EQ(0, info().heldQueue->dx);
    EXPECT_EQ(220, info().heldQueue->x);

    // A rest with the button up reports nothing: the release stays as it was.
    frame(110, 100, false);
    ASSERT_EQ(1, length(info().releasedQueue));
    // A released record stays in its queue until a later report replaces it, so its presence does
    // not prove that the release happened in this frame.
    frame(110, 100, false);
    EXPECT_EQ(1, length(info().releasedQueue));
}

TEST_F(TouchTest, MuteEndsAHeldTouchAndUnmutingStartsANewOne)
{
    frame(10, 10, true);
    frame(10, 10, true);
    // The button stays down throughout. Muting makes the next update release the touch, and after
    // unmuting the button that is still down counts as a new press at the current position, 30 * 2
    // = 60 units.
    tm()->mute(true);
    frame(10, 10, true);
    EXPECT_EQ(1, length(info().releasedQueue));
    EXPECT_EQ(0, length(info().heldQueue));
    frame(30, 10, true);  // still muted: nothing begins
    EXPECT_EQ(0, length(info().pressedQueue));
    EXPECT_EQ(0, length(info().heldQueue));

    tm()->mute(false);
    frame(30, 10, true);
    ASSERT_EQ(1, length(info().pressedQueue));
    EXPECT_EQ(60, info().pressedQueue->x);
}

TEST_F(TouchTest, MoveThresholdSeparatesHoldFromMove)
{
    // The threshold lies between 3 and 4 units and applies to each axis on its own: (-3, 3) is
    // about 4.24 units long, yet it counts as a hold.
    struct Case {
        int dx, dy;
        int kind;
    } cases[] = {{3, 0, TouchManager::EVENT_HOLD}, {4, 0, TouchManager::EVENT_MOVE}, {0, -3, TouchManager::EVENT_HOLD},
                 {0, -4, TouchManager::EVENT_MOVE}, {-3, 3, TouchManager::EVENT_HOLD}};
    for (const Case& c : cases) {
        // Calling touchEventUpdate directly skips the mouse and its doubling, so the offsets
        // arrive in touch units, and the times 1 and 2 give a dt of 1.
        ZxTouchData report = {};
        report.count = 1;
        report.touches[0].id = 5;
        report.touches[0].x = 500;
        report.touches[0].y = 500;
        report.time = 1;
        ASSERT_EQ(0, TouchManager::touchEventUpdate(&report));
        report.touches[0].x += c.dx;
        report.touches[0].y += c.dy;
        report.time = 2;
        ASSERT_EQ(0, TouchManager::touchEventUpdate(&report));
        const Elem* record = c.kind == TouchManager::EVENT_MOVE ? info().movedQueue : info().heldQueue;
        ASSERT_EQ(1, length(record)) << c.dx << "," << c.dy;
        EXPECT_EQ(c.kind, record->kind);
        EXPECT_EQ(c.dx, record->dx);
        EXPECT_EQ(c.dy, record->dy);
        EXPECT_EQ(1u, record->dt);
        // An empty report ends touch 5, so that the next case begins with a fresh press.
        report.count = 0;
        report.time = 3;
        ASSERT_EQ(0, TouchManager::touchEventUpdate(&report));  // release
    }
}

TEST_F(TouchTest, AbortedTouchesReleaseAsAbortReleases)
{
    ZxTouchData report = {};
    report.count = 1;
    report.touches[0].id = 2;
    report.touches[0].x = 10;
    report.time = 1;
    TouchManager::touchEventUpdate(&report);
    report.flags = ZxTouchData::FLAG_ABORT;
    TouchManager::touchEventUpdate(&report);
    ASSERT_EQ(1, length(info().abortedQueue));
    EXPECT_EQ(TouchManager::EVENT_ABORT, info().abortedQueue->kind);
    // The new report has no touches and no abort flag. The touch still ends as
    // EVENT_ABORT_RELEASE, because the report before had aborted it.
    report = ZxTouchData();
    TouchManager::touchEventUpdate(&report);
    ASSERT_EQ(1, length(info().releasedQueue));
    EXPECT_EQ(TouchManager::EVENT_ABORT_RELEASE, info().releasedQueue->kind);
}

TEST_F(TouchTest, APressLongAfterThePreviousReportIsNoTap)
{
    // The measure runs from the report before the press to the report before
    // the release, so a first click 501 s after start-up is no tap.
    Zx::Clock::stepMicros(501ULL * 1000000ULL);
    frame(50, 50, true);
    frame(50, 50, false);
    EXPECT_EQ(1, length(info().releasedQueue));
    EXPECT_EQ(0, length(info().tappedQueue));

    // The report before this press is now the release one frame earlier, so the same click passes
    // as a tap.
    frame(50, 50, true);
    frame(50, 50, false);
    EXPECT_EQ(1, length(info().tappedQueue));
}

TEST_F(TouchTest, CursorHidesAfterEightStillSecondsAndReturnsOnMovement)
{
    frame(10, 10, false);
    EXPECT_TRUE(tm()->isCursorVisible());
    Zx::Clock::stepMicros(7ULL * 1000000ULL);
    frame(10, 10, false);
    EXPECT_TRUE(tm()->isCursorVisible());
    Zx::Clock::stepMicros(1ULL * 1000000ULL);
    frame(10, 10, false);
    EXPECT_FALSE(tm()->isCursorVisible());
    // One pixel is enough to bring the cursor back and restart the count: 7 seconds later it is
    // still visible, after 2 more it is gone.
    frame(11, 10, false);
    EXPECT_TRUE(tm()->isCursorVisible());
    // Measured again from the moment it came back.
    Zx::Clock::stepMicros(7ULL * 1000000ULL);
    frame(11, 10, false);
    EXPECT_TRUE(tm()->isCursorVisible());
    Zx::Clock::stepMicros(2ULL * 1000000ULL);
    frame(11, 10, false);
    EXPECT_FALSE(tm()->isCursorVisible());
    frame(11, 10, true);  // a button change counts as activity
    EXPECT_TRUE(tm()->isCursorVisible());
}

TEST_F(TouchTest, ReportsUseTheSixteenRecords)
{
    EXPECT_EQ(-1, TouchManager::touchEventUpdate(nullptr));

    ZxTouchData report = {};
    // The ids 0 to 7 are later replaced by 10 to 17. No id is shared, so one report ends eight
    // touches and begins eight others, and 8 pressed plus 8 released records leave the free queue
    // empty.
    report.count = ZxTouchData::MAX_TOUCHES;
    for (int i = 0; i < ZxTouchData::MAX_TOUCHES; ++i)
        report.touches[i].id = i;
    ASSERT_EQ(0, TouchManager::touchEventUpdate(&report));
    EXPECT_EQ(8, length(info().pressedQueue));
    // Eight new touches while the eight old ones end: all sixteen in use.
    for (int i = 0; i < ZxTouchData::MAX_TOUCHES; ++i)
        report.touches[i].id = 10 + i;
    ASSERT_EQ(0, TouchManager::touchEventUpdate(&report));
    EXPECT_EQ(8, length(info().pressedQueue));
    EXPECT_EQ(8, length(info().releasedQueue));
    EXPECT_EQ(0, length(info().freeQueue));
    // The next report returns the released ones first.
    report.count = 0;
    // The 8 released records go back to the free queue, then the 8 touches still down are
    // released: 8 + 8 = 16 again.
    ASSERT_EQ(0, TouchManager::touchEventUpdate(&report));
    EXPECT_EQ(8, length(info().freeQueue));
    EXPECT_EQ(8, length(info().releasedQueue));
}

TEST_F(TouchTest, QueueHelpers)
{
    Elem a = {}, b = {}, c = {};
    a.id = 1;
    b.id = 2;
    c.id = 3;
    Elem* head = nullptr;
    Elem* p = &a;
    TouchManager::pushQueue(&head, &p, 0);
    b.next = &c;
    p = &b;
    // A last argument of 1 appends the whole chain, 0 a single element. New elements go to the
    // tail, giving a, b, c; with b removed, popQueue takes a and then c from the front.
    TouchManager::pushQueue(&head, &p, 1);  // b with its chain
    EXPECT_EQ(3, length(head));
    EXPECT_EQ(&b, TouchManager::removeElem(&head, 2));
    EXPECT_EQ(nullptr, TouchManager::removeElem(&head, 9));
    EXPECT_EQ(&a, TouchManager::popQueue(&head));
    EXPECT_EQ(&c, TouchManager::popQueue(&head));
    EXPECT_EQ(nullptr, TouchManager::popQueue(&head));
    c.next = &a;
    p = &c;
    // c still points to a here; pushing it alone must cut that link, or the queue would be longer
    // than 1.
    TouchManager::pushQueue(&head, &p, 0);  // only c
    EXPECT_EQ(1, length(head));
    // As an unsigned number -3 is 2^64 - 3, so counting from there across the wrap to 2 gives 5.
    EXPECT_EQ(5u, TouchManager::getDelta(2, (unsigned long long)-3));

    Elem d = {};
    d.kind = TouchManager::EVENT_ABORT_RELEASE;
    d.id = 7;
    d.x = 12;
    d.y = -3;
    d.dx = 4;
    d.force = 9;
    d.dt = 16;
    // Comparing the whole line pins the column widths too: positions and deltas are padded to four
    // places, so 12 is printed with two blanks before it.
    testing::internal::CaptureStdout();
    TouchManager::dumpEventElem(&d);
    EXPECT_EQ("ID:  7 (AR) Pos(  12,  -3) Delta(   4,   0) F(  9) DF(  0) DT:16\n",
              testing::internal::GetCapturedStdout());
}
