#pragma once
// Everything the game's sound logic asks of the sound system goes through one
// SoundOutput; this one forwards to GA_SoundSystem, and tests put a recording
// one in its place to read back which voices a scripted run played.

namespace MyPsVitaGame {

class SoundOutput {
public:
    virtual ~SoundOutput() {}

    virtual void update();
    virtual void startVoice(unsigned voice);
    virtual void stopVoice(unsigned voice);
    virtual void pauseVoice(unsigned voice);
    virtual void resumeVoice(unsigned voice);
    virtual void stopAllVoices();
    virtual void playMusic();  // the next track when no song plays
    virtual void startStreamingAmbient(unsigned stage);
    virtual void stopStreamingAmbient();
    virtual void setFrequencyScalar(float scalar);
    virtual void setFrequencyScalarRolling(float scalar);
    virtual void setCrowdsScalar(float scalar);
    virtual void pauseSound();
    virtual void unPauseSound();
};

}  // namespace MyPsVitaGame
