// Progress on the save image: the byte layout of savegame.bin, loading it
// back, the change check, and keeping a loaded save until it is taken over.

#include <functional>
#include <string>
#include <vector>

#include "record_fixture.h"
#include "zx/network_manager.h"

using MyPsVitaGame::ConfigManager;
using MyPsVitaGame::DataRecording;
using MyPsVitaGame::Lang;
using Zx::SaveData;

namespace {

// Pins saved progress to fixed byte offsets and checks that it survives the trip from record to
// image to file and back. updateSaveData copies the record into the working image and autoSaveGame
// writes that to disk, while getDataFromSave fills the record from the image. The first test
// compares the whole file with an image assembled by hand; later ones put words straight into the
// working image or change one field at a time. A save loaded at start stays pending until
// getDataFromSave takes it over, and before that updateSaveData must not replace it.
const char kSixteen[] = "ExactlySixteen16";

struct Expected {
    unsigned offset;
    int value;
    const char* what;
};

// Every kind of saved progress, each with a value of its own.
void setEveryKindOfProgress(DataRecording& d, int today)
{
    d.m_levelUnlocked[7] = 1;
    d.m_spotUnlocked[8] = 1;
    d.m_levelCompleted[9] = 1;
    d.m_levelBeatenRad[10] = 1;
    d.m_challengeStatus[12][3] = 1;
    d.m_bestScore[13] = 123456;
    d.m_bestScoreOld[14] = 777;
    d.m_bestSpotScore[15] = 4242;
    d.m_bestCombo[16] = 9999;
    d.m_scoreToUpload[65] = 1;
    d.m_scoreToUpload[101] = 1;
    d.m_ownRank[5000] = 17;
    // Own ranks start at 166376 and fill 10000 words, so index 10000 would land on 166376 + 40000
    // = 206376, which is the best player score of board 0. Writing it there would break the
    // whole-file comparison.
    d.m_ownRank[10000] = 99;  // the one board the image has no room for
    // Sixteen characters plus the terminator make 17 bytes, so the record's name needs one byte
    // more than the 16-byte slot in the image.
    std::strcpy(d.m_kingOfBoard[9999].name, kSixteen);
    d.m_kingOfBoard[9999].score = 31337;
    std::strcpy(d.m_kingOfBoard[3].name, "Kat");
    d.m_kingOfBoard[3].score = 12;
    d.m_tutorialLessonPassed[7] = 1;
    d.m_helpShown[4] = 1;
    d.m_popUpShown[3] = 1;
    d.m_trophyUnlocked[11] = 1;
    d.m_trickVariety[127] = 1;
    d.m_hiddenBonusFound[4] = 1;
    d.m_dailyOfficialScore = 5555;
    // The day must be the current one, because loading a save from an earlier day clears the
    // score, the registration and the daily upload flag.
    d.m_dailyDay = today;
    d.m_dailyRegistered = 1;
    d.m_perfectLandingsTotal = 321;
    d.m_lockedGrindsTotal = 654;
    d.m_allChallengesComplete = 1;
    d.m_firstStart = 0;
}

std::vector<Expected> expectedWords(int today)
{
    // Offsets are base + 4 * index: level 7 sits at 2892 + 28 = 2920. Challenges take five words
    // per level, so level 12 challenge 3 is at 1792 + 240 + 12 = 2044. The blocks are packed: a
    // level unlock with index 51 would fall on 2892 + 204 = 3096, the RAD win of level 0, so an
    // array can't grow in place.
    return {
        {2892 + 4 * 7, 1, "level 7 unlocked"},
        {3504 + 4 * 8, 1, "spot 8 unlocked"},
        {3300 + 4 * 9, 1, "level 9 completed"},
        {3096 + 4 * 10, 1, "level 10 beaten in RAD mode"},
        {1792 + 20 * 12 + 4 * 3, 1, "level 12 challenge 3"},
        {4852 + 4 * 13, 123456, "best score 13"},
        {4648 + 4 * 14, 777, "old best score 14"},
        {5260 + 4 * 15, 4242, "spot score 15"},
        {5056 + 4 * 16, 9999, "best combo 16"},
        {3708 + 4 * 65, 1, "upload board 65"},
        {3708 + 4 * 101, 1, "upload daily board"},
        {166376 + 4 * 5000, 17, "own rank 5000"},
        {206376 + 4 * 9999, 31337, "best player score 9999"},
        {206376 + 4 * 3, 12, "best player score 3"},
        {2812 + 4 * 7, 1, "lesson 7 passed"},
        {1728 + 4 * 4, 1, "help 4 shown"},
        {1760 + 4 * 3, 1, "pop-up 3 shown"},
        {2844 + 4 * 11, 1, "trophy 11"},
        {4116 + 4 * 127, 1, "variety 127"},
        {4628 + 4 * 4, 1, "hidden bonus 4"},
        {6336, 5555, "daily score"},
        {6340, today, "daily day"},
        {6344, 1, "daily registered"},
        {6360, 321, "perfect landings"},
        {6364, 654, "locked grinds"},
        {6368, 1, "all challenges complete"},
        {6372, 0, "first start"},
    };
}

}  // namespace

