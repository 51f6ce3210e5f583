// The skater's effects: trails and sparks that leave play where they should,
// the loose board's bounces, rest and wall hop, and the effect decal's states.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "play_host.h"
#include "world_fixture.h"
#include "world/Board.h"
#include "world/Particles.h"
#include "world/PlayerTrails.h"
#include "world/SFXdecal.h"
#include "zx/math_tools.h"

using namespace MyPsVitaGame;

namespace {

const unsigned BOUNCE_VOICE = 35;

// Level 0: x 0..399 ground from the track (y 424), type 1 in its left half
// and wall tiles (type 2) in its right half; x 400..799 plain ground.
class EffectsTest : public WorldTest {
protected:
    // The package has to be complete before WorldTest::SetUp runs, and the level can be played
    // only after it. The level string names blocks 2 and 4 in that order, which puts the mixed
    // block at x 0 and the plain one at x 400.
    void SetUp() override
    {
        PlayHost::Block mixed, plain;
        mixed.tile = PlayHost::flatGround(
            [](int r, int c) { return (r >= 15 && c >= 10) ? std::make_pair(0, 2) : std::make_pair(-1, 0); });
        plain.tile = PlayHost::flatGround();
        package = PlayHost::fixturePackage({{2, mixed}, {4, plain}}, {{0, "0:2,0:4,"}});
        WorldTest::SetUp();
        playLevel(0);
        // The tests below rely on fixed ground positions, so a level that did not come up with
        // both blocks stops the test here.
        ASSERT_EQ(2u, LevelPlayed::m_BlockStream.size());
    }
    // The fixed seed is set through a static function and would carry over into the next test if
    // it were not cleared.
    void TearDown() override
    {
        Zx::MathTools::clearFixedSeed();
        WorldTest::TearDown();
    }

    int bounceVoices() const
    {
        const std::vector<unsigned> voices = sound.started();
        return (int)std::count(voices.begin(), voices.end(), BOUNCE_VOICE);
    }
};

}  // namespace

TEST_F(EffectsTest, TrailsStandStillWithARandomCellOfTheirRowAndExpireAtTheLeftEdge)
{
    // The column is drawn at random, so a single run proves little. Forty seeds must each give a
    // column from 0 to 5, and the set must end with six entries, so every column turns up at least
    // once.
    std::set<int> columns;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The seed has to be fixed before seedRandomFromTime, which then starts the generator from
        // it, so each pass repeats from run to run.
        Zx::MathTools::setFixedSeed(seed);
        Zx::MathTools::seedRandomFromTime();
        PlayerTrails trail;
        trail.onLoad();
        trail.SetPos(300.0f, 200.0f);
        trail.setTrailType(4);
        EXPECT_EQ(19, trail.getEntityType());
        EXPECT_EQ(2, trail.getEntityFlags());
        EXPECT_EQ(sheet(73), trail.m_pSpritesheet);
        EXPECT_EQ(40.0f, trail.m_width);
        EXPECT_EQ(4, trail.m_animRow);
        EXPECT_EQ(1, trail.m_animationController.m_frameCount);
        EXPECT_EQ(300, trail.m_animationController.m_frameDurationMs);
        EXPECT_GE(trail.m_animCol, 0);
        EXPECT_LE(trail.m_animCol, 5);
        columns.insert(trail.m_animCol);
    }
    EXPECT_EQ(6u, columns.size());

    PlayerTrails trail;
    trail.onLoad();
    trail.SetPos(300.0f, 200.0f);
    trail.setTrailType(0);
    struct Step {
        int cameraX;
        int expired;
    } steps[] = {{0, 0}, {299, 0}, {300, 1}};
    // getIsActive reads the other way round here: 0 means the trail is in play and 1 that it has
    // expired. Only the camera moves. With the trail at x 300, a camera at 299 still leaves it one
    // pixel inside, and at 300 it is on the left edge and done.
    for (const Step& s : steps) {
        camera(s.cameraX, 0);
        trail.onUpdate();
        EXPECT_EQ(s.expired, trail.getIsActive()) << s.cameraX;
        EXPECT_EQ(300.0f, trail.m_posX);
        EXPECT_EQ(200.0f, trail.m_posY);
    }
    // Still drawn when expired: the skater frees it.
    EXPECT_EQ(1u, quadsDrawnBy([&] { trail.onRender(); }));
}

