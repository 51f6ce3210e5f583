// The asset registry on small packages made by the test: start-up and the
// four batches, required keys, capacities, and what a broken entry leaves.

#include <gtest/gtest.h>

#include <SDL_opengl.h>

#include <functional>
#include <memory>
#include <set>

#include "content_fixture.h"
#include "game_harness.h"
#include "data/LevelInfo.h"
#include "data/game_data.h"
#include "skater/PlayerTrick.h"
#include "world/Animation.h"
#include "zx/bitmap.h"
#include "zx/bitmap_font.h"
#include "zx/sdl/bitmap_renderer_data.h"
#include "zx/spritesheet.h"
#include "zx/tiled_block.h"
#include "zx/tilesheet.h"

using namespace MyPsVitaGame;
using ContentFixture::Package;

namespace {

// Fixture behind the registry tests. A test builds a package, mounts it, loads batches with
// loadUpTo() or captured(), and then reads the tables through data(). Batch 0 is start-up and 1 to
// 4 are the later batches; a result of 1 means loaded and 0 means a loader stopped. Mounting has
// to come first, because the loaders read their settings from the mounted package.
class RegistryTest : public ::testing::Test {
protected:
    // Besides the call gtest makes after each test, the tests that loop over packages call this at
    // the end of each round, so reset() must cope with running twice in a row. When an ASSERT
    // leaves such a loop early, gtest's own call still does the clean-up.
    void TearDown() override { m_registry.reset(); }
    // An ASSERT inside a void helper returns from the helper only. A failed mount marks the test
    // as failed, but the test body carries on to its next line.
    void mount(const Package& package) { ASSERT_TRUE(m_registry.mount(package)); }
    // May be called repeatedly with rising numbers to move the registry on one batch at a time, as
    // TablesFillOnlyWithTheirBatch does.
    int loadUpTo(int last) { return m_registry.loadUpTo(last); }
    // Loads like loadUpTo(), but also keeps what was printed. The texts are copied into the
    // fixture so the expectations can search them after the load; a later call replaces them.
    int captured(int last)
    {
        const int result = m_registry.captured(last);
        m_out = m_registry.out;
        m_err = m_registry.err;
        return result;
    }
    // Asks for the instance on each call instead of keeping a pointer, since the registry is torn
    // down and built again between packages. The result is null after a failed start-up, so a test
    // that may get there must check it before use.
    GameData* data() { return GameData::instance(); }

    ContentFixture::LoadedRegistry m_registry;
    // Written by captured() alone, like m_err; after a plain loadUpTo() both still hold the text
    // of an earlier capture.
    std::string m_out;
    std::string m_err;
};

bool has(const std::string& text, const std::string& part)
{
    return ContentFixture::contains(text, part);
}

}  // namespace

