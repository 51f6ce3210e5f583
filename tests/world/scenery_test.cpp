// Scenery: birds that take off ahead of the skater and leave the view, crowds
// that tell the run record where they stand, and the stage's props.

#include <gtest/gtest.h>

#include <set>

#include "world_fixture.h"
#include "world/Birds.h"
#include "world/Crowds.h"
#include "world/Decal.h"
#include "zx/math_tools.h"

using namespace MyPsVitaGame;

namespace {

class SceneryTest : public WorldTest {
protected:
    // The fixed seed lives outside the fixture, so it is removed here; left in place, it would
    // steer the random draws of later tests.
    void TearDown() override
    {
        Zx::MathTools::clearFixedSeed();
        WorldTest::TearDown();
    }
};

}  // namespace

TEST_F(SceneryTest, BirdsLoadAndPlaceAsAFlock)
{
    levelNumber(3);
    Birds birds;
    birds.onLoad();
    birds.SetPos(500.0f, 300.0f);
    birds.SetAnimRow(2, 1);
    EXPECT_EQ(5, birds.getEntityType());
    EXPECT_EQ(2, birds.getEntityFlags());
    EXPECT_EQ(sheet(34), birds.m_pSpritesheet);
    EXPECT_EQ(40.0f, birds.m_width);
    EXPECT_EQ(40.0f, birds.m_height);
    EXPECT_EQ(15.0f, birds.m_maxSpeedX);
    EXPECT_EQ(480.0f, birds.m_posX);
    EXPECT_EQ(434.0f, birds.m_posY);
    EXPECT_EQ(2, birds.m_animRow);
    EXPECT_EQ(1, birds.m_animCol);
    EXPECT_EQ(1, birds.m_animationController.m_frameCount);
    EXPECT_EQ(200, birds.m_animationController.m_frameDurationMs);
    EXPECT_EQ(0, birds.m_startled);
    // The box: a 40-pixel column from 100 to 61 pixels left of the flock,
    // from 600 above to 39 below its top.
    EXPECT_EQ(1, birds.collides(301, -166, 80, 1));
    // In level coordinates the box is 380 to 419 by -166 to 473. A probe 80 wide from 301 reaches
    // 380 and touches; from 300 it stops at 379.
    EXPECT_EQ(0, birds.collides(300, -166, 80, 1));
    EXPECT_EQ(1, birds.collides(419, 473, 1, 1));
    EXPECT_EQ(0, birds.collides(420, 300, 1, 1));
    EXPECT_EQ(0, birds.collides(400, 474, 1, 1));

    // The take-off speed: a hundredth between 0.5 and 1.
    std::set<float> speeds;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The fixed seed has to be in place before the generator is seeded, so that each pass
        // draws its own repeatable speed.
        Zx::MathTools::setFixedSeed(seed);
        Zx::MathTools::seedRandomFromTime();
        birds.SetSpeed();
        // Scaled by 100, a speed in whole hundredths lies next to a whole number; the small
        // tolerance is for float rounding, since 0.73 has no exact binary form.
        const float hundredths = birds.m_flySpeed * 100.0f;
        EXPECT_NEAR((float)(int)(hundredths + 0.5f), hundredths, 1e-3f) << birds.m_flySpeed;
        EXPECT_GE(birds.m_flySpeed, 0.5f);
        EXPECT_LE(birds.m_flySpeed, 1.0f);
        speeds.insert(birds.m_flySpeed);
    }
    EXPECT_GT(speeds.size(), 5u);
}

TEST_F(SceneryTest, StartledBirdsTakeOffOnceAndSpeedUpToTheirLimits)
{
    levelNumber(3);
    // The view is put far above the flock so that the climbing birds do not pass its top and die
    // in the middle of the test.
    camera(0, -10000);
    Birds birds;
    birds.onLoad();
    birds.SetPos(500.0f, 300.0f);
    birds.m_flySpeed = 0.5f;
    // Idle birds stay where they are.
    birds.onUpdate();
    EXPECT_EQ(480.0f, birds.m_posX);
    EXPECT_EQ(434.0f, birds.m_posY);

    GameEntity skater;
    EXPECT_EQ(1, birds.onCollision(&skater));
    EXPECT_EQ(1, birds.m_startled);
    EXPECT_EQ(3, birds.m_animCol);
    EXPECT_EQ(4, birds.m_animationController.m_frameCount);
    EXPECT_EQ(120, birds.m_animationController.m_frameDurationMs);
    EXPECT_EQ(1, birds.m_animationController.m_isLooping);
    EXPECT_EQ(0.5f, birds.m_speedX);

    struct Frame {
        float speedX, speedY;
    } frames[] = {{1.0f, -0.025f}, {1.5f, -0.05f}, {2.0f, -0.075f}};
    for (const Frame& f : frames) {
        birds.onUpdate();
        EXPECT_FLOAT_EQ(f.speedX, birds.m_speedX);
        EXPECT_FLOAT_EQ(f.speedY, birds.m_speedY);
    }
    EXPECT_LT(birds.m_posY, 434.0f);
    EXPECT_GT(birds.m_posX, 482.0f);

    // A second touch changes nothing.
    Zx::Clock::stepMicros(130000);
    birds.onUpdate();
    // The 130 ms step has brought the animation to frame 1, as a frame lasts 120 ms. A second
    // take-off would show here: it would go back to frame 0 and to a speed of 0.5.
    const int frame = birds.m_animationController.getCurrentFrame();
    ASSERT_EQ(1, frame);
    birds.onCollision(&skater);
    EXPECT_EQ(frame, birds.m_animationController.getCurrentFrame());
    EXPECT_FLOAT_EQ(2.5f, birds.m_speedX);

    // The limit cuts the speed before each move; the take-off adds after it.
    for (int n = 0; n < 40; ++n)
        birds.onUpdate();
    // From 2.5 the speed gains 0.5 per update and settles after 26 of them: cut to 15, moved,
    // raised to 15.5. The value read between updates therefore sits above m_maxSpeedX.
    EXPECT_FLOAT_EQ(15.5f, birds.m_speedX);
    EXPECT_EQ(0, birds.m_isDead);
}

