// The twelve achievements, each unlocked from a run record and its progress,
// and missed by the smallest margin.

#include <functional>
#include <set>

#include "record_fixture.h"

using MyPsVitaGame::DataRecording;

namespace {

// Looks at the last digit alone: 1 to 5 is amateur, 6 to 9 and 0 is not. So 15 is amateur, while
// 16 and 50 are pro.
bool isAmateur(int level)
{
    return level % 10 >= 1 && level % 10 <= 5;
}

// Completes the challenges of one class of levels, amateur or pro. A level given as leaveOpen must
// belong to that class. It is skipped by the main loop and then gets all its challenges but the
// last, so the achievement is missed by a single flag.
void completeChallenges(DataRecording& d, bool amateur, int leaveOpen = -1)
{
    // Starts at 1 because level 0 has last digit 0 and would otherwise be filled in as a pro
    // level.
    for (int level = 1; level < DataRecording::LEVELS; ++level)
        if (isAmateur(level) == amateur && level != leaveOpen)
            for (int c = 0; c < DataRecording::CHALLENGES; ++c)
                d.m_challengeStatus[level][c] = 1;
    // The default of -1 leaves no level open and must not be used as an index.
    if (leaveOpen > 0)
        for (int c = 0; c < DataRecording::CHALLENGES - 1; ++c)
            d.m_challengeStatus[leaveOpen][c] = 1;
}

// Callers pass the address of element 1 where index 0 is not to count: 50 flags from there fill
// entries 1 to 50.
void setFirst(int* flags, int count)
{
    for (int i = 0; i < count; ++i)
        flags[i] = 1;
}

// One row of the table: setUp changes a fresh record, and unlocked is the complete set of ids
// expected afterwards. An empty set therefore asserts that nothing at all unlocks.
struct Case {
    const char* what;
    std::function<void(DataRecording&)> setUp;
    std::set<int> unlocked;
};

}  // namespace

