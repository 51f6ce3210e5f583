/*
 * Runs GA_SoundSystem on a small generated package and checks its voices, music, ambience, volumes
 * and the samples it puts out. The fixture installs CaptureDevice through a device opener, so time
 * moves by counting update() calls, while a few tests remove the opener and steer OpenAL Soft
 * through environment variables. Opener, environment and mounted package must be in place before
 * initialize(), and playback moves on through update(). The system is a singleton, so TearDown
 * shuts it down before the next test starts its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sound_test_files.h"
#include "test_support.h"
#include "app/ConfigManager.h"
#include "zx/audio/device.h"
#include "zx/audio/manager.h"
#include "zx/audio/mixer.h"
#include "zx/audio/sound.h"
#include "zx/ga_sound_system.h"
#include "zx/math_tools.h"

using TestSupport::Files;
using TestSupport::MountedFileSystem;
using Zx::Audio::Handle;

// Counts the handles and streams that still exist inside the system, so one left behind shows up
// even when no voice, song or ambience points to it any more.
struct GA_SoundSystemTestAccess {
    static size_t mixerHandles(GA_SoundSystem* system) { return system->m_pMixer->handleCount(); }
    static size_t streams(GA_SoundSystem* system) { return system->m_pStreamManager->streamCount(); }
};

namespace {

const int VOICE_COUNT = 150;
const int SHORT_VOICE = 0;     // 0.05 s
const int MISSING_VOICE = 3;   // no such file
const int CORRUPT_VOICE = 4;   // not Ogg Vorbis
const int LONG_VOICE = 5;      // 1 s
const double TRACK_SECONDS = 0.1;

// The index starts at 0 and the file numbers at 1: trackFile(0) is track01.ogg and trackFile(10)
// is track11.ogg.
std::string trackFile(int i)
{
    char name[64];
    snprintf(name, sizeof(name), "data/sfx/music/track%02d.ogg", i + 1);
    return name;
}

// The same track under the name getCurrentTrack() gives back. It keeps the .at9 ending, though the
// package holds the .ogg file, because the ending is converted on loading.
std::string trackName(int i)
{
    char name[64];
    snprintf(name, sizeof(name), "app0:/data/sfx/music/track%02d.at9", i + 1);
    return name;
}

const char* const AMBIENCE_FILES[] = {"london", "arizona", "marseille", "moscow", "tokyo"};

// The content the sound system reads: the table, its voices, the music and
// the ambience, all short generated tones.
Files soundPackage(bool withTable = true)
{
    Files files;
    std::string table = "# test sound table\n";
    for (int i = 0; i < VOICE_COUNT; ++i) {
        const char* name = "app0:/data/sfx/voice.at9";
        if (i == MISSING_VOICE)
            name = "app0:/data/sfx/missing.at9";
        else if (i == CORRUPT_VOICE)
            name = "app0:/data/sfx/corrupt.at9";
        else if (i == LONG_VOICE)
            name = "app0:/data/sfx/long.at9";
        // Odd voices get a trailing remark and even ones end right after the name, so both forms
        // of a table line have to be parsed to reach 150 voices.
        table += std::string("1 AT9 0 0 0 0 0 0 0 0 0 0 ") + name + (i % 2 ? " # voice\n" : "\n");
    }
    if (withTable)
        files["settings/config.txt"] = table;
    files["data/sfx/voice.ogg"] = SoundTestFiles::toneOgg(0.05);
    files["data/sfx/long.ogg"] = SoundTestFiles::toneOgg(1.0);
    files["data/sfx/corrupt.ogg"] = "this is not an ogg file";
    for (int i = 0; i < GA_SoundSystem::MUSIC_TRACK_COUNT; ++i)
        files[trackFile(i)] = SoundTestFiles::toneOgg(TRACK_SECONDS, 2, 44100, 200.0 + 50 * i, 0.3);
    for (const char* place : AMBIENCE_FILES)
        files[std::string("data/sfx/ambience/ambience_") + place + "_lp.ogg"] = SoundTestFiles::toneOgg(0.05, 1, 22050);
    return files;
}

// Takes one buffer per update, like a device that plays 1024 frames between
// two frames of the game, and keeps what it was given.
class CaptureDevice : public Zx::Audio::Device {
public:
    CaptureDevice(int bufferCount, int bufferFrames) : Device(Zx::Audio::Format{44100, 2}, bufferCount, bufferFrames) {}
    // One free buffer per call ties playback to the number of updates and not to the clock, which
    // makes positions in the tests predictable.
    int freeBuffers() override { return 1; }
    bool queue(const int16_t* samples) override
    {
        // Two samples per frame, as the format is interleaved stereo. They are copied, so the test
        // can look at them after the call has returned.
        s_output.assign(samples, samples + bufferFrames() * 2);
        return true;
    }
    // Static because the tests never hold the device object; the opener hands it straight to the
    // audio code.
    static std::vector<int16_t> s_output;  // the last buffer
};
std::vector<int16_t> CaptureDevice::s_output;

Zx::Audio::Device* openCaptureDevice(int bufferCount, int bufferFrames)
{
    return new CaptureDevice(bufferCount, bufferFrames);
}

// Root mean square over both channels of the last buffer, or 0 if nothing was queued. The sum is a
// double, since a few squares of loud 16-bit samples would already overflow an int. A sine of
// amplitude 0.5 gives about 0.5 * 0.707 * 32767 = 11585.
double outputRms()
{
    double sum = 0;
    for (int16_t s : CaptureDevice::s_output)
        sum += (double)s * s;
    return CaptureDevice::s_output.empty() ? 0.0 : std::sqrt(sum / CaptureDevice::s_output.size());
}

class SoundSystemTest : public ::testing::Test {
protected:
    // Tests that want OpenAL instead put nullptr back before they start the system.
    void SetUp() override { Zx::Audio::Manager::setDeviceOpener(openCaptureDevice); }

    void TearDown() override
    {
        // The system goes before the package it reads from. A test may have shut it down already,
        // so this call must also work with no instance.
        GA_SoundSystem::shutdown();
        Zx::Audio::Manager::setDeviceOpener(nullptr);
        m_fs.reset();
    }

    // Mounts the package and starts the system; returns what it printed.
    std::string start(const Files& files = soundPackage())
    {
        // Mounting comes first because initialize() reads the table and the voice files.
        m_fs.reset(new MountedFileSystem(files));
        testing::internal::CaptureStdout();
        // True is expected even where sound ends up off: a missing table or a missing device does
        // not count as a failed start.
        EXPECT_TRUE(GA_SoundSystem::initialize());
        return testing::internal::GetCapturedStdout();
    }

    GA_SoundSystem* sound() { return GA_SoundSystem::instance(); }
    // Null while the voice has no handle. The number must lie inside the table, because getVoice()
    // returns null outside it and that result is dereferenced here.
    const Handle* handleOf(int voice) { return sound()->getVoice(voice)->handle; }

    // With the capture device one update plays 1024 frames, about 23 ms at 44100 Hz.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            sound()->update();
    }

    std::unique_ptr<MountedFileSystem> m_fs;
};

}  // namespace

TEST(SoundFileNames, At9IsReadAsOgg)
{
    struct Case { const char* name; std::string expected; };
    // 1104 characters are cut to 1023. By then the ending has fallen off, so what is left is a
    // plain run of letters with nothing to rewrite.
    const std::string longName = std::string(1100, 'a') + ".at9";
    const Case cases[] = {
        {"app0:/data/sfx/a.at9", "app0:/data/sfx/a.ogg"},
        {"B.AT9", "B.ogg"},
        {"c.At9", "c.ogg"},
        {".at9", ".at9"},  // four characters are never rewritten
        {"d.at9x", "d.at9x"},
        {"e.wav", "e.wav"},
        {"", ""},
        {nullptr, ""},
        {longName.c_str(), longName.substr(0, 1023)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GA_SoundSystem::convertSoundFileExtension(c.name), c.expected) << (c.name ? c.name : "null");
}

TEST_F(SoundSystemTest, StartsAndLoadsTheVoices)
{
    // start() captures stdout itself, and googletest allows one capture per stream at a time, so a
    // caller may capture stderr around it but not stdout.
    testing::internal::CaptureStderr();
    std::string out = start();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "150 voices in config file\nSound system is up and running\n\n");
    ASSERT_TRUE(sound()->isSoundOn());
    EXPECT_EQ(sound()->getVoiceCount(), VOICE_COUNT);
    for (int i = 0; i < VOICE_COUNT; ++i) {
        // Voices whose file is missing or cannot be decoded keep their place in the table with a
        // null sound, so the numbers of the voices after them do not shift.
        bool silent = i == MISSING_VOICE || i == CORRUPT_VOICE;
        EXPECT_EQ(sound()->getVoice(i)->sound == nullptr, silent) << i;
        EXPECT_EQ(handleOf(i), nullptr) << i;
    }
    EXPECT_NE(err.find("missing.ogg"), std::string::npos);
    EXPECT_NE(err.find("Cannot decode app0:/data/sfx/corrupt.ogg"), std::string::npos);
    EXPECT_EQ(sound()->getVoice(-1), nullptr);
    EXPECT_EQ(sound()->getVoice(VOICE_COUNT), nullptr);

    GA_SoundSystem* first = sound();
    EXPECT_TRUE(GA_SoundSystem::initialize());
    EXPECT_EQ(sound(), first);
}

TEST_F(SoundSystemTest, MissingTableLeavesSoundOff)
{
    testing::internal::CaptureStderr();
    std::string out = start(soundPackage(false));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "fopen(app0:/settings/config.txt) failed\n");
    ASSERT_NE(sound(), nullptr);
    EXPECT_FALSE(sound()->isSoundOn());
    // With sound off, true means there was nothing to do; the null handle below shows that no song
    // was started.
    EXPECT_TRUE(sound()->playMusic(nullptr));
    EXPECT_EQ(sound()->getMusicHandle(), nullptr);
}

TEST_F(SoundSystemTest, WithoutADeviceEverythingIsANoOp)
{
    Zx::Audio::Manager::setDeviceOpener(nullptr);
    // OpenAL Soft finds no driver of this name and so opens no device. The variable stays set for
    // the whole process, which is why the later tests that use OpenAL set their own value before
    // starting.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    std::string out = start();
    EXPECT_EQ(out, "No audio device, running with no sound\n\n");
    ASSERT_NE(sound(), nullptr);
    EXPECT_FALSE(sound()->isSoundOn());
    EXPECT_EQ(sound()->getVoiceCount(), 0);

    // Both streams are captured to show that the calls do nothing and also print nothing, even for
    // voices and tracks that were never loaded.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sound()->startVoice(0);
    sound()->pauseVoice(0);
    sound()->resumeVoice(0);
    sound()->stopVoice(0);
    sound()->stopAllVoices();
    EXPECT_TRUE(sound()->playMusic(nullptr));
    EXPECT_TRUE(sound()->playMusic("app0:/data/sfx/music/track01.at9"));
    EXPECT_TRUE(sound()->nextTrack());
    sound()->startStreamingAmbient(0);
    sound()->stopStreamingAmbient();
    sound()->setMusicVolume(true, 0.1f);
    sound()->setSoundEffectVolume(true, 0.1f);
    sound()->setCrowdsScalar(1.0f);
    sound()->update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(sound()->getMusicHandle(), nullptr);
    EXPECT_EQ(sound()->getAmbientHandle(), nullptr);
    GA_SoundSystem::shutdown();
    EXPECT_EQ(GA_SoundSystem::instance(), nullptr);
    GA_SoundSystem::shutdown();
}

TEST_F(SoundSystemTest, VolumesStartFromTheSettingsFile)
{
    // start() is not used here because the settings file has to be written between mounting and
    // initialize(). ConfigManager must have read it before the sound system takes its first
    // volumes.
    m_fs.reset(new MountedFileSystem(soundPackage()));
    TestSupport::writeFile(m_fs->userDir() + "/tarvenix.ini", "[Sound Settings]\nMusic = 0.5\nSFX = 0.25\n");
    MyPsVitaGame::ConfigManager::initialize();
    testing::internal::CaptureStdout();
    GA_SoundSystem::initialize();
    testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(sound()->getMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sound()->getSoundEffectVolume(), 0.25f);
    sound()->startVoice(SHORT_VOICE);
    EXPECT_FLOAT_EQ(handleOf(SHORT_VOICE)->gain(), 0.25f);
    sound()->playMusic(nullptr);
    ASSERT_NE(sound()->getMusicHandle(), nullptr);
    EXPECT_FLOAT_EQ(sound()->getMusicHandle()->gain(), 0.5f);
}

TEST_F(SoundSystemTest, VoicesGetTheEffectVolumeAndTheirPitch)
{
    start();
    sound()->setSoundEffectVolume(true, 0.6f);
    sound()->setFrequencyScalar(1.3f);
    sound()->setFrequencyScalarRolling(0.5f);
    struct Case { int voice; float pitch; };
    // The voices sit on both sides of the range edges: 24 and 139 follow the first scalar, 142 and
    // 147 the rolling one, while 23, 140, 141, 148 and 149 stay at 1.
    const Case cases[] = {{0, 1.0f}, {23, 1.0f}, {24, 1.3f}, {139, 1.3f}, {140, 1.0f}, {141, 1.0f},
                          {142, 0.5f}, {147, 0.5f}, {148, 1.0f}, {149, 1.0f}};
    for (const Case& c : cases) {
        sound()->startVoice(c.voice);
        ASSERT_NE(handleOf(c.voice), nullptr) << c.voice;
        EXPECT_TRUE(handleOf(c.voice)->playing()) << c.voice;
        EXPECT_FLOAT_EQ(handleOf(c.voice)->gain(), 0.6f) << c.voice;
        EXPECT_FLOAT_EQ(handleOf(c.voice)->pitch(), c.pitch) << c.voice;
    }

    // The scalars follow on the voices that have a handle.
    sound()->setFrequencyScalar(0.9f);
    sound()->setFrequencyScalarRolling(0.2f);
    sound()->setSoundEffectVolume(true, 0.3f);
    for (const Case& c : cases) {
        // Works out the new pitch from the old one: 1.3 marks the first group and 0.5 the rolling
        // one. Comparing floats with == is fine here, as both sides come from the same literals.
        float pitch = c.pitch == 1.3f ? 0.9f : c.pitch == 0.5f ? 0.2f : 1.0f;
        EXPECT_FLOAT_EQ(handleOf(c.voice)->pitch(), pitch) << c.voice;
        EXPECT_FLOAT_EQ(handleOf(c.voice)->gain(), 0.3f) << c.voice;
    }
}

TEST_F(SoundSystemTest, PitchScalarsAreClamped)
{
    start();
    struct Case { float in; float speed; float rolling; };
    // The first scalar is held to 0.7 to 1.5 and the rolling one to 0.1 to 1.0, so an input of
    // 0.05 gives 0.7 and 0.1.
    const Case cases[] = {{2.0f, 1.5f, 1.0f}, {1.5f, 1.5f, 1.0f}, {1.2f, 1.2f, 1.0f}, {0.8f, 0.8f, 0.8f},
                          {0.5f, 0.7f, 0.5f}, {0.05f, 0.7f, 0.1f}, {-1.0f, 0.7f, 0.1f}};
    for (const Case& c : cases) {
        sound()->setFrequencyScalar(c.in);
        sound()->setFrequencyScalarRolling(c.in);
        EXPECT_FLOAT_EQ(sound()->getFrequencyScalar(), c.speed) << c.in;
        EXPECT_FLOAT_EQ(sound()->getFrequencyScalarRolling(), c.rolling) << c.in;
    }
}

TEST_F(SoundSystemTest, CrowdGainFollowsTheDistance)
{
    start();
    sound()->setSoundEffectVolume(true, 0.8f);
    sound()->startVoice(GA_SoundSystem::CROWD_VOICE);
    struct Case { float scalar; float gain; };
    // The gain is the effect volume times scalar / 3: 0.8 * 1.5 / 3 = 0.4. The order of the cases
    // matters, since a scalar of 4 or NaN leaves the previous gain in place. 4 comes right after
    // 1.5, so clamping it to 3 would show up as 0.8.
    const Case cases[] = {{1.5f, 0.4f}, {4.0f, 0.4f}, {3.0f, 0.8f}, {0.0f, 0.0f}, {-0.5f, 0.0f}, {0.75f, 0.2f},
                          {std::nanf(""), 0.2f}};
    for (const Case& c : cases) {
        sound()->setCrowdsScalar(c.scalar);
        EXPECT_FLOAT_EQ(handleOf(GA_SoundSystem::CROWD_VOICE)->gain(), c.gain) << c.scalar;
    }
}

TEST_F(SoundSystemTest, PlayingVoiceIsNotRestartedAndPausedVoicesResumeOrRestart)
{
    start();
    sound()->startVoice(LONG_VOICE);
    frames(5);
    const Handle* handle = handleOf(LONG_VOICE);
    long long position = handle->tell();
    // Five updates of 1024 frames make about 5120.
    EXPECT_GT(position, 4000);
    sound()->startVoice(LONG_VOICE);
    EXPECT_EQ(handleOf(LONG_VOICE), handle);
    EXPECT_EQ(handle->tell(), position);

    sound()->pauseVoice(LONG_VOICE);
    EXPECT_TRUE(handle->stopped());
    // These updates would add about 3072 frames if the paused voice still ran.
    frames(3);
    EXPECT_EQ(handle->tell(), position);
    sound()->pauseVoice(LONG_VOICE);  // already paused: nothing
    EXPECT_TRUE(handle->stopped());

    sound()->resumeVoice(LONG_VOICE);
    EXPECT_TRUE(handle->playing());
    frames(1);
    EXPECT_GT(handle->tell(), position);
    // One update adds about 1024 frames. The upper bound shows that the voice goes on from where
    // it was paused and does not skip the time spent paused.
    EXPECT_LT(handle->tell(), position + 2000);
    sound()->resumeVoice(LONG_VOICE);  // playing: nothing
    EXPECT_TRUE(handle->playing());

    sound()->pauseVoice(LONG_VOICE);
    // Unlike resumeVoice(), startVoice() on a paused voice rewinds it, and it does so on the same
    // handle.
    sound()->startVoice(LONG_VOICE);
    EXPECT_EQ(handleOf(LONG_VOICE), handle);
    EXPECT_TRUE(handle->playing());
    EXPECT_EQ(handle->tell(), 0);
}

TEST_F(SoundSystemTest, VoicesOfOneFileShareItsSoundAndPlayApart)
{
    Files files = soundPackage();
    // This table replaces the one with 150 voices, so voice numbers here are plain line positions
    // and the constants at the top do not apply.
    files["settings/config.txt"] = "1 AT9 0 0 0 0 0 0 0 0 0 0 app0:/data/sfx/long.at9 #\n"
                                   "1 AT9 0 0 0 0 0 0 0 0 0 0 app0:/data/sfx/voice.at9 #\n"
                                   "1 AT9 0 0 0 0 0 0 0 0 0 0 app0:/data/sfx/long.at9 #\n"
                                   "1 AT9 0 0 0 0 0 0 0 0 0 0 app0:/data/sfx/missing.at9 #\n"
                                   "1 AT9 0 0 0 0 0 0 0 0 0 0 app0:/data/sfx/missing.at9 #\n";
    testing::internal::CaptureStderr();
    start(files);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(sound()->getVoiceCount(), 5);
    ASSERT_NE(sound()->getVoice(0)->sound, nullptr);
    // The same pointer means the file was decoded once for both voices.
    EXPECT_EQ(sound()->getVoice(2)->sound, sound()->getVoice(0)->sound);
    EXPECT_NE(sound()->getVoice(1)->sound, sound()->getVoice(0)->sound);
    // 0.05 s at 44100 Hz is 2205 frames, which tells the short file from the long one.
    EXPECT_EQ(sound()->getVoice(1)->sound->frames(), 2205);
    EXPECT_EQ(sound()->getVoice(0)->sound->frames(), 44100);
    // A file that cannot be opened is reported for each voice that names it.
    EXPECT_EQ(sound()->getVoice(3)->sound, nullptr);
    EXPECT_EQ(sound()->getVoice(4)->sound, nullptr);
    const size_t first = err.find("missing.ogg");
    ASSERT_NE(first, std::string::npos) << err;
    EXPECT_NE(err.find("missing.ogg", first + 1), std::string::npos) << err;

    sound()->startVoice(0);
    frames(3);
    sound()->startVoice(2);
    ASSERT_NE(handleOf(0), nullptr);
    ASSERT_NE(handleOf(2), nullptr);
    EXPECT_NE(handleOf(0), handleOf(2));
    // Voice 0 is three updates ahead and voice 2 has not moved yet, so two handles on one sound
    // keep separate positions.
    EXPECT_GT(handleOf(0)->tell(), handleOf(2)->tell());
    sound()->stopVoice(0);
    frames(1);
    EXPECT_EQ(handleOf(0), nullptr);
    ASSERT_NE(handleOf(2), nullptr);
    EXPECT_TRUE(handleOf(2)->playing());
}

TEST_F(SoundSystemTest, FinishedVoiceLetsGoOfItsHandle)
{
    start();
    sound()->startVoice(SHORT_VOICE);  // 2205 frames: done during the third update
    frames(2);
    ASSERT_NE(handleOf(SHORT_VOICE), nullptr);
    frames(1);
    EXPECT_EQ(handleOf(SHORT_VOICE), nullptr);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 0u);
    // The sound stays loaded after its handle is gone, so the voice can be started again and gets
    // a handle to play on.
    sound()->startVoice(SHORT_VOICE);
    ASSERT_NE(handleOf(SHORT_VOICE), nullptr);
    EXPECT_TRUE(handleOf(SHORT_VOICE)->playing());
}

TEST_F(SoundSystemTest, StopsAndVoiceNumbersOutsideTheTable)
{
    start();
    for (int voice : {0, 1, 2, 5, 140})
        sound()->startVoice(voice);
    sound()->stopVoice(1);
    EXPECT_EQ(handleOf(1), nullptr);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 4u);
    // Numbers outside the table and voices without a sound must be ignored by all four calls. The
    // mixer count stays at 4, the five voices started less the one stopped.
    for (int voice : {-1, VOICE_COUNT, 100000, MISSING_VOICE, CORRUPT_VOICE}) {
        sound()->startVoice(voice);
        sound()->pauseVoice(voice);
        sound()->resumeVoice(voice);
        sound()->stopVoice(voice);
    }
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 4u);
    sound()->stopAllVoices();
    for (int voice : {0, 2, 5, 140})
        EXPECT_EQ(handleOf(voice), nullptr);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 0u);
    // Updates after everything has stopped must cope with handles that are already gone.
    frames(2);
}

TEST_F(SoundSystemTest, EffectVolumeScalesWhatIsHeard)
{
    start();
    // Full volume has to come first, because its level is the reference for the others.
    const float volumes[] = {1.0f, 0.5f, 0.25f, 0.0f};
    double reference = 0;
    for (float volume : volumes) {
        // A playing voice is not restarted by startVoice(), so it is stopped first. That way the
        // same stretch of the tone is measured for each volume.
        sound()->stopAllVoices();
        sound()->setSoundEffectVolume(true, volume);
        sound()->startVoice(LONG_VOICE);
        frames(2);
        double level = outputRms();
        if (volume == 1.0f) {
            reference = level;
            EXPECT_GT(reference, 0.5 * 0.7 * 32767 * 0.9);  // a 0.5 sine at full volume
        }
        EXPECT_NEAR(level, reference * volume, reference * 0.02) << volume;
    }
}

TEST_F(SoundSystemTest, PlaylistPlaysEveryTrackOnceARoundAndNeverTheSameTwice)
{
    Zx::MathTools::setFixedSeed(20261219);
    Zx::MathTools::seedRandomFromTime();
    start();
    std::vector<std::string> played;
    const int rounds = 60;
    for (int i = 0; i < rounds * GA_SoundSystem::MUSIC_TRACK_COUNT; ++i) {
        ASSERT_TRUE(sound()->nextTrack());
        ASSERT_NE(sound()->getCurrentTrack(), nullptr);
        played.push_back(sound()->getCurrentTrack());
    }
    std::set<std::string> all;
    for (int i = 0; i < GA_SoundSystem::MUSIC_TRACK_COUNT; ++i)
        all.insert(trackName(i));
    for (int round = 0; round < rounds; ++round) {
        // Cuts the list into rounds of 11: round 2 covers songs 22 to 32. Eleven songs can fill a
        // set of eleven names only if none repeats.
        std::set<std::string> tracks(played.begin() + round * 11, played.begin() + round * 11 + 11);
        EXPECT_EQ(tracks, all) << round;
    }
    // The sets above already rule out repeats within a round. What this adds is the seam, such as
    // song 10, the last of its round, against song 11, the first of the next.
    for (size_t i = 1; i < played.size(); ++i)
        ASSERT_NE(played[i], played[i - 1]) << "track " << i;
    // Only the song being replaced and the new one exist.
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 1u);
    // Replaced songs leave the mixer at once, but their streams are counted only after an update
    // has had a chance to release them.
    frames(1);
    EXPECT_EQ(GA_SoundSystemTestAccess::streams(sound()), 1u);
}

TEST_F(SoundSystemTest, MusicGoesOnFromSongToSong)
{
    start();
    sound()->setMusicVolume(true, 0.7f);
    EXPECT_TRUE(sound()->playMusic(nullptr));
    const Handle* first = sound()->getMusicHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->gain(), 0.7f);
    EXPECT_TRUE(sound()->playMusic(nullptr));  // a song plays: kept
    EXPECT_EQ(sound()->getMusicHandle(), first);

    // 0.1 s songs: 4410 frames, a new one about every five updates.
    std::vector<std::string> songs{sound()->getCurrentTrack()};
    int silentFrames = 0;
    for (int update = 0; update < 120; ++update) {
        frames(1);
        // The next song has to start within the same update in which the last one ends, so there
        // is a handle after every update.
        ASSERT_NE(sound()->getMusicHandle(), nullptr) << update;
        // A change of name is enough to spot a new song, because the same track is never played
        // twice in a row.
        if (songs.back() != sound()->getCurrentTrack())
            songs.push_back(sound()->getCurrentTrack());
        silentFrames += outputRms() < 1000 ? 1 : 0;
        EXPECT_FLOAT_EQ(sound()->getMusicHandle()->gain(), 0.7f);
    }
    // 120 updates play 122880 frames, or nearly 28 songs of 4410 frames. The bound of 24 leaves
    // room for songs that end partway through a buffer.
    EXPECT_GE(songs.size(), 120u / 5);
    EXPECT_LE(silentFrames, 2);
    std::set<std::string> firstRound(songs.begin(), songs.begin() + 11);
    EXPECT_EQ(firstRound.size(), 11u);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 1u);
    // A song that has just ended may still have its stream next to that of its successor.
    EXPECT_LE(GA_SoundSystemTestAccess::streams(sound()), 2u);
}

TEST_F(SoundSystemTest, NextTrackReplacesTheSongAtOnce)
{
    start();
    sound()->playMusic(nullptr);
    frames(2);
    // Copied into a string, so the old name survives the change and the comparison below looks at
    // the text and not at pointers.
    std::string before = sound()->getCurrentTrack();
    EXPECT_TRUE(sound()->nextTrack());
    ASSERT_NE(sound()->getCurrentTrack(), nullptr);
    EXPECT_NE(before, sound()->getCurrentTrack());
    EXPECT_EQ(sound()->getMusicHandle()->tell(), 0);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 1u);
    // The first argument is false here, unlike elsewhere, and the gain of the playing song still
    // changes.
    sound()->setMusicVolume(false, 0.1f);
    EXPECT_FLOAT_EQ(sound()->getMusicHandle()->gain(), 0.1f);
}

TEST_F(SoundSystemTest, SongThatCannotBeOpenedLeavesNoSongUntilTheNextFrame)
{
    start();
    sound()->playMusic(nullptr);
    testing::internal::CaptureStderr();
    // The first name has no file and the second has one that is not Ogg Vorbis. Either way the
    // call fails, and the song that was playing is gone as well, as the mixer count of 0 shows.
    EXPECT_FALSE(sound()->playMusic("app0:/data/sfx/music/nosuch.at9"));
    EXPECT_FALSE(sound()->playMusic("app0:/data/sfx/corrupt.at9"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sound()->getMusicHandle(), nullptr);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 0u);
    EXPECT_TRUE(sound()->playMusic(nullptr));
    EXPECT_NE(sound()->getMusicHandle(), nullptr);
}

TEST_F(SoundSystemTest, AmbienceLoopsAndIsReplaced)
{
    start();
    testing::internal::CaptureStdout();
    // One past the last place, as these run from 0 to 4. It starts nothing and prints nothing.
    sound()->startStreamingAmbient(5);
    EXPECT_EQ(sound()->getAmbientHandle(), nullptr);
    sound()->startStreamingAmbient(0);
    sound()->setSoundEffectVolume(true, 0.9f);  // the ambience keeps the gain it started with
    sound()->startStreamingAmbient(2);
    // Set after the second ambience has started, so its gain must stay at the 0.9 that was in
    // force when it began.
    sound()->setSoundEffectVolume(true, 0.4f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Started ambient sound: app0:/data/sfx/ambience/ambience_london_lp.at9\n\n"
              "Started ambient sound: app0:/data/sfx/ambience/ambience_marseille_lp.at9\n\n");
    const Handle* ambience = sound()->getAmbientHandle();
    ASSERT_NE(ambience, nullptr);
    EXPECT_FLOAT_EQ(ambience->gain(), 0.9f);
    EXPECT_EQ(GA_SoundSystemTestAccess::mixerHandles(sound()), 1u);

    // A 0.05 s loop at 22050 Hz ends every two updates or so; it goes on.
    for (int update = 0; update < 100; ++update) {
        frames(1);
        ASSERT_TRUE(ambience->playing()) << update;
        ASSERT_GT(outputRms(), 1000) << update;
    }
    sound()->stopStreamingAmbient();
    EXPECT_EQ(sound()->getAmbientHandle(), nullptr);
    // One more update releases the stream and queues a fresh buffer. The level must then be
    // exactly 0, with no tail of the loop left.
    frames(1);
    EXPECT_EQ(GA_SoundSystemTestAccess::streams(sound()), 0u);
    EXPECT_EQ(outputRms(), 0.0);
}

TEST_F(SoundSystemTest, AmbienceThatCannotBeOpenedStaysOff)
{
    Files files = soundPackage();
    files.erase("data/sfx/ambience/ambience_tokyo_lp.ogg");
    start(files);
    // A working ambience runs first, so the null handle at the end shows that a failed start also
    // ends the one before it.
    sound()->startStreamingAmbient(1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    sound()->startStreamingAmbient(4);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ambience_tokyo_lp.ogg"), std::string::npos);
    EXPECT_EQ(sound()->getAmbientHandle(), nullptr);
}

namespace {

// Calls update() about every 5 ms until done() holds, and returns false once the time is up. A
// condition that is never true turns it into a way to keep the system running for a fixed time. An
// instance must exist.
bool waitFor(const std::function<bool()>& done, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        GA_SoundSystem::instance()->update();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST_F(SoundSystemTest, RunsOnTheNullDriver)
{
    Zx::Audio::Manager::setDeviceOpener(nullptr);
    // The null driver of OpenAL Soft consumes sound in real time without any hardware, so this
    // test has to wait on the clock and cannot count updates.
    setenv("ALSOFT_DRIVERS", "null", 1);
    EXPECT_EQ(start(), "150 voices in config file\nSound system is up and running\n\n");
    ASSERT_TRUE(sound()->isSoundOn());
    sound()->startVoice(SHORT_VOICE);
    sound()->playMusic(nullptr);
    const std::string firstSong = sound()->getCurrentTrack();
    // Played at the device's pace: the 0.05 s voice and a 0.1 s song end.
    EXPECT_TRUE(waitFor([&] { return handleOf(SHORT_VOICE) == nullptr; }, 2.0));
    EXPECT_TRUE(waitFor([&] { return firstSong != sound()->getCurrentTrack(); }, 2.0));
}

namespace {

// The samples of a WAV file as floats in [-1, 1] (16-bit or float data).
std::vector<float> wavSamples(const std::string& bytes)
{
    std::vector<float> samples;
    // Anything too short or without the RIFF and WAVE marks gives an empty list, which the size
    // checks in the test then catch.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return samples;
    int bits = 0;
    bool isFloat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size;
        // Copied byte by byte, since a chunk header may lie at an address not aligned for a 32-bit
        // read.
        memcpy(&size, bytes.data() + at + 4, 4);
        std::string id = bytes.substr(at, 4);
        const char* body = bytes.data() + at + 8;
        // Limits the chunk to the bytes really there, so a size field larger than the rest of the
        // file cannot lead the reads past its end. The loop condition keeps this subtraction from
        // going below zero.
        size = (uint32_t)std::min<size_t>(size, bytes.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            uint16_t tag, bitsPerSample;
            memcpy(&tag, body, 2);
            memcpy(&bitsPerSample, body + 14, 2);
            bits = bitsPerSample;
            // With an extensible header the outer tag does not tell the sample format. The real
            // one lies 24 bytes in, which is why the chunk must have at least 40 bytes.
            if (tag == 0xFFFE && size >= 40)
                memcpy(&tag, body + 24, 2);  // the sub-format's first word
            isFloat = tag == 3;
        } else if (id == "data") {
            for (size_t i = 0; i + bits / 8 <= size; i += bits / 8) {
                if (bits == 16) {
                    int16_t v;
                    memcpy(&v, body + i, 2);
                    // Dividing by 32768 maps the lowest sample to exactly -1, and 16384 to 0.5.
                    samples.push_back(v / 32768.0f);
                } else if (bits == 32 && isFloat) {
                    float v;
                    memcpy(&v, body + i, 4);
                    samples.push_back(v);
                }
            }
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a chunk of 5
        // bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return samples;
}

// Counts single samples, not frames, so a tone in both channels of a stereo file counts twice.
size_t loudSamples(const std::vector<float>& samples)
{
    size_t loud = 0;
    for (float s : samples)
        loud += std::fabs(s) > 0.1f ? 1 : 0;
    return loud;
}

}  // namespace

TEST_F(SoundSystemTest, WaveWriterRecordsAPlayedVoice)
{
    TestSupport::TempDir dir;
    const std::string wav = dir.path() + "/out.wav";
    const std::string conf = dir.path() + "/alsoft.conf";
    // The output format is fixed to 16-bit stereo, which wavSamples can read and on which the
    // sample counts below rest.
    TestSupport::writeFile(conf, "[general]\nsample-type=int16\nchannels=stereo\n[wave]\nfile=" + wav + "\n");
    // These variables must be set before the system opens its device, and the opener removed so
    // that OpenAL is used at all.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    Zx::Audio::Manager::setDeviceOpener(nullptr);

    // Nothing played: the file holds silence.
    start();
    ASSERT_TRUE(sound()->isSoundOn());
    waitFor([] { return false; }, 0.2);
    // The file is read after the shutdown, once the device that writes it has been closed.
    GA_SoundSystem::shutdown();
    std::vector<float> quiet = wavSamples(TestSupport::readFile(wav));
    // 0.2 s of stereo at 44100 Hz is about 17640 samples, so 4000 leaves room for a slow start.
    // The check also keeps an empty file from passing as silence.
    EXPECT_GT(quiet.size(), 4000u);
    EXPECT_EQ(loudSamples(quiet), 0u);

    testing::internal::CaptureStdout();
    // The package is still mounted, so initialize() is enough. The recording goes to the same path
    // as the silent one.
    GA_SoundSystem::initialize();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(sound()->isSoundOn());
    sound()->setSoundEffectVolume(true, 1.0f);
    sound()->startVoice(LONG_VOICE);  // a 440 Hz tone at half scale
    waitFor([] { return false; }, 0.4);
    GA_SoundSystem::shutdown();
    std::vector<float> played = wavSamples(TestSupport::readFile(wav));
    // About 0.4 s of stereo at 44100 Hz; a sine at 0.5 is above 0.1 two
    // thirds of the time.
    EXPECT_GT(loudSamples(played), 10000u);
}
