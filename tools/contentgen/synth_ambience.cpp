/*
 * Builds one 24-second stereo loop per stage from noise beds and one-off sounds. synthAmbience
 * creates a Scene, which owns the mix buffer and the random generator, and passes it to the
 * stage's own function. That function adds continuous layers and timed events into the same
 * buffer, then calls finish last to set the level of the whole mix. Oscillators, filters and noise
 * live in the functions that use them and are captured by reference, which works because Scene
 * runs each callback before its method returns.
 */
#include "synth_ambience.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "random.h"
#include "synth_core.h"

namespace ContentGen {

namespace {

using namespace Synth;

// At 44100 Hz this makes 1,058,400 frames. A steady tone in a layer meets its own start only if
// its frequency times 24 is whole, as with 50 Hz (1200 cycles) or 12.5 Hz (300 cycles), so check
// those tones before changing the length.
const double kLoopSeconds = 24.0;

class Scene {
public:
    // The sounds of a scene share one sequence of draws, so adding, removing or moving a draw
    // changes the values that later sounds get.
    explicit Scene(int stage)
        : m_rnd("ambience " + std::to_string(stage)),
          m_frames(static_cast<size_t>(kLoopSeconds * kAmbienceRate)),
          m_out(stereoAudio(m_frames, kAmbienceRate)) {}

    // Phase 0..1 through the loop: every slow change is a whole number of
    // cycles of it, so the loop's end meets its start.
    double loopPhase(size_t i) const { return double(i) / m_frames; }
    double seconds(size_t i) const { return double(i) / kAmbienceRate; }
    size_t frames() const { return m_frames; }
    Random& rnd() { return m_rnd; }

    // A continuous layer: `f(i, left, right)` is called for two passes over the
    // loop (so its filters settle into the loop's own state); the second pass
    // is kept.
    template <class F>
    void layer(F&& f) {
        // `i` restarts at 0 for the second pass, so whatever is computed from it repeats, while
        // captured phasors and filters run on without a reset.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < m_frames; ++i) {
                double l = 0, r = 0;
                f(i, l, r);
                if (pass == 1) addWrappedStereo(m_out, i, l, r);
            }
    }

    // A one-off sound at a time (seconds), wrapping round the loop's end.
    template <class F>
    void event(double start, double length, double pan, double gain, F&& f) {
        size_t first = static_cast<size_t>(start * kAmbienceRate);
        size_t n = static_cast<size_t>(length * kAmbienceRate);
        for (size_t i = 0; i < n; ++i) {
            // `f` receives seconds since the event's start, not loop time. The fades last 64 and
            // 256 frames, about 1.5 and 5.8 ms, and stop an abrupt callback from clicking.
            double v = f(double(i) / kAmbienceRate) * gain * edgeFade(i, n, 64, 256);
            addWrapped(m_out, first + i, v, pan);
        }
    }

    // Mirrors `f` over time as a moving source: pan from -1 to 1.
    template <class F>
    void passBy(double start, double length, double gain, bool leftToRight, F&& f) {
        size_t first = static_cast<size_t>(start * kAmbienceRate);
        size_t n = static_cast<size_t>(length * kAmbienceRate);
        for (size_t i = 0; i < n; ++i) {
            double u = double(i) / n;
            // Going left to right, pan is -1 at u = 0, 0 at u = 0.5 and close to 1 at the end. The
            // squared sine below peaks in the centre and vanishes at both ends, so no edge fade is
            // needed.
            double pan = (leftToRight ? -1 : 1) * std::cos(M_PI * u);
            double loud = std::pow(std::sin(M_PI * u), 2.0);
            addWrapped(m_out, first + i, f(double(i) / kAmbienceRate, u) * loud * gain, pan);
        }
    }

