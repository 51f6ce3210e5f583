#pragma once
// Every text the game shows, in five languages. General texts are looked up
// in the current language at each call; the structured texts (pop-ups,
// tutorial, challenges) are copied into a current set on a language change,
// picking the wording for the input device in use. All texts are Latin-1.

namespace MyPsVitaGame {

class Lang {
public:
    // Based on int: any number may come in (the settings file's) and must be a value.
    enum Locale : int {
        LOCALE_ENGLISH = 0,
        LOCALE_FRENCH = 1,
        LOCALE_GERMAN = 2,
        LOCALE_ITALIAN = 3,
        LOCALE_SPANISH = 4,
        LOCALE_COUNT = 5
    };

    // General texts 0..135.
    enum StringId : int { STRING_FIRST = 0, STRING_COUNT = 136 };

    // Pop-ups 0..17; 18 names none.
    enum PopUpId {
        POPUP_TUTORIAL_DONE = 0,
        POPUP_CAREER_INTRO = 1,
        POPUP_SPOTS_INTRO = 2,
        POPUP_DAILY_INTRO = 3,
        POPUP_TUTORIAL_INTRO = 4,
        POPUP_LEVEL_UNLOCKED = 5,
        POPUP_PRO_UNLOCKED = 6,
        POPUP_RAD_UNLOCKED = 7,
        POPUP_RAD_ON = 8,
        POPUP_TIME_UP = 9,
        POPUP_FIRST_CHALLENGE = 10,
        POPUP_FIRST_PRO_CHALLENGE = 11,
        POPUP_DAILY_WINNER = 12,
        POPUP_NOT_CONNECTED = 13,
        POPUP_RESET_DATA = 14,
        POPUP_AUTOSAVE = 15,
        POPUP_SAVE_CORRUPT = 16,
        POPUP_SPACE_FREED = 17,
        POPUP_NONE = 18,
        POPUP_COUNT = 18
    };

    enum FeedbackType {
        FEEDBACK_CRASHED = 0,
        FEEDBACK_PASSED = 1,
        FEEDBACK_FAILED = 2,
        FEEDBACK_FAILED_SLOPPY = 3,
        FEEDBACK_TYPE_COUNT = 4
    };

    enum SizedText : int {
        SIZE_POPUP_TITLE = 0,
        SIZE_POPUP_TEXT = 1,
        SIZE_CHALLENGE = 2,
        SIZE_UNUSED = 3,
        SIZE_DAILY_PANEL = 4,
        SIZE_COUNT = 5
    };

    static const int POPUP_LINES = 4;
    static const int TUT_LESSONS = 8;
    static const int TUT_STEPS = 28;
    static const int TUT_STEP_LINES = 4;
    static const int FEEDBACK_LINES = 3;
    static const int LEVELS = 51;
    static const int CHALLENGE_ROWS = 6;  // challenges 0..4, then the tip
    static const int CHALLENGE_LINES = 2;
    static const int TIP_ROW = 5;

    static int initialize();
    static Lang* instance() { return s_pInstance; }
    static void shutDown();

    // Out-of-range arguments give the empty text.
    const char* get(StringId id) const;
    const char* get(int id) const { return get(static_cast<StringId>(id)); }
    const char* getLanguageName(Locale locale) const;
    Locale getLanguageID() const { return m_locale; }
    const char* getPopUp(PopUpId id, unsigned line) const;
    const char* getTutTitle(unsigned lesson) const;
    const char* getTutGoal(unsigned step, unsigned line) const;
    const char* getTutFeedback(FeedbackType type, unsigned lesson, unsigned line) const;
    const char* getChallenge(unsigned level, unsigned challenge, unsigned line) const;
    // An unknown kind of text gives the English pop-up line size.
    int getSize(SizedText text) const;

    void setLanguage(Locale locale);
    void updateStrings();

    static int sizes[LOCALE_COUNT][SIZE_COUNT];

