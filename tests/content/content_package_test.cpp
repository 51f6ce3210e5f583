// Reads the generated content package back through the game's own readers
// and checks what the loaders and the drawing code rely on: every key, every
// referenced file, the sheet grids the code indexes, font coverage, the sound
// table and decodable sounds, and reproducible output.
#include <gtest/gtest.h>

#include <physfs.h>
#include <picojson.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content_package_reader.h"
#include "game_harness.h"
#include "render_fixture.h"
#include "data/game_data.h"
#include "zx/input_manager.h"
#include "zx/ngs_config.h"

namespace {

using namespace ContentPackageReader;

class ContentPackage : public MountedPackage {
protected:
    struct Sheet {
        std::string path;
        unsigned cols, rows;
        int width, height;
    };
    // The listed sheets (all 138 by default) with their images' sizes.
    std::map<int, Sheet> loadSheets(std::vector<int> ids = {}) {
        if (ids.empty())
            for (int n = 0; n < 138; ++n) ids.push_back(n);
        auto data = load("media:/settings/gamedata.ini");
        std::map<int, Sheet> sheets;
        for (int n : ids) {
            Sheet s;
            std::string key = numberedKey("spritesheets.%02u.", n);
            s.path = sheetPath(*data, n);
            s.cols = uintValue(*data, key + "widthInSprites");
            s.rows = uintValue(*data, key + "heightInSprites");
            Surface img = image(s.path);
            s.width = img ? img->w : 0;
            s.height = img ? img->h : 0;
            sheets[n] = s;
        }
        return sheets;
    }
};

int visiblePixels(const SDL_Surface* s, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += alphaAt(s, x, y) > 0;
    return n;
}

std::string cellBytes(const SDL_Surface* s, int x0, int y0, int w, int h) {
    std::string bytes;
    for (int y = y0; y < y0 + h; ++y)
        bytes.append(static_cast<const char*>(s->pixels) + y * s->pitch + x0 * 4, w * 4);
    return bytes;
}

std::vector<int> fontCodes() {
    std::vector<int> codes;
    for (int c = 32; c <= 254; ++c)
        if (c < 127 || c >= 160) codes.push_back(c);
    return codes;
}

TEST_F(ContentPackage, EveryEntryIsLowerCase) {
    char** files = PHYSFS_enumerateFiles("");
    std::vector<std::string> pending;
    for (char** f = files; *f; ++f) pending.push_back(*f);
    PHYSFS_freeList(files);
    size_t count = 0;
    while (!pending.empty()) {
        std::string path = pending.back();
        pending.pop_back();
        for (char c : path) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << path;
        PHYSFS_Stat st;
        ASSERT_NE(PHYSFS_stat(path.c_str(), &st), 0) << path;
        if (st.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            char** sub = PHYSFS_enumerateFiles(path.c_str());
            for (char** f = sub; *f; ++f) pending.push_back(path + "/" + *f);
            PHYSFS_freeList(sub);
        } else {
            ++count;
        }
    }
    EXPECT_GT(count, 0u);
}

TEST_F(ContentPackage, SpriteSheetsLoadAndCutIntoWholeCells) {
    auto sheets = loadSheets();
    for (const auto& [id, s] : sheets) {
        ASSERT_GE(s.cols, 1u) << id;
        ASSERT_GE(s.rows, 1u) << id;
        EXPECT_GE(s.width / static_cast<int>(s.cols), 1) << "sheet " << id;
        EXPECT_GE(s.height / static_cast<int>(s.rows), 1) << "sheet " << id;
        // The skater sheets are 2500 px tall so that the loading screen's
        // progress sprites, read at fixed texture coordinates, land on whole
        // 80 px cells; their last 20 rows of pixels belong to no cell.
        if (id <= 3) continue;
        EXPECT_EQ(s.width % s.cols, 0u) << "sheet " << id << " width " << s.width << " / " << s.cols;
        EXPECT_EQ(s.height % s.rows, 0u) << "sheet " << id << " height " << s.height << " / " << s.rows;
    }
}

// Cells the game's code addresses by number on each sheet.
TEST_F(ContentPackage, SheetsHoldTheCellsTheCodeIndexes) {
    struct Need {
        int id;
        unsigned cols, rows;  // at least
    };
    const Need needs[] = {
        {0, 9, 1},   {1, 9, 1},   {2, 9, 1},   {3, 9, 1},  // the running animation is hard-wired to cells 0..8
        {4, 2, 1},   {5, 8, 1},   {6, 5, 5},   {8, 5, 1},   {10, 3, 11}, {11, 6, 1},  {13, 6, 1},  {15, 6, 1},
        {16, 6, 1},  {17, 6, 1},  {21, 2, 1},  {22, 2, 1},  {34, 7, 5},  {35, 4, 5},  {38, 13, 1}, {41, 4, 1},
        {42, 5, 5},  {61, 8, 1},  {62, 4, 1},  {63, 10, 1}, {64, 4, 4},  {65, 3, 5},  {67, 3, 1},  {70, 12, 1},
        {71, 6, 6},  {72, 7, 6},  {73, 6, 8},  {74, 3, 8},  {75, 6, 6},  {76, 5, 1},  {77, 1, 7},  {78, 2, 1},
        {92, 3, 8},  {93, 5, 5},  {104, 8, 1}, {105, 6, 1}, {108, 5, 5}, {109, 3, 8}, {111, 6, 1}, {112, 8, 1},
        {120, 5, 1}, {125, 3, 1}, {133, 6, 1}, {137, 6, 1},
    };
    auto sheets = loadSheets();
    for (const Need& n : needs) {
        EXPECT_GE(sheets[n.id].cols, n.cols) << "sheet " << n.id;
        EXPECT_GE(sheets[n.id].rows, n.rows) << "sheet " << n.id;
    }
}

// The ribbon is drawn as a 700 px window from its 64 px cell: only a
// repeating texture fills it.
TEST_F(ContentPackage, RibbonTextureRepeats) {
    auto data = load("media:/settings/gamedata.ini");
    unsigned repeat = 0;
    EXPECT_EQ(data->getUIntValue("spritesheets.55.xRepeat", repeat, 1), 1);
    EXPECT_NE(repeat, 0u);
}

// An icon is layered over the state picture of the same column, so it needs
// as many columns as the button sheet it sits on.
TEST_F(ContentPackage, IconSheetsMatchTheirButtonSheets) {
    const std::pair<int, std::vector<int>> overlays[] = {
        {11, {24, 25}},
        {13, {19, 26, 28, 29, 30, 31, 32, 46, 89, 115}},
        {111, {52, 81, 113, 114, 115, 116, 117, 127, 128}},
        {133, {134, 135, 136}},
        {137, {27, 33, 43, 79, 80, 82, 83, 84, 94, 101, 102, 118}},
    };
    std::vector<int> ids;
    for (const auto& [base, icons] : overlays) {
        ids.push_back(base);
        ids.insert(ids.end(), icons.begin(), icons.end());
    }
    auto sheets = loadSheets(ids);
    for (const auto& [base, icons] : overlays)
        for (int icon : icons) {
            EXPECT_EQ(sheets[icon].cols, sheets[base].cols) << "icon " << icon << " on " << base;
            // and it shows in every state
            Surface img = image(sheets[icon].path);
            ASSERT_TRUE(img);
            int cw = img->w / static_cast<int>(sheets[icon].cols);
            for (int c = 0; c < static_cast<int>(std::min(sheets[icon].cols, 8u)); ++c)
                EXPECT_GT(visiblePixels(img.get(), c * cw, 0, cw, img->h), 0) << "icon " << icon << " state " << c;
        }
}

// Every state picture of a button is drawn and differs from the others, so
// focus, hover, press, disabled and a switch's position can be told apart.
TEST_F(ContentPackage, ButtonStatePicturesDifferByState) {
    const std::pair<int, int> stateSheets[] = {{11, 6}, {13, 6}, {14, 6}, {15, 6}, {16, 6}, {17, 6}, {105, 6},
                                               {111, 6}, {133, 6}, {137, 6}, {61, 8}, {104, 8}};
    std::vector<int> ids;
    for (const auto& s : stateSheets) ids.push_back(s.first);
    auto sheets = loadSheets(ids);
    for (const auto& [id, states] : stateSheets) {
        ASSERT_GE(static_cast<int>(sheets[id].cols), states) << "sheet " << id;
        Surface img = image(sheets[id].path);
        ASSERT_TRUE(img);
        int cw = img->w / static_cast<int>(sheets[id].cols);
        std::vector<std::string> cells;
        for (int c = 0; c < states; ++c) {
            EXPECT_GT(visiblePixels(img.get(), c * cw, 0, cw, img->h), 0) << "sheet " << id << " state " << c;
            cells.push_back(cellBytes(img.get(), c * cw, 0, cw, img->h));
        }
        for (int a = 0; a < states; ++a)
            for (int b = a + 1; b < states; ++b)
                EXPECT_NE(cells[a], cells[b]) << "sheet " << id << " states " << a << " and " << b;
    }
}

// The interface centres captions at fixed points per state on the wide and
// tab buttons; the face must lie under each point and move with it.
TEST_F(ContentPackage, CaptionPointsLieOnTheButtonFace) {
    struct Point {
        int sheet, state, x, y;
        bool onFace;
    };
    const Point points[] = {
        {15, 0, 82, 18, true},   {15, 1, 92, 27, true},  {15, 2, 92, 27, true},  {15, 3, 93, 29, true},
        {15, 4, 82, 18, true},   {15, 5, 92, 27, true},  {16, 0, 82, 18, true},  {16, 3, 93, 29, true},
        {15, 0, 182, 56, false}, {15, 1, 3, 3, false},   {15, 3, 3, 3, false},
        {17, 0, 98, 47, true},   {17, 1, 119, 66, true}, {17, 2, 119, 66, true}, {17, 3, 124, 71, true},
        {17, 4, 129, 76, true},  {17, 5, 129, 76, true}, {17, 0, 220, 134, false}, {17, 4, 6, 6, false},
    };
    auto sheets = loadSheets({15, 16, 17});
    for (const Point& p : points) {
        Surface img = image(sheets[p.sheet].path);
        ASSERT_TRUE(img);
        int cw = img->w / static_cast<int>(sheets[p.sheet].cols);
        uint8_t a = alphaAt(img.get(), p.state * cw + p.x, p.y);
        if (p.onFace) EXPECT_EQ(a, 255) << "sheet " << p.sheet << " state " << p.state << " at " << p.x << "," << p.y;
        else EXPECT_EQ(a, 0) << "sheet " << p.sheet << " state " << p.state << " at " << p.x << "," << p.y;
    }
}

// Pieces the HUD repeats side by side must join without a visible edge: the
// label tab is laid into a band with overlaps and the pill discs overlap
// into a pill (opaque pixels of a row one colour), and the swatch rows are
// stretched from one cell (each row of cells one colour).
TEST_F(ContentPackage, RepeatedHudPiecesJoinWithoutSeams) {
    enum Rule { RowUniform, OpaqueRowUniform, CellRowUniform };
    const std::pair<int, Rule> cases[] = {{9, OpaqueRowUniform}, {8, OpaqueRowUniform}, {10, CellRowUniform}};
    auto sheets = loadSheets({8, 9, 10});
    for (const auto& [id, rule] : cases) {
        Surface img = image(sheets[id].path);
        ASSERT_TRUE(img);
        int cw = img->w / static_cast<int>(sheets[id].cols), ch = img->h / static_cast<int>(sheets[id].rows);
        auto pixel = [&](int x, int y) {
            return std::string(static_cast<const char*>(img->pixels) + y * img->pitch + x * 4, 4);
        };
        for (int y = 0; y < img->h; ++y) {
            int span = rule == RowUniform ? img->w : cw;
            for (int x0 = 0; x0 < img->w; x0 += span) {
                std::string first;
                for (int x = x0; x < x0 + span; ++x) {
                    if (rule == OpaqueRowUniform && alphaAt(img.get(), x, y) != 255) continue;
                    if (rule == CellRowUniform) {
                        // the whole row of cells takes the colour of its first cell
                        ASSERT_EQ(pixel(x, y), pixel(0, (y / ch) * ch)) << "sheet " << id << " at " << x << "," << y;
                        continue;
                    }
                    if (first.empty()) first = pixel(x, y);
                    ASSERT_EQ(pixel(x, y), first) << "sheet " << id << " at " << x << "," << y;
                }
            }
        }
    }
}

// The label tab's copies overlap by 8 pixels and the band's last copy may
// stand up to 8 pixels past the label's end, over the number's pill: the
// picture (48 x 24) is opaque up to column 39 and clear from column 40 on,
// from its top band row (2) to its bottom one (21), so inside the band the
// next copy covers the clear part and the band's end keeps off the number.
TEST_F(ContentPackage, LabelTabLeavesItsLastEightColumnsClear) {
    auto sheets = loadSheets({9});
    Surface img = image(sheets[9].path);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->w, 48);
    ASSERT_EQ(img->h, 24);
    for (int y = 2; y <= 21; ++y) {
        for (int x : {0, 20, 39})
            EXPECT_EQ(alphaAt(img.get(), x, y), 255) << "at " << x << "," << y;
        for (int x : {40, 44, 47})
            EXPECT_EQ(alphaAt(img.get(), x, y), 0) << "at " << x << "," << y;
    }
}

