#pragma once
// Told of every cursor change of a scrolling list.

namespace MyPsVitaGame {

class Table;

class ITableDelegate {
public:
    virtual void onCursorChanged(Table* table, int previous) = 0;

protected:
    ~ITableDelegate() = default;
};

}  // namespace MyPsVitaGame
