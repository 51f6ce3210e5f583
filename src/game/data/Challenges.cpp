/*
 * Decides which challenges of the current level have just been met and records them in
 * DataRecording. onUpdate clears the list of new completions, takes the level from LevelPlayed and
 * runs checkChallenges, which tries the level's own conditions first and the two common score
 * challenges after them. The check methods are the building blocks for those conditions: they read
 * the run's record, and some also keep tallies in this object between calls. onReset clears those
 * tallies, while completed challenges stay in DataRecording.
 */
#include "Challenges.h"

#include <algorithm>

#include "ChallengesData.h"
#include "ChallengesPerLevel.h"
#include "DataRecording.h"
#include "LevelPlayed.h"
#include "ui/Element.h"
#include "ui/GUITools.h"
#include "ui/PopUpManager.h"
#include "zx/common.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

Challenges* Challenges::s_pInstance = nullptr;

namespace {

const unsigned kPopUpCell = 22;
const unsigned kLandingAnimations[] = {11, 12, 64, 65, 66};
const unsigned kSpinAnimations[] = {24, 25, 29, 30, 35, 36, 45, 46, 47, 48, 60, 61};
const unsigned kFirstTrickAnimation = 19;
const unsigned kLastTrickAnimation = 50;
const unsigned kGradePerfect = 1;

// Level 0 and anything from LEVELS upwards are refused, which keeps the per-level table lookups in
// range.
bool isCareerLevel(unsigned level)
{
    return level >= 1 && level < (unsigned)Challenges::LEVELS;
}

// Both sides are widened to long long, so a signed counter and an unsigned target compare by
// value. An unknown comparison fails.
bool compare(long long value, long long target, Challenges::Comparison cmp)
{
    switch (cmp) {
    case Challenges::AT_LEAST: return value >= target;
    case Challenges::AT_MOST: return value <= target;
    case Challenges::EXACTLY: return value == target;
    default: return false;
    }
}

template <size_t N>
bool contains(const unsigned (&set)[N], unsigned value)
{
    return std::find(set, set + N, value) != set + N;
}

// Dereferences without a test, so callers must know that the recording exists; onUpdate and
// checkChallenges test for it first.
DataRecording& record()
{
    return *DataRecording::instance();
}

bool finished()
{
    return record().m_levelFinished == 1;
}

bool comboEnded()
{
    return record().m_comboEnded == 1;
}

void queueFirstChallengePopUp(Lang::PopUpId id)
{
    PopUpManager::queueNotice(id, kPopUpCell);
}

}  // namespace

Challenges::Challenges()
    : m_lastLandingCount(0), m_perfectComboCount(0), m_minComboScoreCount(0), m_comboScoresCounted(0),
      m_comboLengthsCounted(0), m_currentLevel(0)
{
}

int Challenges::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new Challenges(); }, &Challenges::initializeInternal, &Challenges::shutdown) ? 1 : 0;
}

void Challenges::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

int Challenges::initializeInternal()
{
    onReset();
    return 1;
}

void Challenges::onReset()
{
    m_lastLandingCount = 0;
    m_perfectComboCount = 0;
    m_minComboScoreCount = 0;
    m_comboScoresCounted = 0;
    m_comboLengthsCounted = 0;
}

void Challenges::onUpdate()
{
    // Cleared before the early returns, so a call that stops there leaves an empty list and not
    // the previous call's completions.
    m_completedThisFrame.clear();
    LevelPlayed* levelPlayed = LevelPlayed::instance();
    if (!ZX_ASSERT(levelPlayed) || !ZX_ASSERT(DataRecording::instance()))
        return;
    m_currentLevel = levelPlayed->getCurrentLevel();
    if (!checkChallenges())
        return;

    DataRecording& data = record();
    if (DataRecording::isAmateurLevel(m_currentLevel))
        data.proLevelUnlocked(m_currentLevel);
    // Counted afresh instead of incremented, so two completions in one call still give the right
    // number.
    data.m_challengesCompleted[m_currentLevel] = data.countCompletedChallenges(m_currentLevel);
}

