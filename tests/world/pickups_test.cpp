// Pickups: their set-up from the level's entity points, the reach of their
// boxes, one pay-out each, and the hidden bonus remembered by career runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "record_fixture.h"
#include "world_fixture.h"
#include "world/Bonus.h"
#include "world/Collectable.h"
#include "world/GapBonus.h"
#include "world/GrindBonus.h"

using namespace MyPsVitaGame;

namespace {

const unsigned FOUND_VOICE = 197;

// One row per kind of pickup. The make function hands back a new object on every call and the
// caller owns it, so a test that kills its pickup gets a live one next time.
struct Kind {
    const char* name;
    std::function<GameEntity*()> make;  // loaded and placed at the entity point (500, 300)
};

// The order of the rows matters, because the tests index this table by number. The expected looks
// and the box cases use 0 to 3, the pay table matches rows 0 to 2, and the hidden bonus tests ask
// for KINDS[3].
const Kind KINDS[] = {
    {"collectable",
     [] {
         Collectable* c = new Collectable();
         c->onLoad();
         c->SetPos(500.0f, 300.0f);
         c->SetAnimRow(1);
         return (GameEntity*)c;
     }},
    {"gap bonus",
     [] {
         GapBonus* g = new GapBonus();
         g->onLoad();
         g->SetPos(500.0f, 300.0f);
         return (GameEntity*)g;
     }},
    {"grind bonus",
     [] {
         GrindBonus* g = new GrindBonus();
         g->onLoad();
         // The third argument is a horizontal speed in pixels per update; 0 keeps the gate where
         // it is placed.
         g->SetPos(500.0f, 300.0f, 0.0f);
         return (GameEntity*)g;
     }},
    {"hidden bonus",
     [] {
         Bonus* b = new Bonus();
         b->onLoad();
         b->SetPos(500.0f, 300.0f, 0.0f);
         return (GameEntity*)b;
     }},
};

class PickupTest : public WorldTest {
protected:
    // Counts how often one voice was started since the log was last cleared. The list is kept in a
    // local so that begin and end belong to the same vector.
    static int started(const TestSupport::RecordingSound& log, unsigned voice)
    {
        const std::vector<unsigned> voices = log.started();
        return (int)std::count(voices.begin(), voices.end(), voice);
    }
};

}  // namespace

// Each kind shifts itself from the entity point (500, 300) by its own amount. The collectable ends
// at (480, 454), which is 20 left and 154 down; the gap gate at (460, 474) is 40 left and 174
// down.
TEST_F(PickupTest, EachKindLoadsItsLookAndStandsOffsetFromItsEntityPoint)
{
    struct Expected {
        int type;
        unsigned sheet;
        float w, h;
        int row, col, frames, frameMs;
        // x, y, width and height, with x and y counted from the sprite's position and not from the
        // entity point. A negative y reaches above the sprite: -500 with a height of 500 ends just
        // above its top edge.
        int box[4];
        float x, y;
    } expected[] = {
        {2, 6, 40, 40, 1, 0, 5, 150, {15, 15, 10, 10}, 480, 454},
        {3, 4, 160, 160, 0, 1, 1, 90, {70, -500, 10, 500}, 460, 474},
        {4, 4, 160, 160, 0, 0, 1, 90, {40, 0, 80, 80}, 460, 394},
        {21, 62, 80, 80, 0, 0, 4, 150, {20, -7000, 40, 8000}, 460, 414},
    };
    for (size_t k = 0; k < 4; ++k) {
        const Expected& e = expected[k];
        std::unique_ptr<GameEntity> p(KINDS[k].make());
        const char* name = KINDS[k].name;
        EXPECT_EQ(e.type, p->getEntityType()) << name;
        EXPECT_EQ(0, p->getEntityFlags()) << name;
        EXPECT_EQ(sheet(e.sheet), p->m_pSpritesheet) << name;
        EXPECT_EQ(e.w, p->m_width) << name;
        EXPECT_EQ(e.h, p->m_height) << name;
        EXPECT_EQ(e.row, p->m_animRow) << name;
        EXPECT_EQ(e.col, p->m_animCol) << name;
        EXPECT_EQ(e.frames, p->m_animationController.m_frameCount) << name;
        EXPECT_EQ(e.frameMs, p->m_animationController.m_frameDurationMs) << name;
        EXPECT_EQ(1, p->m_animationController.m_isLooping) << name;
        EXPECT_EQ(e.box[0], p->m_colBoxX) << name;
        EXPECT_EQ(e.box[1], p->m_colBoxY) << name;
        EXPECT_EQ(e.box[2], p->m_colBoxW) << name;
        EXPECT_EQ(e.box[3], p->m_colBoxH) << name;
        EXPECT_EQ(e.x, p->m_posX) << name;
        EXPECT_EQ(e.y, p->m_posY) << name;
        EXPECT_EQ(0, p->m_isDead) << name;
        EXPECT_EQ(1, p->getIsCollidable()) << name;
    }
}

