// The loading state through the real frame loop: splashes, the five steps
// one per frame with their progress sprites, the hand-over to the menus, and
// our own package loading from start to menu without an error line.

#include <gtest/gtest.h>

#include <physfs.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "game_harness.h"
#include "render_fixture.h"
#include "test_support.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "states/AppStateLoading.h"
#include "zx/clock.h"
#include "zx/renderer.h"

using namespace MyPsVitaGame;

namespace {

const uint64_t UTC_START = 1767225600;  // 2026-01-01 00:00 UTC

// A private HOME, a program directory holding the package (a copy of our
// own, or a zip of the given files) and an empty working directory.
class PackageSetup {
public:
    explicit PackageSetup(const TestSupport::Files& files)
    {
        TestSupport::writeZip(m_programDir.path() + "/pak0.pak", files);
        enter();
    }
    explicit PackageSetup(const std::string& package)
    {
        if (symlink(package.c_str(), (m_programDir.path() + "/pak0.pak").c_str()) != 0)
            ADD_FAILURE() << "cannot link " << package;
        enter();
    }
    ~PackageSetup()
    {
        if (PHYSFS_isInit())
            PHYSFS_deinit();
        GameData::overrideProgramDirectory(nullptr);
        if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0)
            perror("chdir");
    }

private:
    void enter()
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_oldCwd = cwd;
        if (chdir(m_workDir.path().c_str()) != 0)
            ADD_FAILURE() << "cannot enter " << m_workDir.path();
        GameData::overrideProgramDirectory(m_programDir.path().c_str());
    }

    TestSupport::TempHome m_home;
    TestSupport::TempDir m_programDir;
    TestSupport::TempDir m_workDir;
    std::string m_oldCwd;
};

std::string ourPackage()
{
    return TestSupport::buildDir() + "/pak0.pak";
}

struct Frame {
    int state;
    unsigned quads;
    std::string out;
    std::string err;
};

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override { Zx::Clock::useStepped(UTC_START, true); }
    void TearDown() override
    {
        AppStateLoading::setSingletonStarter(nullptr);
        Application::shutdown();
        m_setup.reset();
        Zx::Clock::useSystem();
    }

    void start(PackageSetup* setup)
    {
        m_setup.reset(setup);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int started = Application::initialize();
        m_startOut = testing::internal::GetCapturedStdout();
        m_startErr = testing::internal::GetCapturedStderr();
        ASSERT_EQ(1, started) << m_startErr;
    }

    // Runs frames until the menu state or the limit; one record per frame.
    std::vector<Frame> runToMenu(int limit, int skipAtFrame = -1)
    {
        std::vector<Frame> frames;
        for (int i = 0; i < limit; ++i) {
            if (i == skipAtFrame)
                AppStateLoading::instance()->setSkipSplash();
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            Application::instance()->runLoopIteration();
            Frame f;
            f.out = testing::internal::GetCapturedStdout();
            f.err = testing::internal::GetCapturedStderr();
            f.state = AppStateManager::getActiveStateIndex();
            f.quads = Zx::Renderer::instance()->getLastFrameStats().quads;
            frames.push_back(f);
            if (f.state != AppStateManager::STATE_LOADING)
                break;
        }
        return frames;
    }

    static std::string allOut(const std::vector<Frame>& frames)
    {
        std::string text;
        for (const Frame& f : frames)
            text += f.out;
        return text;
    }
    static std::string allErr(const std::vector<Frame>& frames)
    {
        std::string text;
        for (const Frame& f : frames)
            text += f.err;
        return text;
    }
    // Frames drawn while a splash was showing (the backdrop and the splash).
    static int splashFrames(const std::vector<Frame>& frames)
    {
        int n = 0;
        while (n < (int)frames.size() && frames[(size_t)n].quads == 2)
            ++n;
        return n;
    }

    std::unique_ptr<PackageSetup> m_setup;
    TestSupport::ScriptedInput m_input;
    std::string m_startOut;
    std::string m_startErr;
};

