#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "zx/bitmap.h"
#include "zx/bitmap_font.h"
#include "zx/bitmap_instance_buffer.h"
#include "zx/common.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "zx/settings.h"

using TestSupport::Files;
using TestSupport::makePng;
using TestSupport::RenderFixture;
using TestSupport::Rgba;
using Zx::Bitmap;
using Zx::BitmapFont;
namespace F = Zx::F;

namespace {

// Font data in the game's data-file form, read back with the data-file reader
// as the asset registry does: font 0, glyphs 'A' and 'B'.
struct GlyphEntry {
    unsigned code;
    int x, y, width, height, offsetX, offsetY, advanceX;
};

std::string fontData(unsigned lineHeight, unsigned size, const std::vector<GlyphEntry>& glyphs)
{
    std::string text = "fonts.00.lineHeight=" + std::to_string(lineHeight) + "\n";
    text += "fonts.00.size=" + std::to_string(size) + "\n";
    for (const GlyphEntry& g : glyphs) {
        char prefix[64];
        snprintf(prefix, sizeof(prefix), "bitmapFont.000.%03u.", g.code);
        const std::pair<const char*, int> fields[] = {{"x", g.x},           {"y", g.y},
                                                      {"width", g.width},   {"height", g.height},
                                                      {"offsetX", g.offsetX}, {"offsetY", g.offsetY},
                                                      {"advanceX", g.advanceX}};
        for (const auto& f : fields)
            text += std::string(prefix) + f.first + "=" + std::to_string(f.second) + "\n";
    }
    return text;
}

// Builds the font from its data file the way the loader does (count 255).
bool loadFont(BitmapFont& font, const char* path, Bitmap** bitmaps)
{
    Zx::Settings settings;
    if (!settings.load(path))
        return false;
    unsigned lineHeight = 0, size = 0;
    if (!settings.getUIntValue("fonts.00.lineHeight", lineHeight, 0) || !settings.getUIntValue("fonts.00.size", size, 0))
        return false;
    std::vector<BitmapFont::GlyphInfo> glyphs(255);
    memset(glyphs.data(), 0, glyphs.size() * sizeof(BitmapFont::GlyphInfo));
    for (unsigned c = 0; c < 255; ++c) {
        int v[7];
        const char* names[7] = {"x", "y", "width", "height", "offsetX", "offsetY", "advanceX"};
        bool found = true;
        for (int k = 0; k < 7 && found; ++k) {
            char name[64];
            snprintf(name, sizeof(name), "bitmapFont.000.%03u.%s", c, names[k]);
            const char* text = nullptr;
            found = settings.getValue(name, text) && settings.getIntValue(name, v[k]);
        }
        if (!found)
            continue;
        BitmapFont::GlyphInfo& g = glyphs[c];
        g.rect = ZxRect((float)v[0], (float)v[1], 0, 0);
        g.width = (float)v[2];
        g.height = (float)v[3];
        g.offsetX = (float)v[4];
        g.offsetY = (float)v[5];
        g.advanceX = (float)v[6];
    }
    return font.create(bitmaps, lineHeight, size, glyphs.data(), 255);
}

// A font with explicit glyph records for the layout tests.
void makeFont(BitmapFont& font, Bitmap** bitmaps, unsigned lineHeight, unsigned size,
              const std::vector<std::pair<unsigned, BitmapFont::GlyphInfo> >& records)
{
    std::vector<BitmapFont::GlyphInfo> glyphs(255);
    memset(glyphs.data(), 0, glyphs.size() * sizeof(BitmapFont::GlyphInfo));
    for (const auto& r : records)
        glyphs[r.first] = r.second;
    font.create(bitmaps, lineHeight, size, glyphs.data(), 255);
}

BitmapFont::GlyphInfo glyph(float x, float y, float w, float h, float offsetX, float offsetY, float advance)
{
    BitmapFont::GlyphInfo g;
    g.rect = ZxRect(x, y, 999, 999);  // width and height of the rectangle are replaced
    g.width = w;
    g.height = h;
    g.offsetX = offsetX;
    g.offsetY = offsetY;
    g.advanceX = advance;
    return g;
}

struct LayoutFixture {
    RenderFixture render;
    Bitmap bitmap;
    Bitmap* bitmaps[8];
    BitmapFont font;

