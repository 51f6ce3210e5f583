// Combo scoring from the run record's one-frame trick and combo flags.

#include "ScoreCalculator.h"

#include <climits>

#include "data/DataRecording.h"
#include "data/LevelPlayed.h"

namespace MyPsVitaGame {

const float ScoreCalculator::PERFECT_LAND_MODIFIER = 2.0f;
const float ScoreCalculator::SICK_LAND_MODIFIER = 1.5f;
const float ScoreCalculator::NORMAL_LAND_MODIFIER = 1.0f;
const float ScoreCalculator::SKETCHY_LAND_MODIFIER = 0.75f;
const float ScoreCalculator::SLOPPY_LAND_MODIFIER = 0.01f;
const float ScoreCalculator::BASIC_LAND_MODIFIER = 0.25f;
// Used as a multiplier in the combo formula, despite its name.
const float ScoreCalculator::SCORE_DENOMINATOR = 18.0f;

namespace {
// Grade 0 (a failed RAD landing) takes no factor at all.
float gradeFactor(unsigned grade)
{
    // Indexed directly by grade, so callers must pass 0 to 5; calculateComboScoreWithModifiers
    // filters out higher grades beforehand.
    static const float factors[6] = {1.0f,
                                     ScoreCalculator::PERFECT_LAND_MODIFIER,
                                     ScoreCalculator::SICK_LAND_MODIFIER,
                                     ScoreCalculator::NORMAL_LAND_MODIFIER,
                                     ScoreCalculator::SKETCHY_LAND_MODIFIER,
                                     ScoreCalculator::SLOPPY_LAND_MODIFIER};
    return factors[grade];
}

// With no landing recorded this gives 0, whose factor is 1.
unsigned lastGrade(const DataRecording& record)
{
    return record.m_landings.empty() ? 0u : record.m_landings.back().grade;
}

unsigned lastComboLength(const DataRecording& record)
{
    return record.m_comboLengths.empty() ? 0u : record.m_comboLengths.back();
}
}  // namespace

ScoreCalculator::ScoreCalculator()
    : m_trickScore(0.0f), m_totalScore(0), m_comboScore(0.0f), m_bestComboScore(0.0f), m_bestComboTrickCount(0.0f),
      m_bestComboLanding(0), m_comboSum(0.0f)
{
}

void ScoreCalculator::onReset()
{
    m_trickScore = 0.0f;
    m_totalScore = 0;
    m_comboScore = 0.0f;
    m_bestComboScore = 0.0f;
    m_bestComboTrickCount = 0.0f;
    m_bestComboLanding = 0;
    m_comboSum = 0.0f;
    m_trickScores.clear();
}

// Ends come before growth: a finished trick is stored first, so a combo ending in the same frame
// includes it. The value added last in that frame already belongs to the next trick.
void ScoreCalculator::onUpdate()
{
    onTrickEnd();
    onComboEnd();
    DataRecording* record = DataRecording::instance();
    if (record)
        calculateTrickScore((unsigned)record->m_comboTricks.size());
}

// Also absorbs rounding: INT_MAX turned into a float becomes 2^31, and converting that back gives
// INT_MAX again.
int ScoreCalculator::saturatedInt(float value)
{
    // 2^31 is the first float an int cannot hold.
    if (value >= 2147483648.0f)
        return INT_MAX;
    return (int)value;
}

// Adds one frame's worth, so a longer trick earns more: value 2 with stance modifier 1.5 over 10
// frames gives 30. With no tricks in the combo nothing grows.
void ScoreCalculator::calculateTrickScore(unsigned trickCount)
{
    DataRecording* record = DataRecording::instance();
    if (trickCount != 0 && record)
        m_trickScore += record->m_trickValue * record->m_stanceModifier;
}

// Moves the running score into the combo's list and restarts it at zero for the next trick.
void ScoreCalculator::onTrickEnd()
{
    DataRecording* record = DataRecording::instance();
    if (!record || !record->m_trickEnded)
        return;
    m_trickScores.push_back(m_trickScore);
    m_trickScore = 0.0f;
}

// Closes the combo: sums the stored tricks, scales the sum, adds it to the total and then reports
// to the record. The order matters, because the scaling reads m_comboSum before it is cleared, and
// the record must receive the total with this combo in it.
void ScoreCalculator::onComboEnd()
{
    DataRecording* record = DataRecording::instance();
    if (!record || !record->m_comboEnded)
        return;
    m_comboSum += sumTricksToComboScore(m_trickScores);
    m_comboScore = calculateComboScoreWithModifiers();
    m_trickScores.clear();
    m_comboSum = 0.0f;
    addComboScoreToGeneralScore();

    const int combo = saturatedInt(m_comboScore);
    LevelPlayed* level = LevelPlayed::instance();
    record->addComboScore((unsigned)combo);
    record->setHighScore(m_totalScore, level ? level->getCurrentLevel() : 0u);
    record->setScore(m_totalScore);
    record->setHighComboScore((unsigned)combo);
    // Strictly greater, so on a tie the earlier combo keeps its trick count and landing grade.
    if (m_comboScore > m_bestComboScore) {
        m_bestComboScore = m_comboScore;
        m_bestComboTrickCount = (float)lastComboLength(*record);
        m_bestComboLanding = lastGrade(*record);
    }
}

// A sum of 10 landed at grade 2 in a combo of 3 gives 10 * 1.5 * 18 * 3 = 810. With a combo length
// of 0 or a grade above 5 the plain sum is returned, unscaled and with its fraction.
float ScoreCalculator::calculateComboScoreWithModifiers()
{
    DataRecording* record = DataRecording::instance();
    const unsigned n = record ? lastComboLength(*record) : 0u;
    const unsigned grade = record ? lastGrade(*record) : 0u;
    if (n == 0 || grade > 5)
        return m_comboSum;
    return (float)saturatedInt(m_comboSum * gradeFactor(grade) * SCORE_DENOMINATOR * (float)n);
}

void ScoreCalculator::addComboScoreToGeneralScore()
{
    // The total stops at the largest int instead of wrapping round.
    m_totalScore = (unsigned)saturatedInt((float)m_totalScore + m_comboScore);
}

float ScoreCalculator::sumTricksToComboScore(const std::vector<float>& scores) const
{
    float sum = 0.0f;
    for (float score : scores)
        sum += score;
    return sum;
}

}  // namespace MyPsVitaGame