ContentFixture::Package withSplashes(int count)
{
    ContentFixture::Package p = ContentFixture::standard();
    for (int i = 0; i < count; ++i)
        p.raw["splashes/splash" + std::to_string(i) + ".png"] =
            TestSupport::makePng(40 + 20 * i, 20, TestSupport::Rgba{200, 0, 0, 255});
    // A gap: splash3 is never shown after a missing splash2.
    p.raw["splashes/splash" + std::to_string(count + 1) + ".png"] =
        TestSupport::makePng(8, 8, TestSupport::Rgba{0, 0, 200, 255});
    return p;
}

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST_F(LoadingTest, WithoutSplashesEachStepTakesAFrameAndAddsASprite)
{
    start(new PackageSetup(ContentFixture::standard().files()));
    ASSERT_TRUE(ContentFixture::contains(m_startOut, "Spritesheets Loaded"));
    const std::vector<Frame> frames = runToMenu(20);
    ASSERT_EQ(6u, frames.size());
    // The backdrop, the logo, the text and one more sprite per finished step.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(AppStateManager::STATE_LOADING, frames[i].state) << i;
        EXPECT_EQ(4u + i, frames[i].quads) << i;
    }
    EXPECT_EQ(AppStateManager::STATE_MENU, frames[5].state);
    // Each batch in its own frame, in order.
    EXPECT_EQ("", frames[0].out);
    EXPECT_EQ("", frames[1].out);  // backgrounds print nothing
    EXPECT_TRUE(ContentFixture::contains(frames[2].out, "Blocks Loaded")) << frames[2].out;
    EXPECT_TRUE(ContentFixture::contains(frames[3].out, "Tilesheets Loaded")) << frames[3].out;
    EXPECT_TRUE(ContentFixture::contains(frames[4].out, "Loaded Tricks Successfully")) << frames[4].out;
    EXPECT_NE(nullptr, LevelPlayed::instance());
    EXPECT_NE(nullptr, GameData::instance()->getTricks(0));
    EXPECT_EQ(MenuManager::MENU_GAMEPAD, MenuManager::getActiveMenuId());
    EXPECT_FALSE(ContentFixture::contains(allErr(frames) + m_startErr, "splash")) << allErr(frames);
}

TEST_F(LoadingTest, WithAControllerTheStartScreenFollows)
{
    m_input.plugController("Xbox Wireless Controller");
    start(new PackageSetup(ContentFixture::standard().files()));
    const std::vector<Frame> frames = runToMenu(20);
    ASSERT_EQ(AppStateManager::STATE_MENU, frames.back().state);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
}

// The loading state runs once per process, so every case is a test of its own.
struct SplashCase {
    const char* name;
    int splashes;
    int skipAt;  // frame with a key press, -1 none
    int minSplashFrames, maxSplashFrames;
};

class SplashTest : public LoadingTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashTest, SplashesShowThreeSecondsEachOrUntilAKey)
{
    const SplashCase& c = GetParam();
    start(new PackageSetup(withSplashes(c.splashes).files()));
    const std::vector<Frame> frames = runToMenu(1000, c.skipAt);
    const int shown = splashFrames(frames);
    EXPECT_GE(shown, c.minSplashFrames);
    EXPECT_LE(shown, c.maxSplashFrames);
    ASSERT_EQ(AppStateManager::STATE_MENU, frames.back().state);
    // Then the five loading frames, the first in the frame the last splash goes.
    EXPECT_EQ((size_t)shown + 6, frames.size());
    EXPECT_EQ(4u, frames[(size_t)shown].quads);
    EXPECT_FALSE(ContentFixture::contains(allErr(frames), "splash")) << allErr(frames);
}

// 3000 ms are 180 frames of 1/60 s; the timer starts in the first frame.
INSTANTIATE_TEST_SUITE_P(Splashes, SplashTest,
                         ::testing::Values(SplashCase{"one", 1, -1, 181, 183}, SplashCase{"two", 2, -1, 361, 365},
                                           SplashCase{"skipped", 2, 30, 211, 214}),
                         [](const ::testing::TestParamInfo<SplashCase>& info) { return std::string(info.param.name); });

