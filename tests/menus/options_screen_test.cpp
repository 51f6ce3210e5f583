// The options screen over the real frame loop: volumes stepped by keys and
// dragged by the mouse reach the settings file, the one-second effect
// preview, the settings buttons and the reset of all progress.

#include <gtest/gtest.h>

#include <cstdlib>

#include "menu_journey.h"
#include "recording_sound.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "menus/MenuManager.h"
#include "menus/MenuOptions.h"
#include "ui/GUITools.h"
#include "ui/PopUpManager.h"

using namespace MyPsVitaGame;
using TestSupport::MenuJourney;
using TestSupport::RecordingSound;

namespace {

const unsigned FIRST_START_OFFSET = 6372;
const unsigned PREVIEW_VOICE = 24;

const char* SETTINGS = "[Sound Settings]\nMusic = 0.5\nSFX = 0.5\n";

// A returning player with a pad, on the options screen reached from the start screen.
bool openOptions(MenuJourney& j)
{
    if (!j.startReturning(SETTINGS))
        return false;
    j.openOptions();
    return MenuManager::getActiveMenuId() == MenuManager::MENU_OPTIONS;
}


int previewStops(const RecordingSound& sound)
{
    int n = 0;
    for (unsigned v : sound.voices(RecordingSound::STOP))
        n += v == PREVIEW_VOICE;
    return n;
}

}  // namespace

TEST(OptionsScreen, VolumeStepsByKeysAreWrittenAtEachStepAndClamped)
{
    MenuJourney j;
    ASSERT_TRUE(openOptions(j));
    EXPECT_EQ("keys", MenuJourney::focused());
    j.tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("music", MenuJourney::focused());
    struct Step {
        SDL_Scancode key;
        float volume;
    } steps[] = {{SDL_SCANCODE_UP, 0.6f}, {SDL_SCANCODE_UP, 0.7f}, {SDL_SCANCODE_DOWN, 0.6f}};
    for (const Step& s : steps) {
        j.tap(s.key);
        EXPECT_NEAR(s.volume, DataRecording::instance()->m_volumeMusic, 0.001f);
        EXPECT_NEAR(s.volume, std::strtof(j.setting("Music").c_str(), nullptr), 0.001f);
    }
    for (int i = 0; i < 6; ++i)
        j.tap(SDL_SCANCODE_UP);
    EXPECT_NEAR(1.0f, DataRecording::instance()->m_volumeMusic, 0.001f);
    EXPECT_NEAR(1.0f, std::strtof(j.setting("Music").c_str(), nullptr), 0.001f);
    // Full volume puts the knob body at the top of its range.
    EXPECT_FLOAT_EQ(-60.0f, MenuOptions::instance()->getMusicSlider().m_y);
}

TEST(OptionsScreen, ADragIsHeardAtOnceAndWrittenWhenItEnds)
{
    MenuJourney j;
    ASSERT_TRUE(openOptions(j));
    // Volume 0.5: the body stands at -60 + 0.5 x 260 = 70 under its track
    // (40), which the pad shifts to x 635; the knob is at (640, 175).
    PhysicsElement& slider = MenuOptions::instance()->getMusicSlider();
    ASSERT_FLOAT_EQ(70.0f, slider.m_y);
    j.pointer(664, 200, false);
    j.frames(1);
    j.pointer(664, 200, true);
    j.frames(2);
    for (int y = 195; y >= 150; y -= 5) {
        j.pointer(664, y, true);
        j.frames(1);
    }
    EXPECT_TRUE(slider.getIsBeingDragged());
    // The knob shows its dragged picture, sprite 2 of sheet 67.
    EXPECT_EQ(Element::Image(getSpritesheet(67), 2).m_pRect, MenuOptions::instance()->getKnob(0).m_image.m_pRect);
    float dragged = DataRecording::instance()->m_volumeMusic;
    EXPECT_GT(dragged, 0.6f);
    EXPECT_NEAR(0.5f, std::strtof(j.setting("Music").c_str(), nullptr), 0.001f);

    j.pointer(664, 150, false);
    j.frames(2);
    EXPECT_FALSE(slider.getIsBeingDragged());
    EXPECT_NEAR(DataRecording::instance()->m_volumeMusic, std::strtof(j.setting("Music").c_str(), nullptr), 0.001f);
    EXPECT_GT(std::strtof(j.setting("Music").c_str(), nullptr), 0.6f);
}

