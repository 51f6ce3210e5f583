#pragma once
// The record of the current run and of all progress. The skater, pickups,
// scoring and play states write into it; the challenges, sound logic and
// interface read it in the same frame. It also keeps the persistent progress
// (mapped onto the save image), the achievements and the rankings cache.

#include <vector>

#include "zx/network_manager.h"

namespace MyPsVitaGame {

class Animation;

class DataRecording {
public:
    static const int LEVELS = 51;
    static const int BOARDS = 10001;
    static const int SAVED_BOARDS = 10000;
    static const int UPLOAD_BOARDS = 102;
    static const int DAILY_BOARD = 101;
    static const int CHALLENGES = 5;
    static const int TROPHIES = 12;
    static const int KING_NAME_SIZE = 20;
    static const int KING_NAME_STORED = 16;

    struct TrickAndLanding {
        unsigned trick;  // trick id + 52 x stance, 0 when the combo had none
        unsigned grade;  // 0 none, 1 perfect, 2 sick, 3 normal, 4 sketchy, 5 sloppy
    };

    struct KingOfBoard {
        char name[KING_NAME_SIZE];
        int score;
    };

    static int initialize();
    static DataRecording* instance() { return s_pInstance; }
    static void shutdown();

    void onUpdate();
    void onReset();

    // Recording.
    void recordTrick(unsigned trickId, unsigned stance);
    // The score factor of a trick whose animation is the last of the run's.
    static float trickRepeatFactor(const std::vector<unsigned>& animations);
    void recordTrickLanding(unsigned grade);
    void recordAnimation(unsigned animation);
    void processComboEnd(int ended);
    void setTrickEnd(int ended);
    void recordComboCounter(unsigned counter);
    void recordDistance(unsigned distance);
    void recordPlayerSpeed(float speed);
    void recordStanceModifier(float modifier);
    void setCurrentFrameIndex(int frame);
    void recordStance(unsigned stance);
    void recordGrindType(unsigned type);
    void extraSpin(int spin);
    void recordMaterial(unsigned material);
    void recordGrindBlock(unsigned block);
    void HitAKink(int kink);
    void recordPopOut(int popOut);
    void recordGrindExit(int exit);
    void isDead(int dead);
    void recordCrowdsPosition(unsigned x);
    void calculatePlayerDistanceFromCrowds(unsigned playerX);
    void setTotalCollectibles(unsigned total);
    void setTotalGapBonuses(unsigned total);
    void setTotalGrindBonuses(unsigned total);
    void increaseCollectablesCollected();
    void increaseGapBonusesCollected();
    void increaseGrindBonusesCollected();
    void BonusCollected();
    void setScore(unsigned score);
    void addComboScore(unsigned score);
    // Without writeSettings the volume is heard but not yet written to the
    // settings file (a slider drag writes once, when it ends).
    void setVolumeMusic(float volume, bool writeSettings = true);
    void setVolumeSFX(float volume, bool writeSettings = true);
    void recordTouchedFloor(int touched);

    // Progress. Levels 1-5 of each ten are amateur, the others pro.
    static bool isAmateurLevel(unsigned level) { return level % 10 >= 1 && level % 10 <= 5; }
    void recordPlayerFinished(unsigned level);
    void normalLevelUnlocked(unsigned level);
    void proLevelUnlocked(unsigned level);
    int getChallengeStatus(unsigned level, unsigned challenge) const;
    int countCompletedChallenges(unsigned level) const;
    void setChallengeStatus(unsigned level, unsigned challenge);
    void setHighScore(unsigned score, unsigned level);
    void setHighComboScore(unsigned score);

    // Save image.
    void getDataFromSave();
    void updateSaveData();
    int checkSaveData() const;

    // Achievements.
    void checkTrophies();
    int checkAllLevelsBeatOnRad();
    int checkAllLevelsBeatOnPro();
    int checkSpotScoreIsBiggerThan(unsigned score);
    int checkComboScoreIsBiggerThan(unsigned score);
    int checkBeatAmateur();
    int checkVarietyAllTricks();
    int checkSecretSpots();
    int checkNumberOfPerfectLandings(unsigned count);
    int checkNumberOfLockedGrinds(unsigned count);
    int checkScoreInSpots(unsigned count);
    int checkComboMultiplier(unsigned length);
    int checkDegreesInSpins(unsigned degrees);

    // Rankings. Board ids index the cache directly; a daily board past it
    // (about 27 years after the launch) is never cached.
    static bool isCachedBoard(int board) { return board >= 0 && board < BOARDS; }
    int checkIsDirty(ZxRtcTick tick) const;
    void updateScoresAndRankingLevel(int board);
    void updateScoresAndRankingSpot(int board);
    void updateKingOfLevelAndSpots(int board);
    void updateDailyGrindRanking();
    void networkCallbackChecks();

    // Run lists.
    std::vector<unsigned> m_comboScores;
    std::vector<unsigned> m_comboTricks;
    std::vector<unsigned> m_comboLengths;
    std::vector<unsigned> m_animations;
    std::vector<TrickAndLanding> m_landings;
    std::vector<unsigned> m_grindBlocks;
    std::vector<unsigned> m_ownRankRequests;
    std::vector<unsigned> m_kingRequests;
    std::vector<unsigned> m_spins;

