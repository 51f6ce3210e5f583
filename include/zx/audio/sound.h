#pragma once
// A sound decoded whole into memory, so that starting it costs no file access.

#include <vector>

#include "zx/audio/audio_object.h"

namespace Zx {
namespace Audio {

class SampleSource;

class Sound : public RefCounted {
public:
    // Reads the source to its end; null when it yields no format.
    static Sound* createFromSampleSource(SampleSource* source);

    const Format& format() const { return m_format; }
    long long frames() const { return m_format.channels ? (long long)m_samples.size() / m_format.channels : 0; }
    const int16_t* samples() const { return m_samples.data(); }

private:
    Sound() : RefCounted(KIND_SOUND), m_format{0, 0} {}
    ~Sound() override {}

    Format m_format;
    std::vector<int16_t> m_samples;
};

}  // namespace Audio
}  // namespace Zx
