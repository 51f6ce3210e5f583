// The entity core: the frame step's gravity and limits, the sub-stepped move,
// the base tile probes on a small level, the box overlap, jump and drawing.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "content_fixture.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "render_fixture.h"
#include "world/GameEntity.h"
#include "zx/renderer.h"
#include "zx/tiled_block.h"

using namespace MyPsVitaGame;
using ContentFixture::Package;
using TestSupport::Rgba;

namespace {

// Logs every probe and lets a test block chosen ones; no level is needed.
class ProbeLog : public GameEntity {
public:
    int posValid(int x, int y) override
    {
        probes.push_back(std::make_pair(x, y));
        return blocked && blocked(x, y) ? 0 : 1;
    }
    std::vector<std::pair<int, int> > probes;
    std::function<bool(int, int)> blocked;
};

// 25 rows of "index:type," entries; cell(row, col) gives each tile.
std::string blockText(const std::function<std::pair<int, int>(int, int)>& cell)
{
    std::string text;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 20; ++c) {
            const std::pair<int, int> t = cell(r, c);
            text += std::to_string(t.first) + ":" + std::to_string(t.second) + ",";
        }
        text += "\n";
    }
    return text;
}

// Level 0 of the fixture: block 2 at x 0..399 with a floor from y 300 (rows
// 15 up), a gap in columns 10 and 11 and a wall column (type 2) at column 15
// rows 10..14; block 4 at x 400 is the same floor without gap or wall.
// Tiles are at y = 424 - 0 + row * 20 since the blocks have no reference offset.
class TileWorld : public ::testing::Test {
protected:
    static const int FLOOR_ROW = 15;
    static float floorTop() { return 424.0f + FLOOR_ROW * 20.0f; }  // 724

    void SetUp() override
    {
        Package package = ContentFixture::standard();
        package.raw["blocks/gap.txt"] = blockText([](int r, int c) {
            if (r >= 10 && r < FLOOR_ROW && c == 15)
                return std::make_pair(0, 2);
            if (r >= FLOOR_ROW && c != 10 && c != 11)
                return std::make_pair(0, 1);
            return std::make_pair(-1, 0);
        });
        package.raw["blocks/plain.txt"] =
            blockText([](int r, int) { return r >= FLOOR_ROW ? std::make_pair(0, 1) : std::make_pair(-1, 0); });
        ContentFixture::Ini& blocks = package.ini[ContentFixture::BLOCKS];
        blocks["tileblocks.002.filename"] = "gap.txt";
        blocks["tileblocks.004.filename"] = "plain.txt";
        for (const char* n : {"002", "004"}) {
            blocks[std::string("tileblocks.") + n + ".offsetX"] = "400";
            blocks[std::string("tileblocks.") + n + ".offsetY"] = "0";
            blocks[std::string("tileblocks.") + n + ".refPointOffset"] = "0";
        }
        package.raw["levels/l000.txt"] = "0:2,0:4,";
        ASSERT_TRUE(m_registry.mount(package));
        ASSERT_EQ(1, m_registry.captured(3));
        ASSERT_EQ(1, LevelPlayed::onActivate());
        LevelPlayed::instance()->setLevelTheme(0);
        LevelPlayed::instance()->setupBlockStream(0);
        ASSERT_EQ(2u, LevelPlayed::m_BlockStream.size());
    }
    void TearDown() override { m_registry.reset(); }

    ContentFixture::LoadedRegistry m_registry;
};

}  // namespace

TEST(EntityStep, SpeedLimitsClampBothAxes)
{
    struct Case {
        float accelX, accelY, speedX, speedY;
    } cases[] = {
        {12.0f, 0.0f, 10.0f, 0.0f},   {-12.0f, 0.0f, -10.0f, 0.0f}, {9.5f, 0.0f, 9.5f, 0.0f},
        {0.0f, 25.0f, 0.0f, 20.0f},   {0.0f, -25.0f, 0.0f, -20.0f}, {0.0f, 19.75f, 0.0f, 19.75f},
    };
    for (const Case& c : cases) {
        ProbeLog e;
        e.m_entityFlags = 0;
        e.m_accelX = c.accelX;
        e.m_accelY = c.accelY;
        e.onUpdate();
        EXPECT_EQ(c.speedX, e.m_speedX) << c.accelX;
        EXPECT_EQ(c.speedY, e.m_speedY) << c.accelY;
    }
}

