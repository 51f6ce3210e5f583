// The streamed block window: setup, one exchange per frame past the camera,
// the wrap after the last block, pixel-exact tile lookups and the numbering.

#include <gtest/gtest.h>

#include <functional>

#include "content_fixture.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "zx/renderer.h"
#include "zx/tiled_block.h"

using namespace MyPsVitaGame;
using ContentFixture::Package;

namespace {

// Level 2 chains blocks 1..25; tutorial lesson 0 chains blocks 1..10.
std::string chain(unsigned count)
{
    std::string list;
    for (unsigned n = 1; n <= count; ++n)
        list += "0:" + std::to_string(n) + ",";
    return list;
}

class BlockWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Package package = ContentFixture::standard();
        package.ini[ContentFixture::LEVELS]["levels.002.numBlocks"] = "25";
        package.raw["levels/l002.txt"] = chain(25);
        package.raw["spots/l002.txt"] = chain(25);
        package.ini[ContentFixture::TUTORIALS]["levels.000.filename"] = "t10.txt";
        package.ini[ContentFixture::TUTORIALS]["levels.000.numBlocks"] = "10";
        package.raw["tutorial/t10.txt"] = chain(10);
        // Filler cells for every stage (theme x 3 + 1 up to 13).
        package.ini[ContentFixture::GAMEDATA]["spritesheets.65.widthInSprites"] = "4";
        package.ini[ContentFixture::GAMEDATA]["spritesheets.65.heightInSprites"] = "4";
        // Lesson 1: sixty flat block 0s, 400 pixels each.
        package.ini[ContentFixture::TUTORIALS]["levels.001.filename"] = "flat60.txt";
        package.ini[ContentFixture::TUTORIALS]["levels.001.numBlocks"] = "60";
        std::string flat;
        for (int n = 0; n < 60; ++n)
            flat += "0:0,";
        package.raw["tutorial/flat60.txt"] = flat;
        // The spots' stretch before a run: two block 10s, raised 120 above the track.
        package.raw["spots/l000.txt"] = "0:10,0:10,";
        package.ini[ContentFixture::BLOCKS]["tileblocks.010.refPointOffset"] = "120";
        // Block 5 advances further than its tiles reach.
        package.ini[ContentFixture::BLOCKS]["tileblocks.005.offsetX"] = "420";
        ASSERT_TRUE(m_registry.mount(package));
        ASSERT_EQ(1, m_registry.captured(3));
        ASSERT_EQ(1, LevelPlayed::onActivate());
        window()->setLevelTheme(0);
    }
    void TearDown() override { m_registry.reset(); }

    static LevelPlayed* window() { return LevelPlayed::instance(); }
    static std::vector<LevelInfo::Block>& stream() { return LevelPlayed::m_BlockStream; }
    static void cameraAt(float x) { Zx::Renderer::instance()->setCamera((int)x, 0); }
    // Moves the camera just past the front block and updates once.
    static void exchange()
    {
        const LevelInfo::Block& front = stream().front();
        cameraAt(front.x + front.width + 21.0f);
        window()->onUpdate();
    }

    ContentFixture::LoadedRegistry m_registry;
};

}  // namespace