TEST_F(EffectsTest, SparksAreThrownWithinTheirSpreadAndLift)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Zx::MathTools::setFixedSeed(seed);
        Zx::MathTools::seedRandomFromTime();
        Particles spark;
        spark.onLoad();
        // The third argument bounds the sideways speed, 6 to either side. With 3 as the fourth,
        // the vertical speed lies between -9 and -3; y grows downwards, so every spark starts
        // upwards.
        spark.SetPos(100.0f, 50.0f, 6, 3);
        EXPECT_GE(spark.m_speedX, -6.0f);
        EXPECT_LE(spark.m_speedX, 6.0f);
        EXPECT_GE(spark.m_speedY, -9.0f);
        EXPECT_LE(spark.m_speedY, -3.0f);
        EXPECT_EQ(100.0f, spark.m_posX);
        EXPECT_EQ(50.0f, spark.m_posY);
    }
    // The type is also the sheet row. Type 5 runs its six frames at 15 ms, the other types tried
    // here at 50.
    struct Case {
        int type;
        int frameMs;
    } cases[] = {{0, 50}, {1, 50}, {4, 50}, {5, 15}};
    for (const Case& c : cases) {
        Particles spark;
        spark.onLoad();
        spark.SetParticlesType(c.type);
        EXPECT_EQ(c.type, spark.m_animRow);
        EXPECT_EQ(c.frameMs, spark.m_animationController.m_frameDurationMs) << c.type;
        EXPECT_EQ(6, spark.m_animationController.m_frameCount);
        EXPECT_EQ(5, spark.getEntityFlags());
        EXPECT_EQ(10.0f, spark.m_width);
        EXPECT_EQ(sheet(75), spark.m_pSpritesheet);
    }
}

TEST_F(EffectsTest, SparkRisesFallsAndLeavesPlaySixtyPixelsBelowTheSkater)
{
    // The view is 544 high, so this camera puts its bottom edge at y 344. That is well below the
    // 160 at which the skater's limit acts, so the spark can only leave play by that limit.
    camera(0, -200);
    // s_playerY is static, one height shared by every spark, and it keeps its value between the
    // parts of this test. The limit is 100 + 60 = 160.
    Particles::s_playerY = 100.0f;
    Particles spark;
    spark.onLoad();
    spark.SetPos(300.0f, 140.0f, 0, 3);
    // The random lift is overwritten so that the flight is the same on each run.
    spark.m_speedY = -3.0f;
    float highest = spark.m_posY;
    int frames = 0;
    for (; frames < 100 && !spark.getIsActive(); ++frames) {
        // Expiry is judged on the height the spark had before the update, so the last position may
        // lie somewhat past 160.
        const float before = spark.m_posY;
        spark.onUpdate();
        // Out of play in the first frame that starts 60 or more below the skater.
        EXPECT_EQ(before >= 160.0f ? 1 : 0, spark.getIsActive()) << before;
        highest = std::min(highest, spark.m_posY);
    }
    EXPECT_LT(highest, 135.0f);
    EXPECT_TRUE(spark.getIsActive());
    EXPECT_GE(spark.m_posY, 160.0f);
    EXPECT_LT(spark.m_posY, 166.0f);
    // An expired spark draws nothing, unlike an expired trail.
    EXPECT_EQ(0u, quadsDrawnBy([&] { spark.onRender(); }));

    // The view's left and bottom edges end it too.
    struct Case {
        float x, y;
        int expired;
    } cases[] = {{100.0f, 0.0f, 1}, {101.0f, 0.0f, 0}, {500.0f, 343.0f, 0}, {500.0f, 344.0f, 1}};
    camera(100, -200);
    // A skater at 1000 moves the sixty pixel limit down to 1060, out of the way of the edges under
    // test. The left edge is the camera's x, 100, and the bottom is -200 + 544 = 344; standing
    // exactly on either one already ends the spark.
    Particles::s_playerY = 1000.0f;
    for (const Case& c : cases) {
        Particles p;
        p.onLoad();
        p.SetPos(c.x, c.y, 0, 0);
        p.onUpdate();
        EXPECT_EQ(c.expired, p.getIsActive()) << c.x << ", " << c.y;
    }
}