// The limit is strict: with the camera at 1000 it is 960, where a flock still lives, while one at
// 959 is dead. The y is set directly, as SetPos would add its offset of 134.
TEST_F(SceneryTest, BirdsAreGoneOnceMoreThanFortyPixelsAboveTheView)
{
    levelNumber(3);
    struct Case {
        float y;     // the flock's y
        int dead;    // after one update, the camera at y 1000
    } cases[] = {{959.0f, 1}, {960.0f, 0}, {1200.0f, 0}};
    for (const Case& c : cases) {
        camera(0, 1000);
        Birds birds;
        birds.onLoad();
        birds.m_posX = 100.0f;
        birds.m_posY = c.y;
        birds.onUpdate();
        EXPECT_EQ(c.dead, birds.m_isDead) << c.y;
        EXPECT_EQ(c.dead ? 0u : 1u, quadsDrawnBy([&] { birds.onRender(); })) << c.y;
    }
    // Flying up and out of the view.
    camera(0, 0);
    Birds birds;
    birds.onLoad();
    birds.SetPos(500.0f, 300.0f);
    birds.m_flySpeed = 1.0f;
    GameEntity skater;
    birds.onCollision(&skater);
    int frames = 0;
    // The cap of 600 ends the loop even if the birds never leave; the check on m_isDead then fails
    // instead of the test hanging.
    while (!birds.m_isDead && frames < 600) {
        birds.onUpdate();
        ++frames;
    }
    EXPECT_TRUE(birds.m_isDead);
    EXPECT_LT(birds.m_posY, -40.0f);
    const float x = birds.m_posX;
    birds.onUpdate();
    EXPECT_EQ(x, birds.m_posX);
}

// The recorded position is x - 75, half the crowd's width, with the fraction cut off toward zero.
// So 1000.9 gives 925.9 and then 925, -100.7 gives -175.7 and then -175, and 74.5 gives -0.5 and
// then 0.
TEST_F(SceneryTest, CrowdsAnimateInPlaceAndRecordWhereTheyStand)
{
    levelNumber(3);
    EXPECT_EQ(0, rec().m_hasCrowd);
    struct Case {
        float x;
        int recorded;
    } cases[] = {{1000.0f, 925}, {1000.9f, 925}, {-100.7f, -175}, {74.5f, 0}};
    for (const Case& c : cases) {
        rec().m_hasCrowd = 0;
        Crowds crowd;
        crowd.onLoad();
        crowd.SetPos(c.x, 200.0f);
        crowd.SetAnimRow(1);
        EXPECT_EQ(1, rec().m_hasCrowd) << c.x;
        EXPECT_EQ(c.recorded, rec().m_crowdPosition) << c.x;
        EXPECT_EQ(299.0f, crowd.m_posY);
        EXPECT_EQ(6, crowd.getEntityType());
        EXPECT_EQ(0, crowd.getEntityFlags());
        EXPECT_EQ(sheet(35), crowd.m_pSpritesheet);
        EXPECT_EQ(150.0f, crowd.m_width);
        EXPECT_EQ(75.0f, crowd.m_height);
        EXPECT_EQ(1, crowd.m_animRow);
        EXPECT_EQ(0, crowd.m_colBoxW);
        EXPECT_EQ(0, crowd.m_colBoxH);
    }
    Crowds crowd;
    crowd.onLoad();
    crowd.SetPos(400.0f, 200.0f);
    std::vector<int> shown;
    for (int n = 0; n < 5; ++n) {
        Zx::Clock::stepMicros(160000);
        crowd.onUpdate();
        shown.push_back(crowd.m_animationController.getCurrentFrame());
    }
    // One frame per 160 ms step over a loop of three frames, so the third step wraps back to 0.
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1, 2}), shown);
    EXPECT_EQ(325.0f, crowd.m_posX);
    EXPECT_EQ(299.0f, crowd.m_posY);
}