    // Scores and the rankings cache, by level or board id.
    int m_bestScore[LEVELS]{};
    int m_bestScoreOld[LEVELS]{};
    int m_bestSpotScore[LEVELS]{};
    int m_ownRank[BOARDS]{};
    KingOfBoard m_kingOfBoard[BOARDS]{};
    ZxRtcTick m_rankExpiry[BOARDS]{};

    // Progress arrays.
    int m_levelUnlocked[LEVELS]{};
    int m_spotUnlocked[LEVELS]{};
    int m_challengesCompleted[LEVELS]{};
    int m_tutorialLessonPassed[8]{};
    int m_levelCompleted[LEVELS]{};
    int m_scoreToUpload[UPLOAD_BOARDS]{};

    // Words.
    int m_inMenu{};
    int m_allChallengesComplete{};
    int m_radModeOn{};
    int m_tutorialGoalMet{};
    int m_helpShown[8]{};
    int m_popUpShown[8]{};
    int m_trophyUnlocked[TROPHIES]{};
    int m_isOnline{};
    int m_connectRequested{};
    Animation* m_currentAnimation{};
    int m_score{};
    int m_bestCombo[LEVELS]{};
    int m_distance{};
    int m_comboCounter{};
    int m_grindCount{};
    int m_lockedGrindCount{};
    int m_stance{};
    int m_spinHalfTurns{};
    int m_trickId{};
    int m_material{};
    int m_previousMaterial{};
    int m_grindType{};
    float m_lookAhead{};
    float m_trickValue{};
    float m_stanceModifier{};
    float m_playerSpeed{};
    int m_collectablesTotal{};
    int m_collectablesCollected{};
    int m_gapBonusesTotal{};
    int m_gapBonusesCollected{};
    int m_grindBonusesTotal{};
    int m_grindBonusesCollected{};
    int m_animationFrame{};
    int m_crowdPosition{};
    int m_crowdDistance{};
    int m_pauseEvent{};
    int m_pendingRankingRequests{};
    int m_language{};
    int m_dailyKingRequests{};
    float m_volumeMusic{};
    float m_volumeSFX{};
    int m_useSystemLanguage{};
    int m_levelFinished{};
    int m_comboEnded{};
    int m_trickEnded{};
    int m_isDead{};
    int m_deadEvent{};
    int m_slamEvent{};
    int m_crashEvent{};
    int m_extraSpin{};
    int m_animationChangedEvent{};
    int m_landedEvent{};
    int m_grindStarted{};
    int m_grindLocked{};
    int m_grindEvent{};
    int m_pickUpEvent{};
    int m_gapBonusEvent{};
    int m_grindBonusEvent{};
    int m_perfectLandingEvent{};
    int m_sloppyLandingEvent{};
    int m_popOutEvent{};
    int m_grindExitEvent{};
    int m_kinkEvent{};
    int m_endScreenPopUpEvent{};
    int m_endScreenEvent{};
    int m_challengeEvent{};
    int m_dropOffEvent{};
    int m_crowdCheerArmed{};
    int m_crowdCheerEvent{};
    int m_touchedFloor{};
    int m_ambienceChange{};
    int m_hasCrowd{};
    int m_materialChangedEvent{};
    int m_grindBonusEffect{};
    int m_gapBonusEffect{};
    int m_collectableEffect{};
    int m_hiddenBonusEffect{};
    int m_firstAmateurChallengeSeen{};
    int m_firstProChallengeSeen{};
    int m_finishEffects{};
    int m_offlineNotice{};
    int m_firstNetCheck{};
    int m_rankingDataUpdated{};
    int m_firstStart{};
    int m_connectionChanged{};
    int m_offlinePopUpShown{};
    int m_dailyTimeUp{};
    int m_networkCheckRequested{};
    int m_runStateIndex{};
    int m_isTutorialRun{};
    int m_isEndlessRun{};
    int m_isCareerRun{};
    int m_isSpotRun{};
    int m_isDailyRun{};
    int m_perfectLandingsTotal{};
    int m_lockedGrindsTotal{};
    int m_trickVariety[128]{};
    int m_hiddenBonusFound[5]{};
    int m_levelBeatenRad[LEVELS]{};
    int m_dailyOfficialScore{};
    int m_dailyDay{};
    int m_dailyStartDay{};
    int m_dailyRegistered{};
    int m_dailyOfficialAttempt{};
    int m_dailyDoneToday{};
    NetworkManager* m_pNetworkManager{};
    int m_challengeStatus[LEVELS][CHALLENGES]{};

    // Locked grinds of the current run already added to the lifetime total,
    // so that checking the achievements twice after one run counts it once.
    int m_lockedGrindsAddedThisRun{};

private:
    DataRecording();
    ~DataRecording();
    DataRecording(const DataRecording&) = delete;
    DataRecording& operator=(const DataRecording&) = delete;
    int initializeInternal();
    void unlockTrophy(int id);
    int unlockForEachEntry(const std::vector<unsigned>& list, unsigned threshold, int id);
    // Registers the board's score or asks for the own rank, as the cache needs.
    void requestOwnRank(int board, int score);
    // Removes the oldest request of a queue and counts it answered.
    void finishRequest(std::vector<unsigned>& queue);

    static DataRecording* s_pInstance;
};

}  // namespace MyPsVitaGame
