#pragma once
// The application: starts the services, runs the frame loop, shuts down.

#include "FramerateCounter.h"
#include "zx/timer.h"

namespace MyPsVitaGame {

class TextElement;

// Thrown by Application::quit; carries nothing. main catches it.
class ApplicationQuitException {};

class Application {
public:
    static int initialize();
    static Application* instance() { return s_pInstance; }
    static void shutdown();

    void run();
    // One complete frame. May be called from inside a frame's update to run
    // a blocking animation; the caller keeps its own trigger from refiring.
    void runLoopIteration();
    [[noreturn]] void quit();
    int isRunning() const { return m_isRunning ? 1 : 0; }
    // Called once when loading ends.
    void onLoaded();

    int getShowStats() const { return m_showStats; }
    const TextElement* getStatsText() const { return m_pStatsText; }
    const FramerateCounter& getFramerateCounter() const { return m_framerateCounter; }

private:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int initializeInternal();
    void shutdownInternal();
    void checkFPS();
    void drawStats();

    static Application* s_pInstance;

    int m_isRunning;
    FramerateCounter m_framerateCounter;
    TextElement* m_pStatsText;  // made when loading ends, kept until shutdown
    int m_showStats;
    Zx::Timer m_fpsCheckTimer;
};

}  // namespace MyPsVitaGame
