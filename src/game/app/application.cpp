/*
 * Brings up the engine and the game's services, runs the frame loop and takes everything down
 * again. initialize installs the hooks, starts the engine and then creates the single Application,
 * whose initializeInternal starts the services one by one and gives up at the first failure. The
 * loop runs until m_isRunning is cleared or quit throws. shutdown saves progress and settings
 * before it stops the sound, network and data services, and stops the engine last.
 */
#include "application.h"

#include "AppStateManager.h"
#include "ConfigManager.h"
#include "EngineHooks.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "ui/MenuNavigationManager.h"
#include "ui/TextElement.h"
#include "zx/common.h"
#include "zx/ga_sound_system.h"
#include "zx/input_manager.h"
#include "zx/math_tools.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"
#include "zx/savedata.h"
#include "zx/singleton.h"
#include "zx/system.h"
#include "zx/touch_manager.h"

namespace MyPsVitaGame {

Application* Application::s_pInstance = nullptr;

Application::Application() : m_isRunning(1), m_pStatsText(nullptr), m_showStats(0) {}

Application::~Application()
{
    delete m_pStatsText;
}

int Application::initialize()
{
    // A repeated call reports success without starting the engine a second time.
    if (s_pInstance)
        return 1;
    installEngineHooks();
    Zx::System::InitParams params;
    params.renderer.canvasWidth = 960.0f;
    params.renderer.canvasHeight = 544.0f;
    if (!Zx::System::initialize(params))
        return 0;
    return Zx::createSingleton(s_pInstance, [] { return new Application(); }, &Application::initializeInternal,
                               &Application::shutdown)
               ? 1
               : 0;
}

int Application::initializeInternal()
{
    Zx::MathTools::seedRandomFromTime();
    if (!NetworkManager::initialize())
        return 0;
    if (!Zx::TouchManager::initialize())
        return 0;
    if (!Lang::initialize())
        return 0;
    if (!GameData::initialize())
        return 0;
    // Exists since the engine start; this retries a first attempt that failed.
    if (!ConfigManager::initialize())
        return 0;
    if (!MenuNavigationManager::initialize())
        return 0;
    if (!Zx::SaveData::initialize())
        return 0;
    // Needs the settings and the engine's input manager, so it comes after both have started.
    ConfigManager::KeyMap keys;
    ConfigManager::getKeySettings(keys);
    Zx::InputManager::instance()->updateKeyboardMapping(keys);
    m_showStats = 0;
    // The first state is entered last, when the services above are all up.
    AppStateManager::setActiveState(AppStateManager::STATE_LOADING);
    return 1;
}

void Application::run()
{
    while (m_isRunning)
        runLoopIteration();
}

void Application::runLoopIteration()
{
    // Input is read before the state update, so the update works with this frame's input.
    Zx::InputManager::instance()->update();
    AppStateManager::onUpdate();
    checkFPS();
    Zx::Renderer* renderer = Zx::Renderer::instance();
    renderer->beginFrame();
    renderer->clear(0);
    AppStateManager::onRender();
    drawStats();
    renderer->endFrame();
    // Counted after endFrame, so the time spent presenting the picture falls inside the measured
    // interval.
    m_framerateCounter.onFrame();
    Zx::Clock::onFrameEnd();
}

void Application::quit()
{
    // Cleared before the throw, so isRunning already answers 0 while the stack unwinds. The
    // exception also leaves a nested runLoopIteration, which the flag alone would not.
    m_isRunning = 0;
    throw ApplicationQuitException();
}

void Application::onLoaded()
{
    m_fpsCheckTimer.start();
    m_showStats = ConfigManager::doShowRenderStats();
    // The text is made once and reused if loading ends again. Its anchor at 950, 530 lies 10 units
    // from the right and 14 from the bottom of the 960 by 544 canvas.
    if (m_showStats && !m_pStatsText)
        m_pStatsText = new TextElement("", Zx::F::fs(22, (Zx::F::Aln)(Zx::F::ALIGN_RIGHT | Zx::F::ALIGN_BOTTOM),
                                                     (Zx::BitmapFont::FontColor)0),
                                       950.0f, 530.0f, 0, 0);
}

void Application::checkFPS()
{
    // Whole seconds: the body runs once a full second has passed.
    if (!(m_fpsCheckTimer.querySeconds64() > 0.5))
        return;
    m_fpsCheckTimer.start();
    // The rate is an average over recent frames, so a single short frame rarely triggers this.
    // While it stays above 80, throttling is requested again at each check.
    if (m_framerateCounter.getFramerate() > 80) {
        Sys_Printf("FPS seems to be higher than 80 (vsync fails or 120Hz display is being used)\n");
        Sys_Printf("Falling back to fps throttling mode\n");
        Zx::Renderer::instance()->getRendererImpl()->enableFPSThrottling();
    }
}

void Application::drawStats()
{
    if (!m_showStats || !m_pStatsText)
        return;
    m_pStatsText->setPersistentText(va("%d", m_framerateCounter.getFramerate()));
    m_pStatsText->onRender();
}

void Application::shutdown()
{
    // Makes a second call harmless.
    if (!s_pInstance)
        return;
    s_pInstance->shutdownInternal();
    // The destructor frees the stats text, so it runs while the engine is still up.
    delete s_pInstance;
    s_pInstance = nullptr;
    Zx::System::shutdown();
}

void Application::shutdownInternal()
{
    // Before the assets go: the shown screen's pictures and masks are freed
    // with its element tree.
    MenuManager::shutdown();
    // Progress exists only once loading made the run record.
    if (DataRecording::instance())
        DataRecording::instance()->updateSaveData();
    // Follows updateSaveData, so that the autosave comes after the run's progress has been handed
    // over. SaveData is the last service started, so a start-up that failed earlier can leave it
    // without an instance.
    if (Zx::SaveData::instance())
        Zx::SaveData::instance()->autoSaveGame();
    ConfigManager::saveSettings();
    GA_SoundSystem::shutdown();
    NetworkManager::shutdown();
    GameData::shutdown();
}

}  // namespace MyPsVitaGame
