// The run record: one-frame events, the reset at a run's start, the
// recording operations, and the unlock rules of the progress.

#include <functional>
#include <vector>

#include "record_fixture.h"
#include "data/LevelPlayed.h"

using MyPsVitaGame::AppStateManager;
using MyPsVitaGame::DataRecording;

namespace {

// Pairs a label for failure messages with a pointer to an int member, so that one loop can set and
// read the fields through rec().*e.field.
struct Event {
    const char* name;
    int DataRecording::*field;
};

// A one-frame event is covered by EventsLastOneFrame only if it is listed here; a new one needs
// its own row.
const Event kEvents[] = {
    {"animation changed", &DataRecording::m_animationChangedEvent},
    {"pop out", &DataRecording::m_popOutEvent},
    {"landed", &DataRecording::m_landedEvent},
    {"grind", &DataRecording::m_grindEvent},
    {"slam", &DataRecording::m_slamEvent},
    {"crash", &DataRecording::m_crashEvent},
    {"pick up", &DataRecording::m_pickUpEvent},
    {"gap bonus", &DataRecording::m_gapBonusEvent},
    {"grind bonus", &DataRecording::m_grindBonusEvent},
    {"grind exit", &DataRecording::m_grindExitEvent},
    {"kink", &DataRecording::m_kinkEvent},
    {"end screen pop-up", &DataRecording::m_endScreenPopUpEvent},
    {"end screen", &DataRecording::m_endScreenEvent},
    {"challenge", &DataRecording::m_challengeEvent},
    {"drop off", &DataRecording::m_dropOffEvent},
    {"crowd cheer", &DataRecording::m_crowdCheerEvent},
    {"pause", &DataRecording::m_pauseEvent},
    {"dead", &DataRecording::m_deadEvent},
    {"material changed", &DataRecording::m_materialChangedEvent},
    {"perfect landing", &DataRecording::m_perfectLandingEvent},
    {"sloppy landing", &DataRecording::m_sloppyLandingEvent},
};

}  // namespace

TEST_F(RecordTest, StartValues)
{
    DataRecording& d = rec();
    EXPECT_EQ(1, d.m_inMenu);
    EXPECT_EQ(1, d.m_connectRequested);
    EXPECT_EQ(1, d.m_useSystemLanguage);
    // Far outside the cheering range, which ends just below 3000, so the start value cannot set
    // off a cheer.
    EXPECT_EQ(99999, d.m_crowdDistance);
    EXPECT_EQ(1, d.m_crowdCheerArmed);
    EXPECT_EQ(1, d.m_firstNetCheck);
    EXPECT_EQ(1, d.m_isCareerRun);
    EXPECT_EQ(0, d.m_score);
    EXPECT_EQ(0, d.m_levelUnlocked[1]);
    EXPECT_FLOAT_EQ(0.3f, d.m_volumeMusic);
    EXPECT_FLOAT_EQ(0.8f, d.m_volumeSFX);
    // The constructor writes both volumes to the settings file.
    EXPECT_NE(std::string::npos, TestSupport::readFile(fs().userDir() + "/tarvenix.ini").find("SFX"));
}

TEST_F(RecordTest, EventsLastOneFrame)
{
    for (const Event& e : kEvents)
        rec().*e.field = 1;
    rec().m_comboEnded = 1;
    rec().m_trickEnded = 1;
    // Run before the update, this shows that the fields really hold 1, so the zeros afterwards are
    // the work of onUpdate.
    for (const Event& e : kEvents)
        EXPECT_EQ(1, rec().*e.field) << e.name << " is seen in its own frame";
    rec().onUpdate();
    for (const Event& e : kEvents)
        EXPECT_EQ(0, rec().*e.field) << e.name;
    // The skater writes these two every frame itself.
    EXPECT_EQ(1, rec().m_comboEnded);
    EXPECT_EQ(1, rec().m_trickEnded);
}