// The level picks the sheet, the cell size and the y offset, while the cell itself is drawn at
// random during set-up. Sixty seeds per row sample that draw.
TEST_F(SceneryTest, PropsTakeTheirStagesLookAndACellAtRandom)
{
    struct Case {
        unsigned level;
        int decalType;
        unsigned sheet;
        float w, h;
        bool alongRow;  // the random cell is a column of row 0, else a row of column 0
        int lastCell;
        int frames, frameMs;
        float yOffset;
    } cases[] = {
        {3, 1, 38, 40, 40, true, 12, 0, 0, 174},    {3, 2, 38, 40, 40, true, 12, 0, 0, 174},
        {13, 1, 70, 20, 40, true, 11, 0, 0, 177},   {27, 1, 77, 160, 20, false, 6, 0, 0, 174},
        {33, 2, 63, 60, 60, true, 9, 0, 0, 174},    {41, 1, 64, 80, 80, false, 3, 4, 200, 174},
        {50, 2, 71, 160, 80, false, 5, 6, 200, 174},
    };
    for (const Case& c : cases) {
        const std::string label = "level " + std::to_string(c.level) + " type " + std::to_string(c.decalType);
        levelNumber(c.level);
        std::set<int> cells;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            Zx::MathTools::setFixedSeed(seed);
            Zx::MathTools::seedRandomFromTime();
            Decal decal;
            decal.SetDecalType(c.decalType);
            decal.onLoad();
            decal.SetPos(500.0f, 300.0f);
            EXPECT_EQ(19, decal.getEntityType()) << label;
            EXPECT_EQ(2, decal.getEntityFlags()) << label;
            EXPECT_EQ(sheet(c.sheet), decal.m_pSpritesheet) << label;
            EXPECT_EQ(c.w, decal.m_width) << label;
            EXPECT_EQ(c.h, decal.m_height) << label;
            EXPECT_EQ(500.0f, decal.m_posX) << label;
            EXPECT_EQ(300.0f + c.yOffset, decal.m_posY) << label;
            const int cell = c.alongRow ? decal.m_animCol : decal.m_animRow;
            EXPECT_EQ(0, c.alongRow ? decal.m_animRow : decal.m_animCol) << label;
            EXPECT_GE(cell, 0) << label;
            EXPECT_LE(cell, c.lastCell) << label;
            cells.insert(cell);
            if (c.frames) {
                EXPECT_EQ(c.frames, decal.m_animationController.m_frameCount) << label;
                EXPECT_EQ(c.frameMs, decal.m_animationController.m_frameDurationMs) << label;
                EXPECT_EQ(1, decal.m_animationController.m_isLooping) << label;
            }
        }
        // Both ends of the range come up, and more than a few cells between.
        EXPECT_EQ(1u, cells.count(0)) << label;
        // For an even draw over 13 cells, 60 tries miss a given end less than once in a hundred.
        // The seeds are fixed, so a result repeats until the generator or the order of its draws
        // changes.
        EXPECT_EQ(1u, cells.count(c.lastCell)) << label;
        EXPECT_GE(cells.size(), (size_t)std::min(c.lastCell + 1, 4)) << label;
    }
}

// On the listed levels up to 38, onUpdate neither steps the frame nor applies the speed. On 44,
// two updates give frame 2 and an x of 100 + 2 * 5 = 110.
TEST_F(SceneryTest, PropsAnimateOnlyInTheLastStageAndAlwaysDraw)
{
    struct Case {
        unsigned level;
        int frameAfter;
    } cases[] = {{3, 0}, {19, 0}, {22, 0}, {38, 0}, {44, 2}};
    for (const Case& c : cases) {
        levelNumber(c.level);
        Decal decal;
        decal.onLoad();
        decal.SetPos(100.0f, 100.0f);
        decal.m_speedX = 5.0f;
        for (int n = 0; n < 2; ++n) {
            // 210 ms is just over the 200 ms that a frame lasts in the last stage, so one update
            // is one frame.
            Zx::Clock::stepMicros(210000);
            decal.onUpdate();
        }
        EXPECT_EQ(c.frameAfter, decal.m_animationController.getCurrentFrame()) << c.level;
        EXPECT_EQ(c.level > 40 ? 110.0f : 100.0f, decal.m_posX) << c.level;
        // Unlike birds and pickups, a prop is still drawn when it is dead.
        decal.m_isDead = 1;
        decal.m_animCol = 0;
        decal.m_animRow = 0;
        EXPECT_EQ(1u, quadsDrawnBy([&] { decal.onRender(); })) << c.level;
    }
}
