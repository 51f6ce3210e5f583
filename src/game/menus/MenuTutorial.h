#pragma once
// The list of the eight tutorial lessons; a row's button starts its lesson in
// the tutorial state. The first visit queues the tutorial intro.

#include <string>

#include "Menu.h"
#include "ui/Element.h"
#include "ui/IDataSource.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/MenuNavigationContext.h"
#include "zx/input_filter.h"

namespace Zx {
class Bitmap;
}

namespace MyPsVitaGame {

class Button;
class Table;
class TableContainer;

class MenuTutorial : public Menu, public IMenuNavigationDelegate, public IDataSource, public Zx::IInputFilter {
public:
    static MenuTutorial* instance() { return &s_Instance; }

    static const int LESSONS = 8;
    static const float ITEM_HEIGHT;
    static const ZxRect scrollArea;

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void onMenuCallback(const std::string& name) override;
    void onButtonClicked(const std::string& name) override;
    void onElementHighlighted(const std::string& name, const std::string& previous) override;
    void onElementClick(const std::string& name, float x, float y, int isPress) override;

    int getNumItems(const Table*) const override { return LESSONS; }
    void updateItem(Table* table, Element* row, int index) override;
    float getItemHeight(const Table*) const override { return ITEM_HEIGHT; }

    // Wheel over the list scrolls it; (x, y) in canvas units.
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override;

    Table* getTable() const { return m_table; }
    MenuNavigationContext& getNavigationContext() { return m_navigationContext; }

private:
    MenuTutorial();
    MenuTutorial(const MenuTutorial&) = delete;
    MenuTutorial& operator=(const MenuTutorial&) = delete;
    void moveCursorTo(int item);

    static MenuTutorial s_Instance;

    Element m_root;
    Zx::Bitmap* m_scrollMask;
    Button* m_backButton;
    Table* m_table;
    TableContainer* m_tableContainer;
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
