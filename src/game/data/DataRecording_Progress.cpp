// Unlocks, best scores, challenge states, and the copy of all progress to and
// from the save image.

#include <cstring>

#include "DataRecording.h"
#include "Lang.h"
#include "app/AppStateManager.h"
#include "app/ConfigManager.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "menus/MenuGamepad.h"
#include "menus/MenuManager.h"
#include "menus/MenuOptions.h"
#include "menus/MenuStart.h"
#include "zx/common.h"
#include "zx/misc.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

namespace {

// Byte offsets of the save image; every value is a 32-bit word.
namespace Offset {
// The blocks up to BEST_SPOT_SCORE lie end to end, so each offset follows from the array before
// it: 1728 plus 8 words gives 1760, and 1792 plus 51 x 5 words gives 2812. Changing an array's
// length would make it run into its neighbour, and changing an offset would read existing saves
// from the wrong place.
const unsigned HELP_SHOWN = 1728;
const unsigned POPUP_SHOWN = 1760;
const unsigned CHALLENGE_STATUS = 1792;
const unsigned TUTORIAL_PASSED = 2812;
const unsigned TROPHIES = 2844;
const unsigned LEVEL_UNLOCKED = 2892;
const unsigned LEVEL_BEATEN_RAD = 3096;
const unsigned LEVEL_COMPLETED = 3300;
const unsigned SPOT_UNLOCKED = 3504;
const unsigned SCORE_TO_UPLOAD = 3708;
const unsigned TRICK_VARIETY = 4116;
const unsigned HIDDEN_BONUS = 4628;
const unsigned BEST_SCORE_OLD = 4648;
const unsigned BEST_SCORE = 4852;
const unsigned BEST_COMBO = 5056;
const unsigned BEST_SPOT_SCORE = 5260;
const unsigned DAILY_SCORE = 6336;
const unsigned DAILY_DAY = 6340;
const unsigned DAILY_REGISTERED = 6344;
const unsigned LANGUAGE = 6352;
const unsigned PERFECT_LANDINGS = 6360;
const unsigned LOCKED_GRINDS = 6364;
const unsigned ALL_CHALLENGES = 6368;
const unsigned FIRST_START = 6372;
// The names are the exception to the word layout: 10000 slots of 16 bytes, which end at 166376,
// where the ranks begin.
const unsigned KING_NAMES = 6376;
const unsigned OWN_RANK = 166376;
const unsigned KING_SCORES = 206376;
}  // namespace Offset

const unsigned kWord = 4;
const int kMaxLevel = DataRecording::LEVELS - 1;

bool isLevel(unsigned level)
{
    // A negative level converted to unsigned becomes huge and fails too. Level 0 passes, since the
    // arrays have a slot for it.
    return level < (unsigned)DataRecording::LEVELS;
}

// The word arrays of the image, in one table so that load, save and compare
// walk the same list. Level unlocks are saved but not compared.
struct WordArray {
    unsigned offset;
    int count;
    // A function rather than a member pointer, because arrays of different lengths have different
    // member pointer types and could not share one table.
    int* (*field)(DataRecording& d);
    bool compared;
};

#define FIELD(name) [](DataRecording& d) -> int* { return &d.name[0]; }
// Challenge states are walked as one run of 255 words, row after row: level 3, challenge 2 is word
// 17 and lies at byte 1792 + 68 = 1860. Own ranks cover 10000 of the 10001 boards, so the last
// board is kept in memory only.
const WordArray kWordArrays[] = {
    {Offset::SPOT_UNLOCKED, DataRecording::LEVELS, FIELD(m_spotUnlocked), true},
    {Offset::BEST_SCORE, DataRecording::LEVELS, FIELD(m_bestScore), true},
    {Offset::BEST_SCORE_OLD, DataRecording::LEVELS, FIELD(m_bestScoreOld), true},
    {Offset::BEST_SPOT_SCORE, DataRecording::LEVELS, FIELD(m_bestSpotScore), true},
    {Offset::LEVEL_BEATEN_RAD, DataRecording::LEVELS, FIELD(m_levelBeatenRad), true},
    {Offset::LEVEL_COMPLETED, DataRecording::LEVELS, FIELD(m_levelCompleted), true},
    {Offset::BEST_COMBO, DataRecording::LEVELS, FIELD(m_bestCombo), true},
    {Offset::SCORE_TO_UPLOAD, DataRecording::UPLOAD_BOARDS, FIELD(m_scoreToUpload), true},
    {Offset::CHALLENGE_STATUS, DataRecording::LEVELS * DataRecording::CHALLENGES, FIELD(m_challengeStatus[0]), true},
    {Offset::OWN_RANK, DataRecording::SAVED_BOARDS, FIELD(m_ownRank), true},
    {Offset::TUTORIAL_PASSED, 8, FIELD(m_tutorialLessonPassed), true},
    {Offset::HELP_SHOWN, 8, FIELD(m_helpShown), true},
    {Offset::POPUP_SHOWN, 8, FIELD(m_popUpShown), true},
    {Offset::TRICK_VARIETY, 128, FIELD(m_trickVariety), true},
    {Offset::HIDDEN_BONUS, 5, FIELD(m_hiddenBonusFound), true},
    {Offset::TROPHIES, DataRecording::TROPHIES, FIELD(m_trophyUnlocked), true},
    {Offset::LEVEL_UNLOCKED, DataRecording::LEVELS, FIELD(m_levelUnlocked), false},
};
#undef FIELD

struct Word {
    unsigned offset;
    int DataRecording::*field;
};

// Single words that load, save and compare alike (the daily score and
// registered word load only on the day of the attempt, below).
const Word kWords[] = {
    {Offset::PERFECT_LANDINGS, &DataRecording::m_perfectLandingsTotal},
    {Offset::LOCKED_GRINDS, &DataRecording::m_lockedGrindsTotal},
    {Offset::ALL_CHALLENGES, &DataRecording::m_allChallengesComplete},
    {Offset::FIRST_START, &DataRecording::m_firstStart},
};

// Saving and comparing walk this table, but loading reads the three words by hand, because two of
// them count only on the day they belong to.
const Word kDailyWords[] = {
    {Offset::DAILY_DAY, &DataRecording::m_dailyDay},
    {Offset::DAILY_SCORE, &DataRecording::m_dailyOfficialScore},
    {Offset::DAILY_REGISTERED, &DataRecording::m_dailyRegistered},
};

void retextOpenScreens()
{
    // Only the active menu is given new text. The interface and the tutorial are separate from the
    // menus and may not exist, so they are checked on their own.
    switch (MenuManager::getActiveMenuId()) {
    case MenuManager::MENU_GAMEPAD: MenuGamepad::instance()->onSetLanguage(); break;
    case MenuManager::MENU_START: MenuStart::instance()->onSetLanguage(); break;
    case MenuManager::MENU_OPTIONS: MenuOptions::instance()->onSetLanguage(); break;
    default: break;
    }
    if (GUI* gui = GUI::instance())
        gui->onSetLanguage();
    if (TutorialGUI* tutorial = TutorialGUI::instance())
        tutorial->onSetLanguage();
}

}  // namespace

