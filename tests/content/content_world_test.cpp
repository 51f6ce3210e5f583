// Reads the world content of the generated package back through the game's
// own readers (data files, tiled blocks, block and entity lists, trick
// records) and checks what play relies on: the tile kit's masks, the block
// grids, the rules every level's terrain must keep (a floor everywhere, no
// rising ground, thick typed ground, spacing of drops and obstacles, a
// finish), what each career level's challenges need, the skater's
// animations and sheets, and tricks the stick detector can tell apart.
#include <gtest/gtest.h>

#include <physfs.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "content_package_reader.h"
#include "play_host.h"
#include "test_support.h"
#include "data/LevelInfo.h"
#include "data/game_data.h"
#include "skater/PlayerTrick.h"
#include "skater/ThumbStickSequenceDetector.h"
#include "zx/settings.h"
#include "zx/tiled_block.h"

namespace {

using namespace ContentPackageReader;

using MyPsVitaGame::LevelInfo;

// Block ids run from 0 to 144. loadWorld reads this many settings entries in order, and block
// lists may only name ids below it.
constexpr int kBlocks = 145;
// A block is 20 tiles of 20 pixels wide. With 25 rows that gives the 500 entries each block file
// must hold, and a height of 500 pixels.
constexpr int kBlockWidth = 400;
constexpr int kRows = 25;

// World x 750 is 0 m and 60 pixels make a metre, so x 9750 is 150 m. LevelsSuitTheirRules uses the
// inverse, 60 * m + 750, so the two must change together.
double xToMetres(int x) { return (x - 750) / 60.0; }

// Types that can form the floor or a platform top. This is wider than what blocks may really use:
// BlocksKeepTheSurfaceRules rejects 14 to 16 outright and accepts just 1 or 2 as the floor's
// surface.
bool blocksDown(int type) { return type == 1 || type == 2 || type == 3 || (type >= 14 && type <= 16); }
// A floor column of one of these types is an obstacle: it still counts as floor, but Course also
// marks it as a hazard.
bool isWall(int type) { return type == 2 || type == 3; }
// Rail and ledge types that Course collects in grindTops. None of them is in blocksDown, so a rail
// is never taken for the floor.
bool grindable(int type) { return type == 5 || type == 6 || type == 7 || type == 8 || type == 10 || type == 13; }
// Type 4 is accepted here but not in blocksDown: it may thicken the ground under a surface, yet
// cannot be the surface itself.
bool gradable(int type) { return type >= 1 && type <= 4; }

using Mask = std::array<unsigned char, 400>;

// Everything read from the package once per test.
struct World {
    // One block as the game's reader loads it, with the settings that place it. offsetX and
    // offsetY say how far the next block starts to the right and how much lower its track lies;
    // ref is the height inside the block, in pixels from its top, that is laid on the track.
    struct BlockData {
        Zx::TiledBlock tiles;
        unsigned offsetX = 0, offsetY = 0, ref = 0;
        int material = 0;
        std::string file;
    };
    // The position in this list is the block id, so loadWorld must fill it in settings order
    // without gaps.
    std::vector<std::unique_ptr<BlockData>> blocks;
    std::vector<Mask> masks;  // of theme 0; all themes share them (checked)

    // Tiles are stored row by row, 20 to a row: column 3 of row 2 is entry 43. Nothing is checked
    // here, so block, col and row must be in range.
    const Tile& tile(int block, int col, int row) const { return *blocks[block]->tiles.getTileAt(row * 20 + col); }
    // Tells whether one pixel of a block is opaque; x must be 0 to 399 and y 0 to 499. Pixel (47,
    // 130) lies in column 2, row 6, and is looked up at 10 * 20 + 7 = 207 in that tile's mask.
    // Index -1 means no tile, and an index beyond the masks also counts as empty.
    bool solid(int block, int x, int y) const {
        const Tile& t = tile(block, x / 20, y / 20);
        return t.index >= 0 && t.index < static_cast<int>(masks.size()) && masks[t.index][(y % 20) * 20 + x % 20];
    }
};

// A list of blocks placed as the game places them, in world pixels.
struct Course {
    // Block ids in placing order. The same id may occur several times, so blockX and blockTop go
    // by position in this list and not by id.
    std::vector<int> ids;
    // World position of each placed block's left edge and top row; adding a pixel's place inside
    // the block gives its world place.
    std::vector<int> blockX, blockTop;
    std::vector<int> floor;  // -1: no floor in that column
    // True where the floor pixel itself is of a wall type; overhead tiles do not count.
    std::vector<bool> hazard;
    // Per world column, the y of each place where a run of solid grindable or resting pixels
    // begins, highest first. grindTops takes rails at any height, restTops only type 1 tops above
    // the track.
    std::vector<std::vector<int>> grindTops, restTops;
    std::vector<std::pair<int, int>> descents;  // merged [x0, x1] where the floor steps down
    // World x of the finish line's first column, or -1 when the course has none; callers check
    // this before using it as a position.
    int finishX = -1;

