// The first start's language: with no settings file the game follows the
// system language, which this platform always reports as English, so no
// LANG / LC_ALL / LC_MESSAGES / LANGUAGE value may pick another one.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "record_fixture.h"
#include "zx/misc.h"

using MyPsVitaGame::ConfigManager;
using MyPsVitaGame::Lang;
using Zx::SaveData;

namespace {

const char* const kLocaleVariables[] = {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};

void clearLocaleVariables()
{
    for (const char* name : kLocaleVariables)
        unsetenv(name);
}

}  // namespace

TEST_F(RecordTest, WithoutASettingsFileEveryLocaleStartsInEnglish)
{
    struct Case {
        const char* variable;  // null: none set
        const char* value;
    } cases[] = {
        {nullptr, nullptr},        {"LANG", "C"},           {"LANG", "POSIX"},
        {"LANG", "en_US.UTF-8"},   {"LANG", "de_DE.UTF-8"}, {"LANG", "fr_FR"},
        {"LC_ALL", "de_DE.UTF-8"}, {"LC_ALL", "fr_FR"},     {"LC_ALL", "C"},
        {"LC_MESSAGES", "it_IT.UTF-8"}, {"LANGUAGE", "es_ES:de"},
    };
    const std::string settingsPath = fs().userDir() + "/tarvenix.ini";
    for (const Case& c : cases) {
        const std::string what = c.variable ? std::string(c.variable) + "=" + c.value : "unset";
        clearLocaleVariables();
        if (c.variable)
            setenv(c.variable, c.value, 1);

        // A first start: no settings file, a save image built afresh.
        ConfigManager::shutdown();
        std::remove(settingsPath.c_str());
        ASSERT_EQ(1, ConfigManager::initialize()) << what;
        SaveData::shutdown();
        ASSERT_EQ(1, SaveData::initialize()) << what;

        EXPECT_EQ(1, ZxGetSystemLang()) << what;
        const std::string defaults = TestSupport::SaveImageBytes(save().getDefaultImage()).bytes();
        EXPECT_EQ(0, wordAt(defaults, 6352)) << what;
        EXPECT_EQ(1, wordAt(defaults, 6356)) << what;

        rec().getDataFromSave();
        EXPECT_EQ(0, rec().m_language) << what;
        EXPECT_EQ(1, rec().m_useSystemLanguage) << what;
        EXPECT_EQ(Lang::LOCALE_ENGLISH, Lang::instance()->getLanguageID()) << what;
        EXPECT_STREQ("Back", Lang::instance()->get(static_cast<Lang::StringId>(117))) << what;
        EXPECT_EQ(0, save().getInt(6352)) << what;
        const std::string settings = TestSupport::readFile(settingsPath);
        EXPECT_NE(std::string::npos, settings.find("ActiveLanguage = 0\n")) << what << "\n" << settings;
        EXPECT_NE(std::string::npos, settings.find("DefaultToSystemLanguage = true\n")) << what << "\n" << settings;
    }
    clearLocaleVariables();
}
