/*
 * Serves the game's texts in the current language. Start-up runs the five language initializers
 * and then setLanguage, which calls updateStrings to copy pointers from the static tables chosen
 * by tablesOf into the current set. General texts skip that copy and are read from the language's
 * own table at each get. LangTables::install builds the keyboard and Xbox wordings from the base
 * wording plus the lines that differ, so it has to run for a language before updateStrings reads
 * its tables. The lookups hand out pointers that the caller does not own.
 */
#include "Lang.h"

#include "LangTables.h"
#include "zx/common.h"
#include "zx/input_manager.h"
#include "zx/misc.h"
#include "zx/savedata.h"
#include "zx/singleton.h"

namespace MyPsVitaGame {

Lang* Lang::s_pInstance = nullptr;

// Rows follow Locale and columns follow SizedText, so the order of both enums is fixed by this
// table: Italian with SIZE_DAILY_PANEL gives 36.
int Lang::sizes[LOCALE_COUNT][SIZE_COUNT] = {
    {44, 16, 22, 26, 44},  // English
    {44, 16, 20, 20, 44},  // French
    {44, 16, 20, 24, 44},  // German
    {44, 16, 22, 20, 36},  // Italian
    {44, 16, 22, 26, 44},  // Spanish
};

namespace {

const char* const kNotAvailable = "#N/A#";
const char* const kEmpty = "";

// Null counts as empty because a table entry without an initializer is a null pointer, not "".
bool isEmpty(const char* text)
{
    return !text || !text[0];
}

enum Device { DEVICE_KEYBOARD, DEVICE_XBOX, DEVICE_OTHER_PAD };

// The connection is tested first, so the Xbox question is asked only when a pad is there.
Device currentDevice()
{
    if (!Zx::InputManager::gamepadConnected())
        return DEVICE_KEYBOARD;
    return Zx::InputManager::gamepadXbox() ? DEVICE_XBOX : DEVICE_OTHER_PAD;
}

}  // namespace

namespace LangTables {

// Works in two passes: defaults for the whole table first, then the language's own lines on top.
// Reversing them would wipe the language's lines. Entries with indices out of range are dropped,
// and of two entries for the same place the later one wins.
void install(const Language& language, const Lang::Tables& t, const char** strings)
{
    // Ids the language leaves out then show the marker instead of a null pointer.
    for (int i = 0; i < Lang::STRING_COUNT; ++i)
        strings[i] = kNotAvailable;
    for (size_t i = 0; i < language.stringCount; ++i) {
        const Text& s = language.strings[i];
        if (s.id >= 0 && s.id < Lang::STRING_COUNT)
            strings[s.id] = s.text;
    }

    // Pointers are copied, not characters, so all three tables share one text until a variant line
    // replaces it.
    for (int s = 0; s < Lang::TUT_STEPS; ++s)
        for (int l = 0; l < Lang::TUT_STEP_LINES; ++l)
            t.tutGoalXbox[s][l] = t.tutGoalKeyboard[s][l] = t.tutGoal[s][l];
    for (int k = 0; k < Lang::FEEDBACK_TYPE_COUNT; ++k)
        for (int s = 0; s < Lang::TUT_LESSONS; ++s)
            for (int l = 0; l < Lang::FEEDBACK_LINES; ++l)
                t.tutFeedbackXbox[k][s][l] = t.tutFeedbackKeyboard[k][s][l] = t.tutFeedback[k][s][l];
    // Tips start empty instead of copying the base: updateStrings reads an empty tip as "no
    // variant" and keeps the base tip row.
    for (int v = 0; v < Lang::LEVELS; ++v)
        for (int l = 0; l < Lang::CHALLENGE_LINES; ++l)
            t.tipsKeyboard[v][l] = t.tipsXbox[v][l] = kEmpty;

    struct StepSet {
        const Line* lines;
        size_t count;
        const char* (*table)[Lang::TUT_STEP_LINES];
        int rows;
        int columns;
    };
    const StepSet stepSets[] = {
        {language.goalXbox, language.goalXboxCount, t.tutGoalXbox, Lang::TUT_STEPS, Lang::TUT_STEP_LINES},
        {language.goalKeyboard, language.goalKeyboardCount, t.tutGoalKeyboard, Lang::TUT_STEPS,
         Lang::TUT_STEP_LINES},
    };
    for (const StepSet& set : stepSets)
        for (size_t i = 0; i < set.count; ++i) {
            const Line& line = set.lines[i];
            if (line.a >= 0 && line.a < set.rows && line.b >= 0 && line.b < set.columns)
                set.table[line.a][line.b] = line.text;
        }

    // Tip rows hold 2 lines and step rows 4, which makes them different pointer types, so StepSet
    // cannot carry both.
    struct TipSet {
        const Line* lines;
        size_t count;
        const char* (*table)[Lang::CHALLENGE_LINES];
    };
    const TipSet tipSets[] = {
        {language.tipsKeyboard, language.tipsKeyboardCount, t.tipsKeyboard},
        {language.tipsXbox, language.tipsXboxCount, t.tipsXbox},
    };
    for (const TipSet& set : tipSets)
        for (size_t i = 0; i < set.count; ++i) {
            const Line& line = set.lines[i];
            if (line.a >= 0 && line.a < Lang::LEVELS && line.b >= 0 && line.b < Lang::CHALLENGE_LINES)
                set.table[line.a][line.b] = line.text;
        }

    struct FeedbackSet {
        const Line* lines;
        size_t count;
        const char* (*table)[Lang::TUT_LESSONS][Lang::FEEDBACK_LINES];
    };
    const FeedbackSet feedbackSets[] = {
        {language.feedbackXbox, language.feedbackXboxCount, t.tutFeedbackXbox},
        {language.feedbackKeyboard, language.feedbackKeyboardCount, t.tutFeedbackKeyboard},
    };
    for (const FeedbackSet& set : feedbackSets)
        for (size_t i = 0; i < set.count; ++i) {
            const Line& line = set.lines[i];
            // All three indices are tested, since a feedback place is type, lesson and line.
            if (line.a >= 0 && line.a < Lang::FEEDBACK_TYPE_COUNT && line.b >= 0 && line.b < Lang::TUT_LESSONS &&
                line.c >= 0 && line.c < Lang::FEEDBACK_LINES)
                set.table[line.a][line.b][line.c] = line.text;
        }
}

}  // namespace LangTables

// The members are filled by position, so this order must match Lang::Tables. Many of them have the
// same type, and swapping the Xbox and keyboard goals would still compile.
#define LANG_TABLES_OF(prefix)                                                                     \
    Lang::Tables                                                                                   \
    {                                                                                              \
        prefix##PopUp, prefix##TutTitle, prefix##TutGoal, prefix##TutGoalXbox, prefix##TutGoalKeyboard, \
            prefix##TutFeedback, prefix##TutFeedbackXbox, prefix##TutFeedbackKeyboard, prefix##Challenges, \
            prefix##ChallengesTipsKeyboard, prefix##ChallengesTipsXbox                             \
    }

Lang::Tables Lang::tablesOf(Locale locale)
{
    switch (locale) {
    case LOCALE_FRENCH: return LANG_TABLES_OF(frFr);
    case LOCALE_GERMAN: return LANG_TABLES_OF(deGr);
    case LOCALE_ITALIAN: return LANG_TABLES_OF(itIt);
    case LOCALE_SPANISH: return LANG_TABLES_OF(esEs);
    // English also covers values outside the enum.
    default: return LANG_TABLES_OF(enGb);
    }
}

#undef LANG_TABLES_OF

Lang::Lang() : m_locale(LOCALE_ENGLISH)
{
    for (int i = 0; i < LOCALE_COUNT; ++i) {
        // While a language's table is null, get returns the empty text for it.
        m_stringTables[i] = nullptr;
        m_languageNames[i] = kEmpty;
    }
}

int Lang::initialize()
{
    // No teardown on failure: the texts stay usable whatever start-up says.
    return Zx::createSingleton(s_pInstance, [] { return new Lang(); }, &Lang::initializeInternal, nullptr) ? 1 : 0;
}

void Lang::shutDown()
{
    // Deleting null does nothing, so a repeated call has no effect; clearing the pointer makes
    // instance() return null afterwards.
    delete s_pInstance;
    s_pInstance = nullptr;
}

int Lang::initializeInternal()
{
    m_languageNames[LOCALE_ENGLISH] = "English";
    // Octal 347 is the c with cedilla in Latin-1. An octal escape ends after three digits, whereas
    // a hex escape would take the following "a" as a further digit.
    m_languageNames[LOCALE_FRENCH] = "Fran\347ais";
    m_languageNames[LOCALE_GERMAN] = "Deutsch";
    m_languageNames[LOCALE_ITALIAN] = "Italiano";
    m_languageNames[LOCALE_SPANISH] = "Espanol";

    initialize_enGB();
    initialize_deGR();
    initialize_esES();
    initialize_frFR();
    initialize_itIT();

    // Comes last because it copies from the tables the calls above prepare. The cast number may
    // lie outside the enum; setLanguage turns such a value into English.
    setLanguage(static_cast<Locale>(Zx::SaveData::localeFromSystemLanguage(ZxGetSystemLang())));
    return 1;
}

const char* const* Lang::stringTable(Locale locale) const
{
    if (locale < 0 || locale >= LOCALE_COUNT)
        return nullptr;
    return m_stringTables[locale];
}

const char* Lang::get(StringId id) const
{
    const char* const* table = stringTable(m_locale);
    // StringId is based on int and the overload casts plain numbers to it, so negative ids have to
    // be tested as well.
    if (!table || id < 0 || id >= STRING_COUNT)
        return kEmpty;
    return table[id];
}

const char* Lang::getLanguageName(Locale locale) const
{
    if (locale < 0 || locale >= LOCALE_COUNT)
        return kEmpty;
    return m_languageNames[locale];
}

const char* Lang::getPopUp(PopUpId id, unsigned line) const
{
    // POPUP_NONE has the same value as POPUP_COUNT, 18, so asking for it gives the empty text.
    if (id < 0 || id >= POPUP_COUNT || line >= (unsigned)POPUP_LINES)
        return kEmpty;
    return m_popUps[id][line];
}

const char* Lang::getTutTitle(unsigned lesson) const
{
    // The index is unsigned, so a negative number passed in wraps to a huge one and this single
    // test refuses it.
    if (lesson >= (unsigned)TUT_LESSONS)
        return kEmpty;
    return m_tutTitles[lesson];
}

const char* Lang::getTutGoal(unsigned step, unsigned line) const
{
    if (step >= (unsigned)TUT_STEPS || line >= (unsigned)TUT_STEP_LINES)
        return kEmpty;
    return m_tutGoals[step][line];
}

const char* Lang::getTutFeedback(FeedbackType type, unsigned lesson, unsigned line) const
{
    if (type < 0 || type >= FEEDBACK_TYPE_COUNT || lesson >= (unsigned)TUT_LESSONS ||
        line >= (unsigned)FEEDBACK_LINES)
        return kEmpty;
    return m_tutFeedback[type][lesson][line];
}

const char* Lang::getChallenge(unsigned level, unsigned challenge, unsigned line) const
{
    // Challenge 5 is accepted: it is the tip row, already in the wording for the device.
    if (level >= (unsigned)LEVELS || challenge >= (unsigned)CHALLENGE_ROWS || line >= (unsigned)CHALLENGE_LINES)
        return kEmpty;
    return m_challenges[level][challenge][line];
}

int Lang::getSize(SizedText text) const
{
    if (text < 0 || text >= SIZE_COUNT)
        return sizes[LOCALE_ENGLISH][SIZE_POPUP_TEXT];
    // m_locale needs no test here, as the constructor and setLanguage only store values within the
    // table.
    return sizes[m_locale][text];
}

void Lang::setLanguage(Locale locale)
{
    // English fails the range test too, but ends up as English through the fallback.
    m_locale = (locale >= LOCALE_FRENCH && locale <= LOCALE_SPANISH) ? locale : LOCALE_ENGLISH;
    updateStrings();
}

// The device's wording is fixed at the time of copying. After a pad is connected or removed, the
// structured texts stay as they are until this runs again.
void Lang::updateStrings()
{
    const Tables t = tablesOf(m_locale);

    for (int p = 0; p < POPUP_COUNT; ++p)
        for (int l = 0; l < POPUP_LINES; ++l)
            m_popUps[p][l] = t.popUp[p][l];
    for (int s = 0; s < TUT_LESSONS; ++s)
        m_tutTitles[s] = t.tutTitle[s];

    // The device is asked again for every line, as it was asked for each text.
    for (int s = 0; s < TUT_STEPS; ++s)
        for (int l = 0; l < TUT_STEP_LINES; ++l) {
            switch (currentDevice()) {
            case DEVICE_KEYBOARD: m_tutGoals[s][l] = t.tutGoalKeyboard[s][l]; break;
            case DEVICE_XBOX: m_tutGoals[s][l] = t.tutGoalXbox[s][l]; break;
            // Other pads use the base wording directly, without a variant table.
            default: m_tutGoals[s][l] = t.tutGoal[s][l]; break;
            }
        }
    for (int k = 0; k < FEEDBACK_TYPE_COUNT; ++k)
        for (int s = 0; s < TUT_LESSONS; ++s)
            for (int l = 0; l < FEEDBACK_LINES; ++l) {
                switch (currentDevice()) {
                case DEVICE_KEYBOARD: m_tutFeedback[k][s][l] = t.tutFeedbackKeyboard[k][s][l]; break;
                case DEVICE_XBOX: m_tutFeedback[k][s][l] = t.tutFeedbackXbox[k][s][l]; break;
                default: m_tutFeedback[k][s][l] = t.tutFeedback[k][s][l]; break;
                }
            }

    for (int v = 0; v < LEVELS; ++v)
        for (int c = 0; c < CHALLENGE_ROWS; ++c)
            for (int l = 0; l < CHALLENGE_LINES; ++l) {
                const char* text = t.challenges[v][c][l];
                // Only the tip row depends on the device; rows 0..4 keep the base text.
                if (c == TIP_ROW) {
                    Device device = currentDevice();
                    if (device == DEVICE_KEYBOARD && !isEmpty(t.tipsKeyboard[v][l]))
                        text = t.tipsKeyboard[v][l];
                    else if (device == DEVICE_XBOX && !isEmpty(t.tipsXbox[v][l]))
                        text = t.tipsXbox[v][l];
                }
                m_challenges[v][c][l] = text;
            }
}

}  // namespace MyPsVitaGame
