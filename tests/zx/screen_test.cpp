// What a player sees, read back from the X server's screen: the full-screen
// first start against a window of the same size. Runs alone, as other tests'
// windows would show on the same screen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "zx/bitmap.h"
#include "zx/renderer.h"

using TestSupport::RenderFixture;
using Zx::Renderer;

namespace {

// What the X server shows, read from its root window: 0xRRGGBB per pixel.
std::vector<uint32_t> screenImage(int& width, int& height)
{
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return pixels;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (image) {
        pixels.reserve((size_t)width * (size_t)height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back((uint32_t)XGetPixel(image, x, y) & 0xffffff);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

// Starts the renderer with the settings (none: a first start), draws a canvas
// of a red left half and a blue right half for a few frames and returns the screen.
std::vector<uint32_t> screenOfASplitCanvas(const std::string& settings, int& width, int& height)
{
    TestSupport::Files files;
    files["split.png"] = TestSupport::makePng(2, 1, {TestSupport::Rgba{255, 0, 0, 255}, TestSupport::Rgba{0, 0, 255, 255}});
    RenderFixture fixture(files, settings);
    EXPECT_TRUE(fixture.started());
    if (!fixture.started())
        return {};
    Zx::Bitmap split;
    EXPECT_TRUE(split.load("media:/split.gxt", 0));
    Renderer* r = fixture.renderer();
    for (int frame = 0; frame < 3; ++frame) {
        SDL_PumpEvents();
        r->beginFrame();
        r->clear(0xff000000);
        r->drawBitmap(&split, nullptr, 0, 0, 960, 544);
        r->endFrame();
    }
    glFinish();
    return screenImage(width, height);
}

}  // namespace

// The desktop full screen of a first start, under an X server without a window
// manager, shows the same picture as a window of the screen's size.
TEST(Window, FullScreenFirstStartShowsTheWholeCanvas)
{
    int width = 0, height = 0;
    const std::vector<uint32_t> windowed = screenOfASplitCanvas(
        "[Video Settings]\nWidth = 1280\nHeight = 720\nFullscreen = false\n", width, height);
    ASSERT_EQ(1280, width);
    ASSERT_EQ(720, height);
    const std::vector<uint32_t> fullScreen = screenOfASplitCanvas("", width, height);
    ASSERT_EQ((size_t)1280 * 720, fullScreen.size());
    // The canvas is 1270.6 pixels wide at 720 high: bars of 4 or 5 pixels left and right.
    struct Probe {
        int x, y;
        uint32_t colour;
    } probes[] = {{2, 360, 0x000000}, {6, 0, 0xff0000},   {6, 718, 0xff0000},    {630, 360, 0xff0000},
                  {650, 360, 0x0000ff}, {1272, 0, 0x0000ff}, {1272, 718, 0x0000ff}, {1278, 360, 0x000000}};
    for (const Probe& p : probes)
        EXPECT_EQ(p.colour, fullScreen[(size_t)p.y * 1280 + (size_t)p.x]) << p.x << "," << p.y;
    size_t differing = 0;
    for (size_t i = 0; i < fullScreen.size(); ++i)
        differing += fullScreen[i] != windowed[i];
    EXPECT_EQ(0u, differing);
}
