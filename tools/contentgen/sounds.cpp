// Every sound of the game, synthesised: the effect voices listed by
// settings/config.txt, the music tracks and the five ambience loops.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <thread>

#include "audio.h"
#include "modules.h"
#include "package.h"

namespace ContentGen {

namespace {

const int kFxRate = 22050;
const int kMusicRate = 44100;

Audio mono(double seconds) {
    Audio a;
    a.channels = 1;
    a.rate = kFxRate;
    a.samples.assign(static_cast<size_t>(seconds * kFxRate), 0.0f);
    return a;
}

Audio stereo(double seconds) {
    Audio a;
    a.channels = 2;
    a.rate = kMusicRate;
    a.samples.assign(static_cast<size_t>(seconds * kMusicRate) * 2, 0.0f);
    return a;
}

double envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// ---- effect primitives (mono) -------------------------------------------------

// A board pop: a falling low thump plus a short click of noise.
Audio pop(double pitch, Random rnd) {
    Audio a = mono(0.25);
    BiquadBandPass bp(kFxRate, 2500 * pitch, 1.2);
    double phase = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate;
        double f = (140 - 90 * std::min(1.0, t / 0.08)) * pitch;
        phase += 2 * M_PI * f / kFxRate;
        double thump = std::sin(phase) * envelope(t, 0.002, 0.05);
        double click = bp.process(static_cast<float>(rnd.range(-1, 1))) * envelope(t, 0.0005, 0.012) * 3;
        a.samples[i] = static_cast<float>(thump * 0.8 + click);
    }
    normalise(a.samples, 0.8f);
    return a;
}

// Air rushing past: band-passed noise swelling and fading.
Audio whoosh(double seconds, double centre, Random rnd) {
    Audio a = mono(seconds);
    BiquadBandPass bp(kFxRate, centre, 0.8);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / a.samples.size();
        bp.set(kFxRate, centre * (0.6 + 0.8 * t), 0.8);
        a.samples[i] = bp.process(static_cast<float>(rnd.range(-1, 1))) * static_cast<float>(std::sin(M_PI * t));
    }
    normalise(a.samples, 0.6f);
    return a;
}

// Struck metal: inharmonic partials with an exponential decay.
Audio metal(double base, double seconds, double decay, Random rnd) {
    Audio a = mono(seconds);
    const double ratios[5] = {1.0, 2.76, 5.40, 8.93, 13.34};
    double jitter[5];
    for (double& j : jitter) j = rnd.range(0.98, 1.02);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate, s = 0;
        for (int k = 0; k < 5; ++k) s += std::sin(2 * M_PI * base * ratios[k] * jitter[k] * t) * std::exp(-t * (k + 1) / decay) / (k + 1);
        a.samples[i] = static_cast<float>(s * envelope(t, 0.001, decay * 2));
    }
    normalise(a.samples, 0.7f);
    return a;
}

// A grind: scraping noise for the material plus ringing partials, wobbling.
Audio grindLoop(int material, int type, Random rnd) {
    Audio a = mono(3.2);
    double centre = 900 + material * 260 + type * 120;
    BiquadBandPass bp(kFxRate, centre, 2.5 + type);
    BiquadBandPass bp2(kFxRate, centre * 2.3, 4);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate;
        double n = rnd.range(-1, 1);
        double wobble = 0.75 + 0.25 * std::sin(2 * M_PI * (7 + material) * t);
        double ring = std::sin(2 * M_PI * centre * 0.5 * t) * 0.15;
        a.samples[i] = static_cast<float>((bp.process(n) * 1.5 + bp2.process(n) * 0.8) * wobble + ring);
    }
    makeLoop(a, kFxRate / 5);
    normalise(a.samples, 0.6f);
    return a;
}

Audio blip(double freq, double seconds) {
    Audio a = mono(seconds);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate;
        a.samples[i] = static_cast<float>(std::sin(2 * M_PI * freq * t) * envelope(t, 0.002, seconds / 4));
    }
    normalise(a.samples, 0.5f);
    return a;
}

