/*
 * Supplies the signal maths of the generator: oscillator edges, envelopes, a tunable filter,
 * noise, echo, reverb and stereo mixing. The filter, pink noise, echo and reverb carry state from
 * one sample to the next, so each signal needs its own instance, called once per sample.
 * Oscillators and envelopes keep nothing and take phase or time from the caller. The stereo
 * helpers expect interleaved left and right samples.
 */
#include "synth_core.h"

#include <algorithm>

namespace ContentGen {
namespace Synth {

// Rounds off a jump over the one step on each side of the wrap. With dt = 0.01 and phase 0.005 it
// returns -0.25, which lifts a saw from -0.99 to -0.74.
double polyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

double square(double phase, double dt, double width) {
    // Moves the falling edge to phase 0, so the same correction fits it: at width 0.2, phase 0.2
    // becomes 0.
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    double v = phase < width ? 1.0 : -1.0;
    return v + polyBlep(phase, dt) - polyBlep(shifted, dt);
}

double adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < gate) return held(t);
    // Release starts from the level reached at the gate, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    return held(gate) * std::exp(-(t - gate) / release);
}

double edgeFade(size_t i, size_t frames, size_t fadeIn, size_t fadeOut) {
    double g = 1;
    if (fadeIn && i < fadeIn) g = double(i) / fadeIn;
    if (fadeOut && i + fadeOut >= frames) g = std::min(g, double(frames - 1 - i) / fadeOut);
    return std::max(0.0, g);
}

