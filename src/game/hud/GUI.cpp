#include "GUI.h"

#include <cstring>

#include "DailyGrindGUI.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "zx/common.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

GUI* GUI::s_pInstance = nullptr;

GUI::GUI()
    : m_isPaused(0), m_isEndScreenShown(0), m_gameMode(0), m_isTutorial(0), m_isEndless(0), m_isCareer(0),
      m_isSpots(0), m_isDailyGrind(0), m_pFooterBack(nullptr), m_pFooterBackLevel(nullptr),
      m_pFooterPractice(nullptr), m_pFooterTricks(nullptr), m_pFooterNextTrack(nullptr),
      m_pFooterLeaderboard(nullptr), m_pFooterMain(nullptr), m_pFooterStart(nullptr), m_pFooterResume(nullptr),
      m_pDailyGrindGUI(nullptr), m_navigation(nullptr)
{
    memset(m_stanceText, 0, sizeof(m_stanceText));
}

GUI::~GUI()
{
    delete m_pDailyGrindGUI;
    for (Button** footer : footerSlots())
        delete *footer;
}

std::vector<Button**> GUI::footerSlots()
{
    return {&m_pFooterBack, &m_pFooterBackLevel, &m_pFooterPractice, &m_pFooterTricks, &m_pFooterNextTrack,
            &m_pFooterLeaderboard, &m_pFooterMain, &m_pFooterStart, &m_pFooterResume};
}

int GUI::initialize()
{
    return Zx::createSingleton(s_pInstance, [] { return new GUI(); }, &GUI::initializeInternal, &GUI::shutdown) ? 1
                                                                                                                 : 0;
}

void GUI::shutdown()
{
    if (!s_pInstance)
        return;
    s_pInstance->shutdownInternal();
    delete s_pInstance;
    s_pInstance = nullptr;
}

int GUI::initializeInternal()
{
    m_pDailyGrindGUI = new DailyGrindGUI();
    // The footer's buttons, polled by the play states.
    for (Button** footer : footerSlots())
        *footer = new Button(0.0f, 0.0f, 0.0f, 0.0f, 0u);
    return 1;
}

void GUI::shutdownInternal() {}

void GUI::onReset()
{
    // The mode comes from the state that is active now, so reset after the switch.
    m_gameMode = AppStateManager::getActiveStateIndex();
    m_isTutorial = m_gameMode == AppStateManager::STATE_TUTORIAL;
    m_isCareer = m_gameMode == AppStateManager::STATE_GAME;
    m_isSpots = m_gameMode == AppStateManager::STATE_SPOTS;
    m_isEndless = m_gameMode == AppStateManager::STATE_INFINITE;
    m_isDailyGrind = m_gameMode == AppStateManager::STATE_DAILY_GRIND;
    // A run reset out of the pause resumes the voices.
    if (m_isPaused && DataRecording::instance())
        DataRecording::instance()->m_pauseEvent = 2;
    m_isPaused = 0;
    m_isEndScreenShown = 0;
    m_challengeQueue.clear();
    m_scoreCalculator.onReset();
}

void GUI::onSpawn() {}

void GUI::setTargetChallenges() {}

void GUI::onStartRun() {}

void GUI::onPause()
{
    m_isPaused = 1;
    if (DataRecording::instance())
        DataRecording::instance()->m_pauseEvent = 1;
}

void GUI::onResume()
{
    if (DataRecording::instance())
        DataRecording::instance()->m_pauseEvent = 2;
    m_isPaused = 0;
}

void GUI::onUpdate() {}

void GUI::onRender() {}

void GUI::onEndScreen()
{
    m_isEndScreenShown = 1;
}

void GUI::flagChallengesComplete(std::vector<unsigned> completed)
{
    m_challengeQueue.insert(m_challengeQueue.end(), completed.begin(), completed.end());
}

void GUI::onSetLanguage() {}

}  // namespace MyPsVitaGame
