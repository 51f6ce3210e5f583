// World steps shared by the play states.
#include "PlayWorld.h"

#include <cstdio>

#include "data/DataRecording.h"
#include "hud/GUI.h"
#include "skater/Player.h"
#include "world/GameEntity.h"

namespace MyPsVitaGame {
namespace PlayWorld {

void updateEntities()
{
    std::vector<GameEntity*>& list = GameEntity::m_entityList;
    // Walks by index and reads the size each time, because an onUpdate that adds an entity may
    // move the vector's storage and would break an iterator.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i])
            list[i]->onUpdate();
    }
}

void dispatchCollisions()
{
    std::vector<GameEntityCol>& pairs = GameEntityCol::m_entityColList;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // Both pointers are copied before the calls, so a handler that adds a pair and moves the
        // storage does no harm. Pairs added that way are handled in this pass too.
        GameEntity* a = pairs[i].first;
        GameEntity* b = pairs[i].second;
        if (a && b && a->onCollision(b))
            b->onCollision(a);
    }
    pairs.clear();
}

void renderEntities()
{
    // Draws in list order, later entries over earlier ones. The list must not change during this
    // loop.
    for (GameEntity* entity : GameEntity::m_entityList) {
        if (entity)
            entity->onRender();
    }
}

void copyStance(const Player& player)
{
    GUI* gui = GUI::instance();
    DataRecording* rec = DataRecording::instance();
    if (!gui || !rec)
        return;
    // The longest prefix, "Switch ", fits with its terminator.
    snprintf(gui->m_stanceText, sizeof(gui->m_stanceText), "%s", player.getStanceChars(rec->m_stance));
}

// The world list may still point at these entities, so callers empty it first.
void deleteOwned(std::vector<GameEntity*>& owned)
{
    for (GameEntity* entity : owned)
        delete entity;
    owned.clear();
}

void releaseWorld(std::vector<GameEntity*>& owned, Player& player)
{
    // Cleanup needs the entities alive, so it runs before the lists are emptied and the owned ones
    // deleted.
    for (GameEntity* entity : GameEntity::m_entityList) {
        if (entity)
            entity->onCleanup();
    }
    GameEntity::m_entityList.clear();
    GameEntityCol::m_entityColList.clear();
    deleteOwned(owned);
    // Trails, particles and the loose board belong to the skater's run.
    player.resetPlayer();
}

}  // namespace PlayWorld
}  // namespace MyPsVitaGame