// The pill is drawn as squares of 1.8 x the text height, stepped 0.9 x the
// height from the text's left edge and hung 0.9 x the height above its top:
// only each picture's lower-left quarter falls on the number, so the band
// must fill that quarter and leave the rest clear, or the pill shows above
// and to the right of its number.
TEST_F(ContentPackage, PillPicturesCoverOnlyTheQuarterUnderTheNumber) {
    auto sheets = loadSheets({8});
    Surface img = image(sheets[8].path);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->w, 5 * 64);
    ASSERT_EQ(img->h, 64);
    struct Point { int x, y; bool covered; };
    const Point points[] = {{0, 32, true},  {31, 32, true},  {0, 63, true},   {31, 63, true}, {16, 48, true},
                            {32, 48, false}, {63, 63, false}, {16, 31, false}, {0, 0, false},  {48, 16, false}};
    for (int cell = 0; cell < 5; ++cell)
        for (const Point& p : points) {
            uint8_t a = alphaAt(img.get(), cell * 64 + p.x, p.y);
            if (p.covered) EXPECT_EQ(a, 255) << "pill " << cell << " at " << p.x << "," << p.y;
            else EXPECT_EQ(a, 0) << "pill " << cell << " at " << p.x << "," << p.y;
        }
}

// Only the sheets the game never draws share the one empty picture; every
// sheet a player can see (but the invisible button, 120) has its own
// picture, and something is drawn on it.
TEST_F(ContentPackage, EverySheetInUseHasAPictureOfItsOwn) {
    const std::set<int> unused = {7,  12, 18, 20, 39, 40, 44, 45, 47, 48, 49, 50, 51, 53, 54, 56,
                                  57, 60, 66, 85, 86, 87, 91, 96, 97, 98, 99, 100, 106, 107, 110};
    auto sheets = loadSheets();
    std::map<std::string, int> owner;
    for (const auto& [id, s] : sheets) {
        if (unused.count(id)) continue;
        auto [it, fresh] = owner.emplace(s.path, id);
        EXPECT_TRUE(fresh) << "sheets " << it->second << " and " << id << " share " << s.path;
        if (id == 120) continue;
        Surface img = image(s.path);
        ASSERT_TRUE(img) << s.path;
        EXPECT_GT(visiblePixels(img.get(), 0, 0, img->w, img->h), 0) << "sheet " << id << " is empty";
    }
    for (int id : unused) EXPECT_EQ(owner.count(sheets[id].path), 0u) << "unused sheet " << id << " shares a sheet in use";
}

