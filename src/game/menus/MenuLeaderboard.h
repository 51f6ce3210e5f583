#pragma once
// The leaderboard screen: a board's entries in two tabs (global, friends),
// each queried once per visit, with skip buttons and the mouse wheel. Opened
// from the menus and over play; back hands play its focus again.

#include <string>
#include <vector>

#include "Menu.h"
#include "ui/Element.h"
#include "ui/IDataSource.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/MenuNavigationContext.h"
#include "ui/Table.h"
#include "zx/input_filter.h"
#include "zx/network_manager.h"

namespace Zx {
class Bitmap;
}

namespace MyPsVitaGame {

class Button;
class TableContainer;

class MenuLeaderboard : public Menu, public Zx::IInputFilter, public IMenuNavigationDelegate {
public:
    enum Tab { TAB_GLOBAL = 0, TAB_FRIENDS = 1 };

    // One tab's list of entries.
    class DataSource : public IDataSource {
    public:
        DataSource() : m_pEntries(nullptr), m_myUserId(0) {}
        void setData(const std::vector<LeaderboardEntry>& entries, unsigned long long myUserId)
        {
            m_pEntries = &entries;
            m_myUserId = myUserId;
        }
        int getNumItems(const Table*) const override { return m_pEntries ? (int)m_pEntries->size() : 0; }
        float getItemHeight(const Table*) const override { return 50.0f; }
        void updateItem(Table* table, Element* row, int index) override;
        // Index of the first entry of the local player, or -1.
        int findMine() const;

        const std::vector<LeaderboardEntry>* m_pEntries;
        unsigned long long m_myUserId;
    };

    struct TableStuff {
        Table m_table;
        TableContainer* m_tableContainer = nullptr;
        DataSource m_dataSource;
        std::vector<LeaderboardEntry> m_entries;
        int m_loadState = 0;  // 0 not requested, 1 requested, 2 loaded, 3 failed
    };

    static const ZxRect g_window;

    static MenuLeaderboard* instance() { return &s_Instance; }

    void onActivate() override;
    void onUpdate() override;
    void onRender() override;
    void onDeactivate() override;

    void onMenuCallback(const std::string& name) override;
    void onButtonClicked(const std::string& name) override;
    void onElementHighlighted(const std::string& name, const std::string& previous) override;
    void onElementClick(const std::string& name, float x, float y, int isPress) override;
    // Wheel over the list scrolls it; (x, y) in canvas units.
    bool processMouseWheel(float x, float y, int wheelX, int wheelY) override;

    bool loadTableStuff(int board, NetworkManager::LeaderboardType type, TableStuff& tab);
    void setCurrentTab(Tab tab);
    TableStuff& getCurrentTableStuff() { return m_currentTab == TAB_FRIENDS ? m_friendsTable : m_globalTable; }
    Table& getCurrentTable() { return getCurrentTableStuff().m_table; }
    TableStuff& getTab(Tab tab) { return tab == TAB_FRIENDS ? m_friendsTable : m_globalTable; }
    Tab getCurrentTab() const { return m_currentTab; }
    Button* getTabButton(Tab tab) const { return tab == TAB_FRIENDS ? m_friendsTabButton : m_globalTabButton; }

    // Written by whoever opens the screen: the board and the two title texts.
    int m_boardId;
    std::string m_title;
    std::string m_subtitle;

private:
    MenuLeaderboard();
    MenuLeaderboard(const MenuLeaderboard&) = delete;
    MenuLeaderboard& operator=(const MenuLeaderboard&) = delete;
    void moveCursorTo(int item);

    static MenuLeaderboard s_Instance;

    Zx::Bitmap* m_scrollMask;
    Element m_root;
    Button* m_backButton;
    Button* m_globalTabButton;
    Button* m_friendsTabButton;
    Button* m_skipToTopButton;
    Button* m_skipToMeButton;
    Button* m_skipToBottomButton;
    MenuNavigationContext m_navigationContext;
    TableStuff m_globalTable;
    TableStuff m_friendsTable;
    Tab m_currentTab;
};

}  // namespace MyPsVitaGame
