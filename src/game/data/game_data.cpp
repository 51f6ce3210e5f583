/*
 * Reads the settings files and builds the registry of sheets, fonts, backgrounds, blocks, levels,
 * animations and tricks that other code fetches through getters. initializeInternal prepares the
 * key icons, patch tiles and sprite sheets; four batches fill the other tables, the third relying
 * on the blocks of the second. The loaders read through EntryKeys, return 0 at a bad key, and
 * store an object in its table before filling it, so shutdown still reaches it after a failure.
 * Shutdown empties the tables but keeps their objects alive. Buttons are numbered by bit index,
 * which also numbers the key icons and patch tiles.
 */
#include "game_data.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "LevelInfo.h"
#include "app/ConfigManager.h"
#include "skater/PlayerTrick.h"
#include "ui/GUITools.h"
#include "world/Animation.h"
#include "zx/bitmap.h"
#include "zx/bitmap_font.h"
#include "zx/common.h"
#include "zx/file.h"
#include "zx/file_rwops.h"
#include "zx/settings.h"
#include "zx/singleton.h"
#include "zx/spritesheet.h"
#include "zx/tiled_block.h"
#include "zx/tilesheet.h"

namespace MyPsVitaGame {

GameData* GameData::s_pInstance = nullptr;

const int GameData::DAILY_GRIND_LEVEL_INDEXES[51] = {
    42, 5,  19, 36, 40, 10, 28, 33, 45, 12, 46, 23, 6,  38, 15, 30, 9,  5,  1,  13, 4,  24, 32, 44, 3, 18,
    37, 27, 16, 8,  47, 41, 14, 35, 49, 25, 7,  11, 22, 39, 48, 29, 34, 50, 20, 2,  17, 26, 43, 21, 31};

namespace {

const char* const GAMEDATA_FILE = "media:/settings/gamedata.ini";
const char* const BACKGROUND_FILE = "media:/settings/backgroundSettings.ini";
const char* const FONT_FILE = "media:/settings/fontdata.ini";
const char* const BLOCK_FILE = "media:/settings/blockSettings.ini";
const char* const TUTORIAL_FILE = "media:/settings/tutLevelSettings.ini";
const char* const LEVEL_SPOT_FILE = "media:/settings/levelSpotSettings.ini";
const char* const ANIMATION_FILE = "media:/settings/AnimationData.ini";
const char* const TRICK_FILE = "media:/settings/TricksData.ini";
const char* const PATCH_FILE = "media:/settings/spritesheetpatch.json";
const char* const KEY_ICON_FILE = "media://spritesheets/guikeyicons.gxt";

const unsigned KEY_ICON_COLUMNS = 10;
const unsigned KEY_ICON_ROWS = 11;
const unsigned MAX_BLOCK_ADVANCE = 400;  // 20 columns of 20 pixels

// The order is part of the patch format's meaning: a name's position is the bit index of its
// button, and generatePatchTiles stores the tile for button 1 << i at i. Moving a name would paste
// another button's picture.
const char* const BUTTON_NAMES[] = {"UP", "DOWN",   "LEFT",  "RIGHT", "CROSS", "CIRCLE", "TRIANGLE",
                                    "SQUARE", "L", "R", "SELECT", "START", "L2", "R2"};

// Sheets drawn pixel for pixel.
bool isNearestSheet(unsigned n)
{
    // Loaded with filter 0, where the other sprite sheets get 1. Sheet 65 is the one LevelPlayed
    // takes its filler sprites from.
    return n <= 3 || n == 10 || n == 65;
}

// Numbers read from the data files, kept to what their use can take: level
// positions add block advances up as floats turned into unsigned pixels, font
// metrics go through int, scores through the combo arithmetic.
const long long MAX_BLOCK_OFFSET = 10000;
const long long MAX_FONT_METRIC = 1024;
const long long MAX_GLYPH_PIXELS = 16384;
const double MAX_SCORE_MODIFIER = 1000.0;
const double MAX_PATCH_POINT = 16384.0;

// A number from a data file outside the range its use can take: one line
// naming the file and key, and the loader stops as for a key that is missing.
bool inRange(const Zx::Settings& settings, const char* name, double value, double min, double max)
{
    // Testing for what is accepted also rejects a NaN, which fails both comparisons and falls
    // through to the message.
    if (value >= min && value <= max)
        return true;
    fprintf(stderr, "Setting %s of %s is %.17g, outside %.17g..%.17g\n", name, settings.getPath(), value, min, max);
    return false;
}

// Reads the keys of one numbered entry ("animations.%03u." and a field
// name); after the first key that fails it reads no more, so the reader's
// line names that key and the loader stops there.
class EntryKeys {
public:
    // The prefix is formatted once: "animations.%03u." with 7 becomes "animations.007.", and a
    // format with one number ignores b. Only a reference to the settings is kept, so they must
    // outlive this object.
    EntryKeys(const Zx::Settings& settings, const char* prefixFormat, unsigned a = 0, unsigned b = 0)
        : m_settings(settings), m_ok(true)
    {
        snprintf(m_prefix, sizeof(m_prefix), prefixFormat, a, b);
    }

