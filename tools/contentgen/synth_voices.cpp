/*
 * Synthesises the short mono effect sounds from noise, resonant filters and decaying sines, and
 * lists which file each voice number plays. Small generators such as pop, strike and bells each
 * render a buffer; larger sounds such as trick, crash and sting lay those buffers over one another
 * with mixInto and close with finished. effectFiles pairs a file name with a stored function, so
 * nothing is rendered until the caller runs that function. soundTableVoices renders nothing and
 * refers to the files by name alone, so a name changed in one list must change in the other.
 * Generators share no changing state, and their random sources are seeded from fixed labels and
 * numbers, so sounds can be made in any order.
 */
#include "synth_voices.h"

#include <algorithm>
#include <cmath>

#include "random.h"
#include "synth_core.h"

namespace ContentGen {

namespace {

using namespace Synth;

// Held as a double so that expressions such as 1 / R and double(i) / R stay in floating point;
// with the integer rate, 1 / R would be 0.
const double R = kEffectRate;

// A one-shot: `f(t)` sampled for `seconds`, its ends faded so it never clicks,
// peak-normalised.
template <class F>
Audio oneShot(double seconds, float peak, F&& f) {
    Audio a = monoAudio(seconds, kEffectRate);
    size_t n = a.samples.size();
    // The callbacks carry filter memory, oscillator phase and random state from one sample to the
    // next, so f must run exactly once per sample, in rising order.
    for (size_t i = 0; i < n; ++i) a.samples[i] = static_cast<float>(f(double(i) / R));
    // The offset goes before the fades: taken out afterwards, it would lift the faded ends away
    // from zero again.
    removeDc(a.samples, 1);
    // The closing fade grows with the sound: 6615 samples give 330 + 32 = 362. The added 32 keeps
    // a fade even when n / 20 rounds down to 0.
    for (size_t i = 0; i < n; ++i) a.samples[i] *= static_cast<float>(edgeFade(i, n, 16, n / 20 + 32));
    // Scaling comes last so that the peak holds for the finished samples. The gains inside a
    // callback therefore only set the balance between its parts; doubling all of them changes
    // nothing.
    normalise(a.samples, peak);
    return a;
}

// Adds b onto a from `at` seconds, rounded down to a sample (0.03 s gives 661). The target never
// grows, so whatever of b runs past its end is dropped. `at` must not be negative, because it
// becomes an unsigned index.
void mixInto(Audio& a, const Audio& b, double at, double gain) {
    size_t first = static_cast<size_t>(at * R);
    for (size_t i = 0; i < b.samples.size() && first + i < a.samples.size(); ++i)
        a.samples[first + i] += static_cast<float>(b.samples[i] * gain);
}

// Closing step for sounds built up in a buffer. The fade is needed even when the parts were faded
// already, because mixInto may have cut one off at the buffer's end, and the sum of several parts
// has a peak of its own to be scaled.
Audio finished(Audio a, float peak) {
    size_t n = a.samples.size();
    for (size_t i = 0; i < n; ++i) a.samples[i] *= static_cast<float>(edgeFade(i, n, 8, n / 20 + 32));
    normalise(a.samples, peak);
    return a;
}

// Resonant modes struck once: the ring of a deck, a rail, a bell.
struct Mode {
    // `decay` is the time in seconds after which the mode has fallen to 1/e of its gain, about 37
    // %.
    double hz, gain, decay;
};
// Returns the next sample of all modes together. `ph` needs at least one phasor per mode and must
// be kept by the caller between samples: the pitch advances with each call, while t only drives
// the decay. An empty mode list gives 0.
double modes(const std::vector<Mode>& ms, std::vector<Phasor>& ph, double t) {
    double v = 0;
    for (size_t k = 0; k < ms.size(); ++k) v += sine(ph[k].step(ms[k].hz, R)) * ms[k].gain * std::exp(-t / ms[k].decay);
    return v;
}

// ---- the board -------------------------------------------------------------------

// The tail snapping on the ground and the deck's knock.
Audio pop(double pitch, uint64_t seed) {
    Noise n{Random(seed)};
    Svf crack(R, 3200 * pitch, 1.2);
    // `pitch` scales the deck's modes along with the crack filter and the thump's starting pitch,
    // so a variant sounds like a smaller or larger board rather than a different mix.
    std::vector<Mode> deck = {{190 * pitch, 0.8, 0.05}, {430 * pitch, 0.5, 0.03}, {960 * pitch, 0.35, 0.018}, {2100 * pitch, 0.2, 0.01}};
    std::vector<Phasor> ph(deck.size());
    Phasor thump;
    return oneShot(0.3, 0.85, [&](double t) {
        double c = crack.band(n.white()) * percussive(t, 0.0004, 0.006) * 2.2;
        double knock = modes(deck, ph, t) * percussive(t, 0.0008, 1);
        // The thump sinks as it fades: at pitch 1 it starts at 95 Hz and would reach 83 Hz at the
        // end of the 0.3 s.
        double low = sine(thump.step(95 * pitch - 40 * t, R)) * percussive(t, 0.002, 0.04) * 0.6;
        return c + knock + low;
    });
}

// The board spinning through the air: noise swept by its turns.
Audio flip(double rotationsPerSecond, double centre, double seconds, uint64_t seed) {
    Noise n{Random(seed)};
    Svf bp;
    return oneShot(seconds, 0.7, [&](double t) {
        double u = t / seconds;
        // Goes from 1 to 0 and back once per rotation. It moves the filter between 0.8 and 1.3
        // times `centre` and the loudness between 0.35 and 1, so each turn is heard as brighter
        // and louder together.
        double turn = 0.5 + 0.5 * std::cos(kTwoPi * rotationsPerSecond * t);
        bp.set(R, centre * (0.8 + 0.5 * turn), 2.0);
        // The swell is over at u = 1 / 1.2, about 83 % of the length, and the min holds it at zero
        // from there instead of letting the sine go negative. A 0.45 s flip falls silent at 0.375
        // s.
        double swell = std::sin(M_PI * std::min(1.0, u * 1.2));
        return bp.band(n.white()) * (0.35 + 0.65 * turn) * swell;
    });
}

// Lays a spinning noise over a pop. `kind` is 0 for ollie, 1 for flip and 2 for spin, matching the
// order in trickName; variants 0 to 3 raise the pop's pitch from 0.9 to 1.11. The longest layer
// ends at 0.57 s, inside the 0.7 s buffer.
Audio trick(int kind, int variant) {
    uint64_t seed = Random::hash("trick") + kind * 16 + variant;
    double pitch = 0.9 + 0.07 * variant;
    Audio a = monoAudio(0.7, kEffectRate);
    mixInto(a, pop(pitch, seed), 0, 1.0);
    // The variant also sets the speed: 11, 14, 17 or 20 turns per second.
    if (kind == 1) mixInto(a, flip(11 + 3 * variant, 1400, 0.45, seed + 1), 0.03, 0.55);       // flips
    if (kind == 2) mixInto(a, flip(5 + variant, 800 + 150 * variant, 0.55, seed + 2), 0.02, 0.6);  // shove-its and spins
    if (kind == 0) mixInto(a, flip(2, 2200, 0.3, seed + 3), 0.02, 0.25);                        // ollie: the air
    return finished(a, 0.85f);
}

// ---- grinds --------------------------------------------------------------------------

struct Material {
    // Becomes part of the file names through grindName, so changing it renames that material's
    // files.
    const char* name;
    double scrapeHz, scrapeQ;  // the contact noise
    double ringHz;             // the object's lowest ring, 0 for none
    double ring;               // how much it rings
    double grit;               // rough grains in the scrape
};
// The position in this table is the material number. It picks the seeds and the block of voice
// numbers in soundTableVoices, so reordering rows changes which material a voice plays. Rows
// without a ring have both ringHz and ring at 0.
const Material kMaterials[9] = {
    {"concrete", 2300, 0.7, 0, 0.0, 1.0},  {"metal", 3000, 1.5, 620, 0.7, 0.3}, {"wood", 1100, 0.9, 210, 0.25, 0.5},
    {"steel", 3600, 2.0, 880, 0.9, 0.2},   {"plastic", 1700, 1.2, 420, 0.2, 0.3}, {"stone", 1900, 0.8, 0, 0.0, 0.8},
    {"pipe", 2600, 1.6, 340, 1.0, 0.25},   {"chain", 2900, 1.0, 1250, 0.5, 0.7}, {"glass", 4200, 2.5, 1500, 0.8, 0.1},
};

// Builds five partials above the lowest ring, at uneven ratios so that they sound like struck
// metal or wood rather than a musical note. Higher ones are weaker and die sooner: metal at scale
// 1 has its second at 620 * 2.41 = 1494 Hz, with gain 0.5 and decay 0.3 s. The list is empty for a
// material that does not ring, and callers rely on that giving silence.
std::vector<Mode> materialModes(const Material& m, double scale) {
    static const double ratios[5] = {1.0, 2.41, 3.93, 5.82, 8.11};
    std::vector<Mode> ms;
    if (m.ringHz <= 0) return ms;
    for (int k = 0; k < 5; ++k) ms.push_back({m.ringHz * ratios[k] * scale, 1.0 / (k + 1), 0.6 / (k + 1)});
    return ms;
}

// A steady grind: scraping noise, grit, and the rail ringing with it.
Audio grindLoop(int material, int type) {
    const Material& m = kMaterials[material];
    // Types run from 0 to 3, so steps of 8 per material keep the seeds apart. The grains draw from
    // a second generator, which lets their rate change without altering the noise itself.
    Noise n{Random(Random::hash("grind") + material * 8 + type)};
    Random rnd(Random::hash("grind grains") + material * 8 + type);
    // 0 on the trucks, 1 on one truck, 2 and 3 on the deck (darker, softer)
    double bright = type == 0 ? 1.0 : type == 1 ? 1.2 : type == 2 ? 0.6 : 0.7;
    Svf scrape(R, m.scrapeHz * bright, m.scrapeQ), body(R, 400 * bright, 0.8), rough(R, 25, 0.7);
    std::vector<Svf> rings;
    // Only the mode frequencies are used here. Narrow filters at those pitches are fed by the
    // scrape noise, so the ring lasts as long as the grind does instead of dying away like a
    // strike.
    for (const Mode& md : materialModes(m, 1.0)) rings.push_back(Svf(R, md.hz, 40));
    double grain = 0;
    return oneShot(5.0, 0.7, [&](double t) {
        double w = n.white();
        double wobble = 0.7 + 0.3 * std::sin(kTwoPi * (type == 3 ? 5.0 : 2.3) * t) + rough.low(w) * 3;
        // Starts a grain at random, for concrete about 0.004 * 22050 = 88 times a second. The
        // factor below halves it roughly every 46 samples, or 2 ms. Since `grit` also scales the
        // grain's level, a rougher material gets both more grains and louder ones.
        if (rnd.unit() < 0.004 * m.grit) grain = 1.0;
        grain *= 0.985;
        double g = grain * w * m.grit;
        double s = scrape.band(w) * 1.2 + body.band(w) * (type >= 2 ? 0.8 : 0.3) + g * 0.8;
        double ring = 0;
        for (Svf& f : rings) ring += f.band(w) * 0.5;
        return (s + ring * m.ring * (type >= 2 ? 0.4 : 1.0)) * wobble * std::min(1.0, t / 0.03);
    });
}

// The rail or ledge struck: lock-in, kinks and the way off.
Audio strike(int material, double pitch, double scrapeLength, double weight, uint64_t seed) {
    const Material& m = kMaterials[material];
    Noise n{Random(seed)};
    std::vector<Mode> ms = materialModes(m, pitch);
    std::vector<Phasor> ph(ms.size());
    Svf scrape(R, m.scrapeHz * pitch, m.scrapeQ), thud(R, 180, 0.8);
    Phasor low;
    // The length leaves room for the scrape and the ring: a metal strike with a 0.15 s scrape
    // lasts 0.25 + 0.15 + 0.28 = 0.68 s.
    return oneShot(0.25 + scrapeLength + 0.4 * m.ring, 0.85, [&](double t) {
        double w = n.white();
        double hit = modes(ms, ph, t) * m.ring * percussive(t, 0.0005, 1);
        double knock = thud.low(w) * percussive(t, 0.001, 0.03) * weight * 4 + sine(low.step(120 * pitch, R)) * percussive(t, 0.001, 0.03) * weight;
        double s = scrapeLength > 0 ? scrape.band(w) * percussive(t, 0.004, scrapeLength / 2) : 0;
        // Gives materials without a ring a sharp edge in its place. lastBand takes no input and
        // depends on the scrape filter having been fed on the line above, so the order matters and
        // scrapeLength has to be above 0 for such materials.
        double crack = m.ring <= 0 ? scrape.lastBand() * percussive(t, 0.0005, 0.01) * 2 : 0;
        return hit + knock + s + crack;
    });
}

// A pop with the material's strike under it, both starting at once. The longest strike, for a ring
// of 1, lasts 0.7 s and so fits the 0.8 s buffer.
Audio popOut(int material, int variant) {
    Audio a = monoAudio(0.8, kEffectRate);
    mixInto(a, pop(1.0 + 0.06 * variant, Random::hash("popout") + material * 2 + variant), 0, 0.9);
    mixInto(a, strike(material, 1.1 + 0.1 * variant, 0.05, 0.3, Random::hash("popout ring") + material * 2 + variant), 0, 0.5);
    return finished(a, 0.85f);
}

// ---- rolling, pushing, steps ------------------------------------------------------------

// Wheels on the stage's ground. The game pitches it with the skater's speed.
Audio rolling(int stage) {
    Noise n{Random(Random::hash("rolling") + stage)};
    Random rnd(Random::hash("rolling joints") + stage);
    // Seconds between joints, indexed by stage like the tables below, so `stage` must be 0 to 4.
    // An entry of 0 means the ground has no joints and is tested for before use.
    static const double jointEvery[5] = {0.5, 0.0, 0.32, 0.8, 0.6};   // pavement, gravel, planks, slabs, tiles
    static const double jointGain[5] = {0.9, 0.0, 1.2, 0.8, 0.35};
    static const double rumbleHz[5] = {260, 420, 200, 240, 320};
    static const double gritAmount[5] = {0.2, 1.0, 0.1, 0.15, 0.0};
    Svf rumble(R, rumbleHz[stage], 0.7), whirr(R, 620 + 40 * stage, 8), hiss(R, 2500, 0.6), plank(R, 160, 3), grit(R, 1800, 0.9);
    // jointAge starts at a full second, long past the click's decay, so that no click sounds
    // before the first joint at 0.3 s.
    double nextJoint = 0.3, jointAge = 1, grain = 0;
    return oneShot(15.0, 0.6, [&](double t) {
        double w = n.white();
        double v = rumble.low(w) * 2.2 + whirr.band(w) * 0.12 * (0.7 + 0.3 * std::sin(kTwoPi * 3.1 * t)) + hiss.band(w) * 0.08;
        if (jointEvery[stage] > 0 && t >= nextJoint) {
            jointAge = 0;
            // The gap varies by 15 % either way, 0.425 to 0.575 s on pavement. It is added to the
            // planned time rather than to t, so rounding to samples does not build up.
            nextJoint += jointEvery[stage] * (0.85 + 0.3 * rnd.unit());
        }
        jointAge += 1 / R;
        // each joint clicks twice: front wheels, then back wheels
        double click = percussive(jointAge, 0.0008, 0.012) + 0.8 * percussive(jointAge - 0.07, 0.0008, 0.012);
        v += (stage == 2 ? plank.band(w) * 2.5 : w * 0.6) * click * jointGain[stage];
        // On gravel this starts about 220 grains a second, each halving in about 1 ms; on tiles
        // the amount is 0 and none start.
        if (rnd.unit() < 0.01 * gritAmount[stage]) grain = 1;
        grain *= 0.97;
        v += grit.band(w) * grain * gritAmount[stage] * 1.5;
        return v * std::min(1.0, t / 0.15);
    });
}

Audio push(int variant) {
    Noise n{Random(Random::hash("push") + variant)};
    Svf shoe(R, 1800 + 250 * variant, 0.8), low(R, 200, 0.7);
    double length = 0.32 + 0.03 * variant;
    return oneShot(length + 0.1, 0.6, [&](double t) {
        double u = t / length;
        // The power moves the peak of the scuff forward to about 31 % of the length, a quick push
        // with a longer drag. Past u = 1 the sine would turn negative, hence the cut to 0.
        double scuff = u < 1 ? std::sin(M_PI * std::pow(u, 0.6)) : 0;
        double w = n.white();
        return shoe.band(w) * scuff + low.low(w) * percussive(t - length * 0.2, 0.005, 0.05) * 2;
    });
}

Audio footstep(int variant) {
    Noise n{Random(Random::hash("step") + variant)};
    Svf heel(R, 260 + 30 * variant, 0.9), sole(R, 3000 + 300 * variant, 0.9);
    return oneShot(0.18, 0.55, [&](double t) {
        double w = n.white();
        // The sole follows the heel by 10 ms, so the step is heard as two contacts.
        return heel.low(w) * percussive(t, 0.002, 0.025) * 4 + sole.band(w) * percussive(t - 0.01, 0.004, 0.03) * 0.6;
    });
}

// ---- landings, slams, crashes --------------------------------------------------------------

// Four wheels and the deck meeting the ground; `crisp` sharpens the snap.
Audio landing(double crisp, double weight, double scrapeSeconds, uint64_t seed) {
    Noise n{Random(seed)};
    // `crisp` scales only the two upper modes, so a dull landing keeps its body and loses its
    // edge.
    std::vector<Mode> deck = {{170, 0.8, 0.06}, {390, 0.5, 0.035}, {880, 0.3 * crisp, 0.02}, {1900, 0.2 * crisp, 0.012}};
    std::vector<Phasor> ph(deck.size());
    Phasor low;
    Svf snap(R, 2600, 1.0), scrape(R, 2200, 0.8), thud(R, 220, 0.7);
    // A crisp landing brings both axles down closer together: 24 ms apart at 0.5, 7.5 ms at 1.6.
    // `crisp` must not be 0.
    double spread = 0.012 / crisp;  // back wheels after the front ones
    return oneShot(0.45 + scrapeSeconds, 0.9, [&](double t) {
        double w = n.white();
        double hit = percussive(t, 0.001, 0.05) + 0.8 * percussive(t - spread, 0.001, 0.05);
        double v = thud.low(w) * hit * 3 * weight + sine(low.step(70 - 20 * t, R)) * percussive(t, 0.002, 0.07) * weight;
        v += modes(deck, ph, t) * percussive(t, 0.0008, 1) * 0.8;
        v += snap.band(w) * percussive(t, 0.0005, 0.008) * crisp;
        // Skipped for a length of 0, which would otherwise hand the envelope a decay time of 0.
        if (scrapeSeconds > 0) v += scrape.band(w) * percussive(t - 0.03, 0.02, scrapeSeconds / 2.5) * 0.7;
        return v;
    });
}

// The board bouncing away: knocks, each softer and sooner.
Audio clatter(int bounces, uint64_t seed) {
    Random rnd(seed);
    Audio a = monoAudio(1.2, kEffectRate);
    // Bounces start at 0, 0.22, 0.374 and 0.482 s, with gains 1, 0.65, 0.42 and 0.27. As the gaps
    // shrink by a fixed factor, the start times stay below 0.22 / 0.3 = 0.73 s however many
    // bounces are asked for, so every 0.3 s pop fits the buffer.
    double t = 0, gap = 0.22, gain = 1;
    for (int k = 0; k < bounces; ++k) {
        mixInto(a, pop(rnd.range(0.8, 1.2), seed + k), t, gain);
        t += gap;
        gap *= 0.7;
        gain *= 0.65;
    }
    return finished(a, 0.8f);
}

// A grunt: a falling voice through a vowel's formants.
Audio grunt(double pitch, int vowel, uint64_t seed) {
    static const double formants[4][3] = {{400, 800, 2600}, {600, 1000, 2500}, {700, 1200, 2600}, {350, 600, 2400}};  // oh uh ah oo
    Noise n{Random(seed)};
    // Vowel numbers wrap round after four, so callers can pass a running variant number.
    const double* fm = formants[vowel % 4];
    Svf f1(R, fm[0], 6), f2(R, fm[1], 8), f3(R, fm[2], 10);
    Phasor glottis;
    double length = 0.32 + 0.06 * (vowel % 2);
    return oneShot(length + 0.05, 0.75, [&](double t) {
        double u = t / length;
        // The voice drops from 1.25 to 0.8 times `pitch`, 150 to 96 Hz for a pitch of 120, with a
        // 2 % tremble at 7 Hz.
        double f = pitch * (1.25 - 0.45 * u) * (1 + 0.02 * std::sin(kTwoPi * 7 * t));
        // Breath noise grows over the last 40 % of the grunt, from 0.15 to 0.35, as if the air
        // were running out.
        double src = saw(glottis.step(f, R), glottis.dt) + n.white() * (0.15 + 0.5 * std::max(0.0, u - 0.6));
        double v = f1.band(src) + 0.6 * f2.band(src) + 0.2 * f3.band(src);
        return v * adsr(t, length * 0.6, 0.012, 0.1, 0.7, length * 0.25);
    });
}

Audio impact(int variant) {
    Noise n{Random(Random::hash("impact") + variant)};
    Svf body(R, 180 + 40 * variant, 0.8), slap(R, 1200, 0.7);
    Phasor low;
    return oneShot(0.5, 0.9, [&](double t) {
        double w = n.white();
        return body.low(w) * percussive(t, 0.002, 0.08) * 5 + sine(low.step(75 - 35 * t, R)) * percussive(t, 0.002, 0.12) * 0.9 +
               slap.band(w) * percussive(t, 0.001, 0.015) * 0.8;
    });
}

Audio crash(int variant) {
    uint64_t seed = Random::hash("crash") + variant;
    Audio a = monoAudio(1.4, kEffectRate);
    // impact seeds itself from its variant alone, so a crash contains the same hit as the impact
    // file of that number, and the fifth crash reuses the first.
    mixInto(a, impact(variant % 4), 0, 1.0);
    // For the last variant this layer runs to 1.5 s and is cut at the buffer's 1.4 s; the fade in
    // finished smooths the cut.
    mixInto(a, landing(0.6, 0.6, 0.6 + 0.1 * variant, seed), 0.05, 0.6);
    mixInto(a, clatter(3 + variant % 2, seed + 9), 0.12, 0.5);
    return finished(a, 0.9f);
}

Audio whoosh(double seconds, double fromHz, double toHz, uint64_t seed) {
    Noise n{Random(seed)};
    Svf bp;
    return oneShot(seconds, 0.6, [&](double t) {
        double u = t / seconds;
        // The filter moves in a straight line from one frequency to the other, so a toHz below
        // fromHz gives a falling whoosh.
        bp.set(R, fromHz + (toHz - fromHz) * u, 1.3);
        // u has to stay between 0 and 1: past 1 the sine is negative, and pow with an exponent of
        // 1.5 would return NaN.
        return bp.band(n.white()) * std::pow(std::sin(M_PI * u), 1.5);
    });
}

// ---- the crowd ---------------------------------------------------------------------------

// A cheer: many voices on vowels, hands clapping, a whistle or two.
Audio crowd() {
    Random rnd("crowd");
    // The noise seed is the first draw from rnd, and everything below draws from the same
    // sequence. Adding, removing or moving a draw changes all that follows it.
    Noise n{Random(rnd.next())};
    const double seconds = 8.0;
    Audio a = monoAudio(seconds, kEffectRate);
    static const double formants[4][2] = {{700, 1200}, {500, 900}, {300, 2300}, {600, 1700}};
    for (int v = 0; v < 28; ++v) {
        double start = rnd.range(0, 0.6), length = rnd.range(2.0, 6.5);
        double pitch = rnd.range(110, 320);
        const double* fm = formants[rnd.between(0, 3)];
        Svf f1(R, fm[0], 5), f2(R, fm[1], 7);
        Phasor g;
        double rise = rnd.range(0.1, 0.4);
        size_t first = static_cast<size_t>(start * R), len = static_cast<size_t>(length * R);
        for (size_t i = 0; i < len && first + i < a.samples.size(); ++i) {
            double t = double(i) / R;
            // Each voice rises by up to 15 % at a quarter of its length and is back at its own
            // pitch by the middle. Adding v to the vibrato's phase keeps the voices from wavering
            // in step.
            double f = pitch * (1 + 0.15 * std::sin(M_PI * std::min(1.0, t / length * 2))) * (1 + 0.01 * std::sin(kTwoPi * 5 * t + v));
            double src = saw(g.step(f, R), g.dt) * 0.6 + n.white() * 0.5;
            double env = std::min(1.0, t / rise) * std::min(1.0, (length - t) / 1.2);
            a.samples[first + i] += static_cast<float>((f1.band(src) + 0.5 * f2.band(src)) * env * 0.3);
        }
    }
    Svf clapBand(R, 1500, 1.0);
    double clap = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        double t = double(i) / R;
        // The chance of a clap climbs over the first 0.5 s and thins out over the last 3 s. At its
        // height, 0.004 per sample is about 88 claps a second.
        double density = 0.004 * std::min(1.0, t / 0.5) * std::min(1.0, (seconds - t) / 3.0);
        // A new clap replaces the level of the last one instead of adding to it, so dense clapping
        // cannot pile up. The level halves in about 86 samples, 4 ms.
        if (rnd.unit() < density) clap = rnd.range(0.5, 1.0);
        clap *= 0.992;
        a.samples[i] += static_cast<float>(clapBand.band(n.white()) * clap * 0.9);
    }
    for (int w = 0; w < 2; ++w) {
        Phasor ph;
        double start = 0.5 + w * 1.7, base = rnd.range(1800, 2400);
        size_t first = static_cast<size_t>(start * R), len = static_cast<size_t>(0.9 * R);
        // There is no bounds check here: the whistles start at 0.5 and 2.2 s and last 0.9 s, well
        // inside the 8 s buffer. A later start or a shorter buffer would need one.
        for (size_t i = 0; i < len; ++i) {
            double t = double(i) / R;
            // The whistle bends up by 30 % and back within 0.35 s, then drops to 0.85 of its base
            // at 0.5 s.
            double f = base * (1 + 0.3 * std::sin(M_PI * std::min(1.0, t / 0.35))) * (t > 0.5 ? 0.85 : 1.0);
            a.samples[first + i] += static_cast<float>(sine(ph.step(f, R)) * std::sin(M_PI * t / 0.9) * 0.12);
        }
    }
    return finished(a, 0.75f);
}

// ---- the interface and stings --------------------------------------------------------------

// Bell-like notes (midi numbers) one after another.
Audio bells(const std::vector<double>& notes, double step, double ring, double brightness, float peak = 0.6f) {
    // The extra 2.5 * ring lets the last note's fundamental fall to about 8 % before the end. Four
    // notes at a step of 0.09 with a ring of 0.25 make 0.985 s.
    double seconds = step * notes.size() + ring * 2.5;
    Audio a = monoAudio(seconds, kEffectRate);
    for (size_t k = 0; k < notes.size(); ++k) {
        double f = midiHz(notes[k]);
        // `brightness` scales everything above the fundamental. The last two ratios are not whole
        // numbers, which gives the metallic colour, and higher partials fade sooner.
        std::vector<Mode> ms = {{f, 1.0, ring}, {f * 2.0, 0.5 * brightness, ring * 0.5}, {f * 3.0, 0.25 * brightness, ring * 0.3},
                                {f * 4.16, 0.2 * brightness, ring * 0.2}, {f * 5.43, 0.12 * brightness, ring * 0.12}};
        std::vector<Phasor> ph(ms.size());
        size_t first = static_cast<size_t>(k * step * R);
        // Each note rings on to the end of the buffer under the later ones, so it needs modes and
        // phasors of its own.
        for (size_t i = first; i < a.samples.size(); ++i) {
            double t = double(i - first) / R;
            a.samples[i] += static_cast<float>(modes(ms, ph, t) * std::min(1.0, t / 0.002));
        }
    }
    return finished(a, peak);
}

// A warm chord swelling under a sting.
Audio pad(const std::vector<double>& notes, double seconds) {
    // Two phasors per note, at 2k and 2k + 1, for saws tuned 0.3 % below and above it. Their slow
    // beating gives the warmth: a 440 Hz note beats about 2.6 times a second.
    std::vector<Phasor> ph(notes.size() * 2);
    Svf lp(R, 1800, 0.7);
    return oneShot(seconds, 0.6, [&](double t) {
        double v = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            double f = midiHz(notes[k]);
            v += saw(ph[2 * k].step(f * 0.997, R), ph[2 * k].dt) + saw(ph[2 * k + 1].step(f * 1.003, R), ph[2 * k + 1].dt);
        }
        return lp.low(v) * adsr(t, seconds * 0.5, 0.04, 0.3, 0.7, seconds * 0.2);
    });
}

