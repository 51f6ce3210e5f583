// Combo scoring from the run record: trick scores grow per frame by value and
// stance factor, a landing scales the combo by grade, 18 and length, and the
// total is summed through a float and saturates instead of overflowing.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "record_fixture.h"
#include "skater/ScoreCalculator.h"

using namespace MyPsVitaGame;

namespace {

struct Trick {
    float value;
    int frames;
};

class ScoreTest : public RecordTest {
protected:
    // Plays one combo as the skater records it: each trick's launch raises the
    // trick end, the trick lasts its frames, and the landing frame raises both
    // ends after the combo's list has been emptied.
    void playCombo(const std::vector<Trick>& tricks, unsigned grade, float stanceModifier = 1.0f)
    {
        DataRecording& r = rec();
        for (const Trick& t : tricks) {
            for (int f = 0; f < t.frames; ++f) {
                r.recordStanceModifier(stanceModifier);
                r.setTrickEnd(f == 0 ? 1 : 0);
                if (f == 0) {
                    r.recordTrick(1, 0);
                    r.m_trickValue = t.value;
                }
                r.processComboEnd(0);
                calc.onUpdate();
            }
        }
        r.recordTrickLanding(grade);
        r.recordComboCounter((unsigned)tricks.size());
        r.processComboEnd(1);
        r.setTrickEnd(1);
        calc.onUpdate();
        r.processComboEnd(0);
        r.setTrickEnd(0);
    }

    ScoreCalculator calc;
};

}  // namespace

TEST_F(ScoreTest, LandedCombosScoreByGradeEighteenAndLength)
{
    struct Case {
        const char* label;
        std::vector<Trick> tricks;
        unsigned grade;
        float stance;
        float combo;
    } cases[] = {
        {"one trick, perfect", {{10.0f, 30}}, 1, 1.0f, 10800.0f},
        {"one trick, sick", {{10.0f, 30}}, 2, 1.0f, 8100.0f},
        {"one trick, normal", {{10.0f, 30}}, 3, 1.0f, 5400.0f},
        {"one trick, sketchy", {{10.0f, 30}}, 4, 1.0f, 4050.0f},
        {"one trick, sloppy", {{10.0f, 30}}, 5, 1.0f, 54.0f},
        {"failed RAD landing: no factor", {{10.0f, 30}}, 0, 1.0f, 5400.0f},
        {"three tricks, normal", {{10.0f, 10}, {5.0f, 10}, {2.0f, 10}}, 3, 1.0f, 9180.0f},
        {"nollie, perfect", {{10.0f, 10}}, 1, 1.2f, 4320.0f},
        {"fakie, sloppy, truncated", {{7.0f, 13}}, 5, 1.1f, 18.0f},
    };
    for (const Case& c : cases) {
        calc.onReset();
        rec().onReset();
        playCombo(c.tricks, c.grade, c.stance);
        EXPECT_EQ(c.combo, calc.m_comboScore) << c.label;
        EXPECT_EQ((unsigned)c.combo, calc.m_totalScore) << c.label;
        ASSERT_FALSE(rec().m_comboScores.empty()) << c.label;
        EXPECT_EQ((unsigned)c.combo, rec().m_comboScores.back()) << c.label;
        EXPECT_EQ((int)c.combo, rec().m_score) << c.label;
        EXPECT_TRUE(calc.m_trickScores.empty()) << c.label;
        EXPECT_EQ(0.0f, calc.m_trickScore) << c.label;
    }
}

