// Level layout: the block and entity list readers, and blocks placed from
// the registry's tiled blocks.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content_fixture.h"
#include "data/LevelInfo.h"
#include "data/game_data.h"
#include "zx/tiled_block.h"

using namespace MyPsVitaGame;
using ContentFixture::Package;

namespace {

// What one call printed, with the two streams kept apart, because the readers report some problems
// on standard output and others on standard error.
struct Captured {
    std::string out, err;
};

template <class F>
Captured capture(F f)
{
    // Captures cannot be nested, so f must not capture the same stream itself. Results leave f
    // through variables that its lambda refers to.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    f();
    Captured c;
    c.out = testing::internal::GetCapturedStdout();
    c.err = testing::internal::GetCapturedStderr();
    return c;
}

// Standard error holds the expected part, or nothing when none is expected.
void expectError(const Captured& out, const char* err)
{
    // The expected part may stand anywhere in the text, but null is strict: a single unexpected
    // warning fails the case.
    if (err) {
        EXPECT_TRUE(ContentFixture::contains(out.err, err)) << out.err;
    } else {
        EXPECT_EQ("", out.err);
    }
}

// Must match the names given by startWithLists() and the "custom/" prefix added in start(), or the
// readers will not find the files.
std::string customPath(size_t i)
{
    return "media:/custom/" + std::to_string(i) + ".txt";
}

class LevelTest : public ::testing::Test {
protected:
    // The standard package plus the given files under "custom/", loaded up
    // to the levels.
    void start(const TestSupport::Files& custom = TestSupport::Files())
    {
        Package package = ContentFixture::standard();
        for (const auto& f : custom)
            package.raw["custom/" + f.first] = f.second;
        ASSERT_TRUE(m_registry.mount(package));
        ASSERT_EQ(1, m_registry.captured(3)) << m_registry.err;
    }
    void TearDown() override { m_registry.reset(); }

    // One custom file per case, holding its text, named by its index.
    template <class Case, size_t N>
    void startWithLists(const Case (&cases)[N])
    {
        TestSupport::Files files;
        for (size_t i = 0; i < N; ++i)
            files[std::to_string(i) + ".txt"] = cases[i].text;
        start(files);
    }

    // Reads each case's file with one of the list readers into a level of
    // its own, and hands the case, the level and the output to check.
    template <class Case, size_t N, class Check>
    void readEach(const Case (&cases)[N], int (LevelInfo::*reader)(const char*), Check check)
    {
        // All files are mounted at once before the loop, so the registry is loaded only one time
        // for the whole table.
        startWithLists(cases);
        for (size_t i = 0; i < N; ++i) {
            SCOPED_TRACE(cases[i].name);
            // A new level per case, so entries of an earlier list cannot be counted in a later
            // one.
            LevelInfo level;
            int result = 0;
            const std::string path = customPath(i);
            const Captured out = capture([&] { result = (level.*reader)(path.c_str()); });
            // Malformed lists still return 1, even one cut off at its first entry. Only a file
            // that cannot be found gives 0.
            EXPECT_EQ(1, result);
            check(cases[i], level, out);
        }
    }

    Zx::TiledBlock* block(unsigned id) { return GameData::instance()->getFlatBlock((GameData::FlatBlocks)id); }

    ContentFixture::LoadedRegistry m_registry;
};

}  // namespace