    // Works in three passes: place the blocks end to end, scan each pixel column for surfaces and
    // the finish, then find where the floor steps down. World y grows downwards, so a larger y is
    // lower ground.
    Course(const World& w, const std::vector<int>& list) : ids(list) {
        int x = 0, track = 424;
        for (int id : ids) {
            blockX.push_back(x);
            // Puts the block's reference height on the current track. With track 424 and ref 200
            // the block's top is at 224; if its offsetY is 40, the next block is laid on track
            // 464.
            blockTop.push_back(track - static_cast<int>(w.blocks[id]->ref));
            x += static_cast<int>(w.blocks[id]->offsetX);
            track += static_cast<int>(w.blocks[id]->offsetY);
        }
        // x is now the sum of the blocks' offsets, which is the course width. Each per-column list
        // gets this length, so all of them can be indexed with the same x.
        floor.assign(x, -1);
        hazard.assign(x, false);
        grindTops.resize(x);
        restTops.resize(x);
        for (size_t i = 0; i < ids.size(); ++i) {
            int id = ids[i];
            int ref = static_cast<int>(w.blocks[id]->ref);
            // Pixels beyond the course's end are skipped, which matters if the last block were to
            // advance by less than its 400 pixels of art.
            for (int px = 0; px < kBlockWidth && blockX[i] + px < x; ++px) {
                int wx = blockX[i] + px;
                // Both flags start again for each column of each block, so a top is found even
                // when the run begins in the block's first row.
                bool inGrind = false, inRest = false;
                for (int y = 0; y < kRows * 20; ++y) {
                    const Tile& t = w.tile(id, px / 20, y / 20);
                    bool s = w.solid(id, px, y);
                    bool g = s && grindable(t.type), r = s && blocksDown(t.type);
                    // The search starts at the reference height, so a platform above the track is
                    // not mistaken for the floor. The first hit going down is kept, so later
                    // pixels of the same ground change nothing.
                    if (y >= ref && r && floor[wx] < 0) {
                        floor[wx] = blockTop[i] + y;
                        hazard[wx] = isWall(t.type);
                    }
                    // Just the first pixel of a run is stored: a rail 10 pixels thick gives one
                    // top, and two rails above each other give two.
                    if (g && !inGrind) grindTops[wx].push_back(blockTop[i] + y);
                    // The run must begin with type 1. If it begins with another floor type and
                    // turns to type 1 further down, nothing is stored, because inRest is already
                    // set.
                    if (r && !inRest && y < ref && t.type == 1) restTops[wx].push_back(blockTop[i] + y);
                    inGrind = g;
                    inRest = r;
                }
                // The finish is recognised by type 12 in the block's top row, whatever its image.
                // Columns are visited from left to right, so the first match is the line's left
                // edge.
                if (finishX < 0 && w.tile(id, px / 20, 0).type == 12) finishX = wx;
            }
        }
        for (int px = 1; px < x; ++px)
            if (floor[px] >= 0 && floor[px - 1] >= 0 && floor[px] > floor[px - 1]) {
                // Steps at most 60 pixels apart belong to one flight. Steps at 500, 540 and 580
                // give the single span 500 to 580, while the next one at 700 opens a new span.
                if (!descents.empty() && px - descents.back().second <= 60)
                    descents.back().second = px;
                else
                    descents.push_back({px, px});
            }
    }
    int width() const { return static_cast<int>(floor.size()); }
    // Positions outside the course take the height of its first or last column. The course needs
    // at least one column for the limits to make sense.
    int floorAt(int x) const { return floor[std::clamp(x, 0, width() - 1)]; }
    // Gives the position in the course's list, not the block id; look it up in ids to get that.
    // Returns -1 left or right of all blocks.
    int blockIndexAt(int x) const {
        for (size_t i = 0; i < ids.size(); ++i)
            if (x >= blockX[i] && x < blockX[i] + kBlockWidth) return static_cast<int>(i);
        return -1;
    }
    // Obstacles and descents, merged, in x order.
    std::vector<std::pair<int, int>> events() const {
        std::vector<std::pair<int, int>> all = descents;
        // Each hazard column goes in as a span one pixel wide; the merge below joins neighbouring
        // ones into a whole obstacle.
        for (int px = 0; px < width(); ++px)
            if (hazard[px]) all.push_back({px, px});
        // The merge compares each span with the last merged one only, so it needs them ordered by
        // their start.
        std::sort(all.begin(), all.end());
        std::vector<std::pair<int, int>> merged;
        for (auto& e : all) {
            if (!merged.empty() && e.first - merged.back().second <= 60)
                merged.back().second = std::max(merged.back().second, e.second);
            else
                merged.push_back(e);
        }
        return merged;
    }
    // Highest surface (smallest y) a skater can stand or grind on within [x0, x1].
    int highestSurface(int x0, int x1) const {
        // Larger than any real y, and returned as it is when the range holds no surface. In the
        // reach checks that makes a top with nothing before it fail.
        int best = 1 << 30;
        for (int x = std::max(0, x0); x <= std::min(x1, width() - 1); ++x) {
            if (floor[x] >= 0) best = std::min(best, floor[x]);
            for (int y : grindTops[x]) best = std::min(best, y);
            for (int y : restTops[x]) best = std::min(best, y);
        }
        return best;
    }
};

// One row of a level table together with its loaded lists. The blocks and entities sit in info;
// the other fields come from the settings file.
struct ListEntry {
    std::string blockFile, entityFile, name;
    // How many of the listed blocks are really placed; the block file may hold more.
    unsigned numBlocks = 0;
    LevelInfo info;
};

// Helpers shared by the tests below. Settings, blocks and lists are read anew on each call, so a
// test keeps its own copy and no state passes between tests.
class WorldContent : public MountedPackage {
protected:
    // Builds a settings key from a numbered part and a field: "levels.%03u", 7 and "name" give
    // levels.007.name.
    static std::string key(const char* format, unsigned n, const char* field) {
        return numberedKey(format, n) + "." + field;
    }
    // The package entry a virtual path opens (prefix dropped, lower case, .gxt read as .png).
    static std::string entryOf(std::string path) {
        // A match at position 0 means the path starts with the prefix, so media:/a/b.gxt becomes
        // a/b.png. Letters keep their case, which lets expectPresentLowerCase see capitals in the
        // settings.
        for (const char* prefix : {"media:/", "app0:/"})
            if (path.rfind(prefix, 0) == 0) path = path.substr(std::strlen(prefix));
        // The length test comes first because size() - 4 would wrap round to a huge position on a
        // shorter path.
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".gxt") == 0) path.replace(path.size() - 4, 4, ".png");
        return path;
    }
    static void expectPresentLowerCase(const std::string& virtualPath) {
        std::string entry = entryOf(virtualPath);
        // isupper is undefined for negative values, and plain char may be signed, hence the cast.
        EXPECT_TRUE(std::none_of(entry.begin(), entry.end(), [](char c) { return std::isupper((unsigned char)c); }))
            << entry;
        EXPECT_NE(PHYSFS_exists(entry.c_str()), 0) << virtualPath << " is not in the package";
    }

    // Cuts a sheet into 20 x 20 tiles from left to right and top to bottom, so the position in the
    // result is the tile index blocks use. On a sheet 800 pixels wide, tile 41 starts at (20, 20).
    // Strips too narrow for a whole tile are left out.
    static std::vector<Mask> masksOf(SDL_Surface* s) {
        std::vector<Mask> m;
        for (int ty = 0; ty + 20 <= s->h; ty += 20)
            for (int tx = 0; tx + 20 <= s->w; tx += 20) {
                Mask t;
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 20; ++x) t[y * 20 + x] = alphaAt(s, tx + x, ty + y) != 0;
                m.push_back(t);
            }
        return m;
    }

    // Reads the theme 0 masks and all blocks through the game's own block reader. Problems are
    // recorded as test failures but a World is returned all the same, so callers get one entry per
    // block id.
    std::unique_ptr<World> loadWorld() {
        auto w = std::make_unique<World>();
        auto data = load("media:/settings/gamedata.ini");
        Surface sheet = image(textValue(*data, "tilesheets.00.path"));
        // Without the sheet the masks stay empty. solid() then answers false everywhere and the
        // floor checks fail instead of reading out of range.
        if (sheet) w->masks = masksOf(sheet.get());
        auto s = load("media:/settings/blockSettings.ini");
        std::string prefix = textValue(*s, "tileblocks.path");
        for (unsigned n = 0; n < kBlocks; ++n) {
            auto b = std::make_unique<World::BlockData>();
            b->file = prefix + textValue(*s, key("tileblocks.%03u", n, "filename"));
            b->offsetX = uintValue(*s, key("tileblocks.%03u", n, "offsetX"));
            b->offsetY = uintValue(*s, key("tileblocks.%03u", n, "offsetY"));
            b->ref = static_cast<unsigned>(intValue(*s, key("tileblocks.%03u", n, "refPointOffset")));
            b->material = intValue(*s, key("tileblocks.%03u", n, "material"));
            // Anything the block reader prints while loading is caught and compared with an empty
            // text below, so a complaint fails the test even though create's result is not looked
            // at.
            testing::internal::CaptureStdout();
            b->tiles.create(b->file.c_str(), b->offsetX, b->offsetY, b->ref, (unsigned)b->material);
            std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(out, "") << b->file;
            w->blocks.push_back(std::move(b));
        }
        return w;
    }

    // One of the three level tables: "levels" or "spots" of levelSpotSettings, or the lessons.
    std::vector<std::unique_ptr<ListEntry>> loadLists(const char* file, const char* pathKey) {
        // The count and the entry keys start with "levels" in each case; pathKey selects just the
        // folder put in front of the file names. Levels and spots thus share their names and block
        // counts and differ in the files they open.
        auto s = load(file);
        std::vector<std::unique_ptr<ListEntry>> out;
        unsigned count = uintValue(*s, "levels.count");
        std::string prefix = textValue(*s, pathKey);
        for (unsigned n = 0; n < count; ++n) {
            auto e = std::make_unique<ListEntry>();
            e->blockFile = prefix + textValue(*s, key("levels.%03u", n, "filename"));
            e->entityFile = prefix + textValue(*s, key("levels.%03u", n, "entitiesFile"));
            e->name = textValue(*s, key("levels.%03u", n, "name"));
            e->numBlocks = uintValue(*s, key("levels.%03u", n, "numBlocks"));
            // Both streams are caught around the two loaders and released before the next entry,
            // since gtest allows one capture of a stream at a time.
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            EXPECT_EQ(e->info.loadBlockList(e->blockFile.c_str()), 1) << e->blockFile;
            EXPECT_EQ(e->info.loadEntityList(e->entityFile.c_str()), 1) << e->entityFile;
            std::string noise = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
            EXPECT_EQ(noise, "") << e->blockFile;
            // Entries are held by pointer, so tests may keep plain pointers to them as long as the
            // returned list lives.
            out.push_back(std::move(e));
        }
        return out;
    }
    std::vector<std::unique_ptr<ListEntry>> levels() { return loadLists("media:/settings/levelSpotSettings.ini", "levels.path"); }
    std::vector<std::unique_ptr<ListEntry>> spots() { return loadLists("media:/settings/levelSpotSettings.ini", "spots.path"); }
    std::vector<std::unique_ptr<ListEntry>> lessons() { return loadLists("media:/settings/tutLevelSettings.ini", "levels.path"); }

    // Runs f(entry, course) for every level, spot and lesson.
    template <class F>
    void forEveryCourse(F f) {
        // The blocks are loaded once and shared, while each entry gets its own Course. That Course
        // is a temporary: f must not keep a reference to it after it returns.
        auto w = loadWorld();
        auto l = levels(), s = spots(), t = lessons();
        for (auto* table : {&l, &s, &t})
            for (auto& e : *table) {
                SCOPED_TRACE(e->blockFile);
                f(*e, Course(*w, placedIds(*e)));
            }
    }

    // Takes the first numBlocks ids and ignores any listed beyond that. A list that is too short
    // gives a shorter course here; ListsHoldEnoughWellFormedEntries reports that case.
    static std::vector<int> placedIds(const ListEntry& e) {
        std::vector<int> ids;
        for (unsigned i = 0; i < e.numBlocks && i < e.info.m_blocks.size(); ++i) ids.push_back(e.info.m_blocks[i].blockId);
        return ids;
    }
    // Counts entities by type number. The checks below use 0 for pickups, 2 for gap gates, 3 for
    // grind gates and 19 for hidden bonuses.
    static int count(const ListEntry& e, int type) {
        return static_cast<int>(std::count_if(e.info.m_entities.begin(), e.info.m_entities.end(),
                                              [&](const LevelInfo::LevelEntity& x) { return x.type == type; }));
    }
};

