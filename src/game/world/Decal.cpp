// Decal: one random cell of the stage's prop sheet, fixed, except in the
// last stage, whose props loop their animation.

#include "Decal.h"

#include "EntityLook.h"
#include "data/LevelPlayed.h"
#include "zx/math_tools.h"

namespace MyPsVitaGame {

namespace {

const int ANIMATED_STAGE = 4;

// The random cell runs along a row (column 0..last) or down a column (row 0..last).
struct PropLook {
    unsigned sheet;
    float width, height;
    int lastCell;
    bool alongRow;
    int frames, frameMs;
};
const PropLook PROPS[] = {
    {38, 40.0f, 40.0f, 12, true, 1, 60},   {70, 20.0f, 40.0f, 11, true, 1, 60},
    {77, 160.0f, 20.0f, 6, false, 1, 60},  {63, 60.0f, 60.0f, 9, true, 1, 60},
    {64, 80.0f, 80.0f, 3, false, 4, 200},
};
// The second kind of prop exists only in the last stage.
const PropLook PROP_B = {71, 160.0f, 80.0f, 5, false, 6, 200};

int stage()
{
    LevelPlayed* level = LevelPlayed::instance();
    return level ? level->getStageIndex(-1) : 0;
}

}  // namespace

void Decal::onLoad()
{
    const int s = stage();
    const PropLook& prop =
        s == ANIMATED_STAGE && m_decalType == 2 ? PROP_B : PROPS[s >= 0 && s <= ANIMATED_STAGE ? s : 0];
    const int cell = Zx::MathTools::getRandomInRange(0, prop.lastCell);
    m_animRow = prop.alongRow ? 0 : cell;
    const EntityLook look = {prop.sheet, prop.width, prop.height, 19, 2, prop.alongRow ? cell : 0,
                             prop.frames, prop.frameMs, 0, 0, 0, 0};
    applyLook(*this, look);
}

void Decal::SetPos(float x, float y)
{
    m_posX = x;
    m_posY = y + (stage() == 1 ? 177.0f : 174.0f);
}

void Decal::onUpdate()
{
    if (stage() == ANIMATED_STAGE)
        GameEntity::onUpdate();
}

void Decal::onRender()
{
    GameEntity::onRender();
}

void Decal::onCleanup()
{
    GameEntity::onCleanup();
}

}  // namespace MyPsVitaGame
