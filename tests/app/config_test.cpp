/*
 * Checks ConfigManager from the outside: text goes into tarvenix.ini in the user folder,
 * initialize() reads it, and the getters, stderr and the saved file show the result. Tests that
 * look at the settings as a whole change a copy of defaults() where the file should matter and
 * compare it with readAll(), so a value that changed by mistake shows up too. The file has to be
 * written before initialize() runs, because a repeated call does nothing. The last test mounts a
 * package with no write folder and covers settings that can't be saved.
 */
#include <gtest/gtest.h>
#include <physfs.h>

#include <string>

#include "test_support.h"
#include "app/ConfigManager.h"

using MyPsVitaGame::ConfigManager;
using TestSupport::MountedFileSystem;
using Button = Zx::InputManager::Button;

namespace {

// The starting values are ones defaults() never holds (-1, and 99 for the unsigned language), so a
// getter that leaves its argument untouched can't pass for one that returned a default.
struct AllSettings {
    int width = -1, height = -1, fullscreen = -1;
    float music = -1, sfx = -1;
    unsigned language = 99;
    int useSystem = -1;
    int fboWidth = -1, fboHeight = -1;
    int fbo = -1, resizable = -1, stats = -1;
};

AllSettings readAll()
{
    AllSettings s;
    ConfigManager::getVideoSettings(s.width, s.height, s.fullscreen);
    ConfigManager::getSoundSettings(s.music, s.sfx);
    ConfigManager::getLanguageSettings(s.language, s.useSystem);
    ConfigManager::getFBOSize(s.fboWidth, s.fboHeight);
    s.fbo = ConfigManager::isFBOEnabled();
    s.resizable = ConfigManager::isResizingEnabled();
    s.stats = ConfigManager::doShowRenderStats();
    return s;
}

// The expected values when no key is given. They are written out here by hand rather than asked
// from ConfigManager, so a changed default makes the tests fail.
AllSettings defaults()
{
    AllSettings s;
    s.width = 0, s.height = 0, s.fullscreen = 0;
    s.music = 0.3f, s.sfx = 0.8f;
    s.language = 1, s.useSystem = 1;
    s.fboWidth = 0, s.fboHeight = 0;
    s.fbo = 1, s.resizable = 0, s.stats = 0;
    return s;
}

// Uses EXPECT, not ASSERT, so one run reports every field that differs. The two volumes are
// compared with a tolerance for float rounding.
void expectSettings(const AllSettings& expected, const AllSettings& s)
{
    EXPECT_EQ(expected.width, s.width);
    EXPECT_EQ(expected.height, s.height);
    EXPECT_EQ(expected.fullscreen, s.fullscreen);
    EXPECT_FLOAT_EQ(expected.music, s.music);
    EXPECT_FLOAT_EQ(expected.sfx, s.sfx);
    EXPECT_EQ(expected.language, s.language);
    EXPECT_EQ(expected.useSystem, s.useSystem);
    EXPECT_EQ(expected.fboWidth, s.fboWidth);
    EXPECT_EQ(expected.fboHeight, s.fboHeight);
    EXPECT_EQ(expected.fbo, s.fbo);
    EXPECT_EQ(expected.resizable, s.resizable);
    EXPECT_EQ(expected.stats, s.stats);
}

void expectDefaults(const AllSettings& s) { expectSettings(defaults(), s); }

// Starts the settings with the given file text in the user folder, and
// returns what was printed on stderr meanwhile.
std::string startWith(const MountedFileSystem& fs, const std::string& text)
{
    // The file must be there before initialize() reads it. The check on the result is a non-fatal
    // EXPECT, so the capture is ended on failure as well.
    TestSupport::writeFile(fs.userDir() + "/tarvenix.ini", text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, ConfigManager::initialize());
    return testing::internal::GetCapturedStderr();
}

// Counts line ends, so "a\nb" gives 1: a last line without a newline is not counted.
int countLines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

}  // namespace

TEST(Config, FirstStartIsSilentAndGivesDefaults)
{
    MountedFileSystem fs;
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, ConfigManager::initialize());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ASSERT_NE(nullptr, ConfigManager::instance());
    EXPECT_EQ(1, ConfigManager::initialize());  // the second call does nothing
    expectDefaults(readAll());
    EXPECT_EQ(0, ConfigManager::unlockAll());

    ConfigManager::KeyMap keys;
    ConfigManager::getKeySettings(keys);
    const ConfigManager::KeyMap expected = {
        {Button::BUTTON_UP, SDL_SCANCODE_W},      {Button::BUTTON_DOWN, SDL_SCANCODE_S},
        {Button::BUTTON_LEFT, SDL_SCANCODE_A},    {Button::BUTTON_RIGHT, SDL_SCANCODE_D},
        {Button::BUTTON_CROSS, SDL_SCANCODE_DOWN}, {Button::BUTTON_L, SDL_SCANCODE_LEFT},
        {Button::BUTTON_R, SDL_SCANCODE_RIGHT},   {Button::BUTTON_RESTART, SDL_SCANCODE_R}};
    EXPECT_EQ(expected, keys);
    EXPECT_EQ(expected, ConfigManager::m_defaultMapping);
    // Starting up and reading settings must not create the file.
    EXPECT_FALSE(TestSupport::fileExists(fs.userDir() + "/tarvenix.ini"));

    // The first setter writes the file.
    EXPECT_EQ(1, ConfigManager::setSoundSettings(0.3f, 0.8f));
    // The values just set equal the defaults, and the file is written all the same.
    EXPECT_TRUE(TestSupport::fileExists(fs.userDir() + "/tarvenix.ini"));
}

