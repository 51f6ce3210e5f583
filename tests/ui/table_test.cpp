// Scrolling lists: recycling rows, short lists, hit testing, the cursor, and
// the blocking scroll animation through nested frames of the real loop.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game_harness.h"
#include "test_support.h"
#include "app/application.h"
#include "data/game_data.h"
#include "ui/Element.h"
#include "ui/IDataSource.h"
#include "ui/ITableDelegate.h"
#include "ui/Table.h"
#include "ui/TableContainer.h"
#include "zx/clock.h"
#include "zx/renderer.h"

using namespace MyPsVitaGame;

namespace {

// Rows of 50 pixels; each refresh replaces the row's one owned child.
class Source : public IDataSource {
public:
    explicit Source(int items) : count(items) {}
    int getNumItems(const Table*) const override { return count; }
    float getItemHeight(const Table*) const override { return 50; }
    void updateItem(Table*, Element* row, int index) override
    {
        row->clearChildren();
        row->addChild(new Element(0, 0, 10, 10), 1, 1);
        updates.push_back(index);
        shown[row] = index;
    }
    int count;
    std::vector<int> updates;
    std::map<Element*, int> shown;
};

class CursorLog : public ITableDelegate {
public:
    void onCursorChanged(Table* table, int previous) override { changes.push_back({previous, table->getCursor()}); }
    std::vector<std::pair<int, int>> changes;
};

const ZxRect WINDOW(100, 80, 400, 390);

// Each row shows the item the table says it shows, at its place.
void expectRowsInPlace(const Table& table, const Source& source)
{
    for (int i = table.getFirstItem(); i < table.getEndItem(); ++i) {
        Element* row = table.getElementAtIndex(i);
        ASSERT_NE(nullptr, row) << i;
        EXPECT_EQ(i, source.shown.at(row)) << i;
        EXPECT_FLOAT_EQ(WINDOW.y + i * 50 - table.getScroll(), row->getPosY()) << i;
        EXPECT_FLOAT_EQ(WINDOW.x, row->getPosX()) << i;
    }
}

}  // namespace

TEST(TableTest, ScrollingByOneRowRebindsOnlyTheRowThatLeaves)
{
    Source source(100);
    Table table;
    table.initialize(WINDOW, &source, nullptr);
    EXPECT_EQ(9, table.getSlotCount());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}), source.updates);

    struct Step {
        float position;
        std::vector<int> refreshed;
    } steps[] = {
        {25, {}},          // within the first row: nothing rebinds
        {50, {9}},         // one row down
        {0, {0}},          // and back up
        {4610, {91, 92, 93, 94, 95, 96, 97, 98, 99}},  // a jump to the end (at most 5000 - 390)
        {4510, {90}},
    };
    for (const Step& s : steps) {
        source.updates.clear();
        table.setPosition(s.position);
        EXPECT_EQ(s.refreshed, source.updates) << s.position;
        expectRowsInPlace(table, source);
    }
    table.setPosition(0);
    Element* top = table.getElementAtIndex(0);
    table.setPosition(50);
    EXPECT_EQ(top, table.getElementAtIndex(9));  // the row that left at the top came back at the bottom
    EXPECT_EQ(9, table.getSlotCount());
}

TEST(TableTest, ShortListsHangAtTheBottomOrStayAtTheTop)
{
    struct Case {
        int items;
        float max;
        float scroll;  // after setPosition(0)
        int rows;
    } cases[] = {{8, 10, 0, 8}, {7, -40, -40, 7}, {6, -90, 0, 6}, {0, -390, 0, 0}};
    for (const Case& c : cases) {
        Source source(c.items);
        Table table;
        table.initialize(WINDOW, &source, nullptr);
        EXPECT_FLOAT_EQ(c.max, table.getMaxPosition()) << c.items;
        EXPECT_FLOAT_EQ(c.scroll, table.getScroll()) << c.items;
        EXPECT_FLOAT_EQ(0, table.getPosition()) << c.items;
        EXPECT_EQ(c.rows, table.getSlotCount()) << c.items;
        expectRowsInPlace(table, source);
    }
}

TEST(TableTest, PointsOutsideTheRowsSelectNothing)
{
    struct Case {
        int items;
        float y;  // from the window's top
        int item;
    } cases[] = {
        {8, 395, -1},  // below the window
        {8, 389, 7},   // the last row, scrolled to the top
        {8, 0, 0},
        {7, 10, -1},   // above the first row of a list that hangs 40 lower
        {7, 45, 0},
        {7, 389, 6},
        {6, 310, -1},  // below the last row of a list at the top
        {6, 299, 5},
        {100, -1, -1},
    };
    for (const Case& c : cases) {
        Source source(c.items);
        Table table;
        table.initialize(WINDOW, &source, nullptr);
        EXPECT_EQ(c.item, table.getItemAt(WINDOW.x + 10, WINDOW.y + c.y)) << c.items << " items at " << c.y;
    }
    Source source(100);
    Table table;
    table.initialize(WINDOW, &source, nullptr);
    table.setPosition(120);
    EXPECT_EQ(2, table.getItemAt(WINDOW.x + 10, WINDOW.y));
    EXPECT_EQ(-1, table.getItemAt(WINDOW.x - 1, WINDOW.y + 50));
    EXPECT_EQ(-1, table.getItemAt(WINDOW.x + WINDOW.w, WINDOW.y + 50));
}

