// The level entity types and what each builds; the pickups and the scenery
// come with the world's entities.
#include "LevelEntities.h"

namespace MyPsVitaGame {
namespace LevelEntities {

GameEntity* build(int, float, float, int, Counted* counted)
{
    *counted = COUNT_NONE;
    return nullptr;
}

}  // namespace LevelEntities
}  // namespace MyPsVitaGame