void DataRecording::recordPlayerFinished(unsigned level)
{
    // Only the first finish of a run counts; onReset opens the way for the next.
    if (m_levelFinished)
        return;
    m_levelFinished = 1;
    // The flag above is raised in every state, but finishing opens the spot and completes the
    // level only in the career state.
    if (AppStateManager::getActiveStateIndex() == AppStateManager::STATE_GAME && isLevel(level)) {
        m_spotUnlocked[level] = 1;
        m_levelCompleted[level] = 1;
    }
}

void DataRecording::normalLevelUnlocked(unsigned level)
{
    // Needs recordPlayerFinished earlier in the same run, as that raises m_levelFinished.
    if (!m_levelFinished || !isAmateurLevel(level))
        return;
    // The fifth amateur level skips the five pro levels: 3 leads to 4, 5 to 11 and 15 to 21. Level
    // 45 would give 51, which the range check below rejects.
    unsigned next = level % 5 != 0 ? level + 1 : level + 6;
    if (next <= (unsigned)kMaxLevel && m_levelUnlocked[next] == 0)
        m_levelUnlocked[next] = 1;
}

void DataRecording::proLevelUnlocked(unsigned level)
{
    // The pro level lies five further on, so 3 belongs to 8. From 46 upwards there is none within
    // the 50 levels.
    unsigned pro = level + 5;
    // The level itself is tested as well, because the sum of a huge unsigned value can wrap round
    // to a valid number.
    if (!isLevel(level) || pro > (unsigned)kMaxLevel || m_levelUnlocked[pro])
        return;
    int completed = countCompletedChallenges(level);
    m_challengesCompleted[level] = completed;
    // All five challenges have to be done; four leave the pro level locked.
    if (completed == CHALLENGES)
        m_levelUnlocked[pro] = 1;
}