TEST(TableTest, CursorAndFocusRefreshOnlyTheRowsConcerned)
{
    Source source(100);
    CursorLog log;
    Table table;
    table.initialize(WINDOW, &source, &log);
    source.updates.clear();

    table.setCursor(3);
    EXPECT_EQ((std::vector<int>{3}), source.updates);
    table.setCursor(3);
    EXPECT_EQ((std::vector<int>{3}), source.updates);
    table.setCursor(5);
    EXPECT_EQ((std::vector<int>{3, 3, 5}), source.updates);
    table.setCursor(50);  // not bound: only the old row
    EXPECT_EQ((std::vector<int>{3, 3, 5, 5}), source.updates);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-1, 3}, {3, 5}, {5, 50}}), log.changes);

    table.setCursor(2);
    source.updates.clear();
    table.focus(true);
    table.focus(true);
    table.blur();
    EXPECT_EQ((std::vector<int>{2, 2}), source.updates);
    EXPECT_FALSE(table.isFocused());
}

TEST(TableTest, RowsAndWhatTheSourceHungOnThemAreFreed)
{
    const int before = Element::getLiveCount();
    {
        Source source(100);
        Table* table = new Table();
        table->initialize(WINDOW, &source, nullptr);
        table->setPosition(300);
        table->initialize(WINDOW, &source, nullptr);  // again, once its data changed
        EXPECT_EQ(before + 18, Element::getLiveCount());
        Element screen;
        screen.addChild(new TableContainer(table, 1), 1, 1);
        screen.onUpdate();
        screen.onCleanUp();
    }
    EXPECT_EQ(before, Element::getLiveCount());
}

TEST(TableTest, ScrollWithoutSourceOrDistanceDoesNothing)
{
    Table empty;
    empty.setPosition(100);
    EXPECT_EQ(0, empty.scrollAnimated(100, 0.1f));
    EXPECT_EQ(-1, empty.getItemAt(0, 0));

    Source source(100);
    Table table;
    table.initialize(WINDOW, &source, nullptr);
    table.setPosition(200);
    EXPECT_EQ(0, table.scrollAnimated(200.05f, 0.1f));
    EXPECT_FLOAT_EQ(200, table.getScroll());
    // No time to take: the list jumps instead of dividing by nothing.
    EXPECT_EQ(1, table.scrollAnimated(300, 0));
    EXPECT_FLOAT_EQ(300, table.getScroll());
    EXPECT_EQ(1, table.scrollAnimated(-50, 0));
    EXPECT_FLOAT_EQ(0, table.getScroll());
}

TEST(TableTest, AnimatedScrollRunsWholeFramesUntilItStandsOnTheTarget)
{
    TestSupport::FrameHarness harness;
    ASSERT_TRUE(harness.start());
    harness.frames(1);

    Source source(100);
    Table table;
    table.initialize(WINDOW, &source, nullptr);
    table.setCursor(20);
    const unsigned firstFrame = Zx::Renderer::instance()->getFrameId();
    EXPECT_EQ(1, table.scrollToCursor(0.1f));  // brings row 20 up to the bottom edge
    const unsigned frames = Zx::Renderer::instance()->getFrameId() - firstFrame;
    EXPECT_FLOAT_EQ(21 * 50 - 390, table.getScroll());
    EXPECT_EQ(7u, frames);  // 0.1 s of 1/60 s frames, and the one that lands
    expectRowsInPlace(table, source);

    table.setCursor(3);
    EXPECT_EQ(1, table.scrollToCursor(0.1f));
    EXPECT_FLOAT_EQ(150, table.getScroll());
    EXPECT_EQ(0, table.scrollToCursor(0.1f));  // already in view

    // No time to take, with a frame loop there: the list jumps and runs no frame.
    const unsigned beforeJump = Zx::Renderer::instance()->getFrameId();
    EXPECT_EQ(1, table.scrollAnimated(400, 0));
    EXPECT_FLOAT_EQ(400, table.getScroll());
    EXPECT_EQ(beforeJump, Zx::Renderer::instance()->getFrameId());
    expectRowsInPlace(table, source);
}
