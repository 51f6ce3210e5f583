#pragma once
// Handles and the mixer. A handle plays one sample source with its own gain
// and pitch; the mixer adds up every playing handle into the output format.
// Finish callbacks are never called while mixing: the mixer queues them and
// calls them from dispatchCallbacks(), which the manager runs once per update.
// A callback may destroy its own handle and create new ones; destroying a
// handle cancels its pending callback.

#include <vector>

#include "zx/audio/audio_object.h"

namespace Zx {
namespace Audio {

class Mixer;
class SampleSource;
class Handle;

typedef void (*FinishCallback)(Handle* handle, void* context);

class Handle {
public:
    // Starts or continues from the current position; a finished handle stays
    // finished.
    void play();
    // Stops and keeps the position.
    void stop();
    // Moves to a frame of the source; false when the source cannot go there.
    bool seek(long long frame);
    // The source frame the next output frame starts at.
    long long tell() const;

    void setGain(float gain);
    void setPitch(float pitch);
    float gain() const { return m_gain; }
    float pitch() const { return m_pitch; }

    bool playing() const { return m_state == STATE_PLAYING; }
    bool stopped() const { return m_state == STATE_STOPPED; }
    bool finished() const { return m_state == STATE_FINISHED; }

    // Removes the handle from its mixer and frees it.
    void destroy();

    static const float MIN_PITCH;
    static const float MAX_PITCH;
    static const float MAX_GAIN;

private:
    friend class Mixer;
    enum State { STATE_STOPPED, STATE_PLAYING, STATE_FINISHED };
    enum Fetch { FETCH_FRAME, FETCH_STARVED, FETCH_ENDED };

    Handle(Mixer* mixer, SampleSource* source, FinishCallback callback, void* context);
    ~Handle();

    // Adds this handle's next frames into a stereo float accumulator.
    void mixInto(float* accumulator, int frames, int outputRate);
    bool prime();
    Fetch fetch(float* frame);
    void finish();

    Mixer* m_mixer;
    SampleSource* m_source;
    FinishCallback m_callback;
    void* m_context;
    State m_state;
    float m_gain;
    float m_pitch;

    std::vector<int16_t> m_stage;
    int m_stageCount;
    int m_stagePosition;
    float m_current[2];
    float m_next[2];
    bool m_haveCurrent;
    bool m_haveNext;
    bool m_sourceDone;
    double m_fraction;
    Counted m_counted;
};

class Mixer {
public:
    // The output is stereo or mono 16-bit at the format's rate.
    explicit Mixer(const Format& output);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    const Format& format() const { return m_format; }

    // A stopped handle on the source (which it keeps a reference to).
    Handle* createHandle(SampleSource* source, FinishCallback callback, void* context);

    // Mixes `frames` frames of every playing handle into `output`.
    void mix(int16_t* output, int frames);
    // Calls the finish callbacks queued by mix().
    void dispatchCallbacks();

    size_t handleCount() const { return m_handles.size(); }
    size_t pendingCallbacks() const { return m_pending.size(); }

private:
    friend class Handle;
    void remove(Handle* handle);
    void queueCallback(Handle* handle);

    Format m_format;
    std::vector<Handle*> m_handles;
    std::vector<Handle*> m_pending;
    std::vector<float> m_accumulator;
};

}  // namespace Audio
}  // namespace Zx
