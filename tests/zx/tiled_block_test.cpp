/*
 * Checks how a block of 500 tiles, 20 columns by 25 rows, is read from text and drawn. Each tile
 * is an "index:type," entry: load parses what the file holds, while create also fills the block up
 * with empty tiles. fullBlock writes a complete text, and tilesOf turns parsed tiles into
 * comparable pairs. The drawing test works inside a renderer frame and inspects the vertices and
 * batch statistics.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "zx/bitmap.h"
#include "zx/bitmap_instance_buffer.h"
#include "zx/renderer.h"
#include "zx/tiled_block.h"
#include "zx/tilesheet.h"

using TestSupport::Files;
using TestSupport::MountedFileSystem;
using TestSupport::RenderFixture;
using Zx::TiledBlock;

namespace {

std::string fullBlock(int index, int type)
{
    std::string text;
    // A line break follows entries 19, 39 and so on, which gives one text line per tile row.
    for (unsigned i = 0; i < TiledBlock::TILE_COUNT; ++i) {
        text += std::to_string(index) + ":" + std::to_string(type) + ",";
        if (i % 20 == 19)
            text += "\r\n";
    }
    return text;
}

std::vector<std::pair<int, int> > tilesOf(const TiledBlock& block)
{
    std::vector<std::pair<int, int> > tiles;
    for (unsigned i = 0; i < block.getTileCount(); ++i)
        tiles.push_back({block.getTileAt((int)i)->index, block.getTileAt((int)i)->type});
    return tiles;
}

}  // namespace

TEST(TiledBlock, ReadsTileSequences)
{
    typedef std::vector<std::pair<int, int> > Tiles;
    struct Case { const char* label; std::string text; Tiles tiles; std::string out; };
    const Case cases[] = {
        {"line breaks anywhere, trailing entry without comma ignored", "1:2,\r\n-1:0,\n3:4,5:6",
         {{1, 2}, {-1, 0}, {3, 4}}, ""},
        {"a blank counts toward the six bytes", " 12:3,+7:-8,", {{12, 3}, {7, -8}}, ""},
        {"seven bytes stop the reading at that line", "1:1,\n2:2,\n1234:56,9:9,", {{1, 1}, {2, 2}}, "Tile Sequence is wrong 3\n"},
        {"an empty entry repeats the previous one", "4:5,,6:7,", {{4, 5}, {4, 5}, {6, 7}}, ""},
        {"a field that does not parse keeps the previous value", "4:5,x,8,", {{4, 5}, {4, 5}, {8, 5}}, ""},
        {"nothing before the first entry parses: the empty tile", ",", {{-1, 0}}, ""},
        {"line breaks only", "\r\n\n", {}, ""},
        {"a colon without a number keeps the type", "4:5,9:,", {{4, 5}, {9, 5}}, ""},
        {"blanks after the colon are skipped", "1:\t 2,", {{1, 2}}, ""},
        {"a blank before the colon ends the entry", "4:5,1 :2,", {{4, 5}, {1, 5}}, ""},
        {"a sign without digits does not parse", "4:5,-,+-3,6:-,", {{4, 5}, {4, 5}, {4, 5}, {6, 5}}, ""},
    };
    for (const Case& c : cases) {
        MountedFileSystem fs({{"blocks/block.txt", c.text}});
        TiledBlock block;
        testing::internal::CaptureStdout();
        // load returns true even when a long entry stops it, so the printed line and the tile list
        // have to show the difference.
        EXPECT_TRUE(block.load("media:/blocks/block.txt")) << c.label;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.label;
        EXPECT_EQ(tilesOf(block), c.tiles) << c.label;
    }
}

TEST(TiledBlock, LongFileReadAcrossChunks)
{
    // 500 entries of 7 bytes with their commas, and line breaks: several 1024-byte reads.
    MountedFileSystem fs({{"b.txt", fullBlock(12, -45)}});
    TiledBlock block;
    // The text has 500 * 7 + 25 * 2 = 3550 bytes, and chunk ends fall inside entries: byte 1024
    // comes after seven lines of 142 bytes, four entries and the "12" of the next one.
    ASSERT_TRUE(block.create("b.txt", 20, 3, 7, 12));
    ASSERT_EQ(block.getTileCount(), 500u);
    for (unsigned i = 0; i < 500; ++i) {
        ASSERT_EQ(block.getTileAt((int)i)->index, 12) << i;
        ASSERT_EQ(block.getTileAt((int)i)->type, -45) << i;
    }
    EXPECT_EQ(block.getWidthInTiles(), 20u);
    EXPECT_EQ(block.getHeightInTiles(), 25u);
    // The first three numbers given to create come back as x offset, y offset and reference point
    // offset.
    EXPECT_EQ(block.getOffsetX(), 20u);
    EXPECT_EQ(block.getOffsetY(), 3u);
    EXPECT_EQ(block.getRefPointOffset(), 7u);
}

TEST(TiledBlock, MissingOrShortFileIsPaddedWithEmptyTiles)
{
    struct Case { const char* label; Files files; unsigned read; };
    const Case cases[] = {
        {"missing", {}, 0},
        {"short", {{"b.txt", "5:1,6:2,"}}, 2},
        {"stopped by a long token", {{"b.txt", "5:1,1234567,"}}, 1},
    };
    for (const Case& c : cases) {
        MountedFileSystem fs(c.files);
        TiledBlock block;
        testing::internal::CaptureStderr();
        // The message about a long entry goes to stdout, the padding message to stderr. This test
        // checks the latter and drops the former.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(block.create("b.txt", 0, 0, 0, 0)) << c.label;
        testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Tile block b.txt has " + std::to_string(c.read) + " of 500 tiles, the rest are empty"),
                  std::string::npos)
            << c.label << ": " << err;
        ASSERT_EQ(block.getTileCount(), 500u) << c.label;
        for (unsigned i = c.read; i < 500; ++i) {
            EXPECT_EQ(block.getTileAt((int)i)->index, -1) << c.label << " " << i;
            EXPECT_EQ(block.getTileAt((int)i)->type, 0) << c.label << " " << i;
        }
        if (c.read) {
            EXPECT_EQ(block.getTileAt(0)->index, 5) << c.label;
        }
    }
    // A whole block needs no padding and prints nothing.
    MountedFileSystem fs({{"b.txt", fullBlock(1, 1)}});
    TiledBlock block;
    testing::internal::CaptureStderr();
    block.create("b.txt", 0, 0, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(TiledBlock, MaterialDigitsPerStage)
{
    struct Case { unsigned value; std::vector<unsigned> perStage; };
    // The digits are taken as if padded to five with leading zeros, so 12 becomes 0, 0, 0, 1, 2. A
    // one-digit value, 0 included, does not follow that rule.
    const Case cases[] = {
        {12, {0, 0, 0, 1, 2}},
        {31204, {3, 1, 2, 0, 4}},
        {12345, {1, 2, 3, 4, 5}},
        {7, {9, 9, 9, 9, 9}},   // a single digit: 9 on every stage
        {5, {9, 9, 9, 9, 9}},
        {0, {9, 9, 9, 9, 9}},
        {123456, {1, 2, 3, 4, 5}},  // more than five digits are all kept
    };
    for (const Case& c : cases) {
        TiledBlock block;
        block.setMaterials(c.value);
        for (unsigned stage = 0; stage < c.perStage.size(); ++stage)
            EXPECT_EQ(block.getMaterial(stage), c.perStage[stage]) << c.value << " stage " << stage;
    }
    TiledBlock block;
    block.setMaterials(123456);
    EXPECT_EQ(block.getMaterial(5), 6u);
    EXPECT_EQ(block.getMaterial(6), 9u);  // past the digits
}

TEST(TiledBlock, DrawsNonEmptyTilesInOneBatch)
{
    // Only tiles 0 (column 0, row 0) and 499 (column 19, row 24) are not empty.
    std::string text = "3:1,";
    for (int i = 1; i < 499; ++i)
        text += "-1:0,";
    text += "2:0,";
    RenderFixture fixture({{"b.txt", text}});
    ASSERT_TRUE(fixture.started());
    // Tiles are 20 pixels wide and high, so 40 x 40 pixels give four sheet tiles, numbered 0 to 3
    // row by row.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ABGR8888);
    Zx::Bitmap bitmap;
    bitmap.load(s, 0);
    SDL_FreeSurface(s);
    std::unique_ptr<Zx::Tilesheet> sheet(new Zx::Tilesheet());
    ASSERT_TRUE(sheet->create(&bitmap));

    TiledBlock block;
    ASSERT_TRUE(block.create("b.txt", 0, 0, 0, 0));
    Zx::Renderer* r = fixture.renderer();
    // The frame is begun before draw, and the instance buffer is examined while the frame is still
    // open.
    r->beginFrame();
    block.draw(0, 0, sheet.get());
    const Zx::BitmapInstanceBuffer* buffer = r->getCurrentInstanceBuffer();
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->getInstanceCount(), 2u);
    const Zx::BitmapVertex* v = buffer->getBaseVertexData();
    // Tile 0 shows sheet tile 3 (column 1, row 1 of the 2 x 2 sheet).
    EXPECT_FLOAT_EQ(v[0].x, -0.5f);
    EXPECT_FLOAT_EQ(v[0].y, -0.5f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    // Tile 499 covers (380, 480)-(400, 500) before the camera and the half pixel.
    EXPECT_FLOAT_EQ(v[4].x, 379.5f);
    EXPECT_FLOAT_EQ(v[4].y, 479.5f);
    EXPECT_FLOAT_EQ(v[6].x, 399.5f);
    EXPECT_FLOAT_EQ(v[6].y, 499.5f);
    // Sheet tile 2 is column 0, row 1, hence u = 0 and v = 20 / 40.
    EXPECT_FLOAT_EQ(v[4].u, 0.0f);
    EXPECT_FLOAT_EQ(v[4].v, 0.5f);

    // A second block of the same theme joins the same batch.
    block.draw(400, 0, sheet.get());
    // The statistics describe the last finished frame, so they are read after endFrame. Two draws
    // of two tiles each make 4 quads.
    r->endFrame();
    EXPECT_EQ(r->getLastFrameStats().batches, 1u);
    EXPECT_EQ(r->getLastFrameStats().quads, 4u);
}
