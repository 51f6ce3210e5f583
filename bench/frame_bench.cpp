// Frame cost of a menu screen or of a career level: the real frame loop on
// the stepped clock, past the load, then timed frame by frame. Prints the
// processor time of input, update, drawing and batch submission per frame
// (presenting left out) and the draw batches against the bitmap switches of
// the frame's draw order. Run under a display:
//   xvfb-run -a build/bench/frame_bench menu [id] [package directory]
//     (the stage select unless another screen id is given)
//   xvfb-run -a build/bench/frame_bench level [n] [package directory]
//     (the level with the most entities unless another is given; the run is
//     started and the skater pushes every half second)

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "states/AppStateLoading.h"
#include "data/LevelInfo.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "states/AppStateGame.h"
#include "ui/Button.h"
#include "zx/clock.h"
#include "zx/input_manager_impl.h"
#include "zx/renderer.h"

using namespace MyPsVitaGame;

namespace {

typedef Bench::Clock BenchClock;
using Bench::secondsSince;

const int WARM_UP_FRAMES = 120;
const int MEASURED_FRAMES = 600;
const double TARGET_MILLIS = 1.0;

// Of the frame being run: seconds spent presenting, and the bitmap switches
// of its draw order (a draw whose bitmap differs from the one before).
double s_presentSeconds = 0.0;
double s_presentWallSeconds = 0.0;
unsigned s_switches = 0;
const Zx::Bitmap* s_lastBitmap = nullptr;

// The devices of a player who only pushes: the push key (the default
// binding of the land and push button) is held for a few frames every half
// second; no mouse, no controller.
class PushingInput : public Zx::InputSource {
public:
    PushingInput() : m_frame(0) { memset(m_keys, 0, sizeof(m_keys)); }
    void nextFrame()
    {
        ++m_frame;
        m_keys[SDL_SCANCODE_DOWN] = (m_frame % 30) < 4 ? 1 : 0;
    }
    const Uint8* getKeyboardState() override { return m_keys; }
    Uint32 getMouseState(int* x, int* y) override
    {
        if (x)
            *x = 0;
        if (y)
            *y = 0;
        return 0;
    }
    int numJoysticks() override { return 0; }
    bool isGameController(int) override { return false; }
    SDL_GameController* openController(int) override { return nullptr; }
    void closeController(SDL_GameController*) override {}
    const char* controllerName(SDL_GameController*) override { return nullptr; }
    bool controllerButton(SDL_GameController*, SDL_GameControllerButton) override { return false; }
    Sint16 controllerAxis(SDL_GameController*, SDL_GameControllerAxis) override { return 0; }
    const char* lastError() override { return "no controller"; }

private:
    Uint8 m_keys[SDL_NUM_SCANCODES];
    int m_frame;
};

}  // namespace

// ---- the wrapped calls (-Wl,--wrap in CMakeLists.txt)

// Zx::Renderer::drawBitmap(bitmap, source, x, y, w, h).
extern "C" void __real__ZN2Zx8Renderer10drawBitmapEPKNS_6BitmapEPK6ZxRectffff(Zx::Renderer* self,
                                                                              const Zx::Bitmap* bitmap,
                                                                              const ZxRect* source, float x, float y,
                                                                              float w, float h);
extern "C" void __wrap__ZN2Zx8Renderer10drawBitmapEPKNS_6BitmapEPK6ZxRectffff(Zx::Renderer* self,
                                                                              const Zx::Bitmap* bitmap,
                                                                              const ZxRect* source, float x, float y,
                                                                              float w, float h)
{
    if (bitmap && bitmap != s_lastBitmap)
        ++s_switches;
    if (bitmap)
        s_lastBitmap = bitmap;
    __real__ZN2Zx8Renderer10drawBitmapEPKNS_6BitmapEPK6ZxRectffff(self, bitmap, source, x, y, w, h);
}

// Zx::RendererImpl::endFrame: the off-screen blit, the swap and the pacing.
extern "C" void __real__ZN2Zx12RendererImpl8endFrameEj(void* self, unsigned frameId);
extern "C" void __wrap__ZN2Zx12RendererImpl8endFrameEj(void* self, unsigned frameId)
{
    const BenchClock::time_point start = BenchClock::now();
    const double cpuStart = Bench::threadSeconds();
    __real__ZN2Zx12RendererImpl8endFrameEj(self, frameId);
    s_presentSeconds += Bench::threadSeconds() - cpuStart;
    s_presentWallSeconds += secondsSince(start);
}

