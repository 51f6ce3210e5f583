// Key icons: one tile per button cut from the key-icon sheet by the bound
// key, pasted into the sheets the patch file names, and rebuilt on rebinding.

#include <gtest/gtest.h>

#include "content_fixture.h"
#include "app/ConfigManager.h"
#include "data/game_data.h"
#include "zx/bitmap.h"
#include "zx/input_manager.h"
#include "zx/sdl/bitmap_renderer_data.h"
#include "zx/spritesheet.h"

using namespace MyPsVitaGame;
using ContentFixture::Package;
using TestSupport::Rgba;
typedef Zx::InputManager IM;

namespace {

// The spelling matters: it equals the first key in PATCHES letter for letter, while sheet 6
// differs from it only in a capital S and is expected to get no patch info.
const char* const PATCHED = "media:/sheets/patched.gxt";
// The target sheets are filled with this, so a pixel that still equals it shows that nothing was
// pasted there.
const Rgba CLEAR = {0, 0, 0, 0};

Rgba pixelAt(const Zx::Bitmap* bitmap, int x, int y) { return TestSupport::texturePixel(bitmap, x, y); }

// Sheet 5 has patches, sheet 6 names the same picture in other letters,
// sheet 7 has only unusable patches.
Package patchedPackage(const std::string& patchFile)
{
    Package p = ContentFixture::standard();
    p.ini[ContentFixture::GAMEDATA]["spritesheets.05.path"] = PATCHED;
    p.ini[ContentFixture::GAMEDATA]["spritesheets.06.path"] = "media:/Sheets/patched.gxt";
    p.ini[ContentFixture::GAMEDATA]["spritesheets.07.path"] = "media:/sheets/other.gxt";
    // At 16 x 16 a 4 x 3 tile centred on (8, 8) lies wholly inside with clear pixels on all sides,
    // so its edges can be probed.
    p.raw["sheets/patched.png"] = TestSupport::makePng(16, 16, CLEAR);
    p.raw["sheets/other.png"] = TestSupport::makePng(16, 16, CLEAR);
    p.raw[ContentFixture::PATCHES] = patchFile;
    return p;
}

// For patched.gxt, JUMP is not a button name, UP lacks its second coordinate, L has strings where
// numbers belong and 7 is no list, which leaves CROSS and CIRCLE. CIRCLE's 13.5 shows that
// fractions are accepted. Both entries of other.gxt are unusable.
const char* const PATCHES =
    "{\"media:/sheets/patched.gxt\": [[\"CROSS\", 8, 8], [\"JUMP\", 2, 2], [\"UP\", 1], [\"L\", \"1\", \"2\"],"
    " [\"CIRCLE\", 13.5, 2], 7],"
    " \"media:/sheets/other.gxt\": [[\"JUMP\", 1, 1], [\"DOWN\"]]}";

// Each test mounts a package with start(), then asks GameData for icons and sheets. Expected
// colours come from the current key settings through boundColour(), so a test need not know which
// key a button starts with.
class KeyIconTest : public ::testing::Test {
protected:
    void TearDown() override { m_registry.reset(); }
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    // The text printed while loading is read afterwards from m_registry.out and m_registry.err.
    void start(const Package& package)
    {
        ASSERT_TRUE(m_registry.mount(package));
        ASSERT_EQ(1, m_registry.captured(0)) << m_registry.err;
    }
    GameData* data() { return GameData::instance(); }
    // A missing sheet is recorded as a failure, and the shared empty bitmap is returned so that
    // callers can dereference the result without a null check.
    Zx::Bitmap* sheetBitmap(unsigned n)
    {
        Zx::Spritesheet* sheet = data()->getSpritesheet((GameData::Spritesheets)n);
        EXPECT_NE(nullptr, sheet) << n;
        static Zx::Bitmap none;
        return sheet ? sheet->getBitmap() : &none;
    }
    // The colour of the key-icon cell of the key bound to a button.
    Rgba boundColour(IM::Button button)
    {
        // The settings are read at each call, so a colour wanted from before a rebind must be
        // fetched before it. A button without a key, or a key without an index, gives cell 0.
        ConfigManager::KeyMap keys;
        ConfigManager::getKeySettings(keys);
        const auto it = keys.find(button);
        const int k = it == keys.end() ? -1 : IM::instance()->getKeyIndex(it->second);
        return ContentFixture::keyColour(k < 0 ? 0 : k);
    }
    // Reads the whole map, changes one entry and writes the map back, so the other bindings stay.
    // Icons and sheets keep their old pictures until one of the GameData update calls.
    void rebind(IM::Button button, SDL_Scancode key)
    {
        ConfigManager::KeyMap keys;
        ConfigManager::getKeySettings(keys);
        keys[button] = key;
        ConfigManager::setKeySettings(keys);
    }

