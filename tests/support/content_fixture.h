/*
 * Builds a package in memory and loads the game's registry from it. standard() fills a Package
 * with key/value maps for the ini files and raw bytes for the rest; its numbers come from the
 * small formula functions here, so a test can compute the expected value instead of copying it.
 * Package::files() turns both parts into one file set, which LoadedRegistry::mount() hands to a
 * render fixture. After that loadUpTo() starts the registry and runs its batches in order, with
 * m_batchesRun remembering how far it got until reset().
 */
#pragma once
// A small but complete content package for the registry's tests: every data
// file with every key, tiny images, and level, block and entity lists whose
// numbers the tests read back. Tests change single keys or files before
// mounting it.

#include <cstdio>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <memory>

#include "game_harness.h"
#include "render_fixture.h"
#include "test_support.h"
#include "data/game_data.h"
#include "zx/input_manager.h"

namespace ContentFixture {

// A key holds one value, so assigning it again before files() is called replaces the standard one,
// and erasing it drops its line from the file.
typedef std::map<std::string, std::string> Ini;

// Package paths of the data files (the file layer lower-cases names).
const char* const GAMEDATA = "settings/gamedata.ini";
const char* const BACKGROUNDS = "settings/backgroundsettings.ini";
const char* const FONTS = "settings/fontdata.ini";
const char* const BLOCKS = "settings/blocksettings.ini";
const char* const TUTORIALS = "settings/tutlevelsettings.ini";
const char* const LEVELS = "settings/levelspotsettings.ini";
const char* const ANIMATIONS = "settings/animationdata.ini";
const char* const TRICKS = "settings/tricksdata.ini";
// This file and the key icons are stored in Package::raw; the .ini paths above are keys of
// Package::ini.
const char* const PATCHES = "settings/spritesheetpatch.json";
const char* const KEY_ICONS = "spritesheets/guikeyicons.png";

// Key-icon cells are 4 x 3 pixels; cell k is filled with keyColour(k).
const int ICON_W = 4;
const int ICON_H = 3;
// Cell 23 is (23, 177, 77). The sheet has 110 cells, so k stays at 109 or below and neither byte
// wraps.
inline TestSupport::Rgba keyColour(int k)
{
    return TestSupport::Rgba{(uint8_t)k, (uint8_t)(200 - k), 77, 255};
}

// Tile images: 0 fully opaque; 1 opaque only where x < 10 and y >= 5.
inline bool tileOneOpaque(int x, int y) { return x < 10 && y >= 5; }

// The probe block's tile at (row, col): image (row + col) % 3 - 1 (so -1, 0
// or 1) and type row * 20 + col, which names the tile.
inline int probeImage(int row, int col) { return (row + col) % 3 - 1; }
// Unique because col stays below 20: row 3, col 7 gives type 67, with image (3 + 7) % 3 - 1 = 0.
inline int probeType(int row, int col) { return row * 20 + col; }

// Block n advances 200 + n pixels, drops (n % 4) * 20 and starts (n % 5) * 10
// above the track; block 0 is 400 wide and flat. Odd blocks use the probe
// tiles, even ones a floor.
inline unsigned blockAdvance(unsigned n) { return n == 0 ? 400 : 200 + n; }
// Block 7 advances 207, drops (7 % 4) * 20 = 60 and has a reference offset of (7 % 5) * 10 = 20.
inline unsigned blockDrop(unsigned n) { return n == 0 ? 0 : (n % 4) * 20; }
inline int blockRef(unsigned n) { return n == 0 ? 0 : (int)(n % 5) * 10; }

// Gives 25 lines of 20 "image:type," entries. The floor version is -1:0 down to row 20, then 0:1
// from row 21 on. The longest entry, such as "-1:498,", fits the 16-byte buffer.
inline std::string tileFile(bool probe)
{
    std::string text;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 20; ++c) {
            char entry[16];
            if (probe)
                snprintf(entry, sizeof(entry), "%d:%d,", probeImage(r, c), probeType(r, c));
            else
                snprintf(entry, sizeof(entry), "%d:%d,", r >= 21 ? 0 : -1, r >= 21 ? 1 : 0);
            text += entry;
        }
        text += "\n";
    }
    return text;
}

