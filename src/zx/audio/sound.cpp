#include "zx/audio/sound.h"

#include "zx/audio/sample_source.h"

namespace Zx {
namespace Audio {

Sound* Sound::createFromSampleSource(SampleSource* source)
{
    if (!source || source->format().channels <= 0 || source->format().sampleRate <= 0)
        return nullptr;
    Sound* sound = new Sound();
    sound->m_format = source->format();
    const int channels = sound->m_format.channels;
    std::vector<int16_t>& samples = sound->m_samples;
    // Room for the whole sound at once when the source knows its length: no
    // regrowing and copying. The chunk is read into a small buffer of its own
    // so that what lies past the length (or an unknown length) still fits.
    const long long length = source->length();
    const long long MAX_RESERVED_FRAMES = 1LL << 24;  // over six minutes; a damaged header may claim far more
    if (length > 0 && length <= MAX_RESERVED_FRAMES)
        samples.reserve((size_t)length * (size_t)channels);
    const int chunkFrames = 4096;
    std::vector<int16_t> chunk((size_t)chunkFrames * (size_t)channels);
    while (!source->end()) {
        const int n = source->read(chunk.data(), chunkFrames);
        // A source that stalls before its end would never finish decoding.
        if (n <= 0)
            break;
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + (size_t)n * (size_t)channels);
    }
    sound->m_samples.shrink_to_fit();
    return sound;
}

}  // namespace Audio
}  // namespace Zx