// Only Music is in the file. The empty stderr shows that an absent key is no error, unlike a key
// with a bad or empty value, which gets a line.
TEST(Config, MissingKeysTakeTheirDefaults)
{
    MountedFileSystem fs;
    EXPECT_EQ("", startWith(fs, "[Sound Settings]\nMusic = 0.5\n"));
    AllSettings expected = defaults();
    expected.music = 0.5f;
    expectSettings(expected, readAll());
}

TEST(Config, SectionAndKeyNamesMatchInAnyCase)
{
    MountedFileSystem fs;
    // Every value here differs from its default, so a name that failed to match would leave the
    // default and be seen. The text also mixes the accepted switch words (yes, on, 1, off, false)
    // and spacing around the equals sign.
    startWith(fs,
              "[video settings]\nwidth = 1280\nHEIGHT=720\nfullscreen = yes\n"
              "[RENDERER]\nfbowidth = 1920\nFboHeight = 1088\nenablefbo = off\nresizable = on\nshowstats = 1\n"
              "[language settings]\nactivelanguage = 3\ndefaulttosystemlanguage = false\n");
    AllSettings expected = defaults();
    expected.width = 1280, expected.height = 720, expected.fullscreen = 1;
    expected.fboWidth = 1920, expected.fboHeight = 1088;
    expected.fbo = 0, expected.resizable = 1, expected.stats = 1;
    expected.language = 3, expected.useSystem = 0;
    expectSettings(expected, readAll());
}

TEST(Config, SettersWriteTheWholeFile)
{
    MountedFileSystem fs;
    ConfigManager::initialize();
    EXPECT_EQ(1, ConfigManager::setVideoSettings(1024, 576, 1));
    EXPECT_EQ(1, ConfigManager::setSoundSettings(0.5f, 0.25f));
    EXPECT_EQ(1, ConfigManager::setLanguageSettings(2, 0));
    // Only two buttons are given. The other six must keep their default keys, as the file text
    // below shows.
    ConfigManager::KeyMap keys = {{Button::BUTTON_UP, SDL_SCANCODE_I}, {Button::BUTTON_CROSS, SDL_SCANCODE_SPACE}};
    EXPECT_EQ(1, ConfigManager::setKeySettings(keys));

    // The text holds the values of all four setters, so a later save must not lose what an earlier
    // one stored. Volumes are written with six decimals and switches as true or false.
    EXPECT_EQ("[Video Settings]\n"
              "Width = 1024\n"
              "Height = 576\n"
              "Fullscreen = true\n"
              "\n\n"
              "[Sound Settings]\n"
              "Music = 0.500000\n"
              "SFX = 0.250000\n"
              "\n\n"
              "[Language Settings]\n"
              "ActiveLanguage = 2\n"
              "DefaultToSystemLanguage = false\n"
              "\n\n"
              "[Keyboard Settings]\n"
              "BTN_UP = I\n"
              "BTN_DOWN = S\n"
              "BTN_LEFT = A\n"
              "BTN_RIGHT = D\n"
              "BTN_CROSS = Space\n"
              "BTN_L = Left\n"
              "BTN_R = Right\n"
              "BTN_RESTART = R\n",
              TestSupport::readFile(fs.userDir() + "/tarvenix.ini"));

    // The map still holds just the two entries from above, so the R of BUTTON_RESTART must come
    // from this call.
    ConfigManager::getKeySettings(keys);
    EXPECT_EQ(SDL_SCANCODE_I, keys[Button::BUTTON_UP]);
    EXPECT_EQ(SDL_SCANCODE_SPACE, keys[Button::BUTTON_CROSS]);
    EXPECT_EQ(SDL_SCANCODE_R, keys[Button::BUTTON_RESTART]);
}