    ContentFixture::LoadedRegistry m_registry;
};

}  // namespace

TEST(ButtonIndex, BitsNamesAndIndexes)
{
    // The highest set bit decides: 0x3 gives 1 and 0x40000001 gives 30. Bit 31 is the exception,
    // giving -1 just as 0 does.
    struct BitCase {
        unsigned value;
        int index;
    } bits[] = {{0x1, 0}, {0x10, 4}, {0x3, 1}, {0x4000, 14}, {0x8000, 15}, {0x80000000u, -1}, {0, -1},
                {0x40000001u, 30}};
    for (const BitCase& c : bits)
        EXPECT_EQ(c.index, IM::getButtonIndex((IM::Button)c.value)) << std::hex << c.value;

    // The position in this list is the bit index: CROSS stands at 4, and the value 0x10 above also
    // gives 4.
    const char* names[] = {"UP", "DOWN", "LEFT", "RIGHT", "CROSS", "CIRCLE", "TRIANGLE",
                           "SQUARE", "L", "R", "SELECT", "START", "L2", "R2"};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(i, IM::getButtonIndex(std::string(names[i])));
    // Names are case-sensitive, and RESTART has a button value but cannot be looked up by name.
    for (const char* unknown : {"XYZ", "cross", "RESTART", ""})
        EXPECT_EQ(-1, IM::getButtonIndex(std::string(unknown))) << unknown;

    // The valid indexes are 0 to 31. The two directions are not symmetric at the top: index 31
    // gives 0x80000000, but that value gives -1 as an index.
    EXPECT_EQ(IM::BUTTON_RESTART, IM::getButtonByIndex(14));
    EXPECT_EQ(0x80000000u, (unsigned)IM::getButtonByIndex(31));
    EXPECT_EQ(IM::BUTTON_NONE, IM::getButtonByIndex(32));
    EXPECT_EQ(IM::BUTTON_NONE, IM::getButtonByIndex(-1));
}

TEST_F(KeyIconTest, IconsShowTheBoundKeysAndOthersCellZero)
{
    start(patchedPackage(PATCHES));
    struct Case {
        IM::Button button;
        bool bound;
    } cases[] = {{IM::BUTTON_UP, true},      {IM::BUTTON_CROSS, true},    {IM::BUTTON_R, true},
                 {IM::BUTTON_RESTART, true}, {IM::BUTTON_CIRCLE, false},  {IM::BUTTON_SQUARE, false},
                 {IM::BUTTON_START, false},  {IM::BUTTON_R2, false}};
    for (const Case& c : cases) {
        Zx::Bitmap* icon = data()->getKeyIcon(c.button);
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ((float)ContentFixture::ICON_W, icon->getWidth());
        EXPECT_EQ(0, icon->getFilter());
        // Unbound buttons are held against cell 0 directly rather than through boundColour(), so
        // the check also fails if one of them gains a key.
        const Rgba expected = c.bound ? boundColour(c.button) : ContentFixture::keyColour(0);
        EXPECT_EQ(expected, pixelAt(icon, 1, 1)) << std::hex << c.button;
        if (c.bound) {
            EXPECT_FALSE(ContentFixture::keyColour(0) == expected);  // the fixture can tell them apart
        }
    }
}