    // Each language's tables. The pad-variant tables start as copies of the
    // base wording and take the lines that differ at start-up.
#define LANG_DECLARE_TABLES(prefix)                                                  \
    static const char* prefix##PopUp[POPUP_COUNT][POPUP_LINES];                        \
    static const char* prefix##TutTitle[TUT_LESSONS];                                  \
    static const char* prefix##TutGoal[TUT_STEPS][TUT_STEP_LINES];                     \
    static const char* prefix##TutGoalXbox[TUT_STEPS][TUT_STEP_LINES];                 \
    static const char* prefix##TutGoalKeyboard[TUT_STEPS][TUT_STEP_LINES];             \
    static const char* prefix##TutFeedback[FEEDBACK_TYPE_COUNT][TUT_LESSONS][FEEDBACK_LINES];     \
    static const char* prefix##TutFeedbackXbox[FEEDBACK_TYPE_COUNT][TUT_LESSONS][FEEDBACK_LINES]; \
    static const char* prefix##TutFeedbackKeyboard[FEEDBACK_TYPE_COUNT][TUT_LESSONS][FEEDBACK_LINES]; \
    static const char* prefix##Challenges[LEVELS][CHALLENGE_ROWS][CHALLENGE_LINES];    \
    static const char* prefix##ChallengesTipsKeyboard[LEVELS][CHALLENGE_LINES];        \
    static const char* prefix##ChallengesTipsXbox[LEVELS][CHALLENGE_LINES];
    LANG_DECLARE_TABLES(enGb)
    LANG_DECLARE_TABLES(deGr)
    LANG_DECLARE_TABLES(esEs)
    LANG_DECLARE_TABLES(frFr)
    LANG_DECLARE_TABLES(itIt)
#undef LANG_DECLARE_TABLES

    // One language's structured tables, as updateStrings reads them.
    struct Tables {
        const char* (*popUp)[POPUP_LINES];
        const char** tutTitle;
        const char* (*tutGoal)[TUT_STEP_LINES];
        const char* (*tutGoalXbox)[TUT_STEP_LINES];
        const char* (*tutGoalKeyboard)[TUT_STEP_LINES];
        const char* (*tutFeedback)[TUT_LESSONS][FEEDBACK_LINES];
        const char* (*tutFeedbackXbox)[TUT_LESSONS][FEEDBACK_LINES];
        const char* (*tutFeedbackKeyboard)[TUT_LESSONS][FEEDBACK_LINES];
        const char* (*challenges)[CHALLENGE_ROWS][CHALLENGE_LINES];
        const char* (*tipsKeyboard)[CHALLENGE_LINES];
        const char* (*tipsXbox)[CHALLENGE_LINES];
    };
    static Tables tablesOf(Locale locale);
    // The general-text table of a language (STRING_COUNT entries).
    const char* const* stringTable(Locale locale) const;

    int initializeInternal();
    int initialize_enGB();
    int initialize_deGR();
    int initialize_esES();
    int initialize_frFR();
    int initialize_itIT();

private:
    Lang();
    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

    static Lang* s_pInstance;

    const char** m_stringTables[LOCALE_COUNT];
    const char* m_languageNames[LOCALE_COUNT];
    const char* m_enGbStrings[STRING_COUNT];
    const char* m_deGrStrings[STRING_COUNT];
    const char* m_esEsStrings[STRING_COUNT];
    const char* m_frFrStrings[STRING_COUNT];
    const char* m_itItStrings[STRING_COUNT];
    const char* m_tutTitles[TUT_LESSONS];
    const char* m_tutGoals[TUT_STEPS][TUT_STEP_LINES];
    const char* m_tutFeedback[FEEDBACK_TYPE_COUNT][TUT_LESSONS][FEEDBACK_LINES];
    const char* m_popUps[POPUP_COUNT][POPUP_LINES];
    const char* m_challenges[LEVELS][CHALLENGE_ROWS][CHALLENGE_LINES];
    Locale m_locale;
};

}  // namespace MyPsVitaGame
