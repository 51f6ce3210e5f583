#pragma once
// Puts a scrolling list into an element tree.

#include "Element.h"

namespace MyPsVitaGame {

class Table;

class TableContainer : public Element {
public:
    TableContainer(Table* table, int owns);
    ~TableContainer() override;

    void onUpdate() override;
    void onRender() override;

    Table* m_pTable;
    int m_ownsTable;

private:
    TableContainer(const TableContainer&) = delete;
    TableContainer& operator=(const TableContainer&) = delete;
};

}  // namespace MyPsVitaGame