TEST_F(BlockWindowTest, LongLevelStreamsTwentyBlocksAndWraps)
{
    LevelInfo* level = GameData::instance()->getLevel(2);
    window()->setupBlockStream(2);
    ASSERT_EQ(20u, stream().size());
    for (unsigned i = 0; i < 20; ++i) {
        EXPECT_EQ(level->m_blocks[i].pTiledBlock, stream()[i].pTiledBlock);
        EXPECT_EQ(level->m_blocks[i].x, stream()[i].x);
    }
    for (int e = 0; e < 5; ++e)
        exchange();
    ASSERT_EQ(20u, stream().size());
    for (unsigned i = 0; i < 20; ++i) {
        EXPECT_EQ(level->m_blocks[i + 5].pTiledBlock, stream()[i].pTiledBlock) << i;
        EXPECT_EQ(level->m_blocks[i + 5].y, stream()[i].y) << i;
    }

    // The sixth exchange appends block 0 again at the level's end point.
    exchange();
    ASSERT_EQ(20u, stream().size());
    const LevelInfo::Block again = stream().back();
    const Zx::TiledBlock* first = level->m_blocks[0].pTiledBlock;
    EXPECT_EQ(first, again.pTiledBlock);
    EXPECT_EQ((float)(unsigned)level->getNextBlockPosX(), again.x);
    EXPECT_EQ((float)((int)(unsigned)level->getNextBlockPosY() - (int)first->getRefPointOffset()), again.y);
    // And block 1 follows it, placed after it.
    exchange();
    const LevelInfo::Block& next = stream().back();
    EXPECT_EQ(level->m_blocks[1].pTiledBlock, next.pTiledBlock);
    EXPECT_EQ(again.x + (float)first->getOffsetX(), next.x);
    EXPECT_EQ((float)((int)((unsigned)level->getNextBlockPosY() + first->getOffsetY()) -
                      (int)next.pTiledBlock->getRefPointOffset()),
              next.y);
}

TEST_F(BlockWindowTest, ShortLevelIsWholeAndWrapsAtTheFirstExchange)
{
    LevelInfo* lesson = GameData::instance()->getTutorialLevel(0);
    window()->setupTutBlockStream(0);
    ASSERT_EQ(10u, stream().size());
    exchange();
    ASSERT_EQ(10u, stream().size());
    EXPECT_EQ(lesson->m_blocks[0].pTiledBlock, stream().back().pTiledBlock);
    EXPECT_EQ((float)(unsigned)lesson->getNextBlockPosX(), stream().back().x);
}

TEST_F(BlockWindowTest, ExchangeWaitsUntilTheCameraIsPastTheFrontBlockAndOneTile)
{
    window()->setupBlockStream(2);
    const LevelInfo::Block front = stream().front();
    const float edge = front.x + front.width + 20.0f;
    struct Step {
        float camera;
        const Zx::TiledBlock* expectedFront;
    } steps[] = {
        {edge - 1.0f, front.pTiledBlock},
        {edge, front.pTiledBlock},
        {edge + 1.0f, stream()[1].pTiledBlock},
        // One block per frame, however far the camera went.
        {edge + 5000.0f, stream()[2].pTiledBlock},
    };
    for (const Step& s : steps) {
        cameraAt(s.camera);
        window()->onUpdate();
        EXPECT_EQ(s.expectedFront, stream().front().pTiledBlock) << s.camera;
        EXPECT_EQ(20u, stream().size());
    }
}