TEST_F(ContentPackage, TransparentCellsStayTransparent) {
    auto sheets = loadSheets({72, 120});
    // The effect decal draws its cell 0 whenever it is idle; sheet 120 is an invisible button.
    for (int id : {72, 120}) {
        Surface img = image(sheets[id].path);
        ASSERT_TRUE(img);
        int cw = img->w / static_cast<int>(sheets[id].cols), ch = img->h / static_cast<int>(sheets[id].rows);
        int cells = id == 120 ? static_cast<int>(sheets[id].cols) : static_cast<int>(sheets[id].rows);
        for (int i = 0; i < cells; ++i) {
            int ox = id == 120 ? i * cw : 0, oy = id == 120 ? 0 : i * ch;
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x) ASSERT_EQ(alphaAt(img.get(), ox + x, oy + y), 0) << id << " cell " << i;
        }
    }
}

TEST_F(ContentPackage, ScrollMaskBackgroundIsTheMenuBackground) {
    auto sheets = loadSheets({88});
    Surface menu = image(sheets[88].path);
    Surface mask = image("media://spritesheets/guibackground.gxt");
    ASSERT_TRUE(menu && mask);
    ASSERT_EQ(menu->w, 960);
    ASSERT_EQ(menu->h, 544);
    ASSERT_EQ(mask->w, menu->w);
    ASSERT_EQ(mask->h, menu->h);
    for (int y = 0; y < menu->h; ++y)
        ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(menu->pixels) + y * menu->pitch,
                              static_cast<uint8_t*>(mask->pixels) + y * mask->pitch, menu->w * 4), 0)
            << "row " << y;
}

