#pragma once
// What the benchmarks share: a run in a private home on the null sound
// driver over a given package, and the loading frames up to the menu state.

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppStateManager.h"
#include "app/application.h"
#include "data/LevelInfo.h"
#include "data/game_data.h"
#include "states/AppStateLoading.h"

namespace Bench {

typedef std::chrono::steady_clock Clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of the calling thread: the program's own work, without the
// graphics library's rasterising threads and without waits for the processor
// on a busy machine.
inline double threadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

// A fresh temporary HOME, sound on the null driver (without a sound card the
// sound table and its files would not load) and the package directory.
inline bool prepareRun(const std::string& packageDir)
{
    static char home[] = "/tmp/tarvenix-bench-XXXXXX";
    if (!mkdtemp(home)) {
        fprintf(stderr, "Cannot make a temporary home\n");
        return false;
    }
    setenv("HOME", home, 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    MyPsVitaGame::GameData::overrideProgramDirectory(packageDir.c_str());
    return true;
}

// Loading frames, splashes skipped, until the menu state; each frame's
// seconds go to frameSeconds. False when the menu state was not reached.
inline bool runToMenu(std::vector<double>& frameSeconds)
{
    using MyPsVitaGame::AppStateManager;
    MyPsVitaGame::Application* app = MyPsVitaGame::Application::instance();
    while (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_LOADING && frameSeconds.size() < 10000) {
        const Clock::time_point start = Clock::now();
        MyPsVitaGame::AppStateLoading::instance()->setSkipSplash();
        app->runLoopIteration();
        frameSeconds.push_back(secondsSince(start));
    }
    return AppStateManager::getActiveStateIndex() == AppStateManager::STATE_MENU;
}

// The application started and its loading frames run up to the menu state;
// null, with a line saying why, when either fails.
inline MyPsVitaGame::Application* startToMenu()
{
    if (!MyPsVitaGame::Application::initialize()) {
        fprintf(stderr, "The application did not start\n");
        return nullptr;
    }
    std::vector<double> loadingFrames;
    if (!runToMenu(loadingFrames)) {
        fprintf(stderr, "The menu state was not reached\n");
        return nullptr;
    }
    return MyPsVitaGame::Application::instance();
}

// The career level with the most entities in its entity list.
inline unsigned busiestLevel()
{
    unsigned best = 1;
    size_t most = 0;
    for (unsigned n = 1; n <= 50; ++n) {
        const MyPsVitaGame::LevelInfo* level = MyPsVitaGame::GameData::instance()->getLevel(n);
        if (level && level->m_entities.size() > most) {
            most = level->m_entities.size();
            best = n;
        }
    }
    return best;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace Bench