// Bell-like notes one after another (frequencies in Hz).
Audio chime(const std::vector<double>& notes, double step, double ring) {
    Audio a = mono(step * notes.size() + ring);
    for (size_t n = 0; n < notes.size(); ++n) {
        size_t start = static_cast<size_t>(n * step * kFxRate);
        for (size_t i = start; i < a.samples.size(); ++i) {
            double t = double(i - start) / kFxRate;
            double s = std::sin(2 * M_PI * notes[n] * t) + 0.4 * std::sin(2 * M_PI * notes[n] * 2.01 * t) +
                       0.2 * std::sin(2 * M_PI * notes[n] * 3.98 * t);
            a.samples[i] += static_cast<float>(s * envelope(t, 0.003, ring / 3));
        }
    }
    normalise(a.samples, 0.6f);
    return a;
}

// Low thud of noise: landings, footsteps, impacts.
Audio thud(double seconds, double cutoff, double decay, Random rnd) {
    Audio a = mono(seconds);
    OnePole lp(kFxRate, cutoff);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate;
        a.samples[i] = static_cast<float>(lp.lowPass(static_cast<float>(rnd.range(-1, 1))) * envelope(t, 0.001, decay) +
                                          std::sin(2 * M_PI * 70 * t) * envelope(t, 0.001, decay) * 0.3);
    }
    normalise(a.samples, 0.8f);
    return a;
}

// A voice-like grunt: a buzzing pitch falling through a vowel formant.
Audio oof(double pitch, Random rnd) {
    Audio a = mono(0.35);
    BiquadBandPass f1(kFxRate, 650 * pitch, 3), f2(kFxRate, 1100 * pitch, 4);
    double phase = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate;
        double f = (230 - 110 * t / 0.35) * pitch;
        phase += f / kFxRate;
        double saw = 2 * (phase - std::floor(phase)) - 1 + rnd.range(-0.1, 0.1);
        a.samples[i] = static_cast<float>((f1.process(saw) + 0.6 * f2.process(saw)) * envelope(t, 0.01, 0.12));
    }
    normalise(a.samples, 0.7f);
    return a;
}

// Board and body hitting the ground hard: thud, rattle and metal.
Audio crash(Random rnd) {
    Audio a = thud(0.7, 600, 0.15, rnd);
    Audio m = metal(rnd.range(300, 500), 0.7, 0.12, rnd);
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double rattle = (int(i / (kFxRate / 30)) % 2 ? 1 : -1) * rnd.range(0, 0.3) * std::exp(-double(i) / kFxRate / 0.2);
        a.samples[i] = static_cast<float>(a.samples[i] + m.samples[i] * 0.4 + rattle);
    }
    normalise(a.samples, 0.85f);
    return a;
}

// Wheels on the ground: a rumble with regular clacks over paving joints.
Audio rolling(int stage, Random rnd) {
    Audio a = mono(14.0);
    OnePole lp(kFxRate, 180 + stage * 60), lp2(kFxRate, 1500);
    double clackEvery = 0.42 + stage * 0.05;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate;
        double n = rnd.range(-1, 1);
        double rumble = lp.lowPass(static_cast<float>(n)) * 3;
        double sinceClack = std::fmod(t, clackEvery);
        double clack = lp2.lowPass(static_cast<float>(n)) * std::exp(-sinceClack / 0.01) * 0.8;
        a.samples[i] = static_cast<float>(rumble + clack);
    }
    normalise(a.samples, 0.6f);
    return a;
}

// Many voices cheering: layered band noise with slow swells.
Audio crowd(Random rnd) {
    Audio a = mono(8.0);
    std::vector<BiquadBandPass> bands;
    std::vector<double> rates;
    for (int k = 0; k < 5; ++k) {
        bands.emplace_back(kFxRate, 500 + k * 350, 3);
        rates.push_back(rnd.range(0.5, 3.0));
    }
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / kFxRate, s = 0;
        for (size_t k = 0; k < bands.size(); ++k)
            s += bands[k].process(static_cast<float>(rnd.range(-1, 1))) * (0.6 + 0.4 * std::sin(2 * M_PI * rates[k] * t + k));
        a.samples[i] = static_cast<float>(s * envelope(t, 0.4, 3.5));
    }
    normalise(a.samples, 0.7f);
    return a;
}

