#pragma once
// The in-game interface over our own package: the real application loaded
// into the menus (so the interface is the one loading built), a recording
// sound system, and frames in which a test sets the run record's words
// before the interface reads them.

#include <gtest/gtest.h>

#include <string>

#include "game_harness.h"
#include "recording_sound.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "menus/MenuManager.h"
#include "ui/Button.h"
#include "zx/clock.h"

namespace TestSupport {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.start());
        ASSERT_GT(harness.framesToMenus(), 0);
        gui = MyPsVitaGame::GUI::instance();
        rec = MyPsVitaGame::DataRecording::instance();
        level = MyPsVitaGame::LevelPlayed::instance();
        ASSERT_NE(nullptr, gui);
        ASSERT_NE(nullptr, rec);
        ASSERT_NE(nullptr, level);
    }

    // The state switch first, then the interface's reset, as a play state does.
    void enter(MyPsVitaGame::AppStateManager::AppStates state, unsigned levelNumber)
    {
        level->setCurrentLevel(levelNumber);
        MyPsVitaGame::AppStateManager::setActiveState(state);
        rec->onReset();
        gui->onReset();
    }

    // One frame of the interface: the one-frame words cleared, the test's
    // events written, the clock moved on, the interface updated.
    template <typename Events>
    void frame(Events events)
    {
        rec->onUpdate();
        events(*rec);
        Zx::Clock::stepFrame();
        gui->onUpdate();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame([](MyPsVitaGame::DataRecording&) {});
    }

    static std::string text(const MyPsVitaGame::TextElement& t) { return t.getText() ? t.getText() : "<null>"; }

    FrameHarness harness;
    RecordingSound sound;
    MyPsVitaGame::GUI* gui = nullptr;
    MyPsVitaGame::DataRecording* rec = nullptr;
    MyPsVitaGame::LevelPlayed* level = nullptr;
};

}  // namespace TestSupport
