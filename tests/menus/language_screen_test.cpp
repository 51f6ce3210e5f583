// The language screen over the real frame loop: the focus from the settings
// file, the focus ring, and a choice that re-texts the screens at once, is
// stored in the settings file for the next start and not in the save.

#include <gtest/gtest.h>

#include "menu_journey.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "menus/MenuLanguage.h"
#include "menus/MenuManager.h"
#include "menus/MenuOptions.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;

namespace {

const unsigned LANGUAGE_OFFSET = 6352;

// Start screen -> options -> language, with the given settings file ("" for none).
bool openLanguage(MenuJourney& j, const std::string& settings)
{
    if (!j.startReturning(settings))
        return false;
    j.openOptions();
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    return MenuManager::getActiveMenuId() == MenuManager::MENU_LANGUAGE;
}


const char* GERMAN = "[Language Settings]\nActiveLanguage = 2\nDefaultToSystemLanguage = false\n";

}  // namespace

// Each case its own process: the settings file is read once per run.
struct StoredLanguage {
    const char* settings;
    const char* focus;
};

class LanguageScreenFocus : public testing::TestWithParam<StoredLanguage> {};

TEST_P(LanguageScreenFocus, StartsOnTheStoredLanguage)
{
    MenuJourney j;
    ASSERT_TRUE(openLanguage(j, GetParam().settings));
    EXPECT_EQ(GetParam().focus, MenuJourney::focused());
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LanguageScreenFocus,
    testing::Values(StoredLanguage{GERMAN, "2"},
                    StoredLanguage{"[Language Settings]\nActiveLanguage = 4\nDefaultToSystemLanguage = false\n", "4"}));

TEST(LanguageScreen, TheFocusKeysRingThroughBackAndTheLanguages)
{
    MenuJourney j;
    ASSERT_TRUE(openLanguage(j, GERMAN));
    struct Step {
        SDL_Scancode key;
        const char* focus;
    } steps[] = {{SDL_SCANCODE_DOWN, "3"}, {SDL_SCANCODE_DOWN, "4"},  {SDL_SCANCODE_DOWN, "back"},
                 {SDL_SCANCODE_DOWN, "0"}, {SDL_SCANCODE_UP, "back"},  {SDL_SCANCODE_UP, "4"},
                 {SDL_SCANCODE_LEFT, "back"}, {SDL_SCANCODE_RIGHT, "4"}, {SDL_SCANCODE_UP, "3"},
                 {SDL_SCANCODE_RIGHT, "back"}, {SDL_SCANCODE_LEFT, "4"}};
    for (const Step& s : steps) {
        j.tap(s.key);
        EXPECT_EQ(s.focus, MenuJourney::focused()) << SDL_GetScancodeName(s.key);
    }
}

TEST(LanguageScreen, ChoosingItalianReTextsAtOnceAndIsStoredInTheSettingsNotInTheSave)
{
    {
        MenuJourney j;
        ASSERT_TRUE(openLanguage(j, GERMAN));
        const std::string saveBefore = j.saveBytes();
        j.tap(SDL_SCANCODE_DOWN);
        ASSERT_EQ("3", MenuJourney::focused());
        j.input().press(SDL_SCANCODE_RETURN);
        j.frames(1);
        j.input().release(SDL_SCANCODE_RETURN);
        j.frames(1);
        EXPECT_EQ(MenuManager::MENU_OPTIONS, MenuManager::getActiveMenuId());
        EXPECT_EQ(Lang::LOCALE_ITALIAN, Lang::instance()->getLanguageID());
        EXPECT_EQ(3, DataRecording::instance()->m_language);
        EXPECT_EQ(0, DataRecording::instance()->m_useSystemLanguage);
        EXPECT_EQ("3", j.setting("ActiveLanguage"));
        EXPECT_EQ("false", j.setting("DefaultToSystemLanguage"));
        // The options screen it returned to speaks Italian already.
        EXPECT_STREQ(Lang::instance()->get(98), MenuOptions::instance()->getCaption(0).getText());
        EXPECT_STRNE("Key Bindings", MenuOptions::instance()->getCaption(0).getText());
        EXPECT_EQ(saveBefore, j.saveBytes());
        EXPECT_EQ(0, wordAt(j.saveBytes(), LANGUAGE_OFFSET));
    }
}

TEST(LanguageScreen, TheStoredChoiceIsTheLanguageOfTheNextStart)
{
    MenuJourney j;
    j.writeSettings("[Language Settings]\nActiveLanguage = 3\nDefaultToSystemLanguage = false\n");
    j.input().plugController("Xbox Wireless Controller");
    ASSERT_TRUE(j.startToMenus());
    j.frames(2);
    EXPECT_EQ(Lang::LOCALE_ITALIAN, Lang::instance()->getLanguageID());
    EXPECT_EQ(3, DataRecording::instance()->m_language);
}