// ---- music and ambience (stereo) ---------------------------------------------

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void addStereo(Audio& a, size_t frame, double value, double pan) {
    if (frame * 2 + 1 >= a.samples.size()) return;
    a.samples[frame * 2] += static_cast<float>(value * (1 - pan) );
    a.samples[frame * 2 + 1] += static_cast<float>(value * (1 + pan));
}

// A short looping tune: drums, bass, chords and an arpeggio, in a key and
// tempo of its own.
Audio musicTrack(int index) {
    Random rnd("music" + std::to_string(index));
    const double bpm = 96 + (index * 7) % 48;
    const int root = 45 + (index * 5) % 12;  // A2 and up
    const int bars = 16;
    const double beat = 60.0 / bpm;
    Audio a = stereo(bars * 4 * beat + 0.5);
    static const int progressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 3, 10, 5}};
    const int* prog = progressions[index % 4];
    bool minor = index % 3 == 1;
    const size_t rate = kMusicRate;
    for (int bar = 0; bar < bars; ++bar) {
        int chordRoot = root + prog[bar % 4];
        int third = (minor || prog[bar % 4] == 9) ? 3 : 4;
        for (int b = 0; b < 4; ++b) {
            size_t start = static_cast<size_t>((bar * 4 + b) * beat * rate);
            // kick on 1 and 3, snare on 2 and 4, hats on the eighths
            for (size_t i = 0; i < rate / 4; ++i) {
                double t = double(i) / rate;
                if (b % 2 == 0) addStereo(a, start + i, std::sin(2 * M_PI * (50 + 100 * std::exp(-t * 30)) * t) * std::exp(-t * 12) * 0.6, 0);
                else addStereo(a, start + i, rnd.range(-1, 1) * std::exp(-t * 25) * 0.25, 0.1);
            }
            for (int e = 0; e < 2; ++e)
                for (size_t i = 0; i < rate / 30; ++i)
                    addStereo(a, start + static_cast<size_t>(e * beat / 2 * rate) + i,
                              rnd.range(-1, 1) * std::exp(-double(i) / rate * 90) * 0.08, -0.3);
            // bass on every beat
            double bf = noteHz(chordRoot - 12 + (b == 3 ? 7 : 0));
            for (size_t i = 0; i < static_cast<size_t>(beat * rate * 0.9); ++i) {
                double t = double(i) / rate;
                double s = std::sin(2 * M_PI * bf * t) + 0.3 * std::sin(4 * M_PI * bf * t);
                addStereo(a, start + i, s * 0.25 * std::exp(-t * 3), 0);
            }
            // arpeggio in sixteenths
            for (int q = 0; q < 4; ++q) {
                static const int arp[4] = {0, 1, 2, 1};
                int steps[3] = {0, third, 7};
                int note = chordRoot + 12 + steps[arp[(q + b) % 4]] + ((bar / 2) % 2) * 12;
                double f = noteHz(note);
                size_t s0 = start + static_cast<size_t>(q * beat / 4 * rate);
                for (size_t i = 0; i < static_cast<size_t>(beat / 4 * rate); ++i) {
                    double t = double(i) / rate;
                    double sq = std::sin(2 * M_PI * f * t) > 0 ? 1 : -1;
                    addStereo(a, s0 + i, sq * 0.05 * std::exp(-t * 14), 0.35);
                }
            }
        }
        // second half: a lead line walking the chord tones and the scale between them
        if (bar >= bars / 2) {
            static const int scaleMajor[7] = {0, 2, 4, 5, 7, 9, 11}, scaleMinor[7] = {0, 2, 3, 5, 7, 8, 10};
            const int* scale = minor ? scaleMinor : scaleMajor;
            for (int n = 0; n < 8; ++n) {
                if (rnd.unit() < 0.25) continue;  // rests
                int note = root + 24 + scale[(prog[bar % 4] / 2 + rnd.between(0, 4)) % 7];
                double f = noteHz(note);
                size_t s0 = static_cast<size_t>((bar * 4 + n * 0.5) * beat * rate);
                size_t len = static_cast<size_t>(beat * 0.5 * rate);
                for (size_t i = 0; i < len; ++i) {
                    double t = double(i) / rate;
                    double tri = 2 / M_PI * std::asin(std::sin(2 * M_PI * f * t));
                    addStereo(a, s0 + i, tri * 0.12 * std::min(1.0, t / 0.01) * std::exp(-t * 4), -0.1);
                }
            }
        }
        // held chord pad for the bar
        size_t barStart = static_cast<size_t>(bar * 4 * beat * rate);
        int steps[3] = {0, third, 7};
        for (size_t i = 0; i < static_cast<size_t>(4 * beat * rate); ++i) {
            double t = double(i) / rate, s = 0;
            for (int k : steps) s += std::sin(2 * M_PI * noteHz(chordRoot + k) * t);
            double env = std::min(1.0, t / 0.3) * std::min(1.0, (4 * beat - t) / 0.3);
            addStereo(a, barStart + i, s * 0.04 * env, -0.2);
        }
    }
    makeLoop(a, rate / 2);
    normalise(a.samples, 0.85f);
    return a;
}