// ---------------------------------------------------------------------------
// Tile kit and blocks.

TEST_F(WorldContent, ThemeSheetsShareOneMaskLayout) {
    // Terrain is checked against theme 0 alone. That holds for the other themes only if a pixel is
    // solid in all of them or in none, which is what this comparison proves.
    auto data = load("media:/settings/gamedata.ini");
    std::vector<Mask> first;
    for (unsigned t = 0; t < 5; ++t) {
        std::string path = textValue(*data, key("tilesheets.%02u", t, "path"));
        SCOPED_TRACE(path);
        expectPresentLowerCase(path);
        Surface s = image(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w % 20, 0);
        EXPECT_EQ(s->h % 20, 0);
        EXPECT_LE((s->w / 20) * (s->h / 20), 1600);
        // Comparing the lists also compares their lengths, so a theme with more or fewer tiles
        // fails even if the shared ones match.
        std::vector<Mask> m = masksOf(s.get());
        if (t == 0)
            first = m;
        else
            EXPECT_TRUE(m == first) << "theme " << t << " has other opacity than theme 0";
    }
}

// Splits the raw file by hand instead of using the game's reader, so that malformed text is seen
// before any reader could skip over it.
TEST_F(WorldContent, BlockFilesHoldExactly500WellFormedTokens) {
    auto s = load("media:/settings/blockSettings.ini");
    std::string prefix = textValue(*s, "tileblocks.path");
    for (unsigned n = 0; n < kBlocks; ++n) {
        std::string path = prefix + textValue(*s, key("tileblocks.%03u", n, "filename"));
        SCOPED_TRACE(path);
        expectPresentLowerCase(path);
        std::string bytes = read(path);
        int tokens = 0;
        std::string token;
        for (char c : bytes) {
            // Line breaks are dropped wherever they stand and do not end an entry; commas alone
            // do.
            if (c == '\n' || c == '\r') continue;
            if (c != ',') {
                token += c;
                continue;
            }
            int index = 0, type = 0, used = 0;
            EXPECT_LE(token.size(), 6u) << token;
            // Needed beside the scan below, because %d skips leading spaces and would accept them.
            EXPECT_EQ(token.find(' '), std::string::npos) << token;
            // %n stores how many characters were read and does not add to the result of 2. For
            // "12:1x" the scan still succeeds, but used is 4 and the size is 5, so the next check
            // catches the rest.
            EXPECT_EQ(std::sscanf(token.c_str(), "%d:%d%n", &index, &type, &used), 2) << token;
            EXPECT_EQ(used, static_cast<int>(token.size())) << token;
            ++tokens;
            token.clear();
        }
        EXPECT_EQ(tokens, 500);
        // The last entry must end with a comma as well, otherwise its text is still waiting here.
        EXPECT_TRUE(token.empty()) << "bytes after the last entry: " << token;
        // An advance equal to the block width makes blocks meet exactly, with no overlap and no
        // hole between them.
        EXPECT_EQ(uintValue(*s, key("tileblocks.%03u", n, "offsetX")), 400u);
        // Two or more digits give a material per stage; one digit silences grinds.
        EXPECT_GE(intValue(*s, key("tileblocks.%03u", n, "material")), 10);
    }
}

TEST_F(WorldContent, BlockTilesUseTheKitAndKnownTypes) {
    auto w = loadWorld();
    ASSERT_GE(w->masks.size(), 1u);
    // Narrower than the helper functions at the top, which also accept types such as 3, 7 and 13.
    // A new type in the blocks has to be added here on purpose.
    const std::set<int> known = {0, 1, 2, 4, 5, 6, 8, 10, 12};
    for (int b = 0; b < kBlocks; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        // Stops the test before the loop asks for tiles that are not there.
        ASSERT_EQ(w->blocks[b]->tiles.getTileCount(), 500u);
        for (int i = 0; i < 500; ++i) {
            const Tile& t = *w->blocks[b]->tiles.getTileAt(i);
            EXPECT_GE(t.index, -1);
            EXPECT_LT(t.index, static_cast<int>(w->masks.size()));
            EXPECT_TRUE(known.count(t.type)) << "type " << t.type << " at " << i;
            if (t.index >= 0) {
                const Mask& m = w->masks[t.index];
                // A tile with no opaque pixel would never be solid, so its type would have no
                // effect in solid() while the block file suggests that it has.
                EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](unsigned char v) { return v; }))
                    << "tile " << i << " shows the empty image " << t.index;
            }
        }
    }
}

// The surface rules inside each block: ground in every column from the
// track down, never rising, thick enough for the landing probe, type 1 where
// a skater can come to rest, and stairs exactly in the tumble ids.
TEST_F(WorldContent, BlocksKeepTheSurfaceRules) {
    // Works in block pixels without placing anything. If each block keeps these rules, blocks can
    // follow one another in any order without a rising step at the joints.
    auto w = loadWorld();
    for (int b = 0; b < kBlocks; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        const World::BlockData& blk = *w->blocks[b];
        int ref = static_cast<int>(blk.ref);
        int previous = -1;
        bool descendsInside = false;
        for (int x = 0; x < kBlockWidth; ++x) {
            int floor = -1;
            // The same search as in Course: downwards from the reference height to the first solid
            // pixel that can be floor.
            for (int y = ref; y < kRows * 20 && floor < 0; ++y)
                if (w->solid(b, x, y) && blocksDown(w->tile(b, x / 20, y / 20).type)) floor = y;
            ASSERT_GE(floor, 0) << "no floor at x " << x;
            if (x == 0) {
                // Course lays the reference height on the track, so the first column has to be
                // exactly there for the joint with the block before to be level.
                EXPECT_EQ(floor, ref) << "the walking surface must enter at the reference offset";
            }
            if (previous >= 0) {
                EXPECT_GE(floor, previous) << "rising floor at x " << x;
                descendsInside |= floor > previous;
            }
            // The next block enters at ref + offsetY, so ground below that would rise at the
            // joint. With ref 200 and offsetY 40 the floor may go down to 240 and no further.
            EXPECT_LE(floor, ref + static_cast<int>(blk.offsetY)) << "x " << x;
            previous = floor;
            int row = floor / 20;
            const Tile& surface = w->tile(b, x / 20, row);
            EXPECT_TRUE(surface.type == 1 || surface.type == 2) << "surface type " << surface.type << " at x " << x;
            // The floor may start in row 22 at the latest, which is y 459. The check has to stop
            // the test because the loop below reads the two rows under it.
            ASSERT_LE(row + 2, kRows - 1) << "ground thinner than three rows at x " << x;
            for (int r = row; r <= row + 2; ++r) EXPECT_TRUE(gradable(w->tile(b, x / 20, r).type)) << "x " << x << " row " << r;
        }
        // Checked in both directions: a stair block outside these ids fails, and so does a flat
        // block inside them.
        EXPECT_EQ(descendsInside, b >= 13 && b <= 28) << "stairs (and only stairs) use the tumble ids 13-28";
        // Where the ground steps down inside a block, the game hides art below track + 200.
        if (descendsInside) {
            EXPECT_LE(blk.offsetY, 200u);
        }
        // Rest surfaces above the track are ground (type 1) and can be graded.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < 20; ++c) {
                int type = w->tile(b, c, r).type;
                EXPECT_FALSE(type >= 14 && type <= 16) << "ground that a slam cannot rest on at " << c << "," << r;
                // Picks the top tile of each type 1 stack above the track: the tile above it is
                // not type 1, or it is in row 0. Tops with fewer than two rows left below them in
                // the block are not examined.
                if (type == 1 && r * 20 < ref && (r == 0 || w->tile(b, c, r - 1).type != 1) && r + 2 < kRows) {
                    EXPECT_TRUE(gradable(w->tile(b, c, r + 1).type) && gradable(w->tile(b, c, r + 2).type))
                        << "landable top at " << c << "," << r << " is too thin for the landing probe";
                }
            }
    }
}