TEST_F(RecordTest, ResetStartsARun)
{
    DataRecording& d = rec();
    d.m_comboScores = {1};
    d.m_comboTricks = {2};
    d.m_comboLengths = {3};
    d.m_animations = {4};
    d.m_landings = {{5, 1}};
    d.m_grindBlocks = {6};
    d.m_spins = {180};
    // The two request queues are filled to show that they outlive the reset: they belong to the
    // rankings, not to the run, and a reset must not lose an outstanding request.
    d.m_ownRankRequests = {7};
    d.m_kingRequests = {8};
    d.m_levelFinished = d.m_isDead = d.m_touchedFloor = d.m_finishEffects = d.m_tutorialGoalMet = 1;
    // Set to 0 because the reset arms the cheer with 1; left at its start value it would prove
    // nothing.
    d.m_crowdCheerArmed = 0;
    d.m_score = d.m_distance = d.m_grindCount = d.m_lockedGrindCount = d.m_collectablesTotal = 9;
    // Progress such as the best score has to survive a new run, unlike the run's own counters
    // above.
    d.m_bestScore[3] = 500;
    d.onReset();
    EXPECT_TRUE(d.m_comboScores.empty() && d.m_comboTricks.empty() && d.m_comboLengths.empty());
    EXPECT_TRUE(d.m_animations.empty() && d.m_landings.empty() && d.m_grindBlocks.empty() && d.m_spins.empty());
    EXPECT_EQ(1u, d.m_ownRankRequests.size());
    EXPECT_EQ(1u, d.m_kingRequests.size());
    // Each of these was set to 1, so a flag the reset forgets lifts the sum above 0.
    EXPECT_EQ(0, d.m_levelFinished + d.m_isDead + d.m_touchedFloor + d.m_finishEffects + d.m_tutorialGoalMet);
    EXPECT_EQ(1, d.m_crowdCheerArmed);
    EXPECT_EQ(0, d.m_score + d.m_distance + d.m_grindCount + d.m_lockedGrindCount + d.m_collectablesTotal);
    EXPECT_EQ(500, d.m_bestScore[3]);
}

