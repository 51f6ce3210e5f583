#pragma once
// The sound service: the numbered effect voices of the sound table (decoded
// whole at start-up), a shuffled playlist of streamed music tracks, one
// looping ambience per stage, the music and effect volumes and the two pitch
// scalars that follow the skater's speed. Pumped once per frame by update();
// the audio layer does nothing between two updates.

#include <cstddef>
#include <string>
#include <vector>

namespace Zx {
namespace Audio {
class Handle;
class Manager;
class Mixer;
class Sound;
class StreamManager;
}  // namespace Audio
}  // namespace Zx

class NgsConfig;

class GA_SoundSystem {
public:
    struct Voice {
        Zx::Audio::Sound* sound;
        Zx::Audio::Handle* handle;
    };

    static const int MUSIC_TRACK_COUNT = 11;
    static const int AMBIENCE_COUNT = 5;
    static const char* const musicFiles[MUSIC_TRACK_COUNT];
    static const char* const ambientMusicFiles[AMBIENCE_COUNT];

    // Voice ranges with their own treatment when started.
    static const int FIRST_SPEED_VOICE = 24;
    static const int END_SPEED_VOICE = 140;
    static const int CROWD_VOICE = 141;
    static const int FIRST_ROLLING_VOICE = 142;
    static const int END_ROLLING_VOICE = 148;

    // True in every case; without a device or a sound table the system
    // stays silent and every call does nothing.
    static bool initialize();
    static void shutdown();
    static GA_SoundSystem* instance() { return s_pInstance; }

    void update();

    void startVoice(int voice);
    void stopVoice(int voice);
    void pauseVoice(int voice);
    void resumeVoice(int voice);
    void stopAllVoices();

    // With a null name, starts the next playlist track only when no song
    // plays; otherwise replaces the song by the named file.
    bool playMusic(const char* name);
    bool nextTrack();

    void startStreamingAmbient(unsigned stage);
    void stopStreamingAmbient();

    void setMusicVolume(bool apply, float volume);
    void setSoundEffectVolume(bool apply, float volume);
    void setFrequencyScalar(float scalar);
    void setFrequencyScalarRolling(float scalar);
    void setCrowdsScalar(float scalar);

    void pauseSound() {}
    void unPauseSound() {}

    // Copies the name into one static buffer (overwritten by the next call),
    // reading ".at9" as ".ogg".
    static const char* convertSoundFileExtension(const char* name);

    bool isSoundOn() const { return m_soundOn; }
    float getMusicVolume() const { return m_musicVolume; }
    float getSoundEffectVolume() const { return m_soundEffectVolume; }
    float getFrequencyScalar() const { return m_frequencyScalar; }
    float getFrequencyScalarRolling() const { return m_frequencyScalarRolling; }
    int getVoiceCount() const { return (int)m_voices.size(); }
    const Voice* getVoice(int voice) const;
    const Zx::Audio::Handle* getMusicHandle() const { return m_pMusicHandle; }
    const Zx::Audio::Handle* getAmbientHandle() const { return m_pAmbientHandle; }
    // The file of the song playing now, or null.
    const char* getCurrentTrack() const { return m_pMusicHandle ? m_currentTrack.c_str() : nullptr; }

private:
    friend struct GA_SoundSystemTestAccess;

    GA_SoundSystem();
    ~GA_SoundSystem();
    GA_SoundSystem(const GA_SoundSystem&) = delete;
    GA_SoundSystem& operator=(const GA_SoundSystem&) = delete;

    bool initializeInternal();
    void shutdownInternal();
    bool loadConfig(const char* name);
    bool loadVoice(const char* name, Voice* voice);
    void generatePlaylist();
    const char* getNextMusicTrack();
    static void musicDone(Zx::Audio::Handle* handle, void* context);
    static void channelDone(Zx::Audio::Handle* handle, void* context);
    void updatePitch(float value, int first, int last);
    void updateCrowdSound();
    bool isVoice(int voice) const { return voice >= 0 && voice < (int)m_voices.size(); }

    static GA_SoundSystem* s_pInstance;

    bool m_soundOn;
    Zx::Audio::Manager* m_pManager;
    Zx::Audio::StreamManager* m_pStreamManager;
    Zx::Audio::Mixer* m_pMixer;
    Zx::Audio::Handle* m_pMusicHandle;
    Zx::Audio::Handle* m_pAmbientHandle;
    float m_soundEffectVolume;
    float m_musicVolume;
    float m_frequencyScalar;
    float m_frequencyScalarRolling;
    float m_crowdsScalar;
    std::vector<Voice> m_voices;
    std::vector<const char*> m_playlist;
    size_t m_playlistPosition;
    std::string m_currentTrack;
    NgsConfig* m_pConfig;
};
