#pragma once
// The eight-lesson tutorial: a lesson's instruction pages through the
// tutorial overlay, then attempts at its course. During an attempt the
// lesson's goal is checked every frame from the run record, trigger boxes
// turn into hints beside the skater, and the attempt's end is reported once
// as a crash, a missed goal or a pass; a pass is saved at once.

#include "AppStateGame.h"
#include "world/Hint.h"

namespace MyPsVitaGame {

class AppStateTutorial : public AppStateGame {
public:
    static const unsigned LESSON_COUNT = 8;
    static const unsigned instructionPagesPerLevel[LESSON_COUNT];
    static const unsigned firstPageIndexPerLevel[LESSON_COUNT];

    // What the end of the last attempt was reported as.
    enum Report { REPORT_NONE, REPORT_CRASH, REPORT_FAIL, REPORT_PASS };

    static AppStateTutorial* instance() { return &s_Instance; }

    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;
    void onInput() override;
    void setupLevelEntities() override;
    void onReset() override;

    int checkTutorialGoals();
    int checkPushGoal(unsigned count, unsigned animation);
    int checkLanding(unsigned count);
    int checkDifferentTricks(unsigned count);
    int checkGrinds(unsigned count);
    int checkCombos(unsigned count);
    int checkLockedGrinds(unsigned count);
    int checkSpinTricks(unsigned count);
    int checkValidLanding();
    void updateButtonHint();

    // The lesson, kept within the eight.
    static unsigned lesson();

    Hint& getHint1() { return m_hint1; }
    Hint& getHint2() { return m_hint2; }
    unsigned getAttempts() const { return m_attempts; }
    int getPage() const { return m_page; }
    int getPagesLeft() const { return m_pagesLeft; }
    int getGoalMet() const { return m_goalMet; }
    int getSloppyLanding() const { return m_sloppyLanding; }
    Report getLastReport() const { return m_lastReport; }

private:
    AppStateTutorial();

    int stateValue() const override;
    void renderInterface() override;

    void clearLessonCounters();
    void startAttempt();
    void placeHints();
    void reportAttemptEnd();
    void showHint(Hint& hint, int row, int column, int text0, int text1);

    Hint m_hint1;
    Hint m_hint2;
    unsigned m_pushCount;
    unsigned m_attempts;
    unsigned m_grindGoalCount;
    int m_landingCount;
    int m_trickCount;
    int m_spinCount;
    unsigned m_lastListSize;
    int m_animationScanIndex;
    unsigned m_longComboCount;
    unsigned m_lastFrameState;
    int m_endReported;
    int m_goalMet;
    int m_sloppyLanding;
    unsigned m_stateBeforeCrash;
    int m_pagesLeft;
    int m_page;
    Report m_lastReport;

    static AppStateTutorial s_Instance;
};

}  // namespace MyPsVitaGame