TEST_F(EffectsTest, BoardBouncesTwiceOnTheGroundThenLiesStillAndSlowsToOnePixel)
{
    Board board;
    board.onLoad();
    EXPECT_EQ(0, board.getEntityType());
    EXPECT_EQ(5, board.getEntityFlags());
    EXPECT_EQ(sheet(5), board.m_pSpritesheet);
    EXPECT_EQ(25.0f, board.m_maxSpeedX);
    EXPECT_EQ(8, board.m_animationController.m_frameCount);
    EXPECT_EQ(10, board.m_frameDelay);
    board.SetPos(500.0f, 200.0f, 3.0f, -2.0f);
    // For the board 1 means in play, the opposite of getIsActive on trails and sparks.
    EXPECT_EQ(1, board.getBoardActive());
    // SetPos shifts the board by 40 in both directions, so 500, 200 becomes 540, 240. The
    // positions passed in the other board tests have to be read with this added.
    EXPECT_EQ(540.0f, board.m_posX);
    EXPECT_EQ(240.0f, board.m_posY);
    EXPECT_EQ(-2.0f, board.m_speedY);

    int lyingSince = -1;
    for (int frame = 0; frame < 150; ++frame) {
        const float speedBefore = board.m_speedX;
        // The update hands the current delay to the animation and only then raises it by one, up
        // to 200. The spin therefore slows a little with each frame, from 10 ms on.
        const int delayBefore = board.m_frameDelay;
        board.onUpdate();
        ASSERT_EQ(1, board.getBoardActive()) << frame;
        EXPECT_EQ(delayBefore, board.m_animationController.m_frameDurationMs) << frame;
        EXPECT_EQ(std::min(delayBefore + 1, 200), board.m_frameDelay) << frame;
        // Friction takes 0.05 a frame while the speed is above 1, about forty frames from 3.0. The
        // last subtraction can land just under 1, which is why the final check allows anything
        // above 0.9.
        if (speedBefore > 1.0f)
            EXPECT_FLOAT_EQ(speedBefore - 0.05f, board.m_speedX) << frame;
        else
            EXPECT_EQ(speedBefore, board.m_speedX) << frame;
        // The board rests once both bounces are used up and it touches a tile again. From then on
        // it must show frame 8, one past the eight spinning frames 0 to 7.
        if (lyingSince < 0 && board.m_bounces == 2 && board.m_hitTile)
            lyingSince = frame;
        if (lyingSince >= 0) {
            EXPECT_EQ(8, board.m_animationController.getCurrentFrame()) << frame;
            EXPECT_LT(board.m_posY, 385.0f);
        }
        Zx::Clock::stepFrame();
    }
    EXPECT_EQ(2, bounceVoices());
    // This also fails if the board never came to rest, as lyingSince is then still -1.
    ASSERT_GT(lyingSince, 10);
    EXPECT_LE(board.m_speedX, 1.0f);
    EXPECT_GT(board.m_speedX, 0.9f);
}