TEST_F(ContentPackage, StartUpPicturesHaveTheirDrawnSizes) {
    struct Picture {
        const char* path;
        int w, h;
    };
    const Picture pictures[] = {
        {"media:/spritesheets/Tarvenix.gxt", 719, 224},
        {"media:/spritesheets/loadingText.gxt", 412, 14},
        {"media:/splashes/splash0.png", 1920, 1088},
    };
    for (const Picture& p : pictures) {
        Surface img = image(p.path);
        ASSERT_TRUE(img) << p.path;
        EXPECT_EQ(img->w, p.w) << p.path;
        EXPECT_EQ(img->h, p.h) << p.path;
    }
    Surface keys = image("media://spritesheets/guikeyicons.gxt");
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->w % 10, 0);
    EXPECT_EQ(keys->h % 11, 0);
}

TEST_F(ContentPackage, TileSheetsCutIntoWholeTiles) {
    auto data = load("media:/settings/gamedata.ini");
    for (unsigned t = 0; t < 5; ++t) {
        std::string key = numberedKey("tilesheets.%02u.path", t);
        Surface img = image(textValue(*data, key));
        ASSERT_TRUE(img) << key;
        EXPECT_EQ(img->w % 20, 0) << key;
        EXPECT_EQ(img->h % 20, 0) << key;
        EXPECT_LE((img->w / 20) * (img->h / 20), 1600) << key;
    }
}