    EntryKeys& text(const char* field, const char*& value)
    {
        // Once m_ok is false the && skips the lookup, so the remaining fields of a chain keep what
        // the caller put in them. Values may be used only after ok() has answered true.
        m_ok = m_ok && m_settings.getValue(name(field), value);
        return *this;
    }
    EntryKeys& integer(const char* field, int& value, long long min = INT_MIN, long long max = INT_MAX)
    {
        // The range is compared in double, which holds each 32-bit integer exactly, so the limits
        // INT_MIN and INT_MAX are not blurred by rounding.
        m_ok = m_ok && m_settings.getIntValue(name(field), value) &&
               inRange(m_settings, name(field), value, (double)min, (double)max);
        return *this;
    }
    EntryKeys& uinteger(const char* field, unsigned& value, long long max = UINT_MAX)
    {
        // The limit is needed where the value is later cast to int: the default lets through
        // anything an unsigned can hold.
        m_ok = m_ok && m_settings.getUIntValue(name(field), value, 0) &&
               inRange(m_settings, name(field), value, 0.0, (double)max);
        return *this;
    }
    EntryKeys& real(const char* field, float& value, double min, double max)
    {
        m_ok = m_ok && m_settings.getFloatValue(name(field), value) &&
               inRange(m_settings, name(field), value, min, max);
        return *this;
    }
    // Optional: a missing key is quiet and reads as 0.
    unsigned optional(const char* field) const
    {
        // Leaves m_ok alone, so a missing optional key cannot stop the loader or block the fields
        // read after it.
        unsigned value = 0;
        return m_settings.getUIntValue(name(field), value, 1) ? value : 0;
    }
    bool ok() const { return m_ok; }

private:
    const char* name(const char* field) const
    {
        // One buffer serves each lookup, so the returned pointer is good only until the next call.
        // It is mutable because the const method optional builds names too.
        m_name.assign(m_prefix).append(field);
        return m_name.c_str();
    }

    const Zx::Settings& m_settings;
    bool m_ok;
    char m_prefix[64];
    mutable std::string m_name;
};

// A record count of a data file; it must fit its table.
bool readCount(const Zx::Settings& settings, const char* name, unsigned capacity, unsigned& count)
{
    // The capacity itself is allowed, since a count of N fills the entries 0..N-1.
    return settings.getUIntValue(name, count, 0) && inRange(settings, name, count, 0.0, capacity);
}

std::string joinPath(const char* prefix, const char* name)
{
    // No separator is added between the parts, so the prefix from the settings file has to end
    // with its own. The cut below leaves one character of MAX_PATH_LENGTH for the terminating
    // zero.
    std::string path = std::string(prefix) + name;
    if (path.size() >= Zx::File::MAX_PATH_LENGTH)
        path.resize(Zx::File::MAX_PATH_LENGTH - 1);
    return path;
}

void setRepeat(GLenum axis)
{
    // Changes whichever texture is bound at the moment, so it has to follow a successful load
    // directly, before anything else binds a texture.
    glTexParameteri(GL_TEXTURE_2D, axis, GL_REPEAT);
}

// Objects of a registry that was shut down: they stay alive (and reachable)
// until the process ends, as pointers to them may still be held.
std::vector<const void*>& keptObjects()
{
    // The vector is allocated and not deleted, so it has no destructor that runs at exit and would
    // drop the pointers while other static objects are still being destroyed.
    static std::vector<const void*>* s_kept = new std::vector<const void*>();
    return *s_kept;
}

// Takes the table by reference to array, so its length comes from the type and a plain pointer
// does not compile. Afterwards the entries are null, which the getters pass on as not loaded.
template <class T, size_t N>
void keepAndClear(T* (&table)[N])
{
    for (T*& p : table) {
        if (p)
            keptObjects().push_back(p);
        p = nullptr;
    }
}

const Zx::Spritesheet* lookupSpritesheet(unsigned id)
{
    // The instance is looked up on each call rather than remembered, so after shutdown the
    // interface code gets null instead of a pointer into a deleted registry.
    GameData* data = GameData::instance();
    return data ? data->getSpritesheet((GameData::Spritesheets)id) : nullptr;
}

const Zx::BitmapFont* lookupFont(unsigned id)
{
    GameData* data = GameData::instance();
    return data ? data->getFont((GameData::Font)id) : nullptr;
}

// The patches the patch file lists for a sheet path, or null when none of its
// entries is usable.
Zx::BitmapPatchInfo* getPatchInfo(const char* path, picojson::value& config, std::vector<SDL_Surface*>& tiles)
{
    // The config is not an object when the patch file could not be opened or parsed; the sheets
    // then load without patches.
    if (!path || !config.is<picojson::object>())
        return nullptr;
    const picojson::object& sheets = config.get<picojson::object>();
    const auto member = sheets.find(path);
    if (member == sheets.end() || !member->second.is<picojson::array>())
        return nullptr;
    std::vector<Zx::BitmapPatch> patches;
    for (const picojson::value& entry : member->second.get<picojson::array>()) {
        if (!entry.is<picojson::array>())
            continue;
        const picojson::array& fields = entry.get<picojson::array>();
        // A usable entry is exactly a name and two numbers, such as ["CROSS", 12, 34]. Other
        // shapes are skipped without a message, and so are unknown button names.
        if (fields.size() != 3 || !fields[0].is<std::string>() || !fields[1].is<double>() || !fields[2].is<double>())
            continue;
        // The result doubles as the index into the patch tiles: "CROSS" gives 4, and tile 4 is
        // made for button 1 << 4.
        const int button = Zx::InputManager::getButtonIndex(fields[0].get<std::string>());
        if (button < 0)
            continue;
        const double x = fields[1].get<double>();
        const double y = fields[2].get<double>();
        // Pasting works in int pixels; a point beyond any picture is left out.
        if (!(std::fabs(x) <= MAX_PATCH_POINT && std::fabs(y) <= MAX_PATCH_POINT)) {
            fprintf(stderr, "%s: the point (%g, %g) of %s under %s is outside -%g..%g, it is left out\n", PATCH_FILE,
                    x, y, fields[0].get<std::string>().c_str(), path, MAX_PATCH_POINT, MAX_PATCH_POINT);
            continue;
        }
        patches.push_back(Zx::BitmapPatch{button, (float)x, (float)y});
    }
    if (patches.empty())
        return nullptr;
    // The caller owns the result and has to delete it, as loadSpritesheetData does after handing
    // it to the bitmap.
    Zx::BitmapPatchInfo* info = new Zx::BitmapPatchInfo(patches, tiles);
    info->path = path;
    return info;
}

}  // namespace

GameData::GameData() : m_pKeyIconSheet(nullptr)
{
    // The sizeof here is the size of a whole table because the members are arrays. Null means not
    // loaded to the getters, to checkBlockTiles and to keepAndClear, so the tables must be cleared
    // before anything can fail.
    memset(m_fonts, 0, sizeof(m_fonts));
    memset(m_tilesheets, 0, sizeof(m_tilesheets));
    memset(m_flatBlocks, 0, sizeof(m_flatBlocks));
    memset(m_spritesheets, 0, sizeof(m_spritesheets));
    memset(m_backgrounds, 0, sizeof(m_backgrounds));
    memset(m_animations, 0, sizeof(m_animations));
    memset(m_tricks, 0, sizeof(m_tricks));
    memset(m_levels, 0, sizeof(m_levels));
    memset(m_spots, 0, sizeof(m_spots));
    memset(m_tutorialLevels, 0, sizeof(m_tutorialLevels));
}

// Releases nothing itself; shutdown runs shutdownInternal first, and deleting the registry without
// that step would lose the objects in its tables.
GameData::~GameData() {}

int GameData::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new GameData(); }, &GameData::initializeInternal,
                               &GameData::shutdown)
               ? 1
               : 0;
}