Audio sting(const std::vector<double>& arpeggio, double step, const std::vector<double>& chord, double seconds) {
    Audio a = monoAudio(seconds, kEffectRate);
    mixInto(a, bells(arpeggio, step, 0.35, 0.7), 0, 0.8);
    // The pad enters halfway through the arpeggio. Four notes at 0.08 in a 1.4 s sting put it at
    // 0.16 s with a length of 1.08 s, ending at 1.24 s. `seconds` must exceed the arpeggio's own
    // length, or the pad has no length left.
    mixInto(a, pad(chord, seconds - arpeggio.size() * step), arpeggio.size() * step * 0.5, 0.5);
    return finished(a, 0.7f);
}

// A short tick: a tap of noise and a tone.
Audio click(double hz, double seconds, double tap, uint64_t seed) {
    Noise n{Random(seed)};
    Svf bp(R, hz * 2, 1.5);
    Phasor ph;
    return oneShot(seconds, 0.5, [&](double t) {
        // The tone starts 30 % sharp and settles within a few milliseconds, which makes it read as
        // a tap.
        return sine(ph.step(hz * (1 + 0.3 * std::exp(-t / 0.004)), R)) * percussive(t, 0.0008, seconds / 5) +
               bp.band(n.white()) * percussive(t, 0.0003, 0.003) * tap;
    });
}