TEST_F(RecordTest, ResetTakesTheRunKindFromTheState)
{
    struct Case {
        AppStateManager::AppStates state;
        int tutorial, endless, daily, career, spot;
    } cases[] = {
        {AppStateManager::STATE_TUTORIAL, 1, 0, 0, 0, 0},
        {AppStateManager::STATE_INFINITE, 0, 1, 0, 0, 0},
        {AppStateManager::STATE_DAILY_GRIND, 0, 0, 1, 0, 0},
        {AppStateManager::STATE_GAME, 0, 0, 0, 1, 0},  // as the stage select left them
        {AppStateManager::STATE_SPOTS, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        AppStateManager::setActiveState(c.state);
        // Both flags get known values before each reset, because the level and spots states leave
        // them as they are. That is why the spots row still expects career 1 and spot 0; in the
        // other three states the reset clears the career flag.
        rec().m_isCareerRun = 1;
        rec().m_isSpotRun = 0;
        rec().onReset();
        EXPECT_EQ((int)c.state, rec().m_runStateIndex);
        EXPECT_EQ(c.tutorial, rec().m_isTutorialRun) << c.state;
        EXPECT_EQ(c.endless, rec().m_isEndlessRun) << c.state;
        EXPECT_EQ(c.daily, rec().m_isDailyRun) << c.state;
        EXPECT_EQ(c.career, rec().m_isCareerRun) << c.state;
        EXPECT_EQ(c.spot, rec().m_isSpotRun) << c.state;
    }
}

TEST_F(RecordTest, LandingsTakeTheComboTrick)
{
    DataRecording& d = rec();
    // With no trick in the combo yet, the landing is stored with trick 0.
    d.recordTrickLanding(3);
    // A trick is stored as its number plus 52 times the stance: 7 in stance 2 becomes 111. The
    // landing below takes the last entry, 111, not the 5 before it.
    d.m_comboTricks = {5, 7 + 52 * 2};
    d.recordTrickLanding(1);
    ASSERT_EQ(2u, d.m_landings.size());
    EXPECT_EQ(0u, d.m_landings[0].trick);
    EXPECT_EQ(3u, d.m_landings[0].grade);
    EXPECT_EQ(7u + 104u, d.m_landings[1].trick);
    // Of the two landings, with grades 3 and 1, only grade 1 counts as perfect.
    EXPECT_EQ(1, d.m_perfectLandingsTotal);

    d.recordComboCounter(6);
    // Argument 0 means the combo goes on, so nothing is stored. With 1 the counter 6 moves to
    // m_comboLengths and the combo's tricks are cleared.
    d.processComboEnd(0);
    EXPECT_TRUE(d.m_comboLengths.empty());
    d.processComboEnd(1);
    EXPECT_EQ(1, d.m_comboEnded);
    EXPECT_TRUE(d.m_comboTricks.empty());
    EXPECT_EQ(std::vector<unsigned>({6}), d.m_comboLengths);
}

TEST_F(RecordTest, MaterialChangeRaisesItsEventOnce)
{
    DataRecording& d = rec();
    const struct {
        unsigned material;
        int event;
    } steps[] = {{2, 1}, {2, 0}, {0, 1}, {0, 0}};
    // The material is compared with the one before: 2 is new, 2 again is not, and going back to 0
    // counts as a change like any other.
    for (const auto& s : steps) {
        // Clears the event of the step before; otherwise the repeated material would still read 1.
        d.onUpdate();
        d.recordMaterial(s.material);
        EXPECT_EQ((int)s.material, d.m_material);
        EXPECT_EQ(s.event, d.m_materialChangedEvent) << s.material;
    }
}

// The cheer needs a distance above 0 and below 3000: from 5000, a skater at 2000 is 3000 away and
// gets none, at 2001 he is 2999 away and gets one. In the first case the distances 2500, 2000 and
// 1000 are all in range, yet only the first cheers.
TEST_F(RecordTest, CrowdCheersOncePerRunWhileAheadAndNear)
{
    struct Case {
        const char* what;
        unsigned crowd;
        std::vector<unsigned> skater;  // one position a frame
        int cheers;
    } cases[] = {
        {"ahead and near", 5000, {1000, 2500, 3000, 4000}, 1},
        {"just out of range", 5000, {2000}, 0},
        {"just in range", 5000, {2001}, 1},
        {"level with it", 5000, {5000}, 0},
        {"behind the skater", 5000, {5001, 6000, 9000}, 0},
    };
    for (const Case& c : cases) {
        // Arms the cheer again; without it, a case after the first cheer would stay silent.
        rec().onReset();
        rec().recordCrowdsPosition(c.crowd);
        int cheers = 0;
        for (unsigned x : c.skater) {
            rec().onUpdate();
            rec().calculatePlayerDistanceFromCrowds(x);
            // Both values are cast before the subtraction because the distance may be negative:
            // 5000 - 9000 has to give -4000, not wrap around as unsigned.
            EXPECT_EQ((int)c.crowd - (int)x, rec().m_crowdDistance);
            // onUpdate clears the event at the start of each frame, so the sum counts the frames
            // that raised it.
            cheers += rec().m_crowdCheerEvent;
        }
        EXPECT_EQ(c.cheers, cheers) << c.what;
    }
}

TEST_F(RecordTest, PickupsCountAndRaiseTheirEvents)
{
    DataRecording& d = rec();
    d.increaseCollectablesCollected();
    d.increaseGapBonusesCollected();
    d.increaseGrindBonusesCollected();
    EXPECT_EQ(1, d.m_collectablesCollected);
    EXPECT_EQ(1, d.m_gapBonusesCollected);
    EXPECT_EQ(1, d.m_grindBonusesCollected);
    EXPECT_EQ(1, d.m_pickUpEvent);
    EXPECT_EQ(1, d.m_gapBonusEvent);
    EXPECT_EQ(1, d.m_grindBonusEvent);
    // Clears the pick-up event first, so that the 1 below can only come from BonusCollected. That
    // method raises the event but leaves the count at 1.
    d.onUpdate();
    d.BonusCollected();
    EXPECT_EQ(1, d.m_pickUpEvent);
    EXPECT_EQ(1, d.m_collectablesCollected);
}

// Levels come in tens, five amateur ones followed by five pro ones. Finishing 4 opens 5, while 5
// and 15 skip the pro levels and open 11 and 21. Level 45 is the last amateur level and opens
// nothing, nor do the pro levels 6 and 10 or an unfinished level 3.
TEST_F(RecordTest, AmateurLevelsUnlockTheNextAtTheFinish)
{
    struct Case {
        unsigned level;
        int finished;
        int unlocked;  // 0: nothing
    } cases[] = {{4, 1, 5}, {5, 1, 11}, {15, 1, 21}, {41, 1, 42}, {45, 1, 0}, {6, 1, 0},
                 {10, 1, 0}, {3, 0, 0}};
    for (const Case& c : cases) {
        freshRecord();
        rec().m_levelFinished = c.finished;
        rec().normalLevelUnlocked(c.level);
        // Goes through the whole table, so a stray unlock in another slot fails too. The extra
        // test of c.unlocked keeps slot 0 at 0 in the cases that open nothing.
        for (int l = 0; l < DataRecording::LEVELS; ++l)
            EXPECT_EQ(l == c.unlocked && c.unlocked ? 1 : 0, rec().m_levelUnlocked[l])
                << "level " << c.level << " slot " << l;
    }
}

// The pro version of a level lies five above it: 12 opens 17 and 45 opens 50. Four challenges are
// counted but open nothing. If the pro level is already open, the count is not even taken, hence
// the expected 0 despite five finished challenges.
TEST_F(RecordTest, ProLevelUnlocksWithAllFiveChallenges)
{
    struct Case {
        unsigned level;
        int completed;     // challenges 0..completed-1 done
        int proUnlocked;   // before
        int expectUnlock;
        int expectCount;   // m_challengesCompleted afterwards
    } cases[] = {{12, 5, 0, 1, 5}, {12, 4, 0, 0, 4}, {12, 5, 1, 1, 0}, {45, 5, 0, 1, 5}};
    for (const Case& c : cases) {
        freshRecord();
        for (int ch = 0; ch < c.completed; ++ch)
            rec().setChallengeStatus(c.level, ch);
        // Must come before the call, since proLevelUnlocked looks at this slot first.
        rec().m_levelUnlocked[c.level + 5] = c.proUnlocked;
        rec().proLevelUnlocked(c.level);
        EXPECT_EQ(c.expectUnlock, rec().m_levelUnlocked[c.level + 5]) << c.level << "/" << c.completed;
        EXPECT_EQ(c.expectCount, rec().m_challengesCompleted[c.level]) << c.level << "/" << c.completed;
    }
}

// Reaching the end sets m_levelFinished in all three states, but only the level state marks the
// level as completed and opens its spot.
TEST_F(RecordTest, FinishingCountsInTheLevelStateOnly)
{
    struct Case {
        AppStateManager::AppStates state;
        int marked;
    } cases[] = {{AppStateManager::STATE_GAME, 1}, {AppStateManager::STATE_SPOTS, 0},
                 {AppStateManager::STATE_DAILY_GRIND, 0}};
    for (const Case& c : cases) {
        freshRecord();
        AppStateManager::setActiveState(c.state);
        rec().recordPlayerFinished(7);
        EXPECT_EQ(1, rec().m_levelFinished);
        EXPECT_EQ(c.marked, rec().m_spotUnlocked[7]) << c.state;
        EXPECT_EQ(c.marked, rec().m_levelCompleted[7]) << c.state;
    }
    // Once per run: a second finish changes nothing.
    freshRecord();
    // This flag is the guard: once it is set, a further finish is ignored even in the state that
    // would otherwise count.
    rec().m_levelFinished = 1;
    AppStateManager::setActiveState(AppStateManager::STATE_GAME);
    rec().recordPlayerFinished(8);
    EXPECT_EQ(0, rec().m_levelCompleted[8]);
}

// A score must beat the old best: 1001 replaces 1000 and asks for an upload, an equal 1000 does
// neither. Levels and spots keep separate tables, and the daily and tutorial states write to
// neither.
TEST_F(RecordTest, HighScoresByState)
{
    struct Case {
        AppStateManager::AppStates state;
        unsigned score;
        int best;
        int spotBest;
        int levelUpload;
        int spotUpload;
    } cases[] = {
        {AppStateManager::STATE_GAME, 1001, 1001, 1000, 1, 0},
        {AppStateManager::STATE_GAME, 1000, 1000, 1000, 0, 0},
        {AppStateManager::STATE_SPOTS, 1001, 1000, 1001, 0, 1},
        {AppStateManager::STATE_SPOTS, 999, 1000, 1000, 0, 0},
        {AppStateManager::STATE_DAILY_GRIND, 5000, 1000, 1000, 0, 0},
        {AppStateManager::STATE_TUTORIAL, 5000, 1000, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        freshRecord();
        // Both tables start from the same value, so a score written to the wrong one shows.
        rec().m_bestScore[9] = 1000;
        rec().m_bestSpotScore[9] = 1000;
        AppStateManager::setActiveState(c.state);
        rec().setHighScore(c.score, 9);
        EXPECT_EQ(c.best, rec().m_bestScore[9]) << c.state << " " << c.score;
        EXPECT_EQ(c.spotBest, rec().m_bestSpotScore[9]) << c.state << " " << c.score;
        EXPECT_EQ(c.levelUpload, rec().m_scoreToUpload[9]) << c.state << " " << c.score;
        // Levels and spots share the upload table: spot 9 uses slot 59, 50 above the level's own
        // slot.
        EXPECT_EQ(c.spotUpload, rec().m_scoreToUpload[59]) << c.state << " " << c.score;
    }
}

TEST_F(RecordTest, ChallengeStatusOutsideTheTableIsIgnored)
{
    rec().setChallengeStatus(51, 0);
    rec().setChallengeStatus(1, 5);
    EXPECT_EQ(0, rec().getChallengeStatus(51, 0));
    EXPECT_EQ(0, rec().getChallengeStatus(1, 5));
    // The highest valid pair: levels go up to 50 and challenges from 0 to 4.
    rec().setChallengeStatus(50, 4);
    EXPECT_EQ(1, rec().getChallengeStatus(50, 4));
}

TEST_F(RecordTest, TrophyQueryFollowsTheFlags)
{
    EXPECT_EQ(0, NetworkManager::isTrophyUnlocked(5));
    // The query reads the record's flags directly, so setting one is enough to change the answer.
    rec().m_trophyUnlocked[5] = 1;
    EXPECT_EQ(1, NetworkManager::isTrophyUnlocked(5));
    EXPECT_EQ(0, NetworkManager::isTrophyUnlocked(12));
    EXPECT_EQ(0, NetworkManager::isTrophyUnlocked(-1));
}

// Each use of the same trick takes off 0.02, the first included: one use gives 0.98 and twelve
// give 0.76. The thirteenth would give 0.74 and is held at the floor of 0.75.
TEST_F(RecordTest, RepeatedTricksScoreLess)
{
    const float expected[] = {0.98f, 0.96f, 0.94f, 0.92f, 0.90f, 0.88f, 0.86f,
                              0.84f, 0.82f, 0.80f, 0.78f, 0.76f, 0.75f, 0.75f};
    rec().recordAnimation(3);
    for (float factor : expected) {
        rec().recordAnimation(22);  // the skater switches to the trick's animation first
        EXPECT_NEAR(factor, DataRecording::trickRepeatFactor(rec().m_animations), 1e-5);
        rec().recordTrick(22, 0);
        // Another animation has to come in between. recordAnimation does not note the same one
        // twice in a row, so without this the count for 22 would stay at one.
        rec().recordAnimation(64);
    }
    EXPECT_FLOAT_EQ(1.0f, DataRecording::trickRepeatFactor({}));
    EXPECT_EQ(14u, rec().m_comboTricks.size());
}

// The slot is stance * 32 + trick - 1, so trick 1 in stance 1 gives 32 and trick 32 in stance 3
// gives 127, the last one. Only tricks 1 to 32 and stances 0 to 3 have a slot.
TEST_F(RecordTest, TrickVarietyByStance)
{
    struct Case {
        unsigned trick;
        unsigned stance;
        int index;  // -1: nothing written
    } cases[] = {{1, 0, 0}, {32, 0, 31}, {1, 1, 32}, {32, 3, 127}, {0, 0, -1}, {33, 0, -1}, {5, 4, -1}};
    for (const Case& c : cases) {
        // The record is shared by the cases, so the marks of the case before must go first.
        for (int& v : rec().m_trickVariety)
            v = 0;
        rec().recordTrick(c.trick, c.stance);
        // The combo list takes the trick even when it has no variety slot: trick 5 in stance 4 is
        // still stored as 5 + 208 = 213.
        EXPECT_EQ(c.trick + 52 * c.stance, rec().m_comboTricks.back());
        for (int i = 0; i < 128; ++i)
            EXPECT_EQ(i == c.index ? 1 : 0, rec().m_trickVariety[i]) << c.trick << "/" << c.stance << " at " << i;
    }
    // Once the variety achievement is won, nothing more is noted.
    for (int& v : rec().m_trickVariety)
        v = 0;
    rec().m_trophyUnlocked[5] = 1;
    rec().recordTrick(7, 2);
    // Trick 7 in stance 2 would have used slot 70.
    EXPECT_EQ(0, rec().m_trickVariety[2 * 32 + 6]);
}

TEST_F(RecordTest, AnimationsAreNotedOncePerChange)
{
    rec().recordAnimation(20);
    rec().onUpdate();
    rec().recordAnimation(20);
    // The event is raised by the repeated call as well, since onUpdate had just cleared it; only
    // the list leaves the repeat out.
    EXPECT_EQ(1, rec().m_animationChangedEvent);
    rec().recordAnimation(6);
    EXPECT_EQ(std::vector<unsigned>({20, 6}), rec().m_animations);
}

TEST_F(RecordTest, BestComboInTheLevelStateOnly)
{
    // setHighComboScore is given no level and stores under the current one of LevelPlayed, which
    // therefore has to be active and set to 9 first.
    ASSERT_EQ(1, MyPsVitaGame::LevelPlayed::onActivate());
    MyPsVitaGame::LevelPlayed::instance()->setCurrentLevel(9);
    struct Case {
        AppStateManager::AppStates state;
        unsigned combo;
        int best;
    } cases[] = {{AppStateManager::STATE_GAME, 500, 500},
                 {AppStateManager::STATE_GAME, 400, 500},
                 {AppStateManager::STATE_SPOTS, 900, 500},
                 {AppStateManager::STATE_GAME, 501, 501}};
    // The record is kept between the cases, so their order matters: 500 is set, 400 is too low,
    // 900 is ignored in the spots state, and 501 then beats the 500 still stored.
    for (const Case& c : cases) {
        AppStateManager::setActiveState(c.state);
        rec().setHighComboScore(c.combo);
        EXPECT_EQ(c.best, rec().m_bestCombo[9]) << c.state << " " << c.combo;
    }
}