int GameData::initializeInternal()
{
    // The order matters from here on: the patch tiles are cut from the key icons, and the sprite
    // sheets need both the tiles and the patch config. Failures of the icons and the config are
    // let pass; only the main settings file and the sheets decide the result.
    setUiAssetLookup(UiAssetLookup{&lookupSpritesheet, &lookupFont});
    loadKeyIcons();
    generatePatchTiles();
    loadSpritesheetPatchConfig();
    Zx::Settings settings;
    if (!settings.load(GAMEDATA_FILE))
        return 0;
    return loadSpritesheetData(settings);
}

void GameData::shutdown()
{
    // A repeated call, or one before initialize, finds no instance and returns.
    if (!s_pInstance)
        return;
    s_pInstance->shutdownInternal();
    delete s_pInstance;
    s_pInstance = nullptr;
}

void GameData::shutdownInternal()
{
    keepAndClear(m_fonts);
    keepAndClear(m_tilesheets);
    keepAndClear(m_flatBlocks);
    keepAndClear(m_spritesheets);
    keepAndClear(m_backgrounds);
    keepAndClear(m_animations);
    keepAndClear(m_tricks);
    keepAndClear(m_levels);
    keepAndClear(m_spots);
    keepAndClear(m_tutorialLevels);
    // Unlike the table objects above, the icon sheet, patch tiles and icon bitmaps are really
    // freed, so a pointer from getKeyIcon must not be used after shutdown.
    if (m_pKeyIconSheet)
        SDL_FreeSurface(m_pKeyIconSheet);
    m_pKeyIconSheet = nullptr;
    freePatchTiles();
    for (Zx::Bitmap* icon : m_keyIcons)
        delete icon;
    m_keyIcons.clear();
}

// ---- batches

namespace {

// Loads each file into its own reader, in order; false at the first failure.
template <size_t N>
bool loadAll(Zx::Settings (&settings)[N], const char* const (&files)[N])
{
    // Both arrays share N, so a list of files that does not match its readers fails to compile.
    // Readers after a failed file stay unloaded, which is why the batches return before using any.
    for (size_t i = 0; i < N; ++i) {
        if (!settings[i].load(files[i]))
            return false;
    }
    return true;
}

}  // namespace

int GameData::loadFirstBatch()
{
    Zx::Settings settings[1];
    const char* const files[1] = {BACKGROUND_FILE};
    if (!loadAll(settings, files))
        return 0;
    return loadBackgroundData(settings[0]);
}

int GameData::loadSecondBatch()
{
    Zx::Settings settings[2];
    const char* const files[2] = {FONT_FILE, BLOCK_FILE};
    if (!loadAll(settings, files))
        return 0;
    // The && stops at the first failure: if the fonts fail, no block is loaded and the batch
    // returns 0.
    return loadFontData(settings[0]) && loadBlockData(settings[1]) ? 1 : 0;
}

