// The text tables: every language complete in every device wording, Latin-1
// only, and the accessors' language and device choices.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game_harness.h"
#include "data/Lang.h"
#include "zx/input_manager.h"

using MyPsVitaGame::Lang;

namespace {

// English is included, so its own texts go through the null and Latin-1 checks as well. Tests that
// compare a translation with English must skip it.
const Lang::Locale kLocales[] = {Lang::LOCALE_ENGLISH, Lang::LOCALE_FRENCH, Lang::LOCALE_GERMAN,
                                 Lang::LOCALE_ITALIAN, Lang::LOCALE_SPANISH};

bool printableLatin1(const char* text)
{
    // The bytes are read as unsigned because a plain char may be signed, and 0xe9 would then be
    // negative and fail both ranges. Control characters, line feeds and 0x7f to 0x9f are refused.
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p)
        if (!((*p >= 0x20 && *p <= 0x7e) || *p >= 0xa0))
            return false;
    return true;
}

bool empty(const char* text)
{
    // Null counts as empty, so the helper can be asked about a table entry before anything else is
    // known about it.
    return !text || !text[0];
}

// Calls visit(where, english, other) for every entry of every structured
// table of a language, pad-variant tables included.
void forEachStructuredText(Lang::Locale locale,
                           const std::function<void(const std::string&, const char*, const char*)>& visit)
{
    const Lang::Tables en = Lang::tablesOf(Lang::LOCALE_ENGLISH);
    const Lang::Tables t = Lang::tablesOf(locale);
    // The loops run to Lang's own constants, so added rows are visited without a change here. The
    // label carries the indexes, such as "popup 14.0", to find a failing entry in its table.
    for (int p = 0; p < Lang::POPUP_COUNT; ++p)
        for (int l = 0; l < Lang::POPUP_LINES; ++l)
            visit("popup " + std::to_string(p) + "." + std::to_string(l), en.popUp[p][l], t.popUp[p][l]);
    for (int s = 0; s < Lang::TUT_LESSONS; ++s)
        visit("title " + std::to_string(s), en.tutTitle[s], t.tutTitle[s]);
    for (int s = 0; s < Lang::TUT_STEPS; ++s)
        for (int l = 0; l < Lang::TUT_STEP_LINES; ++l) {
            std::string at = std::to_string(s) + "." + std::to_string(l);
            visit("goal " + at, en.tutGoal[s][l], t.tutGoal[s][l]);
            visit("goal xbox " + at, en.tutGoalXbox[s][l], t.tutGoalXbox[s][l]);
            visit("goal keyboard " + at, en.tutGoalKeyboard[s][l], t.tutGoalKeyboard[s][l]);
        }
    for (int k = 0; k < Lang::FEEDBACK_TYPE_COUNT; ++k)
        for (int s = 0; s < Lang::TUT_LESSONS; ++s)
            for (int l = 0; l < Lang::FEEDBACK_LINES; ++l) {
                std::string at = std::to_string(k) + "." + std::to_string(s) + "." + std::to_string(l);
                visit("feedback " + at, en.tutFeedback[k][s][l], t.tutFeedback[k][s][l]);
                visit("feedback xbox " + at, en.tutFeedbackXbox[k][s][l], t.tutFeedbackXbox[k][s][l]);
                visit("feedback keyboard " + at, en.tutFeedbackKeyboard[k][s][l], t.tutFeedbackKeyboard[k][s][l]);
            }
    for (int v = 0; v < Lang::LEVELS; ++v) {
        for (int c = 0; c < Lang::CHALLENGE_ROWS; ++c)
            for (int l = 0; l < Lang::CHALLENGE_LINES; ++l)
                visit("challenge " + std::to_string(v) + "." + std::to_string(c) + "." + std::to_string(l),
                      en.challenges[v][c][l], t.challenges[v][c][l]);
        // Tips have one row per level, unlike challenges, so they are walked outside the loop over
        // the challenge rows.
        for (int l = 0; l < Lang::CHALLENGE_LINES; ++l) {
            std::string at = std::to_string(v) + "." + std::to_string(l);
            visit("tip keyboard " + at, en.tipsKeyboard[v][l], t.tipsKeyboard[v][l]);
            visit("tip xbox " + at, en.tipsXbox[v][l], t.tipsXbox[v][l]);
        }
    }
}

