/*
 * Delivers audio on request as interleaved 16-bit frames, with each read reporting how many frames
 * it wrote. One source decodes Ogg Vorbis pulled from a DataSource, another copies out of the
 * samples of a Sound, and LoopSource wraps a further source and sends it back when a trigger frame
 * or the end is reached. Each of them holds a reference on what it reads from and gives it back in
 * its destructor.
 */
#include "zx/audio/sample_source.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "zx/audio/data_source.h"
#include "zx/audio/sound.h"

namespace Zx {
namespace Audio {

namespace {

// A corrupt file can make the decoder report one error after another; after
// this many in a row the stream counts as ended.
const int MAX_DECODE_ERRORS = 64;

// A 16-bit 1 starts with a zero byte only on a big-endian host; ov_read has to be told which order
// to write.
bool hostIsBigEndian()
{
    const uint16_t probe = 1;
    unsigned char first;
    memcpy(&first, &probe, 1);
    return first == 0;
}

class OggSampleSource : public SampleSource {
public:
    explicit OggSampleSource(DataSource* data) : m_data(data), m_open(false), m_end(false)
    {
        m_data->acquire();
        ov_callbacks callbacks;
        callbacks.read_func = readCallback;
        callbacks.seek_func = seekCallback;
        // Without a close callback the decoder leaves the data alone; the reference taken above is
        // given back in the destructor.
        callbacks.close_func = nullptr;
        callbacks.tell_func = tellCallback;
        if (ov_open_callbacks(m_data, &m_file, nullptr, 0, callbacks) != 0)
            return;
        // Set before the format is checked, so that the destructor also clears a file that opened
        // but has an unusable format.
        m_open = true;
        vorbis_info* info = ov_info(&m_file, -1);
        if (!info || info->channels <= 0 || info->rate <= 0)
            return;
        m_format.sampleRate = (int)info->rate;
        m_format.channels = info->channels;
    }

    bool isValid() const { return m_open && m_format.channels > 0; }

    int read(int16_t* destination, int frames) override
    {
        if (!isValid() || m_end || frames <= 0)
            return 0;
        const int frameBytes = m_format.channels * 2;
        char* out = reinterpret_cast<char*>(destination);
        const long wanted = (long)frames * frameBytes;
        long got = 0;
        int errors = 0;
        // ov_read may return less than it was asked for, so the loop runs until the request is
        // filled. For 1024 stereo frames, wanted is 1024 * 4 = 4096 bytes.
        while (got < wanted) {
            int bitstream = 0;
            long n = ov_read(&m_file, out + got, (int)std::min(wanted - got, 1L << 20),
                             hostIsBigEndian() ? 1 : 0, 2, 1, &bitstream);
            if (n == 0) {
                m_end = true;
                break;
            }
            if (n < 0) {
                // A hole is a gap in the data that decoding can get past. The count restarts after
                // each good block, so it takes 64 holes in a row to end the stream, while any
                // other error ends it at once.
                if (n == OV_HOLE && ++errors < MAX_DECODE_ERRORS)
                    continue;
                m_end = true;
                break;
            }
            // A chained stream that changes its layout cannot be mixed as one.
            vorbis_info* info = ov_info(&m_file, bitstream);
            // got has not moved yet, so the block in the new layout is dropped while the frames
            // before it are still returned.
            if (!info || info->channels != m_format.channels) {
                m_end = true;
                break;
            }
            errors = 0;
            got += n;
        }
        return (int)(got / frameBytes);
    }

    bool end() const override { return !isValid() || m_end; }

    bool seek(long long frame) override
    {
        if (!isValid() || !ov_seekable(&m_file) || ov_pcm_seek(&m_file, frame) != 0)
            return false;
        // Cleared only after a successful seek, so that a stream that has ended can play again
        // from the new position.
        m_end = false;
        return true;
    }

    long long tell() const override
    {
        return isValid() ? ov_pcm_tell(const_cast<OggVorbis_File*>(&m_file)) : 0;
    }

    long long length() const override
    {
        OggVorbis_File* file = const_cast<OggVorbis_File*>(&m_file);
        if (!isValid() || !ov_seekable(file))
            return -1;
        const ogg_int64_t frames = ov_pcm_total(file, -1);
        return frames >= 0 ? (long long)frames : -1;
    }

private:
    ~OggSampleSource() override
    {
        if (m_open)
            ov_clear(&m_file);
        m_data->release();
    }

    static size_t readCallback(void* ptr, size_t size, size_t count, void* source)
    {
        return static_cast<DataSource*>(source)->read(ptr, size, count);
    }

