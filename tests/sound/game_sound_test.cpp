// The game's sound through the real frame loop on our own package: music
// from the first menu frame on, ambience by state.
#include <gtest/gtest.h>

#include "game_harness.h"
#include "recording_sound.h"
#include "app/AppStateManager.h"
#include "sound/SoundManager.h"
#include "zx/ga_sound_system.h"

using TestSupport::RecordingSound;

TEST(GameSound, MusicPlaysFromTheFirstMenuFrame)
{
    TestSupport::FrameHarness game;
    RecordingSound sound(true);
    ASSERT_TRUE(game.start());
    ASSERT_GE(game.framesToMenus(), 0);
    // Loading never asked for music.
    EXPECT_EQ(0, sound.count(RecordingSound::MUSIC));
    game.frames(1);
    EXPECT_EQ(1, sound.count(RecordingSound::MUSIC));
    EXPECT_EQ(1, sound.count(RecordingSound::UPDATE));
    ASSERT_NE(nullptr, GA_SoundSystem::instance());
    ASSERT_TRUE(GA_SoundSystem::instance()->isSoundOn());
    ASSERT_NE(nullptr, GA_SoundSystem::instance()->getCurrentTrack());
    EXPECT_NE(std::string::npos, std::string(GA_SoundSystem::instance()->getCurrentTrack()).find("data/sfx/music/"));
    // The menus stop the ambience and play no voice of the game.
    EXPECT_EQ(1, sound.count(RecordingSound::AMBIENCE_STOP));
    EXPECT_TRUE(sound.started().empty()) << sound.eventsText();
}