TEST_F(ContentPackage, BackgroundLayersCoverTheScreen) {
    auto data = load("media:/settings/backgroundSettings.ini");
    // Layer y offsets of the game; the look-ahead lifts every layer by up to 220.
    const int offsets[5][6] = {{0, 50, 35, 130, 90, 183}, {0, 176, 108, 83, 200, 141}, {0, 320, 304, 0, 250, 320},
                               {0, 123, 53, 50, 421, 200}, {0, 10, 150, 280, 282, 313}};
    for (unsigned i = 0; i < 30; ++i) {
        std::string key = numberedKey("background.%02u.filename", i);
        Surface img = image(textValue(*data, key));
        ASSERT_TRUE(img) << key;
        EXPECT_EQ(img->w, 960) << key;
        int themeIndex = static_cast<int>(i / 6), layer = static_cast<int>(i % 6);
        if (layer == 0) {
            EXPECT_GE(img->h, 544 + 220) << key;
        }
        if (themeIndex == 4 && layer == 5) {  // the neon city has no filler below its nearest layer
            EXPECT_GE(offsets[4][5] + img->h, 544 + 220) << key;
        }
    }
}

TEST_F(ContentPackage, FontsDefineEveryLatin1Glyph) {
    auto data = load("media:/settings/fontdata.ini");
    EXPECT_EQ(intValue(*data, "fonts.colors"), 8);
    char key[64];
    for (unsigned f = 0; f < 2; ++f) {
        std::snprintf(key, sizeof key, "fonts.%02u.", f);
        unsigned lineHeight = uintValue(*data, std::string(key) + "lineHeight");
        unsigned size = uintValue(*data, std::string(key) + "size");
        EXPECT_GE(lineHeight, size);
        std::vector<Surface> colours;
        for (unsigned k = 0; k < 8; ++k) {
            std::snprintf(key, sizeof key, "fonts.%02u.%02u.path", f, k);
            colours.push_back(image(textValue(*data, key)));
            ASSERT_TRUE(colours.back()) << key;
            EXPECT_EQ(colours.back()->w, colours[0]->w) << key;
            EXPECT_EQ(colours.back()->h, colours[0]->h) << key;
        }
        SDL_Surface* atlas = colours[0].get();
        for (int c : fontCodes()) {
            std::snprintf(key, sizeof key, "bitmapFont.%03u.%03u.", f, static_cast<unsigned>(c));
            std::string k(key);
            intValue(*data, k + "id");
            int x = intValue(*data, k + "x"), y = intValue(*data, k + "y");
            int w = intValue(*data, k + "width"), h = intValue(*data, k + "height");
            intValue(*data, k + "offsetX");
            intValue(*data, k + "offsetY");
            EXPECT_GT(intValue(*data, k + "advanceX"), 0) << k;
            ASSERT_GE(x, 0) << k;
            ASSERT_GE(y, 0) << k;
            ASSERT_LE(x + w, atlas->w) << k;
            ASSERT_LE(y + h, atlas->h) << k;
            // Blanks (space, no-break space, soft hyphen) may be empty; every other glyph shows ink.
            if (c == 32 || c == 160 || c == 173) continue;
            int ink = 0;
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) ink += alphaAt(atlas, xx, yy) > 128;
            EXPECT_GT(ink, 0) << "font " << f << " code " << c << " has no visible pixels";
        }
    }
}