Audio ambience(int stage) {
    Random rnd("ambience" + std::to_string(stage));
    Audio a = stereo(12.0);
    const double rate = kMusicRate;
    OnePole lpL(rate, 250), lpR(rate, 250);
    BiquadBandPass windL(rate, 500, 1), windR(rate, 500, 1);
    for (size_t i = 0; i < a.frames(); ++i) {
        double t = i / rate;
        double l = 0, r = 0;
        switch (stage) {
        case 0:  // city: traffic hum and a distant siren swell
            l = lpL.lowPass(static_cast<float>(rnd.range(-1, 1))) * 2.5;
            r = lpR.lowPass(static_cast<float>(rnd.range(-1, 1))) * 2.5;
            l += std::sin(2 * M_PI * (600 + 80 * std::sin(2 * M_PI * 0.5 * t)) * t) * 0.02 * std::max(0.0, std::sin(2 * M_PI * t / 12));
            break;
        case 1:  // desert wind
            windL.set(rate, 400 + 250 * std::sin(2 * M_PI * t / 6), 1.5);
            windR.set(rate, 420 + 250 * std::sin(2 * M_PI * t / 6 + 1), 1.5);
            l = windL.process(static_cast<float>(rnd.range(-1, 1))) * (0.6 + 0.4 * std::sin(2 * M_PI * t / 4));
            r = windR.process(static_cast<float>(rnd.range(-1, 1))) * (0.6 + 0.4 * std::sin(2 * M_PI * t / 4 + 2));
            break;
        case 2: {  // waves and gulls
            double wave = 0.5 + 0.5 * std::sin(2 * M_PI * t / 4);
            l = lpL.lowPass(static_cast<float>(rnd.range(-1, 1))) * 3 * wave;
            r = lpR.lowPass(static_cast<float>(rnd.range(-1, 1))) * 3 * (1 - wave * 0.5);
            double g = std::fmod(t, 3.0);
            if (g < 0.3) l += std::sin(2 * M_PI * (1800 - 1500 * g) * t) * 0.05 * std::sin(M_PI * g / 0.3);
            break;
        }
        case 3:  // machinery hum and wind
            l = std::sin(2 * M_PI * 50 * t) * 0.15 + std::sin(2 * M_PI * 100 * t) * 0.08;
            r = l;
            windL.set(rate, 700, 1);
            l += windL.process(static_cast<float>(rnd.range(-1, 1))) * 0.4;
            r += lpR.lowPass(static_cast<float>(rnd.range(-1, 1))) * 1.5;
            break;
        default:  // neon buzz over night traffic
            l = (std::sin(2 * M_PI * 120 * t) > 0.6 ? 0.05 : -0.05) + lpL.lowPass(static_cast<float>(rnd.range(-1, 1))) * 1.5;
            r = (std::sin(2 * M_PI * 121 * t) > 0.6 ? 0.05 : -0.05) + lpR.lowPass(static_cast<float>(rnd.range(-1, 1))) * 1.5;
            break;
        }
        a.samples[i * 2] = static_cast<float>(l);
        a.samples[i * 2 + 1] = static_cast<float>(r);
    }
    makeLoop(a, kMusicRate);
    normalise(a.samples, 0.5f);
    return a;
}