// ---------------------------------------------------------------------------
// Level, spot and lesson lists.

TEST_F(WorldContent, ListsHoldEnoughWellFormedEntries) {
    auto l = levels(), s = spots(), t = lessons();
    // The sizes must match exactly, since later tests index these tables with fixed numbers up to
    // 50.
    ASSERT_EQ(l.size(), 51u);
    ASSERT_EQ(s.size(), 51u);
    ASSERT_EQ(t.size(), 8u);
    for (auto* table : {&l, &s, &t})
        for (auto& e : *table) {
            SCOPED_TRACE(e->blockFile);
            expectPresentLowerCase(e->blockFile);
            expectPresentLowerCase(e->entityFile);
            EXPECT_GE(e->numBlocks, 1u);
            // placedIds would quietly give a shorter course if fewer blocks were listed than the
            // settings announce.
            EXPECT_GE(e->info.m_blocks.size(), e->numBlocks);
            EXPECT_LE(e->name.size(), 63u);
            for (const LevelInfo::Block& b : e->info.m_blocks) {
                EXPECT_EQ(b.kind, 0);
                EXPECT_GE(b.blockId, 0);
                EXPECT_LT(b.blockId, kBlocks);
            }
            // Entity entries: at most 19 bytes with their line breaks, x never 0.
            std::string raw = read(e->entityFile), entry;
            size_t entries = 0;
            for (char c : raw) {
                // The letter X is left out of the length and of the entry count.
                if (c == 'X') continue;
                if (c == ',') {
                    ++entries;
                    // The comma is already taken off here, but line breaks inside the entry are
                    // counted.
                    EXPECT_LE(entry.size(), 19u) << entry;
                    entry.clear();
                } else {
                    entry += c;
                }
            }
            // Compares the commas in the raw text with what the loader kept, so an entry lost
            // while loading shows up as a difference.
            EXPECT_EQ(entries, e->info.m_entities.size()) << "an entry with x 0 would be dropped";
        }
    for (size_t n = 0; n < 51; ++n) EXPECT_EQ(l[n]->numBlocks, s[n]->numBlocks);
}

TEST_F(WorldContent, EveryCourseKeepsTheTerrainRules) {
    auto w = loadWorld();
    auto l = levels(), s = spots(), t = lessons();
    // Which extra rules a course must meet. Entry 0 of levels and spots is the stretch before a
    // run, levels 1 to 50 and all lessons need a finish, and the other spots need neither.
    struct Case {
        ListEntry* e;
        bool preRun, needsFinish;
    };
    std::vector<Case> cases;
    for (size_t n = 0; n < 51; ++n) {
        cases.push_back({l[n].get(), n == 0, n > 0});
        cases.push_back({s[n].get(), n == 0, false});
    }
    for (auto& e : t) cases.push_back({e.get(), false, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e->blockFile);
        Course course(*w, placedIds(*c.e));
        // The run-up loop below reads the first 1600 columns, so a shorter course must stop here.
        ASSERT_GT(course.width(), 1600);
        for (int x = 0; x < course.width(); ++x) ASSERT_GE(course.floor[x], 0) << "no floor at x " << x;
        // Repeats the block rule on the assembled course, where it also covers the joints between
        // blocks.
        for (int x = 1; x < course.width(); ++x) ASSERT_GE(course.floor[x], course.floor[x - 1]) << "rising floor at x " << x;
        // The skater starts at (150, 344) with its feet on 424, on a clear run-up.
        for (int x = 0; x < 1600; ++x) {
            // 424 is the track height Course starts with, so no block may lower the ground in the
            // first 1600 pixels.
            ASSERT_EQ(course.floor[x], 424) << "run-up not flat at x " << x;
            ASSERT_FALSE(course.hazard[x]) << "obstacle in the run-up at x " << x;
        }
        std::vector<std::pair<int, int>> events = course.events();
        // Measured from the end of one event to the start of the next: an event ending at 2000
        // allows the next from 2340. Closer than 61 pixels they were already merged into one, so
        // spacings of 61 to 339 are what fails here.
        for (size_t i = 1; i < events.size(); ++i)
            EXPECT_GE(events[i].first - events[i - 1].second, 340)
                << "drops or obstacles at " << events[i - 1].second << " and " << events[i].first << " leave no room to recover";
        if (c.preRun) {
            EXPECT_TRUE(events.empty()) << "the stretch before a run must be flat and clear";
            EXPECT_LT(course.finishX, 0);
        }
        if (c.needsFinish) {
            ASSERT_GE(course.finishX, 0) << "no finish line";
            // The line fills every row above the surface, and flat ground follows it.
            int i = course.blockIndexAt(course.finishX);
            // Turns the finish back into a tile column of its block: finish 4260 in a block
            // starting at 4000 is column 13.
            int id = course.ids[i], col = (course.finishX - course.blockX[i]) / 20;
            // Course looks for type 12 in the top row alone, so the rest of the line is checked
            // here. With ref 200 these are rows 0 to 9.
            for (int r = 0; r < static_cast<int>(w->blocks[id]->ref) / 20; ++r) EXPECT_EQ(w->tile(id, col, r).type, 12) << "row " << r;
            // Also keeps the loop below inside the course's columns.
            ASSERT_LT(course.finishX + 800, course.width()) << "no ground after the finish";
            for (int x = course.finishX; x < course.finishX + 800; ++x) {
                ASSERT_EQ(course.floor[x], course.floor[course.finishX]) << "ground after the finish drops at " << x;
                ASSERT_FALSE(course.hazard[x]);
            }
        }
    }
}

// Everything above the floor that a skater should reach lies within a jump
// (about 128 pixels) of a surface shortly before it.
TEST_F(WorldContent, RailsAndPlatformsCanBeReached) {
    // Looks at the places where a rail or platform begins when coming from the left; once on it, a
    // skater can follow it, so its later columns are not checked.
    forEveryCourse([](const ListEntry&, const Course& c) {
        for (int x = 1; x < c.width(); ++x) {
            std::vector<int> tops = c.grindTops[x];
            tops.insert(tops.end(), c.restTops[x].begin(), c.restTops[x].end());
            for (int y : tops) {
                // Only where a run of tops begins: the column before holds nothing near it.
                bool continues = false;
                // A sloping rail changes by a few pixels from column to column and still counts as
                // the same one. A top more than 12 pixels away from all tops of the column before
                // is a new start.
                for (int p : c.grindTops[x - 1]) continues |= std::abs(p - y) <= 12;
                for (int p : c.restTops[x - 1]) continues |= std::abs(p - y) <= 12;
                if (continues) continue;
                EXPECT_LE(y, c.floorAt(x)) << x;
                // Smaller y is higher: a top at 304 needs a surface at 424 or above within the 900
                // pixels before it. Other rails count as surfaces, so one rail may serve as the
                // step up to the next.
                EXPECT_LE(c.highestSurface(x - 900, x - 1), y + 120) << "top at (" << x << ", " << y << ") is out of reach";
            }
        }
    });
}

// A flat grind slows by 0.07 pixels per frame and slams at the end of a
// blocked rail below 1.69: from full speed that comes after about 1000 pixels.
TEST_F(WorldContent, FlatGrindsEndBeforeTheSkaterStalls) {
    forEveryCourse([](const ListEntry&, const Course& c) {
        // Holds the runs still open at the column before.
        std::map<int, int> runStart;  // top y -> first x of the flat run at that height
        for (int x = 0; x < c.width(); ++x) {
            std::map<int, int> next;
            for (int y : c.grindTops[x]) {
                auto it = runStart.find(y);
                // A run goes on only at exactly the same height. One pixel of slope starts a new
                // run, which is why downhill rails may be longer than the limit.
                next[y] = it == runStart.end() ? x : it->second;
                // A run that starts at x 500 may still have a top at 1500; column 1501 at the same
                // height fails.
                EXPECT_LE(x - next[y], 1000) << "flat grind from " << next[y] << " at height " << y;
            }
            // Heights without a top in this column are missing from next and so are forgotten; a
            // rail that resumes after a hole starts counting from zero.
            runStart = std::move(next);
        }
    });
}

// ---------------------------------------------------------------------------
// What the challenges of each career level need.

struct LevelNeeds {
    // Index into the levels table, from 1 to 50. Level 0 has no row because it is the stretch
    // before a run.
    int level;
    // Exact counts of entity types 0, 2 and 3 in that order; one too many fails as well as one too
    // few.
    int collectables, gapGates, grindGates;
    bool hidden;
    // Limits for the finish line's distance, both included, measured with xToMetres.
    double minFinish, maxFinish;  // metres
};