// Each test runs between its own initialize() and shutDown(), so lang() may be used only inside a
// test body, where instance() is valid.
class LangTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Lang::initialize(), 1); }
    void TearDown() override { Lang::shutDown(); }
    Lang& lang() { return *Lang::instance(); }
};

}  // namespace

TEST_F(LangTest, EveryLanguageHasEveryTextInEveryWording)
{
    for (Lang::Locale locale : kLocales) {
        int visited = 0;
        forEachStructuredText(locale, [&](const std::string& where, const char* en, const char* text) {
            ++visited;
            // Inside the lambda a failed ASSERT returns from this one visit. The null text is not
            // read, and the walk goes on with the next entry.
            ASSERT_NE(text, nullptr) << "locale " << locale << " " << where;
            EXPECT_TRUE(printableLatin1(text)) << "locale " << locale << " " << where;
            // Checked in one direction only: a translation may fill a line that English leaves
            // empty, but may not leave out one that English has.
            if (!empty(en)) {
                EXPECT_FALSE(empty(text)) << "locale " << locale << " " << where << " (English: " << en << ")";
            }
        });
        // Guards against table constants of 0, with which the walk would check nothing and still
        // pass.
        EXPECT_GT(visited, 0);

        const char* const* strings = lang().stringTable(locale);
        const char* const* english = lang().stringTable(Lang::LOCALE_ENGLISH);
        ASSERT_NE(strings, nullptr);
        for (int id = 0; id < Lang::STRING_COUNT; ++id) {
            ASSERT_NE(strings[id], nullptr);
            EXPECT_TRUE(printableLatin1(strings[id])) << "locale " << locale << " id " << id;
            // Text 111 is "Me" in English and "#N/A#" in the other languages, so the comparison of
            // undefined texts below would fail for it.
            if (id == 111)
                continue;
            if (!empty(english[id])) {
                EXPECT_FALSE(empty(strings[id])) << "locale " << locale << " id " << id;
            }
            // The marker for an undefined text must stand at the same ids in every language,
            // neither more nor fewer.
            bool englishUndefined = std::strcmp(english[id], "#N/A#") == 0;
            EXPECT_EQ(std::strcmp(strings[id], "#N/A#") == 0, englishUndefined) << "locale " << locale << " id " << id;
        }
    }
}

TEST_F(LangTest, OtherLanguagesAreTranslated)
{
    // Every sentence of the pop-ups and the lesson feedback is written anew;
    // only names and skating terms may stay as in English.
    const Lang::Tables en = Lang::tablesOf(Lang::LOCALE_ENGLISH);
    for (Lang::Locale locale : kLocales) {
        if (locale == Lang::LOCALE_ENGLISH)
            continue;
        const Lang::Tables t = Lang::tablesOf(locale);
        for (int p = 0; p < Lang::POPUP_COUNT; ++p)
            for (int l = 1; l < Lang::POPUP_LINES; ++l)
                if (std::strlen(en.popUp[p][l]) > 24) {
                    EXPECT_STRNE(en.popUp[p][l], t.popUp[p][l]) << "locale " << locale << " popup " << p << "." << l;
                }
        for (int k = 0; k < Lang::FEEDBACK_TYPE_COUNT; ++k)
            for (int s = 0; s < Lang::TUT_LESSONS; ++s)
                for (int l = 0; l < Lang::FEEDBACK_LINES; ++l)
                    if (std::strlen(en.tutFeedback[k][s][l]) > 24) {
                        EXPECT_STRNE(en.tutFeedback[k][s][l], t.tutFeedback[k][s][l])
                            << "locale " << locale << " feedback " << k << "." << s << "." << l;
                    }
        // Pins the one id that the completeness test skips.
        EXPECT_STREQ(lang().stringTable(locale)[111], "#N/A#");
    }
}

namespace {

// Whether a variant's lines differ anywhere from the base lines.
bool differs(const char* const* base, const char* const* variant, int lines)
{
    // Stops at the first differing line. The answer covers the whole group, so a translation may
    // name the button on another line than English does.
    for (int l = 0; l < lines; ++l)
        if (std::strcmp(base[l], variant[l]) != 0)
            return true;
    return false;
}

}  // namespace