    LayoutFixture()
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ABGR8888);
        bitmap.load(s, 0);
        SDL_FreeSurface(s);
        for (Bitmap*& b : bitmaps)
            b = &bitmap;
        // lineHeight 40 and size 32: stored line height 36.
        makeFont(font, bitmaps, 40, 32,
                 {{'A', glyph(20, 10, 10, 20, 1, 10, 12)}, {'B', glyph(40, 50, 8, 16, -2, 4, 88)},
                  {10, glyph(1, 1, 5, 5, 0, 0, 50)}});
    }

    // Top-left corner of quad q of the open batch, before the half pixel.
    std::pair<float, float> corner(unsigned q) const
    {
        const Zx::BitmapVertex* v = render.renderer()->getCurrentInstanceBuffer()->getBaseVertexData() + 4 * q;
        return {v[0].x + 0.5f, v[0].y + 0.5f};
    }
};

}  // namespace

TEST(BitmapFont, MetricsFollowTheBaseSize)
{
    LayoutFixture f;
    ASSERT_TRUE(f.render.started());
    EXPECT_EQ(f.font.getLineHeight(), 36);
    struct Case { float size; const char* text; float width, height; };
    const Case cases[] = {
        {16, "A", 6, 18}, {0, "A", 12, 36}, {32, "AB", 100, 36}, {64, "AB", 200, 72},
        {64, nullptr, 0, 72}, {8, "", 0, 9},
        {32, "A\xff\x01", 12, 36},  // bytes without a glyph record add nothing
    };
    for (const Case& c : cases) {
        float w = -1, h = -1;
        f.font.measureTextExtents(w, h, c.size, c.text);
        EXPECT_FLOAT_EQ(w, c.width) << c.size << " " << (c.text ? c.text : "(null)");
        EXPECT_FLOAT_EQ(h, c.height) << c.size;
        EXPECT_FLOAT_EQ(f.font.getTextWidth(c.size, c.text), c.width);
        EXPECT_FLOAT_EQ(f.font.getTextHeight(c.size), c.height);
    }
    // Glyph rectangles are in texture units after create; codes below 32 are never copied.
    const BitmapFont::GlyphInfo& a = f.font.getGlyph('A');
    EXPECT_FLOAT_EQ(a.rect.x, 20.0f / 200);
    EXPECT_FLOAT_EQ(a.rect.y, 10.0f / 100);
    EXPECT_FLOAT_EQ(a.rect.w, 10.0f / 200);
    EXPECT_FLOAT_EQ(a.rect.h, 20.0f / 100);
    EXPECT_EQ(f.font.getGlyph(10).advanceX, 0.0f);
}

TEST(BitmapFont, AlignmentMovesThePenAndTheLineBox)
{
    LayoutFixture f;
    ASSERT_TRUE(f.render.started());
    Zx::Renderer* r = f.render.renderer();
    // Text "A" at size 32 is 12 wide and 36 high; its glyph sits offsetX 1 to
    // the right of the pen and trunc(10 - (36 - 32)) = 6 below the line top.
    struct Case { unsigned align; float penX, top; };
    const float x = 480, y = 272, w = 12, h = 36;
    const Case cases[] = {
        {17, x, y},
        {0, x, y},                          // no bit: left and top
        {F::ALIGN_RIGHT | F::ALIGN_TOP, x - w, y},
        {F::ALIGN_HCENTER | F::ALIGN_TOP, x - w / 2, y},
        {6, x - w / 2, y},                  // centre wins over right
        {F::ALIGN_LEFT | F::ALIGN_BOTTOM, x, y - h},
        {F::ALIGN_LEFT | F::ALIGN_VCENTER, x, y - h / 2},
        {0x60, x, y - h / 2},               // centre wins over bottom
        {68, x - w / 2, y - h / 2},
        {34, x - w, y - h},
    };
    r->beginFrame();
    unsigned quad = 0;
    for (const Case& c : cases) {
        f.font.drawText(x, y, F::fs(32, c.align, 0), "A");
        auto p = f.corner(quad++);
        EXPECT_FLOAT_EQ(p.first, c.penX + 1) << "align " << c.align;
        EXPECT_FLOAT_EQ(p.second, c.top + 6) << "align " << c.align;
    }
    r->endFrame();
}

