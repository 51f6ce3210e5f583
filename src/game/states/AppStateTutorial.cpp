#include "AppStateTutorial.h"

#include "app/AppStateManager.h"

namespace MyPsVitaGame {

AppStateTutorial AppStateTutorial::s_Instance;

AppStateTutorial::AppStateTutorial() {}

void AppStateTutorial::onActivate()
{
    m_stateId = AppStateManager::STATE_TUTORIAL;
}

void AppStateTutorial::onDeactivate() {}

void AppStateTutorial::onUpdate() {}

void AppStateTutorial::onRender() {}

}  // namespace MyPsVitaGame