// Counts from the challenge texts; where a text says "the X" (plural) any
// count above one would do and the generator's count is used.
const std::vector<LevelNeeds>& needs() {
    // Columns follow the struct. The row for level 5 asks for 3 pickups, no gap gate, 1 grind
    // gate, a hidden bonus and a finish between 210 and 700 m.
    static const std::vector<LevelNeeds> table = {
        {1, 0, 0, 0, false, 150, 700}, {2, 0, 0, 4, false, 150, 700}, {3, 0, 0, 0, false, 150, 700},
        {4, 3, 1, 0, false, 150, 700}, {5, 3, 0, 1, true, 210, 700}, {6, 3, 0, 0, false, 150, 700},
        {7, 2, 0, 0, false, 150, 700}, {8, 1, 0, 0, false, 150, 700}, {9, 2, 0, 0, false, 150, 700},
        {10, 3, 1, 1, false, 150, 700}, {11, 0, 0, 2, false, 150, 700}, {12, 3, 0, 0, false, 150, 700},
        {13, 1, 0, 3, false, 150, 700}, {14, 0, 0, 0, false, 310, 700}, {15, 0, 0, 0, true, 150, 700},
        {16, 0, 0, 0, false, 150, 700}, {17, 1, 0, 0, false, 150, 700}, {18, 0, 0, 0, false, 150, 700},
        {19, 0, 0, 2, false, 150, 700}, {20, 1, 0, 0, false, 150, 700}, {21, 0, 1, 0, false, 150, 700},
        {22, 3, 0, 3, false, 150, 700}, {23, 0, 0, 3, false, 150, 380}, {24, 0, 0, 0, false, 150, 700},
        {25, 0, 0, 3, false, 150, 700}, {26, 0, 0, 3, false, 170, 700}, {27, 1, 0, 0, false, 160, 700},
        {28, 3, 0, 1, false, 150, 700}, {29, 0, 0, 2, false, 390, 700}, {30, 0, 1, 0, true, 150, 700},
        {31, 0, 0, 2, false, 150, 700}, {32, 3, 0, 2, false, 150, 700}, {33, 1, 1, 0, false, 150, 700},
        {34, 1, 0, 0, false, 150, 700}, {35, 3, 0, 0, false, 150, 700}, {36, 0, 0, 2, false, 610, 900},
        {37, 1, 0, 0, false, 150, 700}, {38, 0, 0, 4, false, 150, 700}, {39, 4, 0, 0, true, 500, 900},
        {40, 6, 0, 0, false, 470, 900}, {41, 1, 1, 1, false, 150, 700}, {42, 0, 0, 1, false, 150, 700},
        {43, 4, 1, 1, false, 150, 700}, {44, 0, 0, 3, true, 150, 700}, {45, 0, 1, 3, false, 150, 700},
        {46, 1, 0, 1, false, 400, 700}, {47, 0, 1, 0, false, 150, 700}, {48, 0, 0, 1, false, 150, 700},
        {49, 0, 0, 2, false, 150, 700}, {50, 0, 0, 6, false, 150, 700},
    };
    return table;
}

TEST_F(WorldContent, CareerLevelsCarryWhatTheirChallengesCount) {
    auto w = loadWorld();
    auto l = levels();
    // Guards against a row lost while editing the table, which would leave its level unchecked.
    ASSERT_EQ(needs().size(), 50u);
    for (const LevelNeeds& n : needs()) {
        const ListEntry& e = *l[n.level];
        SCOPED_TRACE("level " + std::to_string(n.level));
        EXPECT_EQ(count(e, 0), n.collectables);
        EXPECT_EQ(count(e, 2), n.gapGates);
        EXPECT_EQ(count(e, 3), n.grindGates);
        EXPECT_EQ(count(e, 19), n.hidden ? 1 : 0);
        for (const auto& x : e.info.m_entities) {
            EXPECT_TRUE(x.type <= 5 || x.type == 19 || x.type == 20) << "type " << x.type << " is not built in levels";
        }
        Course c(*w, placedIds(e));
        ASSERT_GE(c.finishX, 0);
        double finish = xToMetres(c.finishX);
        EXPECT_GE(finish, n.minFinish);
        EXPECT_LE(finish, n.maxFinish);
        for (const auto& x : e.info.m_entities) {
            ASSERT_GT(x.x, 0);
            // Keeps an entity's 80 pixel wide box inside the course, so the grind gate loop below
            // can index grindTops without a check of its own.
            ASSERT_LT(x.x + 80, c.width());
            if (x.type == 3) {
                // The gate box (x..x+80, y+94..y+174) is taken only while grinding through it.
                bool onRail = false;
                for (int px = x.x; px < x.x + 80 && !onRail; ++px)
                    for (int top : c.grindTops[px]) onRail |= top >= x.y + 94 && top <= x.y + 194;
                EXPECT_TRUE(onRail) << "grind gate at " << x.x << " has no rail through it";
                EXPECT_LT(x.x, c.finishX);
            }
            if (x.type == 2) {
                // Paid above the gate's top edge: that edge must be within a jump of the ground.
                int edge = x.y + 174, ground = c.floorAt(x.x + 35);
                EXPECT_GE(ground - edge, 80) << "gap gate at " << x.x << " pays for rolling through";
                EXPECT_LE(ground - edge, 200) << "gap gate at " << x.x << " is out of reach";
                EXPECT_LT(x.x, c.finishX);
            }
            if (x.type == 0) {
                int centre = x.y + 174;
                EXPECT_LT(centre, c.floorAt(x.x)) << "pickup at " << x.x << " is in the ground";
                // The reach is measured from the highest surface in the 900 pixels before the
                // pickup, rails included. If that is flat ground at 424, the centre may be at 254
                // or lower on the screen, which means a y of at least 80.
                EXPECT_GE(centre, c.highestSurface(x.x - 900, x.x) - 170) << "pickup at " << x.x << " is out of reach";
                EXPECT_LT(x.x, c.finishX);
            }
        }
    }
    // Hidden bonuses only where the progress remembers them.
    for (int n = 0; n <= 50; ++n)
        if (n != 5 && n != 15 && n != 30 && n != 39 && n != 44) {
            // For levels 1 to 50 the table above already demands this; the loop adds level 0,
            // which has no row there.
            EXPECT_EQ(count(*l[n], 19), 0) << "level " << n;
        }
}

TEST_F(WorldContent, LevelsPlaceTheirNamedFeatures) {
    auto w = loadWorld();
    auto l = levels();
    // Tells whether one of the given blocks is placed with its middle, 200 pixels from its left
    // edge, between the two distances. Further blocks of that kind elsewhere do not matter.
    auto blockAtMetres = [&](int level, std::set<int> ids, double from, double to) {
        Course c(*w, placedIds(*l[level]));
        for (size_t i = 0; i < c.ids.size(); ++i) {
            double m = xToMetres(c.blockX[i] + 200);
            if (ids.count(c.ids[i]) && m >= from && m <= to) return true;
        }
        return false;
    };
    struct Case {
        int level;
        std::set<int> blocks;
        double from, to;
        const char* what;
    };
    // Distances are in metres. Each row asks for at least one matching block, not for an exact
    // number.
    const std::vector<Case> cases = {
        {37, {97, 98, 99}, 330, 460, "helicopters towards the end"},
        {40, {97, 98, 99}, 425, 475, "the helicopter at 450 m"},
        {31, {97, 98, 99}, 0, 700, "helicopters to grind"},
        {46, {67, 68, 69, 70}, 385, 400, "floor spikes at 394 m"},
    };
    for (const Case& c : cases) EXPECT_TRUE(blockAtMetres(c.level, c.blocks, c.from, c.to)) << "level " << c.level << ": " << c.what;
    // Level 37's two helicopters both lie before the finish, in its last stretch.
    {
        Course c(*w, placedIds(*l[37]));
        int helis = 0;
        for (size_t i = 0; i < c.ids.size(); ++i)
            if (c.ids[i] >= 97 && c.ids[i] <= 99 && c.blockX[i] < c.finishX) {
                ++helis;
                // With a finish at 12000, each helicopter block must start beyond 9000.
                EXPECT_GT(c.blockX[i], c.finishX * 3 / 4);
            }
        EXPECT_EQ(helis, 2);
        for (int n = 1; n <= 50; ++n)
            if (n != 31 && n != 34 && n != 37 && n != 40) {
                Course other(*w, placedIds(*l[n]));
                // Level 34 is left out of this ban together with 31, 37 and 40, though no
                // helicopter is demanded of it in this test.
                for (int id : other.ids) EXPECT_FALSE(id >= 97 && id <= 99) << "helicopter in level " << n;
            }
    }
    // Level 39's uranium lies at about 250, 320, 390 and 480 m.
    {
        std::vector<double> at;
        for (const auto& x : l[39]->info.m_entities)
            if (x.type == 0) at.push_back(xToMetres(x.x));
        // Entities come in file order, so they are sorted to compare each with its expected
        // distance.
        std::sort(at.begin(), at.end());
        ASSERT_EQ(at.size(), 4u);
        const double want[4] = {250, 320, 390, 480};
        // The tolerance of 8 m is 480 pixels: the first one may lie from 242 to 258 m.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(at[i], want[i], 8) << i;
    }
}