TEST_F(RegistryTest, FixturePackageLoadsEveryTableWithoutAnErrorLine)
{
    mount(ContentFixture::standard());
    // Runs start-up and all four batches in one go, so the texts checked below cover the whole
    // load.
    ASSERT_EQ(1, captured(4));
    EXPECT_EQ("", m_err);
    for (const char* line : {"Spritesheets Loaded\n", "Blocks Loaded\n", "Tilesheets Loaded\n",
                             "Loaded Tricks Successfully\n"})
        EXPECT_TRUE(has(m_out, line)) << line << " missing in: " << m_out;
    // In the batch order.
    EXPECT_LT(m_out.find("Spritesheets"), m_out.find("Blocks"));
    // find() returns the largest size_t for a missing word, which would let a "less than" pass
    // wrongly. The loop above has already checked that the words are there.
    EXPECT_LT(m_out.find("Blocks"), m_out.find("Tilesheets"));
    EXPECT_LT(m_out.find("Tilesheets"), m_out.find("Tricks"));

    for (unsigned n = 0; n < GameData::SPRITESHEET_COUNT; ++n) {
        Zx::Spritesheet* sheet = data()->getSpritesheet((GameData::Spritesheets)n);
        ASSERT_NE(nullptr, sheet) << n;
        // Four sprites come from a cut of 2 x 2.
        EXPECT_EQ(4u, sheet->getSpriteCount());
        // Pixel-art sheets are sampled nearest, the rest linearly.
        const bool nearest = n <= 3 || n == 10 || n == 65;
        // Filter 0 is nearest and 1 is linear: sheet 3 must give 0, sheet 4 must give 1.
        EXPECT_EQ(nearest ? 0 : 1, sheet->getBitmap()->getFilter()) << n;
    }
    for (unsigned i = 0; i < 30; ++i) {
        ASSERT_NE(nullptr, data()->getBackground(i));
        // Layers 13 and 14 are the two that are sampled nearest; the other 28 are linear.
        EXPECT_EQ((i == 13 || i == 14) ? 0 : 1, data()->getBackground(i)->getFilter()) << i;
    }
    // Two tiles in each sheet make 0 and 1 the valid image numbers, which
    // BrokenBlocksAreReportedAndMadeSafe relies on.
    for (unsigned t = 0; t < 5; ++t)
        EXPECT_EQ(2u, data()->getTilesheet((GameData::Tilesheets)t)->getTileCount());
    for (unsigned n = 0; n < GameData::FLAT_COUNT; ++n) {
        Zx::TiledBlock* block = data()->getFlatBlock((GameData::FlatBlocks)n);
        ASSERT_NE(nullptr, block);
        // The expected offsets are worked out from the block's number, so an entry stored under
        // the wrong index can be noticed.
        EXPECT_EQ(ContentFixture::blockAdvance(n), block->getOffsetX());
        EXPECT_EQ(ContentFixture::blockDrop(n), block->getOffsetY());
        // 500 tiles are 25 rows of 20; a tile's index is row * 20 + column.
        EXPECT_EQ(500u, block->getTileCount());
    }
    EXPECT_EQ(11.0f, data()->getFont((GameData::Font)1)->getGlyph('A').advanceX);
    // 254 lies beyond the gap of unread codes, so this shows that reading picks up again after it.
    // Code 140 on the next line lies inside the gap and must keep an advance of zero.
    EXPECT_EQ(10.0f, data()->getFont((GameData::Font)0)->getGlyph(254).advanceX);
    EXPECT_EQ(0.0f, data()->getFont((GameData::Font)0)->getGlyph(140).advanceX);  // 127..159 are not read

    Animation* anim = data()->getAnimation(2);
    ASSERT_NE(nullptr, anim);
    EXPECT_STREQ("Anim 2", anim->name);
    EXPECT_EQ(6, anim->maxFrames);
    EXPECT_EQ(75, anim->frameDuration);
    EXPECT_EQ(2, anim->frameRow);
    // The package holds animations 0 to 2. An index past the count gives null, and the same is
    // expected of tricks, levels and tutorial levels below.
    EXPECT_EQ(nullptr, data()->getAnimation(3));  // past the file's count

    PlayerTrick* trick = data()->getTricks(1);
    ASSERT_NE(nullptr, trick);
    EXPECT_STREQ("Trick 1", trick->name);
    EXPECT_EQ(2u, trick->animation);
    EXPECT_FLOAT_EQ(1.5f, trick->scoreModifier);
    // The whole vector is compared, so the order of the stick positions counts as well as their
    // values.
    EXPECT_EQ((std::vector<int>{1, 3, 4, 2}), trick->thumbstickSequence);
    EXPECT_EQ(nullptr, data()->getTricks(2));

    ASSERT_NE(nullptr, data()->getLevel(2));
    ASSERT_NE(nullptr, data()->getSpot(2));
    ASSERT_NE(nullptr, data()->getTutorialLevel(1));
    EXPECT_EQ(nullptr, data()->getLevel(3));
    EXPECT_EQ(nullptr, data()->getTutorialLevel(2));
    EXPECT_STREQ("Lesson 1", data()->getTutorialLevel(1)->m_name);
}

// A repeated initialize() must report success, print nothing and keep both the instance and its
// sheets. Pointers handed out before the second call therefore stay usable.
TEST_F(RegistryTest, SecondInitializeLoadsNothing)
{
    mount(ContentFixture::standard());
    ASSERT_EQ(1, GameData::initialize());
    GameData* first = data();
    Zx::Spritesheet* sheet = first->getSpritesheet((GameData::Spritesheets)5);
    // The capture starts after the first call, whose loading lines would otherwise make the text
    // non-empty.
    testing::internal::CaptureStdout();
    EXPECT_EQ(1, GameData::initialize());
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(first, data());
    EXPECT_EQ(sheet, data()->getSpritesheet((GameData::Spritesheets)5));
}