    static int seekCallback(void* source, ogg_int64_t offset, int whence)
    {
        DataSource* data = static_cast<DataSource*>(source);
        // This failure makes the decoder treat the data as a forward-only stream, after which
        // seek() fails and length() returns -1.
        if (!data->isSeekable())
            return -1;
        return data->seek(offset, whence);
    }

    static long tellCallback(void* source) { return (long)static_cast<DataSource*>(source)->tell(); }

    DataSource* m_data;
    OggVorbis_File m_file;
    bool m_open;
    bool m_end;
};

class SoundSampleSource : public SampleSource {
public:
    explicit SoundSampleSource(Sound* sound) : m_sound(sound), m_position(0)
    {
        m_sound->acquire();
        m_format = m_sound->format();
    }

    int read(int16_t* destination, int frames) override
    {
        long long left = m_sound->frames() - m_position;
        // With 1000 frames in the sound and the position at 900, a request for 256 gives 100; a
        // negative request gives 0.
        int n = (int)std::max(0LL, std::min<long long>(frames, left));
        if (n > 0) {
            memcpy(destination, m_sound->samples() + m_position * m_format.channels,
                   (size_t)n * m_format.channels * sizeof(int16_t));
            m_position += n;
        }
        return n;
    }

    bool end() const override { return m_position >= m_sound->frames(); }

    bool seek(long long frame) override
    {
        if (frame < 0 || frame > m_sound->frames())
            return false;
        m_position = frame;
        return true;
    }

    long long tell() const override { return m_position; }

private:
    ~SoundSampleSource() override { m_sound->release(); }

    Sound* m_sound;
    long long m_position;
};

}  // namespace

SampleSource* createOggSampleSource(DataSource* data)
{
    if (!data)
        return nullptr;
    OggSampleSource* source = new OggSampleSource(data);
    if (!source->isValid()) {
        source->release();
        return nullptr;
    }
    return source;
}

SampleSource* createSoundSampleSource(Sound* sound)
{
    return sound ? new SoundSampleSource(sound) : nullptr;
}

LoopSource::LoopSource(SampleSource* inner)
    : m_inner(inner), m_looping(false), m_trigger(-1), m_target(0), m_loopCount(0), m_stuck(false)
{
    m_inner->acquire();
    m_format = m_inner->format();
}

LoopSource::~LoopSource() { m_inner->release(); }

// A negative trigger means looping at the end of the inner source, and a negative target counts as
// 0. A loop that had given up may run again, while the loop count carries on.
void LoopSource::setLoop(long long triggerFrame, long long targetFrame)
{
    m_looping = true;
    m_trigger = triggerFrame;
    m_target = targetFrame < 0 ? 0 : targetFrame;
    m_stuck = false;
}

// Fills the request across jumps. With trigger 100, target 20 and the inner source at 90, a
// request for 40 reads 10 frames, seeks to 20 and reads 30 more, which leaves the position at 50.
int LoopSource::read(int16_t* destination, int frames)
{
    const int channels = m_format.channels;
    int got = 0;
    // Going back and reading nothing twice in a row means there is nothing to
    // loop over (or the inner source cannot seek): end instead of spinning.
    bool loopedWithoutFrames = false;
    while (got < frames && !m_stuck) {
        int want = frames - got;
        if (m_looping && m_trigger >= 0) {
            long long position = m_inner->tell();
            if (position >= m_trigger) {
                // A target at or past the trigger comes back here with no frames read in between,
                // and the flag then stops the loop.
                if (loopedWithoutFrames || !m_inner->seek(m_target)) {
                    m_stuck = true;
                    break;
                }
                ++m_loopCount;
                loopedWithoutFrames = true;
                continue;
            }
            want = (int)std::min<long long>(want, m_trigger - position);
        }
        int n = m_inner->read(destination + (size_t)got * channels, want);
        got += n;
        if (n > 0)
            loopedWithoutFrames = false;
        // A short read jumps back only if the inner source has ended; if it has merely run dry for
        // now, the frames so far are returned.
        if (n < want) {
            if (!m_looping || !m_inner->end())
                break;
            if (loopedWithoutFrames || !m_inner->seek(m_target)) {
                m_stuck = true;
                break;
            }
            ++m_loopCount;
            loopedWithoutFrames = true;
        }
    }
    return got;
}

bool LoopSource::end() const
{
    if (m_stuck)
        return true;
    return !m_looping && m_inner->end();
}

bool LoopSource::seek(long long frame)
{
    if (!m_inner->seek(frame))
        return false;
    m_stuck = false;
    return true;
}

long long LoopSource::tell() const { return m_inner->tell(); }

}  // namespace Audio
}  // namespace Zx
