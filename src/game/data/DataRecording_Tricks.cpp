// Tricks, animations and combo bests as the skater and the scoring record them.

#include <algorithm>

#include "DataRecording.h"
#include "LevelPlayed.h"
#include "game_data.h"
#include "app/AppStateManager.h"
#include "skater/PlayerTrick.h"

namespace MyPsVitaGame {

namespace {
// Ids 1..32 in stances 0..3 fill 32 * 4 = 128 flags; trick 32 in stance 3 takes the last index, 3
// * 32 + 32 - 1 = 127.
const int kVarietyTrickCount = 32;
const unsigned kStances = 4;
const int kVarietyTrophy = 5;
}  // namespace

float DataRecording::trickRepeatFactor(const std::vector<unsigned>& animations)
{
    // Each earlier use of the same animation in the run costs 2%, down to 75%.
    float uses = animations.empty() ? 0.0f : (float)std::count(animations.begin(), animations.end(), animations.back());
    // The count includes the newest entry itself, so a first use gives 0.98, 12 uses give 0.76 and
    // from 13 on the floor of 0.75 holds. An empty list gives 1.
    return std::max(1.0f - uses / 50.0f, 0.75f);
}

void DataRecording::recordTrick(unsigned trickId, unsigned stance)
{
    // Trick and stance share one number: trick 5 in stance 2 is stored as 5 + 104 = 109.
    m_comboTricks.push_back(trickId + 52 * stance);
    // The factor follows the last recorded animation, not trickId.
    float factor = trickRepeatFactor(m_animations);
    if (!NetworkManager::isTrophyUnlocked(kVarietyTrophy) && trickId >= 1 && trickId <= (unsigned)kVarietyTrickCount &&
        stance < kStances)
        m_trickVariety[stance * kVarietyTrickCount + trickId - 1] = 1;
    GameData* data = GameData::instance();
    // Without game data or a matching trick, m_trickValue keeps its previous value.
    if (PlayerTrick* trick = data ? data->getTricks(trickId) : nullptr)
        m_trickValue = trick->scoreModifier * factor;
}

void DataRecording::recordAnimation(unsigned animation)
{
    // Back-to-back repeats are stored once, so they do not lower the repeat factor; the event
    // below is raised even then.
    if (m_animations.empty() || m_animations.back() != animation)
        m_animations.push_back(animation);
    m_animationChangedEvent = 1;
    GameData* data = GameData::instance();
    m_currentAnimation = data ? data->getAnimation(animation) : nullptr;
}

void DataRecording::setHighComboScore(unsigned score)
{
    LevelPlayed* level = LevelPlayed::instance();
    if (AppStateManager::getActiveStateIndex() != AppStateManager::STATE_GAME || !level)
        return;
    unsigned current = level->getCurrentLevel();
    if (current < (unsigned)LEVELS && score > (unsigned)m_bestCombo[current])
        m_bestCombo[current] = (int)score;
}

}  // namespace MyPsVitaGame
