#pragma once
// Sound synthesis building blocks and the Ogg Vorbis writer.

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

// Simple filters over a mono buffer.
class BiquadBandPass {
public:
    BiquadBandPass(double rate, double centre, double q) { set(rate, centre, q); }
    void set(double rate, double centre, double q);
    float process(float x);

private:
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

class OnePole {
public:
    OnePole(double rate, double cutoff);
    float lowPass(float x) {
        m_state += m_alpha * (x - m_state);
        return static_cast<float>(m_state);
    }

private:
    double m_alpha, m_state = 0;
};

// Peak-normalises to the given level.
void normalise(std::vector<float>& samples, float peak);
// Makes a loop: the last `fade` frames are blended into the start and cut off.
void makeLoop(Audio& audio, size_t fadeFrames);

}  // namespace ContentGen
