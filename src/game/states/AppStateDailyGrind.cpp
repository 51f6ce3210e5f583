// The daily challenge state: practice runs, the official attempt and its day check.
#include "AppStateDailyGrind.h"

#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/LevelPlayed.h"
#include "data/Lang.h"
#include "data/game_data.h"
#include "hud/GUI.h"
#include "menus/MenuManager.h"
#include "sound/SoundManager.h"
#include "ui/PopUpManager.h"
#include "zx/input_manager.h"
#include "zx/network_manager.h"

namespace MyPsVitaGame {

// Runs the daily challenge on top of the spots state. onInput starts runs, restarts practice and
// switches to the official attempt by setting a flag in the run record; that flag then decides how
// saveRunEnd treats the score. The day number ties the two together: an official score counts only
// if the run ends on the day noted as the start day. Progress is saved when an official run starts
// and when any run ends.
AppStateDailyGrind AppStateDailyGrind::s_Instance;

namespace {
const unsigned POPUP_SHEET = 10;
const unsigned POPUP_PICTURE = 22;

void fireButton(Button* button)
{
    if (button)
        button->onFire();
}
}  // namespace

int AppStateDailyGrind::stateValue() const { return AppStateManager::STATE_DAILY_GRIND; }

// Before the first run the levels' stretch shows; a reset shows the spots' one.
void AppStateDailyGrind::setupActivationStretch()
{
    if (LevelPlayed::instance())
        LevelPlayed::instance()->setupBlockStream(0);
}

void AppStateDailyGrind::onDeactivate()
{
    // The base class leaves first, and only then is level 1 made current in place of the daily
    // one.
    AppStateSpots::onDeactivate();
    if (LevelPlayed::instance())
        LevelPlayed::instance()->setCurrentLevel(1);
}

void AppStateDailyGrind::saveRunEnd()
{
    DataRecording* rec = DataRecording::instance();
    // Only an official attempt on a day not yet done is scored here. Practice, and an official
    // flag on a day already done, take the last branch.
    if (rec && rec->m_dailyOfficialAttempt && !rec->m_dailyDoneToday) {
        rec->m_dailyDay = NetworkManager::getDaysSinceLaunch();
        // With start day 120, a run that ends on day 120 is scored and closes the day; one that
        // ends on day 121 is reported as out of time and leaves m_dailyDoneToday unset.
        if (rec->m_dailyDay == rec->m_dailyStartDay) {
            rec->m_dailyOfficialScore = GUI::instance() ? (int)GUI::instance()->m_scoreCalculator.m_totalScore : 0;
            rec->m_dailyDoneToday = 1;
            rec->updateDailyGrindRanking();
        } else {
            // The day changed since the daily screen was opened: the score does not count.
            rec->m_dailyTimeUp = 1;
            if (PopUpManager::instance()) {
                GameData* data = GameData::instance();
                Element::Image picture(data ? data->getSpritesheet((GameData::Spritesheets)POPUP_SHEET) : nullptr,
                                       POPUP_PICTURE);
                PopUpManager::instance()->queuePopUp(
                    PopUpManager::PopUp(Lang::POPUP_TIME_UP, picture, {PopUpManager::OPTION_OK}, 1));
            }
        }
    } else if (rec) {
        rec->m_networkCheckRequested = 1;
        rec->updateKingOfLevelAndSpots(NetworkManager::getDailyGrindIndex());
    }
    saveNow();
}

void AppStateDailyGrind::afterEndScreen()
{
    if (DataRecording::instance())
        DataRecording::instance()->checkTrophies();
}

void AppStateDailyGrind::onInput()
{
    GUI* gui = GUI::instance();
    DataRecording* rec = DataRecording::instance();
    if (MenuManager::getIsActive() || !gui || !rec)
        return;
    // Both footer buttons start a run, and each is fired whichever was used. Once a run has
    // started they do no more than that.
    if (fired(gui->m_pFooterStart) || fired(gui->m_pFooterPractice)) {
        fireButton(gui->m_pFooterStart);
        fireButton(gui->m_pFooterPractice);
        if (!m_player.getGameStarted()) {
            startSpotRun();
            if (SoundManager::instance())
                SoundManager::instance()->startVoice(SoundManager::VOICE_DAILY_RUN);
            // The display is cleared before it is told of the new run, so the reset cannot undo
            // what onStartRun sets up.
            gui->onReset();
            gui->onStartRun();
            if (rec->m_dailyOfficialAttempt) {
                if (SoundManager::instance())
                    SoundManager::instance()->startVoice(SoundManager::VOICE_DAILY_OFFICIAL);
                // The day is stored and saved at the start, so the record keeps it even if the run
                // never reaches saveRunEnd.
                rec->m_dailyDay = NetworkManager::getDaysSinceLaunch();
                saveNow();
            }
        }
    }
    if (fired(&gui->m_finalButton)) {
        fireButton(&gui->m_finalButton);
        // Set before the reset so that the reset and the next start already see an official
        // attempt. It also blocks the restart test below in this same frame.
        rec->m_dailyOfficialAttempt = 1;
        onReset();
    }
    // Restarting is for practice only; an official attempt cannot be started over from here.
    if ((fired(&gui->m_resetButton) || fired(&gui->m_spareResetButton) ||
         pressed(Zx::InputManager::BUTTON_RESTART)) &&
        !rec->m_dailyOfficialAttempt) {
        fireButton(&gui->m_resetButton);
        fireButton(&gui->m_spareResetButton);
        onReset();
    }
    // Input used by the start screen ends the handling, so the same press does not also skip the
    // music track.
    if (inputStartScreen(0))
        return;
    inputNextTrack();
}

}  // namespace MyPsVitaGame
