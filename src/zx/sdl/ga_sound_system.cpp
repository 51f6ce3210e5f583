/*
 * Plays sound effects as numbered voices decoded into memory, and music and ambience as streams
 * from files. loadConfig gives each record of the settings table a voice; startVoice creates a
 * playback handle when the voice has none, and stopVoice or channelDone destroys it. Music keeps
 * itself going, since musicDone asks playMusic for the next entry of a shuffled playlist.
 * m_soundOn becomes true only once both a device and the table are there, and without it the
 * playback calls do nothing. While sound is on, update has to be called regularly to keep the
 * streams filled.
 */
#include "zx/ga_sound_system.h"

#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "zx/audio/data_source.h"
#include "zx/audio/manager.h"
#include "zx/audio/sample_source.h"
#include "zx/audio/sound.h"
#include "zx/common.h"
#include "zx/file.h"
#include "zx/file_rwops.h"
#include "zx/game_hooks.h"
#include "zx/math_tools.h"
#include "zx/misc.h"
#include "zx/ngs_config.h"
#include "zx/singleton.h"

using Zx::Audio::DataSource;
using Zx::Audio::Handle;
using Zx::Audio::LoopSource;
using Zx::Audio::SampleSource;
using Zx::Audio::Sound;

namespace {

const int DEVICE_BUFFER_COUNT = 4;
const int DEVICE_BUFFER_FRAMES = 1024;

// Opens a sound file as an SDL stream that owns its file object, wrapped in a
// data source: releasing the data source closes the stream and frees both.
DataSource* openOwnedDataSource(const char* name)
{
    Zx::File* file = new Zx::File();
    if (!file->open(GA_SoundSystem::convertSoundFileExtension(name), Zx::File::MODE_READ)) {
        delete file;
        return nullptr;
    }
    // Once this succeeds the stream owns the file, so the file must not be deleted here any more.
    // Until then it is still ours to delete.
    SDL_RWops* stream = RWfromFile(file, 1);
    if (!stream) {
        delete file;
        return nullptr;
    }
    return gau_data_source_create_rwops(stream);
}

}  // namespace

GA_SoundSystem* GA_SoundSystem::s_pInstance = nullptr;

// The names keep their .at9 ending; openOwnedDataSource turns it into .ogg when a track is opened.
const char* const GA_SoundSystem::musicFiles[MUSIC_TRACK_COUNT] = {
    "app0:/data/sfx/music/track01.at9", "app0:/data/sfx/music/track02.at9",
    "app0:/data/sfx/music/track03.at9", "app0:/data/sfx/music/track04.at9",
    "app0:/data/sfx/music/track05.at9", "app0:/data/sfx/music/track06.at9",
    "app0:/data/sfx/music/track07.at9", "app0:/data/sfx/music/track08.at9",
    "app0:/data/sfx/music/track09.at9", "app0:/data/sfx/music/track10.at9",
    "app0:/data/sfx/music/track11.at9",
};

// Indexed by the stage number given to startStreamingAmbient, so the order matters.
const char* const GA_SoundSystem::ambientMusicFiles[AMBIENCE_COUNT] = {
    "app0:/data/sfx/ambience/ambience_london_lp.at9",
    "app0:/data/sfx/ambience/ambience_arizona_lp.at9",
    "app0:/data/sfx/ambience/ambience_marseille_lp.at9",
    "app0:/data/sfx/ambience/ambience_moscow_lp.at9",
    "app0:/data/sfx/ambience/ambience_tokyo_lp.at9",
};

bool GA_SoundSystem::initialize()
{
    // Without a device the system stays and runs silent, so start-up always succeeds.
    Zx::createSingleton(s_pInstance, [] { return new GA_SoundSystem(); }, &GA_SoundSystem::initializeInternal,
                        nullptr);
    return true;
}

// The destructor runs shutdownInternal a second time, which then finds only null pointers. Calling
// this without an instance does nothing.
void GA_SoundSystem::shutdown()
{
    if (!s_pInstance)
        return;
    if (s_pInstance->m_soundOn)
        s_pInstance->shutdownInternal();
    delete s_pInstance;
    s_pInstance = nullptr;
}