TEST_F(RecordTest, EveryKindOfProgressLandsAtItsOffsetAndLoadsBack)
{
    const int today = NetworkManager::getDaysSinceLaunch();
    rec().getDataFromSave();  // start from the default progress
    setEveryKindOfProgress(rec(), today);
    ASSERT_TRUE(TestSupport::writeRecordToSave());

    // The file is the default image with exactly these words and one name.
    const std::string file = saveFile();
    // The size has to be right before going on, since the lookups below read as far as the word at
    // 206376 + 39996 = 246372.
    ASSERT_EQ((size_t)SaveData::SAVE_DATA_LENGTH, file.size());
    TestSupport::SaveImageBytes expected(save().getDefaultImage());
    for (const Expected& e : expectedWords(today)) {
        EXPECT_EQ(e.value, wordAt(file, e.offset)) << e.what;
        expected.word(e.offset, e.value);
    }
    expected.put(6376 + 16 * 9999, kSixteen, 16);
    // Only three bytes are laid down here, so the other 13 of the slot must still match the
    // default image.
    expected.put(6376 + 16 * 3, "Kat", 3);
    EXPECT_EQ(std::string(kSixteen, 16), file.substr(6376 + 16 * 9999, 16));
    EXPECT_TRUE(expected.bytes() == file) << "bytes outside the listed progress changed";

    // A fresh record loads all of it back from the image.
    TestSupport::loadIntoFreshRecord(file);
    DataRecording& d = rec();
    EXPECT_EQ(1, d.m_levelUnlocked[7]);
    // Nothing above sets level 1; its unlock comes from the default progress the record started
    // with.
    EXPECT_EQ(1, d.m_levelUnlocked[1]);
    EXPECT_EQ(1, d.m_spotUnlocked[8]);
    EXPECT_EQ(1, d.m_levelCompleted[9]);
    EXPECT_EQ(1, d.m_levelBeatenRad[10]);
    EXPECT_EQ(1, d.m_challengeStatus[12][3]);
    // This count has no word in the expected list: loading works it out from the level's challenge
    // states, here one state of 1.
    EXPECT_EQ(1, d.m_challengesCompleted[12]);
    EXPECT_EQ(123456, d.m_bestScore[13]);
    EXPECT_EQ(777, d.m_bestScoreOld[14]);
    EXPECT_EQ(4242, d.m_bestSpotScore[15]);
    EXPECT_EQ(9999, d.m_bestCombo[16]);
    EXPECT_EQ(1, d.m_scoreToUpload[65]);
    EXPECT_EQ(1, d.m_scoreToUpload[101]);
    EXPECT_EQ(17, d.m_ownRank[5000]);
    EXPECT_EQ(0, d.m_ownRank[10000]);
    EXPECT_STREQ(kSixteen, d.m_kingOfBoard[9999].name);
    EXPECT_EQ(31337, d.m_kingOfBoard[9999].score);
    EXPECT_STREQ("Kat", d.m_kingOfBoard[3].name);
    EXPECT_EQ(1, d.m_tutorialLessonPassed[7]);
    EXPECT_EQ(1, d.m_helpShown[4]);
    EXPECT_EQ(1, d.m_popUpShown[3]);
    EXPECT_EQ(1, d.m_trophyUnlocked[11]);
    EXPECT_EQ(1, d.m_trickVariety[127]);
    EXPECT_EQ(1, d.m_hiddenBonusFound[4]);
    EXPECT_EQ(5555, d.m_dailyOfficialScore);
    EXPECT_EQ(today, d.m_dailyDay);
    EXPECT_EQ(1, d.m_dailyRegistered);
    // Also worked out while loading: it is 1 because the saved day equals the current day.
    EXPECT_EQ(1, d.m_dailyDoneToday);
    EXPECT_EQ(321, d.m_perfectLandingsTotal);
    EXPECT_EQ(654, d.m_lockedGrindsTotal);
    EXPECT_EQ(1, d.m_allChallengesComplete);
    EXPECT_EQ(0, d.m_firstStart);
    EXPECT_EQ(0, d.checkSaveData());
}

