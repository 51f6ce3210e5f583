// The level entity types and what each builds.
#include "LevelEntities.h"

#include "world/Birds.h"
#include "world/Bonus.h"
#include "world/Collectable.h"
#include "world/Crowds.h"
#include "world/Decal.h"
#include "world/GapBonus.h"
#include "world/GrindBonus.h"
#include "zx/math_tools.h"

namespace MyPsVitaGame {
namespace LevelEntities {

namespace {

// One row of the type table. The builder returns the entity loaded and placed, and ignores the
// stage where the type has no use for it.
struct Kind {
    int type;
    Counted counted;
    GameEntity* (*make)(float x, float y, int stage);
};

// Returns the concrete type, not the base pointer, so the builders can go on to call SetPos and
// SetAnimRow after onLoad.
template <typename T>
T* loaded(T* entity)
{
    entity->onLoad();
    return entity;
}

// The decal type is set before onLoad, so it is known while loading. This is why decals do not go
// through loaded(), which would load first.
Decal* decal(int decalType, float x, float y)
{
    Decal* d = new Decal();
    d->SetDecalType(decalType);
    d->onLoad();
    d->SetPos(x, y);
    return d;
}

// Looked up by type, not by position, so gaps are allowed: 6 to 18 have no row, and the tutorial
// builds 7 to 18 itself.
const Kind KINDS[] = {
    {0, COUNT_COLLECTABLE,
     [](float x, float y, int stage) -> GameEntity* {
         Collectable* e = loaded(new Collectable());
         e->SetPos(x, y);
         e->SetAnimRow(stage);
         return e;
     }},
    {1, COUNT_NONE,
     [](float x, float y, int stage) -> GameEntity* {
         Crowds* e = loaded(new Crowds());
         e->SetPos(x, y);
         e->SetAnimRow(stage);
         return e;
     }},
    {2, COUNT_GAP_BONUS,
     [](float x, float y, int) -> GameEntity* {
         GapBonus* e = loaded(new GapBonus());
         e->SetPos(x, y);
         return e;
     }},
    {3, COUNT_GRIND_BONUS,
     [](float x, float y, int) -> GameEntity* {
         GrindBonus* e = loaded(new GrindBonus());
         e->SetPos(x, y, 0.0f);
         return e;
     }},
    {4, COUNT_NONE,
     [](float x, float y, int stage) -> GameEntity* {
         Birds* e = loaded(new Birds());
         e->SetPos(x, y);
         e->SetSpeed();
         e->SetAnimRow(stage, Zx::MathTools::getRandomInRange(0, 2));
         return e;
     }},
    {5, COUNT_NONE, [](float x, float y, int) -> GameEntity* { return decal(1, x, y); }},
    {19, COUNT_NONE,
     [](float x, float y, int) -> GameEntity* {
         Bonus* e = loaded(new Bonus());
         e->SetPos(x, y, 0.0f);
         return e;
     }},
    {20, COUNT_NONE, [](float x, float y, int) -> GameEntity* { return decal(2, x, y); }},
};

}  // namespace

// Sets the count category in every case, so the caller can read it even after a null result; the
// pointer must not be null. Type 2 gives a GapBonus and COUNT_GAP_BONUS, type 9 gives null and
// COUNT_NONE. The caller owns the new entity.
GameEntity* build(int type, float x, float y, int stage, Counted* counted)
{
    *counted = COUNT_NONE;
    for (const Kind& kind : KINDS) {
        if (kind.type == type) {
            *counted = kind.counted;
            return kind.make(x, y, stage);
        }
    }
    return nullptr;
}

}  // namespace LevelEntities
}  // namespace MyPsVitaGame