GA_SoundSystem::GA_SoundSystem()
    : m_soundOn(false),
      m_pManager(nullptr),
      m_pStreamManager(nullptr),
      m_pMixer(nullptr),
      m_pMusicHandle(nullptr),
      m_pAmbientHandle(nullptr),
      m_soundEffectVolume(0.8f),
      m_musicVolume(0.3f),
      m_frequencyScalar(1.0f),
      m_frequencyScalarRolling(1.0f),
      m_crowdsScalar(0.0f),
      m_playlistPosition(0),
      m_pConfig(nullptr)
{
    // Nothing plays before the run record applies the stored volumes; until
    // then the settings file's values stand in.
    Zx::gameHooks().getSoundSettings(m_musicVolume, m_soundEffectVolume);
    // The playlist is still empty here, so this first shuffle has no previous track to avoid.
    generatePlaylist();
    m_playlistPosition = 0;
}

GA_SoundSystem::~GA_SoundSystem()
{
    // Handles go before the sounds they play, so the manager is deleted before the voices release
    // their references.
    shutdownInternal();
    for (Voice& voice : m_voices) {
        if (voice.sound)
            voice.sound->release();
    }
    delete m_pConfig;
}

// Returns true on every path; whether there is sound to hear is told by m_soundOn alone.
bool GA_SoundSystem::initializeInternal()
{
    m_soundOn = false;
    if (!isSoundcardPresent()) {
        Sys_Printf("No soundcard present, running with no sound\n");
        return true;
    }
    m_pManager = Zx::Audio::Manager::create(DEVICE_BUFFER_COUNT, DEVICE_BUFFER_FRAMES);
    if (!m_pManager) {
        Sys_Printf("No audio device, running with no sound\n");
        return true;
    }
    // The mixer and the stream manager belong to the manager. They are only borrowed here, which
    // is why shutdownInternal clears these pointers without deleting them.
    m_pMixer = m_pManager->mixer();
    m_pStreamManager = m_pManager->streamManager();
    m_pMusicHandle = nullptr;
    m_pAmbientHandle = nullptr;
    m_frequencyScalar = 1.0f;
    m_frequencyScalarRolling = 1.0f;

    if (loadConfig("settings/config.txt")) {
        Sys_Printf("Sound system is up and running\n");
        m_soundOn = true;
    } else {
        // Without a table the system stays silent; no need to keep the device.
        shutdownInternal();
    }
    return true;
}

void GA_SoundSystem::shutdownInternal()
{
    // The manager takes every handle with it, without finish callbacks.
    delete m_pManager;
    // Everything that came from the manager is cleared with it, or later calls would reach freed
    // handles. The voices keep their decoded sounds, which the destructor releases.
    m_pManager = nullptr;
    m_pMixer = nullptr;
    m_pStreamManager = nullptr;
    m_pMusicHandle = nullptr;
    m_pAmbientHandle = nullptr;
    for (Voice& voice : m_voices)
        voice.handle = nullptr;
}

// Fails only when the table cannot be read. A voice whose file does not load keeps a null sound,
// and startVoice skips it, so one bad file does not silence the rest.
bool GA_SoundSystem::loadConfig(const char* /*name: the table has its own fixed path*/)
{
    if (!m_pConfig)
        m_pConfig = new NgsConfig();
    ConfigData* data = nullptr;
    if (m_pConfig->readConfigData(&data) != 0 || !data)
        return false;
    // A voice's number is its record's index. The vector must not be resized while handles exist,
    // because startVoice hands the address of an element to channelDone.
    m_voices.assign((size_t)data->count, Voice{nullptr, nullptr});
    printf("%lu voices in config file\n", (unsigned long)data->count);
    // Voices that name the same file share its one decoded sound. A file that
    // failed is tried again by the next voice naming it, which reports it again.
    std::unordered_map<std::string, Sound*> decoded;
    for (int i = 0; i < data->count; ++i) {
        // Copied into a string because convertSoundFileExtension reuses one static buffer, which
        // the next call overwrites.
        const std::string name = convertSoundFileExtension(data->records[i].fileName);
        Voice& voice = m_voices[(size_t)i];
        const auto earlier = decoded.find(name);
        if (earlier != decoded.end()) {
            // Each voice holds a reference of its own, since the destructor releases the sound
            // once for each voice.
            earlier->second->acquire();
            voice.sound = earlier->second;
            continue;
        }
        if (loadVoice(name.c_str(), &voice))
            decoded.emplace(name, voice.sound);
    }
    return true;
}