// ---- the sound table -------------------------------------------------------------

struct Job {
    std::string path;  // archive path
    std::function<Audio()> make;
    float quality;
};

std::string fx(const std::string& name) { return "data/sfx/" + name + ".ogg"; }

const char* const kMaterials[9] = {"concrete", "metal", "wood", "steel", "plastic",
                                   "stone",    "pipe",  "chain", "neon"};

}  // namespace

void addSounds(Package& pkg) {
    std::vector<Job> jobs;
    auto effect = [&](const std::string& name, std::function<Audio()> make) {
        jobs.push_back({fx(name), std::move(make), 0.3f});
        return name;
    };

    // Effect files; many voices share one.
    std::vector<std::string> pops, whooshes;
    for (int i = 0; i < 4; ++i)
        pops.push_back(effect("pop" + std::to_string(i + 1), [i] { return pop(0.85 + 0.1 * i, Random("pop" + std::to_string(i))); }));
    for (int i = 0; i < 4; ++i)
        whooshes.push_back(effect("whoosh" + std::to_string(i + 1), [i] {
            return whoosh(0.3 + 0.08 * i, 900 + 300 * i, Random("whoosh" + std::to_string(i)));
        }));
    std::string preview = effect("volume_preview", [] { return blip(660, 0.3); });
    std::string spare = effect("blip", [] { return blip(880, 0.12); });

    struct Grind {
        std::string loops[4], exit[2], popOut[2], kink[2], start[2];
    };
    std::vector<Grind> grinds(9);
    for (int m = 0; m < 9; ++m) {
        std::string base = std::string("grind_") + kMaterials[m];
        for (int t = 0; t < 4; ++t)
            grinds[m].loops[t] = effect(base + "_loop" + std::to_string(t), [m, t] {
                return grindLoop(m, t, Random("grind" + std::to_string(m * 4 + t)));
            });
        for (int v = 0; v < 2; ++v) {
            std::string sv = std::to_string(v + 1);
            double f = 300 + m * 90 + v * 40;
            grinds[m].exit[v] = effect(base + "_exit" + sv, [f, m, v] { return metal(f, 0.5, 0.08, Random("exit" + std::to_string(m * 2 + v))); });
            grinds[m].popOut[v] = effect(base + "_popout" + sv, [m, v] { return pop(1.0 + 0.05 * m + 0.1 * v, Random("popout" + std::to_string(m * 2 + v))); });
            grinds[m].kink[v] = effect(base + "_kink" + sv, [f, m, v] { return metal(f * 1.5, 0.35, 0.05, Random("kink" + std::to_string(m * 2 + v))); });
            grinds[m].start[v] = effect(base + "_start" + sv, [f, m, v] { return metal(f * 0.8, 0.6, 0.1, Random("start" + std::to_string(m * 2 + v))); });
        }
    }
    std::string crowdFile = effect("crowd_cheer", [] { return crowd(Random("crowd")); });
    std::vector<std::string> rollingFiles;
    for (int s = 0; s < 5; ++s)
        rollingFiles.push_back(effect("rolling_stage" + std::to_string(s), [s] { return rolling(s, Random("rolling" + std::to_string(s))); }));
    std::vector<std::string> pushes, steps, impacts, slams, crashes;
    for (int i = 0; i < 6; ++i) {
        pushes.push_back(effect("push" + std::to_string(i + 1), [i] { return thud(0.35, 900 + 100 * i, 0.08, Random("push" + std::to_string(i))); }));
        steps.push_back(effect("footstep" + std::to_string(i + 1), [i] { return thud(0.15, 400 + 60 * i, 0.03, Random("step" + std::to_string(i))); }));
    }
    for (int i = 0; i < 4; ++i)
        impacts.push_back(effect("impact" + std::to_string(i + 1), [i] { return thud(0.5, 300 + 80 * i, 0.12, Random("impact" + std::to_string(i))); }));
    for (int i = 0; i < 5; ++i)
        slams.push_back(effect("slam" + std::to_string(i + 1), [i] { return oof(0.85 + 0.08 * i, Random("oof" + std::to_string(i))); }));
    for (int i = 0; i < 4; ++i)
        crashes.push_back(effect("crash" + std::to_string(i + 1), [i] { return crash(Random("crash" + std::to_string(i))); }));
    std::string ding = effect("grind_lock", [] { return chime({1568}, 0.1, 0.6); });
    std::string jumpOn = effect("jump_on", [] { return thud(0.25, 1200, 0.05, Random("jumpon")); });
    std::string land = effect("land", [] { return thud(0.3, 700, 0.06, Random("land")); });
    std::string landHard = effect("land_hard", [] { return thud(0.4, 500, 0.09, Random("landhard")); });
    std::string perfect = effect("land_perfect", [] { return chime({1047, 1319}, 0.06, 0.5); });
    std::string sketchy = effect("land_sketchy", [] { return thud(0.45, 350, 0.12, Random("sketchy")); });
    std::string sloppy = effect("land_sloppy", [] { return oof(1.1, Random("sloppy")); });
    std::string dropOff = effect("drop_off", [] { return whoosh(0.25, 600, Random("dropoff")); });
    std::string bail = effect("bail", [] { return whoosh(0.5, 500, Random("bail")); });
    std::string challenge = effect("challenge_complete", [] { return chime({784, 988, 1175}, 0.09, 0.7); });
    std::string challenge2 = effect("challenge_complete2", [] { return chime({1175, 1568}, 0.12, 0.9); });
    std::string pickup = effect("pickup", [] { return chime({1319, 1760}, 0.05, 0.3); });
    std::string endScreen = effect("end_screen", [] { return chime({523, 659, 784, 1047}, 0.12, 1.0); });
    std::string bonus = effect("bonus_on", [] { return chime({880, 1109, 1319, 1760}, 0.05, 0.6); });
    std::string bonusOff = effect("bonus_off", [] { return chime({1319, 880}, 0.07, 0.4); });
    std::string pause = effect("pause", [] { return chime({660, 440}, 0.06, 0.3); });
    std::string dailyLeave = effect("daily_leave", [] { return chime({587, 440}, 0.1, 0.5); });
    std::string dailyStart = effect("daily_start", [] { return chime({440, 587, 880}, 0.1, 0.6); });
    std::string dailyRun = effect("daily_run", [] { return chime({880}, 0.1, 0.4); });
    std::string playClick = effect("click_play", [] { return blip(520, 0.15); });
    std::string pageTurn = effect("page_turn", [] { return whoosh(0.2, 2500, Random("page")); });
    std::string click = effect("click", [] { return blip(1200, 0.06); });
    std::string altClick = effect("click_alt", [] { return blip(950, 0.08); });
    std::string quitClick = effect("click_quit", [] { return blip(400, 0.12); });

    // Voice numbers are the line positions in the table.
    std::vector<std::pair<std::string, std::string>> voices;  // file, what
    for (int t = 0; t < 24; ++t) voices.push_back({t % 3 == 2 ? whooshes[t % 4] : pops[t % 4], "trick"});
    voices.push_back({preview, "effect volume preview"});
    for (int m = 0; m < 9; ++m) {
        const Grind& g = grinds[m];
        for (int t = 0; t < 4; ++t) voices.push_back({g.loops[t], std::string("grind ") + kMaterials[m]});
        voices.push_back({g.exit[0], "grind exit"});
        voices.push_back({g.exit[1], "grind exit"});
        voices.push_back({g.popOut[0], "pop-out"});
        voices.push_back({g.popOut[1], "pop-out"});
        voices.push_back({g.kink[0], "kink"});
        voices.push_back({g.kink[1], "kink"});
        voices.push_back({g.start[0], "grind start"});
        voices.push_back({g.start[1], "grind start"});
        if (m < 8) voices.push_back({spare, "spare"});  // the 13th voice of a material block
    }
    voices.push_back({crowdFile, "crowd"});                            // 141
    for (int s = 0; s < 5; ++s) voices.push_back({rollingFiles[s], "rolling stage " + std::to_string(s)});
    voices.push_back({rollingFiles[0], "spare rolling"});              // 147
    for (const auto& p : pushes) voices.push_back({p, "push"});        // 148..153
    for (const auto& s : steps) voices.push_back({s, "footstep"});     // 154..159
    voices.push_back({ding, "grind lock, perfect landing"});           // 160
    voices.push_back({landHard, "sloppy landing second"});             // 161
    voices.push_back({jumpOn, "jump on"});                             // 162
    voices.push_back({spare, "spare"});                                // 163
    voices.push_back({spare, "spare"});                                // 164
    voices.push_back({land, "sick or normal landing"});                // 165
    voices.push_back({landHard, "sick or normal landing"});            // 166
    for (int i = 0; i < 3; ++i) voices.push_back({perfect, "perfect landing"});  // 167..169
    voices.push_back({sketchy, "sketchy landing"});                    // 170
    voices.push_back({sloppy, "sloppy landing"});                      // 171
    voices.push_back({jumpOn, "jump on"});                             // 172
    voices.push_back({dropOff, "drop off"});                           // 173
    for (const auto& i : impacts) voices.push_back({i, "impact"});     // 174..177
    voices.push_back({bail, "bail"});                                  // 178
    for (int i = 0; i < 13; ++i) voices.push_back({slams[i % slams.size()], "slam"});  // 179..191
    voices.push_back({challenge, "challenge complete"});               // 192
    voices.push_back({challenge2, "challenge complete, second"});      // 193
    voices.push_back({pickup, "pick-up"});                             // 194
    voices.push_back({spare, "spare"});                                // 195
    voices.push_back({endScreen, "end screen"});                       // 196
    voices.push_back({bonus, "hidden bonus, switch on"});              // 197
    voices.push_back({bonusOff, "switch off"});                        // 198
    voices.push_back({spare, "spare"});                                // 199
    voices.push_back({pause, "pause"});                                // 200
    for (int i = 201; i <= 203; ++i) voices.push_back({spare, "spare"});
    voices.push_back({dailyLeave, "daily: leave attempt"});            // 204
    voices.push_back({dailyStart, "daily: attempt starts"});           // 205
    for (int i = 206; i <= 209; ++i) voices.push_back({spare, "spare"});
    voices.push_back({playClick, "play button"});                      // 210
    voices.push_back({pageTurn, "stage page turn"});                   // 211
    voices.push_back({spare, "spare"});                                // 212
    voices.push_back({spare, "spare"});                                // 213
    voices.push_back({click, "button click"});                         // 214
    voices.push_back({altClick, "button click, alternative"});         // 215
    for (int i = 0; i < 15; ++i) voices.push_back({crashes[i % crashes.size()], "crash"});  // 216..230
    voices.push_back({dailyRun, "daily: run starts"});                 // 231
    for (int i = 232; i <= 243; ++i) voices.push_back({spare, "spare"});
    voices.push_back({quitClick, "quit button"});                      // 244

    if (voices.size() != 245) {
        std::fprintf(stderr, "contentgen: the sound table has %zu voices, the game addresses 245\n", voices.size());
        std::abort();
    }
    std::ostringstream table;
    table << "# Sound table: one voice per line, numbered from 0 in line order.\n"
          << "# count, format, 9 parameters, bypass flags, file name; the comment ends each line.\n";
    for (size_t v = 0; v < voices.size(); ++v) {
        std::string file = voices[v].first;
        table << "1, AT9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, app0:/data/sfx/" << file << ".at9 # " << v << " "
              << voices[v].second << "\n";
    }
    pkg.addText("settings/config.txt", table.str());

    for (int i = 1; i <= 11; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "data/sfx/music/track%02d.ogg", i);
        jobs.push_back({name, [i] { return musicTrack(i); }, 0.3f});
    }
    const char* const ambienceNames[5] = {"london", "arizona", "marseille", "moscow", "tokyo"};
    for (int s = 0; s < 5; ++s)
        jobs.push_back({std::string("data/sfx/ambience/ambience_") + ambienceNames[s] + "_lp.ogg",
                        [s] { return ambience(s); }, 0.2f});

    // Synthesis and encoding dominate the generator's time: spread the files
    // over the cores. Each job depends on its own name only.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            Audio a = jobs[j].make();
            pkg.add(jobs[j].path, encodeOgg(a, jobs[j].quality, jobs[j].path));
        }
    };
    unsigned n = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
}

}  // namespace ContentGen