int DataRecording::getChallengeStatus(unsigned level, unsigned challenge) const
{
    // Out of range reads as not completed, so callers need no check of their own.
    if (!isLevel(level) || challenge >= (unsigned)CHALLENGES)
        return 0;
    return m_challengeStatus[level][challenge];
}

int DataRecording::countCompletedChallenges(unsigned level) const
{
    int completed = 0;
    for (int c = 0; c < CHALLENGES; ++c)
        if (getChallengeStatus(level, (unsigned)c) == 1)
            ++completed;
    return completed;
}

void DataRecording::setChallengeStatus(unsigned level, unsigned challenge)
{
    if (isLevel(level) && challenge < (unsigned)CHALLENGES)
        m_challengeStatus[level][challenge] = 1;
}

void DataRecording::setHighScore(unsigned score, unsigned level)
{
    if (!isLevel(level))
        return;
    int state = AppStateManager::getActiveStateIndex();
    if (state == AppStateManager::STATE_GAME) {
        // An equal score is no new best and marks nothing for upload.
        if (score > (unsigned)m_bestScore[level]) {
            m_bestScore[level] = (int)score;
            m_scoreToUpload[level] = 1;
        }
    } else if (state == AppStateManager::STATE_SPOTS) {
        if (score > (unsigned)m_bestSpotScore[level]) {
            m_bestSpotScore[level] = (int)score;
            // Spot boards follow the career boards, so the spot score of level 7 is marked under
            // 57. updateScoresAndRankingSpot takes the 50 off again.
            m_scoreToUpload[level + 50] = 1;
        }
    }
}

void DataRecording::getDataFromSave()
{
    Zx::SaveData* save = Zx::SaveData::instance();
    if (!ZX_ASSERT(save))
        return;

    for (const WordArray& a : kWordArrays) {
        int* field = a.field(*this);
        for (int i = 0; i < a.count; ++i)
            field[i] = save->getInt(a.offset + kWord * i);
    }
    // These counts are not in the image. They are worked out from the challenge states, which the
    // loop above has to load first.
    for (int level = 0; level < LEVELS; ++level)
        m_challengesCompleted[level] = countCompletedChallenges((unsigned)level);

    const unsigned char* image = save->getWorkingImage();
    for (int board = 0; board < SAVED_BOARDS; ++board) {
        m_kingOfBoard[board].score = save->getInt(Offset::KING_SCORES + kWord * board);
        // A slot need not end with a zero: at most 16 characters are taken.
        std::memset(m_kingOfBoard[board].name, 0, KING_NAME_SIZE);
        // Sixteen bytes go into a buffer of twenty, so the zeros left by the memset end even a
        // full name. Slot 2 starts at 6376 + 32 = 6408.
        std::memcpy(m_kingOfBoard[board].name, image + Offset::KING_NAMES + KING_NAME_STORED * board,
                    KING_NAME_STORED);
    }

    ConfigManager::getSoundSettings(m_volumeMusic, m_volumeSFX);

    m_dailyDay = save->getInt(Offset::DAILY_DAY);
    // The official attempt counts only on its own day. On another day its score and registration
    // start again from zero, whatever the image holds.
    if (m_dailyDay == NetworkManager::getDaysSinceLaunch()) {
        m_dailyDoneToday = 1;
        m_dailyOfficialScore = save->getInt(Offset::DAILY_SCORE);
        m_dailyRegistered = save->getInt(Offset::DAILY_REGISTERED);
    } else {
        m_dailyDoneToday = 0;
        m_dailyOfficialScore = 0;
        m_dailyRegistered = 0;
        m_dailyOfficialAttempt = 0;
        // Has to come after the array loop, which would otherwise bring the old upload mark back
        // from the image.
        m_scoreToUpload[DAILY_BOARD] = 0;
    }

    unsigned language = 0;
    int useSystem = 1;
    ConfigManager::getLanguageSettings(language, useSystem);
    m_useSystemLanguage = useSystem;
    if (!m_useSystemLanguage) {
        // A stored language outside the known locales falls back to English instead of reaching
        // Lang.
        m_language = language < (unsigned)Lang::LOCALE_COUNT ? (int)language : Lang::LOCALE_ENGLISH;
    } else {
        m_language = Zx::SaveData::localeFromSystemLanguage(ZxGetSystemLang());
        save->setInt(Offset::LANGUAGE, m_language);
    }
    // Writes back the language really in use, so a corrected or system-chosen value replaces the
    // stored one.
    ConfigManager::setLanguageSettings((unsigned)m_language, m_useSystemLanguage);
    if (Lang* lang = Lang::instance())
        lang->setLanguage((Lang::Locale)m_language);
    // Follows the switch in Lang, so that the screens pick up the new language and not the old
    // one.
    retextOpenScreens();

    for (const Word& w : kWords)
        this->*w.field = save->getInt(w.offset);
    NetworkManager::initTrophies();
    // Comes last because updateSaveData refuses to write until this is marked. Marked any earlier,
    // a save in between could put default values over the loaded progress.
    save->setProgressTakenOver();
}

