// Frame cost of play on the busiest career level (the most level entities):
// the real frame loop on the stepped clock, the skater started as the start
// button starts it and restarted whenever its run is over. Prints the mean
// CPU time of update and draw submission (up to the renderer's flush) beside
// the 16.7 ms frame budget, and the draw batches and texture binds per frame
// beside the bitmap switches of each frame's draw order, counted by wrapping
// the renderer's calls at link time. Run under a display:
// xvfb-run -a build/bench/play_bench [frames]
// With --shots DIR it instead saves a picture of the skater mid-trick and
// slamming on the first level of each of the five stages.

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "states/AppStateGame.h"
#include "zx/clock.h"
#include "zx/renderer.h"
#include "zx/renderer_impl.h"

using namespace MyPsVitaGame;

namespace {

using Bench::threadSeconds;

bool s_measuring = false;
double s_frameStart = 0.0;
double s_submitSeconds = 0.0;  // of the frames measured
const Zx::Bitmap* s_lastBitmap = nullptr;
unsigned s_switches = 0;       // in the frame being drawn
unsigned long s_switchTotal = 0;

}  // namespace

// Link-time wraps (see CMakeLists.txt).
extern "C" void __real__ZN2Zx8Renderer8endFrameEv(Zx::Renderer* self);
extern "C" void __real__ZN2Zx8Renderer10drawBitmapEPKNS_6BitmapEPK6ZxRectffff(Zx::Renderer* self,
                                                                               const Zx::Bitmap* bitmap,
                                                                               const ZxRect* source, float x,
                                                                               float y, float w, float h);

extern "C" void __wrap__ZN2Zx8Renderer10drawBitmapEPKNS_6BitmapEPK6ZxRectffff(Zx::Renderer* self,
                                                                               const Zx::Bitmap* bitmap,
                                                                               const ZxRect* source, float x,
                                                                               float y, float w, float h)
{
    if (bitmap != s_lastBitmap) {
        ++s_switches;
        s_lastBitmap = bitmap;
    }
    __real__ZN2Zx8Renderer10drawBitmapEPKNS_6BitmapEPK6ZxRectffff(self, bitmap, source, x, y, w, h);
}

extern "C" void __wrap__ZN2Zx8Renderer8endFrameEv(Zx::Renderer* self)
{
    if (s_measuring) {
        s_submitSeconds += threadSeconds() - s_frameStart;
        s_switchTotal += s_switches;
    }
    s_switches = 0;
    s_lastBitmap = nullptr;
    __real__ZN2Zx8Renderer8endFrameEv(self);
}

namespace {

// The next frame's picture, saved as a PNG.
void shoot(Application* app, const std::string& path)
{
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    Zx::Renderer::instance()->getRendererImpl()->captureNextFrame(&pixels, &w, &h);
    app->runLoopIteration();
    if (w <= 0 || h <= 0)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        memcpy((unsigned char*)surface->pixels + (size_t)y * (size_t)surface->pitch,
               &pixels[(size_t)(h - 1 - y) * (size_t)w * 4], (size_t)w * 4);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    printf("%s\n", path.c_str());
}

void shots(Application* app, const std::string& dir)
{
    for (unsigned stage = 0; stage < 5; ++stage) {
        LevelPlayed::instance()->setCurrentLevel(stage * 10 + 1);
        AppStateManager::setActiveState(AppStateManager::STATE_GAME);
        AppStateGame::instance()->startRun();
        Player& player = AppStateGame::instance()->getPlayer();
        for (int f = 0; f < 400 && player.getCurrentState() != Player::PLAYER_ROLLING; ++f)
            app->runLoopIteration();
        player.m_detectedTrick = 4;
        player.launchTrick(Player::MAX_JUMP_SPEED, 4);
        for (int f = 0; f < 14; ++f)
            app->runLoopIteration();
        shoot(app, dir + "/stage" + std::to_string(stage) + "_trick.png");
        for (int f = 0; f < 200 && player.getCurrentState() != Player::PLAYER_ROLLING; ++f)
            app->runLoopIteration();
        player.m_crashed = 1;
        for (int f = 0; f < 10; ++f)
            app->runLoopIteration();
        shoot(app, dir + "/stage" + std::to_string(stage) + "_slam.png");
        AppStateGame::instance()->onReset();
        AppStateManager::setActiveState(AppStateManager::STATE_MENU);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool shotsOnly = argc > 2 && strcmp(argv[1], "--shots") == 0;
    const int frames = argc > 1 && !shotsOnly ? atoi(argv[1]) : 3000;
    if (!Bench::prepareRun(TARVENIX_BUILD_DIR))
        return 1;
    Zx::Clock::useStepped(1767225600ull, true);
    Application* app = Bench::startToMenu();
    if (!app)
        return 1;
    if (shotsOnly) {
        shots(app, argv[2]);
        Application::shutdown();
        return 0;
    }
    const unsigned level = Bench::busiestLevel();
    LevelPlayed::instance()->setCurrentLevel(level);
    AppStateManager::setActiveState(AppStateManager::STATE_GAME);
    AppStateGame::instance()->startRun();

    Zx::Renderer* renderer = Zx::Renderer::instance();
    unsigned long batches = 0, binds = 0, calls = 0;
    int restarts = 0;
    for (int f = 0; f < frames; ++f) {
        s_measuring = true;
        s_frameStart = threadSeconds();
        app->runLoopIteration();
        s_measuring = false;
        batches += renderer->getLastFrameStats().batches;
        binds += renderer->getLastFrameStats().textureBinds;
        calls += renderer->getLastFrameStats().drawCalls;
        if (AppStateGame::instance()->getPlayer().getIsDead()) {
            AppStateGame::instance()->onReset();
            AppStateGame::instance()->startRun();
            ++restarts;
        }
    }
    const double meanMs = s_submitSeconds / frames * 1000.0;
    printf("Level %u, %d frames (%d restarts after the run was over)\n", level, frames, restarts);
    printf("Update and draw submission: %.3f ms per frame, %.3f of the 16.7 ms budget (target under 1 ms)\n", meanMs,
           meanMs / 16.7);
    printf("Per frame: %.1f draw batches, %.1f texture binds, %.1f bitmap switches in the draw order, %.1f draw "
           "calls to the graphics library (batches beyond the canvas make none)\n",
           (double)batches / frames, (double)binds / frames, (double)s_switchTotal / frames, (double)calls / frames);
    Application::shutdown();
    return 0;
}