// Levels that forbid pushing need downhill grinds (the only lasting source of
// speed besides landings); levels of one or two landings need rails from the
// first to the finish with gaps a pop can clear; some must never force a
// roll-off.
TEST_F(WorldContent, LevelsSuitTheirRules) {
    auto w = loadWorld();
    auto l = levels();
    auto courseOf = [&](int n) { return Course(*w, placedIds(*l[n])); };
    for (int n : {4, 7, 8, 9, 15, 18, 30, 34}) {
        SCOPED_TRACE("no-push level " + std::to_string(n));
        Course c = courseOf(n);
        // Columns where a rail top is one or two pixels lower than a top in the column before. On
        // a rail falling one pixel every two columns, every second column is listed.
        std::vector<int> downhill;
        for (int x = 1; x < c.finishX; ++x)
            for (int y : c.grindTops[x])
                for (int p : c.grindTops[x - 1])
                    if (y > p && y - p <= 2) downhill.push_back(x);
        ASSERT_FALSE(downhill.empty());
        EXPECT_LE(downhill.front(), 6000);
        // Two rails sloping in the same column list it twice, which adds a distance of 0 and
        // changes nothing. 5000 pixels are about 83 m.
        for (size_t i = 1; i < downhill.size(); ++i) EXPECT_LE(downhill[i] - downhill[i - 1], 5000) << "at " << downhill[i];
        EXPECT_LE(c.finishX - downhill.back(), 5000);
    }
    // Whole levels of one or two landings, and the stretches where no landing is allowed.
    struct Chain {
        int level;
        double from, to;  // metres; a negative start means from the first rail to the finish
    };
    // The first five rows cover a whole level. The last two cover a part of one: 330 to 380 m in
    // level 29 is x 20550 to 23550.
    for (const Chain& ch : {Chain{20, -1, 0}, Chain{37, -1, 0}, Chain{42, -1, 0}, Chain{44, -1, 0}, Chain{49, -1, 0},
                            Chain{29, 330, 380}, Chain{36, 320, 600}}) {
        SCOPED_TRACE("rail chain in level " + std::to_string(ch.level));
        Course c = courseOf(ch.level);
        int x0 = ch.from < 0 ? 0 : static_cast<int>(60 * ch.from + 750);
        int x1 = ch.from < 0 ? c.finishX : static_cast<int>(60 * ch.to + 750);
        int first = -1, last = -1;
        // For a part of a level the search begins 600 pixels early, so that a rail entered before
        // the stretch is seen. The check on first below then demands a rail at or before its
        // start.
        for (int x = x0 - (ch.from < 0 ? 0 : 600); x < x1; ++x)
            if (!c.grindTops[x].empty()) {
                if (first < 0) first = x;
                if (last >= 0) {
                    // Counts the distance between neighbouring columns that have any rail, at
                    // whatever height, so a change to a rail above or below is no gap.
                    EXPECT_LE(x - last, 420) << "no rail between " << last << " and " << x;
                }
                last = x;
            }
        ASSERT_GE(first, 0);
        // A whole level has 1600 pixels of flat run-up, so its first rail may come up to 800
        // pixels after that.
        EXPECT_LE(first, ch.from < 0 ? 2400 : x0);
        // The chain may end early, but by no more than 600 pixels before the finish or the end of
        // the stretch.
        EXPECT_LE(x1 - last, 600);
    }
    // Level 4's gap gate stands over its first flight with a handrail.
    {
        Course c = courseOf(4);
        int firstHandrail = -1;
        for (size_t i = 0; i < c.ids.size() && firstHandrail < 0; ++i)
            if (c.ids[i] >= 17 && c.ids[i] <= 24) firstHandrail = static_cast<int>(i);
        ASSERT_GE(firstHandrail, 0);
        // Stays -1 if the level has no gap gate. blockIndexAt then also gives -1, which cannot
        // equal the handrail's position, so the check fails as it should.
        int gate = -1;
        for (const auto& e : l[4]->info.m_entities)
            if (e.type == 2) gate = e.x;
        EXPECT_EQ(c.blockIndexAt(gate), firstHandrail);
    }
    for (int n : {1, 6, 8, 12, 19, 40}) {
        Course c = courseOf(n);
        // Drops after the finish are allowed, though the terrain rules keep the first 800 pixels
        // behind it flat.
        for (auto& d : c.descents) EXPECT_GT(d.first, c.finishX) << "level " << n << " drops at " << d.first;
    }
}

TEST_F(WorldContent, LessonsOfferTheirFeaturesAndTriggers) {
    auto w = loadWorld();
    auto t = lessons();
    for (size_t n = 0; n < t.size(); ++n) {
        SCOPED_TRACE("lesson " + std::to_string(n));
        Course c(*w, placedIds(*t[n]));
        std::set<int> types;
        for (const auto& e : t[n]->info.m_entities) {
            // Lessons use entity types 7 to 18, apart from the types allowed in career levels,
            // which are 0 to 5, 19 and 20.
            EXPECT_GE(e.type, 7);
            EXPECT_LE(e.type, 18);
            EXPECT_LT(e.x, c.finishX);
            // The box (x, y + 174), 100 high, lies where a rolling, grinding or jumping skater passes.
            int lift = c.floorAt(e.x) - (e.y + 174);
            EXPECT_GE(lift, 60) << "trigger " << e.type << " at " << e.x;
            EXPECT_LE(lift, 260) << "trigger " << e.type << " at " << e.x;
            types.insert(e.type);
        }
        // Grind spans: flat ones for lesson 3, sloped ones for lesson 4.
        int flatRails = 0, slopedRails = 0;
        bool inRail = false;
        for (int x = 0; x < c.finishX; ++x) {
            bool here = !c.grindTops[x].empty();
            if (here && !inRail) {
                // Looks at up to 200 pixels from where the rail begins and compares each column's
                // highest top with the first. A rail that starts to slope later than that is
                // counted as flat.
                bool sloped = false;
                for (int x2 = x; x2 < x + 200 && x2 < c.width() && !c.grindTops[x2].empty(); ++x2)
                    sloped |= c.grindTops[x2][0] != c.grindTops[x][0];
                (sloped ? slopedRails : flatRails)++;
            }
            // A rail is counted once, when it begins. Rails that follow without an empty column
            // between them count as one.
            inRail = here;
        }
        if (n == 3 || n == 5 || n == 6) {
            EXPECT_GE(flatRails, 3);
        }
        if (n == 4) {
            EXPECT_GE(slopedRails, 3);
        }
        if (n >= 1) {
            EXPECT_FALSE(types.empty()) << "no hint triggers";
        }
        // Where a lesson counts landings, nothing may force a roll-off.
        if (n <= 2 || n == 7) {
            // Stairs are allowed behind the finish, where landings no longer matter to the lesson.
            EXPECT_TRUE(c.descents.empty() || c.descents.front().first > c.finishX);
            EXPECT_TRUE(std::all_of(c.restTops.begin(), c.restTops.begin() + c.finishX,
                                    [](const std::vector<int>& tops) { return tops.empty(); }))
                << "a platform to roll off";
        }
        EXPECT_GT(xToMetres(c.finishX), 150) << "room for several tries";
    }
}

// ---------------------------------------------------------------------------
// Animations and the skater's sheets.

struct Anim {
    // One row of the animation table. duration is the stored value, not milliseconds, and row and
    // col give the first frame's cell on a sheet of 20 columns.
    std::string name;
    unsigned frames, duration, row, col;
    int looping;
};

