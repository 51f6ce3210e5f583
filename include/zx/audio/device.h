#pragma once
// The output device: a fixed number of buffers of a fixed number of frames
// that the manager fills with mixed sound as the device frees them.

#include "zx/audio/audio_object.h"

namespace Zx {
namespace Audio {

class Device {
public:
    virtual ~Device() {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const Format& format() const { return m_format; }
    int bufferCount() const { return m_bufferCount; }
    int bufferFrames() const { return m_bufferFrames; }

    // Buffers that can be queued right now.
    virtual int freeBuffers() = 0;
    // Queues one buffer of bufferFrames() frames in format().
    virtual bool queue(const int16_t* samples) = 0;

protected:
    Device(const Format& format, int bufferCount, int bufferFrames)
        : m_format(format), m_bufferCount(bufferCount), m_bufferFrames(bufferFrames)
    {
    }

private:
    Format m_format;
    int m_bufferCount;
    int m_bufferFrames;
};

// The system's default output through OpenAL (stereo, 44100 Hz); null when
// there is no output device.
Device* openDefaultDevice(int bufferCount, int bufferFrames);

}  // namespace Audio
}  // namespace Zx