// A probe of 79 starting at x covers x to x + 78, and a touch needs one shared pixel. The
// collectable's box starts at 495, so x 416 covers up to 494 and misses, while 417 reaches 495 and
// hits. Many cases form such pairs on either side of an edge.
TEST_F(PickupTest, BoxesReachWhereTheSkaterCanTakeThem)
{
    // The skater probes with its 80-pixel box as (x, y, 79, 79).
    struct Case {
        size_t kind;
        int x, y;
        int hit;
    } cases[] = {
        // Collectable at (480, 454): box 495..504 x 469..478.
        {0, 416, 391, 0}, {0, 417, 391, 1}, {0, 417, 390, 0}, {0, 504, 478, 1}, {0, 505, 478, 0}, {0, 450, 479, 0},
        // Gap gate at (460, 474): a column 530..539 over the 500 pixels above its top.
        {1, 451, 300, 0}, {1, 452, 300, 1}, {1, 539, 300, 1}, {1, 540, 300, 0},
        {1, 500, -104, 1}, {1, 500, -105, 0}, {1, 500, 473, 1}, {1, 500, 474, 0},
        // Grind gate at (460, 394): 500..579 x 394..473.
        {2, 421, 400, 0}, {2, 422, 400, 1}, {2, 579, 473, 1}, {2, 580, 400, 0}, {2, 500, 474, 0}, {2, 500, 316, 1}, {2, 500, 315, 0},
        // Hidden bonus at (460, 414): 480..519 at any height from -6586 to 1413.
        {3, 401, 0, 0}, {3, 402, 0, 1}, {3, 519, -6586, 1}, {3, 519, -6665, 0}, {3, 519, -6664, 1},
        {3, 500, 1413, 1}, {3, 500, 1414, 0}, {3, 520, 0, 0},
    };
    std::unique_ptr<GameEntity> pickups[4];
    for (size_t k = 0; k < 4; ++k)
        pickups[k].reset(KINDS[k].make());
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, pickups[c.kind]->collides(c.x, c.y, 79, 79))
            << KINDS[c.kind].name << " at " << c.x << ", " << c.y;
}

