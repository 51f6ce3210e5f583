#include "DailyGrindGUI.h"

#include "data/DataRecording.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

DailyGrindGUI::DailyGrindGUI() : m_isShown(0) {}

DailyGrindGUI::~DailyGrindGUI() {}

void DailyGrindGUI::show()
{
    m_isShown = 1;
    DataRecording* record = DataRecording::instance();
    if (!record)
        return;
    // The day-bound words are cleared here only, when a new day's panel opens.
    record->m_dailyStartDay = NetworkManager::getDaysSinceLaunch();
    if (record->m_dailyDay != record->m_dailyStartDay) {
        record->m_dailyDoneToday = 0;
        record->m_dailyOfficialScore = 0;
        record->m_dailyRegistered = 0;
    }
    if (record->m_dailyTimeUp)
        record->m_dailyOfficialAttempt = 0;
}

void DailyGrindGUI::hide()
{
    m_isShown = 0;
}

void DailyGrindGUI::onUpdate() {}

void DailyGrindGUI::onRender() {}

}  // namespace MyPsVitaGame