// Decodes a file into a sound kept in memory. The file object lives on the stack, so the stream is
// made non-owning and both are finished with before returning. The voice is written only on
// success.
bool GA_SoundSystem::loadVoice(const char* name, Voice* voice)
{
    Zx::File file;
    if (!file.open(name, Zx::File::MODE_READ))
        return false;
    SDL_RWops* stream = RWfromFile(&file, 0);
    if (!stream)
        return false;
    DataSource* data = gau_data_source_create_rwops(stream);
    SampleSource* source = Zx::Audio::createOggSampleSource(data);
    Sound* sound = Zx::Audio::Sound::createFromSampleSource(source);
    if (source)
        source->release();
    data->release();  // closes the stream and with it the file
    // Closing a non-owning stream leaves the SDL_RWops allocated, so it is freed here, after the
    // data source has closed it.
    SDL_FreeRW(stream);
    if (!sound) {
        fprintf(stderr, "Cannot decode %s\n", name);
        return false;
    }
    voice->sound = sound;
    voice->handle = nullptr;
    return true;
}

// The result points to a static buffer that stays valid only until the next call; copy it to keep
// it. A null name gives an empty string, and names longer than 1023 characters are cut.
const char* GA_SoundSystem::convertSoundFileExtension(const char* name)
{
    static char buffer[1024];
    buffer[0] = '\0';
    if (!name)
        return buffer;
    strncpy(buffer, name, sizeof(buffer) - 1);
    buffer[sizeof(buffer) - 1] = '\0';
    size_t length = strlen(buffer);
    // Both endings have four characters, so the text is replaced in place and the terminator
    // stays: "track01.at9" becomes "track01.ogg". The case of the old ending does not matter, and
    // a name that is nothing but ".at9" is left alone.
    if (length > 4 && strcasecmp(buffer + length - 4, ".at9") == 0)
        memcpy(buffer + length - 4, ".ogg", 4);
    return buffer;
}

const GA_SoundSystem::Voice* GA_SoundSystem::getVoice(int voice) const
{
    return isVoice(voice) ? &m_voices[(size_t)voice] : nullptr;
}

void GA_SoundSystem::update()
{
    if (!m_soundOn || !m_pManager)
        return;
    // The streams get their data before the manager runs its own update.
    m_pStreamManager->buffer();
    m_pManager->update();
}

// Starts a voice from its beginning. A voice stopped by pauseVoice also starts over here; use
// resumeVoice to go on from where it stopped.
void GA_SoundSystem::startVoice(int i)
{
    if (!m_soundOn || !isVoice(i))
        return;
    Voice& voice = m_voices[(size_t)i];
    if (!voice.sound)
        return;
    if (voice.handle) {
        // A playing voice is not restarted; a stopped one starts over.
        if (!voice.handle->stopped())
            return;
        voice.handle->seek(0);
    } else {
        // The voice itself is the callback context, so channelDone can clear the right handle when
        // the sound ends.
        voice.handle = Zx::Audio::createSoundHandle(m_pMixer, voice.sound, channelDone, &voice);
        if (!voice.handle)
            return;
    }
    voice.handle->setGain(m_soundEffectVolume);
    // The stored pitch is applied here because a scalar set while the voice had no handle could
    // not reach it. Both ranges exclude their end value.
    if (i >= FIRST_SPEED_VOICE && i < END_SPEED_VOICE)
        voice.handle->setPitch(m_frequencyScalar);
    else if (i >= FIRST_ROLLING_VOICE && i < END_ROLLING_VOICE)
        voice.handle->setPitch(m_frequencyScalarRolling);
    else if (i == CROWD_VOICE)
        updateCrowdSound();
    voice.handle->play();
}

// Destroys the handle, so the position is lost and the next startVoice builds a new one.
// pauseVoice keeps the handle instead.
void GA_SoundSystem::stopVoice(int i)
{
    if (!m_soundOn || !isVoice(i))
        return;
    Voice& voice = m_voices[(size_t)i];
    if (!voice.handle)
        return;
    if (!voice.handle->finished())
        voice.handle->stop();
    voice.handle->destroy();
    voice.handle = nullptr;
}

// Stops the handle without destroying it, so that resumeVoice can continue with the same one.
void GA_SoundSystem::pauseVoice(int i)
{
    if (!m_soundOn || !isVoice(i))
        return;
    Handle* handle = m_voices[(size_t)i].handle;
    if (handle && !handle->finished() && !handle->stopped())
        handle->stop();
}