int Challenges::checkChallenges()
{
    // Only career levels have challenges; anything else would index past the tables.
    if (!isCareerLevel(m_currentLevel) || !DataRecording::instance())
        return 0;
    // When this reports a completion, the common challenges wait for the next call. A score target
    // reached at the same moment is picked up then.
    if (ChallengesPerLevel::checkLevel(*this, m_currentLevel))
        return 1;
    return checkCommonChallenges();
}

// Handles challenges 2 to 4; 0 and 1 belong to checkCommonChallenges. The level must be the
// current one, because the status is read for the argument but unlockChallenge writes it for
// m_currentLevel.
int Challenges::runLevelConditions(unsigned level)
{
    int completed = 0;
    for (unsigned c = 2; c <= 4; ++c) {
        ChallengesPerLevel::Condition condition = ChallengesPerLevel::condition(level, c);
        // Completed challenges are not evaluated again, and an empty table entry is passed over.
        if (!condition || record().getChallengeStatus(level, c) == 1)
            continue;
        if (condition(*this)) {
            unlockChallenge(c);
            completed = 1;
        }
    }
    return completed;
}

// The two tests are independent, so one call can complete both.
int Challenges::checkCommonChallenges()
{
    DataRecording& data = record();
    int completed = 0;
    if (data.getChallengeStatus(m_currentLevel, 0) != 1 &&
        checkScoreChallenge((unsigned)m_targetHighscores[m_currentLevel])) {
        unlockChallenge(0);
        completed = 1;
    }
    if (data.getChallengeStatus(m_currentLevel, 1) != 1 &&
        checkComboScoreChallenge((unsigned)m_targetComboScores[m_currentLevel])) {
        unlockChallenge(1);
        completed = 1;
    }
    return completed;
}

void Challenges::unlockChallenge(unsigned challenge)
{
    // The status is stored before checkAllChallengesComplete reads it; otherwise the last
    // challenge would still look open.
    record().setChallengeStatus(m_currentLevel, challenge);
    m_completedThisFrame.push_back(challenge);
    checkAllChallengesComplete();
}

void Challenges::checkAllChallengesComplete()
{
    DataRecording* data = DataRecording::instance();
    if (!data)
        return;
    // Starts at 1 because level 0 is not a career level and has nothing to complete. One open
    // challenge ends the search without touching the flag.
    for (int level = 1; level < LEVELS; ++level)
        for (int c = 0; c < CHALLENGES; ++c)
            if (data->getChallengeStatus(level, c) != 1)
                return;
    data->m_allChallengesComplete = 1;
}

void Challenges::checkFirstChallengeUnlocked()
{
    DataRecording* data = DataRecording::instance();
    if (!data)
        return;
    int amateur = 0;
    int pro = 0;
    // The conditional expression yields the variable itself, so the increment lands on either the
    // amateur or the pro count.
    for (int level = 0; level < LEVELS; ++level)
        for (int c = 0; c < CHALLENGES; ++c)
            if (data->getChallengeStatus(level, c) == 1)
                ++(DataRecording::isAmateurLevel(level) ? amateur : pro);

    // Two marks are kept: the first is set as soon as a completion is found, the second stops the
    // notice from being queued if it was already shown. The amateur and pro notices can both be
    // queued in one call.
    if (amateur > 0 && data->m_firstAmateurChallengeSeen == 0) {
        data->m_firstAmateurChallengeSeen = 1;
        if (data->m_popUpShown[2] == 0) {
            queueFirstChallengePopUp(Lang::POPUP_FIRST_CHALLENGE);
            data->m_popUpShown[2] = 1;
        }
    }
    if (pro > 0 && data->m_firstProChallengeSeen == 0) {
        data->m_firstProChallengeSeen = 1;
        if (data->m_popUpShown[3] == 0) {
            queueFirstChallengePopUp(Lang::POPUP_FIRST_PRO_CHALLENGE);
            data->m_popUpShown[3] = 1;
        }
    }
}

int Challenges::countAnimation(unsigned animation) const
{
    const std::vector<unsigned>& a = record().m_animations;
    return (int)std::count(a.begin(), a.end(), animation);
}

int Challenges::checkScoreChallenge(unsigned target)
{
    return (unsigned)record().m_score >= target;
}

int Challenges::checkComboScoreChallenge(unsigned target)
{
    if (!isCareerLevel(m_currentLevel))
        return 0;
    return (unsigned)record().m_bestCombo[m_currentLevel] >= target;
}