TEST_F(LevelTest, BlockListEntries)
{
    // A comma completes an entry, so the tail "0:9" without one is dropped. An entry of 7 bytes
    // such as "0:12345" ends the whole list, and the 0:5 after "0:123456" is lost too, while an
    // entry of the wrong form is skipped and reading goes on.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<int, int>> blocks;
        const char* out;  // expected standard output
        const char* err;  // part of standard error, or null for none
    } cases[] = {
        {"plain", "0:3,0:7,", {{0, 3}, {0, 7}}, "", nullptr},
        {"line feed inside an entry", "0:3\n,0:7,", {{0, 3}, {0, 7}}, "", nullptr},
        {"carriage returns and a tail", "0:3,\r\n0:7,0:9", {{0, 3}, {0, 7}}, "", nullptr},
        {"blanks", " 0: 4,", {{0, 4}}, "", nullptr},
        {"six bytes", "0:1234,", {{0, 1234}}, "", nullptr},
        {"seven bytes", "0:12345,", {}, "Block Sequence is wrong 1\n", nullptr},
        {"seven bytes on line 3", "0:1,\n0:2,\n0:123456,0:5,", {{0, 1}, {0, 2}}, "Block Sequence is wrong 3\n",
         nullptr},
        {"kind other than 0", "1:50,", {{1, 50}}, "", nullptr},
        {"one number", "0:3,7,0:9,", {{0, 3}, {0, 9}}, "", "entry \"7\" on line 1 is not kind:id, skipped"},
        {"empty entry", ",0:1,", {{0, 1}}, "", "entry \"\" on line 1 is not kind:id, skipped"},
    };
    readEach(cases, &LevelInfo::loadBlockList, [](const Case& c, const LevelInfo& level, const Captured& out) {
        std::vector<std::pair<int, int>> got;
        for (const LevelInfo::Block& b : level.m_blocks)
            got.push_back({b.kind, b.blockId});
        EXPECT_EQ(c.blocks, got);
        EXPECT_EQ(c.out, out.out);
        expectError(out, c.err);
    });
    LevelInfo level;
    EXPECT_EQ(0, level.loadBlockList("media:/custom/none.txt"));
    EXPECT_EQ(0, level.loadEntityList("media:/custom/none.txt"));
}

TEST_F(LevelTest, EntityListEntries)
{
    // A local copy of the three compared fields, with the equality that comparing the vectors
    // needs.
    struct Entity {
        int type, x, y;
        bool operator==(const Entity& o) const { return type == o.type && x == o.x && y == o.y; }
    };
    // The limit is 19 bytes: "1;1000000;000000009" is read, and one more digit ends the list, so
    // 4;5;6 after it is lost. An entry with x 0 is dropped without a message.
    struct Case {
        const char* name;
        const char* text;
        std::vector<Entity> entities;
        const char* err;
    } cases[] = {
        {"x 0 dropped, X ignored", "0;500;300,1;0;200,X19;900;100,", {{0, 500, 300}, {19, 900, 100}}, nullptr},
        {"line ends in entries", "1;2;3\n,\r\n4;5;6,\n", {{1, 2, 3}, {4, 5, 6}}, nullptr},
        {"19 bytes", "1;1000000;000000009,", {{1, 1000000, 9}}, nullptr},
        {"20 bytes end the list", "1;2;3,1;10000000;000000009,4;5;6,", {{1, 2, 3}}, nullptr},
        {"two numbers", "5;600,2;700;8,", {{2, 700, 8}}, "entry \"5;600\" is not type;x;y, skipped"},
    };
    readEach(cases, &LevelInfo::loadEntityList, [](const Case& c, const LevelInfo& level, const Captured& out) {
        std::vector<Entity> got;
        for (const LevelInfo::LevelEntity& e : level.m_entities)
            got.push_back({e.type, e.x, e.y});
        EXPECT_TRUE(c.entities == got) << got.size() << " entities";
        EXPECT_EQ("", out.out);
        expectError(out, c.err);
    });
}