TEST(EntityStep, GravityAppliesToFlaggedEntitiesButNotToTheSkaterType)
{
    struct Case {
        int flags, type;
        float speedAfterTwoFrames;
    } cases[] = {{1, 0, 0.94f}, {3, 5, 0.94f}, {0, 0, 0.0f}, {2, 0, 0.0f}, {1, 1, 0.0f}};
    for (const Case& c : cases) {
        ProbeLog e;
        e.m_entityFlags = c.flags;
        e.m_entityType = c.type;
        e.onUpdate();
        e.onUpdate();
        EXPECT_FLOAT_EQ(c.speedAfterTwoFrames, e.m_speedY) << c.flags << " " << c.type;
    }
}

TEST(EntityMove, SubStepsProbeTruncatedPositionsXBeforeY)
{
    // A quarter pixel per sub-step is exact in floats, so the probe list is too.
    ProbeLog e;
    e.onMove(2.5f, 0.0f);
    const std::vector<std::pair<int, int> > expected = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0},
                                                        {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0},
                                                        {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}};
    EXPECT_EQ(expected, e.probes);
    EXPECT_FLOAT_EQ(2.5f, e.m_posX);

    struct Case {
        int type;
        float dx, dy;
        size_t probes;
        float x, y;
    } cases[] = {
        {0, 2.5f, 0.0f, 20, 2.5f, 0.0f},  // 10 sub-steps
        {1, 7.5f, 0.0f, 60, 7.5f, 0.0f},  // the skater: 30
        {0, 0.0f, -5.0f, 20, 0.0f, -5.0f},
        {0, 0.0f, 0.0f, 2, 0.0f, 0.0f},  // even no move makes one pass
        {1, 7.5f, 7.5f, 60, 7.5f, 7.5f},
    };
    for (const Case& c : cases) {
        ProbeLog m;
        m.m_entityType = c.type;
        m.onMove(c.dx, c.dy);
        EXPECT_EQ(c.probes, m.probes.size()) << c.type << " " << c.dx << " " << c.dy;
        EXPECT_FLOAT_EQ(c.x, m.m_posX);
        EXPECT_FLOAT_EQ(c.y, m.m_posY);
    }
    // y is probed at the x just moved.
    ProbeLog d;
    d.onMove(2.5f, 2.5f);
    ASSERT_GE(d.probes.size(), 8u);
    EXPECT_EQ(std::make_pair(1, 0), d.probes[6]);  // fourth step: x to 1.0
    EXPECT_EQ(std::make_pair(1, 1), d.probes[7]);  // then y from 0.75 to 1.0, probed at the new x
}

TEST(EntityMove, BlockedStepStopsThatAxisButLaterStepsStillAdvance)
{
    ProbeLog e;
    e.m_speedX = 2.5f;
    e.m_speedY = 1.0f;
    int refusals = 0;
    // The first probe of x 1 is refused, the ones after are let through.
    e.blocked = [&](int x, int) { return x == 1 && refusals++ == 0; };
    e.onMove(2.5f, 0.0f);
    EXPECT_FLOAT_EQ(2.25f, e.m_posX);
    EXPECT_EQ(0.0f, e.m_speedX);
    EXPECT_EQ(1.0f, e.m_speedY);

    ProbeLog v;
    v.m_speedY = 2.5f;
    v.blocked = [](int, int y) { return y >= 2; };
    v.onMove(0.0f, 2.5f);
    EXPECT_FLOAT_EQ(1.75f, v.m_posY);
    EXPECT_EQ(0.0f, v.m_speedY);
}