TEST(BitmapFont, GlyphPlacementScaleAndCamera)
{
    LayoutFixture f;
    ASSERT_TRUE(f.render.started());
    Zx::Renderer* r = f.render.renderer();
    struct Case { int cameraX, cameraY; };
    const Case cases[] = {{0, 0}, {100, 0}, {-37, 250}};  // text stays put on the screen
    for (const Case& c : cases) {
        r->setCamera(c.cameraX, c.cameraY);
        r->beginFrame();
        // Size 16: scale 0.5. Top of 'A' at 100 + trunc(10 - 4) x 0.5 = 103.
        f.font.drawText(50, 100, F::fs(16, 17, 0), "AB");
        const Zx::BitmapVertex* v = r->getCurrentInstanceBuffer()->getBaseVertexData();
        EXPECT_FLOAT_EQ(v[0].x, 50.5f - 0.5f) << c.cameraX;   // pen 50 + offsetX 1 x 0.5
        EXPECT_FLOAT_EQ(v[0].y, 102.5f) << c.cameraX;
        EXPECT_FLOAT_EQ(v[2].x - v[0].x, 5.0f);              // 10 x 0.5 wide
        EXPECT_FLOAT_EQ(v[2].y - v[0].y, 10.0f);
        // 'B': pen 50 + 12 x 0.5, offsetX -2 x 0.5; top 100 + trunc(4 - 4) x 0.5.
        EXPECT_FLOAT_EQ(v[4].x, 56.0f - 1.0f - 0.5f) << c.cameraX;
        EXPECT_FLOAT_EQ(v[4].y, 99.5f) << c.cameraX;
        EXPECT_EQ(r->getCurrentInstanceBuffer()->getInstanceCount(), 2u);
        r->endFrame();
        EXPECT_EQ(r->getLastFrameStats().batches, 1u);  // a text is one batch
    }
}

