#pragma once
// The synthesiser's building blocks: oscillators, envelopes, filters, echo
// and reverb, and the helpers that make a loop's end flow into its start.
//
// Loops are rendered as periodic signals: anything placed past the end wraps
// round to the start, noise sources repeat with the loop's period, and
// filters and effects run over the loop twice so that the second pass starts
// in the state the first one ended in. Only the second pass is kept.

#include <cmath>
#include <cstddef>
#include <vector>

#include "audio.h"
#include "random.h"

namespace ContentGen {
namespace Synth {

constexpr double kTwoPi = 6.283185307179586;

inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Oscillators over a phase in cycles [0, 1); dt is the phase step per sample
// (frequency / rate), used to band-limit the edges.
double polyBlep(double phase, double dt);
inline double sine(double phase) { return std::sin(kTwoPi * phase); }
inline double triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }
inline double saw(double phase, double dt) { return 2.0 * phase - 1.0 - polyBlep(phase, dt); }
double square(double phase, double dt, double width = 0.5);

// A running phase.
struct Phasor {
    double phase = 0;
    double dt = 0;
    double step(double hz, double rate) {
        dt = hz / rate;
        double p = phase;
        phase += dt;
        phase -= std::floor(phase);
        return p;
    }
};

// Envelopes, t in seconds from the note's start.
// A linear attack into an exponential decay (time constant `decay`).
inline double percussive(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Attack, decay to sustain while the gate is held, then release.
double adsr(double t, double gate, double attack, double decay, double sustain, double release);
// A short rise and fall that keeps a one-shot's ends at zero.
double edgeFade(size_t i, size_t frames, size_t fadeIn, size_t fadeOut);

// Topology-preserving state-variable filter: stable when its cutoff moves
// every sample.
class Svf {
public:
    Svf() = default;
    Svf(double rate, double cutoff, double q) { set(rate, cutoff, q); }
    void set(double rate, double cutoff, double q);
    void process(double x);
    double low(double x) { process(x); return m_low; }
    double band(double x) { process(x); return m_band; }
    double high(double x) { process(x); return m_high; }
    double lastLow() const { return m_low; }
    double lastBand() const { return m_band; }
    double lastHigh() const { return m_high; }

private:
    double m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1;
    double m_ic1 = 0, m_ic2 = 0, m_low = 0, m_band = 0, m_high = 0;
};

class OnePole {
public:
    OnePole() = default;
    OnePole(double rate, double cutoff) { set(rate, cutoff); }
    void set(double rate, double cutoff) { m_alpha = 1.0 - std::exp(-kTwoPi * cutoff / rate); }
    double low(double x) { return m_state += m_alpha * (x - m_state); }
    double high(double x) { return x - low(x); }

private:
    double m_alpha = 1, m_state = 0;
};

// White noise in [-1, 1] and pink noise of about the same loudness.
class Noise {
public:
    explicit Noise(Random rnd) : m_rnd(rnd) {}
    double white() { return m_rnd.range(-1.0, 1.0); }
    double pink();

private:
    Random m_rnd;
    double m_b[7] = {0, 0, 0, 0, 0, 0, 0};
};

// Noise that repeats after `frames` samples, read at any index.
class LoopNoise {
public:
    LoopNoise(size_t frames, Random rnd, bool pink = false);
    double at(size_t i) const { return m_samples[i % m_samples.size()]; }

private:
    std::vector<float> m_samples;
};

// A feedback delay with a darkening filter in the loop.
class Echo {
public:
    Echo(double rate, double seconds, double feedback, double damping);
    double process(double x);

private:
    std::vector<float> m_line;
    size_t m_pos = 0;
    double m_feedback;
    OnePole m_damp;
};

// A small stereo room: parallel damped combs into series all-passes.
class Reverb {
public:
    Reverb(double rate, double size, double damping);
    void process(double inL, double inR, double& outL, double& outR);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    double comb(Comb& c, double x);
    static double allPass(AllPass& a, double x);
    std::vector<Comb> m_combs[2];
    std::vector<AllPass> m_allPasses[2];
    double m_feedback, m_damping;
};

inline double softClip(double x) { return std::tanh(x); }

// Buffers.
Audio monoAudio(double seconds, int rate);
Audio stereoAudio(size_t frames, int rate);

// Adds a mono value panned (-1 left .. 1 right, equal power) at a frame of a
// stereo loop; frames past the end wrap round to the start.
void addWrapped(Audio& a, size_t frame, double value, double pan);
void addWrappedStereo(Audio& a, size_t frame, double left, double right);

// Runs a stereo effect over a loop twice so that the tail of the end feeds
// the start; `effect(inL, inR, outL, outR)` returns the wet signal, which is
// mixed onto the dry buffer.
template <class Effect>
void applyPeriodic(Audio& a, Effect&& effect, double wet) {
    size_t frames = a.frames();
    std::vector<float> dry = a.samples;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            double l, r;
            effect(double(dry[i * 2]), double(dry[i * 2 + 1]), l, r);
            if (pass == 1) {
                a.samples[i * 2] = static_cast<float>(dry[i * 2] + wet * l);
                a.samples[i * 2 + 1] = static_cast<float>(dry[i * 2 + 1] + wet * r);
            }
        }
    }
}

// Scales so that the largest magnitude is `peak`.
void normalise(std::vector<float>& samples, float peak);
// Removes a constant offset.
void removeDc(std::vector<float>& samples, int channels);

}  // namespace Synth
}  // namespace ContentGen