TEST_F(RecordTest, ChangeCheckFollowsTheComparedValues)
{
    // Rows with 1 must raise the change check by themselves, rows with 0 must not. A 0 does not
    // mean the value is left out of the image: level unlocks and best player names are saved too,
    // but a change to them alone goes unreported. The first-start row flips the flag, so it is a
    // real change whatever the flag held before.
    struct Case {
        const char* what;
        std::function<void(DataRecording&)> change;
        int reported;
    } cases[] = {
        {"spot unlock", [](DataRecording& d) { d.m_spotUnlocked[50] = 1; }, 1},
        {"best score", [](DataRecording& d) { d.m_bestScore[1] = 1; }, 1},
        {"old best score", [](DataRecording& d) { d.m_bestScoreOld[2] = 1; }, 1},
        {"spot score", [](DataRecording& d) { d.m_bestSpotScore[3] = 1; }, 1},
        {"RAD win", [](DataRecording& d) { d.m_levelBeatenRad[4] = 1; }, 1},
        {"completion", [](DataRecording& d) { d.m_levelCompleted[5] = 1; }, 1},
        {"best combo", [](DataRecording& d) { d.m_bestCombo[6] = 1; }, 1},
        {"upload, level half", [](DataRecording& d) { d.m_scoreToUpload[50] = 1; }, 1},
        {"upload, spot half", [](DataRecording& d) { d.m_scoreToUpload[101] = 1; }, 1},
        {"challenge state", [](DataRecording& d) { d.m_challengeStatus[50][4] = 1; }, 1},
        {"own rank", [](DataRecording& d) { d.m_ownRank[9999] = 3; }, 1},
        {"best player score", [](DataRecording& d) { d.m_kingOfBoard[0].score = 3; }, 1},
        {"lesson passed", [](DataRecording& d) { d.m_tutorialLessonPassed[0] = 1; }, 1},
        {"help shown", [](DataRecording& d) { d.m_helpShown[7] = 1; }, 1},
        {"pop-up shown", [](DataRecording& d) { d.m_popUpShown[0] = 1; }, 1},
        {"variety", [](DataRecording& d) { d.m_trickVariety[0] = 1; }, 1},
        {"hidden bonus", [](DataRecording& d) { d.m_hiddenBonusFound[0] = 1; }, 1},
        {"trophy", [](DataRecording& d) { d.m_trophyUnlocked[0] = 1; }, 1},
        {"daily day", [](DataRecording& d) { d.m_dailyDay += 1; }, 1},
        {"daily score", [](DataRecording& d) { d.m_dailyOfficialScore = 1; }, 1},
        {"daily registered", [](DataRecording& d) { d.m_dailyRegistered = 1; }, 1},
        {"perfect landings", [](DataRecording& d) { d.m_perfectLandingsTotal = 1; }, 1},
        {"locked grinds", [](DataRecording& d) { d.m_lockedGrindsTotal = 1; }, 1},
        {"all challenges", [](DataRecording& d) { d.m_allChallengesComplete = 1; }, 1},
        {"first start", [](DataRecording& d) { d.m_firstStart = 1 - d.m_firstStart; }, 1},
        {"level unlock", [](DataRecording& d) { d.m_levelUnlocked[9] = 1; }, 0},
        {"best player name", [](DataRecording& d) { std::strcpy(d.m_kingOfBoard[8].name, "Zed"); }, 0},
        {"board 10000", [](DataRecording& d) { d.m_ownRank[10000] = 5; }, 0},
        {"volume", [](DataRecording& d) { d.m_volumeMusic = 0.9f; }, 0},
        {"language", [](DataRecording& d) { d.m_language = 3; }, 0},
        {"run score", [](DataRecording& d) { d.m_score = 500; }, 0},
    };
    for (const Case& c : cases) {
        // The record is never reset between rows, so earlier changes pile up. Copying it into the
        // image first brings the check back to 0, and only the row's own change can then be
        // reported.
        rec().updateSaveData();
        ASSERT_EQ(0, rec().checkSaveData()) << c.what;
        c.change(rec());
        EXPECT_EQ(c.reported, rec().checkSaveData()) << c.what;
    }
}

