/*
 * Feeds the widgets fixed-width fonts and plain white sheets, and runs the input services they
 * read. The lookups handed to the toolkit are plain functions, so they reach the live UiAssets
 * through file-level state; only one such object may exist at a time. UiHarness starts the
 * services on a stepped clock, and beginFrame advances them.
 */
#include "ui_fixture.h"

#include <SDL.h>

#include "ui/GUITools.h"
#include "ui/MenuNavigationManager.h"
#include "zx/bitmap.h"
#include "zx/clock.h"
#include "zx/input_manager.h"
#include "zx/touch_manager.h"

namespace TestSupport {

namespace {

UiAssets* s_current = nullptr;
std::map<unsigned, Zx::Spritesheet*> s_sheets;

const Zx::BitmapFont* lookupFont(unsigned id)
{
    return s_current ? s_current->font(id) : nullptr;
}

const Zx::Spritesheet* lookupSheet(unsigned id)
{
    auto it = s_sheets.find(id);
    return it == s_sheets.end() ? nullptr : it->second;
}

void makeFont(Zx::BitmapFont& font, int advance)
{
    std::vector<Zx::BitmapFont::GlyphInfo> glyphs(Zx::BitmapFont::GLYPH_COUNT);
    for (Zx::BitmapFont::GlyphInfo& g : glyphs) {
        g.rect = ZxRect(0.0f, 0.0f, 0.0f, 0.0f);
        g.width = (float)advance;
        g.height = 24.0f;
        g.offsetX = 0.0f;
        g.offsetY = 0.0f;
        g.advanceX = (float)advance;
    }
    font.create(nullptr, 24, 24, glyphs.data(), (int)glyphs.size());
}

}  // namespace

UiAssets::UiAssets()
{
    makeFont(m_fonts[0], FONT0_ADVANCE);
    makeFont(m_fonts[1], FONT1_ADVANCE);
    s_current = this;
    s_sheets.clear();
    setUiAssetLookup(UiAssetLookup{lookupSheet, lookupFont});
}

UiAssets::~UiAssets()
{
    // The lookups are withdrawn first, so the toolkit cannot ask for fonts or sheets that are
    // about to be destroyed.
    setUiAssetLookup(UiAssetLookup{nullptr, nullptr});
    s_sheets.clear();
    s_current = nullptr;
}

Zx::Spritesheet* UiAssets::addSheet(unsigned id, unsigned columns, unsigned rows, int cellW, int cellH)
{
    // The masks put red in the lowest byte and alpha in the highest, so the fill below is opaque
    // white.
    SDL_Surface* surface = SDL_CreateRGBSurface(0, (int)columns * cellW, (int)rows * cellH, 32, 0xff, 0xff00,
                                                0xff0000, 0xff000000);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0xffffffff);
    Zx::Bitmap* bitmap = new Zx::Bitmap();
    bitmap->load(surface, 0);
    SDL_FreeSurface(surface);
    std::unique_ptr<Zx::Spritesheet> sheet(new Zx::Spritesheet());
    if (!sheet->create(bitmap, columns, rows))
        return nullptr;
    Zx::Spritesheet* raw = sheet.get();
    // m_sheets owns the sheet and s_sheets only borrows it. Reusing an id destroys the earlier
    // sheet, so pointers returned for it become invalid.
    m_sheets[id] = std::move(sheet);
    s_sheets[id] = raw;
    return raw;
}

UiHarness::UiHarness() : pointer(input)
{
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    // The clock is switched before the managers start, and teardown goes the opposite way, so they
    // live entirely on stepped time.
    Zx::Clock::useStepped(1700000000, false);
    Zx::InputManager::initialize(Zx::InputManager::InitParams());
    Zx::TouchManager::initialize();
    MyPsVitaGame::MenuNavigationManager::initialize();
}

UiHarness::~UiHarness()
{
    MyPsVitaGame::MenuNavigationManager::shutdown();
    Zx::TouchManager::shutdown();
    Zx::InputManager::shutdown();
    Zx::Clock::useSystem();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void UiHarness::beginFrame()
{
    Zx::Clock::stepFrame();
    Zx::InputManager::instance()->update();
    Zx::TouchManager::instance()->touchUpdate();
}

}  // namespace TestSupport