TEST_F(LoadingTest, AFailedBatchIsReportedAndLoadingGoesOn)
{
    ContentFixture::Package package = ContentFixture::standard();
    package.ini[ContentFixture::BACKGROUNDS].erase("background.10.filename");
    package.ini[ContentFixture::TRICKS]["tricks.count"] = "99";
    start(new PackageSetup(package.files()));
    const std::vector<Frame> frames = runToMenu(20);
    ASSERT_EQ(6u, frames.size());
    EXPECT_TRUE(ContentFixture::contains(frames[1].out, "Problem Loading First Batch...\n")) << frames[1].out;
    EXPECT_TRUE(ContentFixture::contains(frames[4].out, "Problem Loading Fourth Batch...\n")) << frames[4].out;
    EXPECT_EQ(0, countOf(allOut(frames), "Problem Loading Second Batch"));
    EXPECT_EQ(AppStateManager::STATE_MENU, frames.back().state);
    EXPECT_NE(nullptr, GameData::instance()->getLevel(1));
}

namespace {
int s_failuresLeft = 0;
int s_starts = 0;
// Fails a few times, then starts the real singletons; the first try marks
// the block window so that a new one would show.
int failingStarter()
{
    if (s_starts++ == 0)
        LevelPlayed::instance()->setCurrentLevel(33);
    if (s_failuresLeft-- > 0)
        return 0;
    return AppStateLoading::startSingletons();
}
}  // namespace

TEST_F(LoadingTest, AFailingSingletonKeepsTheLastStepAndTheWindowIsMadeOnce)
{
    s_failuresLeft = 3;
    s_starts = 0;
    AppStateLoading::setSingletonStarter(&failingStarter);
    start(new PackageSetup(ContentFixture::standard().files()));
    const std::vector<Frame> frames = runToMenu(20);
    // Three more frames on the loading screen with all five sprites.
    ASSERT_EQ(9u, frames.size());
    for (size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(AppStateManager::STATE_LOADING, frames[i].state);
        EXPECT_EQ(8u, frames[i].quads);
    }
    EXPECT_EQ(AppStateManager::STATE_MENU, frames.back().state);
    EXPECT_EQ(4, s_starts);
    ASSERT_NE(nullptr, LevelPlayed::instance());
    EXPECT_EQ(33u, LevelPlayed::instance()->getCurrentLevel());
}

TEST_F(LoadingTest, OurPackageStartsToTheMenusWithoutAnErrorLine)
{
    ASSERT_TRUE(TestSupport::fileExists(ourPackage())) << "the build makes " << ourPackage();
    start(new PackageSetup(ourPackage()));
    const std::vector<Frame> frames = runToMenu(5000);
    ASSERT_EQ(AppStateManager::STATE_MENU, frames.back().state);
    const std::string out = m_startOut + allOut(frames);
    for (const char* line :
         {"Spritesheets Loaded\n", "Tilesheets Loaded\n", "Blocks Loaded\n", "Loaded Tricks Successfully\n"})
        EXPECT_EQ(1, countOf(out, line)) << line;
    EXPECT_EQ(0, countOf(out, "Problem Loading"));
    EXPECT_EQ("", m_startErr + allErr(frames));
    // Every table is full.
    GameData* data = GameData::instance();
    for (unsigned n = 0; n < GameData::SPRITESHEET_COUNT; ++n)
        EXPECT_NE(nullptr, data->getSpritesheet((GameData::Spritesheets)n)) << n;
    for (unsigned n = 0; n < GameData::LEVEL_COUNT; ++n) {
        EXPECT_NE(nullptr, data->getLevel(n)) << n;
        EXPECT_NE(nullptr, data->getSpot(n)) << n;
    }
    for (unsigned n = 0; n < GameData::TUTORIAL_LEVEL_COUNT; ++n)
        EXPECT_NE(nullptr, data->getTutorialLevel(n)) << n;
    for (unsigned n = 0; n < GameData::ANIMATION_COUNT; ++n)
        EXPECT_NE(nullptr, data->getAnimation(n)) << n;
    for (unsigned n = 0; n < GameData::TRICK_COUNT; ++n)
        EXPECT_NE(nullptr, data->getTricks(n)) << n;
}