TEST_F(RecordTest, DailyAttemptCountsOnlyOnItsDay)
{
    const int today = NetworkManager::getDaysSinceLaunch();
    // The same saved attempt is loaded once as today's and once as yesterday's. Today's keeps its
    // 4321 points, registration and upload flag; yesterday's loses all three, though m_dailyDay
    // still reports the old day.
    struct Case {
        int savedDay;
        int doneToday;
        int score;
        int registered;
        int dailyUpload;
    } cases[] = {{today, 1, 4321, 1, 1}, {today - 1, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        // All four words are written again for each case, so the second does not depend on what
        // the first load left in the image.
        save().setInt(6340, c.savedDay);
        save().setInt(6336, 4321);
        save().setInt(6344, 1);
        save().setInt(3708 + 4 * 101, 1);
        rec().m_dailyOfficialAttempt = 1;
        rec().getDataFromSave();
        EXPECT_EQ(c.savedDay, rec().m_dailyDay);
        EXPECT_EQ(c.doneToday, rec().m_dailyDoneToday) << c.savedDay;
        EXPECT_EQ(c.score, rec().m_dailyOfficialScore) << c.savedDay;
        EXPECT_EQ(c.registered, rec().m_dailyRegistered) << c.savedDay;
        EXPECT_EQ(c.dailyUpload, rec().m_scoreToUpload[101]) << c.savedDay;
        // The attempt flag was set to 1 before loading: it ends as 1 for today's save and 0 for
        // yesterday's.
        EXPECT_EQ(c.doneToday, rec().m_dailyOfficialAttempt) << c.savedDay;
    }
}

TEST_F(RecordTest, LanguageComesFromTheSettings)
{
    struct Case {
        // Language 9 is not accepted and falls back to 0. In the last row the system language wins
        // over the configured 3 and also gives 0.
        unsigned language;
        int useSystem;
        int expected;
    } cases[] = {{3, 0, 3}, {1, 0, 1}, {9, 0, 0}, {3, 1, 0}};
    for (const Case& c : cases) {
        ConfigManager::setLanguageSettings(c.language, c.useSystem);
        // The 4 is a marker that differs from every expected language, so the check on this word
        // can tell whether loading wrote to it.
        save().setInt(6352, 4);
        rec().getDataFromSave();
        EXPECT_EQ(c.expected, rec().m_language) << c.language << "/" << c.useSystem;
        EXPECT_EQ(c.useSystem, rec().m_useSystemLanguage);
        EXPECT_EQ(c.expected, (int)Lang::instance()->getLanguageID());
        // Following the system language writes it into the image; otherwise the word is left.
        EXPECT_EQ(c.useSystem ? c.expected : 4, save().getInt(6352));
        // Neither start value is an expected result, so a getter that leaves them unset fails the
        // checks.
        unsigned stored = 99;
        int storedUse = -1;
        ConfigManager::getLanguageSettings(stored, storedUse);
        // The settings hold the language that was settled on, not the one asked for: 9 is stored
        // back as 0.
        EXPECT_EQ((unsigned)c.expected, stored);
        EXPECT_EQ(c.useSystem, storedUse);
    }
}

TEST_F(RecordTest, NamesWithoutTerminatorAreCutAtSixteen)
{
    // Slot 42 covers bytes 7048 to 7063. With slot 43 filled as well there is no zero byte at the
    // boundary, so a plain string copy would run on into the R characters.
    std::memset(save().getWorkingImage() + 6376 + 16 * 42, 'Q', 16);
    std::memset(save().getWorkingImage() + 6376 + 16 * 43, 'R', 16);  // the next slot runs on
    rec().getDataFromSave();
    EXPECT_STREQ("QQQQQQQQQQQQQQQQ", rec().m_kingOfBoard[42].name);

    // A shorter name over a full slot: the 13 bytes after it must be zeroed, or the old Q
    // characters would stay behind the new name.
    std::strcpy(rec().m_kingOfBoard[42].name, "Abc");
    rec().updateSaveData();
    EXPECT_EQ(0, std::memcmp(save().getWorkingImage() + 6376 + 16 * 42, "Abc\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
}

TEST_F(RecordTest, HostileImageValuesAreTakenAsRead)
{
    // Every byte 0xFF: words read -1, names are sixteen 0xFF characters.
    std::memset(save().getWorkingImage(), 0xFF, SaveData::SAVE_DATA_LENGTH);
    rec().getDataFromSave();
    EXPECT_EQ(-1, rec().m_bestScore[50]);
    EXPECT_EQ(-1, rec().m_challengeStatus[7][2]);
    // States of -1 are kept as read but do not count as completed challenges.
    EXPECT_EQ(0, rec().m_challengesCompleted[7]);
    EXPECT_EQ(16u, std::strlen(rec().m_kingOfBoard[9999].name));
    EXPECT_EQ(0, rec().m_dailyDoneToday);
}

// A save file and settings on disk before the services start: a returning
// player's level 12, in German.
class SaveTakeOver : public RecordTest {
protected:
    void beforeStart() override
    {
        // Both files must be there before the services start, because the image and the settings
        // are read at that point.
        TestSupport::writeFile(fs().userDir() + "/savegame.bin", good.bytes());
        TestSupport::writeFile(fs().userDir() + "/tarvenix.ini",
                               "[Language Settings]\nActiveLanguage = 2\nDefaultToSystemLanguage = false\n");
    }

    // Built together with the fixture object, so the bytes are ready when beforeStart writes them
    // and stay available for comparing later.
    TestSupport::SaveImageBytes good = TestSupport::SaveImageBytes()
                                           .word(2892 + 4 * 1, 1)
                                           .word(2892 + 4 * 12, 1)
                                           .word(4852 + 4 * 12, 88000)
                                           .word(6372, 0);
};

// A save file that loaded but was not yet taken over keeps its bytes through
// a save (the shutdown save of a quit during loading, for example).
TEST_F(SaveTakeOver, LoadedSaveSurvivesASaveBeforeTakeOver)
{
    DataRecording& d = rec();
    ASSERT_TRUE(save().isLoadedProgressPending());

    // The record still holds default progress here. Copying it into the image now would wipe the
    // loaded level 12, so this call has to leave the pending image as it is.
    d.updateSaveData();
    ASSERT_EQ(0, save().autoSaveGame());
    std::string file = saveFile();
    EXPECT_TRUE(file == good.bytes()) << "the default progress overwrote the save";
    // Both start values are the opposite of what the file says (2 and 0), so the checks pass only
    // if the settings were really read and kept.
    unsigned language = 0;
    int useSystem = 1;
    ConfigManager::getLanguageSettings(language, useSystem);
    EXPECT_EQ(2u, language);
    EXPECT_EQ(0, useSystem);

    // Taking the save over ends the pending state; from here on the record's changes reach the
    // file again, as the 90000 below shows.
    d.getDataFromSave();
    EXPECT_FALSE(save().isLoadedProgressPending());
    EXPECT_EQ(88000, d.m_bestScore[12]);
    d.m_bestScore[12] = 90000;
    ASSERT_TRUE(TestSupport::writeRecordToSave());
    file = saveFile();
    EXPECT_EQ(90000, wordAt(file, 4852 + 4 * 12));
    EXPECT_EQ(1, wordAt(file, 2892 + 4 * 12));
}

TEST_F(RecordTest, FirstStartSavesTheRecord)
{
    // With no save file nothing is pending, so the record can be written without a getDataFromSave
    // call first.
    EXPECT_FALSE(save().isLoadedProgressPending());
    rec().m_firstStart = 0;
    rec().m_bestSpotScore[2] = 70;
    ASSERT_TRUE(TestSupport::writeRecordToSave());
    const std::string file = saveFile();
    EXPECT_EQ(0, wordAt(file, 6372));
    EXPECT_EQ(70, wordAt(file, 5260 + 4 * 2));
}