TEST_F(ContentPackage, PatchFileNamesSheetsAndPlacesTilesInside) {
    auto sheets = loadSheets();
    std::map<std::string, const Sheet*> byPath;
    for (const auto& [id, s] : sheets) byPath[s.path] = &s;
    std::string json = read("media:/settings/spritesheetpatch.json");
    picojson::value doc;
    std::string err = picojson::parse(doc, json);
    ASSERT_EQ(err, "");
    ASSERT_TRUE(doc.is<picojson::object>());
    // Only these buttons have keyboard keys; any other name would paste "None".
    const std::set<std::string> bound = {"UP", "DOWN", "LEFT", "RIGHT", "CROSS", "L", "R"};
    size_t patches = 0;
    for (const auto& [path, list] : doc.get<picojson::object>()) {
        ASSERT_TRUE(byPath.count(path)) << path << " is not a sheet path";
        ASSERT_TRUE(list.is<picojson::array>()) << path;
        const Sheet& s = *byPath[path];
        for (const auto& p : list.get<picojson::array>()) {
            ASSERT_TRUE(p.is<picojson::array>());
            const auto& a = p.get<picojson::array>();
            ASSERT_EQ(a.size(), 3u);
            ASSERT_TRUE(a[0].is<std::string>() && a[1].is<double>() && a[2].is<double>());
            EXPECT_TRUE(bound.count(a[0].get<std::string>())) << a[0].get<std::string>();
            EXPECT_GE(a[1].get<double>(), 0);
            EXPECT_LT(a[1].get<double>(), s.width);
            EXPECT_GE(a[2].get<double>(), 0);
            EXPECT_LT(a[2].get<double>(), s.height);
            ++patches;
        }
    }
    EXPECT_GT(patches, 0u);
}

struct Decoded {
    size_t frames = 0;
    float peak = 0;
};

Decoded decode(const std::string& bytes, const std::string& name) {
    struct Reader {
        const std::string* data;
        size_t pos;
    } reader{&bytes, 0};
    ov_callbacks cb;
    cb.read_func = [](void* ptr, size_t size, size_t n, void* src) -> size_t {
        Reader* r = static_cast<Reader*>(src);
        size_t want = std::min(size * n, r->data->size() - r->pos);
        std::memcpy(ptr, r->data->data() + r->pos, want);
        r->pos += want;
        return want / size;
    };
    cb.seek_func = nullptr;
    cb.close_func = nullptr;
    cb.tell_func = nullptr;
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
        ADD_FAILURE() << name << " is not Ogg Vorbis";
        return {};
    }
    Decoded out;
    int channels = ov_info(&vf, -1)->channels;
    float** pcm;
    int section;
    for (long n; (n = ov_read_float(&vf, &pcm, 4096, &section)) != 0;) {
        if (n < 0) {
            ADD_FAILURE() << name << " has a corrupt stream";
            break;
        }
        for (int c = 0; c < channels; ++c)
            for (long i = 0; i < n; ++i) out.peak = std::max(out.peak, std::fabs(pcm[c][i]));
        out.frames += static_cast<size_t>(n);
    }
    ov_clear(&vf);
    return out;
}

std::string soundPath(std::string name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".at9") == 0) name.replace(name.size() - 4, 4, ".ogg");
    return name;
}

