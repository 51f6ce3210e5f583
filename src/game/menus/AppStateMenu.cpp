// The menu state: runs the screens through the menu manager, takes the saved
// progress over once, and warns once about a corrupt save.

#include "AppStateMenu.h"

#include "MenuManager.h"
#include "app/AppStateManager.h"
#include "data/Challenges.h"
#include "data/DataRecording.h"
#include "data/game_data.h"
#include "sound/SoundManager.h"
#include "ui/PopUpManager.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

AppStateMenu AppStateMenu::s_Instance;

namespace {
const unsigned POPUP_SHEET = 10;
const unsigned POPUP_CORRUPT_PICTURE = 28;
}  // namespace

AppStateMenu::AppStateMenu() {}

void AppStateMenu::onActivate()
{
    MenuManager::onActivate();
    if (DataRecording* record = DataRecording::instance()) {
        record->m_ambienceChange = 1;
        record->m_inMenu = 1;
    }
    m_stateId = AppStateManager::STATE_MENU;
    // Shows the RAD switch once every challenge is complete.
    if (Challenges::instance())
        Challenges::instance()->checkAllChallengesComplete();
}

void AppStateMenu::onDeactivate() {}

void AppStateMenu::onUpdate()
{
    // Once per run each: take the saved progress over (the defaults when there is
    // no usable save), and warn about a corrupt save.
    static int dataUpdated = 0;
    static int dataUnCorrupted = 0;

    // The music and the ambience run from the first menu frame on.
    if (SoundManager::instance())
        SoundManager::instance()->onUpdate();
    DataRecording* record = DataRecording::instance();
    if (!record)
        return;
    record->onUpdate();

    Zx::SaveData* save = Zx::SaveData::instance();
    if (!save)
        return;
    if (!save->getSaveDataCorrupt() && save->getDialogDown() && save->isReadyToTakeOver() && !dataUpdated) {
        dataUpdated = 1;
        record->getDataFromSave();
        record->setVolumeSFX(record->m_volumeSFX);
        record->setVolumeMusic(record->m_volumeMusic);
    }
    if (save->getDialogDown() && save->getSaveDataCorrupt() && !dataUnCorrupted && PopUpManager::instance()) {
        dataUnCorrupted = 1;
        const GameData* data = GameData::instance();
        Element::Image picture(data ? data->getSpritesheet((GameData::Spritesheets)POPUP_SHEET) : nullptr,
                               POPUP_CORRUPT_PICTURE);
        PopUpManager::instance()->queuePopUp(
            PopUpManager::PopUp(Lang::POPUP_SAVE_CORRUPT, picture, {PopUpManager::OPTION_SAVE}, 1));
    }
}

// The menu manager draws the screens.
void AppStateMenu::onRender() {}

}  // namespace MyPsVitaGame
