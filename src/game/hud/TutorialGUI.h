#pragma once
// The tutorial overlay, drawn over the in-game interface while a lesson runs.

#include "ui/Button.h"

namespace MyPsVitaGame {

class TutorialGUI {
public:
    // Polled by the tutorial state.
    Button m_resetButton;

    static int initialize();
    static TutorialGUI* instance() { return s_pInstance; }

    void onReset();
    void setInstructionText(unsigned page);
    void onStartRun();
    void onPlayerCrashed(int lastState, unsigned attempts);
    void onGoalFailed(int sloppy, unsigned attempts);
    void onGoalAchieved();
    void onUpdate();
    void onRender();
    void onSetLanguage();

    int getGoalReached() const { return m_goalReached; }
    unsigned getInstructionPage() const { return m_instructionPage; }

    Button m_nextButton;  // the instruction panel's "next"
    Button m_skipButton;

private:
    TutorialGUI();
    TutorialGUI(const TutorialGUI&) = delete;
    TutorialGUI& operator=(const TutorialGUI&) = delete;
    int initializeInternal();

    static TutorialGUI* s_pInstance;

    int m_goalReached;
    unsigned m_instructionPage;
};

}  // namespace MyPsVitaGame
