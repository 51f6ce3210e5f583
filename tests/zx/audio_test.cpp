/*
 * Checks the audio code from decoding to the output device. A sample source hands out 16-bit
 * frames and a mixer pulls them through handles; a buffered stream can sit between the two, filled
 * by buffer() and emptied by read(). Finishing takes two steps: mix() notices the end and queues
 * the callback, and dispatchCallbacks() runs it. Objects are reference counted, so tests drop
 * their own reference once another object holds one, and several then expect no live objects. A
 * source in memory and a device that takes everything at once keep signal and timing predictable.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "sound_test_files.h"
#include "zx/audio/data_source.h"
#include "zx/audio/device.h"
#include "zx/audio/manager.h"
#include "zx/audio/mixer.h"
#include "zx/audio/sample_source.h"
#include "zx/audio/sound.h"
#include "zx/audio/stream.h"

using namespace Zx::Audio;

namespace {

// Two channels, so a buffer for n frames holds 2 * n samples and out[2 * i] is the left sample of
// frame i.
const Format OUTPUT{44100, 2};

// Frames from memory: a fixed signal to check the mixer against, and a way
// to play "data that has not arrived yet" (limit) for the starvation case.
class VectorSource : public SampleSource {
public:
    VectorSource(std::vector<int16_t> samples, int channels, int rate)
        : m_samples(std::move(samples)), m_position(0), m_limit(-1)
    {
        m_format = Format{rate, channels};
    }
    long long frames() const { return (long long)m_samples.size() / m_format.channels; }
    // Counts from the start of the source, not from the read position. A negative value lifts the
    // limit.
    void setLimit(long long frames) { m_limit = frames; }

    int read(int16_t* destination, int frames) override
    {
        // With a limit of 50, position 40 and 100 frames wanted, 10 are available and returned.
        // The lower bound of 0 covers a limit set behind the current position, where the
        // difference is negative.
        long long available = (m_limit >= 0 ? std::min(m_limit, this->frames()) : this->frames()) - m_position;
        int n = (int)std::max(0LL, std::min<long long>(frames, available));
        std::copy(m_samples.begin() + m_position * m_format.channels,
                  m_samples.begin() + (m_position + n) * m_format.channels, destination);
        m_position += n;
        return n;
    }
    // Goes by the real length and ignores the limit. A read of 0 with end() false is how the mixer
    // can tell a source that waits for data from one that is over.
    bool end() const override { return m_position >= frames(); }
    bool seek(long long frame) override
    {
        if (frame < 0 || frame > frames())
            return false;
        m_position = frame;
        return true;
    }
    long long tell() const override { return m_position; }

private:
    std::vector<int16_t> m_samples;
    long long m_position;
    long long m_limit;
};

VectorSource* constantSource(long long frames, int16_t value, int channels = 1, int rate = 44100)
{
    return new VectorSource(std::vector<int16_t>((size_t)(frames * channels), value), channels, rate);
}

// A sample's value names its frame: frame 100 holds 800. Above frame 4095 the product no longer
// fits 16 bits and the cast wraps it, so longer ramps are compared with the same cast.
VectorSource* rampSource(int frames)
{
    std::vector<int16_t> samples((size_t)frames);
    for (int i = 0; i < frames; ++i)
        samples[(size_t)i] = (int16_t)(i * 8);
    return new VectorSource(samples, 1, 44100);
}

// An output device that takes every buffer at once and keeps a summary.
class PullDevice : public Device {
public:
    PullDevice() : Device(OUTPUT, 4, 1024), buffers(0), silentBuffers(0) {}
    // Every buffer is free at every call, so one Manager update fills four buffers of 1024 frames,
    // 4096 in total. The stream tests count on that number.
    int freeBuffers() override { return bufferCount(); }
    bool queue(const int16_t* samples) override
    {
        ++buffers;
        bool silent = true;
        for (int i = 0; i < bufferFrames() * 2 && silent; ++i)
            silent = samples[i] == 0;
        silentBuffers += silent ? 1 : 0;
        return true;
    }
    int buffers;
    int silentBuffers;
};

// Script and log in one: the counters record what happened, while toDestroy and next tell a
// callback what to do and are emptied once done.
struct Callbacks {
    int calls = 0;
    bool inDispatch = false;
    bool outsideDispatch = false;
    Mixer* mixer = nullptr;
    Handle* toDestroy = nullptr;
    SampleSource* next = nullptr;
    Handle* created = nullptr;
};

// Ends by destroying the handle it was called for, so a test need not clean up a handle whose
// callback has run. The reference to next stays with the test, as it is not released here.
void recordCallback(Handle* handle, void* context)
{
    Callbacks* c = static_cast<Callbacks*>(context);
    ++c->calls;
    if (!c->inDispatch)
        c->outsideDispatch = true;
    if (c->toDestroy) {
        c->toDestroy->destroy();
        c->toDestroy = nullptr;
    }
    if (c->next && c->mixer) {
        c->created = c->mixer->createHandle(c->next, recordCallback, c);
        c->created->play();
        c->next = nullptr;
    }
    handle->destroy();
}

// The loop keeps the only reference to its source.
LoopSource* loopOver(SampleSource* inner)
{
    LoopSource* loop = new LoopSource(inner);
    inner->release();
    return loop;
}

// Reads the bytes in place: they must outlive the data source.
DataSource* memorySource(const std::string& bytes)
{
    return gau_data_source_create_rwops(SDL_RWFromConstMem(bytes.data(), (int)bytes.size()));
}

// Counts the objects alive in the whole process, so a test that expects 0 also depends on the
// tests before it having let go of theirs.
int liveTotal()
{
    int total = 0;
    for (int k = 0; k < KIND_COUNT; ++k)
        total += liveObjects((ObjectKind)k);
    return total;
}

double rms(const int16_t* samples, size_t count, size_t stride = 1)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < count; i += stride, ++n)
        sum += (double)samples[i] * samples[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// A started handle on a source that only the handle holds.
Handle* startHandle(Mixer& mixer, SampleSource* source, FinishCallback callback = nullptr, void* context = nullptr)
{
    // The handle takes its own reference first; releasing the source before that would destroy it.
    Handle* handle = mixer.createHandle(source, callback, context);
    source->release();
    handle->play();
    return handle;
}

// Mixes until the handle finishes; the number of frames it took.
int framesUntilFinished(Mixer& mixer, Handle* handle, int limit)
{
    std::vector<int16_t> out(2);
    for (int frames = 0; frames < limit; ++frames) {
        mixer.mix(out.data(), 1);
        // The mix that notices the end is not counted, as frames goes up after this check. A
        // result of -1 means that the limit came first.
        if (handle->finished())
            return frames;
    }
    return -1;
}

}  // namespace

TEST(AudioDecode, OggDecodesToTheEncodedLengthAndLevel)
{
    struct Case { int channels; int rate; double seconds; };
    const Case cases[] = {{1, 22050, 0.25}, {2, 44100, 0.1}, {1, 48000, 0.02}};
    for (const Case& c : cases) {
        std::vector<int16_t> input = SoundTestFiles::tone((int)(c.seconds * c.rate), c.channels, c.rate, 440.0, 0.5);
        std::string bytes = SoundTestFiles::encode(input, c.channels, c.rate);
        DataSource* data = memorySource(bytes);
        SampleSource* source = createOggSampleSource(data);
        // The Ogg source keeps its own hold on the data, so the test can drop its reference at
        // once. In the same way the Sound outlives the source it was made from.
        data->release();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->format().channels, c.channels);
        EXPECT_EQ(source->format().sampleRate, c.rate);
        Sound* sound = Sound::createFromSampleSource(source);
        source->release();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->frames(), (long long)input.size() / c.channels) << c.rate;
        // Lossy, but the level of a plain tone survives.
        double expected = rms(input.data(), input.size());
        EXPECT_NEAR(rms(sound->samples(), input.size()), expected, expected * 0.1) << c.rate;
        sound->release();
    }
    EXPECT_EQ(liveTotal(), 0);
}

TEST(AudioDecode, OggSourceSeeksAndEnds)
{
    std::string bytes = SoundTestFiles::toneOgg(0.1);
    DataSource* data = memorySource(bytes);
    SampleSource* source = createOggSampleSource(data);
    data->release();
    ASSERT_NE(source, nullptr);
    std::vector<int16_t> first(100), again(100), rest(44100);
    EXPECT_EQ(source->read(first.data(), 100), 100);
    EXPECT_EQ(source->tell(), 100);
    // 0.1 s at 44100 Hz is 4410 frames, so a request for 44100 comes back short.
    EXPECT_EQ(source->read(rest.data(), 44100), 4410 - 100);
    EXPECT_TRUE(source->end());
    EXPECT_EQ(source->read(rest.data(), 10), 0);
    ASSERT_TRUE(source->seek(0));
    EXPECT_FALSE(source->end());
    EXPECT_EQ(source->read(again.data(), 100), 100);
    EXPECT_EQ(first, again);
    source->release();
}

TEST(AudioDecode, BytesThatAreNotOggGiveNoSource)
{
    // Four ways to fail: just the opening mark, plain text, a run of one byte value, and a real
    // file cut at 60 bytes, before its headers are complete.
    const std::string cases[] = {"OggS", "not an ogg file at all", std::string(5000, '\x01'),
                                 SoundTestFiles::toneOgg(0.1).substr(0, 60)};
    for (const std::string& bytes : cases) {
        DataSource* data = memorySource(bytes);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(createOggSampleSource(data), nullptr) << bytes.size();
        data->release();
    }
    EXPECT_EQ(createOggSampleSource(nullptr), nullptr);
    EXPECT_EQ(gau_data_source_create_rwops(nullptr), nullptr);
    EXPECT_EQ(liveTotal(), 0);
}

TEST(AudioDecode, TruncatedOggDecodesWhatThereIs)
{
    std::string bytes = SoundTestFiles::toneOgg(10.0);  // long enough for audio pages to outweigh the headers
    // The headers stand at the start, so keeping two thirds of the bytes leaves them whole and
    // cuts off audio at the end. Hence more than 0 frames but fewer than the 441000 of ten
    // seconds.
    bytes.resize(bytes.size() * 2 / 3);
    DataSource* data = memorySource(bytes);
    SampleSource* source = createOggSampleSource(data);
    data->release();
    ASSERT_NE(source, nullptr);
    Sound* sound = Sound::createFromSampleSource(source);
    source->release();
    ASSERT_NE(sound, nullptr);
    EXPECT_GT(sound->frames(), 0);
    EXPECT_LT(sound->frames(), 10 * 44100);
    sound->release();
}

// Voices are summed after their gains and then clipped: 0.5 and 0.25 of 16384 add up to 12288,
// while three full voices would make 49152 and stop at 32767. The tolerance of 1 leaves room for
// rounding.
TEST(AudioMixer, GainScalesAndVoicesAddUpWithClipping)
{
    struct Case { std::vector<float> gains; int16_t sample; int16_t expected; };
    const Case cases[] = {
        {{1.0f}, 16384, 16383},
        {{0.5f}, 16384, 8191},
        {{0.0f}, 16384, 0},
        {{0.5f, 0.25f}, 16384, 12287},
        {{1.0f, 1.0f, 1.0f}, 16384, 32767},  // clipped
        {{1.0f, 1.0f}, -32768, -32768},
    };
    for (const Case& c : cases) {
        Mixer mixer(OUTPUT);
        for (float gain : c.gains) {
            startHandle(mixer, constantSource(1000, c.sample))->setGain(gain);
        }
        std::vector<int16_t> out(200);
        mixer.mix(out.data(), 100);
        for (int i = 0; i < 200; ++i)
            ASSERT_NEAR(out[(size_t)i], c.expected, 1) << c.gains.size() << " " << c.gains[0] << " at " << i;
    }
}

// A source of n frames lasts n * 44100 / (rate * pitch) output frames. For 1000 frames at 22050 Hz
// and pitch 1.5 that is 1000 / 0.75 = 1333.
TEST(AudioMixer, PitchAndSampleRateSetTheSpeed)
{
    struct Case { int rate; float pitch; int expectedFrames; };
    const Case cases[] = {
        {44100, 1.0f, 1000}, {44100, 2.0f, 500}, {44100, 0.5f, 2000}, {22050, 1.0f, 2000},
        {88200, 1.0f, 500}, {22050, 1.5f, 1333},
    };
    for (const Case& c : cases) {
        Mixer mixer(OUTPUT);
        Handle* handle = startHandle(mixer, constantSource(1000, 1000, 1, c.rate));
        handle->setPitch(c.pitch);
        int frames = framesUntilFinished(mixer, handle, 10000);
        EXPECT_NEAR(frames, c.expectedFrames, 2) << c.rate << " " << c.pitch;
    }
}

// Values out of range are moved to the nearest end and not refused. NaN has no nearest end and
// compares false with every number, so it gets a defined result: the lowest pitch or a gain of 0.
TEST(AudioMixer, PitchAndGainAreKeptInTheirRanges)
{
    Mixer mixer(OUTPUT);
    SampleSource* source = constantSource(10, 0);
    Handle* handle = mixer.createHandle(source, nullptr, nullptr);
    source->release();
    const float nan = std::nanf(""), inf = INFINITY;
    const float pitches[][2] = {{0.0f, Handle::MIN_PITCH}, {-3.0f, Handle::MIN_PITCH}, {100.0f, Handle::MAX_PITCH},
                                {1.25f, 1.25f}, {nan, Handle::MIN_PITCH}, {inf, Handle::MAX_PITCH}};
    for (const auto& c : pitches) {
        handle->setPitch(c[0]);
        EXPECT_FLOAT_EQ(handle->pitch(), c[1]) << c[0];
    }
    const float gains[][2] = {{-1.0f, 0.0f}, {0.3f, 0.3f}, {nan, 0.0f}, {inf, Handle::MAX_GAIN}, {-inf, 0.0f}};
    for (const auto& c : gains) {
        handle->setGain(c[0]);
        EXPECT_FLOAT_EQ(handle->gain(), c[1]) << c[0];
    }
}

TEST(AudioMixer, StopKeepsThePositionAndSeekGoesBack)
{
    Mixer mixer(OUTPUT);
    SampleSource* source = rampSource(1000);
    Handle* handle = mixer.createHandle(source, nullptr, nullptr);
    source->release();
    std::vector<int16_t> out(2 * 100);
    EXPECT_TRUE(handle->stopped());

    mixer.mix(out.data(), 100);  // not started: silence
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[198], 0);

    handle->play();
    EXPECT_TRUE(handle->playing());
    mixer.mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0, 1);
    EXPECT_NEAR(out[198], 99 * 8, 1);

    handle->stop();
    EXPECT_EQ(handle->tell(), 100);
    // A stopped handle gives silence and its source is not read on, so the position is still 100
    // afterwards.
    mixer.mix(out.data(), 100);
    EXPECT_EQ(out[198], 0);
    EXPECT_EQ(handle->tell(), 100);

    handle->play();
    mixer.mix(out.data(), 100);
    EXPECT_NEAR(out[0], 100 * 8, 1);  // goes on where it stopped

    ASSERT_TRUE(handle->seek(0));
    EXPECT_EQ(handle->tell(), 0);
    // Frame 5000 is beyond the 1000 of the source. The refused seek must not undo the one before
    // it, so the next mix starts at 0.
    EXPECT_FALSE(handle->seek(5000));
    mixer.mix(out.data(), 100);
    EXPECT_NEAR(out[0], 0, 1);
    EXPECT_NEAR(out[198], 99 * 8, 1);
}

TEST(AudioMixer, FinishedHandleStaysFinished)
{
    Mixer mixer(OUTPUT);
    Handle* handle = startHandle(mixer, constantSource(10, 100));
    std::vector<int16_t> out(2 * 64);
    mixer.mix(out.data(), 64);
    EXPECT_TRUE(handle->finished());
    EXPECT_FALSE(handle->playing());
    EXPECT_EQ(out[2 * 20], 0);
    // Finished is final: neither play nor stop brings the handle back.
    handle->play();
    handle->stop();
    EXPECT_TRUE(handle->finished());
    mixer.mix(out.data(), 64);
    EXPECT_EQ(out[0], 0);
}

// Fifty frames end inside the first mix of 100. From then on the handle is finished, but its
// callback waits in the queue until dispatchCallbacks, where it destroys the handle and the handle
// count falls to 0.
TEST(AudioMixer, CallbacksWaitForDispatch)
{
    Mixer mixer(OUTPUT);
    Callbacks c;
    Handle* handle = startHandle(mixer, constantSource(50, 100), recordCallback, &c);
    std::vector<int16_t> out(2 * 100);
    mixer.mix(out.data(), 100);
    EXPECT_TRUE(handle->finished());
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(mixer.pendingCallbacks(), 1u);
    mixer.mix(out.data(), 100);  // already finished: not queued twice
    EXPECT_EQ(mixer.pendingCallbacks(), 1u);

    c.inDispatch = true;
    mixer.dispatchCallbacks();
    c.inDispatch = false;
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.outsideDispatch);
    EXPECT_EQ(mixer.handleCount(), 0u);
    mixer.dispatchCallbacks();
    EXPECT_EQ(c.calls, 1);
}

// Both callbacks are pending when dispatch starts. The first destroys the second handle, which
// cancels that one's callback, and starts a new handle, so one call is counted. The order matters:
// if the second handle's callback ran first, it would destroy its own handle twice.
TEST(AudioMixer, CallbackMayDestroyOthersAndCreateNewHandles)
{
    Mixer mixer(OUTPUT);
    Callbacks c;
    c.mixer = &mixer;
    startHandle(mixer, constantSource(10, 100), recordCallback, &c);
    // The second one's callback is pending too when the first destroys it.
    c.toDestroy = startHandle(mixer, constantSource(10, 100), recordCallback, &c);
    SampleSource* third = constantSource(10, 100);
    c.next = third;

    std::vector<int16_t> out(2 * 64);
    mixer.mix(out.data(), 64);
    EXPECT_EQ(mixer.pendingCallbacks(), 2u);
    c.inDispatch = true;
    mixer.dispatchCallbacks();
    EXPECT_EQ(c.calls, 1);
    ASSERT_NE(c.created, nullptr);
    EXPECT_EQ(mixer.handleCount(), 1u);
    EXPECT_TRUE(c.created->playing());  // the new one waits for the next mix

    mixer.mix(out.data(), 64);
    mixer.dispatchCallbacks();
    EXPECT_EQ(c.calls, 2);
    EXPECT_EQ(mixer.handleCount(), 0u);
    third->release();
    EXPECT_EQ(liveTotal(), 0);
}

TEST(AudioMixer, DestroyingAHandleCancelsItsCallback)
{
    Mixer mixer(OUTPUT);
    Callbacks c;
    Handle* handle = startHandle(mixer, constantSource(10, 100), recordCallback, &c);
    std::vector<int16_t> out(2 * 64);
    mixer.mix(out.data(), 64);
    // The source has already finished and its callback is queued, so destroy has to cancel the
    // queued entry along with the handle.
    handle->destroy();
    mixer.dispatchCallbacks();
    EXPECT_EQ(c.calls, 0);
    EXPECT_EQ(liveTotal(), 0);
}

TEST(AudioMixer, StarvedSourceWaitsInsteadOfFinishing)
{
    Mixer mixer(OUTPUT);
    VectorSource* source = constantSource(200, 1000);
    source->setLimit(50);
    Handle* handle = mixer.createHandle(source, nullptr, nullptr);
    handle->play();
    std::vector<int16_t> out(2 * 100);
    mixer.mix(out.data(), 100);
    // Fifty of the 200 frames can be read. The mixer runs dry and fills up with silence, but the
    // source is not at its end, so the handle stays alive.
    EXPECT_FALSE(handle->finished());
    EXPECT_NE(out[2 * 10], 0);
    EXPECT_EQ(out[2 * 99], 0);
    source->setLimit(-1);
    // 49 frames went out before it had to wait for frame 50; the rest follow.
    EXPECT_EQ(framesUntilFinished(mixer, handle, 1000), 200 - 49);
    source->release();
}

TEST(AudioMixer, EmptySourceFinishesAtOnceAndBadSourcesAreRefused)
{
    Mixer mixer(OUTPUT);
    Callbacks c;
    startHandle(mixer, constantSource(0, 0), recordCallback, &c);
    std::vector<int16_t> out(2 * 8);
    mixer.mix(out.data(), 8);
    c.inDispatch = true;
    mixer.dispatchCallbacks();
    EXPECT_EQ(c.calls, 1);

    EXPECT_EQ(mixer.createHandle(nullptr, nullptr, nullptr), nullptr);
    // A sample rate of 0 would give no usable playback step, so the handle is refused; the caller
    // still owns the source and releases it.
    SampleSource* noFormat = constantSource(10, 0, 1, 0);
    EXPECT_EQ(mixer.createHandle(noFormat, nullptr, nullptr), nullptr);
    noFormat->release();
}

TEST(AudioMixer, MonoOutputAveragesTheChannels)
{
    Mixer mixer(Format{22050, 1});
    std::vector<int16_t> stereo = {1000, 3000, 1000, 3000, 1000, 3000};
    // Source and output run at the same rate, so each output sample is one stereo frame averaged:
    // (1000 + 3000) / 2 = 2000.
    startHandle(mixer, new VectorSource(stereo, 2, 22050));
    std::vector<int16_t> out(3);
    mixer.mix(out.data(), 3);
    EXPECT_NEAR(out[0], 2000, 1);
    EXPECT_NEAR(out[2], 2000, 1);
}

TEST(AudioLoop, LoopsForeverAndCounts)
{
    LoopSource* loop = loopOver(rampSource(10));
    // The arguments are the frame where the jump is made and the frame it goes to; -1 stands for
    // the end of the source. 35 frames from 10 are three full passes and frames 0 to 4, so out[34]
    // is 4 * 8 = 32.
    loop->setLoop(-1, 0);
    std::vector<int16_t> out(35);
    EXPECT_EQ(loop->read(out.data(), 35), 35);
    EXPECT_EQ(loop->loopCount(), 3);
    EXPECT_FALSE(loop->end());
    EXPECT_EQ(out[9], 72);
    EXPECT_EQ(out[10], 0);
    EXPECT_EQ(out[34], 32);

    loop->setLoop(6, 2);  // from frame 6 back to frame 2
    ASSERT_TRUE(loop->seek(0));
    EXPECT_EQ(loop->read(out.data(), 10), 10);
    const int16_t expected[] = {0, 8, 16, 24, 32, 40, 16, 24, 32, 40};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[(size_t)i], expected[i]) << i;

    // The last read stopped before frame 6, and the jump is not made until more is asked for. With
    // the loop cleared first, reading goes on through frames 6 to 9.
    loop->clearLoop();
    EXPECT_EQ(loop->read(out.data(), 35), 4);  // frames 6 to 9, then the end
    EXPECT_TRUE(loop->end());
    loop->release();
    EXPECT_EQ(liveTotal(), 0);
}

TEST(AudioLoop, NothingToLoopOverEnds)
{
    struct Case { long long frames; long long trigger; long long target; };
    // An empty source, a target equal to the trigger, one after it and one past the end. Jumping
    // gets nowhere in these cases, so the loop has to end instead of turning forever inside read.
    const Case cases[] = {{0, -1, 0}, {10, 5, 5}, {10, 5, 8}, {10, -1, 20}};
    for (const Case& c : cases) {
        LoopSource* loop = loopOver(rampSource((int)c.frames));
        loop->setLoop(c.trigger, c.target);
        std::vector<int16_t> out(100);
        loop->read(out.data(), 100);
        EXPECT_TRUE(loop->end()) << c.frames << " " << c.trigger << " " << c.target;
        loop->release();
    }
}

TEST(AudioStream, RingBufferDeliversTheSourceInOrder)
{
    const int frames = 5000;
    SampleSource* source = rampSource(frames);
    BufferedStream* stream = new BufferedStream(source, 777);
    source->release();
    std::vector<int16_t> got;
    std::vector<int16_t> chunk(500);
    const int reads[] = {1, 333, 500, 7, 250};
    for (int step = 0; !stream->end() && step < 1000; ++step) {
        // A top-up of 10000 is more than the ring holds and must stop when it is full. The top-ups
        // repeat after 3 steps and the reads after 5, which gives 15 combinations.
        stream->buffer(step % 3 == 0 ? 100 : 10000);
        EXPECT_LE(stream->bufferedFrames(), 777);
        int n = stream->read(chunk.data(), reads[step % 5]);
        got.insert(got.end(), chunk.begin(), chunk.begin() + n);
    }
    ASSERT_EQ(got.size(), (size_t)frames);
    for (int i = 0; i < frames; ++i)
        ASSERT_EQ(got[(size_t)i], (int16_t)(i * 8)) << i;

    ASSERT_TRUE(stream->seek(4990));
    EXPECT_FALSE(stream->end());
    EXPECT_EQ(stream->read(chunk.data(), 10), 0);  // nothing is decoded on read
    stream->buffer(1000);
    // Reports the frame to be read next, not how far the source has been decoded ahead: buffer has
    // already taken in the last 10 frames.
    EXPECT_EQ(stream->tell(), 4990);
    EXPECT_EQ(stream->read(chunk.data(), 100), 10);
    EXPECT_EQ(chunk[0], (int16_t)(4990 * 8));
    stream->release();
    EXPECT_EQ(liveTotal(), 0);
}

TEST(AudioStream, ManagerLetsGoOfStreamsNobodyPlays)
{
    std::string bytes = SoundTestFiles::toneOgg(0.2);
    Mixer mixer(OUTPUT);
    {
        StreamManager streams;
        DataSource* data = memorySource(bytes);
        LoopSource* loop = nullptr;
        // The loop pointer is lent to the caller: the test never releases it, and it must not be
        // used once the handle and its stream are gone.
        Handle* handle = createBufferedHandle(&mixer, &streams, data, "ogg", nullptr, nullptr, &loop);
        data->release();
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(streams.streamCount(), 1u);
        streams.buffer();
        EXPECT_EQ(streams.streamCount(), 1u);
        EXPECT_EQ(liveObjects(KIND_DATA_SOURCE), 1);
        // Destroying the handle does not remove the stream by itself. The manager notices at the
        // next buffer() that nobody else holds it and lets it go.
        handle->destroy();
        streams.buffer();
        EXPECT_EQ(streams.streamCount(), 0u);
        EXPECT_EQ(liveTotal(), 0);

        // A stream still held when the manager goes is released with it.
        data = memorySource(bytes);
        handle = createBufferedHandle(&mixer, &streams, data, "ogg", nullptr, nullptr, nullptr);
        data->release();
        ASSERT_NE(handle, nullptr);
        handle->destroy();
    }
    EXPECT_EQ(liveTotal(), 0);

    StreamManager streams;
    DataSource* data = memorySource(bytes);
    EXPECT_EQ(createBufferedHandle(&mixer, &streams, data, "wav", nullptr, nullptr, nullptr), nullptr);
    data->release();
    const std::string junk = "junk";
    data = memorySource(junk);
    EXPECT_EQ(createBufferedHandle(&mixer, &streams, data, "ogg", nullptr, nullptr, nullptr), nullptr);
    data->release();
    EXPECT_EQ(streams.streamCount(), 0u);
    EXPECT_EQ(liveTotal(), 0);
}

namespace {

// Heap in use at its highest in the sixth tenth of a run and in the last
// tenth: a leak shows as a later peak above the earlier one. (The allocator
// keeps some freed blocks counted as in use, so the first half is warm-up.)
struct MemoryPeaks {
    size_t early = 0;
    size_t late = 0;
    void sample(int step, int steps)
    {
        size_t used = mallinfo2().uordblks;
        if (step >= steps / 2 && step < steps * 6 / 10)
            early = std::max(early, used);
        if (step >= steps - steps / 10)
            late = std::max(late, used);
    }
};

struct Chain {
    Manager* manager = nullptr;
    const std::string* bytes = nullptr;
    bool inUpdate = false;
    bool callbackOutsideUpdate = false;
    int finished = 0;
    // nextSong replaces this during an update, so the test reads it anew each time and keeps no
    // copy.
    Handle* current = nullptr;
};

// Like a playlist: each song's end starts the next one.
void nextSong(Handle* handle, void* context)
{
    Chain* chain = static_cast<Chain*>(context);
    if (!chain->inUpdate)
        chain->callbackOutsideUpdate = true;
    ++chain->finished;
    // The old handle goes before the new one is made, so the two never share the mixer. Its stream
    // stays with the manager until the next buffer(), which is why up to two streams are allowed.
    handle->destroy();
    DataSource* data = memorySource(*chain->bytes);
    chain->current = createBufferedHandle(chain->manager->mixer(), chain->manager->streamManager(), data, "ogg",
                                          nextSong, chain, nullptr);
    data->release();
    chain->current->play();
}

}  // namespace

TEST(AudioStream, LoopingStreamPlaysOnWithoutGrowing)
{
    std::string bytes = SoundTestFiles::toneOgg(0.03, 2, 44100, 330.0, 0.4);  // 1323 frames
    PullDevice* device = new PullDevice();
    Manager manager(device);
    DataSource* data = memorySource(bytes);
    LoopSource* loop = nullptr;
    Handle* handle = createBufferedHandle(manager.mixer(), manager.streamManager(), data, "ogg", nullptr, nullptr,
                                          &loop);
    data->release();
    ASSERT_NE(handle, nullptr);
    loop->setLoop(-1, 0);
    handle->play();

    const int baseline = liveTotal();
    const int updates = 1000;
    MemoryPeaks memory;
    for (int update = 0; update < updates; ++update) {
        // Fill first, then mix: the update reads what buffer() has decoded, and with nothing
        // decoded the device would get silence.
        manager.streamManager()->buffer();
        manager.update();
        memory.sample(update, updates);
        ASSERT_TRUE(handle->playing()) << update;
        ASSERT_EQ(liveTotal(), baseline) << update;
    }
    EXPECT_EQ(device->buffers, updates * 4);
    EXPECT_EQ(device->silentBuffers, 0);
    // 1000 updates pull 4096000 frames, which is 3095 whole passes of 1323. Reading ahead into the
    // stream can add to the count but not lower it.
    EXPECT_GE(loop->loopCount(), updates * 4 * 1024 / 1323);  // 1323-frame loops
    EXPECT_LE(memory.late, memory.early + 2048);
}

TEST(AudioStream, SongsFollowOneAnotherOnlyInsideUpdates)
{
    const int songFrames = 4410;  // 0.2 s at 22050 Hz: 8820 output frames, about two updates
    std::string bytes = SoundTestFiles::toneOgg(songFrames / 22050.0, 1, 22050, 500.0, 0.4);
    Chain chain;
    chain.bytes = &bytes;
    PullDevice* device = new PullDevice();
    Manager manager(device);
    chain.manager = &manager;
    DataSource* data = memorySource(bytes);
    chain.current = createBufferedHandle(manager.mixer(), manager.streamManager(), data, "ogg", nextSong, &chain,
                                         nullptr);
    data->release();
    chain.current->play();

    const int baseline = liveTotal();
    const int updates = 2000;
    MemoryPeaks memory;
    for (int update = 0; update < updates; ++update) {
        manager.streamManager()->buffer();
        // The flag is up just while update runs, so nextSong can record a call from anywhere else.
        chain.inUpdate = true;
        manager.update();
        chain.inUpdate = false;
        // Calls outside an update never finish anything.
        chain.current->setGain(1.0f);
        manager.mixer()->dispatchCallbacks();
        memory.sample(update, updates);
        ASSERT_LE(manager.streamManager()->streamCount(), 2u);
        ASSERT_LE(liveTotal(), baseline + 4) << update;  // a finished song's stream goes at the next top-up
    }
    EXPECT_FALSE(chain.callbackOutsideUpdate);
    // A song ends inside an update and the next one starts with the next
    // update, so each song takes whole updates.
    const int updatesPerSong = (songFrames * 2 + 4095) / 4096;
    // A song of 8820 output frames rounds up to (8820 + 4095) / 4096 = 3 updates, which makes 2000
    // / 3 = 666 songs, give or take one.
    EXPECT_NEAR(chain.finished, updates / updatesPerSong, 1);
    EXPECT_EQ(manager.mixer()->handleCount(), 1u);
    // Each song's decoder comes and goes, so the heap's peak wanders by a few
    // kilobytes; a leak of even one smallest block per song would add more
    // than 6 KB over the 200 songs between the two windows.
    EXPECT_LE(memory.late, memory.early + 4096);
}

TEST(AudioDevice, OpensOnTheNullDriverAndNotWithoutOne)
{
    // OpenAL reads the driver list once per process, at its first call.
    setenv("ALSOFT_DRIVERS", "null", 1);
    Device* device = openDefaultDevice(4, 1024);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->format().sampleRate, 44100);
    EXPECT_EQ(device->format().channels, 2);
    EXPECT_EQ(device->freeBuffers(), 4);
    std::vector<int16_t> silence(2048);
    EXPECT_TRUE(device->queue(silence.data()));
    EXPECT_EQ(device->freeBuffers(), 3);
    EXPECT_EQ(openDefaultDevice(0, 1024), nullptr);
    delete device;
}

TEST(AudioDevice, NoDeviceWhenNoDriverWorks)
{
    // The variable must be set before the first OpenAL call of the process, so this test cannot
    // share a process with one that has already opened a device.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    EXPECT_EQ(openDefaultDevice(4, 1024), nullptr);
    EXPECT_EQ(Manager::create(4, 1024), nullptr);
}
