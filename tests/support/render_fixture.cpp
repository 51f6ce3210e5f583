/*
 * Gives tests pixels to put into the renderer and pixels to read back from it. The PNG helpers
 * turn colour lists or surfaces into file bytes for a test package. RenderFixture mounts such
 * files with their settings and starts the renderer on them, and endFrameAndCapture() returns the
 * finished picture. Captured rows are kept bottom-up, and Frame::at() is the one place that turns
 * them over, so the other code here counts y from the top.
 */
#include "render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <physfs.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app/ConfigManager.h"
#include "zx/bitmap.h"
#include "zx/renderer_impl.h"
#include "zx/sdl/bitmap_renderer_data.h"

namespace TestSupport {

Rgba texturePixel(const Zx::Bitmap* bitmap, int x, int y)
{
    // A missing bitmap, missing texture data or a position outside the texture all give
    // transparent black instead of failing.
    const Zx::BitmapRendererData* data = bitmap ? bitmap->getRendererData() : nullptr;
    const unsigned char* pixels = data ? (const unsigned char*)data->getTextureData() : nullptr;
    Rgba result{0, 0, 0, 0};
    if (pixels && x >= 0 && y >= 0 && x < (int)data->getWidth() && y < (int)data->getHeight()) {
        // Rows follow each other without padding at 4 bytes a pixel: in a texture 10 wide, pixel
        // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
        const unsigned char* p = pixels + ((size_t)y * data->getWidth() + (size_t)x) * 4;
        result = Rgba{p[0], p[1], p[2], p[3]};
    }
    // The pixels go back to the object that supplied them, also when the position was out of
    // range.
    if (data)
        data->freeTextureData((void*)pixels);
    return result;
}

namespace {
SDL_Surface* makeSurface(int width, int height, const std::vector<Rgba>& pixels)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);  // bytes R, G, B, A
    if (!surface)
        throw std::runtime_error("cannot create a surface");
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        memcpy((uint8_t*)surface->pixels + y * surface->pitch, &pixels[(size_t)(y * width)], (size_t)width * 4);
    return surface;
}
}

std::string makePng(int width, int height, const std::vector<Rgba>& pixels)
{
    // makeSurface() indexes the list by width and height without checking, so a wrong count has to
    // be caught here.
    if (pixels.size() != (size_t)(width * height))
        throw std::runtime_error("pixel count does not match the size");
    return makePngOf(makeSurface(width, height, pixels));
}

// Takes over the surface and frees it after saving, so the caller must not use it afterwards.
std::string makePngOf(SDL_Surface* surface)
{
    char name[] = "/tmp/tarvenix-png-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    // mkstemp creates the file to reserve a unique name; only the name is needed, since SDL_image
    // opens the file itself.
    close(fd);
    int saved = IMG_SavePNG(surface, name);
    SDL_FreeSurface(surface);
    std::string bytes = readFile(name);
    // Removed before the result is checked, so the throw below leaves no temporary file behind.
    remove(name);
    if (saved != 0 || bytes.empty())
        throw std::runtime_error("cannot write a PNG");
    return bytes;
}

std::string makePng(int width, int height, Rgba fill)
{
    return makePng(width, height, std::vector<Rgba>((size_t)(width * height), fill));
}

std::string windowedSettings(bool offscreen)
{
    return std::string("[Video Settings]\nWidth = 960\nHeight = 544\nFullscreen = false\n[Renderer]\nEnableFBO = ") +
           (offscreen ? "true" : "false") + "\n";
}

RenderFixture::RenderFixture(const Files& packageFiles, const std::string& settings,
                             const Zx::Renderer::InitParams& params)
    : m_started(false)
{
    Files files = packageFiles;
    // A settings file already among the package files wins over the settings argument.
    if (!settings.empty() && files.find("tarvenix.ini") == files.end())
        files["tarvenix.ini"] = settings;
    // The order matters: the configuration is read from the mounted files, and the renderer starts
    // after it. The destructor undoes the three steps in reverse.
    m_files.reset(new MountedFileSystem(files));
    MyPsVitaGame::ConfigManager::initialize();
    m_started = Zx::Renderer::initialize(params);
}

RenderFixture::~RenderFixture()
{
    Zx::Renderer::shutdown();
    // The next fixture in the same process reads its own settings.
    MyPsVitaGame::ConfigManager::shutdown();
    m_files.reset();
}

RenderFixture::Frame RenderFixture::endFrameAndCapture()
{
    Frame frame;
    Zx::Renderer* r = Zx::Renderer::instance();
    // Requested before endFrame(), which fills the local frame that is then returned.
    r->getRendererImpl()->captureNextFrame(&frame.pixels, &frame.width, &frame.height);
    r->endFrame();
    return frame;
}

Rgba RenderFixture::Frame::at(int x, int yFromTop) const
{
    if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height)
        return Rgba{0, 0, 0, 0};
    // The bottom row is stored first: in a picture 544 high, yFromTop 0 reads stored row 543.
    const unsigned char* p = &pixels[((size_t)(height - 1 - yFromTop) * (size_t)width + (size_t)x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

bool RenderFixture::Frame::savePng(const std::string& path) const
{
    std::vector<Rgba> top(static_cast<size_t>(width * height));
    // Reading through at() puts the rows in top-down order, as an SDL surface expects them.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            top[(size_t)(y * width + x)] = at(x, y);
    SDL_Surface* surface = makeSurface(width, height, top);
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace TestSupport