TEST_F(KeyIconTest, IconLookupByButtonValue)
{
    start(patchedPackage(PATCHES));
    // 0x3 has the bits of UP and DOWN set. The higher one wins, so the same icon object as for
    // DOWN comes back.
    EXPECT_EQ(data()->getKeyIcon(IM::BUTTON_DOWN), data()->getKeyIcon((IM::Button)0x3));
    // 0x8000 has index 15, one beyond RESTART at 14, which is the last button with an icon. 0 and
    // 0x80000000 have no index at all.
    for (unsigned value : {0u, 0x8000u, 0x10000u, 0x100000u, 0x80000000u})
        EXPECT_EQ(nullptr, data()->getKeyIcon((IM::Button)value)) << std::hex << value;
}

TEST_F(KeyIconTest, PatchesArePastedCentredOnTheirPoints)
{
    start(patchedPackage(PATCHES));
    Zx::Bitmap* patched = sheetBitmap(5);
    ASSERT_NE(nullptr, patched->getPatchInfo());
    EXPECT_EQ(std::string(PATCHED), patched->getPatchInfo()->path);
    // Of the six entries only CROSS and CIRCLE are usable.
    EXPECT_EQ(2u, patched->getPatchInfo()->patches.size());

    const Rgba cross = boundColour(IM::BUTTON_CROSS);
    // A 4 x 3 tile centred on (8, 8) covers x 6..9 and y 7..9.
    struct Probe {
        int x, y;
        bool inside;
    } probes[] = {{6, 7, true}, {9, 9, true}, {5, 8, false}, {10, 8, false}, {8, 6, false}, {8, 10, false}};
    // Two opposite corners lie inside and one point lies just past each of the four sides, so a
    // tile of the wrong size or one pixel off fails.
    for (const Probe& p : probes)
        EXPECT_EQ(p.inside ? cross : CLEAR, pixelAt(patched, p.x, p.y)) << p.x << "," << p.y;
    // Centred on (13.5, 2), the 4 x 3 tile starts at x 11.5 and y 0.5, so (12, 1) is inside it.
    EXPECT_EQ(ContentFixture::keyColour(0), pixelAt(patched, 12, 1));  // circle has no key
    EXPECT_EQ(CLEAR, pixelAt(patched, 2, 2));              // the unknown name

    // The same picture under another spelling, and a sheet with no usable patch.
    EXPECT_EQ(nullptr, sheetBitmap(6)->getPatchInfo());
    EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(6), 8, 8));
    EXPECT_EQ(nullptr, sheetBitmap(7)->getPatchInfo());
}

TEST_F(KeyIconTest, RebindingUpdatesIconsAtOnceAndSheetsWhenAsked)
{
    start(patchedPackage(PATCHES));
    const Rgba before = boundColour(IM::BUTTON_CROSS);
    Zx::Bitmap* icon = data()->getKeyIcon(IM::BUTTON_CROSS);
    rebind(IM::BUTTON_CROSS, SDL_SCANCODE_SPACE);
    const Rgba after = boundColour(IM::BUTTON_CROSS);
    // If both keys had the same colour, the checks below could not tell an updated picture from a
    // stale one.
    ASSERT_FALSE(before == after);

    data()->updateKeyIcons();
    EXPECT_EQ(icon, data()->getKeyIcon(IM::BUTTON_CROSS));  // the same object, a new picture
    EXPECT_EQ(after, pixelAt(icon, 0, 0));
    // updateKeyIcons() redraws only the icons, and the sheet keeps the old tile until
    // updatePatchedBitmaps().
    EXPECT_EQ(before, pixelAt(sheetBitmap(5), 8, 8));

    data()->updatePatchedBitmaps();
    EXPECT_EQ(after, pixelAt(sheetBitmap(5), 8, 8));
    EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(5), 5, 8));

    rebind(IM::BUTTON_RESTART, SDL_SCANCODE_T);
    // No updateKeyIcons() comes before this, so the check below shows that updatePatchedBitmaps()
    // refreshes the icons too, even for a button that no patch names.
    data()->updatePatchedBitmaps();
    EXPECT_EQ(boundColour(IM::BUTTON_RESTART), pixelAt(data()->getKeyIcon(IM::BUTTON_RESTART), 2, 1));
}