int main(int argc, char** argv)
{
    const bool level = argc > 1 && strcmp(argv[1], "level") == 0;
    if (argc > 1 && !level && strcmp(argv[1], "menu") != 0) {
        fprintf(stderr, "Usage: frame_bench menu|level [id] [package directory]\n");
        return 1;
    }
    const int asked = argc > 2 ? atoi(argv[2]) : -1;
    if (!Bench::prepareRun(argc > 3 ? argv[3] : TARVENIX_BUILD_DIR))
        return 1;
    // Every frame is 1/60 s of game time and the pacing never sleeps.
    Zx::Clock::useStepped(1767225600, true);
    PushingInput input;
    if (level)
        Zx::InputManagerImpl::setInputSource(&input);

    Application* app = Bench::startToMenu();
    if (!app)
        _exit(1);
    // The first menu frame takes the save over; the screen or level comes after it.
    app->runLoopIteration();
    int shown = asked;
    if (level) {
        shown = asked >= 1 && asked <= 50 ? asked : (int)Bench::busiestLevel();
        LevelPlayed::instance()->setCurrentLevel((unsigned)shown);
        AppStateManager::setActiveState(AppStateManager::STATE_GAME);
        app->runLoopIteration();
        // The start button, as a click leaves it.
        if (GUI::instance() && GUI::instance()->m_pFooterStart)
            GUI::instance()->m_pFooterStart->m_state = Button::STATE_FIRED;
    } else {
        if (shown < 0)
            shown = (int)MenuManager::MENU_SELECT;
        if (shown >= (int)MenuManager::MENU_NONE || !MenuManager::menuForId((MenuManager::MenuId)shown)) {
            fprintf(stderr, "There is no menu screen %d\n", shown);
            _exit(1);
        }
        MenuManager::setActiveMenuId((MenuManager::MenuId)shown, 1);
    }

    std::vector<double> millis, wallMillis;
    double batches = 0.0, switches = 0.0, quads = 0.0, calls = 0.0;
    int unequal = 0;
    for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
        s_presentSeconds = 0.0;
        s_presentWallSeconds = 0.0;
        s_switches = 0;
        s_lastBitmap = nullptr;
        input.nextFrame();
        const BenchClock::time_point start = BenchClock::now();
        const double cpuStart = Bench::threadSeconds();
        app->runLoopIteration();
        const double seconds = Bench::threadSeconds() - cpuStart - s_presentSeconds;
        const double wallSeconds = secondsSince(start) - s_presentWallSeconds;
        if (frame < WARM_UP_FRAMES)
            continue;
        const Zx::Renderer::FrameStats& stats = Zx::Renderer::instance()->getLastFrameStats();
        millis.push_back(seconds * 1000.0);
        wallMillis.push_back(wallSeconds * 1000.0);
        batches += stats.batches;
        calls += stats.drawCalls;
        switches += s_switches;
        quads += stats.quads;
        unequal += stats.batches != s_switches ? 1 : 0;
    }
    const double n = (double)MEASURED_FRAMES;
    if (level) {
        Player& player = AppStateGame::instance()->getPlayer();
        printf("\nLevel %d (%zu entities), %d frames after %d of warm-up; the run %s, the skater at x %.0f\n", shown,
               GameData::instance()->getLevel((unsigned)shown)->m_entities.size(), MEASURED_FRAMES, WARM_UP_FRAMES,
               player.getGameStarted() ? "started" : "did not start", player.m_posX);
    } else {
        if (MenuManager::getActiveMenuId() != (MenuManager::MenuId)shown)
            printf("(the screen changed to %d while measured)\n", (int)MenuManager::getActiveMenuId());
        printf("\nMenu screen %d, %d frames after %d of warm-up\n", shown, MEASURED_FRAMES, WARM_UP_FRAMES);
    }
    printf("Processor time of the program's thread per frame (input, update, drawing, batch submission; "
           "presenting left out): median %.3f ms, slowest %.3f ms (target at most %.1f ms)\n",
           Bench::median(millis), *std::max_element(millis.begin(), millis.end()), TARGET_MILLIS);
    printf("  the same in elapsed time: median %.3f ms\n", Bench::median(wallMillis));
    printf("Per frame: %.1f batches, %.1f bitmap switches in the draw order, %.1f quads, %.1f draw calls to the "
           "graphics library (batches beyond the canvas make none); "
           "%d frames whose batches differ from their switches (target 0)\n",
           batches / n, switches / n, quads / n, calls / n, unequal);
    fflush(stdout);
    _exit(0);
}
