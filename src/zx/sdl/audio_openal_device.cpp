/*
 * Plays 16-bit stereo sound at 44100 Hz through one OpenAL source fed by a fixed set of buffers.
 * openDefaultDevice opens the device and its context and passes both to OpenAlDevice, which owns
 * them from then on. queue takes a buffer that was never used or one the source has finished with,
 * fills it and appends it to the source.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <vector>

#include "zx/audio/device.h"

namespace Zx {
namespace Audio {

namespace {

const int OUTPUT_RATE = 44100;

class OpenAlDevice : public Device {
public:
    // A constructor cannot return failure, so m_ready stays false unless the source and all
    // buffers were made. The caller checks isReady and deletes the object, and the destructor
    // frees whatever exists.
    OpenAlDevice(ALCdevice* device, ALCcontext* context, int bufferCount, int bufferFrames)
        : Device(Format{OUTPUT_RATE, 2}, bufferCount, bufferFrames),
          m_device(device),
          m_context(context),
          m_source(0),
          m_ready(false)
    {
        // Clears any earlier error, so the checks below report on these calls alone.
        alGetError();
        alGenSources(1, &m_source);
        if (alGetError() != AL_NO_ERROR)
            return;
        m_buffers.resize(bufferCount);
        alGenBuffers(bufferCount, m_buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            // No names were generated, so the list is emptied to keep the destructor from deleting
            // them.
            m_buffers.clear();
            return;
        }
        m_unused = m_buffers;
        m_ready = true;
    }

    ~OpenAlDevice() override
    {
        // The order matters: OpenAL refuses to delete buffers still attached to a source, a
        // context should not be current when destroyed, and a device cannot be closed while it
        // still has contexts.
        if (m_source) {
            alSourceStop(m_source);
            alSourcei(m_source, AL_BUFFER, 0);
            alDeleteSources(1, &m_source);
        }
        if (!m_buffers.empty())
            alDeleteBuffers((ALsizei)m_buffers.size(), m_buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    bool isReady() const { return m_ready; }

    // Counts the buffers never queued plus those the source has finished, which is how many queue
    // calls can succeed in finding a buffer right now.
    int freeBuffers() override
    {
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        return (int)m_unused.size() + processed;
    }

    // samples must hold bufferFrames() stereo frames; 1024 frames are 4096 bytes. OpenAL copies
    // them, so the caller may reuse the memory at once. Returns false when every buffer is still
    // waiting or playing.
    bool queue(const int16_t* samples) override
    {
        ALuint buffer = 0;
        if (!m_unused.empty()) {
            buffer = m_unused.back();
            m_unused.pop_back();
        } else {
            ALint processed = 0;
            alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
            if (processed <= 0)
                return false;
            alSourceUnqueueBuffers(m_source, 1, &buffer);
        }
        alBufferData(buffer, AL_FORMAT_STEREO16, samples,
                     (ALsizei)(bufferFrames() * 2 * sizeof(int16_t)), OUTPUT_RATE);
        alSourceQueueBuffers(m_source, 1, &buffer);
        // A source that ran dry (a long frame) stops; start it again.
        ALint state = 0;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING)
            alSourcePlay(m_source);
        return alGetError() == AL_NO_ERROR;
    }

private:
    ALCdevice* m_device;
    ALCcontext* m_context;
    ALuint m_source;
    std::vector<ALuint> m_buffers;
    std::vector<ALuint> m_unused;
    bool m_ready;
};

}  // namespace

// Returns null if any step fails, after undoing the earlier ones; otherwise the caller owns the
// device.
Device* openDefaultDevice(int bufferCount, int bufferFrames)
{
    if (bufferCount <= 0 || bufferFrames <= 0)
        return nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    OpenAlDevice* result = new OpenAlDevice(device, context, bufferCount, bufferFrames);
    if (!result->isReady()) {
        delete result;
        return nullptr;
    }
    return result;
}

}  // namespace Audio
}  // namespace Zx
