/*
 * Keeps a stack of contexts and treats the last one as active. Activating moves a context to the
 * top, and deactivating removes it and hands input back to the one below.
 */
#include "MenuNavigationManager.h"

#include <algorithm>

#include "MenuNavigationContext.h"
#include "zx/common.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

MenuNavigationManager* MenuNavigationManager::s_pInstance = nullptr;

MenuNavigationManager::MenuNavigationManager() : m_pActiveContext(nullptr), m_pRootContext(nullptr) {}

MenuNavigationManager::~MenuNavigationManager()
{
    // Only the root is owned. Other contexts must be deactivated before they are destroyed, or the
    // stack keeps a dangling pointer.
    delete m_pRootContext;
}

int MenuNavigationManager::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new MenuNavigationManager(); }, &MenuNavigationManager::initializeInternal, &MenuNavigationManager::shutdown) ? 1 : 0;
}

int MenuNavigationManager::initializeInternal()
{
    // The root is pushed without onActivate: it never counts as active.
    m_pRootContext = new MenuNavigationContext(nullptr);
    m_contexts.push_back(m_pRootContext);
    m_pActiveContext = m_pRootContext;
    return 1;
}

void MenuNavigationManager::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

MenuNavigationContext* MenuNavigationManager::activeContext()
{
    return s_pInstance ? s_pInstance->m_pActiveContext : nullptr;
}

void MenuNavigationManager::activateContext(MenuNavigationContext* ctx)
{
    if (!ctx)
        return;
    // Removing first keeps a context from standing in the stack twice; activating it again just
    // moves it to the top.
    deactivateContext(ctx);
    m_contexts.push_back(ctx);
    m_pActiveContext = ctx;
    ctx->onActivate();
}

void MenuNavigationManager::deactivateContext(MenuNavigationContext* ctx)
{
    if (!ctx)
        return;
    // With root, A, B on the stack, removing A leaves B active, while removing B makes A active
    // without a new onActivate call.
    if (ctx != m_pRootContext)
        m_contexts.erase(std::remove(m_contexts.begin(), m_contexts.end(), ctx), m_contexts.end());
    m_pActiveContext = m_contexts.empty() ? nullptr : m_contexts.back();
    ctx->onDeactivate();
}

}  // namespace MyPsVitaGame
