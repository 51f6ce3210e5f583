/*
 * Connects the mixer to an output device and builds the source chains that it plays. Each update
 * fills the free device buffers with mixed samples and then runs the finish callbacks. Chains are
 * built from the decoder outwards, and each local reference is released once the next object holds
 * the source.
 */
#include "zx/audio/manager.h"

#include <cstring>

#include "zx/audio/data_source.h"
#include "zx/audio/device.h"
#include "zx/audio/sample_source.h"
#include "zx/audio/sound.h"

namespace Zx {
namespace Audio {

namespace {
DeviceOpener s_deviceOpener = nullptr;
}

void Manager::setDeviceOpener(DeviceOpener opener) { s_deviceOpener = opener; }

Manager* Manager::create(int bufferCount, int bufferFrames)
{
    Device* device = s_deviceOpener ? s_deviceOpener(bufferCount, bufferFrames)
                                    : openDefaultDevice(bufferCount, bufferFrames);
    // No device means no manager, so callers must expect null.
    return device ? new Manager(device) : nullptr;
}

Manager::Manager(Device* device) : m_device(device), m_mixer(device->format())
{
    // Uses the mixer's channel count, not the device's, because the mixer turns anything but mono
    // into stereo: 1024 frames then need 2048 samples.
    m_buffer.resize((size_t)m_device->bufferFrames() * m_mixer.format().channels);
}

Manager::~Manager()
{
    delete m_device;
}

void Manager::update()
{
    for (int i = m_device->freeBuffers(); i > 0; --i) {
        m_mixer.mix(m_buffer.data(), m_device->bufferFrames());
        if (!m_device->queue(m_buffer.data()))
            break;
    }
    // Runs after all mixing, because a callback may destroy handles, which changes the list that
    // mix walks through.
    m_mixer.dispatchCallbacks();
}

Handle* createSoundHandle(Mixer* mixer, Sound* sound, FinishCallback callback, void* context)
{
    if (!mixer || !sound)
        return nullptr;
    SampleSource* source = createSoundSampleSource(sound);
    Handle* handle = mixer->createHandle(source, callback, context);
    // The handle took its own reference; if none was created, this releases the last local claim
    // on the source.
    source->release();
    return handle;
}

Handle* createBufferedHandle(Mixer* mixer, StreamManager* streams, DataSource* data, const char* format,
                             FinishCallback callback, void* context, LoopSource** loopOut)
{
    if (loopOut)
        *loopOut = nullptr;
    if (!mixer || !streams || !data || !format || strcmp(format, "ogg") != 0)
        return nullptr;
    SampleSource* decoded = createOggSampleSource(data);
    if (!decoded)
        return nullptr;
    LoopSource* loop = new LoopSource(decoded);
    decoded->release();
    BufferedStream* stream = new BufferedStream(loop, STREAM_BUFFER_FRAMES);
    loop->release();
    SampleSource* source = createStreamSampleSource(stream);
    Handle* handle = mixer->createHandle(source, callback, context);
    source->release();
    if (handle) {
        streams->add(stream);
        // The pointer is borrowed: the local reference is already gone, so it is valid only while
        // the stream's chain keeps the loop alive.
        if (loopOut)
            *loopOut = loop;
    }
    stream->release();
    return handle;
}

}  // namespace Audio
}  // namespace Zx