int GameData::loadThirdBatch()
{
    Zx::Settings settings[3];
    const char* const files[3] = {GAMEDATA_FILE, TUTORIAL_FILE, LEVEL_SPOT_FILE};
    if (!loadAll(settings, files))
        return 0;
    if (!loadTilesheetData(settings[0]))
        return 0;
    // Needs the tile sheets just loaded and the blocks of loadSecondBatch. If the third batch ran
    // first, the block table would still be null and no tile would be checked.
    checkBlockTiles();
    // Levels and spots come from the same file and the same numbered entries. Only the path prefix
    // differs, so level n and spot n share a name and a block count but read different files.
    return loadLevelData(settings[1], m_tutorialLevels, TUTORIAL_LEVEL_COUNT, false) &&
                   loadLevelData(settings[2], m_levels, LEVEL_COUNT, false) &&
                   loadLevelData(settings[2], m_spots, LEVEL_COUNT, true)
               ? 1
               : 0;
}

int GameData::loadFourthBatch()
{
    Zx::Settings settings[2];
    const char* const files[2] = {ANIMATION_FILE, TRICK_FILE};
    if (!loadAll(settings, files))
        return 0;
    return loadAnimationData(settings[0]) && loadTrickData(settings[1]) ? 1 : 0;
}

// ---- loaders

int GameData::loadSpritesheetData(const Zx::Settings& settings)
{
    // Several sheets name one picture (a blank one, most of all): it is read
    // and decoded once, and each further sheet gets a texture of its own made
    // from those pixels. Patched pictures are not shared: their patches differ.
    std::map<std::string, const Zx::Bitmap*> unpatched;
    // A missing key ends the load with 0, while a picture that cannot be read only leaves its own
    // entry null and the loop goes on.
    for (unsigned n = 0; n < SPRITESHEET_COUNT; ++n) {
        EntryKeys keys(settings, "spritesheets.%02u.", n);
        const char* path = nullptr;
        if (!keys.text("path", path).ok())
            return 0;
        const int filter = isNearestSheet(n) ? 0 : 1;
        Zx::Bitmap* bitmap = new Zx::Bitmap();
        bool patched = false;
        // The patches are handed over before load is called, as the picture has to know them by
        // the time it is read.
        if (Zx::BitmapPatchInfo* patches = getPatchInfo(path, m_spritesheetPatchConfig, m_patchTiles)) {
            bitmap->setPatchInfo(patches);
            delete patches;
            patched = true;
        }
        // A patched sheet neither takes pixels from the map nor adds its own, so a later sheet
        // with the same path cannot pick up a picture with buttons pasted in.
        const auto earlier = patched ? unpatched.end() : unpatched.find(path);
        const int loaded = earlier != unpatched.end() ? bitmap->load(*earlier->second, filter) : bitmap->load(path, filter);
        if (!loaded) {
            delete bitmap;
            // The loop carries on without a bitmap to read the remaining keys, so a missing sprite
            // count stops the loader even for a sheet that has no picture.
            bitmap = nullptr;
        } else if (!patched && earlier == unpatched.end()) {
            // Only pictures that loaded are remembered, so after a failure the next sheet naming
            // the same path tries the file again.
            unpatched[path] = bitmap;
        }
        // The texture just loaded is still bound.
        if (keys.optional("xRepeat") && bitmap)
            setRepeat(GL_TEXTURE_WRAP_S);
        if (keys.optional("yRepeat") && bitmap)
            setRepeat(GL_TEXTURE_WRAP_T);
        unsigned columns = 0;
        unsigned rows = 0;
        if (!keys.uinteger("widthInSprites", columns).uinteger("heightInSprites", rows).ok()) {
            delete bitmap;  // no sheet holds it yet
            return 0;
        }
        if (!bitmap) {
            // No picture to cut: the sheet stays out and its getter answers null.
            fprintf(stderr, "Sprite sheet %u has no image (%s), it is left out\n", n, path);
            continue;
        }
        Zx::Spritesheet* sheet = new Zx::Spritesheet();
        // Stored before create runs, so a sheet whose creation fails is still found by shutdown.
        // The other loaders keep the same order.
        m_spritesheets[n] = sheet;
        if (!sheet->create(bitmap, columns, rows))
            return 0;
    }
    printf("Spritesheets Loaded\n");
    return 1;
}

int GameData::loadTilesheetData(const Zx::Settings& settings)
{
    for (unsigned t = 0; t < TILESHEET_COUNT; ++t) {
        const char* path = nullptr;
        if (!EntryKeys(settings, "tilesheets.%02u.", t).text("path", path).ok())
            return 0;
        Zx::Bitmap* bitmap = new Zx::Bitmap();
        // The result of load is not looked at here; create decides whether the loader goes on.
        bitmap->load(path, 0);
        Zx::Tilesheet* sheet = new Zx::Tilesheet();
        m_tilesheets[t] = sheet;
        if (!sheet->create(bitmap))
            return 0;
    }
    printf("Tilesheets Loaded\n");
    return 1;
}