TEST_F(ContentPackage, EveryVoiceTrackAndLoopDecodes) {
    NgsConfig table;
    ConfigData* data = nullptr;
    testing::internal::CaptureStdout();
    int result = table.readConfigData(&data);
    std::string messages = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(messages, "") << "every line of the sound table must be accepted";
    std::vector<std::string> files;
    for (int i = 0; i < data->count; ++i) {
        EXPECT_EQ(data->records[i].format, NgsConfig::FORMAT_AT9) << "voice " << i;
        files.push_back(soundPath(data->records[i].fileName));
    }
    EXPECT_GE(files.size(), 245u) << "the game addresses voices up to 244";
    for (int i = 1; i <= 11; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "app0:/data/sfx/music/track%02d.ogg", i);
        files.push_back(name);
    }
    for (const char* stage : {"london", "arizona", "marseille", "moscow", "tokyo"})
        files.push_back(std::string("app0:/data/sfx/ambience/ambience_") + stage + "_lp.ogg");
    std::set<std::string> checked;
    for (const std::string& f : files) {
        if (!checked.insert(f).second) continue;
        Decoded d = decode(read(f), f);
        EXPECT_GT(d.frames, 0u) << f;
        EXPECT_GT(d.peak, 0.1f) << f << " is silent";
    }
}

TEST(ContentGenerator, SameSourcesGiveTheSameBytes) {
    TestSupport::TempDir dir;
    std::string out = dir.path() + "/pak0.pak";
    std::string command = "'" + TestSupport::buildDir() + "/tools/tarvenix_contentgen' '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string fresh = TestSupport::readFile(out), built = TestSupport::readFile(packagePath());
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == built) << "a second run of the generator wrote different bytes";
}

// The review picture is written where it is asked for, as a decodable PNG,
// and nothing else is written (above all no package).
TEST(ContentGenerator, TheContactSheetIsAPictureOnItsOwn) {
    TestSupport::TempDir dir;
    std::string out = dir.path() + "/contactsheet.png";
    std::string command = "'" + TestSupport::buildDir() + "/tools/tarvenix_contentgen' --contact-sheet '" + out + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    SDL_Surface* picture = IMG_Load(out.c_str());
    ASSERT_NE(picture, nullptr) << out << ": " << IMG_GetError();
    EXPECT_GT(picture->w, 960);
    EXPECT_GT(picture->h, 544);
    SDL_FreeSurface(picture);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"contactsheet.png"});
}

// Downloads and installs carry the whole package: it keeps under 60 MB.
TEST(ContentGenerator, ThePackageStaysUnderSixtyMegabytes) {
    std::string built = TestSupport::readFile(packagePath());
    ASSERT_FALSE(built.empty()) << packagePath();
    EXPECT_LT(built.size(), 60u * 1000 * 1000) << packagePath() << " has grown to " << built.size() << " bytes";
}

}  // namespace

namespace {

// The real start-up path: the registry loads the sprite sheets, then the four
// loading batches, from the generated package, with a window and GL context.
TEST(ContentLoad, TheRegistryLoadsEverythingWithoutAnErrorLine) {
    TestSupport::RenderFixture render;
    ASSERT_TRUE(render.started()) << "no window (run the tests under xvfb-run)";
    ASSERT_NE(PHYSFS_mount(packagePath().c_str(), nullptr, 1), 0) << packagePath();
    TestSupport::ScriptedInput input;
    Zx::InputManager::initialize(Zx::InputManager::InitParams());

    using MyPsVitaGame::GameData;
    int (GameData::*const batches[4])() = {&GameData::loadFirstBatch, &GameData::loadSecondBatch,
                                           &GameData::loadThirdBatch, &GameData::loadFourthBatch};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int started = GameData::initialize();
    int loaded[4] = {0, 0, 0, 0};
    for (int b = 0; b < 4 && started; ++b) loaded[b] = (GameData::instance()->*batches[b])();
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(started, 1) << err;
    for (int b = 0; b < 4; ++b) EXPECT_EQ(loaded[b], 1) << "batch " << b + 1 << ": " << err;
    EXPECT_EQ(err, "");
    for (const char* line : {"Spritesheets Loaded\n", "Tilesheets Loaded\n", "Blocks Loaded\n",
                             "Loaded Tricks Successfully\n"})
        EXPECT_NE(out.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << out;
    EXPECT_EQ(out.find("Error loading bitmap data"), std::string::npos) << out;

    GameData::shutdown();
    Zx::InputManager::shutdown();
}

}  // namespace