// A tone gliding from one pitch to another (interface confirmations).
Audio glide(double fromMidi, double toMidi, double seconds, double hold) {
    Phasor ph, ph2;
    return oneShot(seconds, 0.5, [&](double t) {
        double u = std::min(1.0, t / hold);
        // Eases from one note to the other over `hold` seconds, then stays there. The curve works
        // on midi numbers, so the glide is even in musical steps: 76 to 88 passes 82 halfway.
        // `hold` must not be 0.
        double f = midiHz(fromMidi + (toMidi - fromMidi) * u * u * (3 - 2 * u));
        return (sine(ph.step(f, R)) + 0.3 * triangle(ph2.step(2 * f, R))) * percussive(t, 0.003, seconds / 3.5);
    });
}

Audio coin(double midi) {
    Phasor ph;
    return oneShot(0.35, 0.5, [&](double t) {
        // Jumps up five semitones after 60 ms. One phasor runs through both notes, so the wave has
        // no break at the jump.
        double f = midiHz(t < 0.06 ? midi : midi + 5);
        return square(ph.step(f, R), ph.dt, 0.5) * 0.5 * percussive(t, 0.002, 0.1);
    });
}

// Used by both the file list and the sound table, which keeps their names in step. Variants count
// from 0 but names from 1: kind 1, variant 0 is "trick_flip1".
std::string trickName(int kind, int variant) {
    static const char* const kinds[3] = {"ollie", "flip", "spin"};
    return std::string("trick_") + kinds[kind] + std::to_string(variant + 1);
}