void GameData::checkBlockTiles() const
{
    // The limit is the smallest image count among the loaded sheets, because setLevelTheme may
    // draw a block with any of them. If it comes out as 180, index 179 stays and 180 becomes
    // empty.
    unsigned images = Zx::Tilesheet::MAX_TILES;
    for (const Zx::Tilesheet* sheet : m_tilesheets) {
        if (sheet && sheet->getTileCount() < images)
            images = sheet->getTileCount();
    }
    for (unsigned n = 0; n < FLAT_COUNT; ++n) {
        Zx::TiledBlock* block = m_flatBlocks[n];
        if (!block)
            continue;
        unsigned wrong = 0;
        for (unsigned i = 0; i < block->getTileCount(); ++i) {
            Tile* tile = block->getTileAt((int)i);
            // The value -1 already marks an empty tile, so it is not counted as wrong. Other
            // negative indexes are, and are turned into -1.
            if (tile->index != -1 && (tile->index < 0 || (unsigned)tile->index >= images)) {
                tile->index = -1;  // drawn and probed as empty
                ++wrong;
            }
        }
        if (wrong)
            fprintf(stderr, "Tile block %03u has %u tiles whose image is not in the tile sheets; they are empty\n", n,
                    wrong);
    }
}

int GameData::loadBackgroundData(const Zx::Settings& settings)
{
    // Themes and layers share one running number, the same one getBackground takes.
    for (unsigned i = 0; i < BACKGROUND_THEME_COUNT * BACKGROUND_LAYERS; ++i) {
        const char* path = nullptr;
        if (!EntryKeys(settings, "background.%02u.", i).text("filename", path).ok())
            return 0;
        Zx::Bitmap* bitmap = new Zx::Bitmap();
        // The bitmap goes into the table whether or not its picture loads, so getBackground gives
        // an object here where a sprite sheet without a picture would give null.
        m_backgrounds[i] = bitmap;
        // Only a texture just made is still bound.
        if (bitmap->load(path, (i == 13 || i == 14) ? 0 : 1))
            setRepeat(GL_TEXTURE_WRAP_S);
    }
    return 1;
}

int GameData::loadFontData(const Zx::Settings& settings)
{
    int colors = 0;
    if (!settings.getIntValue("fonts.colors", colors))
        return 0;
    // The bitmap array below has FONT_COLORS places and create receives it whole, so a file made
    // for another number of colours is refused.
    if (colors != (int)FONT_COLORS) {
        fprintf(stderr, "Setting fonts.colors is %d, the fonts have %u colours\n", colors, FONT_COLORS);
        return 0;
    }
    static const char* const GLYPH_KEYS[8] = {"id", "x", "y", "width", "height", "offsetX", "offsetY", "advanceX"};
    for (unsigned f = 0; f < FONT_COUNT; ++f) {
        // Glyphs are indexed by character code. The codes not read below, 0..31 and 127..159, stay
        // zero and so have no size and no advance.
        std::vector<Zx::BitmapFont::GlyphInfo> glyphs(255);
        memset(glyphs.data(), 0, glyphs.size() * sizeof(Zx::BitmapFont::GlyphInfo));
        unsigned lineHeight = 0;
        unsigned size = 0;
        if (!EntryKeys(settings, "fonts.%02u.", f)
                 .uinteger("lineHeight", lineHeight, MAX_FONT_METRIC)
                 .uinteger("size", size, MAX_FONT_METRIC)
                 .ok())
            return 0;
        // Reads the codes 32..126 and 160..254. On reaching 127 the counter jumps to 160, and 160
        // itself is read in that same pass.
        for (unsigned c = 32; c < 255; ++c) {
            if (c == 127)
                c = 160;
            EntryKeys glyphKeys(settings, "bitmapFont.%03u.%03u.", f, c);
            // Left uninitialised, so the values may be used only after the ok() test below: a
            // failed key leaves the rest unset.
            int values[8];
            // The id is read only to be there; every other field is pixels.
            glyphKeys.integer(GLYPH_KEYS[0], values[0]);
            for (unsigned k = 1; k < 8; ++k)
                glyphKeys.integer(GLYPH_KEYS[k], values[k], -MAX_GLYPH_PIXELS, MAX_GLYPH_PIXELS);
            if (!glyphKeys.ok())
                return 0;
            Zx::BitmapFont::GlyphInfo& g = glyphs[c];
            g.rect.x = (float)values[1];
            g.rect.y = (float)values[2];
            g.width = (float)values[3];
            g.height = (float)values[4];
            g.offsetX = (float)values[5];
            g.offsetY = (float)values[6];
            g.advanceX = (float)values[7];
        }
        // Starts as all null, so the cleanup after a missing path can delete the whole array even
        // when only some bitmaps were made.
        Zx::Bitmap* bitmaps[FONT_COLORS] = {nullptr};
        for (unsigned k = 0; k < FONT_COLORS; ++k) {
            const char* path = nullptr;
            if (!EntryKeys(settings, "fonts.%02u.%02u.", f, k).text("path", path).ok()) {
                for (Zx::Bitmap* made : bitmaps)
                    delete made;  // no font holds them yet
                return 0;
            }
            bitmaps[k] = new Zx::Bitmap();
            bitmaps[k]->load(path, 1);
        }
        // From here the font takes over the bitmaps, so the failure path after create does not
        // delete them.
        Zx::BitmapFont* font = new Zx::BitmapFont();
        m_fonts[f] = font;
        if (!font->create(bitmaps, lineHeight, size, glyphs.data(), (int)glyphs.size()))
            return 0;
    }
    return 1;
}