TEST_F(LangTest, EveryLanguageWordsThePadsWhereEnglishDoes)
{
    // Where the English Xbox-style or keyboard wording of a step, a feedback
    // or a tip differs from the base wording, every language's does too, and
    // only there (which line names the button depends on the language).
    const Lang::Tables en = Lang::tablesOf(Lang::LOCALE_ENGLISH);
    for (Lang::Locale locale : kLocales) {
        const Lang::Tables t = Lang::tablesOf(locale);
        for (int s = 0; s < Lang::TUT_STEPS; ++s) {
            // Two yes-or-no answers are compared, so both a forgotten variant and a needless one
            // fail. English step 0 says "X Button" in the base and "A Button" for Xbox, so every
            // language must differ there.
            EXPECT_EQ(differs(en.tutGoal[s], en.tutGoalXbox[s], Lang::TUT_STEP_LINES),
                      differs(t.tutGoal[s], t.tutGoalXbox[s], Lang::TUT_STEP_LINES))
                << "locale " << locale << " xbox step " << s;
            EXPECT_EQ(differs(en.tutGoal[s], en.tutGoalKeyboard[s], Lang::TUT_STEP_LINES),
                      differs(t.tutGoal[s], t.tutGoalKeyboard[s], Lang::TUT_STEP_LINES))
                << "locale " << locale << " keyboard step " << s;
        }
        for (int k = 0; k < Lang::FEEDBACK_TYPE_COUNT; ++k)
            for (int s = 0; s < Lang::TUT_LESSONS; ++s) {
                EXPECT_EQ(differs(en.tutFeedback[k][s], en.tutFeedbackXbox[k][s], Lang::FEEDBACK_LINES),
                          differs(t.tutFeedback[k][s], t.tutFeedbackXbox[k][s], Lang::FEEDBACK_LINES))
                    << "locale " << locale << " xbox feedback " << k << "." << s;
                EXPECT_EQ(differs(en.tutFeedback[k][s], en.tutFeedbackKeyboard[k][s], Lang::FEEDBACK_LINES),
                          differs(t.tutFeedback[k][s], t.tutFeedbackKeyboard[k][s], Lang::FEEDBACK_LINES))
                    << "locale " << locale << " keyboard feedback " << k << "." << s;
            }
        for (int v = 0; v < Lang::LEVELS; ++v) {
            // Tips are compared by presence, using the first line: English has no Xbox tip for
            // level 1, so no other language may have one.
            EXPECT_EQ(empty(en.tipsXbox[v][0]), empty(t.tipsXbox[v][0])) << "locale " << locale << " tip " << v;
            EXPECT_EQ(empty(en.tipsKeyboard[v][0]), empty(t.tipsKeyboard[v][0])) << "locale " << locale << " tip " << v;
        }
    }
}

TEST_F(LangTest, SetLanguageFallsBackToEnglish)
{
    struct Case {
        int requested;
        Lang::Locale expected;
    } cases[] = {{0, Lang::LOCALE_ENGLISH}, {1, Lang::LOCALE_FRENCH}, {2, Lang::LOCALE_GERMAN},
                 {3, Lang::LOCALE_ITALIAN}, {4, Lang::LOCALE_SPANISH}, {5, Lang::LOCALE_ENGLISH},
                 {7, Lang::LOCALE_ENGLISH}, {-1, Lang::LOCALE_ENGLISH}};
    for (const Case& c : cases) {
        // German is set first so that a fallback to English cannot be confused with a request that
        // was ignored and left the old language in place.
        lang().setLanguage(Lang::LOCALE_GERMAN);
        lang().setLanguage(static_cast<Lang::Locale>(c.requested));
        EXPECT_EQ(lang().getLanguageID(), c.expected) << c.requested;
        // EXPECT_EQ on two char pointers compares addresses, so get() must hand out the table's
        // own string and not a copy.
        EXPECT_EQ(lang().get(5), lang().stringTable(c.expected)[5]);
        // Also an address comparison, and it ties POPUP_RESET_DATA to row 14 of the table. No
        // updateStrings() is needed for the pop-ups to follow the language.
        EXPECT_EQ(lang().getPopUp(Lang::POPUP_RESET_DATA, 0), Lang::tablesOf(c.expected).popUp[14][0]);
    }
}

TEST_F(LangTest, DesktopStartsInEnglish)
{
    EXPECT_EQ(lang().getLanguageID(), Lang::LOCALE_ENGLISH);
    EXPECT_STREQ(lang().get(97), "To experience Tarvenix at its utmost, plug yours in now");
}

