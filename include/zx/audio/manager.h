#pragma once
// The audio manager: an output device, the mixer and the stream manager, run
// on the caller's thread. Nothing happens between two calls of update().

#include <vector>

#include "zx/audio/mixer.h"
#include "zx/audio/stream.h"

namespace Zx {
namespace Audio {

class DataSource;
class Device;
class LoopSource;
class Sound;

typedef Device* (*DeviceOpener)(int bufferCount, int bufferFrames);

class Manager {
public:
    // On the default output device; null when there is none.
    static Manager* create(int bufferCount, int bufferFrames);
    // Test seam: where create() gets its device from (null: the default).
    static void setDeviceOpener(DeviceOpener opener);
    // Takes ownership of the device.
    explicit Manager(Device* device);
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    Mixer* mixer() { return &m_mixer; }
    StreamManager* streamManager() { return &m_streams; }

    // Fills every buffer the device has freed with mixed sound, then calls the
    // finish callbacks of the handles that ended meanwhile.
    void update();

private:
    Device* m_device;
    StreamManager m_streams;
    Mixer m_mixer;
    std::vector<int16_t> m_buffer;
};

// A handle that plays the sound once.
Handle* createSoundHandle(Mixer* mixer, Sound* sound, FinishCallback callback, void* context);

// A handle streaming encoded data (format "ogg") through a buffered stream
// of the stream manager. When loopOut is given, it receives the stream's
// loop source (owned by the handle) so the caller can set a loop. Keeps its
// own reference to the data source.
Handle* createBufferedHandle(Mixer* mixer, StreamManager* streams, DataSource* data, const char* format,
                             FinishCallback callback, void* context, LoopSource** loopOut);

}  // namespace Audio
}  // namespace Zx
