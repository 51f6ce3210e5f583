#pragma once
// The first state: the splash images one after another, then the game
// loaded in five steps, one per frame, with one more progress sprite drawn
// after each, and finally the menus.

#include <cstdint>
#include <vector>

#include "app/AppState.h"
#include "zx/rect.h"

namespace Zx {
class Bitmap;
class Spritesheet;
}

namespace MyPsVitaGame {

class AppStateLoading : public AppState {
public:
    static const int STEP_COUNT = 5;
    static const uint32_t SPLASH_MILLIS = 3000;

    static AppStateLoading* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onRender() override;

    // A key press while the splash images show skips to the next one.
    void setSkipSplash() { m_skipSplash = true; }
    bool getSkipSplash() const { return m_skipSplash; }

    // The game singletons the last step starts after the block window; 1
    // when all of them exist.
    static int startSingletons();
    // Test seam: what the last step calls in place of startSingletons; null
    // restores it.
    static void setSingletonStarter(int (*starter)());

private:
    AppStateLoading();
    // A program that quits while a splash shows never deactivates this state.
    ~AppStateLoading() override;

    static uint32_t ticks();
    int runStep(int step);
    void drawFull(const Zx::Bitmap* bitmap, float x, float y, float w, float h) const;
    void releaseAll();

    Zx::Spritesheet* m_pBackgroundSheet;
    Zx::Bitmap* m_pLogo;
    Zx::Bitmap* m_pLoadingText;
    Zx::Spritesheet* m_pProgressSheet;
    ZxRect* m_pFullRect;
    ZxRect* m_pProgressRect;
    int m_stepReleased[STEP_COUNT];
    int m_stepDone[STEP_COUNT];
    std::vector<Zx::Bitmap*> m_splashes;
    uint32_t m_splashEndTicks;
    bool m_skipSplash;
    bool m_splashTimerStarted;

    static int (*s_pSingletonStarter)();
    static AppStateLoading s_Instance;
};

}  // namespace MyPsVitaGame
