/*
 * Takes the program from its splash images through the loading of the game to the first menu.
 * Drawing and updating work as a pair through two arrays of flags: onRender() draws the progress
 * sprite of the next step and releases it, and the following onUpdate() runs that step and marks
 * it done. Each blocking load therefore starts only after the screen announcing it has been drawn.
 * No step is released while splash images remain. Once all steps are done the update chooses the
 * menu and changes state, and leaving the state frees the images and tells the application that
 * loading is over.
 */
#include "AppStateLoading.h"

#include <physfs.h>

#include <cstring>

#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/Challenges.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "hud/GUI.h"
#include "menus/MenuManager.h"
#include "sound/SoundManager.h"
#include "ui/PopUpManager.h"
#include "zx/bitmap.h"
#include "zx/clock.h"
#include "zx/common.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/renderer.h"
#include "zx/spritesheet.h"

namespace MyPsVitaGame {

namespace {

const unsigned BACKGROUND_SHEET = 88;
const unsigned PROGRESS_SHEET = 1;
const float PROGRESS_SIZE = 80.0f;

struct ProgressSprite {
    float u, v;  // texture position in the progress sheet's bitmap
    float x, y;  // canvas position
};
// One entry per step, in step order. Cells are 0.05 wide and 0.032 high: the third ends at 0.95 +
// 0.05 = 1.0, the edge of the bitmap, so the fourth starts at u 0 one row down, at 0.226 + 0.032 =
// 0.258.
const ProgressSprite PROGRESS[AppStateLoading::STEP_COUNT] = {
    {0.85f, 0.226f, 280.0f, 410.0f}, {0.9f, 0.226f, 360.0f, 395.0f}, {0.95f, 0.226f, 440.0f, 380.0f},
    {0.0f, 0.258f, 520.0f, 395.0f},  {0.05f, 0.258f, 600.0f, 410.0f}};

const char* const BATCH_PROBLEMS[4] = {"Problem Loading First Batch...", "Problem Loading Second Batch...",
                                       "Problem Loading Third Batch...", "Problem Loading Fourth Batch..."};

}  // namespace

AppStateLoading AppStateLoading::s_Instance;
int (*AppStateLoading::s_pSingletonStarter)() = &AppStateLoading::startSingletons;

AppStateLoading::AppStateLoading()
    : m_pBackgroundSheet(nullptr), m_pLogo(nullptr), m_pLoadingText(nullptr), m_pProgressSheet(nullptr),
      m_pFullRect(nullptr), m_pProgressRect(nullptr), m_splashEndTicks(0), m_skipSplash(false),
      m_splashTimerStarted(false)
{
    // Cleared only here, not in onActivate(), so steps already done are not run again if the state
    // is entered a second time.
    memset(m_stepReleased, 0, sizeof(m_stepReleased));
    memset(m_stepDone, 0, sizeof(m_stepDone));
}

AppStateLoading::~AppStateLoading()
{
    releaseAll();
}

void AppStateLoading::setSingletonStarter(int (*starter)())
{
    s_pSingletonStarter = starter ? starter : &AppStateLoading::startSingletons;
}

// Milliseconds on the game's clock, in the 32 bits the splash times use.
uint32_t AppStateLoading::ticks()
{
    const uint64_t counter = Zx::Clock::counter();
    const uint64_t frequency = Zx::Clock::frequency();
    if (frequency == 0)
        return 0;
    // Whole seconds and the remainder are scaled separately, so the full counter is never
    // multiplied by 1000, which could overflow. With a frequency of 1000000 and a counter of
    // 2500000 this gives 2 * 1000 + 500000 * 1000 / 1000000 = 2500.
    return (uint32_t)((counter / frequency) * 1000u + (counter % frequency) * 1000u / frequency);
}

void AppStateLoading::onActivate()
{
    m_stateId = AppStateManager::STATE_LOADING;
    m_pLogo = new Zx::Bitmap("media:/spritesheets/Tarvenix.gxt", 0);
    m_pLoadingText = new Zx::Bitmap("media:/spritesheets/loadingText.gxt", 0);
    GameData* data = GameData::instance();
    m_pBackgroundSheet = data ? data->getSpritesheet((GameData::Spritesheets)BACKGROUND_SHEET) : nullptr;
    m_pProgressSheet = data ? data->getSpritesheet((GameData::Spritesheets)PROGRESS_SHEET) : nullptr;
    m_pFullRect = new ZxRect(0.0f, 0.0f, 1.0f, 1.0f);
    // Only the width and height last; onRender() overwrites x and y from PROGRESS before each
    // draw.
    m_pProgressRect = new ZxRect(0.05f, 0.192f, 0.05f, 0.032f);
    m_skipSplash = false;
    m_splashTimerStarted = false;
    // Splash images are numbered from 0 without gaps: with splash0, splash1 and splash3 present,
    // only the first two are shown. An image that fails to load ends the list in the same way.
    for (int i = 0;; ++i) {
        // Asking first keeps the end of the list from reporting a missing file.
        if (!PHYSFS_isInit() || !PHYSFS_exists(va("splashes/splash%d.png", i)))
            break;
        Zx::Bitmap* splash = new Zx::Bitmap();
        if (!splash->load(va("media:/splashes/splash%d.png", i), 0)) {
            delete splash;
            break;
        }
        m_splashes.push_back(splash);
    }
}

// Can run twice, from onDeactivate() and again from the destructor, because each pointer is nulled
// and the vector emptied. The two sheets come from GameData and are only forgotten, not deleted.
void AppStateLoading::releaseAll()
{
    for (Zx::Bitmap* splash : m_splashes)
        delete splash;
    m_splashes.clear();
    m_pBackgroundSheet = nullptr;
    m_pProgressSheet = nullptr;
    delete m_pLogo;
    m_pLogo = nullptr;
    delete m_pLoadingText;
    m_pLoadingText = nullptr;
    delete m_pFullRect;
    m_pFullRect = nullptr;
    delete m_pProgressRect;
    m_pProgressRect = nullptr;
}

void AppStateLoading::onDeactivate()
{
    releaseAll();
    if (Application::instance())
        Application::instance()->onLoaded();
}

int AppStateLoading::startSingletons()
{
    // The chain stops at the first failure, and the next try starts again from DataRecording, so
    // each initialize() must cope with being called again after it has succeeded.
    return DataRecording::initialize() && Challenges::initialize() && PopUpManager::initialize() &&
                   GUI::initialize() && SoundManager::initialize()
               ? 1
               : 0;
}

int AppStateLoading::runStep(int step)
{
    GameData* data = GameData::instance();
    int (GameData::*const batches[4])() = {&GameData::loadFirstBatch, &GameData::loadSecondBatch,
                                           &GameData::loadThirdBatch, &GameData::loadFourthBatch};
    if (step < 4) {
        // A failed batch is reported but still counts as done, so loading moves on. Only the last
        // step can return 0 and be repeated.
        if (!data || !(data->*batches[step])())
            Sys_Printf("%s", BATCH_PROBLEMS[step]);
        return 1;
    }
    if (!GA_SoundSystem::initialize())
        Sys_Printf("Problem Loading Sounds...");
    // The block window is made once, however often this step is tried.
    if (!LevelPlayed::instance() && !LevelPlayed::onActivate())
        return 0;
    return s_pSingletonStarter();
}

void AppStateLoading::onUpdate()
{
    if (!m_splashes.empty()) {
        // The clock starts at the first update rather than at activation, so time spent loading
        // the images is not taken from the first splash.
        if (!m_splashTimerStarted) {
            m_splashTimerStarted = true;
            m_splashEndTicks = ticks() + SPLASH_MILLIS;
            return;
        }
        const uint32_t now = ticks();
        // With a first update at 500 the end is 3500, and the image goes at the first update past
        // it. If that is at 3510, the next image runs until 6510.
        if (now > m_splashEndTicks || m_skipSplash) {
            delete m_splashes.front();
            m_splashes.erase(m_splashes.begin());
            m_splashEndTicks = now + SPLASH_MILLIS;
            // Cleared with each image removed, so one key press skips one splash and not the whole
            // row.
            m_skipSplash = false;
        }
        // Also taken when the last splash has just been removed; loading then waits for onRender()
        // to release the first step.
        return;
    }
    if (!m_stepReleased[0])
        return;
    for (int step = 0; step < STEP_COUNT; ++step) {
        if (!m_stepReleased[step] || m_stepDone[step])
            continue;
        // A failing game singleton keeps the loading screen up; the step is tried again next frame.
        if (!runStep(step))
            return;
        m_stepDone[step] = 1;
    }
    for (int step = 0; step < STEP_COUNT; ++step) {
        if (!m_stepDone[step])
            return;
    }
    MenuManager::setActiveMenuId(
        Zx::InputManager::gamepadConnected() ? MenuManager::MENU_START : MenuManager::MENU_GAMEPAD, 0);
    AppStateManager::setActiveState(AppStateManager::STATE_MENU);
}

// Draws nothing without a renderer or a bitmap, so a missing image does not hold up loading.
void AppStateLoading::drawFull(const Zx::Bitmap* bitmap, float x, float y, float w, float h) const
{
    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (renderer && bitmap)
        renderer->drawBitmap(bitmap, m_pFullRect, x, y, w, h);
}

void AppStateLoading::onRender()
{
    const Zx::Bitmap* background = m_pBackgroundSheet ? m_pBackgroundSheet->getBitmap() : nullptr;
    if (!m_splashes.empty()) {
        const Zx::Bitmap* splash = m_splashes.front();
        const float w = splash->getWidth();
        const float h = splash->getHeight();
        drawFull(background, 0.0f, 0.0f, 960.0f, 544.0f);
        // Drawn at half size and centred on the 960 by 544 canvas: a 960 by 544 image becomes 480
        // by 272 with its corner at 480 - 240 = 240 and 272 - 136 = 136.
        drawFull(splash, 480.0f - w / 4.0f, 272.0f - h / 4.0f, w / 2.0f, h / 2.0f);
        return;
    }
    m_stepReleased[0] = 1;
    int done = 0;
    while (done < STEP_COUNT && m_stepDone[done])
        ++done;
    if (done >= STEP_COUNT)
        return;
    m_stepReleased[done] = 1;
    drawFull(background, 0.0f, 0.0f, 960.0f, 544.0f);
    drawFull(m_pLogo, 120.0f, 80.0f, 719.0f, 224.0f);
    drawFull(m_pLoadingText, 275.0f, 355.0f, 412.0f, 14.0f);
    Zx::Renderer* renderer = Zx::Renderer::instance();
    const Zx::Bitmap* progress = m_pProgressSheet ? m_pProgressSheet->getBitmap() : nullptr;
    if (!renderer || !progress || !m_pProgressRect)
        return;
    // The bound includes the step just released. With two steps done, sprites 0, 1 and 2 are
    // drawn, the last one standing for the step about to run.
    for (int s = 0; s <= done; ++s) {
        m_pProgressRect->x = PROGRESS[s].u;
        m_pProgressRect->y = PROGRESS[s].v;
        renderer->drawBitmap(progress, m_pProgressRect, PROGRESS[s].x, PROGRESS[s].y, PROGRESS_SIZE, PROGRESS_SIZE);
    }
}

}  // namespace MyPsVitaGame