TEST_F(LangTest, FixedTexts)
{
    EXPECT_STREQ(lang().getPopUp(Lang::POPUP_NOT_CONNECTED, 1), "You're not currently connected to Steam\xae");
    // The literal is split because a hex escape takes every hex digit that follows, and the "a" of
    // "ais" would be read as part of \xe7.
    EXPECT_STREQ(lang().getLanguageName(Lang::LOCALE_FRENCH), "Fran\xe7" "ais");
    lang().setLanguage(Lang::LOCALE_ITALIAN);
    // Language names are written the same whatever language is chosen: French reads alike under
    // English and under Italian.
    EXPECT_STREQ(lang().getLanguageName(Lang::LOCALE_FRENCH), "Fran\xe7" "ais");
    EXPECT_STREQ(lang().getLanguageName(Lang::LOCALE_SPANISH), "Espanol");
    lang().setLanguage(Lang::LOCALE_ENGLISH);
    EXPECT_STREQ(lang().getChallenge(29, 2, 1), "Grind the Benches around the Caf\xe9");

    for (Lang::Locale locale : kLocales) {
        lang().setLanguage(locale);
        // These ids are undefined in all five languages, while 44 is defined but empty in all of
        // them.
        for (int id : {20, 51, 94})
            EXPECT_STREQ(lang().get(id), "#N/A#") << locale << " " << id;
        EXPECT_STREQ(lang().get(111), locale == Lang::LOCALE_ENGLISH ? "Me" : "#N/A#");
        EXPECT_STREQ(lang().get(44), "");
    }
}