TEST_F(PickupTest, TakingOnePaysItsCountEventAndEffectOnceAndHidesIt)
{
    struct Pay {
        int DataRecording::*count;
        int DataRecording::*event;
        int DataRecording::*effect;
    } pays[] = {
        {&DataRecording::m_collectablesCollected, &DataRecording::m_pickUpEvent, &DataRecording::m_collectableEffect},
        {&DataRecording::m_gapBonusesCollected, &DataRecording::m_gapBonusEvent, &DataRecording::m_gapBonusEffect},
        {&DataRecording::m_grindBonusesCollected, &DataRecording::m_grindBonusEvent, &DataRecording::m_grindBonusEffect},
    };
    // Each pickup is checked against all three counts, so one that also paid into a neighbour's
    // count would fail.
    int DataRecording::*counts[] = {&DataRecording::m_collectablesCollected, &DataRecording::m_gapBonusesCollected,
                                    &DataRecording::m_grindBonusesCollected};
    levelNumber(3);
    for (size_t k = 0; k < 3; ++k) {
        const char* name = KINDS[k].name;
        // Clears what the previous kind paid. Without it the collectable's count would still be 1
        // when the gap bonus expects it to be 0.
        rec().onReset();
        rec().onUpdate();
        std::unique_ptr<GameEntity> p(KINDS[k].make());
        EXPECT_EQ(1u, quadsDrawnBy([&] { p->onRender(); })) << name;
        GameEntity skater;
        EXPECT_EQ(1, p->onCollision(&skater)) << name;
        EXPECT_EQ(1, p->m_isDead) << name;
        for (int DataRecording::*count : counts)
            EXPECT_EQ(count == pays[k].count ? 1 : 0, rec().*count) << name;
        EXPECT_EQ(1, rec().*pays[k].event) << name;
        EXPECT_EQ(1, rec().*pays[k].effect) << name;
        EXPECT_EQ(0, started(sound, FOUND_VOICE)) << name;

        // Dead: no drawing, no animation, no move.
        p->m_speedX = 3.0f;
        // One second is far more than the 150 ms of a collectable's frame, so a live one would
        // have moved on. The gates have a single frame, so for them the position check is the
        // telling one.
        Zx::Clock::stepMicros(1000000);
        p->onUpdate();
        EXPECT_EQ(0, p->m_animationController.getCurrentFrame()) << name;
        // std::string makes this a comparison of text and not of pointers.
        EXPECT_EQ(name == std::string("collectable") ? 480.0f : 460.0f, p->m_posX) << name;
        EXPECT_EQ(0u, quadsDrawnBy([&] { p->onRender(); })) << name;
    }
}

// Speed is added to x once per update: 460 + 3 * 2.5 = 467.5 and 460 - 3 * 1.25 = 456.25. These
// values are exact in a float, so plain equality holds.
TEST_F(PickupTest, LivePickupsAnimateInPlaceAndASpeedMakesThemDrift)
{
    GrindBonus grind;
    grind.onLoad();
    grind.SetPos(500.0f, 300.0f, 2.5f);
    Bonus bonus;
    bonus.onLoad();
    bonus.SetPos(500.0f, 300.0f, -1.25f);
    std::unique_ptr<GameEntity> collectable(KINDS[0].make());
    levelNumber(3);
    for (int frame = 0; frame < 3; ++frame) {
        Zx::Clock::stepMicros(160000);
        grind.onUpdate();
        bonus.onUpdate();
        collectable->onUpdate();
    }
    EXPECT_EQ(467.5f, grind.m_posX);
    EXPECT_EQ(456.25f, bonus.m_posX);
    EXPECT_EQ(394.0f, grind.m_posY);
    EXPECT_EQ(414.0f, bonus.m_posY);
    EXPECT_EQ(480.0f, collectable->m_posX);
    EXPECT_EQ(454.0f, collectable->m_posY);
    // 150 ms frames: one step per update of 160 ms.
    EXPECT_EQ(3, collectable->m_animationController.getCurrentFrame());
}

// Five of the listed levels own a flag, numbered 0 to 4. On levels 7 and 45, and on a spot, the
// bonus still pays its event, effect and voice but leaves the flags alone.
TEST_F(PickupTest, HiddenBonusSetsTheFlagOfItsLevelOnlyOnCareerRuns)
{
    struct Case {
        unsigned level;
        bool career;
        int flag;  // -1: none
    } cases[] = {
        {5, true, 0}, {15, true, 1}, {30, true, 2}, {39, true, 3}, {44, true, 4},
        {7, true, -1}, {45, true, -1},
        // A spot shares its level's number but not its flag.
        {30, false, -1}, {5, false, -1},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.level) + (c.career ? " career" : " spot");
        // The flags outlive onReset, so they are cleared by hand. Otherwise the flag set by career
        // level 30 would still be there when the spot with the same number expects none.
        std::fill(std::begin(rec().m_hiddenBonusFound), std::end(rec().m_hiddenBonusFound), 0);
        rec().m_isCareerRun = c.career ? 1 : 0;
        rec().m_isSpotRun = c.career ? 0 : 1;
        rec().onReset();
        rec().onUpdate();
        sound.clear();
        levelNumber(c.level);
        std::unique_ptr<GameEntity> bonus(KINDS[3].make());
        bonus->onUpdate();
        ASSERT_EQ(0, bonus->m_isDead) << label;
        GameEntity skater;
        EXPECT_EQ(1, bonus->onCollision(&skater)) << label;
        EXPECT_EQ(1, bonus->m_isDead) << label;
        EXPECT_EQ(1, started(sound, FOUND_VOICE)) << label;
        EXPECT_EQ(1, rec().m_pickUpEvent) << label;
        EXPECT_EQ(1, rec().m_hiddenBonusEffect) << label;
        // The pick-up event is the one the collectable raises too, but the count of collectables
        // must not grow with it.
        EXPECT_EQ(0, rec().m_collectablesCollected) << label;
        // A flag of -1 never equals an index from 0 to 4, so such a case expects five zeros.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(i == c.flag ? 1 : 0, rec().m_hiddenBonusFound[i]) << label << " flag " << i;
    }
}

