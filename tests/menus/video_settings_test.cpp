// The video settings screen: stepping through the modes, Apply only for a
// changed choice, the desktop mode for a stored 0 x 0, and an empty list.

#include <gtest/gtest.h>

#include "file_writes.h"
#include "menu_journey.h"
#include "app/ConfigManager.h"
#include "menus/MenuManager.h"
#include "menus/MenuVideoSettings.h"
#include "ui/TextElement.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;

namespace {


const MenuVideoSettings::ModeList MODES = {{800, 600}, {1024, 768}, {1280, 720}};

// Start screen -> options -> video settings, offering the given modes. The
// start itself stores the mode it opened, so a stored 0 x 0 is written after it.
bool openVideo(MenuJourney& j, const MenuVideoSettings::ModeList& modes, const std::string& settings = "",
               bool storeZeroByZero = false)
{
    if (!j.startReturning(settings))
        return false;
    MenuVideoSettings::instance()->setModeListForTests(&modes);
    if (storeZeroByZero)
        ConfigManager::setVideoSettings(0, 0, 0);
    j.openOptions();
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    return MenuManager::getActiveMenuId() == MenuManager::MENU_VIDEO_SETTINGS;
}

std::string shown() { return MenuVideoSettings::instance()->getResolutionText().getText(); }


// Down from "right" to the switch, then to Apply, and Return there.
void apply(MenuJourney& j)
{
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    j.tap(SDL_SCANCODE_UP);
    j.tap(SDL_SCANCODE_UP);
}

}  // namespace

TEST(VideoSettings, TheArrowsStepAndWrapThroughTheModes)
{
    struct Case {
        int width, height;
        bool forward;
        int toWidth, toHeight;
    } cases[] = {
        {0, 0, false, 1280, 720},   // a mode not listed: left goes to the last
        {0, 0, true, 800, 600},     // and right to the first
        {1280, 720, true, 800, 600},  // wraps at the end
        {800, 600, false, 1280, 720}, // and at the start
        {800, 600, true, 1024, 768},
        {1280, 720, false, 1024, 768},
    };
    for (const Case& c : cases) {
        int w = c.width, h = c.height;
        EXPECT_TRUE(MenuVideoSettings::stepMode(MODES, w, h, c.forward));
        EXPECT_EQ(c.toWidth, w) << c.width << "x" << c.height << (c.forward ? " right" : " left");
        EXPECT_EQ(c.toHeight, h);
    }
    int w = 640, h = 480;
    EXPECT_FALSE(MenuVideoSettings::stepMode(MenuVideoSettings::ModeList(), w, h, true));
    EXPECT_EQ(640, w);
    EXPECT_EQ(480, h);
}

TEST(VideoSettings, ApplyWritesOnlyAChangedChoiceAndTheWayBackIsWrittenToo)
{
    MenuJourney j;
    ASSERT_TRUE(openVideo(j, MODES, "[Video Settings]\nWidth = 1024\nHeight = 768\nFullscreen = false\n"));
    EXPECT_EQ("1024 x 768", shown());
    ASSERT_EQ("right", MenuJourney::focused());

    const std::string folder = j.settingsPath().substr(0, j.settingsPath().rfind('/'));
    TestSupport::FileWrites writes(folder);
    ASSERT_TRUE(writes.watching());
    // Nothing changed, or the switch flipped twice: no write.
    std::remove(j.settingsPath().c_str());
    apply(j);
    EXPECT_FALSE(TestSupport::fileExists(j.settingsPath()));
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.tap(SDL_SCANCODE_RETURN);
    j.tap(SDL_SCANCODE_UP);
    apply(j);
    EXPECT_FALSE(TestSupport::fileExists(j.settingsPath()));
    EXPECT_EQ(0, writes.take("tarvenix.ini"));

    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ("1280 x 720", shown());
    apply(j);
    EXPECT_EQ("1280", j.setting("Width"));
    EXPECT_EQ("720", j.setting("Height"));
    EXPECT_EQ(1, writes.take("tarvenix.ini"));

    j.tap(SDL_SCANCODE_LEFT);
    ASSERT_EQ("left", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ("1024 x 768", shown());
    j.tap(SDL_SCANCODE_RIGHT);
    apply(j);
    EXPECT_EQ("1024", j.setting("Width"));
    EXPECT_EQ("768", j.setting("Height"));
    EXPECT_EQ("false", j.setting("Fullscreen"));
    EXPECT_EQ(1, writes.take("tarvenix.ini"));
}

TEST(VideoSettings, BackDropsAnUnappliedChoice)
{
    MenuJourney j;
    ASSERT_TRUE(openVideo(j, MODES, "[Video Settings]\nWidth = 800\nHeight = 600\nFullscreen = false\n"));
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ("1024 x 768", shown());
    MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
    j.frames(1);
    MenuManager::setActiveMenuId(MenuManager::MENU_VIDEO_SETTINGS, 1);
    j.frames(1);
    EXPECT_EQ("800 x 600", shown());
    EXPECT_EQ("800", j.setting("Width"));
}

TEST(VideoSettings, AStoredZeroByZeroWithOnlyTheSwitchChangedAppliesTheDesktopMode)
{
    MenuJourney j;
    ASSERT_TRUE(openVideo(j, MODES, "", true));
    EXPECT_EQ("0 x 0", shown());
    j.tap(SDL_SCANCODE_DOWN);
    ASSERT_EQ("fullscreen", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RETURN);
    j.tap(SDL_SCANCODE_DOWN);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    // The test display is 1280 x 720.
    EXPECT_EQ("1280", j.setting("Width"));
    EXPECT_EQ("720", j.setting("Height"));
    EXPECT_EQ("true", j.setting("Fullscreen"));
    EXPECT_EQ("1280 x 720", shown());
}

TEST(VideoSettings, WithoutAnyModeTheArrowsDoNothing)
{
    MenuJourney j;
    const MenuVideoSettings::ModeList none;
    ASSERT_TRUE(openVideo(j, none, "", true));
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ("0 x 0", shown());
    j.tap(SDL_SCANCODE_LEFT);
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ("0 x 0", shown());
    EXPECT_EQ(0, MenuVideoSettings::instance()->getSelectedWidth());
    EXPECT_EQ(MenuManager::MENU_VIDEO_SETTINGS, MenuManager::getActiveMenuId());
}