TEST(EntityTiles, BaseTileRuleByTypeAndSolidity)
{
    struct Case {
        bool present;
        int type, solid;
        int result, hitTile, hitWall;
    } cases[] = {
        {false, 0, 1, 1, 0, -1}, {true, 1, 1, 0, 1, 0}, {true, 1, 0, 1, 0, -1}, {true, 2, 1, 0, 1, 1},
        {true, 3, 1, 0, 1, 1},   {true, 2, 0, 1, 0, -1}, {true, 5, 1, 1, 0, -1}, {true, 12, 1, 1, 0, -1},
        {true, 0, 1, 1, 0, -1},  {true, 14, 1, 1, 0, -1},
    };
    for (const Case& c : cases) {
        GameEntity e;
        e.m_hitWall = -1;
        Tile tile = {0, c.type};
        EXPECT_EQ(c.result, e.posValidTile(c.present ? &tile : nullptr, c.solid)) << c.type << " " << c.solid;
        EXPECT_EQ(c.hitTile, e.m_hitTile) << c.type << " " << c.solid;
        EXPECT_EQ(c.hitWall, e.m_hitWall) << c.type << " " << c.solid;
    }
}

TEST_F(TileWorld, FallingEntityReachesTheLimitAndStopsOnTheGround)
{
    GameEntity e;
    e.m_width = 80.0f;
    e.m_height = 80.0f;
    e.m_posX = 20.0f;
    e.m_posY = -400.0f;
    e.onUpdate();
    EXPECT_FLOAT_EQ(0.47f, e.m_speedY);
    e.onUpdate();
    EXPECT_FLOAT_EQ(0.94f, e.m_speedY);
    float fastest = 0.0f;
    int frames = 2;
    while (e.m_speedY != 0.0f && frames < 200) {
        e.onUpdate();
        fastest = std::max(fastest, e.m_speedY);
        ++frames;
    }
    EXPECT_EQ(20.0f, fastest);
    // The probe row y + 79 stays above the floor at 724.
    EXPECT_EQ(644, (int)e.m_posY);
    EXPECT_EQ(1, e.m_hitTile);
    EXPECT_EQ(0, e.m_hitWall);
    EXPECT_EQ(1, e.m_floorTileType);
    EXPECT_EQ(0.0f, e.m_speedY);
}

TEST_F(TileWorld, FloorProbeSitsFortyPixelsInWhateverTheWidth)
{
    struct Case {
        float width, x;
        bool lands;
    } cases[] = {
        {30.0f, 20.0f, false},   // narrower than 40: no downward probe
        {40.0f, 160.0f, false},  // probes x 200, the gap, though its body is over ground
        {40.0f, 120.0f, true},   // probes x 160
        {80.0f, 140.0f, true},   // probes 180 and 181
        {20.0f, 500.0f, false},
    };
    for (const Case& c : cases) {
        GameEntity e;
        e.m_width = c.width;
        e.m_height = 40.0f;
        e.m_posX = c.x;
        e.m_posY = 600.0f;
        for (int f = 0; f < 30; ++f)
            e.onUpdate();
        if (c.lands)
            EXPECT_EQ(684, (int)e.m_posY) << c.width << " at " << c.x;
        else
            EXPECT_GT(e.m_posY, floorTop()) << c.width << " at " << c.x;
    }
}

TEST_F(TileWorld, SideProbeAtTheTopRowMeetsAWall)
{
    // The wall column spans x 300..319, y 624..723; the entity's top row probes it.
    GameEntity e;
    e.m_entityFlags = 0;
    e.m_width = 40.0f;
    e.m_height = 40.0f;
    e.m_posX = 250.0f;
    e.m_posY = 650.0f;
    e.m_speedX = 5.0f;
    for (int f = 0; f < 4; ++f)
        e.onUpdate();
    // The right edge x + 39 stops short of 300.
    EXPECT_EQ(260, (int)e.m_posX);
    EXPECT_EQ(0.0f, e.m_speedX);
    EXPECT_EQ(1, e.m_hitWall);
    EXPECT_EQ(2, e.m_sideTileType);

    // Above the wall nothing is met.
    GameEntity high;
    high.m_entityFlags = 0;
    high.m_width = 40.0f;
    high.m_height = 40.0f;
    high.m_posX = 250.0f;
    high.m_posY = 500.0f;
    high.m_speedX = 5.0f;
    for (int f = 0; f < 4; ++f)
        high.onUpdate();
    EXPECT_FLOAT_EQ(270.0f, high.m_posX);
    EXPECT_EQ(0, high.m_hitTile);
}

