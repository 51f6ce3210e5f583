// Parallax layers: per-stage scroll rates by the skater's speed, fixed drifts
// for clouds and the like, and the filler that closes the screen below them.

#include "Background.h"

#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "zx/bitmap.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"

namespace MyPsVitaGame {

namespace {

const unsigned THEME_COUNT = 5;
const unsigned STAGE_WITHOUT_FILLER = 4;
const float FILLER_WIDTH = 960.0f;
const float FILLER_HEIGHT = 500.0f;
// Scroll x beyond this drops by it; the textures repeat, so only the
// fraction shows.
const float SCROLL_WRAP = 100.0f;

// Vertical offsets from the top of the backdrop, one row per theme. Layers are drawn in index
// order, so the last column belongs to the one in front.
const unsigned LAYER_OFFSETS[THEME_COUNT][Background::LAYER_COUNT] = {
    {0, 50, 35, 130, 90, 183},  {0, 176, 108, 83, 200, 141}, {0, 320, 304, 0, 250, 320},
    {0, 123, 53, 50, 421, 200}, {0, 10, 150, 280, 282, 313},
};

// One layer's scroll per frame: rate x skater speed, or a fixed drift.
struct Scroll {
    // Counted in texture widths per update: a rate of 0.00025 at speed 8 adds 0.002, so a full
    // width takes 500 updates.
    float rate;
    bool bySpeed;
};
// Layer 0 stands still in each of the five stages.
const Scroll S0 = {0.0f, false};
const Scroll SCROLLS[THEME_COUNT][Background::LAYER_COUNT] = {
    {S0, {0.000015f, true}, {0.00003f, true}, {0.00006f, true}, {0.00012f, true}, {0.00025f, true}},
    {S0, {0.000015f, true}, {0.00003f, true}, {0.00006f, true}, {0.00012f, true}, {0.00025f, true}},
    {S0, {-0.00015f, false}, {0.0f, false}, {0.00005f, false}, {0.00012f, true}, {0.00025f, true}},
    {S0, {0.0004f, false}, {0.00003f, true}, {0.00006f, true}, {-0.00025f, false}, {0.00025f, true}},
    {S0, {0.000015f, true}, {0.00003f, true}, {0.00006f, true}, {-0.00025f, false}, {0.00025f, true}},
};

// The scroll and the filler follow the level being played, not the theme
// the backdrop was loaded with.
unsigned currentStage()
{
    LevelPlayed* level = LevelPlayed::instance();
    const int stage = level ? level->getStageIndex(-1) : 0;
    // No level, or a stage outside the table, falls back to stage 0, so the result can index
    // SCROLLS directly.
    return stage >= 0 && stage < (int)THEME_COUNT ? (unsigned)stage : 0;
}

}  // namespace

Background::Background() : m_pLayers(), m_pFiller(nullptr), m_layerOffsets() {}

void Background::onLoad(unsigned theme)
{
    GameData* data = GameData::instance();
    // The filler sheet and the layer bitmaps are borrowed from GameData; without it they stay null
    // and are skipped when drawing.
    m_pFiller = data ? data->getSpritesheet((GameData::Spritesheets)FILLER_SHEET) : nullptr;
    const unsigned row = theme < THEME_COUNT ? theme : 0;
    for (unsigned i = 0; i < LAYER_COUNT; ++i) {
        // Each theme owns six consecutive backgrounds, so theme 2 takes 12 to 17.
        m_pLayers[i] = data ? data->getBackground(theme * LAYER_COUNT + i) : nullptr;
        m_layerOffsets[i] = LAYER_OFFSETS[row][i];
    }
    // Filling this list is what switches onUpdate and onRender on, as both return while it is
    // empty.
    m_scrollRects.assign(LAYER_COUNT, ZxRect(0.0f, 0.0f, 1.0f, 1.0f));
}

void Background::onReset()
{
    // Only the scroll is rewound; the loaded layers and their offsets stay.
    for (ZxRect& rect : m_scrollRects)
        rect = ZxRect(0.0f, 0.0f, 1.0f, 1.0f);
}

void Background::onUpdate(float speedX, float)
{
    if (m_scrollRects.empty())
        return;
    const Scroll* scrolls = SCROLLS[currentStage()];
    for (unsigned i = 0; i < LAYER_COUNT; ++i) {
        ZxRect& rect = m_scrollRects[i];
        rect.x += scrolls[i].bySpeed ? scrolls[i].rate * speedX : scrolls[i].rate;
        if (rect.x > SCROLL_WRAP)
            rect.x -= SCROLL_WRAP;
    }
}

void Background::onRender()
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (!renderer || m_scrollRects.empty())
        return;
    DataRecording* record = DataRecording::instance();
    const int lookAhead = record ? (int)record->m_lookAhead : 0;
    const float cx = renderer->getCameraX();
    // The layers are placed relative to the camera, so sideways motion comes only from the
    // scrolling source rectangles. The look-ahead shifts all of them, and the filler, by the same
    // whole amount.
    const float top = renderer->getCameraY() - (float)lookAhead;
    for (unsigned i = 0; i < LAYER_COUNT; ++i) {
        if (m_pLayers[i])
            renderer->drawBitmap(m_pLayers[i], &m_scrollRects[i], cx, top + (float)m_layerOffsets[i],
                                 m_pLayers[i]->getWidth(), m_pLayers[i]->getHeight());
    }
    const unsigned stage = currentStage();
    const Zx::Bitmap* nearest = m_pLayers[LAYER_COUNT - 1];
    if (stage == STAGE_WITHOUT_FILLER || !m_pFiller || !nearest)
        return;
    // The sheet is read in groups of three cells per stage, of which the middle one is used: stage
    // 2 takes cell 7.
    const ZxRect* cell = m_pFiller->getSpriteAt(stage * 3 + 1);
    // The filler starts where the front layer ends: an offset of 183 and a bitmap height of 300
    // put it 483 below the top.
    if (cell)
        renderer->drawBitmap(m_pFiller->getBitmap(), cell, cx,
                             top + (float)m_layerOffsets[LAYER_COUNT - 1] + nearest->getHeight(), FILLER_WIDTH,
                             FILLER_HEIGHT);
}

void Background::onCleanup()
{
    // The bitmaps are not deleted here, since this class does not own them. Clearing the
    // rectangles afterwards turns updating and drawing off until the next onLoad.
    for (Zx::Bitmap*& layer : m_pLayers)
        layer = nullptr;
    m_scrollRects.clear();
    m_scrollRects.shrink_to_fit();
}

}  // namespace MyPsVitaGame