TEST_F(ScoreTest, TotalAddsUpAndTheBestComboKeepsItsLengthAndGrade)
{
    playCombo({{10.0f, 30}}, 3);                      // 5400
    playCombo({{10.0f, 10}, {5.0f, 10}, {2.0f, 10}}, 3);  // 9180
    playCombo({{10.0f, 30}}, 5);                      // 54
    EXPECT_EQ(14634u, calc.m_totalScore);
    EXPECT_EQ(9180.0f, calc.m_bestComboScore);
    EXPECT_EQ(3.0f, calc.m_bestComboTrickCount);
    EXPECT_EQ(3u, calc.m_bestComboLanding);
    EXPECT_EQ((std::vector<unsigned>{5400, 9180, 54}), rec().m_comboScores);

    calc.onReset();
    EXPECT_EQ(0u, calc.m_totalScore);
    EXPECT_EQ(0.0f, calc.m_bestComboScore);
    EXPECT_EQ(0.0f, calc.m_bestComboTrickCount);
    EXPECT_EQ(0u, calc.m_bestComboLanding);
}

TEST_F(ScoreTest, ACrashEmptiesTheComboSoItIsNeverScored)
{
    DataRecording& r = rec();
    r.recordStanceModifier(1.0f);
    r.setTrickEnd(1);
    r.recordTrick(1, 0);
    r.m_trickValue = 10.0f;
    calc.onUpdate();
    r.setTrickEnd(0);
    calc.onUpdate();
    EXPECT_EQ(20.0f, calc.m_trickScore);
    // The crash empties the run's combo lists and raises no combo end.
    r.m_comboTricks.clear();
    for (int f = 0; f < 5; ++f)
        calc.onUpdate();
    EXPECT_EQ(20.0f, calc.m_trickScore);
    EXPECT_EQ(0u, calc.m_totalScore);
    EXPECT_TRUE(r.m_comboScores.empty());
}

TEST_F(ScoreTest, NoComboLengthGivesTheBareSum)
{
    calc.m_comboSum = 123.5f;
    EXPECT_EQ(123.5f, calc.calculateComboScoreWithModifiers());
    rec().m_comboLengths.push_back(0);
    rec().m_landings.push_back(DataRecording::TrickAndLanding{0, 1});
    EXPECT_EQ(123.5f, calc.calculateComboScoreWithModifiers());
    rec().m_comboLengths.push_back(2);
    rec().m_landings.push_back(DataRecording::TrickAndLanding{0, 6});
    EXPECT_EQ(123.5f, calc.calculateComboScoreWithModifiers());
    EXPECT_EQ(60.5f, calc.sumTricksToComboScore({50.0f, 10.0f, 0.5f}));
}

TEST_F(ScoreTest, TotalIsSummedThroughAFloatAndSaturatesAtTheLargestInt)
{
    struct Case {
        unsigned total;
        float combo;
        unsigned expected;
    } cases[] = {
        {100u, 50.0f, 150u},
        {16777216u, 1.0f, 16777216u},        // above 2^24 the float has no odd values
        {16777216u, 3.0f, 16777220u},
        {2147483000u, 1000.0f, 2147483647u},  // 2^31 and up stop at the largest int
        {0u, 3.0e10f, 2147483647u},
    };
    for (const Case& c : cases) {
        calc.m_totalScore = c.total;
        calc.m_comboScore = c.combo;
        calc.addComboScoreToGeneralScore();
        EXPECT_EQ(c.expected, calc.m_totalScore) << c.total << " + " << c.combo;
    }
}

TEST_F(ScoreTest, HugeComboSaturatesBeforeItIsConverted)
{
    // 1e8 for one frame, perfect, a combo of 3: 1.08e10 points.
    playCombo({{1.0e8f, 1}, {0.0f, 1}, {0.0f, 1}}, 1);
    EXPECT_EQ(2147483648.0f, calc.m_comboScore);
    EXPECT_EQ(2147483647u, calc.m_totalScore);
    EXPECT_EQ((unsigned)INT_MAX, rec().m_comboScores.back());
    EXPECT_EQ(INT_MAX, ScoreCalculator::saturatedInt(5.0e9f));
    EXPECT_EQ(2147483520, ScoreCalculator::saturatedInt(2147483520.0f));
    EXPECT_EQ(-7, ScoreCalculator::saturatedInt(-7.9f));
}
