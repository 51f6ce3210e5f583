/*
 * Follows the game's file access from the mounts up to SDL streams. GameData::initializeFilesystem
 * gives PhysFS its search path and write folder, File opens rewritten paths in it, and RWfromFile
 * wraps a File as an SDL stream. PhysFS keeps its state for the whole process, so the tests that
 * call initializeFilesystem themselves prepare the home and program directories first and end with
 * PHYSFS_deinit. The others use MountedFileSystem for the mount.
 */
#include <gtest/gtest.h>
#include <physfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_support.h"
#include "data/game_data.h"
#include "zx/file.h"
#include "zx/file_rwops.h"

using MyPsVitaGame::GameData;
using TestSupport::Files;
using TestSupport::MountedFileSystem;
using Zx::File;

namespace {

// Failures come back as marker texts, so a failed comparison also shows whether the open or the
// read went wrong. An empty file is valid and gives an empty string without a read.
std::string readAll(const char* path)
{
    File file(path, File::MODE_READ);
    unsigned long long size = 0;
    if (!file.isOpened() || !file.getSize(size))
        return "<cannot open>";
    std::string bytes(size, '\0');
    if (size && !file.readN(&bytes[0], size))
        return "<short read>";
    return bytes;
}

std::vector<std::string> searchPath()
{
    std::vector<std::string> paths;
    char** list = PHYSFS_getSearchPath();
    // The entries are copied here because PHYSFS_freeList releases the strings.
    for (char** p = list; p && *p; ++p)
        paths.push_back(*p);
    PHYSFS_freeList(list);
    return paths;
}

}  // namespace

TEST(Mount, SearchesProgramPackageThenUserFolderThenWorkingDirectory)
{
    TestSupport::TempHome home;
    TestSupport::TempDir programDir, workDir;
    // The user folder exists beforehand, so the exact output below has no creation lines.
    mkdir(home.userDir().c_str(), 0700);
    // Most names lie in two places with different contents, so a read shows which place is
    // searched first: both.txt and first.txt set the package against the user folder, user.txt
    // sets the user folder against the working directory.
    TestSupport::writeZip(programDir.path() + "/pak0.pak", {{"both.txt", "package"}, {"first.txt", "package"}});
    TestSupport::writeFile(home.userDir() + "/both.txt", "user");
    TestSupport::writeFile(home.userDir() + "/user.txt", "user");
    TestSupport::writeFile(home.userDir() + "/first.txt", "user");
    TestSupport::writeZip(workDir.path() + "/pak0.pak", {{"user.txt", "cwd"}, {"cwd.txt", "cwd"}});
    ASSERT_EQ(0, chdir(workDir.path().c_str()));
    // This has to precede initializeFilesystem, which looks for the first package in that
    // directory.
    GameData::overrideProgramDirectory(programDir.path().c_str());

    testing::internal::CaptureStdout();
    const int result = GameData::initializeFilesystem();
    fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();

    // The result reflects the last mount, that of the working directory package; it is 0 when
    // there is none, as the next test shows.
    EXPECT_NE(0, result);
    const std::string expected = "Bundle path: " + programDir.path() + "\n" +
                                 "Using " + programDir.path() + "/pak0.pak as resource package\n" +
                                 "Using " + home.userDir() + " as writing directory\n" +
                                 "Working directory: " + workDir.path() + "\n";
    EXPECT_EQ(expected, out);
    EXPECT_EQ((std::vector<std::string>{programDir.path() + "/pak0.pak", home.userDir(),
                                         workDir.path() + "/pak0.pak"}),
              searchPath());
    // A null pointer has to stop the test here, because comparing it with a std::string would read
    // through it.
    ASSERT_NE(nullptr, PHYSFS_getWriteDir());
    EXPECT_EQ(home.userDir(), PHYSFS_getWriteDir());

    EXPECT_EQ("package", readAll("both.txt"));
    EXPECT_EQ("package", readAll("first.txt"));
    EXPECT_EQ("user", readAll("user.txt"));
    EXPECT_EQ("cwd", readAll("cwd.txt"));
    PHYSFS_deinit();
}

