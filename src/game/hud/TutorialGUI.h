#pragma once
// The tutorial overlay, drawn over the in-game interface while a lesson
// runs: the instruction pages before an attempt, nothing of its own during
// it, and the pass or fail panel after it. It drives the interface in the
// tutorial in the play state's place.

#include "ui/Button.h"
#include "ui/Element.h"
#include "ui/ImageElement.h"
#include "ui/MenuNavigationContext.h"
#include "ui/TextElement.h"

namespace Zx {
class Spritesheet;
}

namespace MyPsVitaGame {

class DataRecording;
class GUI;
class Lang;
class LevelPlayed;

class TutorialGUI {
public:
    // Polled by the tutorial state.
    Button m_resetButton;

    static const int tutImagesIndexes[29];

    static int initialize();
    static TutorialGUI* instance() { return s_pInstance; }
    static void shutdown();

    void onReset();
    void onSpawn();
    void setInstructionText(unsigned page);
    void addImageText(unsigned frame);
    void onStartRun();
    void onPlayerCrashed(int stateBeforeCrash, unsigned attempts);
    void onGoalFailed(int sloppy, unsigned attempts);
    void onGoalAchieved();
    void onUpdate();
    void onRender();
    void onSetLanguage();

    // Feedback row of a crash by the skater's state before it.
    static unsigned crashRow(int stateBeforeCrash);
    // Instruction line size by language.
    static unsigned lineSize(int locale);

    int getGoalReached() const { return m_goalReached; }

    Element::Image m_imageFrame;
    Element::Image m_imagePanel;
    Element::Image m_imageFail;
    Element::Image m_imagePass;
    Element::Image m_imagePicture;
    Button m_nextLessonButton;
    Button* m_pBackButton;
    Element m_footer;
    Button m_nextButton;  // the instruction panel's "next"
    Button m_skipButton;
    ImageElement m_backdrop;
    ImageElement m_instructionPanel;
    ImageElement m_instructionFrame;
    Element m_instructionLines;
    ImageElement m_picture;
    TextElement m_title;
    ImageElement m_feedbackFrame;
    ImageElement m_feedbackPanel;
    TextElement m_resultText;
    TextElement m_feedbackLines[3];
    MenuNavigationContext m_navigation;

private:
    TutorialGUI();
    ~TutorialGUI();
    TutorialGUI(const TutorialGUI&) = delete;
    TutorialGUI& operator=(const TutorialGUI&) = delete;
    int initializeInternal();
    void shutdownInternal();

    void buildPageButtons();
    void insertBackButton();
    void showOutcome(int reached, int resultText, int feedbackType, unsigned row, const Element::Image& picture,
                     bool nextLesson, const char* current);
    static void settle(Button& button);

    static TutorialGUI* s_pInstance;

    DataRecording* m_pDataRecording;
    LevelPlayed* m_pLevelPlayed;
    Lang* m_pLang;
    GUI* m_pGui;
    int m_goalReached;
};

}  // namespace MyPsVitaGame