// A key name that isn't recognised does not fall back to the button's default: BTN_L reads as
// unknown, not Left. Up, which the file doesn't mention, keeps W.
TEST(Config, UnknownKeyNameReadsAsScancodeZero)
{
    MountedFileSystem fs;
    startWith(fs, "[Keyboard Settings]\nBTN_L = NoSuchKey\nBTN_R = Return\n");
    ConfigManager::KeyMap keys;
    ConfigManager::getKeySettings(keys);
    EXPECT_EQ(SDL_SCANCODE_UNKNOWN, keys[Button::BUTTON_L]);
    EXPECT_EQ(SDL_SCANCODE_RETURN, keys[Button::BUTTON_R]);
    EXPECT_EQ(SDL_SCANCODE_W, keys[Button::BUTTON_UP]);
}

TEST(Config, InvalidValuesFallBackToDefaultsOneLineEach)
{
    MountedFileSystem fs;
    // Eight values are bad: out of range (99999999999 doesn't fit a 32-bit int), not a switch
    // word, digits with letters after them, or empty. Unknown sections and keys add no line, and
    // the second [Sound Settings] must not undo the SFX of the first.
    const std::string err = startWith(fs,
                                      "[Video Settings]\n"
                                      "Width = -5\n"            // invalid
                                      "Height = 99999999999\n"  // invalid
                                      "Fullscreen = maybe\n"    // invalid
                                      "[Sound Settings]\n"
                                      "Music = 1.5\n"  // invalid
                                      "SFX = 0.25\n"   // valid
                                      "[Language Settings]\n"
                                      "ActiveLanguage = 5\n"              // invalid
                                      "DefaultToSystemLanguage = false\n"  // valid
                                      "[Renderer]\n"
                                      "FBOWidth = 12abc\n"  // invalid
                                      "FBOHeight = 1088\n"  // valid
                                      "EnableFBO = \n"      // invalid
                                      "ShowStats = 2\n"     // invalid
                                      "Resizable = true\n"  // valid
                                      "[Whatever]\nNoSuchKey = 7\n"
                                      "[Sound Settings]\nUnknownKey = x\n");
    EXPECT_EQ(8, countLines(err)) << err;
    EXPECT_NE(std::string::npos,
              err.find("Invalid value \"1.5\" for Music in [Sound Settings] of tarvenix.ini, using the default\n"))
        << err;
    // Only the valid values are kept.
    AllSettings expected = defaults();
    expected.sfx = 0.25f, expected.useSystem = 0, expected.fboHeight = 1088, expected.resizable = 1;
    expectSettings(expected, readAll());
}

TEST(Config, HugeOrGarbageFilesGiveDefaults)
{
    MountedFileSystem fs;
    std::string huge = "[Sound Settings]\nMusic = 0.5\n";
    // With the 29 bytes already there, the file is 29 bytes over MAX_FILE_SIZE. The valid Music
    // line at its start must not count either: the file is refused as a whole.
    huge += std::string(ConfigManager::MAX_FILE_SIZE, '#');
    const std::string err = startWith(fs, huge);
    EXPECT_EQ(1, countLines(err));
    EXPECT_NE(std::string::npos, err.find("tarvenix.ini is too large")) << err;
    expectDefaults(readAll());
}

TEST(Config, BinaryGarbageNeverCrashes)
{
    MountedFileSystem fs;
    std::string garbage;
    // A fixed seed and wrapping unsigned arithmetic give the same noise on every run, so a failure
    // can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage += (char)(seed >> 16);
    }
    // The leading newline ends the last line of noise, so the section header starts a line of its
    // own.
    garbage += "\n[Sound Settings]\nSFX = 0.5\n";  // a valid section after the noise is still read
    startWith(fs, garbage);
    float music = 0, sfx = 0;
    ConfigManager::getSoundSettings(music, sfx);
    // An exact compare works because 0.5 has an exact float form, and it differs from the default
    // of 0.8.
    EXPECT_EQ(0.5f, sfx);
}

TEST(Config, WithoutWriteFolderSettingsLiveInMemory)
{
    TestSupport::TempDir dir;
    TestSupport::writeZip(dir.path() + "/pak0.pak", {{"other.txt", "x"}});
    // PhysFS is set up by hand with only the package mounted and no write folder, so this test
    // must also close it at the end.
    ASSERT_NE(0, PHYSFS_init("tarvenix"));
    ASSERT_NE(0, PHYSFS_mount((dir.path() + "/pak0.pak").c_str(), nullptr, 1));
    // Runs before the capture starts, so the start-up line stays out of the text checked below.
    ASSERT_EQ(1, ConfigManager::initialize());
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, ConfigManager::saveSettings());
    // Returns 1 although saving just gave 0: the result tells that the values were taken, not that
    // they reached a file.
    EXPECT_EQ(1, ConfigManager::setSoundSettings(0.1f, 0.2f));
    // Start-up gave the one line about it; saving adds none.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    float music = 0, sfx = 0;
    ConfigManager::getSoundSettings(music, sfx);
    EXPECT_FLOAT_EQ(0.1f, music);
    EXPECT_FLOAT_EQ(0.2f, sfx);
    PHYSFS_deinit();
}