int GameData::loadBlockData(const Zx::Settings& settings)
{
    const char* prefix = nullptr;
    if (!settings.getValue("tileblocks.path", prefix))
        return 0;
    for (unsigned n = 0; n < FLAT_COUNT; ++n) {
        const char* file = nullptr;
        unsigned offsetX = 0;
        unsigned offsetY = 0;
        int refPointOffset = 0;
        int material = 0;
        if (!EntryKeys(settings, "tileblocks.%03u.", n)
                 .text("filename", file)
                 .uinteger("offsetX", offsetX, MAX_BLOCK_OFFSET)
                 .uinteger("offsetY", offsetY, MAX_BLOCK_OFFSET)
                 .integer("refPointOffset", refPointOffset, -MAX_BLOCK_OFFSET, MAX_BLOCK_OFFSET)
                 .integer("material", material)
                 .ok())
            return 0;
        // Only reported, not refused: the level still advances by the full offset, and
        // LevelPlayed::getTileAt answers null beyond the twentieth column.
        if (offsetX > MAX_BLOCK_ADVANCE)
            fprintf(stderr, "Tile block %03u advances %u pixels; past its %u pixels of tiles there is nothing\n", n,
                    offsetX, MAX_BLOCK_ADVANCE);
        const std::string path = joinPath(prefix, file);
        Zx::TiledBlock* block = new Zx::TiledBlock();
        m_flatBlocks[n] = block;
        // A negative reference offset is passed in its unsigned form, so -20 becomes 4294967276;
        // LevelPlayed casts it back to int before using it. Dropping that cast would throw such
        // blocks far off the track.
        if (!block->create(path.c_str(), offsetX, offsetY, (unsigned)refPointOffset, (unsigned)material))
            return 0;
    }
    printf("Blocks Loaded\n");
    return 1;
}

int GameData::loadLevelData(const Zx::Settings& settings, LevelInfo** table, unsigned capacity, bool spots)
{
    unsigned count = 0;
    const char* prefix = nullptr;
    // The count is checked against the table before anything is stored. Entries from count up to
    // the capacity stay null, and the getters answer null for them.
    if (!readCount(settings, "levels.count", capacity, count) ||
        !settings.getValue(spots ? "spots.path" : "levels.path", prefix))
        return 0;
    for (unsigned n = 0; n < count; ++n) {
        const char* blockFile = nullptr;
        const char* entityFile = nullptr;
        const char* levelName = nullptr;
        unsigned numBlocks = 0;
        if (!EntryKeys(settings, "levels.%03u.", n)
                 .text("filename", blockFile)
                 .text("entitiesFile", entityFile)
                 .text("name", levelName)
                 .uinteger("numBlocks", numBlocks)
                 .ok())
            return 0;
        const std::string blockPath = joinPath(prefix, blockFile);
        const std::string entityPath = joinPath(prefix, entityFile);
        LevelInfo* level = new LevelInfo();
        table[n] = level;
        // The result of create does not stop the loader, so the level stays in its table.
        // LevelPlayed::setupStream reports a level that has no blocks when it is chosen.
        level->create(blockPath.c_str(), entityPath.c_str(), levelName, numBlocks);
    }
    return 1;
}

int GameData::loadAnimationData(const Zx::Settings& settings)
{
    unsigned count = 0;
    if (!readCount(settings, "animations.count", ANIMATION_COUNT, count))
        return 0;
    for (unsigned n = 0; n < count; ++n) {
        const char* animationName = nullptr;
        // These four are read as unsigned to refuse negative numbers, and limited to INT_MAX
        // because create takes them as int.
        unsigned maxFrames = 0, frameDuration = 0, frameRow = 0, frameCol = 0;
        int oscillate = 0, isLooping = 0;
        if (!EntryKeys(settings, "animations.%03u.", n)
                 .text("animationName", animationName)
                 .uinteger("maxFrames", maxFrames, INT_MAX)
                 .uinteger("frameDuration", frameDuration, INT_MAX)
                 .integer("oscillate", oscillate)
                 .integer("isLooping", isLooping)
                 .uinteger("frameRow", frameRow, INT_MAX)
                 .uinteger("frameCol", frameCol, INT_MAX)
                 .ok())
            return 0;
        Animation* animation = new Animation();
        m_animations[n] = animation;
        if (!animation->create(animationName, (int)maxFrames, (int)frameDuration, oscillate, isLooping,
                               (int)frameRow, (int)frameCol))
            return 0;
    }
    return 1;
}

