#pragma once
// The in-game interface: heads-up display, pause layer and end-of-run
// results, over every play state. One object, built while loading.

#include <string>
#include <vector>

#include "skater/ScoreCalculator.h"
#include "ui/Button.h"
#include "ui/IMenuNavigationDelegate.h"
#include "ui/MenuNavigationContext.h"

namespace MyPsVitaGame {

class DailyGrindGUI;

class GUI final : public IMenuNavigationDelegate {
public:
    static int initialize();
    static GUI* instance() { return s_pInstance; }
    static void shutdown();

    void onReset();
    void onSpawn();
    void setTargetChallenges();
    void onStartRun();
    void onPause();
    void onResume();
    void onUpdate();
    void onRender();
    void onEndScreen();
    void flagChallengesComplete(std::vector<unsigned> completed);
    void onSetLanguage();
    // Fired buttons are polled; the notification does nothing.
    void onButtonClicked(const std::string&) override {}

    // State and mode words.
    int m_isPaused;
    int m_isEndScreenShown;
    int m_gameMode;
    int m_isTutorial;
    int m_isEndless;
    int m_isCareer;
    int m_isSpots;
    int m_isDailyGrind;

    // Stance prefix of the skater, copied in by the play states every frame.
    char m_stanceText[8];

    std::vector<unsigned> m_challengeQueue;

    // The run's score keeping; its running total is the run's score.
    ScoreCalculator m_scoreCalculator;

    // Buttons the play states poll (state 7 = fired, acknowledged with onFire).
    Button m_levelButton;
    Button m_nextButton;
    Button m_resetButton;
    Button m_spareResetButton;
    Button m_restartButton;
    Button m_finalButton;
    Button m_mainButton;

    // Footer buttons, owned by the footer container.
    Button* m_pFooterBack;
    Button* m_pFooterBackLevel;
    Button* m_pFooterPractice;
    Button* m_pFooterTricks;
    Button* m_pFooterNextTrack;
    Button* m_pFooterLeaderboard;
    Button* m_pFooterMain;
    Button* m_pFooterStart;
    Button* m_pFooterResume;

    DailyGrindGUI* getDailyGrindGUI() const { return m_pDailyGrindGUI; }

private:
    GUI();
    ~GUI();
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;
    int initializeInternal();
    void shutdownInternal();
    std::vector<Button**> footerSlots();

    static GUI* s_pInstance;

    DailyGrindGUI* m_pDailyGrindGUI;
    MenuNavigationContext m_navigation;
};

}  // namespace MyPsVitaGame