TEST_F(RecordTest, AchievementsFromRunsAndProgress)
{
    const Case cases[] = {
        {"every level beaten in RAD mode", [](DataRecording& d) { setFirst(&d.m_levelBeatenRad[1], 50); }, {0}},
        {"one level short of RAD", [](DataRecording& d) { setFirst(&d.m_levelBeatenRad[1], 49); }, {}},
        {"every pro challenge", [](DataRecording& d) { completeChallenges(d, false); }, {1}},
        {"one pro challenge open", [](DataRecording& d) { completeChallenges(d, false, 50); }, {}},
        {"every amateur challenge", [](DataRecording& d) { completeChallenges(d, true); }, {4}},
        {"one amateur challenge open", [](DataRecording& d) { completeChallenges(d, true, 1); }, {}},
        {"spot run of 2000000",
         [](DataRecording& d) {
             // Rows for spot and daily runs clear the career flag themselves. Career rows set no
             // run flag and rely on the state freshRecord() leaves.
             d.m_isCareerRun = 0;
             d.m_isSpotRun = 1;
             d.m_score = 2000000;
         },
         {2}},
        {"spot run of 1999999",
         [](DataRecording& d) {
             d.m_isCareerRun = 0;
             d.m_isSpotRun = 1;
             d.m_score = 1999999;
         },
         {}},
        {"career run of 2000000, no big combo", [](DataRecording& d) { d.m_score = 2000000; }, {}},
        {"career combo of 2000000", [](DataRecording& d) { d.m_comboScores = {10, 2000000, 5}; }, {3}},
        {"career combo of 1999999", [](DataRecording& d) { d.m_comboScores = {1999999}; }, {}},
        {"spot combo of 2000000",
         [](DataRecording& d) {
             d.m_isCareerRun = 0;
             d.m_isSpotRun = 1;
             d.m_comboScores = {2000000};
         },
         {}},
        {"100 tricks in their stances", [](DataRecording& d) { setFirst(d.m_trickVariety, 100); }, {5}},
        {"99 tricks in their stances", [](DataRecording& d) { setFirst(d.m_trickVariety, 99); }, {}},
        {"all hidden bonuses", [](DataRecording& d) { setFirst(d.m_hiddenBonusFound, 5); }, {6}},
        {"four hidden bonuses", [](DataRecording& d) { setFirst(d.m_hiddenBonusFound, 4); }, {}},
        {"1000 perfect landings", [](DataRecording& d) { d.m_perfectLandingsTotal = 1000; }, {7}},
        {"999 perfect landings", [](DataRecording& d) { d.m_perfectLandingsTotal = 999; }, {}},
        {"locked grinds reaching 1000",
         [](DataRecording& d) {
             // The stored total and the current run's count are added before the comparison: 994 +
             // 6 reaches 1000, while 994 + 5 in the next row stops at 999.
             d.m_lockedGrindsTotal = 994;
             d.m_lockedGrindCount = 6;
         },
         {8}},
        {"locked grinds reaching 999",
         [](DataRecording& d) {
             d.m_lockedGrindsTotal = 994;
             d.m_lockedGrindCount = 5;
         },
         {}},
        {"scores on 25 spots", [](DataRecording& d) { setFirst(&d.m_bestSpotScore[1], 25); }, {9}},
        {"scores on 24 spots", [](DataRecording& d) { setFirst(&d.m_bestSpotScore[1], 24); }, {}},
        // Compared unsigned: a score past 2^31 is above 0.
        {"scores on 25 spots, one past 2^31",
         [](DataRecording& d) {
             setFirst(&d.m_bestSpotScore[1], 24);
             // As a signed int this is negative, so a signed test against 0 would find only the 24
             // scores at indices 1 to 24.
             d.m_bestSpotScore[30] = (int)2147483648u;
         },
         {9}},
        {"combo of 25", [](DataRecording& d) { d.m_comboLengths = {3, 25}; }, {10}},
        {"combo of 25 in a daily run",
         [](DataRecording& d) {
             d.m_isCareerRun = 0;
             d.m_isDailyRun = 1;
             d.m_comboLengths = {25};
         },
         {10}},
        {"combo of 24", [](DataRecording& d) { d.m_comboLengths = {24}; }, {}},
        {"spin of 540", [](DataRecording& d) { d.m_spins = {180, 540}; }, {11}},
        {"spin of 539", [](DataRecording& d) { d.m_spins = {539}; }, {}},
    };
    for (const Case& c : cases) {
        // Each row needs a clean start, since ids unlocked by an earlier row are expected to be
        // locked again, both in the record and in NetworkManager.
        freshRecord();
        c.setUp(rec());
        rec().checkTrophies();
        for (int id = 0; id < DataRecording::TROPHIES; ++id) {
            int expected = c.unlocked.count(id) ? 1 : 0;
            EXPECT_EQ(expected, rec().m_trophyUnlocked[id]) << c.what << ": trophy " << id;
            EXPECT_EQ(expected, NetworkManager::isTrophyUnlocked(id)) << c.what << ": trophy " << id;
        }
    }
}

TEST_F(RecordTest, LockedGrindsOfARunCountOnce)
{
    DataRecording& d = rec();
    d.m_lockedGrindsTotal = 990;
    d.m_lockedGrindCount = 6;
    // The end of the run and leaving for the menus both check.
    d.checkTrophies();
    // The same 6 grinds must not be added again: 990 + 6 + 6 would be 1002 and unlock achievement
    // 8 too early.
    d.checkTrophies();
    EXPECT_EQ(996, d.m_lockedGrindsTotal);
    EXPECT_EQ(0, d.m_trophyUnlocked[8]);

    // Grinds locked after a check count at the next one.
    d.m_lockedGrindCount = 8;
    // The count runs on through the run, so of these 8 grinds 6 are already in the total and just
    // 2 are added: 996 + 2 = 998.
    d.checkTrophies();
    EXPECT_EQ(998, d.m_lockedGrindsTotal);

    // Starts a new run, whose grinds count from zero again. The 2 that follow are all new and
    // bring 998 to exactly 1000.
    d.onReset();
    d.m_lockedGrindCount = 2;
    d.checkTrophies();
    EXPECT_EQ(1000, d.m_lockedGrindsTotal);
    EXPECT_EQ(1, d.m_trophyUnlocked[8]);

    // Unlocked, the total no longer moves.
    d.onReset();
    // Were the total still moving, these would take it to 1050.
    d.m_lockedGrindCount = 50;
    d.checkTrophies();
    EXPECT_EQ(1000, d.m_lockedGrindsTotal);
}