TEST_F(PickupTest, FoundHiddenBonusIsSavedAndGoneOnTheNextCareerRunButNotOnTheSpot)
{
    rec().getDataFromSave();
    rec().m_isCareerRun = 1;
    rec().onReset();
    levelNumber(30);
    {
        std::unique_ptr<GameEntity> bonus(KINDS[3].make());
        bonus->onUpdate();
        GameEntity skater;
        bonus->onCollision(&skater);
    }
    ASSERT_TRUE(TestSupport::writeRecordToSave());
    const std::string file = saveFile();
    // Flags are stored as 4-byte words from offset 4628, so flag 2, the one of level 30, is at
    // 4636. Its neighbours are checked for 0 to catch a write one place off.
    EXPECT_EQ(0, wordAt(file, 4628 + 4 * 1));
    EXPECT_EQ(1, wordAt(file, 4628 + 4 * 2));
    EXPECT_EQ(0, wordAt(file, 4628 + 4 * 3));

    // A later session loads the flag back from the save.
    TestSupport::loadIntoFreshRecord(file);
    ASSERT_EQ(1, rec().m_hiddenBonusFound[2]);

    // The third run repeats the first to show that taking the bonus on the spot in between has not
    // cleared the career flag.
    struct Run {
        bool career;
        int hidden;
    } runs[] = {{true, 1}, {false, 0}, {true, 1}};
    for (const Run& r : runs) {
        rec().m_isCareerRun = r.career ? 1 : 0;
        rec().m_isSpotRun = r.career ? 0 : 1;
        rec().onReset();
        rec().onUpdate();
        sound.clear();
        std::unique_ptr<GameEntity> bonus(KINDS[3].make());
        bonus->onUpdate();
        EXPECT_EQ(r.hidden, bonus->m_isDead) << (r.career ? "career" : "spot");
        EXPECT_EQ(r.hidden ? 0 : 1, bonus->getIsCollidable()) << (r.career ? "career" : "spot");
        EXPECT_EQ(r.hidden ? 0u : 1u, quadsDrawnBy([&] { bonus->onRender(); })) << (r.career ? "career" : "spot");
        if (!r.hidden) {
            GameEntity skater;
            bonus->onCollision(&skater);
            EXPECT_EQ(1, rec().m_pickUpEvent);
            EXPECT_EQ(1, started(sound, FOUND_VOICE));
        }
    }
}

// Level 12 has no flag to remember the find by, so the second run must show and pay the bonus just
// like the first, and the five flags stay 0 throughout.
TEST_F(PickupTest, HiddenBonusOfALevelWithoutAFlagPaysEveryRun)
{
    rec().m_isCareerRun = 1;
    levelNumber(12);
    for (int run = 0; run < 2; ++run) {
        rec().onReset();
        rec().onUpdate();
        sound.clear();
        std::unique_ptr<GameEntity> bonus(KINDS[3].make());
        bonus->onUpdate();
        ASSERT_EQ(0, bonus->m_isDead) << run;
        GameEntity skater;
        bonus->onCollision(&skater);
        EXPECT_EQ(1, rec().m_pickUpEvent) << run;
        EXPECT_EQ(1, started(sound, FOUND_VOICE)) << run;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(0, rec().m_hiddenBonusFound[i]) << run;
    }
}