int GameData::loadTrickData(const Zx::Settings& settings)
{
    unsigned count = 0;
    if (!readCount(settings, "tricks.count", TRICK_COUNT, count))
        return 0;
    for (unsigned n = 0; n < count; ++n) {
        const char* trickName = nullptr;
        unsigned animation = 0, landDirection = 0, type = 0, sequence = 0, length = 0, extraSpin = 0, sheet = 0;
        // The score is the one field read as a real number, and it is held within 0..1000; the
        // unsigned fields use the default limit.
        float score = 0.0f;
        if (!EntryKeys(settings, "tricks.%03u.", n)
                 .text("tricksName", trickName)
                 .uinteger("animation", animation)
                 .real("scoreModifier", score, 0.0, MAX_SCORE_MODIFIER)
                 .uinteger("landDirection", landDirection)
                 .uinteger("type", type)
                 .uinteger("thumbstickSequence", sequence)
                 .uinteger("sequenceLength", length)
                 .uinteger("extraSpin", extraSpin)
                 .uinteger("spriteSheet", sheet)
                 .ok())
            return 0;
        PlayerTrick* trick = new PlayerTrick();
        m_tricks[n] = trick;
        if (!trick->create(trickName, animation, score, landDirection, type, sequence, length, extraSpin, sheet))
            return 0;
    }
    printf("Loaded Tricks Successfully\n");
    return 1;
}

// ---- getters

Zx::Spritesheet* GameData::getSpritesheet(Spritesheets id) const
{
    // As an unsigned number a negative id becomes a very large one, so the single comparison
    // catches both ends of the range. The tile sheet and block getters do the same.
    const unsigned spritesheet = id;
    if (!ZX_ASSERT(spritesheet < SPRITESHEET_COUNT))
        return nullptr;
    return m_spritesheets[spritesheet];
}

Zx::Bitmap* GameData::getBackground(unsigned int background) const
{
    if (!ZX_ASSERT(background < BACKGROUND_THEME_COUNT * 6))
        return nullptr;
    return m_backgrounds[background];
}

Zx::Tilesheet* GameData::getTilesheet(Tilesheets id) const
{
    const unsigned tilesheet = id;
    if (!ZX_ASSERT(tilesheet < TILESHEET_COUNT))
        return nullptr;
    return m_tilesheets[tilesheet];
}

Zx::TiledBlock* GameData::getFlatBlock(FlatBlocks id) const
{
    const unsigned flatBlock = id;
    if (!ZX_ASSERT(flatBlock < FLAT_COUNT))
        return nullptr;
    return m_flatBlocks[flatBlock];
}

Zx::BitmapFont* GameData::getFont(Font id) const
{
    // An id past the table gives null without an assertion, unlike the sheet getters above.
    return id < FONT_COUNT ? m_fonts[id] : nullptr;
}

// The tables below are indexed by ids the game fixes; an id past a table
// answers null rather than reading beyond it.
Animation* GameData::getAnimation(unsigned int id)
{
    return id < ANIMATION_COUNT ? m_animations[id] : nullptr;
}

PlayerTrick* GameData::getTricks(unsigned int id)
{
    return id < TRICK_COUNT ? m_tricks[id] : nullptr;
}

LevelInfo* GameData::getLevel(unsigned int n)
{
    // Null stands both for a number past the table and for a level that was not loaded;
    // LevelPlayed treats the two alike, as a level with no blocks.
    return n < LEVEL_COUNT ? m_levels[n] : nullptr;
}

LevelInfo* GameData::getSpot(unsigned int n)
{
    return n < LEVEL_COUNT ? m_spots[n] : nullptr;
}

LevelInfo* GameData::getTutorialLevel(unsigned int n)
{
    return n < TUTORIAL_LEVEL_COUNT ? m_tutorialLevels[n] : nullptr;
}

// ---- key icons

int GameData::loadKeyIcons()
{
    Zx::File file;
    if (file.open(KEY_ICON_FILE, Zx::File::MODE_READ)) {
        if (SDL_RWops* stream = RWfromFile(&file, 0)) {
            m_pKeyIconSheet = IMG_LoadPNG_RW(stream);
            // The stream reads through file, so it is released before the file is closed.
            // SDL_FreeRW frees only the stream structure, which is why the close is a separate
            // step.
            SDL_FreeRW(stream);
        }
        file.close();
    }
    // A sheet smaller than one pixel per cell is refused too, as the divisions in
    // generatePatchTiles would give cells of width or height 0.
    if (!m_pKeyIconSheet || m_pKeyIconSheet->w < (int)KEY_ICON_COLUMNS || m_pKeyIconSheet->h < (int)KEY_ICON_ROWS) {
        // The icons and patches stay blank; everything else works without them.
        fprintf(stderr, "Cannot load the key icons from %s, keys are shown blank\n", KEY_ICON_FILE);
        if (m_pKeyIconSheet)
            SDL_FreeSurface(m_pKeyIconSheet);
        m_pKeyIconSheet = nullptr;
        return 0;
    }
    return 1;
}

void GameData::freePatchTiles()
{
    // Slots can be null, either because the icon sheet did not load or because a surface could not
    // be made.
    for (SDL_Surface* tile : m_patchTiles) {
        if (tile)
            SDL_FreeSurface(tile);
    }
    m_patchTiles.resize(0);
}

