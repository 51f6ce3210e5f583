/*
 * Feeds in-memory PNGs and SDL surfaces to the bitmap class and reads the resulting OpenGL
 * textures back pixel by pixel. Each test asserts that its fixture has started before it makes a
 * texture, since the GL calls need what the fixture sets up. Expected colours are premultiplied:
 * every channel is already scaled by alpha. Pixels reach a bitmap from a path, from a caller's
 * surface or from another bitmap, and the failure tests pin down how much of the old state
 * outlives each kind of refusal.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "zx/bitmap.h"
#include "zx/file.h"
#include "zx/sdl/bitmap_renderer_data.h"

using TestSupport::Files;
using TestSupport::makePng;
using TestSupport::makePngOf;
using TestSupport::RenderFixture;
using TestSupport::Rgba;
using Zx::Bitmap;

namespace {


// Leaves the bitmap's texture bound to GL_TEXTURE_2D. The bitmap must already have renderer data,
// which is dereferenced without a check.
GLint textureParameter(const Bitmap& bitmap, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, bitmap.getRendererData()->getTextureId());
    // A GL query that fails writes nothing, and -1 is no filter or wrap mode, so a failure cannot
    // look like a match.
    GLint value = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The caller owns the surface and has to free it. ABGR8888 names the channels from the high bits
// down, so on a little-endian machine the bytes in memory run red, green, blue, alpha.
SDL_Surface* solidSurface(int w, int h, Rgba colour)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, colour.a));
    return s;
}

}  // namespace

TEST(Bitmap, LoadsPngThroughTheFileSystemPremultiplied)
{
    // Stored row by row, so pixel (x, y) is entry y * 2 + x: (0, 2) is the fifth entry.
    const std::vector<Rgba> pixels = {
        {255, 0, 0, 128},   // half-transparent red: colour scaled by alpha
        {10, 200, 30, 0},   // fully transparent, any colour: all zero
        {20, 40, 60, 255},  // opaque: unchanged
        {255, 255, 255, 64},
        {200, 100, 50, 1},  // the faintest alpha survives
        {0, 0, 0, 0},
    };
    RenderFixture fixture({{"images/pixels.png", makePng(2, 3, pixels)}});
    ASSERT_TRUE(fixture.started());

    Bitmap bitmap("media:/Images/Pixels.gxt", 1);  // prefix dropped, name lower-cased, .gxt read as .png
    ASSERT_NE(bitmap.getRendererData(), nullptr);
    EXPECT_NE(bitmap.getRendererData()->getTextureId(), 0u);
    EXPECT_EQ(bitmap.getWidth(), 2.0f);
    EXPECT_EQ(bitmap.getHeight(), 3.0f);

    struct Case { unsigned x, y; Rgba expected; };
    // Each channel is colour * alpha / 255, rounded to nearest. In the last case 200 * 1 / 255 is
    // 0.78 and becomes 1, while 100 and 50 give 0.39 and 0.20 and become 0; plain truncation would
    // lose the red too.
    const Case cases[] = {
        {0, 0, {128, 0, 0, 128}},
        {1, 0, {0, 0, 0, 0}},
        {0, 1, {20, 40, 60, 255}},
        {1, 1, {64, 64, 64, 64}},
        {0, 2, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Rgba got = TestSupport::texturePixel(&bitmap, c.x, c.y);
        EXPECT_EQ(got, c.expected) << c.x << "," << c.y << ": " << (int)got.r << " " << (int)got.g << " "
                                   << (int)got.b << " " << (int)got.a;
    }
    // With a repeating wrap mode, linear filtering would blend the opposite edge into the border
    // pixels.
    EXPECT_EQ(textureParameter(bitmap, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(bitmap, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

// One bitmap goes through all three loads, so each has to replace what the last one left. The
// second keeps the path and changes only the filter, which a load that skipped an already loaded
// path would miss.
TEST(Bitmap, ReloadReplacesTextureAndFilter)
{
    RenderFixture fixture({{"a.png", makePng(4, 2, Rgba{1, 2, 3, 255})}, {"b.png", makePng(8, 6, Rgba{9, 9, 9, 255})}});
    ASSERT_TRUE(fixture.started());
    Bitmap bitmap;
    struct Case { const char* path; int filter; GLint expected; float w, h; };
    const Case cases[] = {
        {"a.png", 1, GL_LINEAR, 4, 2},
        {"a.png", 0, GL_NEAREST, 4, 2},
        {"b.png", 1, GL_LINEAR, 8, 6},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(bitmap.load(c.path, c.filter), 1) << c.path;
        EXPECT_EQ(bitmap.getFilter(), c.filter);
        // GL's default minifying filter uses mipmaps and equals neither expected value, so a
        // filter that was never set shows up here.
        EXPECT_EQ(textureParameter(bitmap, GL_TEXTURE_MIN_FILTER), c.expected) << c.path << " " << c.filter;
        EXPECT_EQ(textureParameter(bitmap, GL_TEXTURE_MAG_FILTER), c.expected) << c.path << " " << c.filter;
        EXPECT_EQ(bitmap.getWidth(), c.w);
        EXPECT_EQ(bitmap.getHeight(), c.h);
    }
}

TEST(Bitmap, FailedLoads)
{
    // Thirty bytes hold the PNG signature and the image size but stop inside the header's
    // checksum, so short.png looks like a PNG at first, whereas broken.png already fails on the
    // signature.
    RenderFixture fixture({{"good.png", makePng(3, 5, Rgba{1, 2, 3, 255})}, {"broken.png", "not a png at all"},
                           {"short.png", makePng(3, 5, Rgba{1, 2, 3, 255}).substr(0, 30)}});
    ASSERT_TRUE(fixture.started());

    // A path that does not open leaves the bitmap exactly as it was.
    Bitmap bitmap("good.png", 0);
    // Compared by address later: the refused load must keep this very object, not build an equal
    // one. The filter asked for, 1, must not be stored either.
    const Zx::BitmapRendererData* before = bitmap.getRendererData();
    ASSERT_NE(before, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(bitmap.load("missing.png", 1), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot open missing.png"), std::string::npos);
    EXPECT_EQ(bitmap.getRendererData(), before);
    EXPECT_EQ(bitmap.getFilter(), 0);
    EXPECT_EQ(bitmap.getWidth(), 3.0f);

    // Data that does not decode: a line, no texture, the old size.
    for (const char* path : {"broken.png", "short.png"}) {
        // Decode failures are reported on stdout, while the open failure above went to stderr, so
        // each capture has to match its kind of failure.
        testing::internal::CaptureStdout();
        EXPECT_EQ(bitmap.load(path, 1), 0) << path;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Error loading bitmap data: "), std::string::npos)
            << path;
        // The renderer data object stays but is emptied, so the size cannot come from the kept
        // pixels. The second pass starts from this emptied state and must still report 3 by 5.
        ASSERT_NE(bitmap.getRendererData(), nullptr);
        EXPECT_EQ(bitmap.getRendererData()->getTextureId(), 0u) << path;
        EXPECT_EQ(bitmap.getRendererData()->getTextureData(), nullptr) << path;
        EXPECT_EQ(bitmap.getWidth(), 3.0f) << path;
        EXPECT_EQ(bitmap.getHeight(), 5.0f) << path;
    }

    // A bitmap whose path constructor failed reports no size.
    Bitmap never("missing.png", 0);
    // With no renderer data at all, asking for the width still has to answer 0.
    EXPECT_EQ(never.getRendererData(), nullptr);
    EXPECT_EQ(never.getWidth(), 0.0f);
}

TEST(Bitmap, PatchesAreCentredOnTheirPoints)
{
    RenderFixture fixture({{"sheet.png", makePng(200, 100, Rgba{0, 0, 0, 0})}});
    ASSERT_TRUE(fixture.started());
    SDL_Surface* red = solidSurface(37, 37, Rgba{255, 0, 0, 255});
    SDL_Surface* blue = solidSurface(10, 4, Rgba{0, 0, 255, 255});
    std::vector<SDL_Surface*> tiles = {red, nullptr, blue};

    // The half size is cut to a whole number before it is subtracted: 37 / 2 is 18, so the red
    // tile starts at 100 - 18 = 82, where 100 - 18.5 would truncate to 81. The result is truncated
    // afterwards: 10.7 - 5 is 5.7 and lands on 5.
    Zx::BitmapPatchInfo info({{0, 100.0f, 50.0f},   // 37 x 37: top left at (82, 32)
                              {1, 20.0f, 20.0f},    // null tile: skipped
                              {3, 60.0f, 60.0f},    // no tile at that index: skipped
                              {-1, 60.0f, 60.0f},
                              {2, 10.7f, 90.9f}},   // 10 x 4: top left at (5, 88), truncated
                             tiles);
    info.path = "sheet.png";
    Bitmap bitmap;
    // Set before the load, because the load itself blits the tiles. The bitmap receives a pointer,
    // so info is declared first and outlives it.
    bitmap.setPatchInfo(&info);
    ASSERT_EQ(bitmap.load("sheet.png", 0), 1);

    struct Case { unsigned x, y; uint8_t r, b, a; };
    // Both drawn tiles are probed at their first and last pixels and one step outside: red spans
    // 82 to 118 across and 32 to 68 down. The sheet is transparent, so (20, 20) and (60, 60) stay
    // zero unless a skipped patch drew there.
    const Case cases[] = {
        {82, 32, 255, 0, 255}, {118, 68, 255, 0, 255}, {81, 32, 0, 0, 0}, {82, 31, 0, 0, 0},
        {119, 68, 0, 0, 0},    {118, 69, 0, 0, 0},     {20, 20, 0, 0, 0}, {60, 60, 0, 0, 0},
        {5, 88, 0, 255, 255},  {14, 91, 0, 255, 255},  {4, 88, 0, 0, 0},  {15, 91, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Rgba p = TestSupport::texturePixel(&bitmap, c.x, c.y);
        EXPECT_EQ(p.r, c.r) << c.x << "," << c.y;
        EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
        EXPECT_EQ(p.a, c.a) << c.x << "," << c.y;
    }

    // Repatch reads the file again and blits the tiles as they are now.
    SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 0, 255, 0, 255));
    bitmap.repatch();
    EXPECT_EQ(TestSupport::texturePixel(&bitmap, 100, 50).g, 255);
    EXPECT_EQ(TestSupport::texturePixel(&bitmap, 100, 50).r, 0);

    // The tiles can go only now, since repatch blits from these surfaces again.
    SDL_FreeSurface(red);
    SDL_FreeSurface(blue);
}

// Repatch reads the path held in the patch info, gone.png, not the sheet.png the bitmap was loaded
// from.
TEST(Bitmap, RepatchOfAnUnreadableFileKeepsTheTexture)
{
    RenderFixture fixture({{"sheet.png", makePng(8, 8, Rgba{1, 1, 1, 255})}});
    ASSERT_TRUE(fixture.started());
    std::vector<SDL_Surface*> tiles;
    Zx::BitmapPatchInfo info({}, tiles);
    info.path = "gone.png";
    Bitmap bitmap("sheet.png", 1);
    bitmap.setPatchInfo(&info);
    const Zx::BitmapRendererData* before = bitmap.getRendererData();
    // The id is saved separately because the same object could come back holding another texture.
    unsigned texture = before->getTextureId();
    testing::internal::CaptureStderr();
    bitmap.repatch();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(bitmap.getRendererData(), before);
    EXPECT_EQ(bitmap.getRendererData()->getTextureId(), texture);

    // Without patch info repatch does nothing at all.
    bitmap.setPatchInfo(nullptr);
    EXPECT_EQ(bitmap.getPatchInfo(), nullptr);
    bitmap.repatch();
    EXPECT_EQ(bitmap.getRendererData(), before);
}

// A 24-bit surface has no alpha, so the load has to supply 255. An alpha of 0 would blank the
// colour as well once premultiplied.
TEST(Bitmap, SurfaceWithoutAlphaArrivesOpaque)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    Bitmap bitmap;
    ASSERT_EQ(bitmap.load(rgb, 0), 1);
    EXPECT_EQ(TestSupport::texturePixel(&bitmap, 2, 2), (Rgba{10, 20, 30, 255}));
    // The caller's surface is still the caller's.
    EXPECT_EQ(rgb->w, 3);
    SDL_FreeSurface(rgb);

    testing::internal::CaptureStdout();
    // The cast selects the surface overload of load. A null surface is reported with the same line
    // as a file that does not decode.
    EXPECT_EQ(bitmap.load((SDL_Surface*)nullptr, 0), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Error loading bitmap data: "), std::string::npos);
}

TEST(Bitmap, EveryPngLayoutArrivesPremultipliedRgba)
{
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
    SDL_Surface* paletted = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[2] = {{200, 100, 50, 255}, {0, 0, 255, 255}};
    // The pixel bytes are indexes into this palette, so the two pixels must arrive as entries 0
    // and 1.
    SDL_SetPaletteColors(paletted->format->palette, colours, 0, 2);
    ((Uint8*)paletted->pixels)[0] = 0;
    ((Uint8*)paletted->pixels)[1] = 1;
    // Five RGBA pixels: a mixed pair, an empty pair with colour, and a last one alone.
    const std::vector<Rgba> rgba = {{255, 0, 0, 128}, {20, 40, 60, 255}, {10, 200, 30, 0}, {5, 6, 7, 0},
                                    {255, 255, 255, 64}};
    RenderFixture fixture({{"rgba.png", makePng(5, 1, rgba)},
                           {"rgb.png", makePngOf(rgb)},
                           {"paletted.png", makePngOf(paletted)}});
    ASSERT_TRUE(fixture.started());

    struct Case {
        const char* path;
        std::vector<Rgba> expected;
    };
    const Case cases[] = {
        {"rgba.png", {{128, 0, 0, 128}, {20, 40, 60, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {64, 64, 64, 64}}},
        {"rgb.png", {{10, 20, 30, 255}, {10, 20, 30, 255}}},
        {"paletted.png", {{200, 100, 50, 255}, {0, 0, 255, 255}}},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(c.path, 0);
        // A failed load reports width 0 and stops here, before the loop reads pixels outside the
        // texture.
        ASSERT_EQ(bitmap.getWidth(), (float)c.expected.size()) << c.path;
        for (unsigned x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(TestSupport::texturePixel(&bitmap, x, 0), c.expected[x]) << c.path << " pixel " << x;
    }
}

// Premultiplying has to work on a copy: the texture holds red 128 while the caller's own pixel
// still holds 255.
TEST(Bitmap, LoadingACallersSurfaceLeavesItsPixelsStraight)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    SDL_Surface* surface = solidSurface(2, 2, Rgba{255, 0, 0, 128});
    Bitmap bitmap;
    ASSERT_EQ(bitmap.load(surface, 0), 1);
    EXPECT_EQ(TestSupport::texturePixel(&bitmap, 1, 1), (Rgba{128, 0, 0, 128}));
    const Uint8* p = (const Uint8*)surface->pixels;
    EXPECT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{255, 0, 0, 128}));
    SDL_FreeSurface(surface);
    EXPECT_EQ(TestSupport::texturePixel(&bitmap, 0, 0), (Rgba{128, 0, 0, 128}));  // the kept copy is the bitmap's own
}

// With the last argument set to 1, only full alpha counts: 255 becomes opaque white, while 254
// ends up with alpha 0 just as 0 does.
TEST(Bitmap, UploadMaskTurnsPixelsWhite)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_ABGR8888);
    const Rgba pixels[3] = {{10, 20, 30, 255}, {10, 20, 30, 254}, {0, 0, 0, 0}};
    // Relies on Rgba being four bytes in the surface's channel order. With a single row, padding
    // between rows does not matter.
    memcpy(s->pixels, pixels, sizeof(pixels));
    SDL_Surface* kept = nullptr;
    GLuint id = 0;
    glGenTextures(1, &id);
    // uploadTexture is given no texture id, so the target texture must be bound beforehand. The
    // surface it returns through kept is freed by the caller.
    glBindTexture(GL_TEXTURE_2D, id);
    EXPECT_EQ(Zx::uploadTexture(s, &kept, nullptr, 1), (unsigned)GL_NO_ERROR);
    ASSERT_NE(kept, nullptr);
    const Rgba* out = (const Rgba*)kept->pixels;
    EXPECT_EQ(out[0], (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(out[1].a, 0);
    EXPECT_EQ(out[2].a, 0);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(s);
    glDeleteTextures(1, &id);
}

// A copy is made from the source's uploaded pixels, not from its file: it is
// premultiplied once, has a texture and filter of its own, and outlives the source.
TEST(Bitmap, CopyTakesTheSourcesPixelsIntoATextureOfItsOwn)
{
    const std::vector<Rgba> pixels = {{255, 0, 0, 128}, {20, 40, 60, 255}};
    RenderFixture fixture({{"pair.png", makePng(2, 1, pixels)}});
    ASSERT_TRUE(fixture.started());
    // Held by pointer so that the source can be destroyed halfway through the test.
    std::unique_ptr<Bitmap> source(new Bitmap("pair.png", 1));
    Bitmap copy;
    ASSERT_EQ(copy.load(*source, 0), 1);
    ASSERT_NE(copy.getRendererData(), nullptr);
    EXPECT_NE(copy.getRendererData()->getTextureId(), 0u);
    EXPECT_NE(copy.getRendererData()->getTextureId(), source->getRendererData()->getTextureId());
    EXPECT_EQ(copy.getWidth(), 2.0f);
    EXPECT_EQ(copy.getHeight(), 1.0f);
    // The filter comes from the load's argument, not from the source, which keeps its own filter
    // of 1.
    EXPECT_EQ(copy.getFilter(), 0);
    EXPECT_EQ(textureParameter(copy, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(*source, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    source.reset();
    // Premultiplying a second time would give 128 * 128 / 255, about 64, instead of 128.
    EXPECT_EQ(TestSupport::texturePixel(&copy, 0, 0), (Rgba{128, 0, 0, 128}));
    EXPECT_EQ(TestSupport::texturePixel(&copy, 1, 0), (Rgba{20, 40, 60, 255}));
    const unsigned char* kept = (const unsigned char*)copy.getRendererData()->getTextureData();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept[0], 128);
    EXPECT_EQ(kept[3], 128);
    copy.getRendererData()->freeTextureData(nullptr);

    // Nothing to copy leaves a bitmap as it was.
    Bitmap empty;
    // The empty bitmap has no renderer data to copy from, so the load is refused before the
    // requested filter 1 is stored.
    EXPECT_EQ(copy.load(empty, 1), 0);
    EXPECT_EQ(copy.getFilter(), 0);
    EXPECT_EQ(TestSupport::texturePixel(&copy, 0, 0), (Rgba{128, 0, 0, 128}));
}
