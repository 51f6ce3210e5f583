#include "AppStateGame.h"

#include "app/AppStateManager.h"

namespace MyPsVitaGame {

AppStateGame AppStateGame::s_Instance;

AppStateGame::AppStateGame() {}

void AppStateGame::onActivate()
{
    m_stateId = AppStateManager::STATE_GAME;
}

void AppStateGame::onDeactivate() {}

void AppStateGame::onUpdate() {}

void AppStateGame::onRender() {}

}  // namespace MyPsVitaGame
