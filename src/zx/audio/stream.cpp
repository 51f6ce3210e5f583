/*
 * Decodes ahead of playback into a ring of frames, so that reading is a plain copy.
 * StreamManager::buffer() tops up each registered stream by a limited amount per call, and
 * BufferedStream::read() takes frames out without touching the source. StreamSampleSource lets
 * such a stream be used wherever a SampleSource is expected.
 */
#include "zx/audio/stream.h"

#include <algorithm>
#include <cstring>

#include "zx/audio/sample_source.h"

namespace Zx {
namespace Audio {

BufferedStream::BufferedStream(SampleSource* source, int capacityFrames)
    : RefCounted(KIND_STREAM),
      m_source(source),
      m_format(source->format()),
      m_capacity(std::max(capacityFrames, 1)),
      m_start(0),
      m_count(0)
{
    m_source->acquire();
    m_ring.resize((size_t)m_capacity * std::max(m_format.channels, 1));
}

BufferedStream::~BufferedStream() { m_source->release(); }

void BufferedStream::buffer(int maxFrames)
{
    const int channels = m_format.channels;
    while (maxFrames > 0 && m_count < m_capacity && !m_source->end()) {
        int writeAt = (m_start + m_count) % m_capacity;
        // A block must not run past the end of the ring. With capacity 8, start 6 and count 1, the
        // first block is 1 frame at index 7 and the next begins at index 0.
        int room = std::min(std::min(m_capacity - m_count, m_capacity - writeAt), maxFrames);
        int n = m_source->read(m_ring.data() + (size_t)writeAt * channels, room);
        m_count += n;
        maxFrames -= n;
        if (n < room)
            break;
    }
}

int BufferedStream::read(int16_t* destination, int frames)
{
    const int channels = m_format.channels;
    int got = 0;
    // Frames that wrap take two copies. Running out of buffered frames gives a short result, even
    // if the source has more to decode.
    while (got < frames && m_count > 0) {
        int n = std::min(frames - got, std::min(m_count, m_capacity - m_start));
        memcpy(destination + (size_t)got * channels, m_ring.data() + (size_t)m_start * channels,
               (size_t)n * channels * sizeof(int16_t));
        got += n;
        m_start = (m_start + n) % m_capacity;
        m_count -= n;
    }
    return got;
}

// The source reaches its end while decoded frames may still wait in the ring, so both must be used
// up.
bool BufferedStream::end() const { return m_count == 0 && m_source->end(); }

bool BufferedStream::seek(long long frame)
{
    m_start = 0;
    m_count = 0;
    return m_source->seek(frame);
}

// The source is ahead by what is buffered: at source frame 1000 with 200 waiting, the listener is
// at 800.
long long BufferedStream::tell() const { return m_source->tell() - m_count; }

StreamManager::~StreamManager()
{
    for (BufferedStream* stream : m_streams)
        stream->release();
}

void StreamManager::add(BufferedStream* stream)
{
    if (!stream)
        return;
    // Add a stream once only: a second entry holds a second reference, and buffer() would then
    // never see the count fall to 1.
    stream->acquire();
    m_streams.push_back(stream);
}

void StreamManager::buffer()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_streams.size(); ++i) {
        BufferedStream* stream = m_streams[i];
        // Only the manager's own reference is left, so nobody can read the stream any more. The
        // streams that stay are moved down over the gaps.
        if (stream->refCount() == 1) {
            stream->release();
            continue;
        }
        stream->buffer(STREAM_DECODE_FRAMES_PER_UPDATE);
        m_streams[kept++] = stream;
    }
    m_streams.resize(kept);
}

namespace {

class StreamSampleSource : public SampleSource {
public:
    explicit StreamSampleSource(BufferedStream* stream) : m_stream(stream)
    {
        m_stream->acquire();
        m_format = m_stream->format();
    }

    int read(int16_t* destination, int frames) override { return m_stream->read(destination, frames); }
    bool end() const override { return m_stream->end(); }
    bool seek(long long frame) override { return m_stream->seek(frame); }
    long long tell() const override { return m_stream->tell(); }

private:
    ~StreamSampleSource() override { m_stream->release(); }

    BufferedStream* m_stream;
};

}  // namespace

SampleSource* createStreamSampleSource(BufferedStream* stream)
{
    return stream ? new StreamSampleSource(stream) : nullptr;
}

}  // namespace Audio
}  // namespace Zx
