#pragma once
// A recording sound system: while it lives, every call of the game's sound
// logic is logged in order (and still reaches the real sound system when
// asked), so tests read back which voices a scripted run played.

#include <string>
#include <vector>

#include "sound/SoundOutput.h"

namespace TestSupport {

class RecordingSound : public MyPsVitaGame::SoundOutput {
public:
    enum Kind {
        UPDATE,
        START,
        STOP,
        PAUSE_VOICE,
        RESUME_VOICE,
        STOP_ALL,
        MUSIC,
        AMBIENCE_START,
        AMBIENCE_STOP,
        PITCH,
        PITCH_ROLLING,
        CROWD_SCALAR,
        PAUSE_SOUND,
        UNPAUSE_SOUND
    };
    struct Call {
        Kind kind;
        unsigned voice;  // voice or stage, 0 otherwise
        float value;     // scalar, 0 otherwise
    };

    // With forward set, every call also goes on to the sound system.
    explicit RecordingSound(bool forward = false);
    ~RecordingSound() override;

    void update() override;
    void startVoice(unsigned voice) override;
    void stopVoice(unsigned voice) override;
    void pauseVoice(unsigned voice) override;
    void resumeVoice(unsigned voice) override;
    void stopAllVoices() override;
    void playMusic() override;
    void startStreamingAmbient(unsigned stage) override;
    void stopStreamingAmbient() override;
    void setFrequencyScalar(float scalar) override;
    void setFrequencyScalarRolling(float scalar) override;
    void setCrowdsScalar(float scalar) override;
    void pauseSound() override;
    void unPauseSound() override;

    const std::vector<Call>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // The voices (or stages) of the calls of one kind, in order.
    std::vector<unsigned> voices(Kind kind) const;
    std::vector<unsigned> started() const { return voices(START); }
    int count(Kind kind) const;
    bool wasStarted(unsigned voice) const;
    bool wasStopped(unsigned voice) const;
    // The last scalar of a kind, or -1 when none was set.
    float lastValue(Kind kind) const;
    // The log without the per-frame update, pitch and music calls, for
    // failure messages.
    std::string eventsText() const;

private:
    void log(Kind kind, unsigned voice = 0, float value = 0.0f) { m_calls.push_back(Call{kind, voice, value}); }

    bool m_forward;
    std::vector<Call> m_calls;
};

}  // namespace TestSupport