TEST_F(RegistryTest, TablesFillOnlyWithTheirBatch)
{
    mount(ContentFixture::standard());
    // Start-up alone, so that the first round of the loop sees the tables before any batch has
    // run. Sprite sheets are not in the list because start-up already fills them.
    ASSERT_EQ(1, GameData::initialize());
    // One table and the batch that fills it. The getter is stored as a function because it has to
    // be asked again after each batch; a pointer taken once would stay null.
    struct Slot {
        const char* what;
        std::function<const void*()> get;
        int batch;
    } slots[] = {
        {"background", [this] { return (const void*)data()->getBackground(0); }, 1},
        {"font", [this] { return (const void*)data()->getFont((GameData::Font)0); }, 2},
        {"block", [this] { return (const void*)data()->getFlatBlock((GameData::FlatBlocks)0); }, 2},
        {"tile sheet", [this] { return (const void*)data()->getTilesheet((GameData::Tilesheets)0); }, 3},
        {"level", [this] { return (const void*)data()->getLevel(1); }, 3},
        {"spot", [this] { return (const void*)data()->getSpot(1); }, 3},
        {"tutorial", [this] { return (const void*)data()->getTutorialLevel(0); }, 3},
        {"animation", [this] { return (const void*)data()->getAnimation(0); }, 4},
        {"trick", [this] { return (const void*)data()->getTricks(0); }, 4},
    };
    // Each round checks all slots and then loads the next batch. After batch 2, for example,
    // background, font and block must be there while tile sheet, level, spot, tutorial, animation
    // and trick must still be null. This catches a table filled too early as well as one filled
    // too late.
    for (int done = 0; done <= 4; ++done) {
        for (const Slot& s : slots)
            EXPECT_EQ(s.batch <= done, s.get() != nullptr) << s.what << " after batch " << done;
        // Batch 4 is the last, so the final round only checks.
        if (done < 4) {
            ASSERT_EQ(1, loadUpTo(done + 1));
        }
    }
}

// Probes the last valid index and the first invalid one of each table: 137 and 138 for sprite
// sheets, 29 and 30 for backgrounds, 4 and 5 for tile sheets, 144 and 145 for flat blocks. Fonts
// differ: index 2 gives null without an assertion.
TEST_F(RegistryTest, CheckedGettersAssertPastTheirTables)
{
    mount(ContentFixture::standard());
    ASSERT_EQ(1, loadUpTo(4));
    struct Case {
        std::function<const void*()> get;
        const char* assertion;  // null: no assertion, and a null result
        bool found;
    } cases[] = {
        {[this] { return (const void*)data()->getSpritesheet((GameData::Spritesheets)137); }, nullptr, true},
        {[this] { return (const void*)data()->getSpritesheet((GameData::Spritesheets)138); },
         "spritesheet < SPRITESHEET_COUNT", false},
        {[this] { return (const void*)data()->getBackground(29); }, nullptr, true},
        {[this] { return (const void*)data()->getBackground(30); }, "background < BACKGROUND_THEME_COUNT * 6", false},
        {[this] { return (const void*)data()->getTilesheet((GameData::Tilesheets)4); }, nullptr, true},
        {[this] { return (const void*)data()->getTilesheet((GameData::Tilesheets)5); }, "tilesheet < TILESHEET_COUNT",
         false},
        {[this] { return (const void*)data()->getFlatBlock((GameData::FlatBlocks)144); }, nullptr, true},
        {[this] { return (const void*)data()->getFlatBlock((GameData::FlatBlocks)145); }, "flatBlock < FLAT_COUNT",
         false},
        {[this] { return (const void*)data()->getFont((GameData::Font)1); }, nullptr, true},
        {[this] { return (const void*)data()->getFont((GameData::Font)2); }, nullptr, false},
    };
    // The assertion prints its condition to stderr and the getter then returns null, so the call
    // can be made directly, with no death test around it.
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const void* result = c.get();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.found, result != nullptr) << (c.assertion ? c.assertion : "");
        if (c.assertion) {
            EXPECT_TRUE(has(err, c.assertion)) << err;
        } else {
            // Also covers the font past the end, which must give null silently.
            EXPECT_EQ("", err);
        }
    }
}

