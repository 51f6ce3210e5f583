#include "AppStateInfiniteMode.h"

#include "app/AppStateManager.h"

namespace MyPsVitaGame {

AppStateInfiniteMode AppStateInfiniteMode::s_Instance;

AppStateInfiniteMode::AppStateInfiniteMode() {}

void AppStateInfiniteMode::onActivate()
{
    m_stateId = AppStateManager::STATE_INFINITE;
}

void AppStateInfiniteMode::onDeactivate() {}

void AppStateInfiniteMode::onUpdate() {}

void AppStateInfiniteMode::onRender() {}

}  // namespace MyPsVitaGame
