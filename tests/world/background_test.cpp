// The parallax backdrop: layers placed by theme and drawn fixed on screen
// apart from the look-ahead, scrolled by stage, the filler below them, and
// its life across loads and clean-ups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world_fixture.h"
#include "world/Background.h"

using namespace MyPsVitaGame;
using TestSupport::Rgba;

namespace {

const int LAYER_W = 8;
const int LAYER_H = 4;

// Theme t, layer i: an 8 x 4 picture of its own colour.
Rgba layerColour(unsigned theme, unsigned layer)
{
    return Rgba{(uint8_t)(30 + 40 * layer), (uint8_t)(20 + 45 * theme), 99, 255};
}
// Filler sheet 65: 4 x 4 cells of 4 x 4 pixels, cell k of its own colour.
Rgba fillerColour(unsigned cell)
{
    return Rgba{(uint8_t)(200 - 10 * cell), 7, (uint8_t)(15 * cell), 255};
}

class BackgroundTest : public WorldTest {
protected:
    void SetUp() override
    {
        for (unsigned t = 0; t < 5; ++t)
            for (unsigned i = 0; i < 6; ++i) {
                const std::string name = ContentFixture::keyName("bg/t%u_l%u", t, i);
                package.ini[ContentFixture::BACKGROUNDS][ContentFixture::keyName("background.%02u.filename", t * 6 + i)] =
                    "media:/" + name + ".gxt";
                package.raw[name + ".png"] = TestSupport::makePng(LAYER_W, LAYER_H, layerColour(t, i));
            }
        std::vector<Rgba> cells(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                cells[(size_t)(y * 16 + x)] = fillerColour((unsigned)((y / 4) * 4 + x / 4));
        package.raw["sheets/filler.png"] = TestSupport::makePng(16, 16, cells);
        ContentFixture::Ini& game = package.ini[ContentFixture::GAMEDATA];
        game["spritesheets.65.path"] = "media:/sheets/filler.gxt";
        game["spritesheets.65.widthInSprites"] = "4";
        game["spritesheets.65.heightInSprites"] = "4";
        WorldTest::SetUp();
    }

    // One frame of the backdrop alone, read back.
    static TestSupport::RenderFixture::Frame draw(Background& background)
    {
        Zx::Renderer* r = Zx::Renderer::instance();
        r->beginFrame();
        r->clear(0xff000000);
        background.onRender();
        return TestSupport::RenderFixture::endFrameAndCapture();
    }

    static void expectScroll(const Background& background, const float (&x)[6], const char* label)
    {
        for (unsigned i = 0; i < 6; ++i) {
            const ZxRect* rect = background.getScrollRect(i);
            ASSERT_NE(nullptr, rect) << label;
            EXPECT_FLOAT_EQ(x[i], rect->x) << label << " layer " << i;
            EXPECT_EQ(0.0f, rect->y) << label;
            EXPECT_EQ(1.0f, rect->w) << label;
            EXPECT_EQ(1.0f, rect->h) << label;
        }
    }

};

}  // namespace

TEST_F(BackgroundTest, LayersStandAtTheirThemeOffsetsOnScreenLessTheLookAhead)
{
    struct Case {
        unsigned theme;
        unsigned level;
        float lookAhead;
        int cameraX, cameraY;
        // Screen rows of the layers' tops, and the filler's top (-1: none).
        int layerTop[6];
        int fillerTop;
        unsigned fillerCell;
    } cases[] = {
        {0, 3, 0.0f, 0, 0, {0, 50, 35, 130, 90, 183}, 187, 1},
        // The camera does not move the layers; the look-ahead lifts them by its whole pixels.
        {0, 3, 20.9f, 5000, -700, {-20, 30, 15, 110, 70, 163}, 167, 1},
        {1, 14, 3.0f, 80, 80, {-3, 173, 105, 80, 197, 138}, 142, 4},
        // Stage 3's filler cell under theme 3's layers.
        {3, 37, 0.0f, 0, 0, {0, 123, 53, 50, 421, 200}, 204, 10},
        // Theme 4 played in stage 4: no filler.
        {4, 50, 0.0f, 0, 0, {0, 10, 150, 280, 282, 313}, -1, 0},
        // The filler follows the level played, not the loaded theme.
        {0, 45, 0.0f, 0, 0, {0, 50, 35, 130, 90, 183}, -1, 0},
        {4, 25, 0.0f, 0, 0, {0, 10, 150, 280, 282, 313}, 317, 7},
    };
    for (const Case& c : cases) {
        const std::string label = "theme " + std::to_string(c.theme) + " level " + std::to_string(c.level);
        levelNumber(c.level);
        rec().m_lookAhead = c.lookAhead;
        camera(c.cameraX, c.cameraY);
        Background background;
        background.onLoad(c.theme);
        const TestSupport::RenderFixture::Frame frame = draw(background);
        const Zx::Renderer::FrameStats& stats = Zx::Renderer::instance()->getLastFrameStats();
        EXPECT_EQ(c.fillerTop < 0 ? 6u : 7u, stats.batches) << label;
        EXPECT_EQ(c.fillerTop < 0 ? 6u : 7u, stats.textureBinds) << label;

        // A row of layer i shows it unless a later layer or the filler covers
        // it. The renderer's half-pixel shift leaves the last column uncovered.
        auto shows = [&](unsigned i, int row) {
            if (row < 0 || (c.fillerTop >= 0 && row >= c.fillerTop))
                return false;
            for (unsigned j = i + 1; j < 6; ++j)
                if (c.layerTop[j] <= row && row < c.layerTop[j] + LAYER_H)
                    return false;
            return true;
        };
        for (unsigned i = 0; i < 6; ++i) {
            int checked = 0;
            for (int row : {c.layerTop[i], c.layerTop[i] + LAYER_H - 1}) {
                if (!shows(i, row))
                    continue;
                ++checked;
                EXPECT_EQ(layerColour(c.theme, i), frame.at(0, row)) << label << " layer " << i;
                EXPECT_EQ(layerColour(c.theme, i), frame.at(LAYER_W - 2, row)) << label << " layer " << i;
                EXPECT_FALSE(layerColour(c.theme, i) == frame.at(LAYER_W - 1, row)) << label << " layer " << i;
            }
            // Just above and below the layer is something else.
            if (shows(i, c.layerTop[i] - 1)) {
                EXPECT_FALSE(layerColour(c.theme, i) == frame.at(1, c.layerTop[i] - 1)) << label << " layer " << i;
            }
            if (shows(i, c.layerTop[i] + LAYER_H)) {
                EXPECT_FALSE(layerColour(c.theme, i) == frame.at(1, c.layerTop[i] + LAYER_H)) << label << " layer " << i;
            }
            EXPECT_TRUE(checked > 0 || c.layerTop[i] + LAYER_H <= 0 || (c.fillerTop >= 0 && c.layerTop[i] >= c.fillerTop))
                << label << " layer " << i;
        }
        if (c.fillerTop >= 0) {
            EXPECT_EQ(fillerColour(c.fillerCell), frame.at(480, c.fillerTop + 10)) << label;
            EXPECT_EQ(fillerColour(c.fillerCell), frame.at(958, c.fillerTop)) << label;
            EXPECT_FALSE(fillerColour(c.fillerCell) == frame.at(958, c.fillerTop - 1)) << label;
        } else {
            EXPECT_EQ((Rgba{0, 0, 0, 255}), frame.at(480, 400)) << label;
        }
    }
}

TEST_F(BackgroundTest, ThemeTwoStacksItsLayersInDrawingOrder)
{
    // Layers 0 and 3 share the top row, 1 and 5 the row 320: the nearer one shows.
    levelNumber(25);
    Background background;
    background.onLoad(2);
    const TestSupport::RenderFixture::Frame frame = draw(background);
    EXPECT_EQ(layerColour(2, 3), frame.at(2, 0));
    EXPECT_EQ(layerColour(2, 5), frame.at(2, 320));
    EXPECT_EQ(layerColour(2, 2), frame.at(2, 304));
    EXPECT_EQ(layerColour(2, 4), frame.at(2, 250));
}

TEST_F(BackgroundTest, LayersScrollByTheStageOfTheLevelPlayed)
{
    struct Case {
        unsigned level;
        float speed;
        float x[6];
    } cases[] = {
        {1, 10.0f, {0, 0.00015f, 0.0003f, 0.0006f, 0.0012f, 0.0025f}},
        {12, 10.0f, {0, 0.00015f, 0.0003f, 0.0006f, 0.0012f, 0.0025f}},
        {22, 10.0f, {0, -0.00015f, 0, 0.00005f, 0.0012f, 0.0025f}},
        {33, 10.0f, {0, 0.0004f, 0.0003f, 0.0006f, -0.00025f, 0.0025f}},
        {48, 10.0f, {0, 0.00015f, 0.0003f, 0.0006f, -0.00025f, 0.0025f}},
        // Standing still: only the fixed drifts move.
        {5, 0.0f, {0, 0, 0, 0, 0, 0}},
        {15, 0.0f, {0, 0, 0, 0, 0, 0}},
        {25, 0.0f, {0, -0.00015f, 0, 0.00005f, 0, 0}},
        {35, 0.0f, {0, 0.0004f, 0, 0, -0.00025f, 0}},
        {45, 0.0f, {0, 0, 0, 0, -0.00025f, 0}},
        // Rolling backwards scrolls backwards.
        {2, -4.0f, {0, -0.00006f, -0.00012f, -0.00024f, -0.00048f, -0.001f}},
    };
    for (const Case& c : cases) {
        levelNumber(c.level);
        // Loaded with another theme: the level played decides.
        Background background;
        background.onLoad(0);
        background.onUpdate(c.speed, 123.0f);
        expectScroll(background, c.x, ("level " + std::to_string(c.level)).c_str());
    }
}

TEST_F(BackgroundTest, ScrollPastOneHundredDropsByOneHundredAndNegativeDriftsStay)
{
    levelNumber(1);
    Background background;
    background.onLoad(0);
    // 0.00025 x 399999.96875 is 100 exactly in single precision: it stays.
    background.onUpdate(399999.96875f, 0.0f);
    EXPECT_EQ(100.0f, background.getScrollRect(5)->x);
    background.onUpdate(4.0f, 0.0f);
    EXPECT_NEAR(0.001f, background.getScrollRect(5)->x, 1e-5f);
    EXPECT_NEAR(48.00048f, background.getScrollRect(4)->x, 1e-3f);

    levelNumber(35);
    for (int frame = 0; frame < 100; ++frame)
        background.onUpdate(0.0f, 0.0f);
    EXPECT_NEAR(48.00048f - 0.025f, background.getScrollRect(4)->x, 5e-4f);
    EXPECT_NEAR(6.00006f + 0.04f, background.getScrollRect(1)->x, 5e-4f);
    EXPECT_NEAR(0.001f, background.getScrollRect(5)->x, 1e-5f);
}

TEST_F(BackgroundTest, ResetLoadAndCleanUpOfTheScrollRectangles)
{
    levelNumber(1);
    Background background;
    EXPECT_EQ(nullptr, background.getScrollRect(0));
    // Before any load nothing scrolls or draws.
    background.onUpdate(10.0f, 0.0f);
    draw(background);
    EXPECT_EQ(0u, Zx::Renderer::instance()->getLastFrameStats().batches);

    background.onLoad(1);
    background.onUpdate(10.0f, 0.0f);
    background.onReset();
    const float home[6] = {0, 0, 0, 0, 0, 0};
    expectScroll(background, home, "reset");

    // A second load without a clean-up starts the rectangles over too.
    background.onUpdate(10.0f, 0.0f);
    background.onLoad(3);
    expectScroll(background, home, "reload");

    background.onCleanup();
    EXPECT_EQ(nullptr, background.getScrollRect(5));
    background.onUpdate(10.0f, 0.0f);
    background.onReset();
    draw(background);
    EXPECT_EQ(0u, Zx::Renderer::instance()->getLastFrameStats().batches);

    background.onLoad(2);
    expectScroll(background, home, "load after clean-up");
    draw(background);
    EXPECT_EQ(7u, Zx::Renderer::instance()->getLastFrameStats().batches);
}