TEST_F(KeyIconTest, UnusablePatchFilesPatchNothing)
{
    struct Case {
        const char* name;
        const char* file;  // null: no patch file
        const char* line;  // expected on standard output
    } cases[] = {
        {"missing", nullptr, nullptr},
        {"empty", "", "JSON parse error: "},
        {"cut short", "{\"media:/sheets/patched.gxt\": [[\"CROSS\", 8, 8]", "JSON parse error: "},
        {"not an object", "[[\"CROSS\", 8, 8]]", nullptr},
        {"not a list", "{\"media:/sheets/patched.gxt\": {\"CROSS\": [8, 8]}}", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parameter is a std::string and cannot take null, so a missing file is made by adding
        // an empty one and erasing it. An empty file is a case of its own, with a parse error.
        Package package = patchedPackage(c.file ? c.file : "");
        if (!c.file)
            package.raw.erase(ContentFixture::PATCHES);
        start(package);
        EXPECT_TRUE(ContentFixture::contains(m_registry.out, "Spritesheets Loaded"));
        if (c.line) {
            EXPECT_TRUE(ContentFixture::contains(m_registry.out, c.line)) << m_registry.out;
        } else {
            // The last two files are valid JSON of the wrong shape, so they are passed over
            // without a parse error.
            EXPECT_FALSE(ContentFixture::contains(m_registry.out, "JSON parse error")) << m_registry.out;
        }
        EXPECT_EQ(nullptr, sheetBitmap(5)->getPatchInfo());
        EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(5), 8, 8));
        // start() mounts a new package on the next round, while TearDown() runs only once, after
        // the last case.
        m_registry.reset();
    }
}

// Without the key-icon sheet the icons stay blank and everything else loads.
TEST_F(KeyIconTest, MissingKeyIconSheetLeavesIconsBlank)
{
    Package package = patchedPackage(PATCHES);
    package.raw.erase(ContentFixture::KEY_ICONS);
    start(package);
    EXPECT_TRUE(ContentFixture::contains(m_registry.err, "Cannot load the key icons")) << m_registry.err;
    ASSERT_NE(nullptr, data()->getKeyIcon(IM::BUTTON_CROSS));
    // The icon object exists but has no picture, so callers get a width of 0 instead of a null
    // pointer.
    EXPECT_EQ(0.0f, data()->getKeyIcon(IM::BUTTON_CROSS)->getWidth());
    EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(5), 8, 8));
    data()->updatePatchedBitmaps();
    data()->updateKeyIcons();
    EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(5), 8, 8));
}

TEST_F(KeyIconTest, PointsBeyondAnyPictureAreLeftOutWithALine)
{
    // One point is too far in x, one too far in y, and DOWN sits exactly on both limits, which
    // belong to the range.
    start(patchedPackage("{\"media:/sheets/patched.gxt\": [[\"CROSS\", 1e10, 8], [\"UP\", 8, -1e300],"
                         " [\"DOWN\", 16384, -16384]]}"));
    EXPECT_TRUE(ContentFixture::contains(
        m_registry.err, "media:/settings/spritesheetpatch.json: the point (1e+10, 8) of CROSS under "
                        "media:/sheets/patched.gxt is outside -16384..16384, it is left out\n"))
        << m_registry.err;
    EXPECT_TRUE(ContentFixture::contains(
        m_registry.err, "media:/settings/spritesheetpatch.json: the point (8, -1e+300) of UP under "
                        "media:/sheets/patched.gxt is outside -16384..16384, it is left out\n"))
        << m_registry.err;
    // The point on the edge of the range stays, and pastes nothing inside the picture.
    ASSERT_NE(nullptr, sheetBitmap(5)->getPatchInfo());
    ASSERT_EQ(1u, sheetBitmap(5)->getPatchInfo()->patches.size());
    EXPECT_EQ(16384.0f, sheetBitmap(5)->getPatchInfo()->patches[0].x);
    EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(5), 8, 8));
    // The corner nearest to (16384, -16384), where a tile clamped to the picture would show up.
    EXPECT_EQ(CLEAR, pixelAt(sheetBitmap(5), 15, 0));
}
