/*
 * Checks how bitmaps are cut into equal sprite cells or 20-pixel tiles, and the point test of
 * rectangles. The sheet tests start a RenderFixture, build a bitmap from an SDL surface, hand it
 * to a sheet and compare the cells, which are given as fractions of the bitmap's size. Ownership
 * differs between the two: a Spritesheet keeps and frees its bitmap even when create() fails,
 * while a Tilesheet leaves it with the caller.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "zx/bitmap.h"
#include "zx/rect.h"
#include "zx/spritesheet.h"
#include "zx/tilesheet.h"

using TestSupport::RenderFixture;
using TestSupport::Rgba;
using Zx::Bitmap;
using Zx::Spritesheet;
using Zx::Tilesheet;

namespace {

// A loaded bitmap of the given size; pixels default to transparent black.
Bitmap* makeBitmap(int w, int h, const std::vector<std::pair<int, Rgba> >& set = {})
{
    // With this format the bytes lie in the order red, green, blue, alpha on a little-endian
    // machine, which the cast to Rgba below depends on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    // The first member is a pixel index, y * width + x. This works because rows of 4-byte pixels
    // need no padding.
    for (const auto& p : set)
        ((Rgba*)s->pixels)[p.first] = p.second;
    Bitmap* bitmap = new Bitmap();
    bitmap->load(s, 0);
    // The surface is released straight after the load, so the bitmap must hold its own data. The
    // returned bitmap belongs to the caller.
    SDL_FreeSurface(s);
    return bitmap;
}

void expectRect(const ZxRect* r, float x, float y, float w, float h, const std::string& label)
{
    // A null cell ends this helper before it is dereferenced; the calling test goes on with its
    // next check.
    ASSERT_NE(r, nullptr) << label;
    EXPECT_FLOAT_EQ(r->x, x) << label;
    EXPECT_FLOAT_EQ(r->y, y) << label;
    EXPECT_FLOAT_EQ(r->w, w) << label;
    EXPECT_FLOAT_EQ(r->h, h) << label;
}

}  // namespace

TEST(Rect, ContainsLeftAndTopEdgesOnly)
{
    // Covers x and y from 10 up to but not including 15, so rectangles side by side do not both
    // claim a point on their shared edge.
    const ZxRect r(10, 10, 5, 5);
    struct Case { float x, y; bool inside; };
    const Case cases[] = {
        {10, 10, true}, {10, 14.9f, true}, {14.99f, 14.99f, true}, {15, 12, false},
        {12, 15, false}, {9.99f, 12, false}, {12, 9.99f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.containsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Spritesheet, CutsEqualCellsRowMajor)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    Spritesheet sheet;
    // The sheet takes over the new bitmap, so the test does not delete it.
    ASSERT_TRUE(sheet.create(makeBitmap(100, 50), 3, 2));
    EXPECT_EQ(sheet.getWidthInSprites(), 3u);
    EXPECT_EQ(sheet.getSpriteWidth(), 33.0f);  // the last pixel column belongs to no cell
    EXPECT_EQ(sheet.getSpriteHeight(), 25.0f);
    // A cell is 100 / 3 = 33 whole pixels wide, and its share of the width is 33/100, not one
    // third.
    const float u = 33.0f / 100.0f;
    struct Case { unsigned index; float x, y; };
    // Cells are numbered along the rows: with 3 columns, cell 4 is column 1 of row 1, at x = 0.33
    // and y = 0.5.
    const Case cases[] = {{0, 0, 0}, {1, u, 0}, {2, 2 * u, 0}, {3, 0, 0.5f}, {4, u, 0.5f}, {5, 2 * u, 0.5f}};
    for (const Case& c : cases)
        expectRect(sheet.getSpriteAt(c.index), c.x, c.y, u, 0.5f, "cell " + std::to_string(c.index));
    EXPECT_EQ(sheet.getSpriteAt(6), nullptr);
    EXPECT_EQ(sheet.getSpriteAt(0xFFFFFFFFu), nullptr);
    EXPECT_NE(sheet.getBitmap(), nullptr);
}

TEST(Spritesheet, RefusesCellsWithoutPixels)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    struct Case { unsigned columns, rows; };
    // A count of zero cannot be divided by; 11 columns in 10 pixels or 6 rows in 5 give cells of 0
    // pixels. The last pair multiplied wraps to 1 in 32 bits, so a check of the product alone
    // would accept it.
    const Case cases[] = {{0, 2}, {3, 0}, {11, 1}, {1, 6}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const Case& c : cases) {
        Spritesheet sheet;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(sheet.create(makeBitmap(10, 5), c.columns, c.rows)) << c.columns << "x" << c.rows;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Cannot cut a 10 x 5 sprite sheet into"), std::string::npos) << err;
        EXPECT_EQ(sheet.getSpriteAt(0), nullptr);
        EXPECT_NE(sheet.getBitmap(), nullptr);  // still owned by the sheet, freed with it
    }
}

TEST(Tilesheet, CutsTwentyPixelTiles)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    // Declared after the fixture and so destroyed before it, while the renderer still exists.
    std::unique_ptr<Bitmap> bitmap(makeBitmap(210, 100));
    Tilesheet* sheet = new Tilesheet();
    ASSERT_TRUE(sheet->create(bitmap.get()));
    EXPECT_EQ(sheet->getWidthInTiles(), 10);
    EXPECT_EQ(sheet->getHeightInTiles(), 5);
    EXPECT_EQ(sheet->getTileCount(), 50u);
    const float tw = 20.0f / 210.0f;
    // Tile 12 with 10 columns is column 2, row 1: x = 40/210 and y = 20/100. The 10 pixels left
    // over on the right belong to no tile.
    expectRect(sheet->getTileAt(12), 2 * tw, 0.2f, tw, 0.2f, "tile 12");
    expectRect(sheet->getTileAt(49), 9 * tw, 0.8f, tw, 0.2f, "tile 49");
    EXPECT_EQ(sheet->getTileAt(50), nullptr);
    EXPECT_EQ(sheet->getBitmap(), bitmap.get());
    delete sheet;  // the bitmap stays the caller's
    // Reads the bitmap after the sheet is gone to show that it was not freed with it.
    EXPECT_EQ(bitmap->getWidth(), 210.0f);
}

TEST(Tilesheet, MasksMarkEveryPixelThatIsNotFullyTransparent)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    const int W = 60;  // 3 x 2 tiles
    auto at = [](int x, int y) { return y * W + x; };
    // The tile is y / 20 * 3 + x / 20 and the index in its mask is (y % 20) * 20 + x % 20. Pixel
    // (45, 19) is in tile 2 at 19 * 20 + 5 = 385.
    struct Case { int x, y; Rgba colour; int tile, maskIndex, expected; };
    const Case cases[] = {
        {0, 0, {255, 255, 255, 255}, 0, 0, 1},
        {21, 3, {0, 0, 0, 1}, 1, 3 * 20 + 1, 1},        // alpha 1 is opaque
        {45, 19, {255, 128, 7, 0}, 2, 19 * 20 + 5, 0},  // alpha 0, any colour: empty
        {59, 39, {9, 9, 9, 200}, 5, 19 * 20 + 19, 1},   // last pixel of the last tile
        {20, 20, {1, 2, 3, 128}, 4, 0, 1},
    };
    std::vector<std::pair<int, Rgba> > set;
    for (const Case& c : cases)
        set.push_back({at(c.x, c.y), c.colour});
    std::unique_ptr<Bitmap> bitmap(makeBitmap(W, 40, set));
    std::unique_ptr<Tilesheet> sheet(new Tilesheet());
    ASSERT_TRUE(sheet->create(bitmap.get()));
    int opaque = 0;
    // Adds up the masks of all six tiles, so a mark in a wrong place is noticed even where no case
    // looks.
    for (unsigned t = 0; t < sheet->getTileCount(); ++t)
        for (unsigned i = 0; i < Tilesheet::TILE_PIXELS; ++i)
            opaque += sheet->m_tileMasks[t][i];
    EXPECT_EQ(opaque, 4);  // only the pixels set opaque above
    for (const Case& c : cases)
        EXPECT_EQ(sheet->m_tileMasks[c.tile][c.maskIndex], c.expected) << c.x << "," << c.y;
}

TEST(Tilesheet, RefusesSheetsWithoutTilesOrBeyondTheMasks)
{
    RenderFixture fixture;
    ASSERT_TRUE(fixture.started());
    struct Case { int w, h; bool accepted; };
    // The limit is on the number of tiles, not on the shape: 1600 in a square or in one row are
    // accepted, while 32020 / 20 = 1601 is one too many.
    const Case cases[] = {
        {800, 800, true},    // 40 x 40 = 1600 tiles: the most the masks hold
        {820, 800, false},   // 41 x 40 = 1640
        {32000, 20, true},   // 1600 in one row
        {32020, 20, false},
        {19, 100, false},    // no column
        {100, 19, false},    // no row
    };
    for (const Case& c : cases) {
        std::unique_ptr<Bitmap> bitmap(makeBitmap(c.w, c.h));
        std::unique_ptr<Tilesheet> sheet(new Tilesheet());
        testing::internal::CaptureStderr();
        EXPECT_EQ(sheet->create(bitmap.get()), c.accepted) << c.w << "x" << c.h;
        std::string err = testing::internal::GetCapturedStderr();
        if (c.accepted) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find("1 to 1600 are allowed"), std::string::npos) << err;
            // A refused sheet stays empty, so lookups give null instead of cells of a partly cut
            // bitmap.
            EXPECT_EQ(sheet->getTileCount(), 0u);
            EXPECT_EQ(sheet->getTileAt(0), nullptr);
        }
    }
}

TEST(Tilesheet, BitmapWithoutPixelsIsRefused)
{
    RenderFixture fixture(TestSupport::Files{{"broken.png", "garbage"}});
    ASSERT_TRUE(fixture.started());
    Bitmap bitmap;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ABGR8888);
    // This first load gives the bitmap a valid size, so the refusal below must come from the
    // missing pixels and not from a size of zero.
    bitmap.load(s, 0);
    SDL_FreeSurface(s);
    testing::internal::CaptureStdout();
    bitmap.load("broken.png", 0);  // the size stays 40 x 40, the pixels are gone
    testing::internal::GetCapturedStdout();
    Tilesheet* sheet = new Tilesheet();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sheet->create(&bitmap));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Tile sheet bitmap has no pixels"), std::string::npos);
    delete sheet;
}
