/*
 * Mixes any number of playing sources into one block of 16-bit samples. Each handle pulls frames
 * from its source in stages, resamples them to the output rate by linear interpolation and adds
 * them, scaled by its gain, to a shared stereo float buffer, which is then clipped and written
 * out. A handle that runs out only queues its callback; dispatchCallbacks must be called after
 * mixing to deliver it.
 */
#include "zx/audio/mixer.h"

#include <algorithm>

#include "zx/audio/sample_source.h"

namespace Zx {
namespace Audio {

namespace {
const int STAGE_FRAMES = 256;
}

const float Handle::MIN_PITCH = 0.01f;
const float Handle::MAX_PITCH = 16.0f;
const float Handle::MAX_GAIN = 4.0f;

Handle::Handle(Mixer* mixer, SampleSource* source, FinishCallback callback, void* context)
    : m_mixer(mixer),
      m_source(source),
      m_callback(callback),
      m_context(context),
      m_state(STATE_STOPPED),
      m_gain(1.0f),
      m_pitch(1.0f),
      m_stageCount(0),
      m_stagePosition(0),
      m_current{0.0f, 0.0f},
      m_next{0.0f, 0.0f},
      m_haveCurrent(false),
      m_haveNext(false),
      m_sourceDone(false),
      m_fraction(0.0),
      m_counted(KIND_HANDLE)
{
    m_source->acquire();
    // Samples are interleaved, so a stereo source needs 512 values for 256 frames.
    m_stage.resize((size_t)STAGE_FRAMES * std::max(m_source->format().channels, 1));
}

Handle::~Handle() { m_source->release(); }

void Handle::play()
{
    // Only a stopped handle starts. One that has finished stays finished, and seek does not change
    // the state either.
    if (m_state == STATE_STOPPED)
        m_state = STATE_PLAYING;
}

void Handle::stop()
{
    if (m_state == STATE_PLAYING)
        m_state = STATE_STOPPED;
}

bool Handle::seek(long long frame)
{
    // If the source refuses, the staged frames stay and playback goes on undisturbed. After a
    // successful seek they belong to the old position and must go.
    if (!m_source->seek(frame))
        return false;
    m_stageCount = 0;
    m_stagePosition = 0;
    m_haveCurrent = false;
    m_haveNext = false;
    m_sourceDone = false;
    m_fraction = 0.0;
    return true;
}

long long Handle::tell() const
{
    // Frames read from the source but not played yet: the staged ones, the
    // next frame and the current one, unless the output has already stepped
    // past it.
    long long ahead = (m_stageCount - m_stagePosition) + (m_haveNext ? 1 : 0) + (m_haveCurrent ? 1 : 0);
    // After a first stage of 256 frames with two taken as current and next, 254 + 1 + 1 are ahead,
    // so the position is 0. A pending fraction of 1.5 adds one whole frame.
    long long position = m_source->tell() - ahead;
    if (m_haveCurrent)
        position += (long long)m_fraction;
    return std::max(0LL, position);
}

// Written so that a NaN (from a broken volume or speed) lands on the low end
// instead of reaching the mix.
void Handle::setGain(float gain) { m_gain = !(gain > 0.0f) ? 0.0f : std::min(gain, MAX_GAIN); }

void Handle::setPitch(float pitch) { m_pitch = !(pitch > MIN_PITCH) ? MIN_PITCH : std::min(pitch, MAX_PITCH); }

void Handle::destroy()
{
    m_mixer->remove(this);
    delete this;
}

Handle::Fetch Handle::fetch(float* frame)
{
    if (m_stagePosition >= m_stageCount) {
        if (m_source->end())
            return FETCH_ENDED;
        m_stageCount = m_source->read(m_stage.data(), STAGE_FRAMES);
        m_stagePosition = 0;
        if (m_stageCount <= 0) {
            m_stageCount = 0;
            // Starved means the source has no data now but is not at its end, so the handle keeps
            // playing and tries again later.
            return m_source->end() ? FETCH_ENDED : FETCH_STARVED;
        }
    }
    const int channels = m_source->format().channels;
    const int16_t* samples = m_stage.data() + (size_t)m_stagePosition * channels;
    frame[0] = samples[0] / 32768.0f;
    // A mono sample goes to both sides; channels beyond the second are ignored.
    frame[1] = channels > 1 ? samples[1] / 32768.0f : frame[0];
    ++m_stagePosition;
    return FETCH_FRAME;
}

// Makes sure the current frame and, unless the source is done, the next one
// are there. False when the handle finished or has to wait for data.
bool Handle::prime()
{
    if (!m_haveCurrent) {
        Fetch result = fetch(m_current);
        if (result == FETCH_ENDED)
            finish();
        if (result != FETCH_FRAME)
            return false;
        m_haveCurrent = true;
    }
    if (!m_haveNext && !m_sourceDone) {
        // When this starves, the current frame is kept, so the next call asks only for the missing
        // one.
        Fetch result = fetch(m_next);
        if (result == FETCH_STARVED)
            return false;
        if (result == FETCH_ENDED)
            m_sourceDone = true;
        else
            m_haveNext = true;
    }
    return true;
}

void Handle::finish()
{
    m_state = STATE_FINISHED;
    // Queued rather than called, because this runs while the mixer walks its handles and a
    // callback might destroy one.
    if (m_callback)
        m_mixer->queueCallback(this);
}

void Handle::mixInto(float* accumulator, int frames, int outputRate)
{
    if (m_state != STATE_PLAYING || outputRate <= 0)
        return;
    // Source frames to advance per output frame: 44100 Hz played at 48000 with pitch 1 gives
    // 0.91875, and pitch 2 doubles it.
    const double step = (double)m_pitch * m_source->format().sampleRate / outputRate;
    for (int k = 0; k < frames; ++k) {
        // Moves on one source frame per whole unit, so a step of 2 skips frames. On a shortage the
        // rest of the block gets nothing from this handle, and the unspent fraction lets the next
        // mix resume at the same place.
        while (m_fraction >= 1.0) {
            if (!prime())
                return;
            if (!m_haveNext) {
                // Stepped past the last frame of a finished source.
                finish();
                return;
            }
            m_current[0] = m_next[0];
            m_current[1] = m_next[1];
            m_haveNext = false;
            m_fraction -= 1.0;
        }
        if (!prime())
            return;
        // The last frame has no successor and is held at its own value.
        const float* next = m_haveNext ? m_next : m_current;
        const float t = (float)m_fraction;
        accumulator[2 * k] += (m_current[0] + (next[0] - m_current[0]) * t) * m_gain;
        accumulator[2 * k + 1] += (m_current[1] + (next[1] - m_current[1]) * t) * m_gain;
        m_fraction += step;
    }
}

Mixer::Mixer(const Format& output) : m_format(output)
{
    if (m_format.channels != 1)
        m_format.channels = 2;
    m_accumulator.reserve(2 * 4096);
}

Mixer::~Mixer()
{
    // Dropping the queue first means no finish callback runs during teardown. Each destroy takes
    // its handle off the list, which ends the loop.
    m_pending.clear();
    while (!m_handles.empty())
        m_handles.back()->destroy();
}

Handle* Mixer::createHandle(SampleSource* source, FinishCallback callback, void* context)
{
    // A sample rate and channel count of zero or less are refused, since the handle computes its
    // step and stage layout from them.
    if (!source || source->format().channels <= 0 || source->format().sampleRate <= 0)
        return nullptr;
    Handle* handle = new Handle(this, source, callback, context);
    m_handles.push_back(handle);
    return handle;
}

void Mixer::mix(int16_t* output, int frames)
{
    if (frames <= 0)
        return;
    // The buffer is stereo even for mono output, and starts at zero so that handles can simply
    // add.
    m_accumulator.assign((size_t)frames * 2, 0.0f);
    for (Handle* handle : m_handles)
        handle->mixInto(m_accumulator.data(), frames, m_format.sampleRate);

    auto toSample = [](float value) {
        float scaled = value * 32767.0f;
        // Clips instead of wrapping: a sum of 1.5 scales to 49150.5 and is written as 32767.
        scaled = std::min(std::max(scaled, -32768.0f), 32767.0f);
        return (int16_t)scaled;
    };
    if (m_format.channels == 2) {
        for (int i = 0; i < frames * 2; ++i)
            output[i] = toSample(m_accumulator[i]);
    } else {
        // Averaging the sides keeps a sound that is equally loud on both at its own level.
        for (int k = 0; k < frames; ++k)
            output[k] = toSample(0.5f * (m_accumulator[2 * k] + m_accumulator[2 * k + 1]));
    }
}

void Mixer::dispatchCallbacks()
{
    while (!m_pending.empty()) {
        Handle* handle = m_pending.front();
        // Taken off the queue before the call, so the callback may destroy its own handle. Others
        // it destroys leave the queue through remove.
        m_pending.erase(m_pending.begin());
        handle->m_callback(handle, handle->m_context);
    }
}

void Mixer::remove(Handle* handle)
{
    // Both lists must forget the handle, or a deleted one would still be mixed or called back.
    m_handles.erase(std::remove(m_handles.begin(), m_handles.end(), handle), m_handles.end());
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), handle), m_pending.end());
}

void Mixer::queueCallback(Handle* handle) { m_pending.push_back(handle); }

}  // namespace Audio
}  // namespace Zx
