#pragma once
// Sample buffers and the Ogg Vorbis writer.

#include <cstdint>
#include <string>
#include <vector>

#include "random.h"

namespace ContentGen {

// Interleaved float samples in [-1, 1].
struct Audio {
    int channels = 1;
    int rate = 22050;
    std::vector<float> samples;

    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

// Encodes as Ogg Vorbis (VBR at the given quality, -0.1..1). The stream serial
// number comes from the name so that output is reproducible.
std::string encodeOgg(const Audio& audio, float quality, const std::string& name);

}  // namespace ContentGen
