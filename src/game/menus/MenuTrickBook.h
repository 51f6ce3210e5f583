#pragma once
// The trick book: every trick and grind with the inputs that perform it, in
// two tabs over one list, and an animated preview of the selected entry. The
// input pictures follow the device in use.

#include <string>

#include "Menu.h"
#include "skater/TrickPlayer.h"
#include "ui/Element.h"
#include "ui/IDataSource.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/MenuNavigationContext.h"
#include "zx/input_filter.h"

namespace Zx {
class Bitmap;
class Spritesheet;
}

namespace MyPsVitaGame {

class Button;
class Table;
class TableContainer;

class MenuTrickBook : public Menu, public IMenuNavigationDelegate, public IDataSource, public Zx::IInputFilter {
public:
    enum Tab { TAB_TRICKS = 0, TAB_GRINDS = 1 };

    static const int TRICK_ROWS = 27;
    static const int GRIND_ROWS = 11;
    // {trick id, animation, input 1, input 2, input 3}; -1 is no input.
    static const int tricks[TRICK_ROWS][5];
    static const int grinds[GRIND_ROWS][5];
    static const ZxRect scrollArea;

    static MenuTrickBook* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void onMenuCallback(const std::string& name) override;
    void onButtonClicked(const std::string& name) override;
    void onElementHighlighted(const std::string& name, const std::string& previous) override;
    void onElementClick(const std::string& name, float x, float y, int isPress) override;

    int getNumItems(const Table* table) const override;
    void updateItem(Table* table, Element* row, int index) override;
    float getItemHeight(const Table*) const override { return 100.0f; }

    // Over the list the wheel is taken; its steps are made in the next update.
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override;

    void updateControllerSprite();
    Table* getCurrentTable() const;
    void updateTrickPlayer();
    void setActiveTab(Tab tab);

    Tab getActiveTab() const { return m_activeTab; }
    Table* getTable(Tab tab) const { return tab == TAB_GRINDS ? m_grindsTable : m_tricksTable; }
    const Zx::Spritesheet* getControllerSheet() const { return m_controllerSheet; }
    TrickPlayer& getTrickPlayer() { return m_trickPlayer; }
    Button* getTabButton(Tab tab) const { return tab == TAB_GRINDS ? m_grindsTabButton : m_tricksTabButton; }

private:
    MenuTrickBook();
    MenuTrickBook(const MenuTrickBook&) = delete;
    MenuTrickBook& operator=(const MenuTrickBook&) = delete;
    // Moves the current list's cursor, with its scroll or the 100 ms wait.
    void stepCursorTo(int target);

    static MenuTrickBook s_Instance;

    TrickPlayer m_trickPlayer;
    Zx::Bitmap* m_scrollMask;
    Element m_root;
    const Zx::Spritesheet* m_controllerSheet;
    Button* m_backButton;
    Button* m_tricksTabButton;
    Button* m_grindsTabButton;
    TableContainer* m_tricksContainer;
    TableContainer* m_grindsContainer;
    Table* m_tricksTable;
    Table* m_grindsTable;
    Tab m_activeTab;
    MenuNavigationContext m_navigationContext;
    // Wheel steps waiting for the update: below 0 up, above 0 down.
    int m_pendingWheelSteps;
    unsigned m_activation;
};

}  // namespace MyPsVitaGame
