#pragma once
// The game's sound logic: once per frame it pumps the sound system, keeps the
// music going, switches the stage ambience, follows the skater's speed with
// the pitch, and turns the run record's words and one-frame events into the
// numbered voices of the sound table. It also carries the plain voice calls
// the play states, the skater and the interface make.

#include "zx/timer.h"

namespace MyPsVitaGame {

class DataRecording;
class SoundOutput;

class SoundManager {
public:
    // Voices with a meaning outside the event handlers.
    enum Voice : unsigned {
        VOICE_TRICK_FIRST = 0,
        VOICE_VOLUME_PREVIEW = 24,
        VOICE_CROWD = 141,
        VOICE_ROLLING_FIRST = 142,
        VOICE_ROLLING_LAST = 147,
        VOICE_DROP_OFF = 173,
        VOICE_SLAM_ANIMATION = 178,
        VOICE_RAD_ON = 197,
        VOICE_RAD_OFF = 198,
        VOICE_PAUSE = 200,
        VOICE_DAILY_DISARMED = 204,
        VOICE_DAILY_OFFICIAL = 205,
        VOICE_PAGE_TURN = 211,
        VOICE_CLICK = 214,
        VOICE_DAILY_RUN = 231
    };
    // The play states stop these when the skater is done.
    static const unsigned RUN_VOICES_LAST = 178;

    static bool initialize();
    static void shutdown();
    static SoundManager* instance() { return s_pInstance; }

    // Test seam: where every sound call goes (null: the sound system).
    static void setOutput(SoundOutput* output);

    void onActivate() {}
    void onUpdate();

    void startVoice(unsigned voice);
    void stopVoice(unsigned voice);
    void pauseVoice(unsigned voice);
    void resumeVoice(unsigned voice);
    void stopAllVoices();
    // Both ends included; the crowd keeps cheering unless the run ended in
    // this frame.
    void StopVoicesFromTo(unsigned from, unsigned to);
    void pauseVoicesFromTo(unsigned from, unsigned to);
    void resumeVoicesFromTo(unsigned from, unsigned to);

    // One of a..b, both included.
    static unsigned randomNumberGenerator(unsigned a, unsigned b);
    bool delay(float seconds) const;

    // The voice a trick id starts, or -1 for none.
    static int trickVoice(unsigned trickId);
    // The scalars the pitch step hands on for a speed in pixels per frame.
    static float pitchScalarFor(float speed);
    static float rollingScalarFor(float speed);

    float getPitchScalar() const { return m_pitchScalar; }
    float getRollingScalar() const { return m_rollingScalar; }
    int isPaused() const { return m_paused; }
    int isChallengeSoundPending() const { return m_challengeSoundPending; }

private:
    SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    bool initializeInternal();

    SoundOutput& out() const;
    static unsigned stage();

    void musicStep();
    void ambienceStep(DataRecording& rec);
    void pitchStep(const DataRecording& rec);
    void trickHandler(const DataRecording& rec);
    void rollingHandler(const DataRecording& rec);
    void landingHandler(const DataRecording& rec);
    void grindHandler(const DataRecording& rec);
    void runningHandler(const DataRecording& rec);
    void pickUpHandler(const DataRecording& rec);
    void crashHandler(const DataRecording& rec);
    void crowdHandler(const DataRecording& rec);
    void interfaceStep(const DataRecording& rec);
    void resetStep(const DataRecording& rec);
    void pauseStep(const DataRecording& rec);

    static SoundManager* s_pInstance;
    static SoundOutput* s_pOutput;

    Zx::Timer m_timer;
    int m_challengeSoundPending;
    float m_pitchScalar;
    float m_rollingScalar;
    int m_voicesPerMaterial;
    int m_paused;
};

}  // namespace MyPsVitaGame