void DataRecording::updateSaveData()
{
    Zx::SaveData* save = Zx::SaveData::instance();
    if (!ZX_ASSERT(save))
        return;
    // Until the loaded progress is taken over, ours is still the default:
    // leave the image (and the settings) as loaded.
    if (save->isLoadedProgressPending())
        return;

    for (const WordArray& a : kWordArrays) {
        const int* field = a.field(*this);
        for (int i = 0; i < a.count; ++i)
            save->setInt(a.offset + kWord * i, field[i]);
    }
    unsigned char* image = save->getWorkingImage();
    for (int board = 0; board < SAVED_BOARDS; ++board) {
        save->setInt(Offset::KING_SCORES + kWord * board, m_kingOfBoard[board].score);
        unsigned char* slot = image + Offset::KING_NAMES + KING_NAME_STORED * board;
        // The whole slot is cleared first, or a shorter name would keep the tail of a longer one.
        std::memset(slot, 0, KING_NAME_STORED);
        // A name of 16 characters fills the slot with no closing zero, which the load allows for.
        std::memcpy(slot, m_kingOfBoard[board].name, strnlen(m_kingOfBoard[board].name, KING_NAME_STORED));
    }

    ConfigManager::setSoundSettings(m_volumeMusic, m_volumeSFX);
    for (const Word& w : kDailyWords)
        save->setInt(w.offset, this->*w.field);
    ConfigManager::setLanguageSettings((unsigned)m_language, m_useSystemLanguage);
    for (const Word& w : kWords)
        save->setInt(w.offset, this->*w.field);
}

// Returns 1 at the first value that differs from the image, and 0 when the compared values match
// or there is no save object.
int DataRecording::checkSaveData() const
{
    const Zx::SaveData* save = Zx::SaveData::instance();
    if (!ZX_ASSERT(save))
        return 0;
    // The table's accessors take a non-const record; nothing is written through it here.
    DataRecording& self = const_cast<DataRecording&>(*this);
    for (const WordArray& a : kWordArrays) {
        if (!a.compared)
            continue;
        const int* field = a.field(self);
        for (int i = 0; i < a.count; ++i)
            if (field[i] != save->getInt(a.offset + kWord * i))
                return 1;
    }
    // A board's best player is compared by score alone; the names are not looked at.
    for (int board = 0; board < SAVED_BOARDS; ++board)
        if (m_kingOfBoard[board].score != save->getInt(Offset::KING_SCORES + kWord * board))
            return 1;
    for (const Word& w : kDailyWords)
        if (this->*w.field != save->getInt(w.offset))
            return 1;
    for (const Word& w : kWords)
        if (this->*w.field != save->getInt(w.offset))
            return 1;
    return 0;
}

}  // namespace MyPsVitaGame