// Every required key, removed or malformed, stops its loader with the
// reader's line, and so does an object that cannot be made of its entry;
// what was loaded before stays.
TEST_F(RegistryTest, RequiredKeysAndFailedObjectsStopTheirLoader)
{
    // One edit to the standard package and the failure it must cause. The line is a fragment
    // searched for in stderr, so a malformed value can be matched by its key alone. The check
    // looks at what the failed batch left behind; it is null where nothing more is tested, and is
    // not run for start-up cases, which leave no registry to look at.
    struct Case {
        const char* file;
        const char* key;
        const char* value;  // null: the key is removed
        int batch;          // 0: start-up
        const char* line;
        std::function<void(GameData*)> check;
    } cases[] = {
        {ContentFixture::GAMEDATA, "spritesheets.137.path", nullptr, 0, "Cannot find setting spritesheets.137.path",
         nullptr},
        {ContentFixture::GAMEDATA, "spritesheets.100.widthInSprites", nullptr, 0,
         "Cannot find setting spritesheets.100.widthInSprites", nullptr},
        {ContentFixture::GAMEDATA, "spritesheets.05.heightInSprites", "two", 0, "spritesheets.05.heightInSprites",
         nullptr},
        {ContentFixture::BACKGROUNDS, "background.29.filename", nullptr, 1,
         "Cannot find setting background.29.filename",
         [](GameData* d) {
             // Entries load in rising order, so the layer before the broken one is kept and the
             // broken one stays empty.
             EXPECT_NE(nullptr, d->getBackground(28));
             EXPECT_EQ(nullptr, d->getBackground(29));
         }},
        {ContentFixture::FONTS, "fonts.colors", nullptr, 2, "Cannot find setting fonts.colors", nullptr},
        {ContentFixture::FONTS, "fonts.01.size", nullptr, 2, "Cannot find setting fonts.01.size",
         [](GameData* d) {
             EXPECT_NE(nullptr, d->getFont((GameData::Font)0));
             EXPECT_EQ(nullptr, d->getFont((GameData::Font)1));
             EXPECT_EQ(nullptr, d->getFlatBlock((GameData::FlatBlocks)0));  // the next loader never ran
         }},
        {ContentFixture::FONTS, "bitmapFont.001.160.advanceX", nullptr, 2,
         "Cannot find setting bitmapFont.001.160.advanceX", nullptr},
        {ContentFixture::FONTS, "fonts.00.07.path", nullptr, 2, "Cannot find setting fonts.00.07.path", nullptr},
        {ContentFixture::BLOCKS, "tileblocks.path", nullptr, 2, "Cannot find setting tileblocks.path", nullptr},
        {ContentFixture::BLOCKS, "tileblocks.144.material", nullptr, 2, "Cannot find setting tileblocks.144.material",
         [](GameData* d) {
             // Block 143 was made before the loader stopped at 144, and it survives the failure.
             EXPECT_NE(nullptr, d->getFlatBlock((GameData::FlatBlocks)143));
             EXPECT_EQ(nullptr, d->getFlatBlock((GameData::FlatBlocks)144));
         }},
        {ContentFixture::BLOCKS, "tileblocks.010.offsetY", "-", 2, "tileblocks.010.offsetY", nullptr},
        // Numbers their use cannot take: one line naming the file and the key.
        {ContentFixture::BLOCKS, "tileblocks.004.offsetX", "4294967295", 2,
         "Setting tileblocks.004.offsetX of media:/settings/blockSettings.ini is 4294967295, outside 0..10000\n", nullptr},
        {ContentFixture::BLOCKS, "tileblocks.004.offsetY", "2000000000", 2,
         "Setting tileblocks.004.offsetY of media:/settings/blockSettings.ini is 2000000000, outside 0..10000\n", nullptr},
        {ContentFixture::BLOCKS, "tileblocks.004.refPointOffset", "2000000000", 2,
         "Setting tileblocks.004.refPointOffset of media:/settings/blockSettings.ini is 2000000000, outside "
         "-10000..10000\n", nullptr},
        {ContentFixture::BLOCKS, "tileblocks.004.refPointOffset", "-10001", 2,
         "Setting tileblocks.004.refPointOffset of media:/settings/blockSettings.ini is -10001, outside "
         "-10000..10000\n", nullptr},
        {ContentFixture::FONTS, "fonts.01.lineHeight", "4294967295", 2,
         "Setting fonts.01.lineHeight of media:/settings/fontdata.ini is 4294967295, outside 0..1024\n", nullptr},
        {ContentFixture::FONTS, "fonts.00.size", "1025", 2,
         "Setting fonts.00.size of media:/settings/fontdata.ini is 1025, outside 0..1024\n", nullptr},
        {ContentFixture::FONTS, "bitmapFont.000.065.offsetY", "2000000000", 2,
         "Setting bitmapFont.000.065.offsetY of media:/settings/fontdata.ini is 2000000000, outside "
         "-16384..16384\n", nullptr},
        {ContentFixture::ANIMATIONS, "animations.001.frameDuration", "4294967295", 4,
         "Setting animations.001.frameDuration of media:/settings/AnimationData.ini is 4294967295, outside "
         "0..2147483647\n", nullptr},
        {ContentFixture::TRICKS, "tricks.000.scoreModifier", "-5", 4,
         "Setting tricks.000.scoreModifier of media:/settings/TricksData.ini is -5, outside 0..1000\n", nullptr},
        {ContentFixture::TRICKS, "tricks.000.scoreModifier", "nan", 4,
         "Setting tricks.000.scoreModifier of media:/settings/TricksData.ini is nan, outside 0..1000\n", nullptr},
        {ContentFixture::GAMEDATA, "tilesheets.04.path", nullptr, 3, "Cannot find setting tilesheets.04.path",
         [](GameData* d) { EXPECT_EQ(nullptr, d->getTutorialLevel(0)); }},
        {ContentFixture::TUTORIALS, "levels.001.numBlocks", nullptr, 3, "Cannot find setting levels.001.numBlocks",
         [](GameData* d) {
             // Tutorial levels come before the ordinary levels within batch 3. Entry 0 is complete
             // and is kept, entry 1 stops the loader, and the level table is not started.
             EXPECT_NE(nullptr, d->getTutorialLevel(0));
             EXPECT_EQ(nullptr, d->getLevel(0));
         }},
        {ContentFixture::LEVELS, "spots.path", nullptr, 3, "Cannot find setting spots.path",
         [](GameData* d) {
             // The spots path is needed only once the levels are done, so all three levels are
             // there while the spot table is still empty.
             EXPECT_NE(nullptr, d->getLevel(2));
             EXPECT_EQ(nullptr, d->getSpot(0));
         }},
        {ContentFixture::LEVELS, "levels.002.entitiesFile", nullptr, 3, "Cannot find setting levels.002.entitiesFile",
         nullptr},
        {ContentFixture::ANIMATIONS, "animations.002.frameCol", nullptr, 4,
         "Cannot find setting animations.002.frameCol",
         [](GameData* d) {
             // Animations come before tricks in batch 4, so a broken animation also leaves the
             // trick table empty.
             EXPECT_NE(nullptr, d->getAnimation(1));
             EXPECT_EQ(nullptr, d->getAnimation(2));
             EXPECT_EQ(nullptr, d->getTricks(0));
         }},
        {ContentFixture::ANIMATIONS, "animations.count", nullptr, 4, "Cannot find setting animations.count", nullptr},
        {ContentFixture::TRICKS, "tricks.001.spriteSheet", nullptr, 4, "Cannot find setting tricks.001.spriteSheet",
         [](GameData* d) { EXPECT_NE(nullptr, d->getTricks(0)); }},
        {ContentFixture::TRICKS, "tricks.000.scoreModifier", "fast", 4, "tricks.000.scoreModifier", nullptr},
        // Objects that cannot be made.
        {ContentFixture::GAMEDATA, "spritesheets.09.widthInSprites", "0", 0, "Cannot cut a 8 x 8 sprite sheet into 0 x 2",
         nullptr},
        {ContentFixture::GAMEDATA, "tilesheets.02.path", "media:/tiles/missing.gxt", 3, "Tile sheet of 0 x 0 pixels",
         [](GameData* d) {
             // A tile sheet without its picture stops the batch: sheet 1 is kept, sheet 3 is not
             // reached and the tutorial levels do not start. A sprite sheet without its picture is
             // merely left out, see SheetWithoutItsImageIsLeftOut.
             EXPECT_NE(nullptr, d->getTilesheet((GameData::Tilesheets)1));
             EXPECT_EQ(nullptr, d->getTilesheet((GameData::Tilesheets)3));
             EXPECT_EQ(nullptr, d->getTutorialLevel(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh package each round, so that the edit of one case does not carry over into the
        // next.
        Package package = ContentFixture::standard();
        // Guards the table above against a mistyped key. Erasing a key that is not there does
        // nothing, and setting one only adds an entry, so the case would no longer test what it
        // names.
        ASSERT_EQ(1u, package.ini[c.file].count(c.key));
        if (c.value)
            package.ini[c.file][c.key] = c.value;
        else
            package.ini[c.file].erase(c.key);
        mount(package);
        // The batches before the tested one must succeed, which ties the failure to the batch the
        // case names. Start-up has nothing before it.
        if (c.batch > 0) {
            ASSERT_EQ(1, loadUpTo(c.batch - 1));
        }
        const int result = captured(c.batch);
        EXPECT_EQ(0, result);
        EXPECT_TRUE(has(m_err, c.line)) << m_err;
        if (c.batch == 0) {
            EXPECT_EQ(nullptr, data());  // a failed start-up shuts the registry down
        } else if (c.check) {
            // A failed later batch leaves the registry alive, unlike a failed start-up, so the
            // tables can still be read.
            c.check(data());
        }
        TearDown();
    }
}

// Counts beyond what the tables hold are refused; a full table loads.
TEST_F(RegistryTest, CountsAreCheckedAgainstTheTables)
{
    // The cases come in pairs: the largest count a table holds, then one more. For levels, 51 must
    // load and 52 must be refused with the file, the value and the range in the message.
    struct Case {
        const char* file;
        const char* key;
        unsigned count;
        int batch;
        const char* line;  // null: the table loads
    } cases[] = {
        {ContentFixture::LEVELS, "levels.count", 51, 3, nullptr},
        {ContentFixture::LEVELS, "levels.count", 52, 3,
         "Setting levels.count of media:/settings/levelSpotSettings.ini is 52, outside 0..51\n"},
        {ContentFixture::TUTORIALS, "levels.count", 8, 3, nullptr},
        {ContentFixture::TUTORIALS, "levels.count", 9, 3,
         "Setting levels.count of media:/settings/tutLevelSettings.ini is 9, outside 0..8\n"},
        {ContentFixture::ANIMATIONS, "animations.count", 73, 4, nullptr},
        {ContentFixture::ANIMATIONS, "animations.count", 74, 4,
         "Setting animations.count of media:/settings/AnimationData.ini is 74, outside 0..73\n"},
        {ContentFixture::TRICKS, "tricks.count", 52, 4, nullptr},
        {ContentFixture::TRICKS, "tricks.count", 53, 4,
         "Setting tricks.count of media:/settings/TricksData.ini is 53, outside 0..52\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.count));
        Package package = ContentFixture::standard();
        ContentFixture::Ini& ini = package.ini[c.file];
        ini[c.key] = std::to_string(c.count);
        // Copies of entry 0 for every further entry the count names.
        const std::string prefix = std::string(c.key).substr(0, std::string(c.key).find('.') + 1);
        // Fields of entry 0 without their prefix. For "levels." the part skipped is 7 + 4 = 11
        // characters, the length of "levels.000.", so "levels.000.filename" is kept as "filename".
        // The count key does not match and is passed over.
        std::map<std::string, std::string> first;
        for (const auto& kv : ini)
            if (kv.first.compare(0, prefix.size() + 4, prefix + "000.") == 0)
                first[kv.first.substr(prefix.size() + 4)] = kv.second;
        // Starts at 1 because entry 0 is the source. Entries the package already has are
        // overwritten with the same fields, and for n = 7 the keys become "levels.007.filename"
        // and so on. Without these entries a full count would fail on a missing key instead of
        // testing the capacity.
        for (unsigned n = 1; n < c.count; ++n)
            for (const auto& kv : first)
                ini[prefix + ContentFixture::keyName("%03u.", n) + kv.first] = kv.second;
        mount(package);
        ASSERT_EQ(1, loadUpTo(c.batch - 1));
        EXPECT_EQ(c.line ? 0 : 1, captured(c.batch));
        if (!c.line) {
            // A count equal to the capacity must load without any complaint.
            EXPECT_EQ("", m_err);
        } else {
            EXPECT_TRUE(has(m_err, c.line)) << m_err;
        }
        TearDown();
    }
}

// The level entries feed two tables, levels and spots, so a count of 51 has to fit in both.
// Looking at each index shows that neither table ends early.
TEST_F(RegistryTest, FullLevelCountFillsBothLevelAndSpotTables)
{
    Package package = ContentFixture::standard();
    ContentFixture::Ini& ini = package.ini[ContentFixture::LEVELS];
    ini["levels.count"] = "51";
    // The package brings entries 0 to 2; these add 3 to 50 and reuse the files of level 2, so no
    // further files are needed.
    for (unsigned n = 3; n < 51; ++n) {
        ini[ContentFixture::keyName("levels.%03u.filename", n)] = "l002.txt";
        ini[ContentFixture::keyName("levels.%03u.entitiesFile", n)] = "e002.txt";
        ini[ContentFixture::keyName("levels.%03u.name", n)] = "More";
        ini[ContentFixture::keyName("levels.%03u.numBlocks", n)] = "4";
    }
    mount(package);
    ASSERT_EQ(1, loadUpTo(3));
    for (unsigned n = 0; n < 51; ++n) {
        EXPECT_NE(nullptr, data()->getLevel(n)) << n;
        EXPECT_NE(nullptr, data()->getSpot(n)) << n;
    }
}

TEST_F(RegistryTest, FontColoursMustBeEight)
{
    // One below, one above, and zero. Each must be refused by the batch 2 loader before it stores
    // font 0, and the message has to quote the value found.
    for (const char* colours : {"7", "9", "0"}) {
        Package package = ContentFixture::standard();
        package.ini[ContentFixture::FONTS]["fonts.colors"] = colours;
        mount(package);
        ASSERT_EQ(1, loadUpTo(1));
        EXPECT_EQ(0, captured(2)) << colours;
        EXPECT_TRUE(has(m_err, std::string("fonts.colors is ") + colours)) << m_err;
        EXPECT_EQ(nullptr, data()->getFont((GameData::Font)0));
        TearDown();
    }
}

// xRepeat sets the wrap along S and yRepeat the wrap along T, each on its own. A value other than
// 0 turns repeating on, as the 2 for sheet 21 shows, while 0 on sheet 22 gives the same clamping
// as no key at all on sheet 23.
TEST_F(RegistryTest, RepeatKeysSetTheTextureWrap)
{
    Package package = ContentFixture::standard();
    package.ini[ContentFixture::GAMEDATA]["spritesheets.20.xRepeat"] = "1";
    package.ini[ContentFixture::GAMEDATA]["spritesheets.21.yRepeat"] = "2";
    package.ini[ContentFixture::GAMEDATA]["spritesheets.22.xRepeat"] = "0";
    mount(package);
    ASSERT_EQ(1, captured(0));
    EXPECT_EQ("", m_err);
    struct Case {
        unsigned sheet;
        GLint s, t;
    } cases[] = {{20, GL_REPEAT, GL_CLAMP_TO_EDGE},
                 {21, GL_CLAMP_TO_EDGE, GL_REPEAT},
                 {22, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
                 {23, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}};
    for (const Case& c : cases) {
        // The wrap queries below answer for the texture currently bound, so each sheet's texture
        // has to be bound first.
        glBindTexture(GL_TEXTURE_2D,
                      data()->getSpritesheet((GameData::Spritesheets)c.sheet)->getBitmap()->getRendererData()->getTextureId());
        GLint s = 0, t = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
        EXPECT_EQ(c.s, s) << c.sheet;
        EXPECT_EQ(c.t, t) << c.sheet;
    }
}

TEST_F(RegistryTest, BackgroundLayersRepeatHorizontally)
{
    mount(ContentFixture::standard());
    ASSERT_EQ(1, loadUpTo(1));
    glBindTexture(GL_TEXTURE_2D, data()->getBackground(13)->getRendererData()->getTextureId());
    GLint s = 0, t = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &t);
    // Repeats along S only; T is clamped, so the top and bottom edges do not run into each other.
    EXPECT_EQ(GL_REPEAT, s);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, t);
}

// The fixture's sheets all name one picture: it is decoded once, and every
// sheet still owns a bitmap and texture of its own with its pixels.
TEST_F(RegistryTest, SheetsOfOnePictureEachHaveTheirOwnTexture)
{
    mount(ContentFixture::standard());
    ASSERT_EQ(1, captured(0));
    EXPECT_EQ("", m_err);
    // Sets drop duplicates, so the sizes at the end count distinct objects: if two of the four
    // sheets shared a texture, the size would be 3. Sharing would matter because filter and wrap
    // are state of the texture, and sheets of one picture may ask for different ones.
    std::set<unsigned> textures;
    std::set<const Zx::Bitmap*> bitmaps;
    for (unsigned n : {0u, 1u, 64u, 137u}) {
        const Zx::Spritesheet* sheet = data()->getSpritesheet((GameData::Spritesheets)n);
        ASSERT_NE(nullptr, sheet) << n;
        EXPECT_EQ(8.0f, sheet->getBitmap()->getWidth()) << n;
        // (7, 7) is the far corner of the 8 x 8 picture, so the last row and column must have
        // reached each texture too.
        EXPECT_EQ((TestSupport::Rgba{10, 20, 30, 255}), TestSupport::texturePixel(sheet->getBitmap(), 7, 7)) << n;
        textures.insert(sheet->getBitmap()->getRendererData()->getTextureId());
        bitmaps.insert(sheet->getBitmap());
    }
    EXPECT_EQ(4u, textures.size());
    EXPECT_EQ(4u, bitmaps.size());
}

// A sheet whose picture does not load is left out instead of cut from nothing.
TEST_F(RegistryTest, SheetWithoutItsImageIsLeftOut)
{
    Package package = ContentFixture::standard();
    package.ini[ContentFixture::GAMEDATA]["spritesheets.07.path"] = "media:/sheets/missing.gxt";
    mount(package);
    // Start-up still succeeds, and sheet 8 after the gap is loaded. Code that uses sheet 7 has to
    // expect null.
    ASSERT_EQ(1, captured(0));
    EXPECT_TRUE(has(m_err, "Sprite sheet 7 has no image (media:/sheets/missing.gxt), it is left out")) << m_err;
    EXPECT_TRUE(has(m_out, "Spritesheets Loaded"));
    ASSERT_NE(nullptr, data());
    EXPECT_EQ(nullptr, data()->getSpritesheet((GameData::Spritesheets)7));
    EXPECT_NE(nullptr, data()->getSpritesheet((GameData::Spritesheets)8));
}

// The path setting is put in front of the file name with no separator added: "media:/blocks" and
// "probe.txt" give "media:/blocksprobe.txt". The files are moved to those names and the old ones
// removed, so a loader that slipped in a slash would find nothing.
TEST_F(RegistryTest, BlockPrefixAndFileNameJoinAsTheyStand)
{
    Package package = ContentFixture::standard();
    package.ini[ContentFixture::BLOCKS]["tileblocks.path"] = "media:/blocks";
    package.raw["blocksprobe.txt"] = ContentFixture::tileFile(true);
    package.raw["blocksfloor.txt"] = ContentFixture::tileFile(false);
    package.raw.erase("blocks/probe.txt");
    package.raw.erase("blocks/floor.txt");
    mount(package);
    ASSERT_EQ(1, captured(2));
    EXPECT_EQ("", m_err);
    // Row 3, column 4 is index 3 * 20 + 4 = 64. Its type comes from the probe file, which shows
    // that the joined name led to the right content.
    EXPECT_EQ(ContentFixture::probeType(3, 4), data()->getFlatBlock((GameData::FlatBlocks)1)->getTileAt(3 * 20 + 4)->type);
}

TEST_F(RegistryTest, BrokenBlocksAreReportedAndMadeSafe)
{
    Package package = ContentFixture::standard();
    package.ini[ContentFixture::BLOCKS]["tileblocks.005.offsetX"] = "420";
    package.ini[ContentFixture::BLOCKS]["tileblocks.006.filename"] = "bad.txt";
    std::string bad = ContentFixture::tileFile(false);
    // The new text opens the file, so the two bad images belong to tiles 0 and 1, the ones read
    // back below.
    bad.replace(0, 5, "2:1,-3");  // images 2 and -3: the sheets hold 0 and 1
    package.raw["blocks/bad.txt"] = bad;
    mount(package);
    // Blocks load in batch 2 but tile sheets only in batch 3, so image numbers can be held against
    // the sheets no earlier than that. Both faults are reported while the load still succeeds.
    ASSERT_EQ(1, captured(3));
    EXPECT_TRUE(has(m_err, "Tile block 005 advances 420 pixels")) << m_err;
    EXPECT_TRUE(has(m_err, "Tile block 006 has 2 tiles whose image is not in the tile sheets")) << m_err;
    Zx::TiledBlock* block = data()->getFlatBlock((GameData::FlatBlocks)6);
    // A tile with an unknown image is reset to -1, for a number past the end (2) as for a negative
    // one (-3).
    EXPECT_EQ(-1, block->getTileAt(0)->index);
    EXPECT_EQ(-1, block->getTileAt(1)->index);
    // The advance is only reported, not changed: 420 lies within the accepted 0..10000 and is kept
    // as given.
    EXPECT_EQ(420u, data()->getFlatBlock((GameData::FlatBlocks)5)->getOffsetX());
}

// The edges of each range still load.
TEST_F(RegistryTest, NumbersOnTheEdgeOfTheirRangeLoad)
{
    Package package = ContentFixture::standard();
    package.ini[ContentFixture::BLOCKS]["tileblocks.004.offsetY"] = "10000";
    package.ini[ContentFixture::BLOCKS]["tileblocks.004.refPointOffset"] = "-10000";
    package.ini[ContentFixture::FONTS]["fonts.00.lineHeight"] = "1024";
    package.ini[ContentFixture::FONTS]["bitmapFont.000.065.offsetX"] = "-16384";
    package.ini[ContentFixture::TRICKS]["tricks.000.scoreModifier"] = "1000";
    mount(package);
    // All five edge values have to pass without an error line; the two of block 4 are also read
    // back, to show that they are stored unchanged.
    ASSERT_EQ(1, captured(4));
    EXPECT_EQ("", m_err);
    EXPECT_EQ(10000u, data()->getFlatBlock((GameData::FlatBlocks)4)->getOffsetY());
    // The cast makes the comparison with -10000 a signed one, whatever integer type the getter
    // returns.
    EXPECT_EQ(-10000, (int)data()->getFlatBlock((GameData::FlatBlocks)4)->getRefPointOffset());
}

TEST(DailyGrindTable, EveryLevelOnceButFiveTwice)
{
    // A multiset keeps duplicates, which a plain set would hide. The 51 entries are 50 levels plus
    // one repeat: 49 levels once and level 5 twice add up to 51, so there is no room for any other
    // number.
    std::multiset<int> levels(GameData::DAILY_GRIND_LEVEL_INDEXES, GameData::DAILY_GRIND_LEVEL_INDEXES + 51);
    // Also pins the places of the repeated level, positions 1 and 17, so reordering the table can
    // fail here even when the counts still match.
    EXPECT_EQ(5, GameData::DAILY_GRIND_LEVEL_INDEXES[1]);
    EXPECT_EQ(5, GameData::DAILY_GRIND_LEVEL_INDEXES[17]);
    EXPECT_EQ(0u, levels.count(0));
    for (int l = 1; l <= 50; ++l)
        EXPECT_EQ(l == 5 ? 2u : 1u, levels.count(l)) << l;
}
