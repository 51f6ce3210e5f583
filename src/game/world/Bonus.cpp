// Hidden bonus: its box is a tall column, so height does not matter. Only a
// career run remembers a found bonus and only a career run hides it again,
// so spots that share a level number keep theirs.

#include "Bonus.h"

#include "EntityLook.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "sound/SoundManager.h"

namespace MyPsVitaGame {

const unsigned Bonus::HIDDEN_BONUS_LEVELS[HIDDEN_BONUS_COUNT] = {5, 15, 30, 39, 44};

namespace {
const EntityLook LOOK = {62, 80.0f, 80.0f, 21, 0, 0, 4, 150, 20, -7000, 40, 8000};
const unsigned FOUND_VOICE = 197;

// The flag of the level played when this is a career run, else null.
int* careerFlag()
{
    DataRecording* record = DataRecording::instance();
    LevelPlayed* level = LevelPlayed::instance();
    if (!record || !level || !record->m_isCareerRun)
        return nullptr;
    const int index = Bonus::flagIndexOf(level->getCurrentLevel());
    return index < 0 ? nullptr : &record->m_hiddenBonusFound[index];
}
}  // namespace

int Bonus::flagIndexOf(unsigned level)
{
    for (unsigned i = 0; i < HIDDEN_BONUS_COUNT; ++i)
        if (HIDDEN_BONUS_LEVELS[i] == level)
            return (int)i;
    return -1;
}

void Bonus::onLoad()
{
    applyLook(*this, LOOK);
    clearMotion(*this);
}

void Bonus::SetPos(float x, float y, float speedX)
{
    m_posX = x - 40.0f;
    m_posY = y + 114.0f;
    m_speedX = speedX;
}

void Bonus::onUpdate()
{
    if (m_isDead)
        return;
    // Found in an earlier run: neither drawn nor collectable again. Being dead
    // does not keep the skater's probe off it, so it stops being collidable too.
    const int* found = careerFlag();
    if (found && *found) {
        m_isDead = 1;
        m_isCollidable = 0;
    }
    GameEntity::onUpdate();
}

void Bonus::onRender()
{
    renderUnlessDead(*this);
}

void Bonus::onCleanup()
{
    GameEntity::onCleanup();
}

int Bonus::onCollision(GameEntity*)
{
    if (SoundManager* sound = SoundManager::instance())
        sound->startVoice(FOUND_VOICE);
    m_isDead = 1;
    if (DataRecording* record = DataRecording::instance()) {
        record->BonusCollected();
        record->m_hiddenBonusEffect = 1;
    }
    if (int* found = careerFlag())
        *found = 1;
    return 1;
}

}  // namespace MyPsVitaGame