// Like trickName, the common source of names for both lists: material 1, "loop", 0 gives
// "grind_metal_loop1".
std::string grindName(int m, const char* what, int k) {
    return std::string("grind_") + kMaterials[m].name + "_" + what + std::to_string(k + 1);
}

}  // namespace

std::vector<EffectFile> effectFiles() {
    std::vector<EffectFile> files;
    // The stored functions run after the loops, and perhaps after effectFiles itself, have ended.
    // They must therefore capture loop variables by value.
    auto add = [&](std::string name, std::function<Audio()> make) { files.push_back({std::move(name), std::move(make)}); };

    for (int kind = 0; kind < 3; ++kind)
        for (int v = 0; v < 4; ++v) add(trickName(kind, v), [kind, v] { return trick(kind, v); });
    add("volume_preview", [] { return bells({72, 76, 79, 84}, 0.09, 0.25, 0.5); });
    for (int m = 0; m < 9; ++m) {
        for (int t = 0; t < 4; ++t) add(grindName(m, "loop", t), [m, t] { return grindLoop(m, t); });
        for (int k = 0; k < 2; ++k) {
            // Each material has 16 seeds to itself. With k of 0 or 1, the exits use offsets 0 and
            // 1, the kinks 4 and 5, and the lock-ins 8 and 9, so no two strikes share their noise.
            uint64_t s = Random::hash("grind strike") + m * 16 + k;
            add(grindName(m, "exit", k), [m, k, s] { return strike(m, 0.9 + 0.1 * k, 0.15, 0.5, s); });
            add(grindName(m, "popout", k), [m, k] { return popOut(m, k); });
            add(grindName(m, "kink", k), [m, k, s] { return strike(m, 1.15 + 0.1 * k, 0.04, 0.7, s + 4); });
            add(grindName(m, "start", k), [m, k, s] { return strike(m, 1.0 - 0.05 * k, 0.1, 1.0, s + 8); });
        }
    }
    add("crowd_cheer", [] { return crowd(); });
    for (int s = 0; s < 5; ++s) add("rolling_stage" + std::to_string(s), [s] { return rolling(s); });
    for (int v = 0; v < 6; ++v) add("push" + std::to_string(v + 1), [v] { return push(v); });
    for (int v = 0; v < 6; ++v) add("footstep" + std::to_string(v + 1), [v] { return footstep(v); });
    add("grind_lock", [] { return bells({91, 98}, 0.03, 0.3, 0.8, 0.5f); });
    add("land_clatter", [] { return clatter(4, Random::hash("land clatter")); });
    add("jump_on", [] { return landing(1.2, 0.3, 0, Random::hash("jump on")); });
    add("land_normal1", [] { return landing(1.0, 0.8, 0.0, Random::hash("land normal 1")); });
    add("land_normal2", [] { return landing(0.9, 0.9, 0.05, Random::hash("land normal 2")); });
    for (int v = 0; v < 3; ++v)
        add("land_perfect" + std::to_string(v + 1), [v] { return landing(1.6 + 0.2 * v, 0.7, 0, Random::hash("land perfect") + v); });
    add("land_sketchy", [] { return landing(0.8, 0.9, 0.35, Random::hash("land sketchy")); });
    add("land_sloppy", [] { return landing(0.5, 1.2, 0.7, Random::hash("land sloppy")); });
    add("drop_off", [] { return whoosh(0.3, 1400, 500, Random::hash("drop off")); });
    for (int v = 0; v < 4; ++v) add("impact" + std::to_string(v + 1), [v] { return impact(v); });
    add("bail", [] {
        Audio a = monoAudio(1.2, kEffectRate);
        mixInto(a, whoosh(0.4, 600, 1500, Random::hash("bail")), 0, 0.6);
        // The clatter's buffer would run to 1.4 s, but its last pop ends just before 1 s, so
        // cutting at 1.2 s loses only silence.
        mixInto(a, clatter(4, Random::hash("bail clatter")), 0.2, 0.9);
        return finished(a, 0.8f);
    });
    // Static, so the stored functions can still read it after effectFiles has returned. Its length
    // must match the loop below.
    static const double slamPitch[7] = {120, 135, 105, 150, 125, 95, 140};
    for (int v = 0; v < 7; ++v)
        add("slam" + std::to_string(v + 1), [v] { return grunt(slamPitch[v], v, Random::hash("slam") + v); });
    for (int v = 0; v < 5; ++v) add("crash" + std::to_string(v + 1), [v] { return crash(v); });
    add("challenge_complete", [] { return sting({72, 76, 79, 84}, 0.08, {60, 64, 67, 72}, 1.4); });
    add("challenge_complete2", [] { return sting({79, 84, 88}, 0.07, {65, 69, 72, 77}, 1.6); });
    add("pickup", [] { return coin(83); });
    add("end_screen", [] { return sting({67, 72, 76, 79, 84}, 0.12, {60, 67, 72, 76}, 2.2); });
    add("bonus_on", [] { return bells({76, 81, 85, 88, 93}, 0.045, 0.3, 0.9); });
    add("bonus_off", [] { return bells({88, 81, 76}, 0.06, 0.25, 0.6); });
    add("pause", [] { return bells({79, 72}, 0.08, 0.3, 0.4, 0.5f); });
    add("daily_leave", [] { return bells({74, 70, 65}, 0.11, 0.35, 0.5); });
    add("daily_start", [] { return sting({69, 76, 81}, 0.1, {57, 64, 69, 73}, 1.5); });
    add("daily_run", [] { return glide(76, 88, 0.4, 0.08); });
    add("click_play", [] { return glide(72, 84, 0.25, 0.05); });
    add("page_turn", [] { return whoosh(0.22, 1500, 4000, Random::hash("page turn")); });
    add("click", [] { return click(1800, 0.06, 0.7, Random::hash("click")); });
    add("click_alt", [] { return click(1100, 0.08, 1.0, Random::hash("click alt")); });
    add("click_quit", [] { return glide(76, 64, 0.3, 0.12); });
    add("blip", [] { return click(1400, 0.1, 0.3, Random::hash("blip")); });
    return files;
}