TEST_F(WorldContent, AnimationsFitTheSheetAndTheGame) {
    auto s = load("media:/settings/AnimationData.ini");
    ASSERT_EQ(uintValue(*s, "animations.count"), 73u);
    std::vector<Anim> a;
    for (unsigned n = 0; n < 73; ++n) {
        Anim x;
        x.name = textValue(*s, key("animations.%03u", n, "animationName"));
        x.frames = uintValue(*s, key("animations.%03u", n, "maxFrames"));
        x.duration = uintValue(*s, key("animations.%03u", n, "frameDuration"));
        x.looping = intValue(*s, key("animations.%03u", n, "isLooping"));
        intValue(*s, key("animations.%03u", n, "oscillate"));
        x.row = uintValue(*s, key("animations.%03u", n, "frameRow"));
        x.col = uintValue(*s, key("animations.%03u", n, "frameCol"));
        a.push_back(x);
    }
    // Frame time in game frames: the data value x 0.75 ms, rounded up to 60 Hz frames.
    auto gameFrames = [](const Anim& x) { return static_cast<int>(std::ceil(static_cast<int>(x.duration * 0.75f) / (1000.0 / 60))); };
    // The run the skater loads with: cells 0-8, 60 ms, looping.
    EXPECT_EQ(a[0].frames, 9u);
    EXPECT_EQ(static_cast<int>(a[0].duration * 0.75f), 60);
    EXPECT_EQ(a[0].looping, 1);
    EXPECT_EQ(a[0].row, 0u);
    EXPECT_EQ(a[0].col, 0u);
    std::set<unsigned> cells;
    // Cells covered by the five loading-screen sprites listed in the sheet test below. Those start
    // 5 pixels down in a row of cells, so each touches two rows: the one at (1360, 565) lies in
    // column 17 of rows 7 and 8, which are cells 157 and 177.
    const std::set<unsigned> progress = {157, 158, 159, 160, 161, 177, 178, 179, 180, 181};
    for (unsigned n = 0; n < 73; ++n) {
        SCOPED_TRACE("animation " + std::to_string(n));
        const Anim& x = a[n];
        EXPECT_LE(x.name.size(), 22u);
        // A looping animation needs a second frame to show any movement.
        EXPECT_GE(x.frames, x.looping ? 2u : 1u);
        EXPECT_LE(x.col + x.frames, 20u) << "frames run off the row";
        EXPECT_LT(x.row, 31u);
        for (unsigned f = 0; f < x.frames; ++f) {
            unsigned cell = x.row * 20 + x.col + f;
            // insert reports false when the cell was already taken, so two animations sharing a
            // frame are caught at the second one.
            EXPECT_TRUE(cells.insert(cell).second) << "cell " << cell << " is used twice";
            EXPECT_FALSE(progress.count(cell)) << "cell " << cell << " holds a loading-screen sprite";
        }
        // Tricks must end before a flat ollie lands (about 47 frames in the air).
        if (n >= 19 && n <= 50) {
            // One frame is added to the length: 8 frames of 4 game frames each count as 9 * 4 =
            // 36, which fits; 10 frames would give 44 and fail.
            EXPECT_LE(static_cast<int>(x.frames + 1) * gameFrames(x), 40) << x.name;
        }
        if (n == 60 || n == 61) {
            EXPECT_LE(static_cast<int>(x.frames + 1) * gameFrames(x), 40);
        }
    }
    // Landings let a trick start from their third frame; end animations stop the run.
    for (unsigned n : {11u, 12u, 64u, 65u, 66u}) EXPECT_GE(a[n].frames, 3u) << n;
    for (unsigned n : {1u, 3u, 11u, 12u, 13u, 15u, 17u, 18u, 62u, 63u, 64u, 65u, 66u, 70u, 72u}) EXPECT_EQ(a[n].looping, 0) << n;
    EXPECT_GE(a[1].frames, 5u);
    EXPECT_GE(a[3].frames, 3u);
    // Names the challenge texts and the ticker rely on.
    const std::map<unsigned, std::string> named = {
        {6, "Five-0"}, {7, "Nosegrind"}, {8, "Bluntslide"}, {9, "Tailslide"}, {19, "Ollie"}, {20, "Frontside Shove-It"},
        {22, "Kickflip"}, {23, "Heelflip"}, {28, "Shove-It Flip"}, {29, "Frontside Flip"}, {30, "Backside Flip"},
        {31, "Hardflip"}, {34, "Varial Heelflip"}, {37, "Inward Heelflip"}, {40, "Frontside 360 Shove-It"},
        {41, "Backside 360 Shove-It"}, {42, "360 Flip"}, {43, "Impossible"}, {44, "Laserflip"}, {45, "Frontside Bigspin"},
        {46, "Backside Bigspin"}, {47, "Bigspin Flip"}, {48, "Bigspin Heel"}, {49, "360 Hardflip"},
        {50, "360 Inward Heelflip"}, {51, "Noseslide"}, {52, "Smith Grind"}, {54, "Boardslide"},
        {55, "Nosebluntslide"}, {57, "Crooked Grind"}, {61, "Frontside Spin"},
    };
    for (const auto& [id, name] : named) EXPECT_EQ(a[id].name, name) << id;
}

TEST_F(WorldContent, SkaterSheetsShowEveryFrameAndTheGrindContacts) {
    auto data = load("media:/settings/gamedata.ini");
    auto s = load("media:/settings/AnimationData.ini");
    // Grind animations and the rail contact row (80 + the grind's foot offset).
    // (Where a truck rides the rail it is the board's lowest point; slides rest on the deck.)
    const std::map<unsigned, int> contact = {{6, -4}, {7, -3}, {56, -4}, {57, -6}, {2, -1}};
    for (unsigned sheet = 0; sheet < 4; ++sheet) {
        std::string path = sheetPath(*data, sheet);
        SCOPED_TRACE(path);
        expectPresentLowerCase(path);
        EXPECT_EQ(uintValue(*data, key("spritesheets.%02u", sheet, "widthInSprites")), 20u);
        EXPECT_EQ(uintValue(*data, key("spritesheets.%02u", sheet, "heightInSprites")), 31u);
        Surface img = image(path);
        ASSERT_TRUE(img);
        // 20 cells of 80 pixels fill the width. The 31 rows take 2480 pixels of the height and
        // leave 20 unused below them.
        ASSERT_EQ(img->w, 1600);
        ASSERT_EQ(img->h, 2500) << "the loading screen reads this bitmap at fixed texture places";
        // A figure that reaches the first row of its cell has probably lost its top. Faint pixels
        // up to alpha 128 are ignored here and in the next helper.
        auto topRowClear = [&](unsigned cell) {
            int x0 = (cell % 20) * 80, y0 = (cell / 20) * 80;
            for (int x = 0; x < 80; ++x)
                if (alphaAt(img.get(), x0 + x, y0) > 128) return false;
            return true;
        };
        // Gives the last row with an opaque pixel, counted from the cell's top, or -1 if 150 or
        // fewer pixels are opaque. The rows are visited downwards, so the last one stored is the
        // lowest.
        auto lowestOpaqueRow = [&](unsigned cell) {
            int x0 = (cell % 20) * 80, y0 = (cell / 20) * 80, lowest = -1, opaque = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x)
                    if (alphaAt(img.get(), x0 + x, y0 + y) > 128) {
                        lowest = y;
                        ++opaque;
                    }
            return opaque > 150 ? lowest : -1;  // a legible figure, not a speck
        };
        for (unsigned n = 0; n < 73; ++n) {
            unsigned frames = uintValue(*s, key("animations.%03u", n, "maxFrames"));
            unsigned row = uintValue(*s, key("animations.%03u", n, "frameRow")), col = uintValue(*s, key("animations.%03u", n, "frameCol"));
            for (unsigned f = 0; f < frames; ++f) {
                int lowest = lowestOpaqueRow(row * 20 + col + f);
                EXPECT_TRUE(topRowClear(row * 20 + col + f)) << "animation " << n << " frame " << f << " is cut at the top";
                EXPECT_GE(lowest, 0) << "animation " << n << " frame " << f << " is empty";
                auto it = contact.find(n);
                if (it != contact.end()) {
                    EXPECT_NEAR(lowest, 80 + it->second, 1) << "animation " << n << " frame " << f;
                }
            }
        }
        if (sheet == 1) {
            // The loading screen's five progress sprites, read straight from this bitmap.
            const int spots[5][2] = {{1360, 565}, {1440, 565}, {1520, 565}, {0, 645}, {80, 645}};
            // One pixel in the middle of each 80 pixel sprite stands for the whole sprite.
            for (auto& p : spots) EXPECT_GT(alphaAt(img.get(), p[0] + 40, p[1] + 40), 200) << p[0] << "," << p[1];
        }
    }
}

