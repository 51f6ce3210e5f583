#include "AppStateSpots.h"

#include "app/AppStateManager.h"

namespace MyPsVitaGame {

AppStateSpots AppStateSpots::s_Instance;

AppStateSpots::AppStateSpots() {}

void AppStateSpots::onActivate()
{
    m_stateId = AppStateManager::STATE_SPOTS;
}

void AppStateSpots::onDeactivate() {}

void AppStateSpots::onUpdate() {}

void AppStateSpots::onRender() {}

}  // namespace MyPsVitaGame