TEST(EntityOverlap, BoxAgainstRectangleInclusiveAtBothEnds)
{
    GameEntity e;
    e.m_posX = 100.7f;  // truncated to 100
    e.m_posY = 50.0f;
    e.m_colBoxX = 10;
    e.m_colBoxY = -20;
    e.m_colBoxW = 30;
    e.m_colBoxH = 40;
    // The box spans x 110..139 and y 30..69.
    struct Case {
        int x, y, w, h, result;
    } cases[] = {
        {0, 0, 200, 200, 1},  {139, 69, 5, 5, 1}, {140, 30, 5, 5, 0},  {106, 30, 5, 5, 1}, {105, 30, 5, 5, 0},
        {120, 70, 5, 5, 0},   {120, 26, 5, 5, 1}, {120, 25, 5, 5, 0},  {100, 40, 10, 1, 0}, {100, 40, 11, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, e.collides(c.x, c.y, c.w, c.h)) << c.x << "," << c.y << " " << c.w << "x" << c.h;
}

TEST(EntityJump, JumpActsOnlyWhileAllowed)
{
    GameEntity e;
    e.m_hitTile = 1;
    e.m_speedY = 2.0f;
    EXPECT_EQ(1, e.jump(-6.0f));
    EXPECT_EQ(-6.0f, e.m_speedY);
    EXPECT_EQ(0, e.m_hitTile);

    e.m_canJump = 0;
    e.m_hitTile = 1;
    EXPECT_EQ(0, e.jump(-9.0f));
    EXPECT_EQ(-6.0f, e.m_speedY);
    EXPECT_EQ(1, e.m_hitTile);
}

TEST(EntityCollision, BaseAnswersYesAndCleanupForgetsTheSheet)
{
    GameEntity a, b;
    EXPECT_EQ(1, a.onCollision(&b));
    EXPECT_EQ(1, a.posValidEntity(&b, 0, 0));
    a.m_pSpritesheet = reinterpret_cast<Zx::Spritesheet*>(&b);
    a.onCleanup();
    EXPECT_EQ(nullptr, a.m_pSpritesheet);
}

TEST(EntityDrawing, DrawsTheCellOfRowColumnAndFrameAtItsScaledSize)
{
    // Sheet 1: a 2 x 2 grid of 4-pixel cells, each its own colour.
    const Rgba colours[4] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {200, 200, 0, 255}};
    std::vector<Rgba> pixels(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[(size_t)(y * 8 + x)] = colours[(y / 4) * 2 + x / 4];
    Package package = ContentFixture::standard();
    package.raw["sheets/four.png"] = TestSupport::makePng(8, 8, pixels);
    package.ini[ContentFixture::GAMEDATA]["spritesheets.01.path"] = "media:/sheets/four.gxt";
    ContentFixture::LoadedRegistry registry;
    ASSERT_TRUE(registry.mount(package));
    ASSERT_EQ(1, registry.captured(3));

    GameEntity e;
    e.m_pSpritesheet = GameData::instance()->getSpritesheet((GameData::Spritesheets)1);
    ASSERT_NE(nullptr, e.m_pSpritesheet);
    e.m_animRow = 1;
    e.m_animCol = 0;
    e.m_animationController.m_frameCount = 2;
    e.m_animationController.setCurrentFrame(1);  // row 1, column 1: the fourth cell
    e.m_posX = 140.0f;
    e.m_posY = 60.0f;
    e.setRenderScale(3.0f, 2.0f);
    Zx::Renderer* renderer = Zx::Renderer::instance();
    renderer->setCamera(40, 10);
    renderer->beginFrame();
    renderer->clear(0xff000000u);
    e.onRender();
    const TestSupport::RenderFixture::Frame frame = TestSupport::RenderFixture::endFrameAndCapture();
    // At (100, 50) on screen, 12 x 8 pixels.
    EXPECT_EQ(colours[3], frame.at(101, 51));
    EXPECT_EQ(colours[3], frame.at(110, 56));
    EXPECT_EQ((Rgba{0, 0, 0, 255}), frame.at(113, 51));
    EXPECT_EQ((Rgba{0, 0, 0, 255}), frame.at(101, 59));
    EXPECT_EQ((Rgba{0, 0, 0, 255}), frame.at(98, 48));
}