TEST_F(EffectsTest, BoardOnAWallHopsAndDoublesItsSpeedAndMayBounceAgain)
{
    Board board;
    board.onLoad();
    // With the shift of 40 the board starts at x 240, over the wall tiles that fill the right half
    // of the first block.
    board.SetPos(200.0f, 300.0f, 2.0f, 0.0f);
    // The bounces start used up, so the later check for 0 shows that the hop gives them back.
    board.m_bounces = 2;
    bool hopped = false;
    for (int frame = 0; frame < 30 && !hopped; ++frame) {
        const float speedBefore = board.m_speedX;
        board.onUpdate();
        // The board starts with no vertical speed and falls, so a negative one together with
        // m_hitWall can only come from the hop.
        if (board.m_hitWall && board.m_speedY < 0.0f) {
            hopped = true;
            EXPECT_EQ(-3.0f, board.m_speedY);
            // Friction comes first and the doubling second: a speed of 2.0 would become 1.95 and
            // then 3.9.
            EXPECT_FLOAT_EQ((speedBefore - 0.05f) * 2.0f, board.m_speedX);
            EXPECT_EQ(0, board.m_bounces);
            EXPECT_EQ(30, board.m_frameDelay);
        }
    }
    // The checks of the hop sit inside the loop, so without this a board that never hopped would
    // pass.
    ASSERT_TRUE(hopped);
    EXPECT_EQ(0, bounceVoices());
}

TEST_F(EffectsTest, BoardLeavesPlayAtTheViewsEdgesAndBackwardsIsNeverSlowed)
{
    camera(0, 0);
    Board back;
    back.onLoad();
    // The board starts at x 100. Friction acts only on speeds above 1, so -4 is kept all the way
    // to the left edge.
    back.SetPos(60.0f, 0.0f, -4.0f, -2.0f);
    int frames = 0;
    while (back.getBoardActive() && frames < 100) {
        const float before = back.m_posX;
        back.onUpdate();
        EXPECT_EQ(-4.0f, back.m_speedX) << frames;
        EXPECT_EQ(before <= 0.0f ? 0 : 1, back.getBoardActive()) << before;
        ++frames;
    }
    EXPECT_EQ(0, back.getBoardActive());
    EXPECT_EQ(0u, quadsDrawnBy([&] { back.onRender(); }));

    struct Case {
        float x, y;
        int active;
    } cases[] = {{919.0f, 100.0f, 1}, {920.0f, 100.0f, 0}, {400.0f, 803.0f, 1}, {400.0f, 804.0f, 0}};
    camera(0, 300);
    for (const Case& c : cases) {
        Board b;
        b.onLoad();
        b.SetPos(c.x, c.y, 0.0f, 0.0f);
        b.onUpdate();
        EXPECT_EQ(c.active, b.getBoardActive()) << c.x << ", " << c.y;
    }
}