// A format with a single number ignores b. The formats may hold only unsigned conversions, and a
// name longer than 63 characters would be cut.
inline std::string keyName(const char* fmt, unsigned a, unsigned b = 0)
{
    char name[64];
    snprintf(name, sizeof(name), fmt, a, b);
    return name;
}

// Paths are package-relative, without the media:/ prefix that the values inside the data files
// carry.
struct Package {
    std::map<std::string, Ini> ini;
    TestSupport::Files raw;

    // Builds a new set on each call, so the package can be changed and mounted again. A path
    // present in both maps gets the ini text, because that is written last.
    TestSupport::Files files() const
    {
        TestSupport::Files out = raw;
        for (const auto& file : ini) {
            std::string text;
            for (const auto& kv : file.second)
                text += kv.first + "=" + kv.second + "\n";
            out[file.first] = text;
        }
        return out;
    }
};

inline Package standard()
{
    using TestSupport::Rgba;
    Package p;
    Ini& game = p.ini[GAMEDATA];
    for (unsigned n = 0; n < 138; ++n) {
        // All 138 sheets share one 8 x 8 image, cut 2 x 2 into 4-pixel cells. The data names it
        // .gxt while the stored file is .png, here as for the other images, so the two must keep
        // the same folder and stem.
        game[keyName("spritesheets.%02u.path", n)] = "media:/sheets/cell.gxt";
        game[keyName("spritesheets.%02u.widthInSprites", n)] = "2";
        game[keyName("spritesheets.%02u.heightInSprites", n)] = "2";
    }
    for (unsigned t = 0; t < 5; ++t)
        game[keyName("tilesheets.%02u.path", t)] = "media:/tiles/tiles.gxt";
    p.raw["sheets/cell.png"] = TestSupport::makePng(8, 8, Rgba{10, 20, 30, 255});

    // Two 20 x 20 tiles side by side. Pixel (25, 7) is tile 1 at (5, 7) and opaque; (32, 7) is
    // tile 1 at x = 12 and transparent.
    std::vector<Rgba> tiles(40 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tiles[(size_t)(y * 40 + x)] =
                (x < 20 || tileOneOpaque(x - 20, y)) ? Rgba{90, 90, 90, 255} : Rgba{0, 0, 0, 0};
    p.raw["tiles/tiles.png"] = TestSupport::makePng(40, 20, tiles);

    Ini& bg = p.ini[BACKGROUNDS];
    for (unsigned i = 0; i < 30; ++i)
        bg[keyName("background.%02u.filename", i)] = "media:/bg/layer.gxt";
    p.raw["bg/layer.png"] = TestSupport::makePng(16, 8, Rgba{1, 2, 3, 255});

    Ini& fonts = p.ini[FONTS];
    fonts["fonts.colors"] = "8";
    const char* glyphKeys[8] = {"id", "x", "y", "width", "height", "offsetX", "offsetY", "advanceX"};
    for (unsigned f = 0; f < 2; ++f) {
        fonts[keyName("fonts.%02u.lineHeight", f)] = "20";
        fonts[keyName("fonts.%02u.size", f)] = f == 0 ? "32" : "24";
        for (unsigned c = 32; c < 255; ++c) {
            // Jumps over codes 127 to 159 inside the loop body, so 160 itself still gets its keys.
            // The glyphs are 32 to 126 and 160 to 254.
            if (c == 127)
                c = 160;
            // Only advanceX tells the fonts apart, 10 for font 0 and 11 for font 1; the other
            // fields are 1, id included.
            for (unsigned k = 0; k < 8; ++k)
                fonts[keyName("bitmapFont.%03u.%03u.", f, c) + glyphKeys[k]] = std::to_string(k == 7 ? 10 + f : 1);
        }
        // One path per colour, so this bound goes with the fonts.colors value above.
        for (unsigned k = 0; k < 8; ++k)
            fonts[keyName("fonts.%02u.%02u.path", f, k)] = "media:/fonts/font.gxt";
    }
    p.raw["fonts/font.png"] = TestSupport::makePng(16, 16, Rgba{255, 255, 255, 255});

    Ini& blocks = p.ini[BLOCKS];
    blocks["tileblocks.path"] = "media:/blocks/";
    for (unsigned n = 0; n < 145; ++n) {
        blocks[keyName("tileblocks.%03u.filename", n)] = n % 2 ? "probe.txt" : "floor.txt";
        blocks[keyName("tileblocks.%03u.offsetX", n)] = std::to_string(blockAdvance(n));
        blocks[keyName("tileblocks.%03u.offsetY", n)] = std::to_string(blockDrop(n));
        blocks[keyName("tileblocks.%03u.refPointOffset", n)] = std::to_string(blockRef(n));
        blocks[keyName("tileblocks.%03u.material", n)] = "12340";
    }
    p.raw["blocks/probe.txt"] = tileFile(true);
    p.raw["blocks/floor.txt"] = tileFile(false);

    // Levels 0..2: the same layout in the levels and the spots folder, except
    // that spot 1 lists other blocks.
    Ini& levels = p.ini[LEVELS];
    levels["levels.count"] = "3";
    levels["levels.path"] = "media:/levels/";
    levels["spots.path"] = "media:/spots/";
    // Each entry ends in a comma, the last one too. The second number of an entry stays within the
    // 145 blocks defined above.
    const char* lists[3] = {"0:0,0:0,", "0:3,0:7,0:9,", "0:1,0:2,0:3,0:4,"};
    for (unsigned n = 0; n < 3; ++n) {
        levels[keyName("levels.%03u.filename", n)] = keyName("l%03u.txt", n);
        levels[keyName("levels.%03u.entitiesFile", n)] = keyName("e%03u.txt", n);
        levels[keyName("levels.%03u.name", n)] = keyName("Level %u", n);
        levels[keyName("levels.%03u.numBlocks", n)] = n == 1 ? "2" : (n == 0 ? "2" : "4");
        p.raw[keyName("levels/l%03u.txt", n)] = lists[n];
        // A level has three entities and a spot just one, so the entity count shows which folder
        // was read.
        p.raw[keyName("levels/e%03u.txt", n)] = "0;500;300,1;0;200,X19;900;100,";
        p.raw[keyName("spots/l%03u.txt", n)] = n == 1 ? "0:5,0:11," : lists[n];
        p.raw[keyName("spots/e%03u.txt", n)] = "4;700;50,";
    }

    Ini& tut = p.ini[TUTORIALS];
    tut["levels.count"] = "2";
    tut["levels.path"] = "media:/tutorial/";
    // Both lessons share one layout and one entity file; only their names differ.
    for (unsigned n = 0; n < 2; ++n) {
        tut[keyName("levels.%03u.filename", n)] = "t.txt";
        tut[keyName("levels.%03u.entitiesFile", n)] = "te.txt";
        tut[keyName("levels.%03u.name", n)] = keyName("Lesson %u", n);
        tut[keyName("levels.%03u.numBlocks", n)] = "1";
    }
    p.raw["tutorial/t.txt"] = "0:2,";
    p.raw["tutorial/te.txt"] = "7;300;200,";

    Ini& anims = p.ini[ANIMATIONS];
    anims["animations.count"] = "3";
    for (unsigned n = 0; n < 3; ++n) {
        anims[keyName("animations.%03u.animationName", n)] = keyName("Anim %u", n);
        // Animation n has 4 + n frames and sits in row n, and only animation 1 loops.
        anims[keyName("animations.%03u.maxFrames", n)] = std::to_string(4 + n);
        anims[keyName("animations.%03u.frameDuration", n)] = "100";
        anims[keyName("animations.%03u.oscillate", n)] = "0";
        anims[keyName("animations.%03u.isLooping", n)] = n % 2 ? "1" : "0";
        anims[keyName("animations.%03u.frameRow", n)] = std::to_string(n);
        anims[keyName("animations.%03u.frameCol", n)] = "0";
    }

    Ini& tricks = p.ini[TRICKS];
    tricks["tricks.count"] = "2";
    for (unsigned n = 0; n < 2; ++n) {
        tricks[keyName("tricks.%03u.tricksName", n)] = keyName("Trick %u", n);
        // Trick n plays animation n + 1, which stays inside the three animations above; a third
        // trick would need a fourth animation.
        tricks[keyName("tricks.%03u.animation", n)] = std::to_string(n + 1);
        tricks[keyName("tricks.%03u.scoreModifier", n)] = "1.5";
        tricks[keyName("tricks.%03u.landDirection", n)] = "1";
        tricks[keyName("tricks.%03u.type", n)] = "0";
        tricks[keyName("tricks.%03u.thumbstickSequence", n)] = "1342";
        // Must match the number of digits in thumbstickSequence.
        tricks[keyName("tricks.%03u.sequenceLength", n)] = "4";
        tricks[keyName("tricks.%03u.extraSpin", n)] = "0";
        tricks[keyName("tricks.%03u.spriteSheet", n)] = "1";
    }

    p.raw[PATCHES] = "{}";
    // Ten columns by eleven rows of cells, 40 x 33 pixels. Pixel (13, 7) falls in row 2, column 3,
    // so it takes keyColour(23).
    std::vector<Rgba> icons(10 * ICON_W * 11 * ICON_H);
    for (int y = 0; y < 11 * ICON_H; ++y)
        for (int x = 0; x < 10 * ICON_W; ++x)
            icons[(size_t)(y * 10 * ICON_W + x)] = keyColour((y / ICON_H) * 10 + x / ICON_W);
    p.raw[KEY_ICONS] = TestSupport::makePng(10 * ICON_W, 11 * ICON_H, icons);
    return p;
}

// The package mounted with a running renderer and input layer, and the
// registry loaded from it step by step.
class LoadedRegistry {
public:
    ~LoadedRegistry() { reset(); }

    // False when no renderer could start.
    bool mount(const Package& package)
    {
        // Lets one object mount several packages in turn, each starting again from the first
        // batch.
        reset();
        m_render.reset(new TestSupport::RenderFixture(package.files()));
        Zx::InputManager::initialize(Zx::InputManager::InitParams());
        return m_render->started();
    }

    // Takes things down in the reverse order of mount(), so the registry and the input layer shut
    // down while the render fixture still exists. It also runs before the first mount and again on
    // destruction, so it has to work when nothing was started.
    void reset()
    {
        m_batchesRun = 0;
        MyPsVitaGame::GameData::shutdown();
        Zx::InputManager::shutdown();
        m_render.reset();
    }

    // Start-up, then the batches up to last not run yet; the result of the
    // last step run.
    int loadUpTo(int last)
    {
        typedef MyPsVitaGame::GameData Data;
        if (!Data::initialize())
            return 0;
        int result = 1;
        // After loadUpTo(2), loadUpTo(3) runs only the third batch. Values of last above 4 act as
        // 4, and with no batch left the result stays 1.
        for (int b = m_batchesRun; b < last && b < 4; ++b) {
            Data* data = Data::instance();
            result = b == 0 ? data->loadFirstBatch()
                            : b == 1 ? data->loadSecondBatch() : b == 2 ? data->loadThirdBatch() : data->loadFourthBatch();
            // Counted whatever the result, so a batch that failed is not retried before the next
            // reset(), and the loop goes on to the batches after it.
            m_batchesRun = b + 1;
        }
        return result;
    }

    // loadUpTo with standard output and error kept in out and err.
    int captured(int last)
    {
        // GoogleTest allows one capture per stream at a time, so callers must not already be
        // capturing either one.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int result = loadUpTo(last);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return result;
    }

    MyPsVitaGame::GameData* data() const { return MyPsVitaGame::GameData::instance(); }

    TestSupport::ScriptedInput input;
    // Overwritten by each captured() call but left alone by reset(), so the text can still be read
    // after the registry is gone.
    std::string out;
    std::string err;

private:
    std::unique_ptr<TestSupport::RenderFixture> m_render;
    // Index of the next batch to run, 0 to 4.
    int m_batchesRun = 0;
};

// An empty part counts as contained in any text.
inline bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace ContentFixture
