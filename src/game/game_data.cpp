/*
 * Creates and destroys the single GameData object; repeated initialize calls succeed without
 * effect, and a failed setup deletes it, so instance() is null again.
 */
#include "game_data.h"

#include "zx/common.h"

namespace MyPsVitaGame {

GameData* GameData::s_pInstance = nullptr;

int GameData::initialize()
{
    if (s_pInstance)
        return 1;
    s_pInstance = new GameData();
    if (!ZX_ASSERT(s_pInstance))
        return 0;
    if (!s_pInstance->initializeInternal()) {
        shutdown();
        return 0;
    }
    return 1;
}

int GameData::initializeInternal() { return 1; }

void GameData::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

}  // namespace MyPsVitaGame