TEST(OptionsScreen, AnEffectStepPlaysThePreviewForOneSecondThenStopsIt)
{
    MenuJourney j;
    ASSERT_TRUE(openOptions(j));
    j.tap(SDL_SCANCODE_RIGHT);
    j.tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("sfx", MenuJourney::focused());
    RecordingSound sound;
    int reads = 0;
    j.input().setReadHook([&reads](TestSupport::ScriptedInput&) { ++reads; });
    j.tap(SDL_SCANCODE_UP);
    EXPECT_NEAR(0.6f, DataRecording::instance()->m_volumeSFX, 0.001f);
    EXPECT_NEAR(0.6f, std::strtof(j.setting("SFX").c_str(), nullptr), 0.001f);
    EXPECT_EQ(std::vector<unsigned>{PREVIEW_VOICE}, sound.started());
    EXPECT_EQ(1, previewStops(sound));
    // The step's frame, one second of nested frames, the release frame.
    EXPECT_GE(reads, 61);
    EXPECT_LE(reads, 64);
    EXPECT_FALSE(MenuOptions::instance()->isPreviewRunning());
}

TEST(OptionsScreen, StepsDuringThePreviewExtendTheOneWaitInsteadOfNestingAnother)
{
    MenuJourney j;
    ASSERT_TRUE(openOptions(j));
    j.tap(SDL_SCANCODE_RIGHT);
    j.tap(SDL_SCANCODE_RIGHT);
    RecordingSound sound;
    int reads = 0;
    int stopsSeenAtSecondStep = -1;
    j.input().setReadHook([&](TestSupport::ScriptedInput& in) {
        ++reads;
        if (reads == 3)
            in.release(SDL_SCANCODE_UP);
        if (reads == 30) {
            in.press(SDL_SCANCODE_UP);
            stopsSeenAtSecondStep = previewStops(sound);
        }
        if (reads == 31)
            in.release(SDL_SCANCODE_UP);
    });
    j.input().press(SDL_SCANCODE_UP);
    j.frames(1);
    j.input().release(SDL_SCANCODE_UP);
    j.frames(1);
    EXPECT_EQ(0, stopsSeenAtSecondStep);
    EXPECT_NEAR(0.7f, DataRecording::instance()->m_volumeSFX, 0.001f);
    EXPECT_EQ(1, previewStops(sound));
    // One second after the second step, not two waits one inside the other.
    EXPECT_GE(reads, 90);
    EXPECT_LE(reads, 94);
}

TEST(OptionsScreen, LeavingDuringThePreviewEndsTheWaitWithoutTouchingTheScreen)
{
    MenuJourney j;
    ASSERT_TRUE(openOptions(j));
    j.tap(SDL_SCANCODE_RIGHT);
    j.tap(SDL_SCANCODE_RIGHT);
    RecordingSound sound;
    int reads = 0;
    j.input().setReadHook([&](TestSupport::ScriptedInput& in) {
        ++reads;
        if (reads == 3)
            in.release(SDL_SCANCODE_UP);
        // Pad B, the back button's hotkey, ten frames into the wait.
        in.setPadButton(SDL_CONTROLLER_BUTTON_B, reads == 10);
    });
    j.input().press(SDL_SCANCODE_UP);
    j.frames(1);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    EXPECT_LT(reads, 20);
    EXPECT_TRUE(sound.wasStopped(PREVIEW_VOICE));
    j.input().setReadHook(nullptr);
    j.frames(2);
    EXPECT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
}

TEST(OptionsScreen, ResetAllProgressRestoresTheDefaultSaveAndTheFirstStart)
{
    MenuJourney j;
    ASSERT_TRUE(openOptions(j));
    DataRecording::instance()->m_levelUnlocked[2] = 1;
    for (SDL_Scancode key : {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN})
        j.tap(key);
    ASSERT_EQ("back", MenuJourney::focused());
    for (int i = 0; i < 3; ++i)
        j.tap(SDL_SCANCODE_RIGHT);
    ASSERT_EQ("reset", MenuJourney::focused());
    j.beginOutput();
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(1);
    std::string out = j.takeOutput();
    EXPECT_NE(std::string::npos, out.find("showing popup: 14\n")) << out;
    ASSERT_TRUE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(MenuManager::MENU_OPTIONS, MenuManager::getActiveMenuId());

    // The second option confirms.
    j.tap(SDL_SCANCODE_RIGHT);
    j.tap(SDL_SCANCODE_RETURN);
    j.frames(2);
    EXPECT_FALSE(PopUpManager::instance()->isShowing());
    EXPECT_EQ(1, DataRecording::instance()->m_firstStart);
    EXPECT_EQ(0, DataRecording::instance()->m_levelUnlocked[2]);
    const std::string saved = j.saveBytes();
    EXPECT_EQ(1, wordAt(saved, FIRST_START_OFFSET));

    // Back to the start screen: play is a first start again.
    MenuManager::setActiveMenuId(MenuManager::getPrevious(), 1);
    j.frames(1);
    ASSERT_EQ(MenuManager::MENU_START, MenuManager::getActiveMenuId());
    j.tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(MenuManager::MENU_TUTORIAL, MenuManager::getActiveMenuId());
}
