#pragma once
// Turns the run record into points: a trick's score grows each frame of the
// combo, and a landed combo's trick scores are summed, scaled by the landing
// grade, by 18 and by the combo's length, and added to the run's total.

#include <vector>

namespace MyPsVitaGame {

class ScoreCalculator {
public:
    static const float PERFECT_LAND_MODIFIER;
    static const float SICK_LAND_MODIFIER;
    static const float NORMAL_LAND_MODIFIER;
    static const float SKETCHY_LAND_MODIFIER;
    static const float SLOPPY_LAND_MODIFIER;
    static const float BASIC_LAND_MODIFIER;
    static const float SCORE_DENOMINATOR;

    ScoreCalculator();
    ~ScoreCalculator() {}

    void onReset();
    // Once per frame of play, after every entity has updated.
    void onUpdate();
    void onTrickEnd();
    void onComboEnd();
    void calculateTrickScore(unsigned trickCount);
    float calculateComboScoreWithModifiers();
    void addComboScoreToGeneralScore();
    float sumTricksToComboScore(const std::vector<float>& scores) const;

    // A float to int that stops at the largest int instead of overflowing.
    static int saturatedInt(float value);

    float m_trickScore;
    unsigned m_totalScore;
    float m_comboScore;
    float m_bestComboScore;
    float m_bestComboTrickCount;
    unsigned m_bestComboLanding;
    float m_comboSum;
    std::vector<float> m_trickScores;
};

}  // namespace MyPsVitaGame