TEST_F(LevelTest, LevelsOfThePackagePlaceTheirListedBlocks)
{
    start();
    // Level 1 lists 0:3,0:7,0:9 and places 2 of them.
    LevelInfo* level = GameData::instance()->getLevel(1);
    ASSERT_NE(nullptr, level);
    ASSERT_EQ(3u, level->m_blocks.size());
    EXPECT_EQ(2u, level->m_numBlocks);
    EXPECT_STREQ("Level 1", level->m_name);
    Zx::TiledBlock* b3 = block(3);
    Zx::TiledBlock* b7 = block(7);
    const LevelInfo::Block& first = level->m_blocks[0];
    const LevelInfo::Block& second = level->m_blocks[1];
    EXPECT_EQ(b3, first.pTiledBlock);
    EXPECT_EQ(0.0f, first.x);
    // The track height starts at 424, and a block is raised by its reference offset, cut to a
    // whole number: an offset of 30 would give y 394.
    EXPECT_EQ(424.0f - (float)(int)b3->getRefPointOffset(), first.y);
    EXPECT_EQ((float)b3->getOffsetX(), first.width);
    EXPECT_EQ((float)b3->getOffsetY(), first.height);
    EXPECT_EQ(b7, second.pTiledBlock);
    EXPECT_EQ((float)b3->getOffsetX(), second.x);
    // The second block starts where the first one ends: x has grown by the first block's x offset,
    // and the track height by its y offset.
    EXPECT_EQ(424.0f + (float)b3->getOffsetY() - (float)(int)b7->getRefPointOffset(), second.y);
    EXPECT_EQ((float)(b3->getOffsetX() + b7->getOffsetX()), level->getNextBlockPosX());
    EXPECT_EQ(424.0f + (float)(b3->getOffsetY() + b7->getOffsetY()), level->getNextBlockPosY());
    EXPECT_EQ(nullptr, level->m_blocks[2].pTiledBlock);  // listed, not placed
    // The fixture's offsets differ between blocks, so the checks above can tell them apart.
    ASSERT_NE(b3->getOffsetX(), b7->getOffsetX());
    ASSERT_NE(b3->getRefPointOffset(), b7->getRefPointOffset());

    EXPECT_EQ(2u, level->m_entities.size());
    // The spot of the same number reads the spots folder.
    LevelInfo* spot = GameData::instance()->getSpot(1);
    ASSERT_NE(nullptr, spot);
    // Level 1 starts with blocks 3 and 7, so finding 5 and 11 here shows that the spot was not
    // read from the level's files.
    EXPECT_EQ(block(5), spot->m_blocks[0].pTiledBlock);
    EXPECT_EQ(block(11), spot->m_blocks[1].pTiledBlock);
    ASSERT_EQ(1u, spot->m_entities.size());
    EXPECT_EQ(4, spot->m_entities[0].type);
    LevelInfo* lesson = GameData::instance()->getTutorialLevel(1);
    EXPECT_EQ(block(2), lesson->m_blocks[0].pTiledBlock);
    EXPECT_EQ(7, lesson->m_entities[0].type);
}

TEST_F(LevelTest, PlacementOfOddLists)
{
    // 70 characters, longer than the 63 that the level keeps, so every case checks the cut as
    // well.
    const std::string longName(70, 'n');
    struct Case {
        const char* name;
        const char* list;
        // The number of blocks asked for, which may exceed the list. The level's own count is then
        // lowered to what was listed: 3 asked and 1 listed leaves 1.
        unsigned numBlocks;
        std::vector<unsigned> placed;  // registry block ids, in order
        const char* err;
    } cases[] = {
        {"kind 1 places block 0", "1:50,0:3,", 2, {0, 3}, nullptr},
        {"id past the blocks", "0:145,0:3,", 2, {0, 3}, "block 145 does not exist, block 0 is placed instead"},
        {"negative id", "0:-2,", 1, {0}, "block -2 does not exist, block 0 is placed instead"},
        {"fewer listed than placed", "0:3,", 3, {3}, "lists 1 blocks but places 3"},
        {"no list", nullptr, 2, {}, "lists 0 blocks but places 2"},
    };
    TestSupport::Files files;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        if (cases[i].list)
            files[std::to_string(i) + ".txt"] = cases[i].list;
    // An empty entity list shared by all cases, so the messages captured below concern the blocks
    // alone.
    files["e.txt"] = "";
    start(files);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        LevelInfo level;
        const std::string path = customPath(i);
        int result = 0;
        Captured out = capture(
            [&] { result = level.create(path.c_str(), "media:/custom/e.txt", longName.c_str(), c.numBlocks); });
        EXPECT_EQ(1, result);
        // An ASSERT, because the loop below indexes m_blocks up to the expected count.
        ASSERT_EQ(c.placed.size(), level.m_numBlocks);
        // The expected positions are summed again from the offsets of the blocks that should have
        // been placed, including block 0 where it stands in for a bad id.
        float x = 0.0f;
        float track = 424.0f;
        for (size_t b = 0; b < c.placed.size(); ++b) {
            Zx::TiledBlock* tiled = block(c.placed[b]);
            EXPECT_EQ(tiled, level.m_blocks[b].pTiledBlock) << b;
            EXPECT_EQ(x, level.m_blocks[b].x);
            EXPECT_EQ(track - (float)(int)tiled->getRefPointOffset(), level.m_blocks[b].y);
            x += (float)tiled->getOffsetX();
            track += (float)tiled->getOffsetY();
        }
        // With nothing placed, the next block would still go to the starting point, x 0 and height
        // 424.
        EXPECT_EQ(x, level.getNextBlockPosX());
        EXPECT_EQ(track, level.getNextBlockPosY());
        EXPECT_EQ(std::string(63, 'n'), level.m_name);
        expectError(out, c.err);
    }
}
