/*
 * Passes an element's update and render on to a Table after the element's own, rendering it only
 * while visible, and deletes it at the end if m_ownsTable is set.
 */
#include "TableContainer.h"

#include "Table.h"

namespace MyPsVitaGame {

TableContainer::TableContainer(Table* table, int owns) : Element(), m_pTable(table), m_ownsTable(owns) {}

TableContainer::~TableContainer()
{
    if (m_ownsTable)
        delete m_pTable;
    m_pTable = nullptr;
}

void TableContainer::onUpdate()
{
    Element::onUpdate();
    if (m_pTable)
        m_pTable->onUpdate();
}

void TableContainer::onRender()
{
    Element::onRender();
    if (m_visible && m_pTable)
        m_pTable->onRender();
}

}  // namespace MyPsVitaGame