namespace {

const TestSupport::Rgba BACKDROP = {10, 20, 30, 255};  // every sheet of the fixture but the progress one
const TestSupport::Rgba UNUSED = {0, 90, 0, 255};      // the progress picture outside its five sprites
TestSupport::Rgba spriteColour(int s)
{
    return TestSupport::Rgba{(uint8_t)(200 + s), (uint8_t)(40 * s), 255, 255};
}

// One step of the loading screen drawn and read back (a 960 x 544 window).
TestSupport::RenderFixture::Frame drawLoadingScreen()
{
    Zx::Renderer::instance()->beginFrame();
    AppStateLoading::instance()->onRender();
    return TestSupport::RenderFixture::endFrameAndCapture();
}

}  // namespace

// The progress sprites come from their own places of sheet 1's picture and
// land on their own places of the canvas, one more after every step.
TEST(LoadingScreen, ProgressSpritesComeAndLandWhereTheyBelong)
{
    // Texture places of the five sprites (x, y in a 1000 x 1000 picture) and
    // their canvas places.
    const int source[5][2] = {{850, 226}, {900, 226}, {950, 226}, {0, 258}, {50, 258}};
    const int canvas[5][2] = {{280, 410}, {360, 395}, {440, 380}, {520, 395}, {600, 410}};
    std::vector<TestSupport::Rgba> picture(1000 * 1000, UNUSED);
    for (int s = 0; s < 5; ++s)
        for (int y = source[s][1]; y < source[s][1] + 32; ++y)
            for (int x = source[s][0]; x < source[s][0] + 50; ++x)
                picture[(size_t)(y * 1000 + x)] = spriteColour(s);
    ContentFixture::Package package = ContentFixture::standard();
    package.ini[ContentFixture::GAMEDATA]["spritesheets.01.path"] = "media:/sheets/progress.gxt";
    package.raw["sheets/progress.png"] = TestSupport::makePng(1000, 1000, picture);
    package.raw["spritesheets/tarvenix.png"] = TestSupport::makePng(8, 8, BACKDROP);
    package.raw["spritesheets/loadingtext.png"] = TestSupport::makePng(8, 8, BACKDROP);

    ContentFixture::LoadedRegistry registry;
    ASSERT_TRUE(registry.mount(package));
    ASSERT_EQ(1, registry.captured(0)) << registry.err;
    AppStateLoading* loading = AppStateLoading::instance();
    loading->onActivate();
    // Steps 0 to 3 are the registry's batches; the last one would start the game.
    for (int done = 0; done < 4; ++done) {
        SCOPED_TRACE(done);
        const TestSupport::RenderFixture::Frame frame = drawLoadingScreen();
        ASSERT_EQ(960, frame.width);
        for (int s = 0; s < 5; ++s) {
            const int x = canvas[s][0];
            const int y = canvas[s][1];
            const TestSupport::Rgba expected = s <= done ? spriteColour(s) : BACKDROP;
            // Near two corners and at the centre of the sprite's 80 x 80 square.
            EXPECT_EQ(expected, frame.at(x + 40, y + 40)) << "sprite " << s + 1;
            EXPECT_EQ(expected, frame.at(x + 1, y + 1)) << "sprite " << s + 1;
            EXPECT_EQ(expected, frame.at(x + 78, y + 78)) << "sprite " << s + 1;
        }
        EXPECT_EQ(BACKDROP, frame.at(270, 470));  // beside the sprites
        loading->onUpdate();
    }
    EXPECT_NE(nullptr, GameData::instance()->getTricks(0));  // the four batches ran
    loading->onDeactivate();
}
