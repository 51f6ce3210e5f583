#pragma once
// Decoded sample frames, read in order: from an Ogg Vorbis data source, from a
// sound held in memory, or looped over another sample source.

#include "zx/audio/audio_object.h"

namespace Zx {
namespace Audio {

class DataSource;
class Sound;

class SampleSource : public RefCounted {
public:
    const Format& format() const { return m_format; }

    // Reads up to `frames` frames (frames x channels samples); returns the
    // frames read. Fewer than asked without end() means "not yet".
    virtual int read(int16_t* destination, int frames) = 0;
    // No frame will come any more.
    virtual bool end() const = 0;
    virtual bool seek(long long frame) = 0;
    virtual long long tell() const = 0;
    // Frames from the start to the end when the source knows them, else -1.
    virtual long long length() const { return -1; }

protected:
    SampleSource() : RefCounted(KIND_SAMPLE_SOURCE), m_format{0, 0} {}
    Format m_format;
};

// Decodes Ogg Vorbis from the data source (which it keeps a reference to);
// null when the bytes are not Ogg Vorbis.
SampleSource* createOggSampleSource(DataSource* data);

// Plays a decoded sound (keeping a reference to it).
SampleSource* createSoundSampleSource(Sound* sound);

// Passes another source through; with a loop set, reaching the trigger frame
// (-1: the end) goes back to the target frame instead of ending.
class LoopSource : public SampleSource {
public:
    explicit LoopSource(SampleSource* inner);

    void setLoop(long long triggerFrame, long long targetFrame);
    void clearLoop() { m_looping = false; }
    int loopCount() const { return m_loopCount; }

    int read(int16_t* destination, int frames) override;
    bool end() const override;
    bool seek(long long frame) override;
    long long tell() const override;

private:
    ~LoopSource() override;

    SampleSource* m_inner;
    bool m_looping;
    long long m_trigger;
    long long m_target;
    int m_loopCount;
    bool m_stuck;
};

}  // namespace Audio
}  // namespace Zx