int Challenges::checkForGrinds(unsigned count, Comparison cmp)
{
    return finished() && compare(record().m_grindCount, count, cmp);
}

// A target of zero fails, although any count would satisfy it.
int Challenges::checkForLockGrind(unsigned count)
{
    return comboEnded() && record().m_lockedGrindCount >= (long long)count && count > 0;
}

// Looks at the latest landing and the latest combo length. With perfect at 0 the landing's grade
// is ignored, but a landing must still exist.
int Challenges::checkComboSizeAndLanding(int perfect, unsigned length)
{
    const DataRecording& data = record();
    if (data.m_landings.empty() || data.m_comboLengths.empty())
        return 0;
    if (perfect != 0 && data.m_landings.back().grade != kGradePerfect)
        return 0;
    return data.m_comboLengths.back() >= length;
}

// Tallies combos that end in a perfect landing across calls. The remembered list size keeps one
// combo from being counted again on later calls: at size 1 the tally becomes 1 and stays there
// until the list grows. It rises by at most one per call, so the equality test cannot skip past
// the target.
int Challenges::checkForPerfectCombos(unsigned count)
{
    const DataRecording& data = record();
    if (data.m_comboLengths.empty()) {
        m_comboLengthsCounted = 0;
    } else if (data.m_comboLengths.back() > 0 && !data.m_landings.empty() &&
               data.m_landings.back().grade == kGradePerfect && m_comboLengthsCounted != data.m_comboLengths.size()) {
        ++m_perfectComboCount;
        m_comboLengthsCounted = (unsigned)data.m_comboLengths.size();
    }
    return m_perfectComboCount == count;
}

// Works in two modes. With count 0 it waits for the end of the level and requires all combo scores
// to reach the minimum. Otherwise it tallies good combos as they arrive: with minimum 500, count 2
// and scores 600, 300, 700, the tally goes 1, 1, 2 and the third score succeeds.
int Challenges::checkMinimumComboScore(unsigned minimum, unsigned count)
{
    const std::vector<unsigned>& scores = record().m_comboScores;
    if (count == 0) {
        if (!finished() || scores.empty())
            return 0;
        for (unsigned s : scores)
            if (s < minimum)
                return 0;
        return 1;
    }
    // An unchanged list size means the latest score was already tallied.
    if (scores.empty() || scores.size() == m_comboScoresCounted)
        return 0;
    if (scores.back() >= minimum) {
        ++m_minComboScoreCount;
        m_comboScoresCounted = (unsigned)scores.size();
    }
    return m_minComboScoreCount >= count;
}

// Judged at the end of the level, since AT_MOST would hold from the first moment and EXACTLY could
// hold briefly on the way.
int Challenges::checkAnimations(unsigned count, GameData::AnimationName animation, Comparison cmp)
{
    return finished() && compare(countAnimation(animation), count, cmp);
}

// Does not wait for the end of the level: the grind count is judged as soon as the distance has
// been passed.
int Challenges::checkForDistanceAndGrinds(unsigned distance, unsigned count, Comparison cmp)
{
    return record().m_distance > (long long)distance && compare(record().m_grindCount, count, cmp);
}

// Same count as checkAnimations, but judged when a combo ends.
int Challenges::checkAnimationsCont(unsigned count, GameData::AnimationName animation, Comparison cmp)
{
    return comboEnded() && compare(countAnimation(animation), count, cmp);
}

// The two must be direct neighbours in the list, in this order.
int Challenges::checkTwoConsecutiveAnims(GameData::AnimationName first, GameData::AnimationName second)
{
    if (!comboEnded())
        return 0;
    const std::vector<unsigned>& a = record().m_animations;
    for (size_t i = 1; i < a.size(); ++i)
        if (a[i] == second && a[i - 1] == first)
            return 1;
    return 0;
}

// Compares entries two apart, so exactly one animation lies between trick and grind: 20, 11, 40
// matches trick 20 with grind 40, while 20, 40 does not.
int Challenges::checkTrickToGrind(GameData::AnimationName trick, GameData::AnimationName grind)
{
    if (!comboEnded())
        return 0;
    const std::vector<unsigned>& a = record().m_animations;
    for (size_t i = 2; i < a.size(); ++i)
        if (a[i] == grind && a[i - 2] == trick)
            return 1;
    return 0;
}