TEST(BitmapFont, MissingColourOrTextDrawsNothing)
{
    LayoutFixture f;
    ASSERT_TRUE(f.render.started());
    Zx::Renderer* r = f.render.renderer();
    Bitmap* some[8] = {&f.bitmap, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    BitmapFont partial;
    makeFont(partial, some, 40, 32, {{'A', glyph(0, 0, 1, 1, 0, 0, 1)}});
    struct Case { const char* text; BitmapFont::FontColor colour; int failedChecks; };
    const Case cases[] = {
        {"AA", 1, 2},     // each glyph fails the renderer's null-bitmap check
        {nullptr, 0, 0},
        {"A", 8, 1},      // no such colour
        {"AA", 0, 0},
    };
    unsigned drawn = 0;
    r->beginFrame();
    for (const Case& c : cases) {
        int before = Zx::assertionFailureCount();
        testing::internal::CaptureStderr();
        partial.drawText(10, 10, F::fs(32, 17, 0), c.text, c.colour);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(Zx::assertionFailureCount() - before, c.failedChecks) << c.colour;
        if (!c.failedChecks && c.text)
            drawn += (unsigned)strlen(c.text);
    }
    r->endFrame();
    EXPECT_EQ(r->getLastFrameStats().quads, drawn);
}

// Reads pixels back from a real frame: a sprite, blending, and text in every
// alignment, straight into the window and through the off-screen target.
TEST(ReadBack, SpriteAndTextPixels)
{
    const Rgba black{0, 0, 0, 0}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255};
    // Font image 16 x 8: 'A' in the left half, 'B' in the right half.
    auto fontImage = [](Rgba a, Rgba b) {
        std::vector<Rgba> p(16 * 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                p[(size_t)(y * 16 + x)] = x < 8 ? a : b;
        return makePng(16, 8, p);
    };
    // lineHeight 20 and size 12: stored line height 16; offsetY 4 puts the glyph on the line top.
    const Files files = {
        {"sprites/quad.png", makePng(2, 2, {red, green, blue, white})},
        {"sprites/halfred.png", makePng(1, 1, Rgba{255, 0, 0, 128})},
        {"fonts/font_white.png", fontImage(white, green)},
        {"fonts/font_red.png", fontImage(red, blue)},
        {"settings/fontdata.ini", fontData(20, 12, {{'A', 0, 0, 8, 8, 1, 4, 10}, {'B', 8, 0, 8, 8, 1, 4, 10}})},
    };

    struct Target { bool offscreen; int scale; };
    for (const Target& target : {Target{false, 1}, Target{true, 2}}) {
        RenderFixture fixture(files, TestSupport::windowedSettings(target.offscreen));
        ASSERT_TRUE(fixture.started());
        ASSERT_EQ(fixture.renderer()->getRendererImpl()->isFBOEnabled(), target.offscreen);
        Bitmap quad("media:/sprites/quad.gxt", 0);
        Bitmap halfRed("media:/sprites/halfred.gxt", 0);
        Bitmap fontWhite("media:/fonts/font_white.gxt", 0);
        Bitmap fontRed("media:/fonts/font_red.gxt", 0);
        Bitmap* colours[8] = {&fontWhite, &fontRed, &fontWhite, &fontWhite,
                              &fontWhite, &fontWhite, &fontWhite, &fontWhite};
        BitmapFont font;
        ASSERT_TRUE(loadFont(font, "media:/settings/fontdata.ini", colours));

        // Size 24 is scale 2: "AB" is 40 wide, its line box 32 high; each glyph
        // is 16 x 16, two pixels right of its pen position.
        struct Text { unsigned align; float x, y; unsigned colour; float penX, top; };
        const Text texts[] = {
            {17, 100, 300, 0, 100, 300},
            {F::ALIGN_RIGHT | F::ALIGN_TOP, 300, 300, 1, 260, 300},
            {F::ALIGN_HCENTER | F::ALIGN_TOP, 400, 300, 0, 380, 300},
            {F::ALIGN_LEFT | F::ALIGN_BOTTOM, 500, 400, 1, 500, 368},
            {F::ALIGN_LEFT | F::ALIGN_VCENTER, 600, 400, 0, 600, 384},
            {68, 800, 450, 1, 780, 434},
        };

        Zx::Renderer* r = fixture.renderer();
        r->setCamera(30, 10);  // sprites move with the camera, text does not
        r->beginFrame();
        r->clear(0);
        r->drawBitmap(&quad, nullptr, 130, 110, 40, 40);
        r->drawBitmap(&quad, nullptr, 230, 110, 40, 40);
        r->drawBitmap(&halfRed, nullptr, 250, 110, 40, 40);  // over the right half of the second quad
        for (const Text& t : texts)
            font.drawText(t.x, t.y, F::fs(24, t.align, t.colour), "AB");
        TestSupport::RenderFixture::Frame frame = fixture.endFrameAndCapture();
        ASSERT_EQ(frame.width, 960 * target.scale);
        ASSERT_EQ(frame.height, 544 * target.scale);

        // Canvas point to the centre of its pixel in the captured image.
        auto px = [&](float cx, float cy) {
            return frame.at((int)(cx * (float)target.scale) + target.scale / 2,
                            (int)(cy * (float)target.scale) + target.scale / 2);
        };
        auto rgbEq = [](Rgba a, Rgba b, int tolerance) {
            return abs(a.r - b.r) <= tolerance && abs(a.g - b.g) <= tolerance && abs(a.b - b.b) <= tolerance;
        };
        auto show = [](Rgba c) {
            return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
        };

        // The sprite at (130, 110) minus the camera covers (100, 100)-(140, 140),
        // one pixel up and left for the half-pixel shift.
        struct Probe { float x, y; Rgba expected; };
        const Probe sprite[] = {
            {105, 105, red}, {130, 105, green}, {105, 130, blue}, {130, 130, white},
            {96, 110, black}, {110, 96, black}, {141, 110, black}, {110, 141, black},
            // Second quad at (200, 100); the half-red square at (220, 100)-(260, 140) over it.
            {205, 105, red}, {205, 130, blue},
            {230, 105, Rgba{128, 127, 0, 255}},    // half red over green: premultiplied blend
            {230, 130, Rgba{255, 127, 127, 255}},  // over white
            {250, 130, Rgba{128, 0, 0, 255}},      // over black
        };
        for (const Probe& p : sprite)
            EXPECT_TRUE(rgbEq(px(p.x, p.y), p.expected, 2))
                << "scale " << target.scale << " sprite probe " << p.x << "," << p.y << ": " << show(px(p.x, p.y));

        for (const Text& t : texts) {
            const Rgba a = t.colour ? red : white;
            const Rgba b = t.colour ? blue : green;
            const Probe probes[] = {
                {t.penX + 9, t.top + 7, a},    // inside 'A'
                {t.penX + 29, t.top + 7, b},   // inside 'B'
                {t.penX + 19, t.top + 7, black},  // between the glyphs
                {t.penX - 2, t.top + 7, black},
                {t.penX + 40, t.top + 7, black},
                {t.penX + 9, t.top - 3, black},
                {t.penX + 9, t.top + 17, black},
            };
            for (const Probe& p : probes)
                EXPECT_TRUE(rgbEq(px(p.x, p.y), p.expected, 0))
                    << "scale " << target.scale << " align " << t.align << " probe " << p.x << "," << p.y << ": "
                    << show(px(p.x, p.y));
        }
    }
}