TEST_F(EffectsTest, DecalPicksTheFramesNewsLaterMatchesWinning)
{
    // Perfect landing, grind, sloppy landing and bail are tried in that order, and a later match
    // overwrites the earlier one. The grind sets no offset of its own, so after a perfect landing
    // in the same frame the 8 remains. A bail counts only if 13 is the last animation recorded.
    struct Case {
        const char* what;
        std::function<void(DataRecording&)> news;
        int state, row, frameMs, offset;
    } cases[] = {
        {"nothing", [](DataRecording&) {}, 0, 0, 60, 0},
        {"perfect landing", [](DataRecording& d) { d.m_perfectLandingEvent = 1; }, 1, 4, 55, 8},
        {"locked grind", [](DataRecording& d) { d.m_grindEvent = 1; }, 2, 1, 50, 0},
        {"sloppy landing", [](DataRecording& d) { d.m_sloppyLandingEvent = 1; }, 5, 0, 70, -8},
        {"bail", [](DataRecording& d) { d.m_animations = {2, 13}; }, 6, 5, 120, 40},
        {"perfect and sloppy", [](DataRecording& d) { d.m_perfectLandingEvent = d.m_sloppyLandingEvent = 1; }, 5, 0, 70, -8},
        {"perfect then a grind keeps the offset",
         [](DataRecording& d) { d.m_perfectLandingEvent = d.m_grindEvent = 1; }, 2, 1, 50, 8},
        {"grind and bail", [](DataRecording& d) { d.m_grindEvent = 1; d.m_animations = {13}; }, 6, 5, 120, 40},
        {"bail animation not last", [](DataRecording& d) { d.m_animations = {13, 2}; }, 0, 0, 60, 0},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases. Its update drops the events of the case before, and
        // the animation list is emptied by hand, so that only this case's news is seen.
        rec().onUpdate();
        rec().m_animations.clear();
        c.news(rec());
        SFXdecal decal;
        decal.onLoad();
        decal.resetSFXdecal();
        decal.onUpdate();
        EXPECT_EQ(c.state, decal.m_decalState) << c.what;
        EXPECT_EQ(c.row, decal.m_animRow) << c.what;
        EXPECT_EQ(0, decal.m_animCol) << c.what;
        // An idle decal is one looping cell; each effect has seven frames that play once.
        EXPECT_EQ(c.state ? 7 : 1, decal.m_animationController.m_frameCount) << c.what;
        EXPECT_EQ(c.frameMs, decal.m_animationController.m_frameDurationMs) << c.what;
        EXPECT_EQ(c.state ? 0 : 1, decal.m_animationController.m_isLooping) << c.what;
        EXPECT_EQ(0, decal.m_animationController.getCurrentFrame()) << c.what;
        EXPECT_EQ(c.offset, decal.m_decalOffsetX) << c.what;
        decal.setPos(100.0f, 50.0f);
        // The offset goes into x alone: a bail at 100 is drawn at 140.
        EXPECT_EQ(100.0f + (float)c.offset, decal.m_posX) << c.what;
        EXPECT_EQ(50.0f, decal.m_posY) << c.what;
    }
}

