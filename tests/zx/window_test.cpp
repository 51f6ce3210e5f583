/*
 * Checks how the 960 by 544 canvas is fitted into a window and how the renderer opens, resizes and
 * saves its video mode. The Letterbox tests call static RendererImpl functions on plain numbers,
 * with no window. The Window tests start a renderer through RenderFixture, then read back its
 * state and the saved ini file. Output capture, the clock, the environment and SDL belong to the
 * whole process, so the tests that change them depend on the order of their steps.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "render_fixture.h"
#include "app/ConfigManager.h"
#include "zx/clock.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"

using TestSupport::RenderFixture;
using Zx::Renderer;
using Zx::RendererImpl;

TEST(Letterbox, FitsTheCanvasAspectIntoAnyWindow)
{
    struct Case { int w, h; float x, y, width, height; };
    // The smaller of the two scales wins and the rest is split evenly. 1920 x 1200 allows 1920 /
    // 960 = 2 and 1200 / 544 = 2.2, so the canvas becomes 1920 x 1088 and the 112 points left over
    // give y = 56.
    const Case cases[] = {
        {1920, 1200, 0, 56, 1920, 1088},                                  // bars above and below
        {2560, 1080, (2560 - 1080 * 960.0f / 544) / 2, 0, 1080 * 960.0f / 544, 1080},  // bars left and right
        {960, 544, 0, 0, 960, 544},
        {1280, 720, (1280 - 720 * 960.0f / 544) / 2, 0, 720 * 960.0f / 544, 720},  // a little wider than the canvas
        {1, 1000, 0, (1000 - 544.0f / 960) / 2, 1, 544.0f / 960},
    };
    for (const Case& c : cases) {
        // No row expects -1, so a field that fitCanvas leaves unwritten shows up as a mismatch.
        RendererImpl::View view{-1, -1, -1, -1};
        ASSERT_TRUE(RendererImpl::fitCanvas(c.w, c.h, view)) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view.y, c.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view.width, c.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(view.height, c.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowWithoutAreaKeepsTheLastView)
{
    const int sizes[][2] = {{1280, 0}, {0, 720}, {0, 0}, {-5, 100}};
    for (const auto& s : sizes) {
        // Four different values reveal a swapped field as well as an overwritten one.
        RendererImpl::View view{1, 2, 3, 4};
        EXPECT_FALSE(RendererImpl::fitCanvas(s[0], s[1], view)) << s[0] << "x" << s[1];
        EXPECT_EQ(view.x, 1);
        EXPECT_EQ(view.y, 2);
        EXPECT_EQ(view.width, 3);
        EXPECT_EQ(view.height, 4);
    }
}

TEST(Letterbox, WindowPointsToCanvasUnits)
{
    RendererImpl::View tall;
    ASSERT_TRUE(RendererImpl::fitCanvas(1920, 1200, tall));
    RendererImpl::View wide;
    ASSERT_TRUE(RendererImpl::fitCanvas(2560, 1080, wide));
    // The tall view is {0, 56, 1920, 1088}, two window points to a canvas unit. Window point (0,
    // 0) therefore maps to y = (0 - 56) / 2 = -28: points in the bars land outside the canvas and
    // are not clamped to its edge.
    struct Case { const RendererImpl::View* view; int windowHeight; int wx, wy; float cx, cy; };
    const Case cases[] = {
        {&tall, 1200, 960, 600, 480, 272},
        {&tall, 1200, 0, 0, 0, -28},           // in the bar above the canvas
        {&tall, 1200, 1920, 1144, 960, 544},   // bottom right corner of the view
        {&wide, 1080, 1280, 540, 480, 272},
        {&wide, 1080, 0, 0, -(2560 - 1080 * 960.0f / 544) / 2 / (1080 * 960.0f / 544) * 960, 0},  // left bar
    };
    for (const Case& c : cases) {
        float cx = 0, cy = 0;
        RendererImpl::windowToCanvas(*c.view, c.windowHeight, c.wx, c.wy, &cx, &cy);
        // Some rows expect 0, where EXPECT_FLOAT_EQ would reject even a tiny rounding error, so
        // the tolerance is absolute.
        EXPECT_NEAR(cx, c.cx, 1e-3) << c.wx << "," << c.wy;
        EXPECT_NEAR(cy, c.cy, 1e-3) << c.wx << "," << c.wy;
    }
}

TEST(Window, OpensTitledWindowAtTheConfiguredMode)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    RendererImpl* impl = fixture.renderer()->getRendererImpl();
    ASSERT_NE(impl->getWindow(), nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(impl->getWindow()), "Tarvenix (build 4410)");
    EXPECT_FALSE(fixture.renderer()->isFullScreen());
    EXPECT_EQ(impl->getWindowWidth(), 960);
    EXPECT_EQ(impl->getWindowHeight(), 544);
    // Window and canvas have the same size here, so the view has no bars and convertPoint must
    // return the point it was given.
    RendererImpl::View view = impl->getView();
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.y, 0);
    EXPECT_EQ(view.width, 960);
    EXPECT_EQ(view.height, 544);
    float cx = 0, cy = 0;
    EXPECT_TRUE(impl->convertPoint(480, 100, &cx, &cy));
    EXPECT_FLOAT_EQ(cx, 480);
    EXPECT_FLOAT_EQ(cy, 100);
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
    int profile = 0;
    EXPECT_EQ(SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile), 0);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

TEST(Window, FirstStartGoesFullScreenAtTheDesktopModeAndSavesIt)
{
    RenderFixture fixture(TestSupport::Files(), "");  // no settings file at all
    ASSERT_TRUE(fixture.started());
    SDL_DisplayMode desktop;
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &desktop), 0);
    EXPECT_TRUE(fixture.renderer()->isFullScreen());
    int width = -1, height = -1, fullscreen = -1;
    MyPsVitaGame::ConfigManager::getVideoSettings(width, height, fullscreen);
    EXPECT_EQ(width, desktop.w);
    EXPECT_EQ(height, desktop.h);
    EXPECT_EQ(fullscreen, 1);
    std::string saved = TestSupport::readFile(fixture.files().userDir() + "/tarvenix.ini");
    EXPECT_NE(saved.find("Width = " + std::to_string(desktop.w)), std::string::npos) << saved;
    EXPECT_NE(saved.find("Height = " + std::to_string(desktop.h)), std::string::npos) << saved;
    EXPECT_NE(saved.find("Fullscreen = true"), std::string::npos) << saved;
}

TEST(Window, ModeChangeResizesLetterboxesAndSaves)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    RendererImpl* impl = r->getRendererImpl();
    // Width limits the fit: 800 / 960 = 0.83 is less than 600 / 544 = 1.10. The view is 800 x
    // 453.3 and each bar is 73.3 high.
    EXPECT_TRUE(r->setVideoMode(800, 600, false));
    EXPECT_EQ(impl->getWindowWidth(), 800);
    EXPECT_EQ(impl->getWindowHeight(), 600);
    RendererImpl::View view = impl->getView();
    EXPECT_FLOAT_EQ(view.width, 800);
    EXPECT_FLOAT_EQ(view.height, 800 * 544.0f / 960);
    EXPECT_FLOAT_EQ(view.y, (600 - 800 * 544.0f / 960) / 2);
    // Read while the fixture is still alive, so the new mode must already be on disk before any
    // shutdown.
    std::string saved = TestSupport::readFile(fixture.files().userDir() + "/tarvenix.ini");
    EXPECT_NE(saved.find("Width = 800"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Height = 600"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Fullscreen = false"), std::string::npos) << saved;
}

TEST(Window, UnusableVideoModeFallsBackToTheDesktop)
{
    // Capture starts before the fixture because the warning comes from its start up, and ends
    // before the first ASSERT, since an early return would leave stderr captured.
    testing::internal::CaptureStderr();
    RenderFixture fixture(TestSupport::Files(), "[Video Settings]\nWidth = 0\nHeight = 600\n");
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(fixture.started());
    EXPECT_NE(err.find("Video mode 0 x 600 in the settings is not usable, using the desktop mode"), std::string::npos)
        << err;
    EXPECT_TRUE(fixture.renderer()->isFullScreen());
}

TEST(Window, OffscreenTargetSize)
{
    struct Case { const char* renderer; int width, height; bool enabled; };
    // In the second row one size is 0, and the expected 1920 x 1088 shows that the other value,
    // 2000, is dropped with it.
    const Case cases[] = {
        {"", 1920, 1088, true},
        {"FBOWidth = 0\nFBOHeight = 2000\n", 1920, 1088, true},
        {"FBOWidth = 1280\nFBOHeight = 720\n", 1280, 720, true},
        {"EnableFBO = false\n", 960, 544, false},
    };
    for (const Case& c : cases) {
        std::string settings = std::string("[Video Settings]\nWidth = 960\nHeight = 544\n[Renderer]\n") + c.renderer;
        RenderFixture fixture(TestSupport::Files(), settings);
        ASSERT_TRUE(fixture.started()) << c.renderer;
        RendererImpl* impl = fixture.renderer()->getRendererImpl();
        EXPECT_EQ(impl->isFBOEnabled(), c.enabled) << c.renderer;
        EXPECT_EQ(impl->getFBOWidth(), c.width) << c.renderer;
        EXPECT_EQ(impl->getFBOHeight(), c.height) << c.renderer;
    }
}

TEST(Window, VideoModeListIsReadOnce)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    testing::internal::CaptureStdout();
    auto first = fixture.renderer()->getVideoModeList();
    std::string firstOut = testing::internal::GetCapturedStdout();
    // The second capture must be empty while the first is not: equal lists alone would not show
    // that the modes were read just once.
    testing::internal::CaptureStdout();
    auto second = fixture.renderer()->getVideoModeList();
    std::string secondOut = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(firstOut.find("Renderer: "), std::string::npos);
    EXPECT_EQ(secondOut, "");
}

TEST(Window, ThrottlingOnTheSteppedClockNeverWaits)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Renderer* r = fixture.renderer();
    r->getRendererImpl()->enableFPSThrottling();
    EXPECT_TRUE(r->getRendererImpl()->isFPSThrottling());
    // The clock is swapped after the fixture's ASSERT, and the one check that follows is an
    // EXPECT, which does not return early. So useSystem is reached and later tests get the real
    // clock back.
    Zx::Clock::useStepped(0, false);
    for (int i = 0; i < 3; ++i) {
        r->beginFrame();
        r->endFrame();
    }
    EXPECT_EQ(r->getFrameId(), 3u);
    Zx::Clock::useSystem();
}

TEST(Window, NoDisplayFailsStartUp)
{
    // SDL is shut down first so that the fixture has to start video anew and meets the changed
    // environment. Forcing x11 with DISPLAY unset leaves it no display to open. The variables stay
    // changed, so tests that need a window have to run before this one.
    SDL_Quit();
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::internal::CaptureStderr();
    RenderFixture fixture;
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fixture.started());
    EXPECT_EQ(Renderer::instance(), nullptr);
    EXPECT_NE(err.find("Cannot create the window"), std::string::npos) << err;
}
