#include "AppStateDailyGrind.h"

#include "app/AppStateManager.h"

namespace MyPsVitaGame {

AppStateDailyGrind AppStateDailyGrind::s_Instance;

AppStateDailyGrind::AppStateDailyGrind() {}

void AppStateDailyGrind::onActivate()
{
    m_stateId = AppStateManager::STATE_DAILY_GRIND;
}

void AppStateDailyGrind::onDeactivate() {}

void AppStateDailyGrind::onUpdate() {}

void AppStateDailyGrind::onRender() {}

}  // namespace MyPsVitaGame
