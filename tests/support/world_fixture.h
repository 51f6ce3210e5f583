#pragma once
// The world around the skater on a small package: a running renderer, the
// registry loaded, the block window on a level of the test's choosing, the
// run record over the save image, and the sound logic writing to a log.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content_fixture.h"
#include "recording_sound.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelPlayed.h"
#include "sound/SoundManager.h"
#include "zx/clock.h"
#include "zx/renderer.h"
#include "zx/savedata.h"

class WorldTest : public ::testing::Test {
protected:
    // Tests change the package before SetUp runs (in their constructor or an override).
    ContentFixture::Package package = ContentFixture::standard();

    void SetUp() override
    {
        Zx::Clock::useStepped(0, false);
        m_render.reset(new TestSupport::RenderFixture(package.files()));
        ASSERT_TRUE(m_render->started());
        ASSERT_EQ(1, MyPsVitaGame::GameData::initialize());
        MyPsVitaGame::GameData* data = MyPsVitaGame::GameData::instance();
        ASSERT_EQ(1, data->loadFirstBatch());
        ASSERT_EQ(1, data->loadSecondBatch());
        ASSERT_EQ(1, data->loadThirdBatch());
        ASSERT_EQ(1, MyPsVitaGame::LevelPlayed::onActivate());
        ASSERT_EQ(1, Zx::SaveData::initialize());
        ASSERT_EQ(1, MyPsVitaGame::Lang::initialize());
        ASSERT_EQ(1, MyPsVitaGame::DataRecording::initialize());
        ASSERT_TRUE(MyPsVitaGame::SoundManager::initialize());
    }
    void TearDown() override
    {
        MyPsVitaGame::SoundManager::shutdown();
        MyPsVitaGame::DataRecording::shutdown();
        MyPsVitaGame::GameData::shutdown();
        m_render.reset();
        Zx::Clock::useSystem();
    }

    // The level number the world reads (stage, hidden-bonus flag); no blocks.
    static void levelNumber(unsigned n) { MyPsVitaGame::LevelPlayed::instance()->setCurrentLevel(n); }
    // Level n of the package in the block window, with the camera at its start.
    static void playLevel(unsigned n)
    {
        MyPsVitaGame::LevelPlayed* level = MyPsVitaGame::LevelPlayed::instance();
        level->setCurrentLevel(n);
        level->setupBlockStream(n);
        level->setLevelTheme((unsigned)level->getStageIndex(-1));
        camera(0, 0);
    }
    static void camera(int x, int y) { Zx::Renderer::instance()->setCamera(x, y); }
    static MyPsVitaGame::DataRecording& rec() { return *MyPsVitaGame::DataRecording::instance(); }
    static Zx::Spritesheet* sheet(unsigned id)
    {
        return MyPsVitaGame::GameData::instance()->getSpritesheet((MyPsVitaGame::GameData::Spritesheets)id);
    }
    // Quads one drawing call queued, counted at the frame's end.
    template <typename Draw>
    static unsigned quadsDrawnBy(Draw draw)
    {
        Zx::Renderer* r = Zx::Renderer::instance();
        r->beginFrame();
        draw();
        r->endFrame();
        return r->getLastFrameStats().quads;
    }
    std::string saveFile() const { return TestSupport::readFile(m_render->files().userDir() + "/savegame.bin"); }

    TestSupport::RecordingSound sound;

private:
    std::unique_ptr<TestSupport::RenderFixture> m_render;
};
