#pragma once
// Buffered streams: a ring of decoded frames kept ahead of playback, topped
// up once per frame by the stream manager, so that music and ambience are
// decoded bit by bit instead of whole.

#include <vector>

#include "zx/audio/audio_object.h"

namespace Zx {
namespace Audio {

class SampleSource;

// How far a buffered stream decodes ahead, and how much of that it decodes
// in one top-up at most (so a new stream does not stall its first frame).
const int STREAM_BUFFER_FRAMES = 32768;
const int STREAM_DECODE_FRAMES_PER_UPDATE = 8192;

class BufferedStream : public RefCounted {
public:
    // Keeps a reference to the source.
    BufferedStream(SampleSource* source, int capacityFrames);

    const Format& format() const { return m_format; }

    // Decodes until the ring is full, maxFrames were decoded, or the source
    // has nothing more.
    void buffer(int maxFrames);

    // Frames taken from the ring (none are decoded here).
    int read(int16_t* destination, int frames);
    // The source has ended and the ring is empty.
    bool end() const;
    // Drops what was buffered and moves the source.
    bool seek(long long frame);
    long long tell() const;

    int bufferedFrames() const { return m_count; }
    int capacityFrames() const { return m_capacity; }

private:
    ~BufferedStream() override;

    SampleSource* m_source;
    Format m_format;
    std::vector<int16_t> m_ring;
    int m_capacity;
    int m_start;
    int m_count;
};

// The streams being played; buffer() tops them all up, and lets go of every
// stream nothing else holds any more.
class StreamManager {
public:
    StreamManager() {}
    ~StreamManager();
    StreamManager(const StreamManager&) = delete;
    StreamManager& operator=(const StreamManager&) = delete;

    // Takes a reference.
    void add(BufferedStream* stream);
    void buffer();
    size_t streamCount() const { return m_streams.size(); }

private:
    std::vector<BufferedStream*> m_streams;
};

// The sample-source face of a buffered stream, for a handle to play.
SampleSource* createStreamSampleSource(BufferedStream* stream);

}  // namespace Audio
}  // namespace Zx