void Svf::set(double rate, double cutoff, double q) {
    // The tangent grows without bound towards half the rate, so the cutoff stops at 0.45 of it,
    // 19845 Hz at 44100. Only coefficients change here; the state is kept.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    double g = std::tan(M_PI * cutoff / rate);
    m_k = 1.0 / std::max(q, 0.05);
    m_a1 = 1.0 / (1.0 + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

// low, band and high each advance the state, so read a second output of the same sample through
// the last... getters. The band output has a gain of q at the cutoff.
void Svf::process(double x) {
    double v3 = x - m_ic2;
    double v1 = m_a1 * m_ic1 + m_a2 * v3;
    double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2 * v1 - m_ic1;
    m_ic2 = 2 * v2 - m_ic2;
    m_low = v2;
    m_band = v1;
    m_high = x - m_k * v1 - v2;
}

double Noise::pink() {
    double w = white();
    m_b[0] = 0.99886 * m_b[0] + w * 0.0555179;
    m_b[1] = 0.99332 * m_b[1] + w * 0.0750759;
    m_b[2] = 0.96900 * m_b[2] + w * 0.1538520;
    m_b[3] = 0.86650 * m_b[3] + w * 0.3104856;
    m_b[4] = 0.55000 * m_b[4] + w * 0.5329522;
    m_b[5] = -0.7616 * m_b[5] - w * 0.0168980;
    double out = m_b[0] + m_b[1] + m_b[2] + m_b[3] + m_b[4] + m_b[5] + m_b[6] + w * 0.5362;
    // Stored after the sum, so it contributes to the next sample.
    m_b[6] = w * 0.115926;
    return out * 0.2;
}

LoopNoise::LoopNoise(size_t frames, Random rnd, bool pink) : m_samples(std::max<size_t>(frames, 1)) {
    Noise n(rnd);
    // Pink noise needs its filters settled, and its slow parts wrapped, so
    // the loop's first samples are blended with a run-on past the end.
    size_t blend = pink ? std::min<size_t>(frames / 4, 4096) : 0;
    std::vector<float> raw(m_samples.size() + blend);
    // The slowest pink filter has a time constant of about 880 samples, so this run-in lets it
    // settle.
    for (size_t k = 0; k < 2048 && pink; ++k) n.pink();
    for (float& s : raw) s = static_cast<float>(pink ? n.pink() : n.white());
    for (size_t i = 0; i < m_samples.size(); ++i) m_samples[i] = raw[i];
    for (size_t i = 0; i < blend; ++i) {
        // Sample 0 is almost wholly the run-on that follows the last sample, which hides the seam.
        // The squared weights add up to 1, keeping the noise's power even through the blend.
        double t = (i + 0.5) / blend;
        double a = std::sqrt(t), b = std::sqrt(1 - t);
        m_samples[i] = static_cast<float>(raw[i] * a + raw[m_samples.size() + i] * b);
    }
}

Echo::Echo(double rate, double seconds, double feedback, double damping)
    : m_line(std::max<size_t>(1, static_cast<size_t>(rate * seconds))), m_feedback(feedback), m_damp(rate, damping) {}

double Echo::process(double x) {
    double out = m_line[m_pos];
    // The slot just read is refilled, so the line's length is the delay. Feedback must stay below
    // 1 for the echoes to die away.
    m_line[m_pos] = static_cast<float>(x + m_damp.low(out) * m_feedback);
    m_pos = (m_pos + 1) % m_line.size();
    return out;
}

Reverb::Reverb(double rate, double size, double damping) : m_feedback(0.70 + 0.28 * size), m_damping(damping) {
    static const int combTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allPassTuning[4] = {556, 441, 341, 225};
    double scale = rate / 44100.0;
    for (int ch = 0; ch < 2; ++ch) {
        // Slightly longer lines on the right make the two sides differ, although process feeds
        // both the same mono sum.
        int spread = ch ? 23 : 0;
        for (int t : combTuning) {
            Comb c;
            c.line.assign(static_cast<size_t>((t + spread) * scale), 0.0f);
            m_combs[ch].push_back(c);
        }
        for (int t : allPassTuning) {
            AllPass a;
            a.line.assign(static_cast<size_t>((t + spread) * scale), 0.0f);
            m_allPasses[ch].push_back(a);
        }
    }
}

double Reverb::comb(Comb& c, double x) {
    double out = c.line[c.pos];
    c.store = out * (1 - m_damping) + c.store * m_damping;
    c.line[c.pos] = static_cast<float>(x + c.store * m_feedback);
    c.pos = (c.pos + 1) % c.line.size();
    return out;
}

double Reverb::allPass(AllPass& a, double x) {
    double buffered = a.line[a.pos];
    a.line[a.pos] = static_cast<float>(x + buffered * 0.5);
    a.pos = (a.pos + 1) % a.line.size();
    return buffered - x;
}

void Reverb::process(double inL, double inR, double& outL, double& outR) {
    double in = (inL + inR) * 0.015;
    double out[2];
    for (int ch = 0; ch < 2; ++ch) {
        double s = 0;
        for (Comb& c : m_combs[ch]) s += comb(c, in);
        for (AllPass& a : m_allPasses[ch]) s = allPass(a, s);
        out[ch] = s;
    }
    outL = out[0];
    outR = out[1];
}

Audio monoAudio(double seconds, int rate) {
    Audio a;
    a.channels = 1;
    a.rate = rate;
    a.samples.assign(static_cast<size_t>(seconds * rate), 0.0f);
    return a;
}

Audio stereoAudio(size_t frames, int rate) {
    Audio a;
    a.channels = 2;
    a.rate = rate;
    a.samples.assign(frames * 2, 0.0f);
    return a;
}

void addWrapped(Audio& a, size_t frame, double value, double pan) {
    // Centre gives both sides the value unchanged; a hard pan gives one side 1.41 times the value
    // and the other nothing.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4;
    addWrappedStereo(a, frame, value * std::cos(angle) * M_SQRT2, value * std::sin(angle) * M_SQRT2);
}

void addWrappedStereo(Audio& a, size_t frame, double left, double right) {
    size_t frames = a.frames();
    if (!frames) return;
    size_t f = frame % frames;
    a.samples[f * 2] += static_cast<float>(left);
    a.samples[f * 2 + 1] += static_cast<float>(right);
}

void normalise(std::vector<float>& samples, float peak) {
    float max = 0;
    for (float s : samples) max = std::max(max, std::fabs(s));
    // Silence stays as it is, avoiding a division by zero.
    if (max <= 0) return;
    float k = peak / max;
    for (float& s : samples) s *= k;
}

void removeDc(std::vector<float>& samples, int channels) {
    if (channels <= 0 || samples.empty()) return;
    size_t frames = samples.size() / channels;
    for (int c = 0; c < channels; ++c) {
        double sum = 0;
        for (size_t i = 0; i < frames; ++i) sum += samples[i * channels + c];
        float mean = static_cast<float>(sum / frames);
        for (size_t i = 0; i < frames; ++i) samples[i * channels + c] -= mean;
    }
}

}  // namespace Synth
}  // namespace ContentGen
