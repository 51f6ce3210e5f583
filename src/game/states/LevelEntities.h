#pragma once
// What a level's entity list builds for the level, spot and daily runs.

namespace MyPsVitaGame {

class GameEntity;

namespace LevelEntities {

enum Counted { COUNT_NONE, COUNT_COLLECTABLE, COUNT_GAP_BONUS, COUNT_GRIND_BONUS };

// A new, loaded and placed entity of a level entity type, or null for a type
// that builds nothing (the tutorial's triggers among them). `counted` says
// which of the run record's totals it adds to.
GameEntity* build(int type, float x, float y, int stage, Counted* counted);

}  // namespace LevelEntities
}  // namespace MyPsVitaGame
