// The daily challenge launcher: the level of the day from the 51-day cycle,
// its theme, and the switch into the daily challenge state.

#include "MenuDailyGrind.h"

#include "app/AppStateManager.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "hud/GUI.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

MenuDailyGrind MenuDailyGrind::s_Instance;

MenuDailyGrind::MenuDailyGrind() {}

int MenuDailyGrind::levelOfDay(unsigned days)
{
    return GameData::DAILY_GRIND_LEVEL_INDEXES[days % 51];
}

void MenuDailyGrind::onActivate()
{
    // Back over a running daily run (from the trick book or the leaderboard):
    // a reset here would zero its score and run its end step again.
    if (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_DAILY_GRIND)
        return;
    const unsigned days = (unsigned)NetworkManager::getDaysSinceLaunch();
    if (LevelPlayed* level = LevelPlayed::instance()) {
        level->setCurrentLevel((unsigned)levelOfDay(days));
        level->setLevelTheme((unsigned)level->getStageIndex(-1));
    }
    if (GUI* gui = GUI::instance())
        gui->onReset();
    AppStateManager::setActiveState(AppStateManager::STATE_DAILY_GRIND);
}

void MenuDailyGrind::onUpdate() {}

void MenuDailyGrind::onRender() {}

void MenuDailyGrind::onDeactivate() {}

}  // namespace MyPsVitaGame
