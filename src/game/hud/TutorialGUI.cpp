#include "TutorialGUI.h"

#include "GUI.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "zx/common.h"

namespace MyPsVitaGame {

TutorialGUI* TutorialGUI::s_pInstance = nullptr;

TutorialGUI::TutorialGUI() : m_goalReached(0), m_instructionPage(0) {}

int TutorialGUI::initialize()
{
    if (s_pInstance)
        return 1;
    // The overlay drives the in-game interface, which must exist first.
    if (!ZX_ASSERT(GUI::instance()))
        return 0;
    TutorialGUI* overlay = new TutorialGUI();
    if (!overlay->initializeInternal()) {
        delete overlay;
        return 0;
    }
    s_pInstance = overlay;
    return 1;
}

int TutorialGUI::initializeInternal()
{
    return 1;
}

void TutorialGUI::onReset()
{
    setInstructionText(LevelPlayed::instance() ? LevelPlayed::instance()->getCurrentLevel() : 0);
    m_goalReached = 0;
    GUI::instance()->onReset();
}

void TutorialGUI::setInstructionText(unsigned page)
{
    m_instructionPage = page;
}

void TutorialGUI::onStartRun() {}

void TutorialGUI::onPlayerCrashed(int, unsigned) {}

void TutorialGUI::onGoalFailed(int, unsigned) {}

void TutorialGUI::onGoalAchieved()
{
    m_goalReached = 1;
    if (DataRecording::instance())
        DataRecording::instance()->isDead(1);
}

void TutorialGUI::onUpdate()
{
    GUI::instance()->onUpdate();
}

void TutorialGUI::onRender()
{
    GUI::instance()->onRender();
}

void TutorialGUI::onSetLanguage() {}

}  // namespace MyPsVitaGame