int Challenges::checkDifferentTricks(int count)
{
    if (!finished())
        return 0;
    bool seen[kLastTrickAnimation + 1] = {};
    int distinct = 0;
    // The range test also keeps the index inside seen, which has 51 entries. Animations 19, 19,
    // 50, 60 give 2: the repeat is ignored and 60 is out of range.
    for (unsigned a : record().m_animations)
        if (a >= kFirstTrickAnimation && a <= kLastTrickAnimation && !seen[a]) {
            seen[a] = true;
            ++distinct;
        }
    return distinct >= count;
}

int Challenges::checkAnimDidntPlay(GameData::AnimationName animation)
{
    return finished() && countAnimation(animation) == 0;
}

// Repeats count here, unlike in checkDifferentTricks.
int Challenges::checkspins(unsigned count, Comparison cmp)
{
    if (!finished())
        return 0;
    int spins = 0;
    for (unsigned a : record().m_animations)
        if (contains(kSpinAnimations, a))
            ++spins;
    return compare(spins, count, cmp);
}

// The score must be reached while the distance is still short of the limit; reaching the limit
// exactly is too late.
int Challenges::checkForDistanceAndScore(unsigned distance, unsigned score)
{
    return record().m_distance < (long long)distance && (unsigned)record().m_score >= score;
}

// Must be called throughout the stretch, because a landing is noticed only while it is the latest
// animation. With from 100 and to 200, a landing animation at 150 is recorded as touching the
// floor; past 200 the check succeeds if nothing was recorded. At exactly 100 or 200 neither part
// applies.
int Challenges::checkDistanceAndLandings(unsigned from, unsigned to)
{
    DataRecording& data = record();
    if (data.m_distance > (long long)from && data.m_distance < (long long)to && !data.m_animations.empty() &&
        contains(kLandingAnimations, data.m_animations.back()))
        data.recordTouchedFloor(1);
    return data.m_distance > (long long)to && data.m_touchedFloor == 0;
}

int Challenges::checkAllLandings(int same, unsigned grade)
{
    const std::vector<DataRecording::TrickAndLanding>& landings = record().m_landings;
    if (!finished() || landings.empty())
        return 0;
    // With same nonzero every landing must have the grade; with same 0 none may have it. The first
    // landing that breaks the rule decides.
    for (const DataRecording::TrickAndLanding& l : landings)
        if ((l.grade == grade) != (same != 0))
            return 0;
    return 1;
}

int Challenges::checkLastLanding(unsigned grade, unsigned count)
{
    const std::vector<DataRecording::TrickAndLanding>& landings = record().m_landings;
    if (!landings.empty() && landings.back().grade == grade)
        ++m_lastLandingCount;
    return m_lastLandingCount == count;
}

// An upper limit, so a finished level with no landings passes too.
int Challenges::checkNumberofLandings(unsigned count)
{
    return finished() && record().m_landings.size() <= count;
}

int Challenges::checkCollectables()
{
    const DataRecording& d = record();
    // The test for a total above zero keeps a level without collectables from passing on 0 of 0;
    // the two bonus checks below do the same.
    return finished() && d.m_collectablesCollected == d.m_collectablesTotal && d.m_collectablesTotal > 0;
}

int Challenges::checkGapBonuses()
{
    const DataRecording& d = record();
    return comboEnded() && d.m_gapBonusesCollected == d.m_gapBonusesTotal && d.m_gapBonusesTotal > 0;
}

int Challenges::checkGrindBonuses()
{
    const DataRecording& d = record();
    // Depends on neither the end of a combo nor the end of the level, so it succeeds as soon as
    // the last bonus is collected.
    return d.m_grindBonusesCollected == d.m_grindBonusesTotal && d.m_grindBonusesTotal > 0;
}

int Challenges::checkNoGrindAreas(unsigned block)
{
    const std::vector<unsigned>& blocks = record().m_grindBlocks;
    // Waits for the end, since the block could still be ground later; a level without grinds
    // passes.
    return finished() && std::find(blocks.begin(), blocks.end(), block) == blocks.end();
}

}  // namespace MyPsVitaGame
