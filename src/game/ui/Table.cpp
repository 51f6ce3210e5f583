/*
 * Shows a long list with just enough row elements to cover the window, handing rows that scroll
 * out to the items that scroll in. initialize must come first, since setPosition and
 * scrollAnimated return at once without a data source. Scrolling ends in setPosition, which works
 * out the item range, has the data source fill the reused rows and places the whole set. m_rows[k]
 * shows item m_firstItem + k, and refreshItem and updateAll rely on that mapping.
 */
#include "Table.h"

#include <cmath>

#include "IDataSource.h"
#include "ITableDelegate.h"
#include "app/application.h"
#include "zx/clock.h"

namespace MyPsVitaGame {

Table::Table()
    : m_pDataSource(nullptr), m_pDelegate(nullptr), m_slotCount(0), m_window(0.0f, 0.0f, 0.0f, 0.0f), m_scroll(0.0f),
      m_firstItem(0), m_endItem(0), m_cursor(-1), m_focused(false)
{
}

Table::~Table()
{
    releaseRows();
}

void Table::releaseRows()
{
    // Whatever the data source hung on the rows goes with them.
    for (Element* row : m_rowPool) {
        row->onCleanUp();
        delete row;
    }
    m_rowPool.clear();
    // m_rows holds the same pointers in display order, so it is emptied without a second delete.
    m_rows.clear();
}

int Table::getNumItems() const
{
    return m_pDataSource ? m_pDataSource->getNumItems(this) : 0;
}

float Table::getItemHeight() const
{
    return m_pDataSource ? m_pDataSource->getItemHeight(this) : 0.0f;
}

void Table::initialize(const ZxRect& window, IDataSource* source, ITableDelegate* delegate)
{
    releaseRows();
    m_window = window;
    m_pDataSource = source;
    m_pDelegate = delegate;
    m_cursor = -1;
    m_focused = false;
    m_scroll = 0.0f;
    m_firstItem = 0;
    m_slotCount = 0;
    m_endItem = 0;
    if (!source)
        return;

    float itemHeight = getItemHeight();
    int count = getNumItems();
    // Two rows beyond the whole ones that fit cover the cut rows at top and bottom: a window of
    // 300 with rows of 80 gets 3 + 2 = 5. Without a positive height there is nothing to divide by,
    // and the item count is used.
    int slots = itemHeight > 0.0f ? (int)(window.h / itemHeight) + 2 : count;
    if (slots > count)
        slots = count;
    if (slots < 0)
        slots = 0;
    m_slotCount = slots;
    for (int k = 0; k < slots; ++k) {
        Element* row = new Element(0.0f, 0.0f, window.w, itemHeight);
        m_rowPool.push_back(row);
        m_rows.push_back(row);
        source->updateItem(this, row, k);
    }
    m_endItem = m_slotCount;
    setPosition(0.0f);
}

float Table::getMaxPosition() const
{
    // Ten rows of 80 in a window of 300 give 500, but two rows give -140, so callers must expect a
    // negative limit.
    return getNumItems() * getItemHeight() - m_window.h;
}

float Table::getPosition() const
{
    // The upper limit is applied first, so a list shorter than its window reports 0 even while
    // m_scroll is negative.
    float p = m_scroll;
    float max = getMaxPosition();
    if (p > max)
        p = max;
    if (p < 0.0f)
        p = 0.0f;
    return p;
}

float Table::getItemPosition(int i) const
{
    return i * getItemHeight();
}

void Table::setPosition(float p)
{
    if (!m_pDataSource)
        return;
    float itemHeight = getItemHeight();
    int count = getNumItems();
    if (p < 0.0f)
        p = 0.0f;
    else if (p > getMaxPosition())
        p = getMaxPosition();

    int first = itemHeight > 0.0f ? (int)(p / itemHeight) : 0;
    int end = first + m_slotCount;
    m_scroll = p;
    if (first < 0) {
        first = 0;
        end = m_slotCount;
        m_scroll = 0.0f;
    }
    // When the slots would run past the last item, the range is pulled back and the list stands at
    // its bottom. With ten rows of 80, five slots and a window of 300, p = 500 gives items 6 to
    // 11, corrected to 5 to 10 with a scroll of 500.
    if (count < end) {
        end = count;
        first = end - m_slotCount;
        m_scroll = count * itemHeight - m_window.h;
    }

    if (first != m_firstItem) {
        const int F = m_firstItem;
        const int E = m_endItem;
        std::vector<Element*> old = m_rows;
        std::vector<Element*> rows(m_slotCount, nullptr);
        // Both ranges are m_slotCount long, so as many rows leave as items enter. Going down from
        // 0..5 to 2..7 gives old[0] and old[1] to items 5 and 6; going up from 5..10 to 3..8 gives
        // old[3] and old[4] to items 3 and 4.
        bool overlap = first < E && F < end;
        for (int i = first; i < end; ++i) {
            int s = i - first;
            Element* row;
            if (overlap && i < F) {
                row = old[end - F + s];
            } else if (overlap && i < E) {
                // A row still in range keeps its content and is only moved, so changed data needs
                // updateAll.
                rows[s] = old[i - F];
                continue;
            } else if (overlap) {
                row = old[i - E];
            } else {
                row = old[s];
            }
            rows[s] = row;
            m_pDataSource->updateItem(this, row, i);
        }
        m_rows = rows;
        m_firstItem = first;
        m_endItem = end;
    }

    for (int k = 0; k < (int)m_rows.size(); ++k)
        m_rows[k]->setPosition(m_window.x, m_window.y + first * itemHeight - m_scroll + k * itemHeight);
}

int Table::scrollAnimated(float target, float seconds)
{
    if (!m_pDataSource)
        return 0;
    if (target < 0.0f)
        target = 0.0f;
    if (target > getMaxPosition())
        target = getMaxPosition();
    float start = getPosition();
    float distance = target - start;
    if (std::fabs(distance) <= 0.1f)
        return 0;

    Application* app = Application::instance();
    uint64_t startCount = Zx::Clock::counter();
    uint64_t span = (uint64_t)((double)Zx::Clock::frequency() * (seconds > 0.0f ? seconds : 0.0f));
    // Without any time to take, or without a frame loop, the list jumps.
    if (span == 0 || !app) {
        setPosition(target);
        return 1;
    }
    uint64_t endCount = startCount + span;
    for (;;) {
        // The clock is read once per pass, so the pass that ends the loop has t at 1 and its frame
        // runs with the list on the target.
        uint64_t now = Zx::Clock::counter();
        double t = (double)(now - startCount) / (double)span;
        if (t > 1.0)
            t = 1.0;
        setPosition(start + (float)t * distance);
        app->runLoopIteration();
        if (now >= endCount)
            break;
    }
    return 1;
}

int Table::scrollToCursor(float seconds)
{
    if (m_cursor < 0 || m_cursor >= getNumItems())
        return 0;
    // Moves only as far as needed. At scroll 0 in a window of 300, item 4 with rows of 80 ends at
    // 400, so the target is 100; a row wholly in view causes no scroll.
    float top = getItemPosition(m_cursor);
    float bottom = getItemPosition(m_cursor + 1);
    if (top < getPosition())
        return scrollAnimated(top, seconds);
    if (bottom > getBottomPosition())
        return scrollAnimated(bottom - m_window.h, seconds);
    return 0;
}

void Table::refreshItem(int item)
{
    // An item without a row is skipped, as setPosition fills it when it scrolls in.
    if (Element* row = getElementAtIndex(item))
        m_pDataSource->updateItem(this, row, item);
}

void Table::setCursor(int i)
{
    if (i == m_cursor)
        return;
    int previous = m_cursor;
    // Stored before the refills, so a data source that asks for getCursor while filling either row
    // gets the new value.
    m_cursor = i;
    if (m_pDataSource) {
        refreshItem(previous);
        refreshItem(i);
    }
    if (m_pDelegate)
        m_pDelegate->onCursorChanged(this, previous);
}

void Table::focus(bool on)
{
    if (on == m_focused)
        return;
    m_focused = on;
    if (m_pDataSource)
        refreshItem(m_cursor);
}

void Table::updateAll()
{
    if (!m_pDataSource)
        return;
    for (int k = 0; k < (int)m_rows.size(); ++k)
        m_pDataSource->updateItem(this, m_rows[k], m_firstItem + k);
}

int Table::getItemAt(float x, float y) const
{
    if (!m_window.containsPoint(x, y))
        return -1;
    float itemHeight = getItemHeight();
    if (itemHeight <= 0.0f)
        return -1;
    // A short list hangs at the bottom of its window (negative scroll): the
    // space above its first row holds no item.
    float offset = m_scroll + y - m_window.y;
    if (offset < 0.0f)
        return -1;
    // With a scroll of 100, a window y of 50 and y = 120 the offset is 170, which is item 2 for
    // rows of 80.
    int i = (int)(offset / itemHeight);
    return i < getNumItems() ? i : -1;
}

Element* Table::getElementAtIndex(int i) const
{
    if (i < m_firstItem || i >= m_endItem)
        return nullptr;
    size_t k = (size_t)(i - m_firstItem);
    return k < m_rows.size() ? m_rows[k] : nullptr;
}

void Table::onUpdate()
{
    for (Element* row : m_rows)
        row->onUpdate();
}

void Table::onRender()
{
    for (Element* row : m_rows)
        row->onRender();
}

}  // namespace MyPsVitaGame
