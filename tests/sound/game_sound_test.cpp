// The game's sound through the real frame loop on our own package: music
// from the first menu frame on, ambience by state, and the voices of a run.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frame_probe.h"
#include "game_harness.h"
#include "play_session.h"
#include "recording_sound.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "hud/GUI.h"
#include "states/AppStateSpots.h"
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

namespace {

using namespace MyPsVitaGame;

struct Pick {
    unsigned lo, hi;
};

bool startedIn(const RecordingSound& sound, Pick p)
{
    for (unsigned v : sound.started()) {
        if (v >= p.lo && v <= p.hi)
            return true;
    }
    return false;
}

// The sound log of play frames, with the run record's events raised where
// the skater and the pickups raise them.
class PlaySoundTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(play.started()); }

    void startLevel(unsigned level)
    {
        play.enter(AppStateManager::STATE_GAME, level);
        play.frames(2);
        TestSupport::PlaySession::fire(GUI::instance()->m_pFooterStart);
        play.frames(10);
    }
    // One frame with the probe raising events after the skater; the log
    // then holds that frame's calls only.
    void frameWith(std::function<void(DataRecording&)> raise)
    {
        TestSupport::FrameProbe probe;
        probe.step = [&] { raise(*DataRecording::instance()); };
        GameEntity::m_entityList.push_back(&probe);
        sound.clear();
        play.frames(1);
        GameEntity::m_entityList.pop_back();
    }

    RecordingSound sound{true};
    TestSupport::PlaySession play;
};

TEST_F(PlaySoundTest, RunEventsPlayTheirVoices)
{
    struct Case {
        const char* what;
        void (*raise)(DataRecording&);
        std::vector<Pick> picks;
    } cases[] = {
        {"perfect landing",
         [](DataRecording& r) {
             r.m_landings.push_back({3, 1});
             r.m_landedEvent = 1;
         },
         {{142, 142}, {167, 169}, {160, 160}}},
        {"sick landing",
         [](DataRecording& r) {
             r.m_landings.push_back({3, 2});
             r.m_landedEvent = 1;
         },
         {{142, 142}, {165, 166}}},
        {"sketchy landing",
         [](DataRecording& r) {
             r.m_landings.push_back({3, 4});
             r.m_landedEvent = 1;
         },
         {{170, 170}}},
        {"sloppy landing",
         [](DataRecording& r) {
             r.m_landings.push_back({3, 5});
             r.m_landedEvent = 1;
         },
         {{171, 171}, {161, 161}}},
        {"crash into a wall", [](DataRecording& r) { r.m_crashEvent = 1; }, {{174, 177}, {216, 230}}},
        {"slam", [](DataRecording& r) { r.m_slamEvent = 1; }, {{174, 177}, {179, 191}}},
        {"collectable", [](DataRecording& r) { r.increaseCollectablesCollected(); }, {{194, 194}}},
        {"grind on metal",
         [](DataRecording& r) {
             r.m_material = 2;
             r.m_grindType = 0;
             r.m_comboTricks = {40};
             r.recordAnimation(40);
         },
         {{51, 51}, {61, 62}}},
    };
    startLevel(3);
    for (const Case& c : cases) {
        frameWith(c.raise);
        for (const Pick& p : c.picks)
            EXPECT_TRUE(startedIn(sound, p)) << c.what << " " << p.lo << ".." << p.hi << ": " << sound.eventsText();
        DataRecording::instance()->m_comboTricks.clear();
    }
}

TEST_F(PlaySoundTest, PauseAndResumeThroughTheRealInput)
{
    startLevel(3);
    sound.clear();
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(sound.wasStarted(200)) << sound.eventsText();
    EXPECT_EQ(1, sound.count(RecordingSound::AMBIENCE_STOP));
    EXPECT_EQ(1, SoundManager::instance()->isPaused());
    // The interface pauses the run's voices.
    EXPECT_GT(sound.count(RecordingSound::PAUSE_VOICE), 0);
    play.frames(1);
    sound.clear();
    play.tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ((std::vector<unsigned>{0}), sound.voices(RecordingSound::AMBIENCE_START));
    EXPECT_EQ(0, SoundManager::instance()->isPaused());
}

TEST_F(PlaySoundTest, EnteringALevelStartsItsStagesAmbience)
{
    sound.clear();
    play.enter(AppStateManager::STATE_GAME, 24);
    play.frames(1);
    EXPECT_EQ((std::vector<unsigned>{2}), sound.voices(RecordingSound::AMBIENCE_START));
}

TEST_F(PlaySoundTest, ASpotsCrowdCheersWhenTheSkaterComesNear)
{
    play.enter(AppStateManager::STATE_SPOTS, 7);
    play.frames(2);
    play.tap(SDL_SCANCODE_DOWN);
    play.frames(10);
    DataRecording& rec = *DataRecording::instance();
    // Spot 7's last crowd stands far down the spot: bring the skater 1000
    // pixels short of it.
    ASSERT_EQ(1, rec.m_hasCrowd);
    EXPECT_FALSE(sound.wasStarted(141));
    rec.m_crowdPosition = (int)AppStateSpots::instance()->getPlayer().getPosX() + 1000;
    sound.clear();
    play.frames(1);
    EXPECT_TRUE(sound.wasStarted(141)) << sound.eventsText();
    const float scalar = sound.lastValue(RecordingSound::CROWD_SCALAR);
    EXPECT_GT(scalar, 9.0f);
    EXPECT_LE(scalar, 10.0f);
    // One cheer a run.
    sound.clear();
    play.frames(30);
    EXPECT_FALSE(sound.wasStarted(141));
}

TEST_F(PlaySoundTest, ACompletedChallengeSoundsTwice)
{
    startLevel(3);
    sound.clear();
    // The level's score challenge is met.
    DataRecording::instance()->m_score = 100000000;
    std::vector<int> at192, at193;
    for (int frame = 0; frame < 400 && at193.empty(); ++frame) {
        sound.clear();
        play.frames(1);
        if (sound.wasStarted(192))
            at192.push_back(frame);
        if (sound.wasStarted(193))
            at193.push_back(frame);
    }
    ASSERT_EQ(1u, at192.size());
    ASSERT_EQ(1u, at193.size());
    // 1.6 s on the stepped clock.
    EXPECT_EQ(96, at193[0] - at192[0]);
}

}  // namespace
