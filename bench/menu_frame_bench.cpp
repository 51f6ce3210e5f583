// Frame cost of one menu screen (the stage select unless another id is
// given): the real frame loop on the stepped clock, past the load, then
// timed frame by frame. Prints the processor time of input, update, drawing
// and batch submission per frame (presenting left out) and the draw batches
// against the bitmap switches of the frame's draw order. Run under a display:
// xvfb-run -a build/bench/menu_frame_bench [menu id] [package directory].

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/game_data.h"
#include "menus/MenuManager.h"
#include "states/AppStateLoading.h"
#include "zx/clock.h"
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
unsigned s_switches = 0;
const Zx::Bitmap* s_lastBitmap = nullptr;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
    __real__ZN2Zx12RendererImpl8endFrameEj(self, frameId);
    s_presentSeconds += secondsSince(start);
}

int main(int argc, char** argv)
{
    const int menuId = argc > 1 ? atoi(argv[1]) : (int)MenuManager::MENU_SELECT;
    if (!Bench::prepareRun(argc > 2 ? argv[2] : TARVENIX_BUILD_DIR))
        return 1;
    // Every frame is 1/60 s of game time and the pacing never sleeps.
    Zx::Clock::useStepped(1767225600, true);

    if (!Application::initialize()) {
        fprintf(stderr, "The application did not start\n");
        return 1;
    }
    Application* app = Application::instance();
    std::vector<double> loadingFrames;
    if (!Bench::runToMenu(loadingFrames)) {
        fprintf(stderr, "The menu state was not reached\n");
        _exit(1);
    }
    // The first menu frame takes the save over; the screen comes after it.
    app->runLoopIteration();
    if (menuId < 0 || menuId >= (int)MenuManager::MENU_NONE || !MenuManager::menuForId((MenuManager::MenuId)menuId)) {
        fprintf(stderr, "There is no menu screen %d\n", menuId);
        _exit(1);
    }
    MenuManager::setActiveMenuId((MenuManager::MenuId)menuId, 1);

    std::vector<double> millis;
    double batches = 0.0, switches = 0.0, quads = 0.0;
    int unequal = 0;
    for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
        s_presentSeconds = 0.0;
        s_switches = 0;
        s_lastBitmap = nullptr;
        const BenchClock::time_point start = BenchClock::now();
        app->runLoopIteration();
        const double seconds = secondsSince(start) - s_presentSeconds;
        if (frame < WARM_UP_FRAMES)
            continue;
        const Zx::Renderer::FrameStats& stats = Zx::Renderer::instance()->getLastFrameStats();
        millis.push_back(seconds * 1000.0);
        batches += stats.batches;
        switches += s_switches;
        quads += stats.quads;
        unequal += stats.batches != s_switches ? 1 : 0;
    }
    if (MenuManager::getActiveMenuId() != (MenuManager::MenuId)menuId)
        printf("(the screen changed to %d while measured)\n", (int)MenuManager::getActiveMenuId());

    const double n = (double)MEASURED_FRAMES;
    printf("\nMenu screen %d, %d frames after %d of warm-up\n", menuId, MEASURED_FRAMES, WARM_UP_FRAMES);
    printf("Processor time per frame (input, update, drawing, batch submission; presenting left out): "
           "median %.3f ms, slowest %.3f ms (target at most %.1f ms)\n",
           median(millis), *std::max_element(millis.begin(), millis.end()), TARGET_MILLIS);
    printf("Per frame: %.1f batches, %.1f bitmap switches in the draw order, %.1f quads; "
           "%d frames whose batches differ from their switches (target 0)\n",
           batches / n, switches / n, quads / n, unequal);
    fflush(stdout);
    _exit(0);
}