void GA_SoundSystem::resumeVoice(int i)
{
    if (!m_soundOn || !isVoice(i))
        return;
    Handle* handle = m_voices[(size_t)i].handle;
    // Only a stopped handle is started again; one that has run to its end is left alone.
    if (handle && !handle->finished() && handle->stopped())
        handle->play();
}

void GA_SoundSystem::stopAllVoices()
{
    for (int i = 0; i < (int)m_voices.size(); ++i)
        stopVoice(i);
}

// Finish callback of a voice. It destroys the handle and clears the pointer, so the next
// startVoice creates a fresh handle instead of using the finished one.
void GA_SoundSystem::channelDone(Handle* /*handle*/, void* context)
{
    if (!s_pInstance || !context)
        return;
    Voice* voice = static_cast<Voice*>(context);
    if (s_pInstance->m_soundOn && voice->handle)
        voice->handle->destroy();
    voice->handle = nullptr;
}

void GA_SoundSystem::generatePlaylist()
{
    // The track starting now is the old order's last entry; a new order must
    // not begin with it, or the same song would play twice in a row.
    const char* justPlayed = m_playlist.empty() ? nullptr : m_playlist.back();

    m_playlist.assign(musicFiles, musicFiles + MUSIC_TRACK_COUNT);
    // Shuffles from the back: slot i is swapped with a slot drawn by getRandomInRange(0, i) and is
    // not touched again in later rounds.
    for (int i = MUSIC_TRACK_COUNT - 1; i > 0; --i)
        std::swap(m_playlist[(size_t)i], m_playlist[(size_t)Zx::MathTools::getRandomInRange(0, i)]);

    // Moves a repeated first track to the end and keeps the rest in order: after a list ending in
    // track 7, a new order 7, 2, 5, ... becomes 2, 5, ..., 7.
    if (justPlayed && strcmp(m_playlist.front(), justPlayed) == 0) {
        m_playlist.push_back(m_playlist.front());
        m_playlist.erase(m_playlist.begin());
    }
}

const char* GA_SoundSystem::getNextMusicTrack()
{
    const char* track = m_playlist[m_playlistPosition];
    ++m_playlistPosition;
    // The new order is drawn as soon as the last entry is taken, so the position is a valid index
    // at every call. The track already picked points to a string in musicFiles and survives the
    // reshuffle.
    if (m_playlistPosition >= m_playlist.size()) {
        generatePlaylist();
        m_playlistPosition = 0;
    }
    return track;
}

// Plays the named track in place of the current one. A null name means "keep music going": it
// changes nothing while there is a music handle and otherwise takes the next playlist entry. With
// sound off it reports success.
bool GA_SoundSystem::playMusic(const char* name)
{
    if (!m_soundOn)
        return true;
    if (!name) {
        if (m_pMusicHandle)
            return true;
        return playMusic(getNextMusicTrack());
    }
    // The old track goes before the new file is opened. If opening fails there is silence, but the
    // null handle lets a later playMusic(nullptr) start another track.
    if (m_pMusicHandle) {
        m_pMusicHandle->destroy();
        m_pMusicHandle = nullptr;
    }
    DataSource* data = openOwnedDataSource(name);
    if (!data)
        return false;
    Handle* handle = Zx::Audio::createBufferedHandle(m_pMixer, m_pStreamManager, data, "ogg", musicDone, this,
                                                     nullptr);
    bool result = false;
    if (handle) {
        m_pMusicHandle = handle;
        m_currentTrack = name;
        handle->setGain(m_musicVolume);
        handle->play();
        result = true;
    }
    // Drops this function's own reference on both paths. Without a handle to keep the data in use,
    // this closes the file.
    data->release();
    return result;
}

// Replaces the track even while one is playing, which playMusic(nullptr) would not do.
bool GA_SoundSystem::nextTrack()
{
    return playMusic(getNextMusicTrack());
}

void GA_SoundSystem::musicDone(Handle* handle, void* context)
{
    GA_SoundSystem* system = static_cast<GA_SoundSystem*>(context);
    if (!system || !system->m_soundOn)
        return;
    // Only the current handle is destroyed and cleared. Clearing must come before
    // playMusic(nullptr), which would otherwise take the finished track for running music and
    // start nothing.
    if (system->m_pMusicHandle == handle) {
        handle->destroy();
        system->m_pMusicHandle = nullptr;
    }
    system->playMusic(nullptr);
}