TEST_F(EffectsTest, DecalEffectsEndOnTheirOwnCues)
{
    // Each step is longer than any effect's frame: one frame per update.
    auto run = [&](SFXdecal& decal, const std::function<void(DataRecording&)>& news) {
        rec().onUpdate();
        rec().m_animations.clear();
        news(rec());
        decal.onLoad();
        decal.onAnimate();  // starts its frame timer now
        decal.resetSFXdecal();
        decal.onUpdate();
        // The events are dropped once the decal has taken them up, or the same news could start
        // the effect again after it ends.
        rec().onUpdate();
    };
    auto step = [&](SFXdecal& decal) {
        // The longest frame time is the bail's 120 ms, so 130 ms covers every effect.
        Zx::Clock::stepMicros(130000);
        decal.onUpdate();
    };
    {
        SFXdecal perfect;
        run(perfect, [](DataRecording& d) { d.m_perfectLandingEvent = 1; });
        int updates = 0;
        while (perfect.m_decalState == 1 && updates < 20) {
            step(perfect);
            ++updates;
        }
        // It reads frame 6 at the start of the seventh update.
        EXPECT_EQ(7, updates);
        EXPECT_EQ(0, perfect.m_decalState);
    }
    {
        SFXdecal perfect;
        run(perfect, [](DataRecording& d) { d.m_perfectLandingEvent = 1; });
        // A perfect landing is cut short only when an animation change and a combo trick come
        // together. Two updates are far fewer than the seven it takes to run out, so the end seen
        // here is due to the cue.
        rec().m_animationChangedEvent = 1;
        step(perfect);
        EXPECT_EQ(1, perfect.m_decalState) << "an animation change with no combo";
        rec().m_comboTricks = {5};
        step(perfect);
        EXPECT_EQ(0, perfect.m_decalState) << "the skater went on with a trick";
        // The recorder outlives this block, so the cue is taken back before the next effect
        // starts.
        rec().m_comboTricks.clear();
        rec().m_animationChangedEvent = 0;
    }
    {
        SFXdecal grind;
        // m_grindStarted keeps the effect alive and is not cleared by the recorder's update.
        // Thirty steps go far beyond the seven frames, and the decal waits on frame 6 until the
        // flag falls.
        rec().m_grindStarted = 1;
        run(grind, [](DataRecording& d) { d.m_grindEvent = 1; });
        for (int n = 0; n < 30; ++n)
            step(grind);
        EXPECT_EQ(2, grind.m_decalState);
        EXPECT_EQ(6, grind.m_animationController.getCurrentFrame());
        rec().m_grindStarted = 0;
        step(grind);
        EXPECT_EQ(0, grind.m_decalState);
    }
    {
        SFXdecal sloppy;
        run(sloppy, [](DataRecording& d) { d.m_sloppyLandingEvent = 1; });
        int updates = 0;
        while (sloppy.m_decalState == 5 && updates < 20) {
            step(sloppy);
            ++updates;
        }
        EXPECT_EQ(7, updates);
        // The state falls back first; the offset of -8 and the frame count are checked after one
        // further, idle update.
        step(sloppy);
        EXPECT_EQ(0, sloppy.m_decalOffsetX);
        EXPECT_EQ(1, sloppy.m_animationController.m_frameCount);
    }
    {
        SFXdecal bail;
        run(bail, [](DataRecording& d) { d.m_animations = {13}; });
        // Neither running out of frames, an emptied animation list nor a new perfect landing ends
        // a bail. It holds frame 6 until resetSFXdecal puts back the idle values.
        rec().m_animations.clear();
        rec().m_perfectLandingEvent = 1;
        for (int n = 0; n < 30; ++n)
            step(bail);
        EXPECT_EQ(6, bail.m_decalState);
        EXPECT_EQ(6, bail.m_animationController.getCurrentFrame());
        bail.resetSFXdecal();
        EXPECT_EQ(0, bail.m_decalState);
        EXPECT_EQ(0, bail.m_decalOffsetX);
        EXPECT_EQ(0.0f, bail.m_posX);
        EXPECT_EQ(60, bail.m_animationController.m_frameDurationMs);
        EXPECT_EQ(1, bail.m_animationController.m_frameCount);
    }
}

TEST_F(EffectsTest, IdleDecalClearsTheGateEffectWordsAndAPlayingOneKeepsThem)
{
    SFXdecal decal;
    decal.onLoad();
    rec().m_grindBonusEffect = rec().m_gapBonusEffect = 1;
    rec().m_grindEvent = 1;
    rec().m_grindStarted = 1;
    decal.onUpdate();
    // The idle step clears them in the frame the grind effect starts.
    EXPECT_EQ(0, rec().m_grindBonusEffect);
    EXPECT_EQ(0, rec().m_gapBonusEffect);
    // The grind event is dropped here while m_grindStarted stays set, so the effect plays on
    // without being started anew.
    rec().onUpdate();
    rec().m_grindBonusEffect = rec().m_gapBonusEffect = 1;
    for (int n = 0; n < 5; ++n)
        decal.onUpdate();
    EXPECT_EQ(1, rec().m_grindBonusEffect);
    EXPECT_EQ(1, rec().m_gapBonusEffect);
    rec().m_grindStarted = 0;
    // Two updates are needed: the first ends the grind effect, and the second runs the idle step
    // that clears the words.
    decal.onUpdate();
    decal.onUpdate();
    EXPECT_EQ(0, rec().m_grindBonusEffect);
    EXPECT_EQ(0, rec().m_gapBonusEffect);
    // Idle, it still draws its blank cell.
    EXPECT_EQ(0, decal.m_decalState);
    EXPECT_EQ(1u, quadsDrawnBy([&] { decal.onRender(); }));
}