TEST_F(BlockWindowTest, TileLookupIsPixelExact)
{
    window()->setupBlockStream(2);
    // The front block is block 1, a probe block: tile (row, col) has image
    // (row + col) % 3 - 1 and type row * 20 + col.
    const LevelInfo::Block b = stream()[0];
    ASSERT_EQ(GameData::instance()->getFlatBlock((GameData::FlatBlocks)1), b.pTiledBlock);
    struct Probe {
        float dx, dy;
    } probes[] = {{0.0f, 0.0f},   {19.9f, 0.0f},  {20.0f, 0.0f}, {25.0f, 7.0f},  {29.9f, 4.9f},
                  {30.0f, 5.0f},  {45.5f, 13.2f}, {55.0f, 2.0f}, {41.0f, 3.0f}, {0.5f, 499.9f}, {200.9f, 260.0f}, {111.0f, 333.0f}};
    for (const Probe& p : probes) {
        const int row = (int)(p.dy / 20.0f);
        const int col = (int)(p.dx / 20.0f);
        const int image = ContentFixture::probeImage(row, col);
        const int px = (int)p.dx % 20;
        const int py = (int)p.dy % 20;
        const int expected = image == -1 ? 0 : (image == 0 ? 1 : (ContentFixture::tileOneOpaque(px, py) ? 1 : 0));
        int opaque = 7;
        Tile* tile = window()->getTileAt(b.x + p.dx, b.y + p.dy, &opaque);
        ASSERT_NE(nullptr, tile) << p.dx << "," << p.dy;
        EXPECT_EQ(ContentFixture::probeType(row, col), tile->type) << p.dx << "," << p.dy;
        EXPECT_EQ(image, tile->index);
        EXPECT_EQ(expected, opaque) << p.dx << "," << p.dy;
    }
    // The probes above cover an empty, a full and a half-opaque tile on both sides.
    int opaque = 7;
    for (float dy : {500.0f, -0.1f, 720.0f}) {
        EXPECT_EQ(nullptr, window()->getTileAt(b.x + 10.0f, b.y + dy, &opaque)) << dy;
        EXPECT_EQ(7, opaque);
    }
    EXPECT_EQ(nullptr, window()->getTileAt(b.x - 0.1f, b.y + 10.0f, &opaque));

    // Block edges: x belongs to its block, x + width to the next.
    EXPECT_EQ(&stream()[0], window()->getBlockAt(b.x, 0.0f));
    EXPECT_EQ(&stream()[1], window()->getBlockAt(b.x + b.width, 0.0f));
    const LevelInfo::Block& last = stream().back();
    EXPECT_EQ(&stream().back(), window()->getBlockAt(last.x + last.width - 0.01f, 0.0f));
    EXPECT_EQ(nullptr, window()->getBlockAt(last.x + last.width, 0.0f));
}

TEST_F(BlockWindowTest, TileLookupOnAWrappedBlock)
{
    window()->setupTutBlockStream(0);
    exchange();  // block 1 comes back at the lesson's end
    const LevelInfo::Block& b = stream().back();
    int opaque = 7;
    Tile* tile = window()->getTileAt(b.x + 47.0f, b.y + 33.0f, &opaque);
    ASSERT_NE(nullptr, tile);
    EXPECT_EQ(ContentFixture::probeType(1, 2), tile->type);
    EXPECT_EQ(ContentFixture::probeImage(1, 2), tile->index);
}

TEST_F(BlockWindowTest, NothingBeyondABlocksTwentyColumns)
{
    window()->setupSpotBlockStream(1);  // blocks 5 (420 pixels wide) and 11
    ASSERT_EQ(420.0f, stream()[0].width);
    int opaque = 7;
    EXPECT_NE(nullptr, window()->getTileAt(399.0f, stream()[0].y + 430.0f, &opaque));
    EXPECT_EQ(1, opaque);
    opaque = 7;
    EXPECT_EQ(nullptr, window()->getTileAt(405.0f, stream()[0].y + 430.0f, &opaque));
    EXPECT_EQ(7, opaque);
}

TEST_F(BlockWindowTest, LevelWithoutBlocksGivesAnEmptyWindow)
{
    for (unsigned n : {40u, 51u, 1000u}) {
        testing::internal::CaptureStderr();
        window()->setupBlockStream(n);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ContentFixture::contains(err, "The level " + std::to_string(n) + " has no blocks to play")) << err;
        EXPECT_TRUE(stream().empty());
        cameraAt(100000.0f);
        window()->onUpdate();
        window()->onRender();
        int opaque = 7;
        EXPECT_EQ(nullptr, window()->getTileAt(10.0f, 400.0f, &opaque));
        EXPECT_EQ(7, opaque);
    }
    // A later setup on a real level works again.
    window()->setupBlockStream(1);
    EXPECT_EQ(2u, stream().size());
}

// Tiles drawn of a block: those with an image.
unsigned drawnTiles(const Zx::TiledBlock* block)
{
    unsigned n = 0;
    for (unsigned i = 0; i < block->getTileCount(); ++i)
        n += block->getTileAt((int)i)->index != -1 ? 1 : 0;
    return n;
}