TEST(Mount, CreatesUserFolderWithMode0750)
{
    // A mask of 022 takes write permission from group and others. 0750 grants them none, so it
    // passes unchanged; a mask of 077 would leave 0700.
    umask(022);
    MountedFileSystem fs;
    struct stat info;
    ASSERT_EQ(0, stat(fs.userDir().c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(0750u, info.st_mode & 0777);
    ASSERT_NE(nullptr, PHYSFS_getWriteDir());
    EXPECT_EQ(fs.userDir(), PHYSFS_getWriteDir());
    // Without a working-directory package the last mount fails.
    EXPECT_EQ(0, fs.mountResult());
}

TEST(Mount, PrintsCreationLines)
{
    TestSupport::TempHome home;
    TestSupport::TempDir programDir;
    GameData::overrideProgramDirectory(programDir.path().c_str());
    testing::internal::CaptureStdout();
    GameData::initializeFilesystem();
    fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    // Unlike in the first test, nothing here creates the user folder beforehand. The two lines are
    // searched for within the output because other messages are printed as well.
    EXPECT_NE(std::string::npos, out.find("Creating writing directory at " + home.userDir() + "\n"
                                          "Using newly created directory as writing directory\n"))
        << out;
    PHYSFS_deinit();
}

// Each case leaves the game without a write folder, with one clear line.
struct NoWriteFolderCase {
    const char* name;
    int kind;  // 0 HOME unset, 1 HOME too long, 2 the folder is a file, 3 it cannot be made
    const char* line;
    bool onStdout;
};

class MountWithoutWriteFolder : public testing::TestWithParam<NoWriteFolderCase> {};

TEST_P(MountWithoutWriteFolder, ReadsButCannotWrite)
{
    const NoWriteFolderCase& c = GetParam();
    TestSupport::TempHome home;
    TestSupport::TempDir programDir;
    TestSupport::writeZip(programDir.path() + "/pak0.pak", {{"data.txt", "ok"}});
    // The paths are known only at run time, so kinds 2 and 3 complete the expected line around the
    // text stored in the case.
    std::string expectedLine = c.line;
    if (c.kind == 0)
        unsetenv("HOME");
    else if (c.kind == 1)
        setenv("HOME", ("/" + std::string(1100, 'h')).c_str(), 1);
    else if (c.kind == 3) {
        // A HOME that is a file: nothing can be made inside it, not even by root.
        const std::string fileHome = home.path() + "/home";
        TestSupport::writeFile(fileHome, "x");
        setenv("HOME", fileHome.c_str(), 1);
        expectedLine = "Cannot create the writing directory " + fileHome + c.line;
    } else {
        // A plain file takes the place of the folder, so the name exists but cannot serve as a
        // directory.
        TestSupport::writeFile(home.userDir(), "not a folder");
        expectedLine = home.userDir() + expectedLine;
    }
    GameData::overrideProgramDirectory(programDir.path().c_str());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    GameData::initializeFilesystem();
    fflush(stdout);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_NE(std::string::npos, (c.onStdout ? out : err).find(expectedLine)) << out << err;
    EXPECT_EQ(nullptr, PHYSFS_getWriteDir());
    // Reading still works without a write folder, since the package in the program directory is
    // mounted all the same.
    EXPECT_EQ("ok", readAll("media:/data.txt"));

    testing::internal::CaptureStderr();
    File out2("savegame.bin", File::MODE_WRITE);
    const std::string openErr = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(out2.isOpened());
    // A find result of 0 means that the message starts with this text; the reason in the
    // parentheses is left open.
    EXPECT_EQ(0u, openErr.find("Cannot open savegame.bin ("));
    PHYSFS_deinit();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MountWithoutWriteFolder,
    testing::Values(NoWriteFolderCase{"HomeUnset", 0, "HOME is not set, writing will be disabled\n", false},
                    NoWriteFolderCase{"HomeTooLong", 1,
                                      "The writing directory path is too long, writing will be disabled\n", false},
                    NoWriteFolderCase{"FolderIsAFile", 2, " is not a directory, writing will be disabled\n", true},
                    NoWriteFolderCase{"FolderCannotBeMade", 3,
                                      "/.tarvenix (Not a directory), saving is disabled\n", false}),
    [](const testing::TestParamInfo<NoWriteFolderCase>& info) { return std::string(info.param.name); });

struct OpenCase {
    const char* path;
    const char* storedPath;  // getPath() after a successful open, or the copy in the error line
    const char* contents;    // null: the open fails
};

// GoogleTest prints parameters through operator<< when the type has one; otherwise a failure would
// show raw bytes.
std::ostream& operator<<(std::ostream& os, const OpenCase& c) { return os << c.path; }
std::ostream& operator<<(std::ostream& os, const NoWriteFolderCase& c) { return os << c.name; }

class FileOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(FileOpen, RewritesPathLikeTheGame)
{
    const OpenCase& c = GetParam();
    // The mounted names are lower case, because File lowers the requested path before the lookup.
    MountedFileSystem fs(Files{{"settings/animationdata.ini", "anim"},
                          {"img/sheet.png", "png"},
                          {"data/sfx/a.ogg", "ogg"},
                          {".gxt", "four"},
                          {"plain.txt", "plain"}});
    testing::internal::CaptureStderr();
    File file(c.path, File::MODE_READ);
    const std::string err = testing::internal::GetCapturedStderr();
    if (!c.contents) {
        EXPECT_FALSE(file.isOpened());
        // A failed open names the rewritten path in its message but does not keep it: getPath is
        // empty afterwards.
        EXPECT_EQ(0u, err.find(std::string("Cannot open ") + c.storedPath + " (")) << err;
        EXPECT_STREQ("", file.getPath());
        EXPECT_FALSE(file.isReadable());
        return;
    }
    ASSERT_TRUE(file.isOpened()) << err;
    EXPECT_STREQ(c.storedPath, file.getPath());
    EXPECT_TRUE(file.isReadable());
    EXPECT_FALSE(file.isWritable());
    std::string bytes(16, '\0');
    bytes.resize(file.read(&bytes[0], bytes.size()));
    EXPECT_EQ(c.contents, bytes);
}

// The path is lowered and a trailing .gxt becomes .png, so "media:/Img/Sheet.gxt" is kept as
// "media:/img/sheet.png" while "img/sheet.png" is looked up. ".GXT" has nothing before its
// extension and keeps it.
INSTANTIATE_TEST_SUITE_P(
    Paths, FileOpen,
    testing::Values(OpenCase{"media:/settings/AnimationData.ini", "media:/settings/animationdata.ini", "anim"},
                    OpenCase{"media:/Img/Sheet.gxt", "media:/img/sheet.png", "png"},
                    OpenCase{"media:/img/sheet.GXT", "media:/img/sheet.png", "png"},
                    OpenCase{"app0:/data/sfx/A.ogg", "app0:/data/sfx/a.ogg", "ogg"},
                    OpenCase{"debug:/Plain.txt", "debug:/plain.txt", "plain"},
                    OpenCase{"PLAIN.TXT", "plain.txt", "plain"},
                    OpenCase{".GXT", ".gxt", "four"},
                    // The prefix test is case-sensitive: the prefix stays in the looked-up name.
                    OpenCase{"MEDIA:/plain.txt", "media:/plain.txt", nullptr},
                    // Only one prefix is dropped.
                    OpenCase{"app0:/media:/plain.txt", "app0:/media:/plain.txt", nullptr},
                    OpenCase{"media:/missing.txt", "media:/missing.txt", nullptr}));

TEST(FileAccess, SeekReadAndPositionalForms)
{
    MountedFileSystem fs(Files{{"ten.bin", "0123456789"}});
    File file("ten.bin", File::MODE_READ);
    ASSERT_TRUE(file.isOpened());

    // The 99 would expose a seek that reports success without writing pos.
    unsigned long long size = 0, pos = 99;
    ASSERT_EQ(1, file.getSize(size));
    EXPECT_EQ(10u, size);
    EXPECT_EQ(1, file.seek(File::SEEK_FROM_END, 0, &pos));
    EXPECT_EQ(10u, pos);
    char c = 0;
    EXPECT_EQ(0u, file.read(&c, 1));  // at the end

    // Offsets are unsigned, so a negative one wraps around, and adding it wraps back: 10 - 3 = 7,
    // then 7 - 5 = 2.
    EXPECT_EQ(1, file.seek(File::SEEK_FROM_END, (unsigned long long)-3, &pos));
    EXPECT_EQ(7u, pos);
    EXPECT_EQ(1, file.seek(File::SEEK_FROM_CURRENT, (unsigned long long)-5, &pos));
    EXPECT_EQ(2u, pos);
    EXPECT_EQ(1, file.seek(File::SEEK_FROM_BEGIN, 4, &pos));
    EXPECT_EQ(4u, pos);
    EXPECT_EQ(0, file.seek((File::SeekFrom)7, 0, &pos));

    char two[3] = {};
    EXPECT_EQ(2u, file.read(two, 2, 8));
    EXPECT_STREQ("89", two);
    EXPECT_EQ(1u, file.read(&c, 1));  // the positional read put the position back
    EXPECT_EQ('4', c);

    EXPECT_EQ(1, file.seek(File::SEEK_FROM_BEGIN, 0, nullptr));
    char all[11] = {};
    EXPECT_EQ(1, file.readN(all, 10));
    EXPECT_STREQ("0123456789", all);

    // A file shorter than asked: what there was is read, the result is 0.
    char more[20] = {};
    EXPECT_EQ(1, file.seek(File::SEEK_FROM_BEGIN, 6, nullptr));
    EXPECT_EQ(0, file.readN(more, 20));
    EXPECT_STREQ("6789", more);

    EXPECT_EQ(1, file.close());
    EXPECT_FALSE(file.isOpened());
    EXPECT_STREQ("", file.getPath());
    EXPECT_TRUE(file.isReadable());  // close leaves the mode bits alone
    // A closed file answers size, seek and read with 0; for read, that is the same value as at the
    // end of an open file.
    EXPECT_EQ(0, file.getSize(size));
    EXPECT_EQ(0, file.seek(File::SEEK_FROM_BEGIN, 0, &pos));
    EXPECT_EQ(0u, file.read(&c, 1));
    EXPECT_EQ(0, File::toNativePath("a", all, sizeof(all)));
}

TEST(FileAccess, ReopeningClosesTheFirstHandle)
{
    MountedFileSystem fs(Files{{"one.txt", "one"}});
    TestSupport::TempDir extra;
    const std::string zip = extra.path() + "/extra.zip";
    TestSupport::writeZip(zip, {{"two.txt", "two"}});
    ASSERT_NE(0, PHYSFS_mount(zip.c_str(), nullptr, 1));

    File file("two.txt", File::MODE_READ);
    ASSERT_TRUE(file.isOpened());
    // PhysFS refuses to unmount an archive that still has an open file, which makes the unmount a
    // probe for the handle. The second unmount can succeed because open has closed two.txt by
    // then.
    EXPECT_EQ(0, PHYSFS_unmount(zip.c_str()));  // busy while the file is open
    ASSERT_EQ(1, file.open("one.txt", File::MODE_READ));
    EXPECT_STREQ("one.txt", file.getPath());
    EXPECT_NE(0, PHYSFS_unmount(zip.c_str()));
}

TEST(FileAccess, WritesGoToTheUserFolder)
{
    MountedFileSystem fs;
    {
        // The braces end the object's lifetime, so the file is closed before its contents are read
        // back. The name is lowered for writing too, hence out.txt on disk.
        File file("Out.TXT", File::MODE_WRITE);
        ASSERT_TRUE(file.isOpened());
        EXPECT_TRUE(file.isWritable());
        EXPECT_FALSE(file.isReadable());
        EXPECT_EQ(1, file.writeN("hello", 5));
        // The write at offset 0 turns "hello" into "XY!lo" and puts the position back to 5, where
        // the "+" then lands.
        EXPECT_EQ(3u, file.write("XY!", 3, 0));  // positional: overwrite the start
        EXPECT_EQ(1, file.writeN("+", 1));        // then go on at the end
    }
    EXPECT_EQ("XY!lo+", TestSupport::readFile(fs.userDir() + "/out.txt"));
    {
        File file("out.txt", File::MODE_APPEND);
        ASSERT_TRUE(file.isOpened());
        EXPECT_EQ(1, file.writeN("more", 4));
    }
    // The user folder is both the write folder and part of the search path, so the new file can be
    // read through File at once.
    EXPECT_EQ("XY!lo+more", readAll("out.txt"));
}

TEST(Stream, ReadsSeeksAndSizesThroughSdl)
{
    MountedFileSystem fs(Files{{"stream.bin", "abcdefghij"}});
    File file("stream.bin", File::MODE_READ);
    // With 0 the stream borrows the file: the caller keeps the File object and has to free the
    // stream with SDL_FreeRW, since closing leaves it allocated.
    SDL_RWops* rw = RWfromFile(&file, 0);
    ASSERT_NE(nullptr, rw);
    EXPECT_EQ(10, SDL_RWsize(rw));
    EXPECT_EQ(8, SDL_RWseek(rw, -2, RW_SEEK_END));
    char buf[8] = {};
    // From offset 8 two bytes remain, which is one object of two bytes out of the three asked for.
    EXPECT_EQ(1u, SDL_RWread(rw, buf, 2, 3));  // whole objects only
    EXPECT_STREQ("ij", buf);
    EXPECT_EQ(2, SDL_RWseek(rw, 2, RW_SEEK_SET));
    EXPECT_EQ(5, SDL_RWseek(rw, 3, RW_SEEK_CUR));
    EXPECT_EQ(2u, SDL_RWread(rw, buf, 2, 2));
    EXPECT_EQ(std::string("fghi"), std::string(buf, 4));
    EXPECT_EQ(0u, SDL_RWwrite(rw, "x", 1, 1));  // read-only file
    EXPECT_EQ(0, SDL_RWclose(rw));              // closes the file, keeps the stream
    EXPECT_FALSE(file.isOpened());
    SDL_FreeRW(rw);

    // On a File that was not opened, size and seek return -1, the error value of SDL.
    File closed;
    rw = RWfromFile(&closed, 0);
    EXPECT_EQ(-1, SDL_RWsize(rw));
    EXPECT_EQ(-1, SDL_RWseek(rw, 0, RW_SEEK_SET));
    SDL_FreeRW(rw);
}

TEST(Stream, OwningStreamDeletesItsFileOnClose)
{
    MountedFileSystem fs(Files{{"stream.bin", "abc"}});
    // The file must come from new, because with 1 the stream deletes it on close. Neither pointer
    // may be used after SDL_RWclose.
    File* file = new File("stream.bin", File::MODE_READ);
    SDL_RWops* rw = RWfromFile(file, 1);
    char buf[4] = {};
    // Four single-byte objects are asked for and three are there; the zeroed fourth byte of buf
    // terminates the string.
    EXPECT_EQ(3u, SDL_RWread(rw, buf, 1, 4));
    EXPECT_STREQ("abc", buf);
    // The file object and the stream go with the close (the leak checker of
    // the sanitizer build sees it if either stays).
    EXPECT_EQ(0, SDL_RWclose(rw));
}
