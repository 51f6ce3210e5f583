#pragma once
// The stack of navigation contexts. Its root context (no records) stays at
// the bottom, so there is always an active context.

#include <vector>

namespace MyPsVitaGame {

class MenuNavigationContext;

class MenuNavigationManager {
public:
    // 1 once the manager exists (also when it existed already), 0 on failure.
    static int initialize();
    static MenuNavigationManager* instance() { return s_pInstance; }
    static void shutdown();

    void activateContext(MenuNavigationContext* ctx);
    void deactivateContext(MenuNavigationContext* ctx);
    MenuNavigationContext* getActiveContext() const { return m_pActiveContext; }
    // Safe before initialize: null then.
    static MenuNavigationContext* activeContext();
    const std::vector<MenuNavigationContext*>& getContexts() const { return m_contexts; }

    virtual ~MenuNavigationManager();

private:
    MenuNavigationManager();
    MenuNavigationManager(const MenuNavigationManager&) = delete;
    MenuNavigationManager& operator=(const MenuNavigationManager&) = delete;
    int initializeInternal();

    static MenuNavigationManager* s_pInstance;

    std::vector<MenuNavigationContext*> m_contexts;
    MenuNavigationContext* m_pActiveContext;
    MenuNavigationContext* m_pRootContext;
};

}  // namespace MyPsVitaGame
