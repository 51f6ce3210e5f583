// Fuzzes the font data: the fonts load from any fontdata.ini (or the loader
// stops), and text is measured and drawn with whatever loaded.
#include "fuzz_support.h"
#include "data/game_data.h"
#include "zx/bitmap_font.h"
#include "zx/renderer.h"

using MyPsVitaGame::GameData;

namespace {
// Replaces the registry's font file with the input, loads the second batch, then measures and
// draws one string with every font that is not null, at four sizes and three alignments. The
// string is built once at start-up and shared by all runs.
std::string s_allCharacters;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::quiet();
    FuzzSupport::registry();
    // Starts at 1 because a zero byte would end the string early when it is passed on through
    // c_str().
    for (int c = 1; c < 256; ++c)
        s_allCharacters += (char)c;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::registry().front().put(ContentFixture::FONTS, FuzzSupport::bytesOf(data, size));
    // The result is ignored on purpose: single fonts may be null afterwards, and the loop skips
    // those.
    FuzzSupport::registry().data()->loadSecondBatch();
    Zx::Renderer* renderer = Zx::Renderer::instance();
    renderer->beginFrame();
    for (unsigned f = 0; f < GameData::FONT_COUNT; ++f) {
        const Zx::BitmapFont* font = FuzzSupport::registry().data()->getFont((GameData::Font)f);
        if (!font)
            continue;
        float width = 0, height = 0;
        for (float textSize : {0.0f, 1.0f, 24.0f, 200.0f}) {
            font->measureTextExtents(width, height, textSize, s_allCharacters.c_str());
            for (unsigned align : {0x11u, 0x44u, 0x22u})
                font->drawText(480, 272, Zx::F::fs(textSize, (Zx::F::Aln)align, (Zx::BitmapFont::FontColor)0),
                               s_allCharacters.c_str());
        }
    }
    renderer->endFrame();
    return 0;
}