TEST_F(LangTest, EnglishGeneralTextsSitAtTheirIds)
{
    // The stage names and menu captions come first, ahead of the best-score texts.
    const struct {
        // Ids 0 to 18 are listed without a gap, so a text added or lost among them shifts the rest
        // and fails. The later ids are samples, and 135 is the last valid one.
        int id;
        const char* text;
    } cases[] = {
        {0, "Urban"}, {1, "Junkyard"}, {2, "Port"}, {3, "Base"}, {4, "Neon City"}, {5, "Play"},
        {6, "Options"}, {7, "Tutorial"}, {8, "Play Dezez Erevo"}, {9, "Connect"}, {10, "Quit"},
        {11, "Career"}, {12, "Spots"}, {13, "Amateur"}, {14, "Pro"}, {15, "LEVEL LOCKED"},
        {16, "SPOT LOCKED"}, {17, "Tutorial"}, {18, "My Best Score"}, {48, "FACE-PLANT"},
        {99, "Push / Land"}, {135, "to Start"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(lang().get(c.id), c.text) << c.id;
}

TEST_F(LangTest, AccentedLettersAreSingleLatin1Bytes)
{
    // An accent followed by letters or digits keeps both.
    struct Case {
        // The bytes are spelled as escapes, so the expected text does not depend on the encoding
        // of the source. Before "ERES" and "berspringen" the literal has to be split, since E and
        // b are hex digits.
        Lang::Locale locale;
        int id;
        const char* bytes;
    } cases[] = {
        {Lang::LOCALE_GERMAN, 24, "DU BIST DER K\xd6" "NIG!!"},
        {Lang::LOCALE_SPANISH, 24, "\xa1\xa1" "ERES EL REY!!"},
        {Lang::LOCALE_FRENCH, 15, "NIVEAU VERROUILL\xc9"},
        {Lang::LOCALE_ITALIAN, 0, "Citt\xe0"},
        {Lang::LOCALE_GERMAN, 56, "zum \xdc" "berspringen"},
    };
    for (const Case& c : cases) {
        lang().setLanguage(c.locale);
        EXPECT_STREQ(c.bytes, lang().get(c.id)) << c.locale << " " << c.id;
    }
}

TEST_F(LangTest, CommonChallengeTextsFollowTheTargets)
{
    struct Case {
        unsigned level;
        const char* scoreTitle;
        const char* scoreText;
        const char* comboTitle;
        const char* comboText;
    } cases[] = {
        {1, "20K High-Score", "Get a Score of 20K", "6K Maxi-Combo", "Get a Combo of 6K"},
        {3, "50K High-Score", "Get a Score of 50k", "10K Maxi-Combo", "Get a Combo of 10k"},
        {4, "60K High-Score", "Get a Score of 60k", "30K Maxi-Combo", "Get a Combo of 30k"},
        {21, "180k High-Score", "Get a Score of 180K", "100k Maxi-Combo", "Get a Combo of 100K"},
        {48, "1M High-Score", "Get a Score of 1M", "800K Maxi-Combo", "Get a Combo of 800K"},
        {49, "1.5M High-Score", "Get a Score of 1.5M", "2M Maxi-Combo", "Get a Combo of 2M"},
        {50, "2M High-Score", "Get a Score of 2M", "2.5M Maxi-Combo", "Get a Combo of 2.5M"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(lang().getChallenge(c.level, 0, 0), c.scoreTitle);
        EXPECT_STREQ(lang().getChallenge(c.level, 0, 1), c.scoreText);
        EXPECT_STREQ(lang().getChallenge(c.level, 1, 0), c.comboTitle);
        EXPECT_STREQ(lang().getChallenge(c.level, 1, 1), c.comboText);
    }
}

TEST_F(LangTest, KeyboardWordingWithoutController)
{
    // No input manager: no controller is connected.
    lang().updateStrings();
    EXPECT_STREQ(lang().getTutGoal(0, 0), "Push/Land Key = Push & Land");
    EXPECT_STREQ(lang().getTutFeedback(Lang::FEEDBACK_FAILED_SLOPPY, 2, 1), "Don't forget to press DOWN Key");
    // Row 5 of a level's challenges is its tip, so it changes with the device, unlike the score
    // and combo rows above.
    EXPECT_STREQ(lang().getChallenge(18, 5, 0), "Let your Trick animation finish before");
    EXPECT_STREQ(lang().getChallenge(18, 5, 1), "pressing and holding a Spin Key + Grind");
    EXPECT_STREQ(lang().getChallenge(1, 5, 0), "Don't know how to pull a Frontside Shove-It?");
    EXPECT_STREQ(lang().getChallenge(1, 5, 1), "Check the Tricktionary!");
    // A step without its own keyboard wording keeps the base one.
    EXPECT_STREQ(lang().getTutGoal(5, 3), "Skating is hard! Don't worry if you slam, a lot!");
}

TEST_F(LangTest, PadWordingTables)
{
    // The tables are read directly, without updateStrings(), so this holds whatever controller is
    // connected.
    const Lang::Tables en = Lang::tablesOf(Lang::LOCALE_ENGLISH);
    EXPECT_STREQ(en.tutGoal[0][0], "X Button = Push & Land");
    EXPECT_STREQ(en.tutGoalXbox[0][0], "A Button = Push & Land");
    EXPECT_STREQ(en.tutGoalXbox[2][0], "Use the Left Stick to Launch Tricks");
    EXPECT_STREQ(en.tutFeedbackXbox[2][7][1], "LB/RB Button during CHARGE");
    EXPECT_STREQ(en.tipsXbox[24][0], "Tap LB/LT & RB/RT at the same time when rolling");
    // An empty Xbox tip means that the level has no wording of its own for that pad.
    // getChallenge() then still gives a text, as the other tests show for level 1.
    EXPECT_STREQ(en.tipsXbox[1][0], "");
    EXPECT_STREQ(en.tutGoal[27][0], "");
}

TEST_F(LangTest, OutOfRangeArgumentsGiveTheEmptyText)
{
    // Most calls go one past a limit: ids end at 135, lesson titles at 7, tutorial steps at 27,
    // levels at 50, challenge rows at 5 and challenge lines at 1.
    std::vector<std::function<const char*()>> calls = {
        [&] { return lang().get(-1); },
        [&] { return lang().get(136); },
        [&] { return lang().getLanguageName(static_cast<Lang::Locale>(5)); },
        [&] { return lang().getPopUp(Lang::POPUP_NONE, 0); },
        [&] { return lang().getPopUp(Lang::POPUP_AUTOSAVE, 4); },
        [&] { return lang().getTutTitle(8); },
        [&] { return lang().getTutGoal(28, 0); },
        [&] { return lang().getTutGoal(0, 4); },
        [&] { return lang().getTutFeedback(static_cast<Lang::FeedbackType>(4), 0, 0); },
        [&] { return lang().getTutFeedback(Lang::FEEDBACK_PASSED, 8, 0); },
        [&] { return lang().getTutFeedback(Lang::FEEDBACK_PASSED, 0, 3); },
        [&] { return lang().getChallenge(51, 0, 0); },
        [&] { return lang().getChallenge(1, 6, 0); },
        [&] { return lang().getChallenge(1, 0, 2); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        const char* text = calls[i]();
        // Null is ruled out first. Callers can count on a readable string even for a bad argument.
        ASSERT_NE(text, nullptr) << i;
        EXPECT_STREQ(text, "") << i;
    }
    EXPECT_STREQ(lang().getTutTitle(7), "Spins");
}

TEST_F(LangTest, SizesFollowTheLanguage)
{
    // Only these three sizes depend on the language. The pop-up title and text are 44 and 16 in
    // all five.
    struct Case {
        Lang::Locale locale;
        int challenge;
        int daily;
        int unused;
    } cases[] = {{Lang::LOCALE_ENGLISH, 22, 44, 26}, {Lang::LOCALE_FRENCH, 20, 44, 20},
                 {Lang::LOCALE_GERMAN, 20, 44, 24}, {Lang::LOCALE_ITALIAN, 22, 36, 20},
                 {Lang::LOCALE_SPANISH, 22, 44, 26}};
    for (const Case& c : cases) {
        lang().setLanguage(c.locale);
        EXPECT_EQ(lang().getSize(Lang::SIZE_POPUP_TITLE), 44);
        EXPECT_EQ(lang().getSize(Lang::SIZE_POPUP_TEXT), 16);
        EXPECT_EQ(lang().getSize(Lang::SIZE_CHALLENGE), c.challenge);
        EXPECT_EQ(lang().getSize(Lang::SIZE_UNUSED), c.unused);
        EXPECT_EQ(lang().getSize(Lang::SIZE_DAILY_PANEL), c.daily);
        // Values outside the enum, on either side, give 16 instead of reading past the table.
        EXPECT_EQ(lang().getSize(static_cast<Lang::SizedText>(5)), 16);
        EXPECT_EQ(lang().getSize(static_cast<Lang::SizedText>(-1)), 16);
    }
}

TEST_F(LangTest, WordingFollowsTheControllerAtTheNextUpdate)
{
    // Declared before the input manager starts and still alive when it shuts down, so the scripted
    // controllers exist for as long as the manager may ask for them.
    TestSupport::ScriptedInput input;
    ASSERT_TRUE(Zx::InputManager::initialize(Zx::InputManager::InitParams()));
    struct Case {
        const char* controller;  // null: none plugged
        const char* step0;
        const char* spinFeedback;
        const char* tip18;
        // The same text in all three cases, since level 1 has no pad wording to switch to.
        const char* tip1;
    } cases[] = {
        {nullptr, "Push/Land Key = Push & Land", "Spin Key during CHARGE", "pressing and holding a Spin Key + Grind",
         "Check the Tricktionary!"},
        {"Xbox Wireless Controller", "A Button = Push & Land", "LB/RB Button during CHARGE",
         "and holding LB/LT or RB/RT + Grind", "Check the Tricktionary!"},
        {"PS4 Controller", "X Button = Push & Land", "L1/R1 Button during CHARGE",
         "holding L1/L2 or R1/R2 Button + Grind", "Check the Tricktionary!"},
    };
    for (const Case& c : cases) {
        // The order matters: the pad of the previous case goes first, updateGamepad() lets the
        // manager see the change, and only then does updateStrings() pick the wording that fits.
        input.unplugController();
        if (c.controller)
            input.plugController(c.controller);
        Zx::InputManager::instance()->updateGamepad();
        lang().updateStrings();
        EXPECT_STREQ(lang().getTutGoal(0, 0), c.step0);
        EXPECT_STREQ(lang().getTutFeedback(Lang::FEEDBACK_FAILED, 7, 1), c.spinFeedback);
        EXPECT_STREQ(lang().getChallenge(18, 5, 1), c.tip18);
        EXPECT_STREQ(lang().getChallenge(1, 5, 1), c.tip1);
    }

    // Unplugging is seen only at the next copy.
    input.unplugController();
    Zx::InputManager::instance()->updateGamepad();
    // The manager already knows that the pad is gone, yet the text is still the one copied for the
    // last case, the PS4 pad.
    EXPECT_STREQ(lang().getTutGoal(0, 0), "X Button = Push & Land");
    lang().updateStrings();
    EXPECT_STREQ(lang().getTutGoal(0, 0), "Push/Land Key = Push & Land");
    // The fixture's TearDown() ends only Lang, so the input manager started here has to be ended
    // here.
    Zx::InputManager::shutdown();
}