// Replaces the running ambience with that of the given stage. A stage out of range leaves the
// present one playing, while a file that cannot be opened leaves silence, because the old stream
// is stopped first.
void GA_SoundSystem::startStreamingAmbient(unsigned stage)
{
    if (!m_soundOn || stage >= (unsigned)AMBIENCE_COUNT)
        return;
    stopStreamingAmbient();
    DataSource* data = openOwnedDataSource(ambientMusicFiles[stage]);
    if (!data)
        return;
    LoopSource* loop = nullptr;
    Handle* handle = Zx::Audio::createBufferedHandle(m_pMixer, m_pStreamManager, data, "ogg", nullptr, nullptr,
                                                     &loop);
    if (handle) {
        // loop is filled in by createBufferedHandle, so it is used only when a handle came back.
        loop->setLoop(-1, 0);
        m_pAmbientHandle = handle;
        handle->setGain(m_soundEffectVolume);
        handle->play();
        Sys_Printf("Started ambient sound: %s\n", ambientMusicFiles[stage]);
    }
    data->release();
}

void GA_SoundSystem::stopStreamingAmbient()
{
    if (!m_soundOn || !m_pAmbientHandle)
        return;
    m_pAmbientHandle->destroy();
    m_pAmbientHandle = nullptr;
}

// With sound off the new volume is dropped, not stored. Otherwise it reaches the playing track now
// and later ones through playMusic.
void GA_SoundSystem::setMusicVolume(bool /*apply*/, float volume)
{
    if (!m_soundOn)
        return;
    m_musicVolume = volume;
    if (m_pMusicHandle && m_pMusicHandle->playing())
        m_pMusicHandle->setGain(m_musicVolume);
}

void GA_SoundSystem::setSoundEffectVolume(bool /*apply*/, float volume)
{
    if (!m_soundOn)
        return;
    // Stored as well as applied, because startVoice and startStreamingAmbient read it for sounds
    // that begin later.
    m_soundEffectVolume = volume;
    for (Voice& voice : m_voices) {
        if (voice.handle)
            voice.handle->setGain(m_soundEffectVolume);
    }
}

// Keeps the scalar within 0.7 to 1.5, so 2.0 is stored as 1.5. It is stored even with sound off,
// and startVoice applies it to voices that have no handle yet.
void GA_SoundSystem::setFrequencyScalar(float scalar)
{
    m_frequencyScalar = std::clamp(scalar, 0.7f, 1.5f);
    updatePitch(m_frequencyScalar, FIRST_SPEED_VOICE, END_SPEED_VOICE);
}

void GA_SoundSystem::setFrequencyScalarRolling(float scalar)
{
    // The rolling voices have a range of their own, 0.1 to 1.0, so their pitch is never raised
    // above normal.
    m_frequencyScalarRolling = std::clamp(scalar, 0.1f, 1.0f);
    updatePitch(m_frequencyScalarRolling, FIRST_ROLLING_VOICE, END_ROLLING_VOICE);
}

void GA_SoundSystem::setCrowdsScalar(float scalar)
{
    m_crowdsScalar = scalar;
    updateCrowdSound();
}

// Covers the voices from first up to but not including last; a last of -1 means the single voice
// first. Voices without a handle are passed over.
void GA_SoundSystem::updatePitch(float value, int first, int last)
{
    if (!m_soundOn)
        return;
    if (last == -1)
        last = first + 1;
    for (int i = first; i < last; ++i) {
        if (isVoice(i) && m_voices[(size_t)i].handle)
            m_voices[(size_t)i].handle->setPitch(value);
    }
}

// Maps a crowd scalar of 0 to 3 onto the effect volume: a scalar of 1.5 at volume 0.8 gives a gain
// of 0.5 * 0.8 = 0.4.
void GA_SoundSystem::updateCrowdSound()
{
    if (!m_soundOn)
        return;
    const float x = m_crowdsScalar / 3.0f;
    // Values outside the range leave the gain as it was. Written as a negated test, it turns away
    // NaN too.
    if (!(x >= 0.0f && x <= 1.0f) || !isVoice(CROWD_VOICE))
        return;
    Handle* handle = m_voices[(size_t)CROWD_VOICE].handle;
    if (handle && handle->playing())
        handle->setGain(x * m_soundEffectVolume);
}
