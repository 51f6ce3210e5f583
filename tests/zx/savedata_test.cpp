/*
 * Runs the save singleton against real files in a temporary user folder and compares its in-memory
 * image, state number and flags, console text and the bytes on disk. A test mounts the folder,
 * puts a savegame.bin there if it needs one, and then calls start(), because the load happens
 * inside initialize(). Later steps change words in the working image and save or reset. A folder
 * in the place of the temporary file, a missing home or withdrawn read rights make those calls
 * fail on purpose. A second initialize() keeps the first instance, so a test relies on a process
 * in which no other test has started the save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "test_support.h"
#include "data/game_data.h"
#include "zx/common.h"
#include "zx/misc.h"
#include "zx/savedata.h"

using TestSupport::MountedFileSystem;
using Zx::SaveData;

namespace {

// Kept as an int because the getters and memcmp calls below take it directly; comparisons with
// string sizes need the cast to size_t.
const int LENGTH = SaveData::SAVE_DATA_LENGTH;

// Captures stdout from construction until take(). googletest allows one stdout capture at a time,
// so take() has to run before the next Output is built, and it can be called once per object.
struct Output {
    explicit Output() { testing::internal::CaptureStdout(); }
    std::string take()
    {
        // Moves text still waiting in the stdio buffer into the capture before it is read.
        fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
};

std::string image(const SaveData& save)
{
    // The length is passed explicitly because the image is full of zero bytes, and a plain C
    // string conversion would stop at the first one.
    return std::string(reinterpret_cast<const char*>(save.getWorkingImage()), LENGTH);
}

// Builds recognisable file content of any size, including zero. Byte i is i * 7 + 3 cut to 8 bits:
// 3, 10, 17, and at i = 37 the sum 262 wraps to 6. As 7 is odd, 256 bytes in a row are all
// different, so content shifted by a few bytes does not compare equal.
std::string patterned(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = (char)(i * 7 + 3);
    return bytes;
}

// Creates the instance and with it runs the automatic load. The file system must be mounted and
// any savegame.bin written before this call; a file added later is not seen by that load.
SaveData& start()
{
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a reference.
    EXPECT_EQ(1, SaveData::initialize());
    return *SaveData::instance();
}

std::string saveFile(const MountedFileSystem& fs) { return TestSupport::readFile(fs.userDir() + "/savegame.bin"); }

}  // namespace

// Without a savegame.bin the load fails quietly: state 2, no corrupt flag, and a working image
// equal to the defaults.
TEST(SaveImage, FirstStartKeepsTheDefaultImage)
{
    MountedFileSystem fs;
    Output out;
    SaveData& save = start();
    EXPECT_EQ("autoloadGame: start...\nautoloadGame: can't load game\n", out.take());

    EXPECT_EQ(LENGTH, save.getLength());
    // Pins the image size as a number. The byte offsets and messages in these tests depend on it,
    // so a changed layout shows up here first.
    EXPECT_EQ(246376, LENGTH);
    EXPECT_EQ(2, save.getState());
    EXPECT_EQ(0, save.getSaveLoadingComplete());
    EXPECT_EQ(1, save.getDialogDown());
    EXPECT_EQ(0, save.getSaveDataCorrupt());
    EXPECT_EQ(0, save.getSaveCancelled());
    EXPECT_FALSE(save.isLoadedProgressPending());
    EXPECT_EQ(0, memcmp(save.getWorkingImage(), save.getDefaultImage(), LENGTH));

    // Everything is zero but these words.
    std::string expected(LENGTH, '\0');
    // Offsets count bytes, not words. The four bytes are copied in the machine's own order, as the
    // image holds them.
    auto put = [&expected](unsigned offset, const void* word) { memcpy(&expected[offset], word, 4); };
    // The expected language goes through the same mapping as the code under test, so this test
    // passes under any system language. The mapping itself is checked in the next test.
    const int one = 1, language = SaveData::localeFromSystemLanguage(ZxGetSystemLang());
    const float music = 0.3f, sfx = 0.8f;
    put(2896, &one);
    put(6328, &music);
    put(6332, &sfx);
    put(6352, &language);
    put(6356, &one);
    put(6372, &one);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 246376 bytes.
    EXPECT_TRUE(expected == std::string(reinterpret_cast<const char*>(save.getDefaultImage()), LENGTH));
    EXPECT_EQ(1, SaveData::initialize());  // a second call keeps the instance
    EXPECT_EQ(&save, SaveData::instance());
}

TEST(SaveImage, SystemLanguageMapsToLocale)
{
    // Each row is a system language and its locale. The mapping does not keep the order (3 gives
    // 4, while 4 gives 2), and values outside the known range, here 6 and -1, fall back to 0.
    const int table[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 4}, {4, 2}, {5, 3}, {6, 0}, {-1, 0}};
    for (const auto& row : table)
        EXPECT_EQ(row[1], SaveData::localeFromSystemLanguage(row[0])) << row[0];
}

// The first save of a run without a file prints an extra line about deleting and creating; the
// second one goes straight to writing.
TEST(SaveImage, FirstSaveCreatesTheFileAndLaterSavesWriteIt)
{
    MountedFileSystem fs;
    SaveData& save = start();
    Output out;
    EXPECT_EQ(0, save.autoSaveGame());
    EXPECT_EQ("autosaveGame: try deleting corrupt data then create...\nautosaveGame: start...\nGame saved\n",
              out.take());
    EXPECT_EQ(7, save.getState());
    EXPECT_EQ(1, save.getSaveLoadingComplete());
    EXPECT_TRUE(image(save) == saveFile(fs));

    save.setInt(1792, 1);
    // Raised by hand to show that a successful save clears it again.
    save.setNotEnoughSpace(1);
    Output again;
    EXPECT_EQ(0, save.autoSaveGame());
    EXPECT_EQ("autosaveGame: start...\nGame saved\n", again.take());
    EXPECT_EQ(0, save.getNotEnoughSpace());
    const std::string bytes = saveFile(fs);
    ASSERT_EQ((size_t)LENGTH, bytes.size());
    // Looks at one byte of the saved word: on a little-endian machine the low byte of the value 1
    // comes first, at offset 1792.
    EXPECT_EQ(1, bytes[1792]);
    // The data goes through a temporary file, and none may remain after a successful save.
    EXPECT_FALSE(TestSupport::fileExists(fs.userDir() + "/savegame.bin.tmp"));
}

// One size of savegame.bin and what the start makes of it. A fileSize of 0 means that no file is
// written at all, not an empty one.
struct LoadCase {
    const char* name;
    size_t fileSize;
    // 0 if the load should succeed. It is not compared with a return value; it selects which
    // expectations the test applies.
    int result;
    int state;
};

// googletest prints parameters with this operator, so a failure shows the case name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const LoadCase& c) { return os << c.name; }

// Each case runs in its own process, so each starts a fresh save image.
class SaveImageLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(SaveImageLoad, NeedsTheWholeImageAndIgnoresTheRest)
{
    const LoadCase& c = GetParam();
    MountedFileSystem fs;
    const std::string bytes = patterned(c.fileSize);
    if (c.fileSize)
        TestSupport::writeFile(fs.userDir() + "/savegame.bin", bytes);
    Output out;
    SaveData& save = start();
    const std::string text = out.take();
    EXPECT_EQ(c.state, save.getState());
    EXPECT_EQ(c.result == 0 ? 1 : 0, save.getSaveLoadingComplete());
    EXPECT_EQ(c.result == 0, save.isLoadedProgressPending());
    // A failed load must leave the defaults untouched, even when the file was just one byte short
    // and nearly all of it could be read.
    if (c.result != 0) {
        EXPECT_EQ("autoloadGame: start...\nautoloadGame: can't load game\n", text);
        EXPECT_EQ(0, memcmp(save.getWorkingImage(), save.getDefaultImage(), LENGTH));
        return;
    }
    EXPECT_EQ("autoloadGame: start...\n", text);
    // Only the first 246376 bytes count, so for the file of twice that size the second half is
    // ignored.
    EXPECT_TRUE(bytes.substr(0, LENGTH) == image(save));

    // A loaded save is never loaded over.
    save.setInt(0, 12345);
    // The explicit load is refused with -1 and the changed word survives, so progress made since
    // the start is not overwritten by the file.
    EXPECT_EQ(-1, save.autoLoadorCreateGame());
    EXPECT_EQ(12345, save.getInt(0));
    EXPECT_EQ(3, save.getState());
}

// The sizes sit on both sides of the limit: 246375 bytes fail, 246376 load, and 246377 or 492752
// load with the surplus ignored. The last argument makes the case name part of the test name, so
// names must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveImageLoad,
                         testing::Values(LoadCase{"Missing", 0, -1, 2},
                                         LoadCase{"OneByteShort", (size_t)LENGTH - 1, -1, 2},
                                         LoadCase{"Exact", (size_t)LENGTH, 0, 3},
                                         LoadCase{"OneByteLonger", (size_t)LENGTH + 1, 0, 3},
                                         LoadCase{"TwiceAsLong", (size_t)LENGTH * 2, 0, 3}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Follows the pending flag: a successful load raises it, a save leaves it up, and
// setProgressTakenOver() lowers it. A reset afterwards does not raise it again.
TEST(SaveImage, LoadedProgressStaysPendingUntilTakenOver)
{
    MountedFileSystem fs;
    TestSupport::writeFile(fs.userDir() + "/savegame.bin", patterned(LENGTH));
    SaveData& save = start();
    ASSERT_TRUE(save.isLoadedProgressPending());
    // A save while pending writes the loaded bytes back unchanged.
    EXPECT_EQ(0, save.autoSaveGame());
    EXPECT_TRUE(patterned(LENGTH) == saveFile(fs));
    EXPECT_TRUE(save.isLoadedProgressPending());
    save.setProgressTakenOver();
    EXPECT_FALSE(save.isLoadedProgressPending());
    EXPECT_EQ(0, save.resetGame());
    EXPECT_FALSE(save.isLoadedProgressPending());
}

TEST(SaveImage, FailedWriteLeavesThePreviousSaveWhole)
{
    MountedFileSystem fs;
    const std::string previous = patterned(LENGTH);
    TestSupport::writeFile(fs.userDir() + "/savegame.bin", previous);
    SaveData& save = start();
    ASSERT_EQ(3, save.getState());

    // A folder where the temporary file goes makes the write fail.
    const std::string blocker = fs.userDir() + "/savegame.bin.tmp";
    // Must come after start() has loaded the file and before the save. The folder is removed again
    // further down, so that the same instance can retry.
    ASSERT_EQ(0, mkdir(blocker.c_str(), 0700));
    save.setInt(4, 777);
    Output out;
    EXPECT_EQ(-1, save.autoSaveGame());
    EXPECT_EQ("autosaveGame: start...\nautosaveGame: can't save game\n", out.take());
    EXPECT_EQ(1, save.getSaveDataCorrupt());
    // State 7 follows an autosave whether it worked or not, so the outcome has to be read from the
    // return value and the corrupt flag.
    EXPECT_EQ(7, save.getState());
    // The changed word 777 exists in memory alone at this point; the file still holds every old
    // byte.
    EXPECT_TRUE(previous == saveFile(fs));

    // The next save tries again.
    ASSERT_EQ(0, rmdir(blocker.c_str()));
    EXPECT_EQ(0, save.autoSaveGame());
    // The change outlived the failed save in the working image, so the retry can write it.
    EXPECT_EQ(777, save.getInt(4));
    const std::string now = saveFile(fs);
    ASSERT_EQ((size_t)LENGTH, now.size());
    int word = 0;
    // Copies the word out of the byte string, which avoids reading an int through a char pointer.
    memcpy(&word, &now[4], 4);
    EXPECT_EQ(777, word);
}

// A first save that fails must not leave a partial savegame.bin behind, and the next one must
// succeed within the same run.
TEST(SaveImage, FailedFirstSaveIsRetried)
{
    MountedFileSystem fs;
    SaveData& save = start();
    const std::string blocker = fs.userDir() + "/savegame.bin.tmp";
    ASSERT_EQ(0, mkdir(blocker.c_str(), 0700));
    Output out;
    EXPECT_EQ(-1, save.autoSaveGame());
    EXPECT_EQ("autosaveGame: try deleting corrupt data then create...\nautosaveGame: start...\n"
              "autosaveGame: can't save game\n",
              out.take());
    EXPECT_FALSE(TestSupport::fileExists(fs.userDir() + "/savegame.bin"));

    ASSERT_EQ(0, rmdir(blocker.c_str()));
    Output again;
    EXPECT_EQ(0, save.autoSaveGame());
    // The line about deleting and creating is missing here: that step belongs to the first
    // attempt, even though its write failed.
    EXPECT_EQ("autosaveGame: start...\nGame saved\n", again.take());
    EXPECT_TRUE(image(save) == saveFile(fs));
    EXPECT_EQ(1, save.getSaveLoadingComplete());
}

TEST(SaveImage, WithoutWriteFolderTheGameGoesOn)
{
    TestSupport::TempHome home;
    // Has to happen before initializeFilesystem(), so that no user folder can be derived from
    // HOME. MountedFileSystem is not used because it would provide one.
    unsetenv("HOME");
    TestSupport::TempDir programDir;
    MyPsVitaGame::GameData::overrideProgramDirectory(programDir.path().c_str());
    // Messages about the missing folder are not under test; they are captured and dropped.
    testing::internal::CaptureStderr();
    MyPsVitaGame::GameData::initializeFilesystem();
    testing::internal::GetCapturedStderr();

    SaveData& save = start();
    Output out;
    EXPECT_EQ(-1, save.autoSaveGame());
    EXPECT_EQ(-1, save.autoSaveGame());
    EXPECT_EQ(-1, save.resetGame());
    const std::string text = out.take();
    EXPECT_NE(std::string::npos, text.find("autosaveGame: can't save game\n")) << text;
    // The last call was a failed reset, which gives state 10; a failed autosave alone would give
    // 7.
    EXPECT_EQ(10, save.getState());
    EXPECT_EQ(1, save.getSaveDataCorrupt());
}

// A reset writes the defaults to disk and gives state 9, or 10 when the write fails.
TEST(SaveImage, ResetWritesTheDefaults)
{
    MountedFileSystem fs;
    TestSupport::writeFile(fs.userDir() + "/savegame.bin", patterned(LENGTH));
    SaveData& save = start();
    Output out;
    EXPECT_EQ(0, save.resetGame());
    EXPECT_EQ("resetGame: start...\nGame saved\n", out.take());
    EXPECT_EQ(9, save.getState());
    EXPECT_EQ(0, save.getDialogDown());
    EXPECT_EQ(0, memcmp(save.getWorkingImage(), save.getDefaultImage(), LENGTH));
    EXPECT_TRUE(image(save) == saveFile(fs));

    // A failed reset leaves the working image alone.
    save.setInt(8, 99);
    ASSERT_EQ(0, mkdir((fs.userDir() + "/savegame.bin.tmp").c_str(), 0700));
    Output failed;
    EXPECT_EQ(-1, save.resetGame());
    // The second line carries the autosaveGame prefix although a reset was called.
    EXPECT_EQ("resetGame: start...\nautosaveGame: can't save game\n", failed.take());
    EXPECT_EQ(10, save.getState());
    EXPECT_EQ(1, save.getSaveDataCorrupt());
    EXPECT_EQ(99, save.getInt(8));
}

TEST(SaveImage, WordAccessStaysInsideTheImage)
{
    MountedFileSystem fs;
    SaveData& save = start();
    // The last valid offset for a word is 246372, which covers the bytes up to 246375.
    save.setInt(LENGTH - 4, -2);
    EXPECT_EQ(-2, save.getInt(LENGTH - 4));
    save.setFloat(6328, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, save.getFloat(6328));
    const int before = Zx::assertionFailureCount();
    testing::internal::CaptureStderr();
    // Offset 246373 would reach byte 246376, one past the end. The write is refused as a whole.
    save.setInt(LENGTH - 3, 5);
    EXPECT_EQ(0, save.getInt(LENGTH - 3));
    // Adding 4 to this offset wraps to 3 in 32 bits, so a bounds check written as offset + 4
    // against the length would let it through.
    EXPECT_EQ(0, save.getInt(0xFFFFFFFFu));
    testing::internal::GetCapturedStderr();
    // One refused write and two refused reads count three assertion failures, and the program
    // carries on after each.
    EXPECT_EQ(before + 3, Zx::assertionFailureCount());
    // The refused write would have overlapped this word in three bytes; it is unchanged.
    EXPECT_EQ(-2, save.getInt(LENGTH - 4));
}

namespace {

// Runs the load with the rights of an ordinary user, so that a file without
// read permission cannot be read even when the tests run as root.
class AsOrdinaryUser {
public:
    // Remembers whether the process started as root. Otherwise nothing is changed here and the
    // destructor has nothing to undo.
    explicit AsOrdinaryUser(const MountedFileSystem& fs) : m_root(geteuid() == 0)
    {
        if (!m_root)
            return;
        // The folders are opened up while still root, so that the other user can reach the file
        // and the load fails on the file itself.
        chmod(fs.home().path().c_str(), 0755);
        chmod(fs.userDir().c_str(), 0755);
        // Changes the effective user alone. The real user stays root, which is what lets the
        // destructor switch back.
        EXPECT_EQ(0, seteuid(65534));
    }
    ~AsOrdinaryUser()
    {
        if (m_root) {
            EXPECT_EQ(0, seteuid(0));
        }
    }

private:
    bool m_root;
};

struct UnreadableCase {
    const char* name;
    bool folder;  // savegame.bin is a folder, else a file without read permission
};

std::ostream& operator<<(std::ostream& os, const UnreadableCase& c) { return os << c.name; }

class UnreadableSave : public testing::TestWithParam<UnreadableCase> {};

}  // namespace

// An existing save that cannot be read may still hold progress, so the load turns saving off for
// the whole run. This differs from a missing or short file, after which saves go ahead.
TEST_P(UnreadableSave, IsLeftUntouchedAndNothingIsSavedThisRun)
{
    const UnreadableCase& c = GetParam();
    MountedFileSystem fs;
    const std::string path = fs.userDir() + "/savegame.bin";
    const std::string progress = patterned(LENGTH);
    if (c.folder) {
        ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    } else {
        TestSupport::writeFile(path, progress);
        ASSERT_EQ(0, chmod(path.c_str(), 0));
    }

    testing::internal::CaptureStderr();
    Output out;
    {
        // The reduced rights last for this block. When the tests run as root, the later saves have
        // root's rights again and could overwrite the file, so it is the remembered flag that must
        // stop them.
        AsOrdinaryUser user(fs);
        start();
    }
    SaveData& save = *SaveData::instance();
    EXPECT_EQ("autoloadGame: start...\nautoloadGame: can't load game\n", out.take());
    const std::string err = testing::internal::GetCapturedStderr();
    // Position 0 means the message comes first on stderr. The reason in the brackets depends on
    // the case and is not compared.
    EXPECT_EQ(0u, err.find("Cannot read savegame.bin (")) << err;
    EXPECT_NE(std::string::npos, err.find("); it is left untouched and saving is disabled for this run\n")) << err;
    EXPECT_TRUE(save.isSavingDisabled());

    // Saves and resets of the whole run, as root or not, leave it alone.
    save.setInt(2896, 0);
    Output saving;
    EXPECT_EQ(-1, save.autoSaveGame());
    EXPECT_EQ(-1, save.resetGame());
    EXPECT_EQ(-1, save.autoSaveGame());
    // Refused saves print nothing at all, not even their start line.
    EXPECT_EQ("", saving.take());
    EXPECT_EQ(0, save.getSaveDataCorrupt());  // no pop-up about it
    EXPECT_FALSE(TestSupport::fileExists(path + ".tmp"));
    EXPECT_FALSE(TestSupport::fileExists(path + ".bad"));
    if (c.folder) {
        struct stat info;
        ASSERT_EQ(0, stat(path.c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
    } else {
        // Gives read permission back, as saveFile() could not otherwise read the file when the
        // tests run without root.
        ASSERT_EQ(0, chmod(path.c_str(), 0600));
        EXPECT_TRUE(progress == saveFile(fs));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSave,
                         testing::Values(UnreadableCase{"NoReadPermission", false}, UnreadableCase{"AFolder", true}),
                         [](const testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A savegame.bin that can be read but is too short, with the exact stderr line that the first save
// must cause.
struct ShortCase {
    const char* name;
    size_t size;
    bool earlierCopy;  // a savegame.bin.bad of an earlier run is there
    const char* line;
};

std::ostream& operator<<(std::ostream& os, const ShortCase& c) { return os << c.name; }

class ShortSave : public testing::TestWithParam<ShortCase> {};

// A short file fails to load but does not disable saving. The first save moves it aside as
// savegame.bin.bad and then writes the new image.
TEST_P(ShortSave, IsKeptAsBadBeforeTheNewSaveIsWritten)
{
    const ShortCase& c = GetParam();
    MountedFileSystem fs;
    const std::string path = fs.userDir() + "/savegame.bin";
    const std::string shortSave = patterned(c.size);
    TestSupport::writeFile(path, shortSave);
    if (c.earlierCopy)
        TestSupport::writeFile(path + ".bad", "an earlier short save");
    Output out;
    testing::internal::CaptureStderr();
    SaveData& save = start();
    EXPECT_EQ(2, save.getState());
    // Loading alone moves nothing.
    EXPECT_TRUE(shortSave == saveFile(fs));
    EXPECT_FALSE(save.isSavingDisabled());
    EXPECT_EQ(0, save.autoSaveGame());
    // The capture began before start(), so this one line is all that the load and the save
    // together wrote to stderr.
    EXPECT_EQ(c.line, testing::internal::GetCapturedStderr());
    out.take();
    EXPECT_TRUE(shortSave == TestSupport::readFile(path + ".bad"));
    EXPECT_TRUE(image(save) == saveFile(fs));

    // Later saves of the run keep the copy as it is.
    testing::internal::CaptureStderr();
    Output again;
    save.setInt(8, 5);
    // By now savegame.bin is a full save of this run. Moving it aside again would replace the copy
    // of the short file.
    EXPECT_EQ(0, save.autoSaveGame());
    again.take();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(shortSave == TestSupport::readFile(path + ".bad"));
}

// The second case has an empty file, which unlike a missing one is still kept, and it replaces the
// older .bad copy. The expected lines spell out 246376 and have to change with the image size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ShortSave,
    testing::Values(
        ShortCase{"Short", 100, false,
                  "savegame.bin held 100 of 246376 bytes and could not be loaded; it is kept as savegame.bin.bad\n"},
        ShortCase{"EmptyReplacesTheEarlierCopy", 0, true,
                  "savegame.bin held 0 of 246376 bytes and could not be loaded; it is kept as savegame.bin.bad\n"}),
    [](const testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.name); });