// ---------------------------------------------------------------------------
// Tricks.

struct Trick {
    // The fields of a trick record that the tests compare. Others are read in loadTricks to prove
    // that they are there, then dropped.
    std::string name;
    unsigned animation, landDirection, length;
    float score;
    std::vector<int> digits;
};

// A field that cannot be read is recorded as a failure and keeps its default, and the record is
// still added. The result therefore has 52 entries and can be indexed by trick id.
std::vector<Trick> loadTricks(const Zx::Settings& s) {
    std::vector<Trick> out;
    char k[64];
    for (unsigned n = 0; n < 52; ++n) {
        Trick t;
        auto get = [&](const char* field) {
            // The buffer is shared by all calls, so a string of its own is returned; that copy
            // lives until the getValue call it is passed to has finished.
            std::snprintf(k, sizeof k, "tricks.%03u.%s", n, field);
            return std::string(k);
        };
        const char* name = nullptr;
        EXPECT_EQ(s.getValue(get("tricksName").c_str(), name), 1);
        t.name = name ? name : "";
        unsigned seq = 0, extra = 0, type = 0, sheet = 0;
        EXPECT_EQ(s.getUIntValue(get("animation").c_str(), t.animation, 0), 1);
        EXPECT_EQ(s.getFloatValue(get("scoreModifier").c_str(), t.score), 1);
        EXPECT_EQ(s.getUIntValue(get("landDirection").c_str(), t.landDirection, 0), 1);
        EXPECT_EQ(s.getUIntValue(get("type").c_str(), type, 0), 1);
        EXPECT_EQ(s.getUIntValue(get("thumbstickSequence").c_str(), seq, 0), 1);
        EXPECT_EQ(s.getUIntValue(get("sequenceLength").c_str(), t.length, 0), 1);
        EXPECT_EQ(s.getUIntValue(get("extraSpin").c_str(), extra, 0), 1);
        EXPECT_EQ(s.getUIntValue(get("spriteSheet").c_str(), sheet, 0), 1);
        // Tricks may name the four skater sheets 0 to 3, the ones the sheet test above examines.
        EXPECT_LE(sheet, 3u);
        // Uses the game's own conversion from the stored number to directions, so the test and the
        // game cannot read a sequence differently.
        t.digits = MyPsVitaGame::PlayerTrick::digits(seq);
        out.push_back(t);
    }
    return out;
}

// Our package's trick records as the game loads them (over the standard
// fixture), and the game's own stick detector matching a release of
// recorded directions against them.
class OurTricks : public ::testing::Test {
protected:
    void SetUp() override {
        // After a fatal failure in SetUp gtest does not run the test body, so the tests need not
        // check again that the package was loaded.
        ASSERT_TRUE(m_registry.mount(PlayHost::fixturePackage({}, {})));
        ASSERT_EQ(m_registry.captured(4), 1);
    }
    void TearDown() override { m_registry.reset(); }

    // Uses the record without a null check, so ask for ids known to be loaded.
    static const MyPsVitaGame::PlayerTrick& trick(unsigned id) {
        return *MyPsVitaGame::GameData::instance()->getTricks(id);
    }
    // The trick the stick's release selects after these directions, no shoulder held.
    static int released(const std::vector<int>& directions) {
        // Fills in the detector's recorded directions directly instead of moving a stick. The
        // detector is one shared object, so the list is emptied again or the next call would start
        // with leftovers.
        MyPsVitaGame::ThumbStickSequenceDetector* detector = MyPsVitaGame::ThumbStickSequenceDetector::instance();
        detector->m_sequence = directions;
        const int id = detector->checkForSequence();
        detector->m_sequence.clear();
        return id;
    }

private:
    ContentFixture::LoadedRegistry m_registry;
};

TEST_F(OurTricks, EveryStickTrickIsItsOwnSequence) {
    // The ids tried with no shoulder button held. Spins, grinds and the shoulder variants are
    // checked through their raw records in the last test.
    for (unsigned id : {35, 32, 31, 26, 25, 24, 23, 22, 19, 16, 13, 10, 5, 4, 3, 2, 1}) {
        ASSERT_NE(MyPsVitaGame::GameData::instance()->getTricks(id), nullptr) << id;
        const MyPsVitaGame::PlayerTrick& t = trick(id);
        SCOPED_TRACE(t.name);
        ASSERT_GE(t.sequenceLength, 1u);
        // The length is stored apart from the directions, so the two can disagree after an edit of
        // the data.
        ASSERT_EQ(t.thumbstickSequence.size(), t.sequenceLength);
        for (size_t i = 0; i < t.thumbstickSequence.size(); ++i) {
            EXPECT_GE(t.thumbstickSequence[i], 1);
            EXPECT_LE(t.thumbstickSequence[i], 4);
            if (i) {
                EXPECT_NE(t.thumbstickSequence[i], t.thumbstickSequence[i - 1]) << "a held direction counts once";
            }
        }
        // A round trip: a trick's own directions must select that trick. If two of these tricks
        // shared a sequence, the detector could return only one id and the other trick would fail
        // here.
        EXPECT_EQ(released(t.thumbstickSequence), (int)id);
        EXPECT_GT(t.scoreModifier, 0.0f);
    }
    // Tutorial: "Backside Shove-It = hold down, quarter circle right".
    EXPECT_EQ(released({2, 4}), 3);
    // The basic tricks (tutorial lesson 2 counts the others) are single directions.
    for (unsigned id : {1, 35, 4, 5}) EXPECT_EQ(trick(id).sequenceLength, 1u) << id;
    // Tip: Nosegrind shares the Kickflip's direction, Five-0 the Heelflip's.
    EXPECT_EQ(trick(37).thumbstickSequence[0], trick(4).thumbstickSequence[0]);
    EXPECT_EQ(trick(36).thumbstickSequence[0], trick(5).thumbstickSequence[0]);
}

TEST_F(WorldContent, TricksMatchTheTrickBookAndTheGrindChoice) {
    auto s = load("media:/settings/TricksData.ini");
    std::vector<Trick> t = loadTricks(*s);
    // Trick book rows: trick id and the animation its preview plays.
    const std::vector<std::pair<int, unsigned>> book = {
        {1, 19}, {4, 22}, {10, 28}, {13, 31}, {5, 23}, {16, 34}, {19, 37}, {6, 24}, {7, 25}, {11, 29},
        {12, 30}, {17, 35}, {18, 36}, {2, 20}, {22, 40}, {27, 45}, {3, 21}, {23, 41}, {28, 46}, {24, 42},
        {26, 44}, {25, 43}, {31, 49}, {32, 50}, {30, 48}, {29, 47}, {38, 9}, {39, 51}, {37, 7}, {36, 6},
        {43, 52}, {41, 53}, {40, 54}, {45, 57}, {42, 56}, {46, 8}, {47, 55}, {33, 60}, {34, 61}, {35, 19},
    };
    // The preview must play the same animation as the trick itself, or the book would show another
    // move.
    for (auto [id, anim] : book) EXPECT_EQ(t[id].animation, anim) << t[id].name;
    for (size_t id = 0; id < t.size(); ++id) {
        EXPECT_LE(t[id].name.size(), 22u) << id;
        // 73 is the number of animations that AnimationsFitTheSheetAndTheGame demands.
        EXPECT_LT(t[id].animation, 73u) << id;
    }
    // Spins turn the skater half a turn, so held spins alternate 60 and 61.
    EXPECT_EQ(t[33].landDirection, 1u);
    EXPECT_EQ(t[34].landDirection, 1u);
    // Spinning variants of the shoulder table turn the skater too.
    for (int id : {6, 7, 11, 12, 17, 18, 27, 28, 29, 30}) EXPECT_EQ(t[id].landDirection, 1u) << id;
    // Each shoulder set offers one grind per direction.
    for (std::vector<int> set : {std::vector<int>{36, 37, 38, 39}, {40, 41, 42, 43}, {44, 45, 46, 47}}) {
        std::set<int> first;
        for (int id : set) {
            ASSERT_FALSE(t[id].digits.empty());
            // A grind is chosen by the first direction alone. Four ids must fill a set of four
            // values, so a repeated direction leaves one out and the comparison below fails.
            first.insert(t[id].digits[0]);
            EXPECT_GT(t[id].score, 0.0f);
        }
        EXPECT_EQ(first, (std::set<int>{1, 2, 3, 4}));
    }
}

}  // namespace
