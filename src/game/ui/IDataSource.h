#pragma once
// Where a scrolling list takes its rows from.

namespace MyPsVitaGame {

class Element;
class Table;

class IDataSource {
public:
    virtual int getNumItems(const Table* table) const = 0;
    // Fills or refreshes the row element of item index. Anything added to
    // the row must be added as owned to be freed with it.
    virtual void updateItem(Table* table, Element* row, int index) = 0;
    virtual float getItemHeight(const Table* table) const = 0;

protected:
    ~IDataSource() = default;
};

}  // namespace MyPsVitaGame