TEST_F(BlockWindowTest, DrawingTheWindowDrawsItsTilesAndFillers)
{
    GameData* data = GameData::instance();
    struct Case {
        const char* name;
        std::function<void()> setup;
        unsigned fillers;
    } cases[] = {
        // Two flat block 0s: nothing under them.
        {"flat", [] { window()->setupBlockStream(0); }, 0},
        // Two block 10s, 120 above the track: one filler under each.
        {"raised", [] { window()->setupSpotBlockStream(0); }, 2},
        // Blocks 1..10, several of them dropping: the first two window
        // positions have 8 blocks after them and draw 8 fillers each; the
        // raised block 10 one more.
        {"dropping", [] { window()->setupTutBlockStream(0); }, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        unsigned tiles = 0;
        for (const LevelInfo::Block& b : stream())
            tiles += drawnTiles(b.pTiledBlock);
        cameraAt(0.0f);
        Zx::Renderer::instance()->beginFrame();
        window()->onRender();
        Zx::Renderer::instance()->endFrame();
        EXPECT_EQ(tiles + c.fillers, Zx::Renderer::instance()->getLastFrameStats().quads);
    }
    ASSERT_EQ(120u, data->getFlatBlock((GameData::FlatBlocks)10)->getRefPointOffset());
}

// Level 15 has one more filler under the window's first five blocks between
// x 18680 and 19050.
TEST_F(BlockWindowTest, LevelFifteenFillsUnderItsStretchAtEighteenThousand)
{
    window()->setupTutBlockStream(1);
    for (int e = 0; e < 47; ++e)
        exchange();
    ASSERT_EQ(18800.0f, stream().front().x);  // blocks at 18800 and 19200 lead the window
    unsigned tiles = 0;
    for (const LevelInfo::Block& b : stream())
        tiles += drawnTiles(b.pTiledBlock);
    struct Case {
        unsigned level;
        unsigned fillers;
    } cases[] = {{15, 1}, {14, 0}, {25, 0}};
    for (const Case& c : cases) {
        window()->setCurrentLevel(c.level);
        Zx::Renderer::instance()->beginFrame();
        window()->onRender();
        Zx::Renderer::instance()->endFrame();
        EXPECT_EQ(tiles + c.fillers, Zx::Renderer::instance()->getLastFrameStats().quads) << c.level;
    }
}

TEST_F(BlockWindowTest, LevelNumbering)
{
    struct Stage {
        int level, stage;
    } stages[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {31, 3}, {41, 4}, {50, 4}};
    for (const Stage& s : stages)
        EXPECT_EQ(s.stage, window()->getStageIndex(s.level)) << s.level;
    window()->setCurrentLevel(27);
    EXPECT_EQ(27u, window()->getCurrentLevel());
    EXPECT_EQ(2, window()->getStageIndex(-1));

    for (unsigned l : {1u, 5u, 15u, 45u})
        EXPECT_EQ(1, window()->isAmateur(l)) << l;
    for (unsigned l : {0u, 6u, 9u, 10u, 50u})
        EXPECT_EQ(0, window()->isAmateur(l)) << l;

    struct Next {
        unsigned level, next, nextPro;
    } nexts[] = {{1, 2, 0},  {4, 5, 0},  {5, 11, 0},  {15, 21, 0}, {35, 41, 0}, {45, 0, 0},  {6, 0, 7},
                 {9, 0, 10}, {10, 0, 16}, {40, 0, 46}, {50, 0, 0},  {0, 0, 6},   {3, 4, 0}};
    for (const Next& n : nexts) {
        window()->setCurrentLevel(n.level);
        EXPECT_EQ(n.next, window()->getNextLevel()) << n.level;
        EXPECT_EQ(n.nextPro, window()->getNextProLevel()) << n.level;
    }
}
