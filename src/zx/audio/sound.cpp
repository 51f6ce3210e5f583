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
    const int chunkFrames = 4096;
    while (!source->end()) {
        size_t used = sound->m_samples.size();
        sound->m_samples.resize(used + (size_t)chunkFrames * channels);
        int n = source->read(sound->m_samples.data() + used, chunkFrames);
        sound->m_samples.resize(used + (size_t)n * channels);
        // A source that stalls before its end would never finish decoding.
        if (n == 0)
            break;
    }
    sound->m_samples.shrink_to_fit();
    return sound;
}

}  // namespace Audio
}  // namespace Zx
