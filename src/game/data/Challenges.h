/*
 * Checks a career level by sending its number through a chain of calls.
 * ChallengesPerLevel::checkLevel turns a number from 1 to 50 into one of the named level checks,
 * and that check passes the same number to runLevelConditions. The conditions for challenges 2..4
 * sit in a table row per level and call back into the predicates declared here. checkLevel returns
 * 0 for an unknown level.
 */
#pragma once
// Evaluates the five challenges of the career level being played from what
// the run record holds. Challenges 0 and 1 (run score, combo score) are the
// same for every level; 2..4 are each level's own.

#include <vector>

#include "game_data.h"

namespace MyPsVitaGame {

class Challenges {
public:
    enum Comparison { AT_LEAST = 0, AT_MOST = 1, EXACTLY = 2 };

    // One more than the 50 real levels, since entry 0 of each table is a placeholder and level
    // numbers index directly. Raising it without adding rows leaves zero targets and null
    // conditions for the new levels.
    static const int LEVELS = 51;
    // The condition table has its own literal 3 columns and picks one with challenge - 2, so
    // changing this value alone adds no challenge.
    static const int CHALLENGES = 5;

    static int initialize();
    static Challenges* instance() { return s_pInstance; }
    static void shutdown();

    void onUpdate();
    int checkChallenges();
    int checkCommonChallenges();
    void unlockChallenge(unsigned challenge);
    void onReset();
    void checkAllChallengesComplete();
    void checkFirstChallengeUnlocked();

    // One check per career level: 1 when one of its challenges 2..4 completed.
    int checkUrbanOne();
    int checkUrbanTwo();
    int checkUrbanThree();
    int checkUrbanFour();
    int checkUrbanFive();
    int checkUrbanProOne();
    int checkUrbanProTwo();
    int checkUrbanProThree();
    int checkUrbanProFour();
    int checkUrbanProFive();
    int checkJunkOne();
    int checkJunkTwo();
    int checkJunkThree();
    int checkJunkFour();
    int checkJunkFive();
    int checkJunkProOne();
    int checkJunkProTwo();
    int checkJunkProThree();
    int checkJunkProFour();
    int checkJunkProFive();
    int checkMarsayOne();
    int checkMarsayTwo();
    int checkMarsayThree();
    int checkMarsayFour();
    int checkMarsayFive();
    int checkMarsayProOne();
    int checkMarsayProTwo();
    int checkMarsayProThree();
    int checkMarsayProFour();
    int checkMarsayProFive();
    int checkAirbaseOne();
    int checkAirbaseTwo();
    int checkAirbaseThree();
    int checkAirbaseFour();
    int checkAirbaseFive();
    int checkAirbaseOnePro();
    int checkAirbaseTwoPro();
    int checkAirbaseThreePro();
    int checkAirbaseFourPro();
    int checkAirbaseFivePro();
    int checkNeonOne();
    int checkNeonTwo();
    int checkNeonThree();
    int checkNeonFour();
    int checkNeonFive();
    int checkNeonOnePro();
    int checkNeonTwoPro();
    int checkNeonThreePro();
    int checkNeonFourPro();
    int checkNeonFivePro();

    // Predicates over the run record.
    int checkScoreChallenge(unsigned target);
    int checkComboScoreChallenge(unsigned target);
    int checkForGrinds(unsigned count, Comparison cmp);
    int checkForLockGrind(unsigned count);
    int checkComboSizeAndLanding(int perfect, unsigned length);
    int checkForPerfectCombos(unsigned count);
    // The table uses count in two ways: (1000, 0) stands for no combo under 1000, while (10000, 2)
    // asks for two combos over 10000. Both parameters are unsigned, so swapped arguments still
    // compile.
    int checkMinimumComboScore(unsigned minimum, unsigned count);
    int checkAnimations(unsigned count, GameData::AnimationName animation, Comparison cmp);
    int checkForDistanceAndGrinds(unsigned distance, unsigned count, Comparison cmp);
    int checkAnimationsCont(unsigned count, GameData::AnimationName animation, Comparison cmp);
    // Order matters: level 23 accepts a 540 spin either way round by calling this with 61, 60 and
    // then 60, 61.
    int checkTwoConsecutiveAnims(GameData::AnimationName first, GameData::AnimationName second);
    int checkTrickToGrind(GameData::AnimationName trick, GameData::AnimationName grind);
    int checkDifferentTricks(int count);
    int checkAnimDidntPlay(GameData::AnimationName animation);
    int checkspins(unsigned count, Comparison cmp);
    int checkForDistanceAndScore(unsigned distance, unsigned score);
    int checkDistanceAndLandings(unsigned from, unsigned to);
    // With same 0 the table rules a grade out, so level 12 joins grades 5 and 4 with &&; with same
    // 1, level 8 demands grade 1 throughout.
    int checkAllLandings(int same, unsigned grade);
    int checkLastLanding(unsigned grade, unsigned count);
    int checkNumberofLandings(unsigned count);
    int checkCollectables();
    int checkGapBonuses();
    int checkGrindBonuses();
    int checkNoGrindAreas(unsigned block);

    static int m_targetHighscores[LEVELS];
    static int m_targetComboScores[LEVELS];

    std::vector<unsigned> m_completedThisFrame;
    unsigned m_lastLandingCount;
    unsigned m_perfectComboCount;
    unsigned m_minComboScoreCount;
    unsigned m_comboScoresCounted;
    unsigned m_comboLengthsCounted;
    unsigned m_currentLevel;

private:
    Challenges();
    Challenges(const Challenges&) = delete;
    Challenges& operator=(const Challenges&) = delete;
    int initializeInternal();

    // Runs a level's three own challenges from the per-level table.
    int runLevelConditions(unsigned level);
    int countAnimation(unsigned animation) const;

    static Challenges* s_pInstance;
};

}  // namespace MyPsVitaGame