    Audio finish(float peak) {
        // The offset has to go first: removing it after scaling would shift the peak just set.
        // Since the whole mix is rescaled, gains in a scene matter only relative to each other.
        removeDc(m_out.samples, 2);
        normalise(m_out.samples, peak);
        return m_out;
    }

private:
    Random m_rnd;
    // Must stay declared before m_out, whose initialiser reads it.
    size_t m_frames;
    Audio m_out;
};

// Wide-band rumble: pink noise, low-passed, breathing slowly.
void rumble(Scene& s, double cutoff, double gain, int swells) {
    // Each side has its own noise and filter for width, but both share one swell between 0.5 and
    // 1.0. `swells` must be whole for the loop to close; 3 gives a swell every 8 seconds.
    LoopNoise nl(s.frames(), Random(s.rnd().next()), true), nr(s.frames(), Random(s.rnd().next()), true);
    Svf fl(kAmbienceRate, cutoff, 0.6), fr(kAmbienceRate, cutoff, 0.6);
    double offset = s.rnd().unit();
    s.layer([&](size_t i, double& l, double& r) {
        double swell = 0.75 + 0.25 * std::sin(kTwoPi * (swells * s.loopPhase(i) + offset));
        l = fl.low(nl.at(i)) * gain * swell;
        r = fr.low(nr.at(i)) * gain * swell;
    });
}

// A car or scooter passing: engine tone plus tyre noise, its pitch falling as it passes.
void vehicle(Scene& s, double start, double length, double gain, double engineHz) {
    Noise n(Random(s.rnd().next()));
    Svf tyre(kAmbienceRate, 700, 0.7);
    Phasor ph;
    bool ltr = s.rnd().unit() < 0.5;
    s.passBy(start, length, gain, ltr, [&](double, double u) {
        // For an engineHz of 100 the tone slides evenly from 106 Hz down to 94 Hz.
        double doppler = 1.06 - 0.12 * u;
        double engine = saw(ph.step(engineHz * doppler, kAmbienceRate), ph.dt);
        tyre.set(kAmbienceRate, 500 + 900 * std::sin(M_PI * u), 0.7);
        return tyre.low(engine * 0.25 + n.white());
    });
}

// A bird: quick rising and falling whistles.
void chirps(Scene& s, double start, int count, double baseHz, double pan, double gain) {
    Phasor ph;
    double gap = 0.09 + 0.05 * s.rnd().unit();
    double length = count * gap + 0.1;
    s.event(start, length, pan, gain, [&](double t) {
        // Splits the time into slots of `gap` seconds, each starting with a 0.06 s whistle. With a
        // gap of 0.1, t = 0.23 falls in slot 2 at u = 0.5, where pitch (1.35 times baseHz) and
        // loudness both peak. The phasor is not stepped during the silences.
        int k = static_cast<int>(t / gap);
        double u = (t - k * gap) / 0.06;
        if (k >= count || u > 1) return 0.0;
        double f = baseHz * (1 + 0.35 * std::sin(M_PI * u));
        return sine(ph.step(f, kAmbienceRate)) * std::sin(M_PI * u);
    });
}

// A gull: a nasal cry that glides down, twice or three times.
void gull(Scene& s, double start, double pan, double gain) {
    int cries = s.rnd().between(2, 3);
    double base = s.rnd().range(1300, 1700);
    Phasor ph, mod;
    Svf nasal(kAmbienceRate, 2400, 3);
    s.event(start, cries * 0.32 + 0.2, pan, gain, [&](double t) {
        int k = static_cast<int>(t / 0.32);
        double u = (t - k * 0.32) / 0.26;
        if (k >= cries || u > 1) return 0.0;
        // Each cry falls from 1.25 to 0.8 times the base, and the first is 8% higher: a base of
        // 1500 gives 2025 to 1296 Hz, then 1875 to 1200 Hz.
        double f = base * (1.25 - 0.45 * u) * (k == 0 ? 1.08 : 1.0);
        double fm = sine(mod.step(f * 0.5, kAmbienceRate)) * 0.9;
        double v = sine(ph.step(f * (1 + 0.02 * fm), kAmbienceRate)) + 0.5 * fm;
        return nasal.band(v) * std::pow(std::sin(M_PI * u), 0.7);
    });
}

// Struck or creaking metal somewhere out of sight.
void clank(Scene& s, double start, double baseHz, double pan, double gain) {
    static const double ratios[5] = {1.0, 2.32, 4.25, 6.63, 9.38};
    Phasor ph[5];
    s.event(start, 1.6, pan, gain, [&](double t) {
        double v = 0;
        // The ratios are not whole numbers, which makes the tone metallic rather than musical.
        // Higher partials start quieter and die sooner, at rates of 2, 5, 8, 11 and 14 per second,
        // on top of the shared envelope.
        for (int k = 0; k < 5; ++k) v += sine(ph[k].step(baseHz * ratios[k], kAmbienceRate)) * std::exp(-t * (2 + 3 * k)) / (k + 1);
        return v * percussive(t, 0.002, 0.5);
    });
}

// A sharp resonance, swept upwards with a 9 Hz wobble, is excited by short pulses. About t * (70 +
// 40u) pulses have passed by time t, so a creak of one second holds some 110 of them, crowding
// towards its end.
void creak(Scene& s, double start, double pan, double gain) {
    Noise n(Random(s.rnd().next()));
    Svf res(kAmbienceRate, 400, 12);
    double length = s.rnd().range(0.7, 1.2);
    s.event(start, length, pan, gain, [&](double t) {
        double u = t / length;
        res.set(kAmbienceRate, 300 + 500 * u + 60 * std::sin(kTwoPi * 9 * t), 14);
        // stick-slip friction: a train of tiny impulses
        double pulse = std::fmod(t, 1 / (70 + 40 * u)) < 0.0006 ? 1.0 : 0.0;
        return res.band(pulse + 0.05 * n.white()) * std::sin(M_PI * u);
    });
}

Audio london(Scene& s) {
    rumble(s, 280, 1.0, 3);
    // the far side of the city: a higher hiss of tyres
    LoopNoise hiss(s.frames(), Random(s.rnd().next()));
    Svf bp(kAmbienceRate, 1800, 0.5);
    s.layer([&](size_t i, double& l, double& r) {
        double v = bp.band(hiss.at(i)) * 0.05 * (0.8 + 0.2 * std::sin(kTwoPi * 2 * s.loopPhase(i)));
        l = v;
        r = v * 0.9;
    });
    // The last vehicle can start at 21.3 s and last 4.5 s, so its final 1.8 s are mixed into the
    // start of the loop.
    for (int k = 0; k < 5; ++k) vehicle(s, 1.0 + k * 4.7 + s.rnd().range(0, 1.5), s.rnd().range(3.0, 4.5), 0.35, s.rnd().range(60, 110));
    // a bus idling and pulling away, and a distant siren
    Phasor siren;
    s.event(9.0, 6.0, 0.7, 0.05, [&](double t) {
        // The tone alternates between 700 and 950 Hz, one second each. The phasor carries its
        // phase across the switch, so the jump in pitch makes no click.
        double f = 700 + 250 * (std::sin(kTwoPi * 0.5 * t) > 0 ? 1 : 0);
        return sine(siren.step(f, kAmbienceRate)) * std::sin(M_PI * t / 6.0);
    });
    for (int k = 0; k < 4; ++k) chirps(s, 2.5 + k * 5.9, s.rnd().between(3, 6), s.rnd().range(2800, 3600), s.rnd().range(-0.8, 0.8), 0.05);
    return s.finish(0.5f);
}

Audio arizona(Scene& s) {
    // wind: two bands of noise whose pitch and strength wander in gusts
    LoopNoise nl(s.frames(), Random(s.rnd().next()), true), nr(s.frames(), Random(s.rnd().next()), true);
    Svf wl, wr, low(kAmbienceRate, 150, 0.7);
    s.layer([&](size_t i, double& l, double& r) {
        double p = s.loopPhase(i);
        double gust = 0.55 + 0.3 * std::sin(kTwoPi * 3 * p) + 0.15 * std::sin(kTwoPi * 7 * p + 1.3);
        // `gust` runs between 0.1 and 1.0, which puts this band between 400 and 850 Hz. The right
        // side's pitch follows its own curve, though its loudness uses the same gust. Both filters
        // start untuned and must be set before use.
        wl.set(kAmbienceRate, 350 + 500 * gust, 1.8);
        wr.set(kAmbienceRate, 380 + 520 * (0.55 + 0.3 * std::sin(kTwoPi * 3 * p + 0.6) + 0.15 * std::sin(kTwoPi * 5 * p)), 1.8);
        double base = low.low(nl.at(i) + nr.at(i)) * 1.2;
        l = (wl.band(nl.at(i)) * 2.0 * gust + base) * 0.8;
        r = (wr.band(nr.at(i)) * 2.0 * gust + base) * 0.8;
    });
    // cicadas in the scrub, sheets of junk creaking and ticking
    for (int k = 0; k < 3; ++k) {
        Phasor carrier;
        double f = s.rnd().range(4200, 5200);
        double len = s.rnd().range(2.5, 4.0);
        // The carrier is captured by reference so that its phase advances from sample to sample.
        s.event(2.0 + k * 7.5, len, s.rnd().range(-0.7, 0.7), 0.04, [&, len, f](double t) {
            double am = 0.5 + 0.5 * sine(std::fmod(t * 38, 1.0));
            return sine(carrier.step(f, kAmbienceRate)) * am * std::sin(M_PI * t / len);
        });
    }
    for (int k = 0; k < 4; ++k) creak(s, 1.5 + k * 6.1 + s.rnd().range(0, 1), s.rnd().range(-0.8, 0.8), 0.12);
    clank(s, 11.2, 310, -0.5, 0.06);
    clank(s, 20.3, 420, 0.6, 0.05);
    return s.finish(0.5f);
}

Audio marseille(Scene& s) {
    // waves: low noise in swells of five to the loop, and the wash as each breaks
    LoopNoise nl(s.frames(), Random(s.rnd().next()), true), nr(s.frames(), Random(s.rnd().next()));
    Svf wl, wr, wash;
    s.layer([&](size_t i, double& l, double& r) {
        double p = s.loopPhase(i);
        // Five waves in 24 seconds come 4.8 s apart, and squaring leaves longer lulls between
        // narrower crests. The offset of 2 radians makes the right side crest about 1.5 s before
        // the left.
        double wave = std::pow(0.5 + 0.5 * std::sin(kTwoPi * 5 * p), 2.0);
        double wave2 = std::pow(0.5 + 0.5 * std::sin(kTwoPi * 5 * p + 2.0), 2.0);
        wl.set(kAmbienceRate, 300 + 700 * wave, 0.7);
        wr.set(kAmbienceRate, 300 + 700 * wave2, 0.7);
        wash.set(kAmbienceRate, 3000, 0.6);
        double w = wash.band(nr.at(i)) * 0.15;
        l = wl.low(nl.at(i)) * (0.35 + wave) * 1.5 + w * wave;
        // Reading the same noise a third of the loop (8 s) further on gives the right side
        // different sound without another source; the index wraps inside LoopNoise.
        r = wr.low(nl.at(i + s.frames() / 3)) * (0.35 + wave2) * 1.5 + w * wave2;
    });
    for (int k = 0; k < 5; ++k) gull(s, 1.0 + k * 4.6 + s.rnd().range(0, 1.5), s.rnd().range(-0.9, 0.9), 0.1);
    // a ship's horn far off and halyards tapping a mast
    Phasor h1, h2;
    Svf horn(kAmbienceRate, 400, 1.5);
    s.event(13.0, 4.0, -0.3, 0.1, [&](double t) {
        // 1.498 is just short of a 3:2 fifth, so the shared overtones at 330 and 329.6 Hz beat
        // slowly.
        double v = saw(h1.step(110, kAmbienceRate), h1.dt) + saw(h2.step(110 * 1.498, kAmbienceRate), h2.dt) * 0.6;
        return horn.low(v) * std::min(1.0, t / 0.4) * std::min(1.0, (4.0 - t) / 1.2);
    });
    for (int k = 0; k < 7; ++k) clank(s, 0.7 + k * 3.3 + s.rnd().range(0, 0.5), s.rnd().range(900, 1400), 0.5, 0.03);
    return s.finish(0.5f);
}

Audio moscow(Scene& s) {
    // a transformer's hum, a generator's thrum and a thin cold wind
    Phasor hum[4];
    LoopNoise wind(s.frames(), Random(s.rnd().next()), true), wind2(s.frames(), Random(s.rnd().next()), true);
    Svf whistle, whistle2, gen(kAmbienceRate, 90, 0.7);
    s.layer([&](size_t i, double& l, double& r) {
        double p = s.loopPhase(i);
        double h = 0;
        for (int k = 0; k < 4; ++k) h += sine(hum[k].step(50.0 * (k + 1), kAmbienceRate)) / (k + 1.5);
        // Tripling the index plays the noise three times as fast and still ends on a whole number
        // of repeats.
        double thrum = gen.low(wind.at(i * 3)) * (0.7 + 0.3 * sine(std::fmod(s.seconds(i) * 12.5, 1.0)));
        whistle.set(kAmbienceRate, 900 + 400 * std::sin(kTwoPi * 2 * p), 9);
        whistle2.set(kAmbienceRate, 1300 + 300 * std::sin(kTwoPi * 3 * p + 1), 9);
        // The sides move against each other: at a gust of 1 the left whistle is at its fullest and
        // the right is down to 0.4.
        double gust = 0.5 + 0.5 * std::sin(kTwoPi * 4 * p);
        l = h * 0.05 + thrum * 0.9 + whistle.band(wind.at(i)) * 0.8 * gust + wind.at(i) * 0.04;
        r = h * 0.05 + thrum * 0.9 + whistle2.band(wind2.at(i)) * 0.8 * (1 - gust * 0.6) + wind2.at(i) * 0.04;
    });
    for (int k = 0; k < 5; ++k) clank(s, 1.3 + k * 4.8 + s.rnd().range(0, 1), s.rnd().range(120, 260), s.rnd().range(-0.8, 0.8), 0.07);
    // a far-off radio beacon
    Phasor beep;
    for (int k = 0; k < 3; ++k)
        s.event(5.0 + k * 8.0, 0.6, 0.8, 0.02, [&](double t) {
            // Three beeps of 0.1 s fit in the 0.6 s event, each shaped by half a sine so that it
            // starts and ends at zero.
            bool on = std::fmod(t, 0.2) < 0.1;
            return on ? sine(beep.step(1000, kAmbienceRate)) * std::sin(M_PI * std::fmod(t, 0.2) / 0.1) : 0.0;
        });
    return s.finish(0.5f);
}

Audio tokyo(Scene& s) {
    rumble(s, 220, 0.7, 2);
    // neon tubes: a buzzing mains hum that flickers now and then
    Phasor buzz;
    Svf buzzTone(kAmbienceRate, 1800, 1.0);
    s.layer([&](size_t i, double& l, double& r) {
        double p = s.loopPhase(i);
        // The product of the two sines, 11 and 3 cycles to the loop, makes an uneven flicker
        // between 0.6 and 1.0.
        double flicker = 0.8 + 0.2 * std::sin(kTwoPi * 11 * p) * std::sin(kTwoPi * 3 * p);
        double b = buzzTone.band(square(buzz.step(120, kAmbienceRate), buzz.dt, 0.2)) * 0.05 * flicker;
        l = b;
        r = b * 0.6;
    });
    for (int k = 0; k < 3; ++k) vehicle(s, 2.0 + k * 8.0 + s.rnd().range(0, 2), s.rnd().range(4, 5.5), 0.25, s.rnd().range(80, 140));
    // a crossing's chirping signal, and a train far off
    Phasor chirp;
    s.event(6.0, 5.0, -0.6, 0.05, [&](double t) {
        // Ten chirps, one each half second, rise from 2400 to 3800 Hz in 0.18 s.
        double u = std::fmod(t, 0.5);
        if (u > 0.18) return 0.0;
        double f = 2400 + 1400 * (u / 0.18);
        return sine(chirp.step(f, kAmbienceRate)) * std::sin(M_PI * u / 0.18);
    });
    Noise n(Random(s.rnd().next()));
    Svf rail(kAmbienceRate, 300, 0.8);
    s.passBy(14.0, 8.0, 0.35, true, [&](double t, double) {
        // Two decaying knocks repeat every 0.45 s, the second one falling 0.12 s ahead of the next
        // first one.
        double clack = std::exp(-std::fmod(t, 0.45) / 0.03) + std::exp(-std::fmod(t + 0.12, 0.45) / 0.03);
        return rail.low(n.white()) * (0.6 + 0.8 * clack);
    });
    return s.finish(0.5f);
}

}  // namespace

// Shares no changing state between calls, so the stages can be rendered on several threads at
// once. A stage outside 0 to 4 returns a default Audio.
Audio synthAmbience(int stage) {
    Scene scene(stage);
    switch (stage) {
    case 0: return london(scene);
    case 1: return arizona(scene);
    case 2: return marseille(scene);
    case 3: return moscow(scene);
    case 4: return tokyo(scene);
    }
    return Audio();
}

const char* ambienceFileName(int stage) {
    // The order must match the cases in synthAmbience. Raising kAmbienceCount needs a name here
    // and a case there, as an unlisted entry would be a null pointer.
    static const char* const names[kAmbienceCount] = {
        "data/sfx/ambience/ambience_london_lp.ogg", "data/sfx/ambience/ambience_arizona_lp.ogg",
        "data/sfx/ambience/ambience_marseille_lp.ogg", "data/sfx/ambience/ambience_moscow_lp.ogg",
        "data/sfx/ambience/ambience_tokyo_lp.ogg"};
    return stage >= 0 && stage < kAmbienceCount ? names[stage] : "";
}

}  // namespace ContentGen
