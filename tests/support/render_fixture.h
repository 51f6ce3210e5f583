#pragma once
// Graphics fixtures: PNG images made on the fly, and a running renderer (a
// real window and GL context) over a mounted package with given settings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "zx/renderer.h"

struct SDL_Surface;
namespace Zx {
class Bitmap;
}

namespace TestSupport {

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// PNG file bytes of a w x h RGBA image, rows top first.
std::string makePng(int width, int height, const std::vector<Rgba>& pixels);
std::string makePng(int width, int height, Rgba fill);
// PNG file bytes of the surface in its own layout (RGB, paletted, ...); frees the surface.
std::string makePngOf(SDL_Surface* surface);

// One pixel of a bitmap's texture as uploaded (premultiplied), read back from
// the graphics library; clear (all 0) outside the texture.
Rgba texturePixel(const Zx::Bitmap* bitmap, int x, int y);

// Settings that give a 960 x 544 window, optionally through the off-screen target.
std::string windowedSettings(bool offscreen);

class RenderFixture {
public:
    // Mounts the files (plus "tarvenix.ini" = settings unless the files hold
    // one), reads the settings and starts the renderer.
    explicit RenderFixture(const Files& packageFiles = Files(), const std::string& settings = windowedSettings(false),
                           const Zx::Renderer::InitParams& params = Zx::Renderer::InitParams());
    ~RenderFixture();
    RenderFixture(const RenderFixture&) = delete;
    RenderFixture& operator=(const RenderFixture&) = delete;

    bool started() const { return m_started; }
    Zx::Renderer* renderer() const { return Zx::Renderer::instance(); }
    const MountedFileSystem& files() const { return *m_files; }

    // Ends the running renderer's frame (this fixture's or the application's)
    // and returns what it drew.
    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> pixels;  // bottom row first, as read back
        Rgba at(int x, int yFromTop) const;
        bool savePng(const std::string& path) const;
    };
    static Frame endFrameAndCapture();

private:
    std::unique_ptr<MountedFileSystem> m_files;
    bool m_started;
};

}  // namespace TestSupport