void GameData::generatePatchTiles()
{
    freePatchTiles();
    m_patchTiles.assign(KEY_ICON_COUNT, nullptr);
    // The bitmaps are made once and refilled on later calls, so pointers from getKeyIcon stay good
    // when the key bindings change. The patch tiles, in contrast, are new surfaces each time.
    if (m_keyIcons.empty()) {
        for (unsigned i = 0; i < KEY_ICON_COUNT; ++i)
            m_keyIcons.push_back(new Zx::Bitmap());
    }
    // Without an icon sheet the tiles stay null, but the icon bitmaps already exist, so getKeyIcon
    // still returns an object.
    if (!m_pKeyIconSheet)
        return;
    // A sheet of 640 by 704 pixels gives cells of 64 by 64; a remainder of the division is left
    // unused at the right and bottom.
    const int cellW = m_pKeyIconSheet->w / (int)KEY_ICON_COLUMNS;
    const int cellH = m_pKeyIconSheet->h / (int)KEY_ICON_ROWS;
    ConfigManager::KeyMap keys;
    ConfigManager::getKeySettings(keys);
    const Zx::InputManager* input = Zx::InputManager::instance();
    for (unsigned i = 0; i < KEY_ICON_COUNT; ++i) {
        const Zx::InputManager::Button button = (Zx::InputManager::Button)(1u << i);
        int k = -1;
        const auto bound = keys.find(button);
        if (bound != keys.end() && input)
            k = input->getKeyIndex(bound->second);
        // A button with no binding, or a key the input layer has no index for, shows the first
        // cell of the sheet.
        if (k == -1)
            k = 0;
        // Cells are counted row by row: with 64-pixel cells, key 23 is column 3 of row 2, at (192,
        // 128).
        SDL_Rect source = {(k % (int)KEY_ICON_COLUMNS) * cellW, (k / (int)KEY_ICON_COLUMNS) * cellH, cellW, cellH};
        SDL_Surface* tile =
            SDL_CreateRGBSurface(0, cellW, cellH, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
        if (!tile)
            continue;
        SDL_BlitSurface(m_pKeyIconSheet, &source, tile, nullptr);
        // A surface's blend mode applies when it is the source of a blit, so this makes a later
        // paste of the tile mix by its alpha.
        SDL_SetSurfaceBlendMode(tile, SDL_BLENDMODE_BLEND);
        m_patchTiles[i] = tile;
        m_keyIcons[i]->load(tile, 0);
    }
}

void GameData::updateKeyIcons()
{
    // Refreshes the tiles and icons only. Sheets that already have buttons pasted in keep the old
    // ones until updatePatchedBitmaps runs.
    generatePatchTiles();
}

void GameData::updatePatchedBitmaps()
{
    // The tiles must be rebuilt first, since repatching before that would paste the pictures of
    // the old key bindings.
    generatePatchTiles();
    for (Zx::Spritesheet* sheet : m_spritesheets) {
        if (sheet && sheet->getBitmap())
            sheet->getBitmap()->repatch();
    }
}

int GameData::loadSpritesheetPatchConfig()
{
    Zx::File file;
    unsigned long long size = 0;
    if (!file.open(PATCH_FILE, Zx::File::MODE_READ) || !file.getSize(size))
        return 0;
    std::string bytes((size_t)size, '\0');
    // Reading is skipped for an empty file, and the result is trimmed to what was really read, so
    // a short read does not leave zero bytes for the parser to trip over.
    const unsigned long long got = size ? file.read(&bytes[0], size) : 0;
    file.close();
    bytes.resize((size_t)got);
    std::string error;
    picojson::parse(m_spritesheetPatchConfig, bytes.begin(), bytes.end(), &error);
    if (!error.empty()) {
        Sys_Printf("JSON parse error: %s\n", error.c_str());
        // Whatever was parsed before the error is dropped, so getPatchInfo sees no object and
        // applies no patches at all.
        m_spritesheetPatchConfig = picojson::value();
        return 0;
    }
    return 1;
}

Zx::Bitmap* GameData::getKeyIcon(Zx::InputManager::Button button)
{
    const int index = Zx::InputManager::getButtonIndex(button);
    // The size test covers calls made before generatePatchTiles has filled the list or after
    // shutdownInternal has emptied it.
    if (index < 0 || index >= (int)KEY_ICON_COUNT || (size_t)index >= m_keyIcons.size())
        return nullptr;
    return m_keyIcons[(size_t)index];
}

}  // namespace MyPsVitaGame

// The button helpers of the input layer live beside the key-icon code.
namespace Zx {

int InputManager::getButtonIndex(Button button)
{
    const int value = (int)(unsigned)button;
    for (int i = 0; i < 32; ++i) {
        // The shift leaves 1 when i is the highest set bit: 16 gives 4, and a combination such as
        // 6 gives 2. No button, 0, matches nothing and gives -1.
        if ((value >> i) == 1)
            return i;
    }
    return -1;
}

int InputManager::getButtonIndex(const std::string& name)
{
    for (size_t i = 0; i < sizeof(MyPsVitaGame::BUTTON_NAMES) / sizeof(MyPsVitaGame::BUTTON_NAMES[0]); ++i) {
        // The match is exact and depends on case: "L" gives 8, while "l" gives -1.
        if (name == MyPsVitaGame::BUTTON_NAMES[i])
            return (int)i;
    }
    return -1;
}

InputManager::Button InputManager::getButtonByIndex(int index)
{
    // The shift is done only for 0..31, so the -1 that getButtonIndex returns for no match becomes
    // BUTTON_NONE. Index 4 gives 16.
    return (index >= 0 && index < 32) ? (Button)(1u << index) : BUTTON_NONE;
}

}  // namespace Zx
