// The twelve achievements, tested against the progress and the last run.

#include <cstddef>

#include "DataRecording.h"

namespace MyPsVitaGame {

namespace {

// The values serve both as indices into m_trophyUnlocked and as the ids given to NetworkManager,
// so they cannot be renumbered on one side alone.
enum Trophy {
    TROPHY_ALL_RAD = 0,
    TROPHY_ALL_PRO = 1,
    TROPHY_SPOT_SCORE = 2,
    TROPHY_COMBO_SCORE = 3,
    TROPHY_ALL_AMATEUR = 4,
    TROPHY_VARIETY = 5,
    TROPHY_SECRET_SPOTS = 6,
    TROPHY_PERFECT_LANDINGS = 7,
    TROPHY_LOCKED_GRINDS = 8,
    TROPHY_SPOT_SCORES = 9,
    TROPHY_COMBO_LENGTH = 10,
    TROPHY_SPIN_DEGREES = 11
};

// Counted in trick-and-stance pairs, so the same trick in two stances counts twice.
const unsigned kVarietyNeeded = 100;

// Every challenge of the amateur (or pro) levels is completed.
bool allChallengesOf(const DataRecording& d, bool amateur)
{
    // Entry 0 is left out here, as it is in checkAllLevelsBeatOnRad.
    for (int level = 1; level < DataRecording::LEVELS; ++level) {
        if (DataRecording::isAmateurLevel(level) != amateur)
            continue;
        for (int c = 0; c < DataRecording::CHALLENGES; ++c)
            if (d.m_challengeStatus[level][c] == 0)
                return false;
    }
    return true;
}

// N is deduced from the array itself, so the count follows a resized member. Entries are tested
// against zero, not summed: a flag of 3 still counts once.
template <size_t N>
unsigned countSet(const int (&flags)[N])
{
    unsigned n = 0;
    for (int f : flags)
        if (f != 0)
            ++n;
    return n;
}

}  // namespace

void DataRecording::unlockTrophy(int id)
{
    m_trophyUnlocked[id] = 1;
    NetworkManager::unlockTrophy(id);
}

// Unlocks the trophy for every entry at or above the threshold.
int DataRecording::unlockForEachEntry(const std::vector<unsigned>& list, unsigned threshold, int id)
{
    int found = 0;
    for (unsigned value : list)
        if (value >= threshold) {
            // The loop does not stop at the first hit, so three matching entries request the same
            // unlock three times.
            unlockTrophy(id);
            found = 1;
        }
    return found;
}

int DataRecording::checkAllLevelsBeatOnRad()
{
    for (int level = 1; level < LEVELS; ++level)
        if (m_levelBeatenRad[level] == 0)
            return 0;
    unlockTrophy(TROPHY_ALL_RAD);
    return 1;
}

// Passing false tests the levels that are not amateur ones; one challenge left at status 0 is
// enough to refuse.
int DataRecording::checkAllLevelsBeatOnPro()
{
    if (!allChallengesOf(*this, false))
        return 0;
    unlockTrophy(TROPHY_ALL_PRO);
    return 1;
}

// Needs a spot run, and a score equal to the limit passes too. The cast keeps a score past 2^31,
// which is negative as an int, above the limit.
int DataRecording::checkSpotScoreIsBiggerThan(unsigned score)
{
    if (!m_isSpotRun || (unsigned)m_score < score)
        return 0;
    unlockTrophy(TROPHY_SPOT_SCORE);
    return 1;
}

// Outside a career run the combo list is not looked at. Within one, a single combo at or above the
// limit is enough.
int DataRecording::checkComboScoreIsBiggerThan(unsigned score)
{
    if (!m_isCareerRun)
        return 0;
    return unlockForEachEntry(m_comboScores, score, TROPHY_COMBO_SCORE);
}

int DataRecording::checkBeatAmateur()
{
    if (!allChallengesOf(*this, true))
        return 0;
    unlockTrophy(TROPHY_ALL_AMATEUR);
    return 1;
}

int DataRecording::checkVarietyAllTricks()
{
    if (countSet(m_trickVariety) < kVarietyNeeded)
        return 0;
    unlockTrophy(TROPHY_VARIETY);
    return 1;
}

int DataRecording::checkSecretSpots()
{
    if (countSet(m_hiddenBonusFound) < 5)
        return 0;
    unlockTrophy(TROPHY_SECRET_SPOTS);
    return 1;
}

int DataRecording::checkNumberOfPerfectLandings(unsigned count)
{
    if ((unsigned)m_perfectLandingsTotal < count)
        return 0;
    unlockTrophy(TROPHY_PERFECT_LANDINGS);
    return 1;
}

// Adds this run's new grinds to the lifetime total before testing it. With a total of 990 and 6
// grinds in the run, the first check makes 996; if the run has reached 8 by the second check, only
// 2 more are added, giving 998.
int DataRecording::checkNumberOfLockedGrinds(unsigned count)
{
    // Only the run's grinds not yet counted: the check may run twice per run.
    m_lockedGrindsTotal += m_lockedGrindCount - m_lockedGrindsAddedThisRun;
    // Stored before the early return, since the grinds were added to the total even when the
    // threshold is not met.
    m_lockedGrindsAddedThisRun = m_lockedGrindCount;
    if ((unsigned)m_lockedGrindsTotal < count)
        return 0;
    unlockTrophy(TROPHY_LOCKED_GRINDS);
    return 1;
}

int DataRecording::checkScoreInSpots(unsigned count)
{
    unsigned scored = 0;
    // Unsigned like every achievement comparison: a score past 2^31 counts too.
    for (int s : m_bestSpotScore)
        if ((unsigned)s > 0u)
            ++scored;
    if (scored < count)
        return 0;
    unlockTrophy(TROPHY_SPOT_SCORES);
    return 1;
}

// Tests the entries of m_comboLengths one by one and does not add them up: lengths 10 and 15 do
// not satisfy a limit of 25.
int DataRecording::checkComboMultiplier(unsigned length)
{
    return unlockForEachEntry(m_comboLengths, length, TROPHY_COMBO_LENGTH);
}

// Each entry of m_spins has to reach the limit by itself; two spins of 360 do not make 540.
int DataRecording::checkDegreesInSpins(unsigned degrees)
{
    return unlockForEachEntry(m_spins, degrees, TROPHY_SPIN_DEGREES);
}

void DataRecording::checkTrophies()
{
    struct Check {
        int id;
        int (*run)(DataRecording& d);
    };
    // Lambdas without captures convert to plain function pointers, so the table can be static and
    // the object is passed in as d. The limits of the individual trophies are set here.
    static const Check checks[] = {
        {TROPHY_ALL_RAD, [](DataRecording& d) { return d.checkAllLevelsBeatOnRad(); }},
        {TROPHY_ALL_PRO, [](DataRecording& d) { return d.checkAllLevelsBeatOnPro(); }},
        {TROPHY_SPOT_SCORE, [](DataRecording& d) { return d.checkSpotScoreIsBiggerThan(2000000); }},
        {TROPHY_COMBO_SCORE, [](DataRecording& d) { return d.checkComboScoreIsBiggerThan(2000000); }},
        {TROPHY_ALL_AMATEUR, [](DataRecording& d) { return d.checkBeatAmateur(); }},
        {TROPHY_VARIETY, [](DataRecording& d) { return d.checkVarietyAllTricks(); }},
        {TROPHY_SECRET_SPOTS, [](DataRecording& d) { return d.checkSecretSpots(); }},
        {TROPHY_PERFECT_LANDINGS, [](DataRecording& d) { return d.checkNumberOfPerfectLandings(1000); }},
        {TROPHY_LOCKED_GRINDS, [](DataRecording& d) { return d.checkNumberOfLockedGrinds(1000); }},
        {TROPHY_SPOT_SCORES, [](DataRecording& d) { return d.checkScoreInSpots(25); }},
        {TROPHY_COMBO_LENGTH, [](DataRecording& d) { return d.checkComboMultiplier(25); }},
        {TROPHY_SPIN_DEGREES, [](DataRecording& d) { return d.checkDegreesInSpins(540); }},
    };
    // Trophies already unlocked are skipped along with their side effects: once the locked grind
    // trophy is held, this loop no longer adds to m_lockedGrindsTotal. The results of the checks
    // are not used, as they unlock on their own.
    for (const Check& c : checks)
        if (!NetworkManager::isTrophyUnlocked(c.id))
            c.run(*this);
}

}  // namespace MyPsVitaGame