// Fills the whole table with the default entry, then overwrites the voices in use. Neither the
// index nor the file name is checked, so numbers must stay below kVoiceCount and names must match
// effectFiles exactly. Files may repeat: voices 0 and 12 both play "trick_ollie1".
std::vector<VoiceLine> soundTableVoices() {
    // Voices the game never starts keep a soft blip, so that every line plays.
    std::vector<VoiceLine> voices(kVoiceCount, VoiceLine{"blip", "spare"});
    auto set = [&](int v, const std::string& file, const std::string& what) { voices[v] = {file, what}; };
    // Voices first .. last in turn over files base + "1" .. base + takes.
    auto takes = [&](int first, int last, const std::string& base, int count, const std::string& what) {
        // Wraps round when there are more voices than files: for slams, voice 185 plays "slam7",
        // 186 is back at "slam1" and 191 ends on "slam6". `count` must not exceed the number of
        // files made under that base name.
        for (int v = first; v <= last; ++v) set(v, base + std::to_string((v - first) % count + 1), what);
    };
    // tricks: ollies, flips and spins in turn, four takes of each
    for (int t = 0; t < 24; ++t) set(t, trickName(t % 3, (t / 3) % 4), "trick");
    set(24, "volume_preview", "effect volume preview");
    // per material a block of 13: loops by grind type, then two takes each of
    // the way off, the pop-out, the kink and the lock-in; the 13th is spare
    for (int m = 0; m < 9; ++m) {
        // Metal, material 1, starts at 38: loops 38 to 41, exits from 42, pop-outs from 44, kinks
        // from 46, lock-ins from 48. The last block starts at 129 and fills up to 140; its
        // thirteenth number, 141, goes to the crowd below.
        int b = 25 + 13 * m;
        std::string what = std::string("grind ") + kMaterials[m].name;
        for (int t = 0; t < 4; ++t) set(b + t, grindName(m, "loop", t), what + ", grind type " + std::to_string(t));
        int slot = b + 4;
        for (const char* part : {"exit", "popout", "kink", "start"})
            for (int k = 0; k < 2; ++k) set(slot++, grindName(m, part, k), what + " " + part);
    }
    set(141, "crowd_cheer", "crowd");
    for (int s = 0; s < 5; ++s) set(142 + s, "rolling_stage" + std::to_string(s), "rolling, stage " + std::to_string(s));
    set(147, "rolling_stage0", "spare rolling");
    takes(148, 153, "push", 6, "push");
    takes(154, 159, "footstep", 6, "footstep");
    set(160, "grind_lock", "grind lock, perfect landing");
    set(161, "land_clatter", "sloppy landing, second sound");
    set(162, "jump_on", "jump on");
    set(165, "land_normal1", "sick or normal landing");
    set(166, "land_normal2", "sick or normal landing");
    takes(167, 169, "land_perfect", 3, "perfect landing");
    set(170, "land_sketchy", "sketchy landing");
    set(171, "land_sloppy", "sloppy landing");
    set(172, "jump_on", "jump on");
    set(173, "drop_off", "drop off");
    takes(174, 177, "impact", 4, "impact");
    set(178, "bail", "bail");
    takes(179, 191, "slam", 7, "slam");
    set(192, "challenge_complete", "challenge complete");
    set(193, "challenge_complete2", "challenge complete, second");
    set(194, "pickup", "pick-up");
    set(196, "end_screen", "end screen");
    set(197, "bonus_on", "hidden bonus, switch on");
    set(198, "bonus_off", "switch off");
    set(200, "pause", "pause");
    set(204, "daily_leave", "daily: leave attempt");
    set(205, "daily_start", "daily: attempt starts");
    set(210, "click_play", "play button");
    set(211, "page_turn", "stage page turn");
    set(214, "click", "button click");
    set(215, "click_alt", "button click, alternative");
    takes(216, 230, "crash", 5, "crash");
    set(231, "daily_run", "daily: run starts");
    set(244, "click_quit", "quit button");
    // Numbers not set above, such as 163, 164 and 195, still hold the default entry, so the table
    // has no gaps.
    return voices;
}

}  // namespace ContentGen
