#pragma once
// A vertical list of equal-height rows shown through a fixed window by
// recycling a small pool of row elements filled by an IDataSource.

#include <vector>

#include "Element.h"
#include "zx/rect.h"

namespace MyPsVitaGame {

class IDataSource;
class ITableDelegate;

class Table {
public:
    Table();
    virtual ~Table();

    void initialize(const ZxRect& window, IDataSource* source, ITableDelegate* delegate);

    void setPosition(float scroll);
    float getPosition() const;
    float getMaxPosition() const;
    float getItemPosition(int i) const;
    float getBottomPosition() const { return m_scroll + m_window.h; }
    float getScroll() const { return m_scroll; }

    // Blocking: runs whole frames until the list stands on the target.
    int scrollAnimated(float target, float seconds);
    int scrollToCursor(float seconds);

    void setCursor(int i);
    int getCursor() const { return m_cursor; }
    void focus(bool on);
    void blur() { focus(false); }
    bool isFocused() const { return m_focused; }

    void updateAll();
    // -1 outside the rows.
    int getItemAt(float x, float y) const;
    Element* getElementAtIndex(int i) const;
    int getNumItems() const;
    float getItemHeight() const;
    int getSlotCount() const { return m_slotCount; }
    int getFirstItem() const { return m_firstItem; }
    int getEndItem() const { return m_endItem; }
    const ZxRect& getWindow() const { return m_window; }

    void onUpdate();
    void onRender();

private:
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    void releaseRows();
    void refreshItem(int item);

    IDataSource* m_pDataSource;
    ITableDelegate* m_pDelegate;
    // Rows are heap elements: a row's address stays valid however the pool is handled.
    std::vector<Element*> m_rowPool;
    std::vector<Element*> m_rows;
    int m_slotCount;
    ZxRect m_window;
    float m_scroll;
    int m_firstItem;
    int m_endItem;
    int m_cursor;
    bool m_focused;
};

}  // namespace MyPsVitaGame
