/*
 * Renders a looping piece of music from a row of style settings, working in sixteenth steps, bars
 * and four-bar sections. A Track first plans its sections and buffer lengths and draws two melody
 * phrases. Rendering then adds notes to separate drum, bass, harmony and lead buses, lets the
 * kicks duck the bass and harmony, applies echo and reverb, and masters the sum. Chords, bass and
 * melody take their harmony from the same bar-to-degree lookup, which keeps them in agreement. A
 * single random generator feeds the phrases, noise and accents in turn, so reordering calls that
 * draw from it changes the sound of what follows.
 */
#include "synth_music.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "random.h"
#include "synth_core.h"

namespace ContentGen {

namespace {

using namespace Synth;

// Besides selecting the drum and bass patterns, the groove decides which steps swing, how deeply
// kicks duck the other buses, and how far the kick drum's pitch falls.
enum Groove { HOUSE, BOOMBAP, ROCK, PUNK, BREAKS, HALFTIME, DISCO, SHUFFLE, DRIVE };
enum BassKind { BASS_SUB, BASS_ACID, BASS_PLUCK, BASS_PULSE };
enum ChordKind { CHORD_PAD, CHORD_EPIANO, CHORD_STABS, CHORD_ORGAN, CHORD_POWER };
enum LeadKind { LEAD_SQUARE, LEAD_SAW, LEAD_PLUCK, LEAD_BELL, LEAD_FLUTE };

struct Style {
    double bpm;
    int tonic;  // pitch class, 0 = C
    bool minor;
    // Row 0 to 4 of the progression table for the track's mode. Choruses use the following row,
    // with row 4 wrapping to row 0.
    int progression;
    Groove groove;
    BassKind bass;
    ChordKind chords;
    LeadKind lead;
    bool arpeggio;
    double swing;  // fraction of a sixteenth (or of an eighth for the shuffle)
    // Should divide kBarsPerSection. Held pads start only on bars that are multiples of this, so a
    // value of 3 could leave the opening of a section without its pad.
    int barsPerChord;
};

// Every track has a key signature of its own (no two share their notes) and
// a tempo of its own, seven beats a minute or more from any other.
const Style kStyles[kMusicTrackCount] = {
    {122, 6, true, 0, HOUSE, BASS_ACID, CHORD_STABS, LEAD_PLUCK, true, 0.0, 1},      // F# minor
    {94, 0, false, 1, BOOMBAP, BASS_SUB, CHORD_EPIANO, LEAD_BELL, false, 0.22, 1},   // C major
    {150, 4, true, 2, PUNK, BASS_PLUCK, CHORD_POWER, LEAD_SQUARE, false, 0.0, 1},    // E minor
    {108, 2, false, 3, BREAKS, BASS_PLUCK, CHORD_ORGAN, LEAD_SAW, true, 0.12, 1},    // D major
    {80, 2, true, 1, HALFTIME, BASS_SUB, CHORD_PAD, LEAD_FLUTE, true, 0.15, 2},      // D minor
    {115, 10, false, 0, DISCO, BASS_ACID, CHORD_STABS, LEAD_SAW, true, 0.0, 1},      // B flat major
    {136, 0, true, 3, BREAKS, BASS_PULSE, CHORD_PAD, LEAD_SQUARE, true, 0.0, 1},     // C minor
    {87, 8, false, 2, BOOMBAP, BASS_SUB, CHORD_EPIANO, LEAD_PLUCK, false, 0.2, 1},  // A flat major
    {129, 10, true, 0, DRIVE, BASS_PULSE, CHORD_PAD, LEAD_SAW, true, 0.0, 2},        // B flat minor
    {101, 4, false, 4, SHUFFLE, BASS_PLUCK, CHORD_ORGAN, LEAD_FLUTE, false, 0.33, 1}, // E major
    {143, 8, true, 4, ROCK, BASS_PLUCK, CHORD_POWER, LEAD_BELL, false, 0.0, 1},      // G sharp minor
};

// Semitones above the tonic for degrees 0 to 6. Degrees outside that range are brought into it by
// degreeNote before these tables are read.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
// Chord roots as scale degrees, four chords per progression.
const int kMajorProgressions[5][4] = {{0, 4, 5, 3}, {0, 5, 3, 4}, {3, 4, 2, 5}, {0, 3, 0, 4}, {5, 3, 0, 4}};
// Row 0 in F sharp minor reads as F sharp minor, D, A, E: degrees 0, 5, 2 and 6 are 0, 8, 3 and 10
// semitones above the tonic.
const int kMinorProgressions[5][4] = {{0, 5, 2, 6}, {0, 3, 6, 4}, {0, 6, 5, 6}, {0, 5, 3, 4}, {0, 2, 6, 3}};

enum Section { INTRO, VERSE, CHORUS, BREAK };
// A track uses only as many leading entries as its tempo needs, and its last one is replaced by a
// break. The array length is therefore the upper limit on sections, whatever the tempo.
const Section kArrangement[] = {INTRO, VERSE, VERSE, CHORUS, CHORUS, BREAK, BREAK, VERSE,
                                CHORUS, CHORUS, BREAK, VERSE, CHORUS, CHORUS, VERSE, CHORUS};
const int kBarsPerSection = 4;

// A step is a sixteenth within the bar, 0 to 15. Velocity scales the gain of the drum it triggers,
// so 1 is that drum's full level.
struct Hit {
    int step;
    double velocity;
};
// A list left empty means that drum is silent in the groove, since the renderer simply loops over
// the hits.
struct DrumPattern {
    std::vector<Hit> kick, snare, clap, closedHat, openHat;
};

DrumPattern drumPattern(Groove g) {
    DrumPattern p;
    // Eighth notes with the ones between beats scaled by off. For instance eighths(0.5, 0.7) gives
    // 0.5 on steps 0, 4, 8, 12 and 0.35 on steps 2, 6, 10, 14.
    auto eighths = [](double v, double off) {
        std::vector<Hit> h;
        for (int s = 0; s < 16; s += 2) h.push_back({s, s % 4 == 0 ? v : v * off});
        return h;
    };
    // All sixteen steps, with the odd ones at 55 percent. A value of 0.25 gives 0.25 and 0.1375 in
    // alternation, which keeps a constant hat from sounding mechanical.
    auto sixteenths = [](double v) {
        std::vector<Hit> h;
        for (int s = 0; s < 16; ++s) h.push_back({s, s % 2 == 0 ? v : v * 0.55});
        return h;
    };
    switch (g) {
    case HOUSE:
        p.kick = {{0, 1}, {4, 1}, {8, 1}, {12, 1}};
        p.clap = {{4, 0.9}, {12, 0.9}};
        p.openHat = {{2, 0.55}, {6, 0.55}, {10, 0.55}, {14, 0.55}};
        p.closedHat = sixteenths(0.25);
        break;
    case BOOMBAP:
        p.kick = {{0, 1}, {7, 0.55}, {10, 0.9}};
        p.snare = {{4, 1}, {12, 1}};
        p.closedHat = eighths(0.5, 0.7);
        // A quiet extra hat just before the bar line. Step 15 is odd, so this one is delayed by
        // the swing while the eighths around it are not.
        p.closedHat.push_back({15, 0.2});
        break;
    case ROCK:
        p.kick = {{0, 1}, {8, 0.95}, {10, 0.7}};
        p.snare = {{4, 1}, {12, 1}};
        p.closedHat = eighths(0.6, 0.8);
        break;
    case PUNK:
        p.kick = {{0, 1}, {6, 0.7}, {8, 1}, {11, 0.6}};
        p.snare = {{4, 1}, {12, 1}};
        p.closedHat = eighths(0.65, 0.85);
        break;
    case BREAKS:
        p.kick = {{0, 1}, {2, 0.6}, {10, 0.9}};
        // The quiet hits on steps 7 and 15 are ghost notes around the main backbeat on 4 and 12.
        p.snare = {{4, 1}, {7, 0.3}, {12, 1}, {15, 0.25}};
        p.closedHat = sixteenths(0.35);
        break;
    case HALFTIME:
        p.kick = {{0, 1}, {11, 0.6}};
        // One snare in the middle of the bar, instead of two on beats two and four, makes the beat
        // feel half as fast at the same tempo.
        p.snare = {{8, 1}};
        p.closedHat = sixteenths(0.3);
        p.openHat = {{14, 0.35}};
        break;
    case DISCO:
        p.kick = {{0, 1}, {4, 1}, {8, 1}, {12, 1}};
        p.snare = {{4, 0.8}, {12, 0.8}};
        p.openHat = {{2, 0.6}, {6, 0.6}, {10, 0.6}, {14, 0.6}};
        p.closedHat = sixteenths(0.18);
        break;
    case SHUFFLE:
        p.kick = {{0, 1}, {8, 0.9}};
        p.snare = {{4, 0.9}, {12, 0.9}};
        // Eighths only: the shuffle delays steps 2, 6, 10 and 14, and an odd step here would be
        // played without any swing.
        p.closedHat = eighths(0.55, 0.75);
        break;
    case DRIVE:
        p.kick = {{0, 1}, {4, 1}, {8, 1}, {12, 1}};
        p.snare = {{4, 0.9}, {12, 0.9}};
        p.closedHat = eighths(0.45, 0.7);
        break;
    }
    return p;
}

// Bass notes of one bar: step, length in steps, scale degrees above the
// chord root.
struct BassNote {
    // Chord rhythms reuse this type with degree 0. The chord renderer reads just step and length
    // from it, because the pitches come from the voicing.
    int step, length, degree;
};
// Degrees count scale steps from the chord root, so 4 is a fifth and 7 an octave. The caller adds
// the chord's own degree before turning the sum into a pitch.
std::vector<BassNote> bassPattern(Groove g) {
    switch (g) {
    // These notes fall on the eighths between the kicks at 0, 4, 8 and 12, leaving the kick room
    // in the low end.
    case HOUSE: return {{2, 2, 0}, {6, 2, 0}, {10, 2, 0}, {14, 2, 7}};
    case BOOMBAP: return {{0, 6, 0}, {7, 2, 0}, {10, 4, 4}};
    case ROCK:
    case PUNK:
    case DRIVE: {
        std::vector<BassNote> n;
        // Seven eighths stay on the root and the last one, step 14, moves to the fifth to lead
        // into the next bar.
        for (int s = 0; s < 16; s += 2) n.push_back({s, 2, s == 14 ? 4 : 0});
        return n;
    }
    case BREAKS: return {{0, 3, 0}, {3, 1, 0}, {6, 2, 7}, {10, 2, 0}, {12, 3, 4}};
    case HALFTIME: return {{0, 8, 0}, {11, 2, 0}, {14, 2, 4}};
    case DISCO: return {{0, 2, 0}, {2, 2, 7}, {4, 2, 0}, {6, 2, 7}, {8, 2, 0}, {10, 2, 7}, {12, 2, 0}, {14, 2, 7}};
    case SHUFFLE: return {{0, 4, 0}, {4, 4, 2}, {8, 4, 4}, {12, 4, 5}};
    }
    return {{0, 16, 0}};
}

// Chord hits of one bar (steps and lengths) for the chord instruments that
// play rhythms rather than holding.
std::vector<BassNote> chordRhythm(ChordKind kind, Groove g) {
    switch (kind) {
    case CHORD_STABS: return {{2, 1, 0}, {6, 1, 0}, {10, 1, 0}, {14, 1, 0}};
    case CHORD_EPIANO: return {{0, 6, 0}, {6, 4, 0}, {10, 6, 0}};
    case CHORD_ORGAN:
        // In the shuffle the organ plays on the delayed eighths, so its chords carry the swing; in
        // other grooves it holds two half-bar chords.
        if (g == SHUFFLE) return {{2, 2, 0}, {6, 2, 0}, {10, 2, 0}, {14, 2, 0}};
        return {{0, 8, 0}, {8, 8, 0}};
    case CHORD_POWER: {
        std::vector<BassNote> n;
        for (int s = 0; s < 16; s += 2) n.push_back({s, 2, 0});
        return n;
    }
    case CHORD_PAD: break;
    }
    return {{0, 16, 0}};
}

// One melody phrase of two bars: onsets with lengths and degrees above the
// chord root, so the same motif follows the harmony.
struct MelodyNote {
    int step;  // 0..31
    int length;
    int degree;
};
// Draws a rhythm row for each of two bars, then walks through its onsets choosing a degree for
// each from the previous one, so the line moves mostly in small intervals. A sparse phrase uses
// row 3 in both bars. The result depends on the number and order of draws from rnd.
std::vector<MelodyNote> makePhrase(Random& rnd, bool sparse) {
    static const int rhythms[6][8] = {
        {0, 4, 6, 8, 12, 14, -1, -1}, {0, 3, 6, 8, 10, 12, -1, -1}, {0, 2, 4, 7, 10, 12, 14, -1},
        {0, 6, 8, 12, -1, -1, -1, -1}, {2, 4, 6, 10, 12, -1, -1, -1}, {0, 3, 6, 10, 12, 14, -1, -1}};
    std::vector<MelodyNote> phrase;
    // The walk starts from the root or the third.
    int degree = rnd.between(0, 1) * 2;
    for (int bar = 0; bar < 2; ++bar) {
        const int* r = rhythms[rnd.between(0, sparse ? 3 : 5)];
        // The draw above still happens for sparse phrases, so it counts in the random sequence
        // even though its row is not used.
        if (sparse) r = rhythms[3];
        std::vector<int> onsets;
        // A row ends at its first -1, which is why the lengths of the rhythms can differ.
        for (int k = 0; k < 8 && r[k] >= 0; ++k) onsets.push_back(r[k]);
        for (size_t k = 0; k < onsets.size(); ++k) {
            int step = onsets[k];
            // A note lasts until the next onset, and the last one of a bar until step 16, so notes
            // do not run over the bar line.
            int next = k + 1 < onsets.size() ? onsets[k + 1] : 16;
            bool strong = step % 4 == 0;
            if (strong) {
                // chord tones on the beat: root, third, fifth or octave, near the last note
                static const int tones[4] = {0, 2, 4, 7};
                int best = tones[0];
                int pick = rnd.between(0, 3);
                for (int t : tones)
                    if (std::abs(t - degree) < std::abs(best - degree) || (t == tones[pick] && rnd.unit() < 0.4)) best = t;
                degree = best;
            } else {
                degree += rnd.between(-2, 2);
                // Between beats the line may touch the step below the root and the one above the
                // octave, but goes no further.
                degree = std::clamp(degree, -1, 8);
            }
            // About three notes in ten stop a step early to leave a breath; the lower bound keeps
            // a one-step note from shrinking to nothing.
            int length = std::max(1, next - step - (rnd.unit() < 0.3 ? 1 : 0));
            phrase.push_back({bar * 16 + step, length, degree});
        }
    }
    // the phrase closes on a chord tone
    if (!phrase.empty()) phrase.back().degree = phrase.back().degree >= 3 ? 4 : 0;
    return phrase;
}

// Meant for one render per object: notes are added to the buses, so a second render would pile a
// new performance on top of the old one.
class Track {
public:
    // Index counts from 1 and must be valid; callers check the range first. The initialisers
    // depend on member declaration order, as the beat needs the style and the step needs the beat.
    explicit Track(int index)
        : m_style(kStyles[index - 1]),
          m_rnd("music track " + std::to_string(index)),
          m_beat(60.0 / m_style.bpm),
          m_step(m_beat / 4) {
        double sectionSeconds = kBarsPerSection * 4 * m_beat;
        // Takes enough whole sections to reach about 64 seconds. At 122 beats a minute a section
        // lasts 7.87 seconds, so 8.13 rounds up to 9 sections, or 36 bars and roughly 71 seconds.
        int sections = static_cast<int>(std::ceil(64.0 / sectionSeconds));
        sections = std::min<int>(sections, sizeof kArrangement / sizeof kArrangement[0]);
        for (int s = 0; s < sections; ++s) m_sections.push_back(kArrangement[s]);
        // A quiet section last: the track ends softly before the next one
        // starts, and as a loop it leads back into the intro.
        m_sections.back() = BREAK;
        m_bars = sections * kBarsPerSection;
        // The length is rounded once for the whole track. Note starts are likewise computed from
        // bar zero rather than summed, so rounding errors do not build up.
        m_frames = static_cast<size_t>(std::llround(m_bars * 4 * m_beat * kMusicRate));
        m_drums = stereoAudio(m_frames, kMusicRate);
        m_bass = stereoAudio(m_frames, kMusicRate);
        m_harmony = stereoAudio(m_frames, kMusicRate);
        m_lead = stereoAudio(m_frames, kMusicRate);
        // A gain of one means no ducking; kicks can only lower it.
        m_duck.assign(m_frames, 1.0f);
        // The fuller phrase belongs to the choruses and the sparse one to the breaks. Swapping
        // these two lines would change both tunes, as they draw from the same generator.
        m_phraseA = makePhrase(m_rnd, false);
        m_phraseB = makePhrase(m_rnd, true);
    }

    // Ducking has to wait until the kicks have shaped the gain curve and the bass, chords and
    // arpeggio are complete, but must precede the effects so that the reverb hears the pumped
    // sound. The lead is never ducked.
    Audio render() {
        renderDrums();
        for (int bar = 0; bar < m_bars; ++bar) {
            renderBass(bar);
            renderChords(bar);
            if (m_style.arpeggio) renderArpeggio(bar);
        }
        renderMelody();
        applyDuck();
        mixEffects();
        return master();
    }

private:
    // Bar must lie within 0 to m_bars - 1; nothing here wraps it.
    Section section(int bar) const { return m_sections[bar / kBarsPerSection]; }
    bool sectionStart(int bar) const { return bar % kBarsPerSection == 0; }
    bool sectionEnd(int bar) const { return bar % kBarsPerSection == kBarsPerSection - 1; }

    // Start time in seconds of a sixteenth step (from the loop start), swung.
    double stepTime(int bar, double step) const {
        double t = (bar * 16 + step) * m_step;
        int s = static_cast<int>(step);
        if (m_style.groove == SHUFFLE) {
            // The shuffle delays the eighths between beats. With a swing of 0.33 they move by 0.66
            // of a sixteenth, from step 2 to 2.66 of 4, close to the two-thirds point of a triplet
            // feel. The comparison with step leaves fractional positions unswung.
            if (s % 4 == 2 && step == s) t += m_style.swing * 2 * m_step;
        } else if (s % 2 == 1 && step == s) {
            // Other grooves delay the odd sixteenths. At 94 beats a minute with a swing of 0.22
            // that is about 35 milliseconds.
            t += m_style.swing * m_step;
        }
        return t;
    }

    // Bass, chords, arpeggio and melody call this for their harmony, so a change here moves them
    // together. The position counts from the start of the track, not of the section: with two bars
    // per chord, a chorus starting at bar 12 begins on the third chord of its row.
    int chordDegree(int bar) const {
        const int(*table)[4] = m_style.minor ? kMinorProgressions : kMajorProgressions;
        int p = m_style.progression;
        if (section(bar) == CHORUS) p = (p + 1) % 5;
        return table[p][(bar / m_style.barsPerChord) % 4];
    }

    // Midi note of a scale degree (any integer) above the tonic at `base`.
    double degreeNote(int degree, int base) const {
        const int* scale = m_style.minor ? kMinor : kMajor;
        // Rounds downwards so that negative degrees work. Degree -1 gives octave -1 and d = 6, the
        // seventh just below the tonic; plain integer division would give octave 0 and index -1.
        int octave = static_cast<int>(std::floor(degree / 7.0));
        int d = degree - octave * 7;
        return base + m_style.tonic + 12 * octave + scale[d];
    }

    template <class F>
    void place(Audio& bus, double start, double seconds, double pan, double gain, F&& voice) {
        size_t first = static_cast<size_t>(std::llround(start * kMusicRate));
        size_t n = static_cast<size_t>(seconds * kMusicRate);
        double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * M_PI / 4;
        // Equal-power panning scaled so that the centre has a gain of 1 on both sides: cos(45
        // degrees) times the root of two. A hard-panned sound gets about 1.41 on one side and
        // nothing on the other.
        double gl = std::cos(angle) * M_SQRT2 * gain, gr = std::sin(angle) * M_SQRT2 * gain;
        // whatever is left of the release when the note's time is up fades out
        size_t fade = std::min<size_t>(n / 2, kMusicRate / 60);
        for (size_t i = 0; i < n; ++i) {
            double v = voice(double(i) / kMusicRate) * edgeFade(i, n, 0, fade);
            // A note near the end can reach past the last frame, so the write goes through the
            // wrapping helper and not straight into the buffer.
            addWrappedStereo(bus, first + i, v * gl, v * gr);
        }
    }

    void placeSample(Audio& bus, const std::vector<float>& sample, double start, double pan, double gain) {
        size_t i = 0;
        // The counter replaces the time argument, so the sample is read frame by frame with no
        // rounding from seconds back to an index.
        place(bus, start, double(sample.size()) / kMusicRate, pan, gain, [&](double) { return sample[i++]; });
    }

    // ---- drums ---------------------------------------------------------------

    std::vector<float> kick() {
        std::vector<float> s(static_cast<size_t>(0.8 * kMusicRate));
        Phasor ph;
        Noise n(m_rnd);
        OnePole click(kMusicRate, 3000);
        double punch = m_style.groove == HOUSE || m_style.groove == DISCO || m_style.groove == DRIVE ? 1.2 : 1.0;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kMusicRate;
            // The pitch drops quickly towards 44 Hz. With a punch of 1 it starts at 164 Hz and is
            // near 88 Hz after 30 milliseconds; with 1.2 it starts at 188 Hz.
            double f = 44 + 120 * punch * std::exp(-t / 0.03);
            double body = sine(ph.step(f, kMusicRate)) * percussive(t, 0.0015, 0.22);
            double c = click.low(n.white()) * percussive(t, 0.0005, 0.004);
            s[i] = static_cast<float>(softClip(1.6 * body) * 0.9 + c * 0.6);
        }
        return s;
    }

    // Two short sine tones form the drum's body, while filtered noise with a longer decay forms
    // the rattle of the wires. Both filters take the same noise value, so noise is drawn once per
    // frame.
    std::vector<float> snare() {
        std::vector<float> s(static_cast<size_t>(0.35 * kMusicRate));
        Phasor a, b;
        Noise n(m_rnd);
        Svf hp(kMusicRate, 1800, 0.7), bp(kMusicRate, 5000, 0.8);
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kMusicRate;
            double tone = (sine(a.step(190, kMusicRate)) * 0.6 + sine(b.step(330, kMusicRate)) * 0.3) * percussive(t, 0.001, 0.05);
            double w = n.white();
            double noise = (hp.high(w) * 0.7 + bp.band(w) * 0.6) * percussive(t, 0.001, 0.11);
            s[i] = static_cast<float>(tone + noise);
        }
        normalise(s, 0.9f);
        return s;
    }

    std::vector<float> clap() {
        std::vector<float> s(static_cast<size_t>(0.4 * kMusicRate));
        Noise n(m_rnd);
        Svf bp(kMusicRate, 1300, 1.4);
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kMusicRate;
            double env = 0;
            // Three short bursts at 0, 11 and 22 milliseconds imitate several hands, and a longer
            // tail begins at 33. Taking the maximum rather than the sum keeps overlapping bursts
            // from adding up in level.
            for (int k = 0; k < 3; ++k) env = std::max(env, percussive(t - k * 0.011, 0.0008, 0.006));
            env = std::max(env, percussive(t - 0.033, 0.001, 0.12));
            s[i] = static_cast<float>(bp.band(n.white()) * env);
        }
        normalise(s, 0.8f);
        return s;
    }

    // Metallic noise from detuned square waves, as drum machines make hats.
    std::vector<float> cymbal(double seconds, double decay, double highPass) {
        static const double partials[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        std::vector<float> s(static_cast<size_t>(seconds * kMusicRate));
        Phasor ph[6];
        Noise n(m_rnd);
        // Two high-pass stages in series cut the low end more steeply than one, leaving little of
        // the square waves' fundamentals.
        Svf hp(kMusicRate, highPass, 0.8), hp2(kMusicRate, highPass, 0.8);
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kMusicRate, m = 0;
            // Each phase becomes a square wave of plus or minus 1, so six partials sum to at most
            // 6 and to 0.9 after the 0.15 scaling.
            for (int k = 0; k < 6; ++k) m += ph[k].step(partials[k] * 1.7, kMusicRate) < 0.5 ? 1 : -1;
            double v = hp2.high(hp.high(m * 0.15 + n.white() * 0.5));
            s[i] = static_cast<float>(v * percussive(t, 0.0008, decay));
        }
        normalise(s, 0.7f);
        return s;
    }

    void renderDrums() {
        DrumPattern p = drumPattern(m_style.groove);
        // The drums are synthesised once and reused for every hit, so hits of a drum differ in
        // level, timing and position but not in waveform.
        std::vector<float> k = kick(), sn = snare(), cl = clap();
        std::vector<float> ch = cymbal(0.12, 0.035, 7000), oh = cymbal(0.5, 0.18, 6500), crash = cymbal(2.0, 0.7, 4500);
        for (int bar = 0; bar < m_bars; ++bar) {
            Section sec = section(bar);
            // The first two bars of the intro have closed hats alone; kick, snare and clap join in
            // its second half.
            bool introHalf = sec == INTRO && bar % kBarsPerSection < 2;
            bool kickOn = sec != BREAK && !introHalf;
            if (kickOn)
                for (const Hit& h : p.kick) {
                    double t = stepTime(bar, h.step);
                    placeSample(m_drums, k, t, 0, 0.95 * h.velocity);
                    // Uses the swung time of the kick itself, so the dip lines up with the sound.
                    // Breaks have no kick and thus add no new dips.
                    duckAt(t);
                }
            double backbeat = sec == BREAK ? 0.45 : (sec == INTRO ? 0.7 : 1.0);
            if (!introHalf) {
                for (const Hit& h : p.snare) placeSample(m_drums, sn, stepTime(bar, h.step), 0.05, 0.6 * h.velocity * backbeat);
                for (const Hit& h : p.clap) placeSample(m_drums, cl, stepTime(bar, h.step), -0.05, 0.55 * h.velocity * backbeat);
            }
            for (const Hit& h : p.closedHat) {
                double humanise = 0.9 + 0.2 * m_rnd.unit();
                placeSample(m_drums, ch, stepTime(bar, h.step), 0.3, 0.22 * h.velocity * humanise);
            }
            if (sec != INTRO)
                for (const Hit& h : p.openHat) placeSample(m_drums, oh, stepTime(bar, h.step), -0.25, 0.2 * h.velocity);
            if (sectionStart(bar) && (sec == CHORUS || sec == VERSE) && bar > 0) placeSample(m_drums, crash, stepTime(bar, 0), -0.4, 0.25);
            // a snare fill leads into every new section after a full one
            if (sectionEnd(bar) && (sec == VERSE || sec == CHORUS))
                for (int s = 12; s < 16; ++s) placeSample(m_drums, sn, stepTime(bar, s), 0.1, 0.25 + 0.1 * (s - 12));
        }
    }

    // Kicks push the bass and chords down for a moment (house-style pumping).
    void duckAt(double t) {
        bool pumps = m_style.groove == HOUSE || m_style.groove == DISCO || m_style.groove == DRIVE;
        double depth = pumps ? 0.45 : 0.15;
        size_t first = static_cast<size_t>(std::llround(t * kMusicRate));
        size_t n = static_cast<size_t>(0.3 * kMusicRate);
        for (size_t i = 0; i < n; ++i) {
            double u = double(i) / kMusicRate;
            // The gain falls within 5 milliseconds, which avoids a click, and then recovers with a
            // time constant of 70 milliseconds. With a depth of 0.45 it reaches 0.55 and is back
            // to about 0.83 after 75 milliseconds.
            double g = 1 - depth * (u < 0.005 ? u / 0.005 : std::exp(-(u - 0.005) / 0.07));
            float& d = m_duck[(first + i) % m_frames];
            // Where dips overlap the deeper one holds, so close kicks do not multiply into a much
            // lower level. The index wraps, which lets a late dip continue at the start of the
            // loop.
            d = std::min(d, static_cast<float>(g));
        }
    }

    void applyDuck() {
        for (size_t i = 0; i < m_frames; ++i)
            for (int c = 0; c < 2; ++c) {
                m_bass.samples[i * 2 + c] *= m_duck[i];
                // Harmony takes half the dip of the bass: a duck value of 0.55 leaves it at 0.775.
                m_harmony.samples[i * 2 + c] *= 0.5f + 0.5f * m_duck[i];
            }
    }

    // ---- bass ---------------------------------------------------------------

    void renderBass(int bar) {
        Section sec = section(bar);
        int base = 36;  // C2 and up, folded into a warm register
        // Keys from A flat up drop an octave. A flat then has its tonic at note 32 rather than 44,
        // while G stays at 43.
        if (m_style.tonic > 7) base -= 12;
        int root = chordDegree(bar);
        std::vector<BassNote> pattern = sec == BREAK ? std::vector<BassNote>{{0, 16, 0}} : bassPattern(m_style.groove);
        for (const BassNote& n : pattern) {
            double midi = degreeNote(root + n.degree, base);
            double start = stepTime(bar, n.step);
            // Stopping at 90 percent leaves a small gap, so repeated notes are heard as separate
            // attacks.
            double gate = n.length * m_step * 0.9;
            double vel = sec == BREAK ? 0.6 : 1.0;
            renderBassNote(start, gate, midi, vel);
        }
    }

    // Oscillators and filter are fresh for each note and captured by reference, which works
    // because place runs the voice to its end before returning. The time added to gate leaves room
    // for the release.
    void renderBassNote(double start, double gate, double midi, double vel) {
        double f = midiHz(midi);
        Phasor a, b;
        Svf lp;
        // Drawn for every bass kind though just the acid voice reads it. Moving it into that case
        // would shift the later random draws of other tracks.
        double accent = 0.6 + 0.4 * m_rnd.unit();
        switch (m_style.bass) {
        case BASS_SUB:
            place(m_bass, start, gate + 0.25, 0, 0.55 * vel, [&](double t) {
                double env = adsr(t, gate, 0.006, 0.4, 0.75, 0.05);
                double v = sine(a.step(f, kMusicRate)) + 0.25 * triangle(b.step(2 * f, kMusicRate));
                return softClip(1.3 * v) * env;
            });
            break;
        case BASS_ACID:
            place(m_bass, start, gate + 0.2, 0, 0.42 * vel, [&](double t) {
                double env = adsr(t, gate, 0.003, 0.15, 0.6, 0.04);
                // The filter opens on the attack and closes quickly, with the accent setting how
                // far: from about 1500 Hz at 0.6 to about 2380 Hz at 1.0.
                lp.set(kMusicRate, 180 + 2200 * accent * std::exp(-t / 0.09), 3.5);
                double v = lp.low(saw(a.step(f, kMusicRate), a.dt));
                return softClip(1.8 * v) * env;
            });
            break;
        case BASS_PLUCK:
            place(m_bass, start, gate + 0.2, 0, 0.4 * vel, [&](double t) {
                double env = adsr(t, gate, 0.003, 0.2, 0.45, 0.04);
                lp.set(kMusicRate, 300 + 1600 * std::exp(-t / 0.06), 1.2);
                double v = lp.low(square(a.step(f, kMusicRate), a.dt, 0.5) * 0.6 + saw(b.step(f * 1.003, kMusicRate), b.dt) * 0.4);
                return softClip(1.5 * v) * env;
            });
            break;
        case BASS_PULSE:
            place(m_bass, start, gate + 0.25, 0, 0.42 * vel, [&](double t) {
                double env = adsr(t, gate, 0.004, 0.12, 0.7, 0.05);
                lp.set(kMusicRate, 400 + 900 * std::exp(-t / 0.1), 1.5);
                double v = lp.low(saw(a.step(f, kMusicRate), a.dt) + saw(b.step(f * 0.995, kMusicRate), b.dt));
                return softClip(v) * env;
            });
            break;
        }
    }

    // ---- chords ---------------------------------------------------------------

    std::vector<double> voicing(int bar, bool seventh) const {
        int root = chordDegree(bar);
        std::vector<double> notes;
        for (int k = 0; k < (seventh ? 4 : 3); ++k) notes.push_back(degreeNote(root + 2 * k, 48));
        // keep the voicing inside an octave and a half around middle C
        for (double& n : notes)
            while (n > 67) n -= 12;
        for (double& n : notes)
            while (n < 52) n += 12;
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    void renderChords(int bar) {
        Section sec = section(bar);
        ChordKind kind = m_style.chords;
        // the pad carries the breaks of every track
        if (sec == BREAK) kind = CHORD_PAD;
        // When a chord lasts two bars, the pad note begun on the first already covers the second,
        // so starting again would double it.
        if (kind == CHORD_PAD && bar % m_style.barsPerChord != 0) return;
        bool seventh = kind == CHORD_EPIANO || kind == CHORD_PAD;
        std::vector<double> notes = voicing(bar, seventh);
        if (kind == CHORD_POWER) {
            double root = notes[0];
            for (double& n : notes) n -= 12;
            notes = {root - 12, root - 5, root};
        }
        std::vector<BassNote> rhythm = kind == CHORD_PAD ? std::vector<BassNote>{{0, 16 * m_style.barsPerChord, 0}}
                                                         : chordRhythm(kind, m_style.groove);
        double level = sec == INTRO ? 0.7 : 1.0;
        for (const BassNote& hit : rhythm) {
            double start = stepTime(bar, hit.step);
            // Outside the choruses power chords are cut to under half their length for a muted,
            // choppy sound. At 150 beats a minute an eighth then sounds for 0.09 seconds instead
            // of 0.184.
            double gate = hit.length * m_step * (kind == CHORD_POWER && sec != CHORUS ? 0.45 : 0.92);
            for (size_t k = 0; k < notes.size(); ++k) {
                // Spreads the notes from left to right, low to high: three notes sit at -0.5, 0
                // and 0.5.
                double pan = notes.size() > 1 ? -0.5 + double(k) / (notes.size() - 1) : 0;
                // Each note starts 4 milliseconds after the one below it, like a light strum.
                // Dividing by the root of the note count keeps triads and seventh chords about
                // equally loud.
                renderChordNote(kind, start + k * 0.004, gate, notes[k], pan, level / std::sqrt(double(notes.size())));
            }
        }
    }

    void renderChordNote(ChordKind kind, double start, double gate, double midi, double pan, double gain) {
        double f = midiHz(midi);
        Phasor a, b, c, m;
        Svf lp;
        // A random phase per note for the slow movement in the pad and organ, so that the notes of
        // a chord do not sweep in step.
        double drift = m_rnd.range(0, 1);
        switch (kind) {
        case CHORD_PAD:
            place(m_harmony, start, gate + 2.0, pan, 0.3 * gain, [&](double t) {
                double env = adsr(t, gate, 0.35, 1.0, 0.8, 0.5);
                double v = saw(a.step(f * 0.996, kMusicRate), a.dt) + saw(b.step(f * 1.004, kMusicRate), b.dt) +
                           0.5 * saw(c.step(f * 0.5, kMusicRate), c.dt);
                lp.set(kMusicRate, 900 + 500 * std::sin(kTwoPi * (0.15 * t + drift)), 0.8);
                return lp.low(v) * env;
            });
            break;
        case CHORD_EPIANO:
            place(m_harmony, start, gate + 1.0, pan, 0.45 * gain, [&](double t) {
                double env = adsr(t, gate, 0.003, 0.9, 0.35, 0.25);
                double index = 1.6 * std::exp(-t / 0.35) + 0.2;
                double mod = sine(m.step(f, kMusicRate)) * index;
                // Phase is measured in cycles, hence the division of the modulation by two pi. The
                // sum can leave the range 0 to 1, so it is wrapped before the sine. The falling
                // index makes the attack bright and the tail nearly pure.
                double ph = a.step(f, kMusicRate) + mod / kTwoPi;
                double trem = 1 + 0.12 * std::sin(kTwoPi * 4.5 * t);
                return sine(ph - std::floor(ph)) * env * trem;
            });
            break;
        case CHORD_STABS:
            place(m_harmony, start, gate + 0.35, pan, 0.5 * gain, [&](double t) {
                double env = adsr(t, gate, 0.002, 0.08, 0.3, 0.08);
                lp.set(kMusicRate, 600 + 3500 * std::exp(-t / 0.06), 1.4);
                return lp.low(saw(a.step(f, kMusicRate), a.dt) + saw(b.step(f * 1.006, kMusicRate), b.dt)) * env;
            });
            break;
        case CHORD_ORGAN:
            place(m_harmony, start, gate + 0.2, pan, 0.35 * gain, [&](double t) {
                double env = adsr(t, gate, 0.008, 0.2, 0.9, 0.04);
                double rot = 1 + 0.15 * std::sin(kTwoPi * 6 * t + drift * kTwoPi);
                double v = sine(a.step(f, kMusicRate)) + 0.6 * sine(b.step(2 * f, kMusicRate)) +
                           0.35 * sine(c.step(3 * f, kMusicRate)) + 0.2 * sine(m.step(4 * f, kMusicRate));
                return v * env * rot * 0.6;
            });
            break;
        case CHORD_POWER:
            place(m_harmony, start, gate + 0.25, pan, 0.4 * gain, [&](double t) {
                double env = adsr(t, gate, 0.002, 0.25, 0.6, 0.05);
                // Clipping comes before the low-pass filter, which then tames the harsh harmonics
                // the distortion creates.
                double v = softClip(3.0 * (saw(a.step(f, kMusicRate), a.dt) + saw(b.step(f * 1.005, kMusicRate), b.dt)));
                lp.set(kMusicRate, 2600, 0.9);
                return lp.low(v) * env;
            });
            break;
        }
    }

    // ---- arpeggio and lead ------------------------------------------------------

    void renderArpeggio(int bar) {
        Section sec = section(bar);
        if (sec == INTRO && bar % kBarsPerSection < 2) return;
        std::vector<double> notes = voicing(bar, false);
        static const int order[8] = {0, 1, 2, 3, 2, 1, 3, 1};
        for (int s = 0; s < 16; ++s) {
            // Breaks keep the even steps, thinning the figure to eighth notes.
            if (sec == BREAK && s % 2) continue;
            int k = order[s % 8];
            double midi = k == 3 ? notes[0] + 12 : notes[k] + 12;
            double f = midiHz(midi);
            Phasor a;
            Svf lp;
            double start = stepTime(bar, s);
            double accent = s % 4 == 0 ? 1.0 : 0.7;
            // The notes go to the harmony bus, so they share the chords' ducking and reverb. Their
            // length is fixed at a quarter of a second, whatever the tempo.
            place(m_harmony, start, 0.25, s % 2 ? 0.45 : -0.45, 0.09 * accent, [&](double t) {
                lp.set(kMusicRate, 900 + 3000 * std::exp(-t / 0.05), 1.0);
                return lp.low(square(a.step(f, kMusicRate), a.dt, 0.3)) * percussive(t, 0.002, 0.07);
            });
        }
    }

    void renderMelody() {
        for (int bar = 0; bar < m_bars; bar += 2) {
            Section sec = section(bar);
            if (sec != CHORUS && sec != BREAK) continue;
            const std::vector<MelodyNote>& phrase = sec == CHORUS ? m_phraseA : m_phraseB;
            // In practice the answer is two scale degrees, a third, higher, and applies in
            // choruses; in breaks the phrase repeats without the lift.
            bool answer = (bar / 2) % 2 == 1;  // every second phrase answers an octave... or a step higher
            for (const MelodyNote& n : phrase) {
                // The second half of a phrase takes the chord of its own bar, so the motif follows
                // a change in the middle.
                int b = bar + n.step / 16;
                int degree = chordDegree(b) + n.degree + (answer && sec == CHORUS ? 2 : 0);
                // keep the tune near the tonic's octave
                while (degree > 9) degree -= 7;
                while (degree < -2) degree += 7;
                double midi = degreeNote(degree, 72);
                renderLeadNote(stepTime(b, n.step % 16), n.length * m_step * 0.95, midi, sec == BREAK ? 0.7 : 1.0);
            }
        }
    }

    void renderLeadNote(double start, double gate, double midi, double vel) {
        double f = midiHz(midi);
        Phasor a, b, m;
        Svf lp, breath(kMusicRate, f * 2, 2.0);
        Noise n(m_rnd);
        // Vibrato waits 0.15 seconds and grows to full depth by 0.35, so short notes stay steady.
        // The depth of 0.6 percent is about a tenth of a semitone.
        auto vibrato = [](double t) { return 1 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, std::max(0.0, (t - 0.15) / 0.2)); };
        switch (m_style.lead) {
        case LEAD_SQUARE:
            place(m_lead, start, gate + 0.5, 0.1, 0.2 * vel, [&](double t) {
                double env = adsr(t, gate, 0.005, 0.3, 0.7, 0.12);
                lp.set(kMusicRate, 3200, 0.7);
                return lp.low(square(a.step(f * vibrato(t), kMusicRate), a.dt, 0.35)) * env;
            });
            break;
        case LEAD_SAW:
            place(m_lead, start, gate + 0.6, 0.1, 0.22 * vel, [&](double t) {
                double env = adsr(t, gate, 0.01, 0.3, 0.75, 0.15);
                lp.set(kMusicRate, 1200 + 2500 * std::exp(-t / 0.25), 1.1);
                double v = saw(a.step(f * vibrato(t), kMusicRate), a.dt) + saw(b.step(f * 1.007, kMusicRate), b.dt);
                return lp.low(v) * env * 0.6;
            });
            break;
        case LEAD_PLUCK: {
            // a plucked string: a burst of noise round a tuned, damped delay
            size_t period = std::max<size_t>(2, static_cast<size_t>(kMusicRate / f));
            std::vector<double> line(period);
            for (double& s : line) s = n.white();
            size_t pos = 0;
            double last = 0;
            place(m_lead, start, gate + 0.4, 0.1, 0.35 * vel, [&](double t) {
                double v = line[pos];
                double next = line[(pos + 1) % period];
                // Averaging neighbouring values damps high frequencies faster than low ones on
                // each trip round the line, as in a real string, and 0.996 makes the whole note
                // die away.
                line[pos] = 0.996 * 0.5 * (v + next);
                pos = (pos + 1) % period;
                last += 0.5 * (v - last);
                // The string decays by itself, so the envelope stays at full level and mainly
                // provides the release after the gate.
                return last * adsr(t, gate, 0.001, 10, 1, 0.08);
            });
            break;
        }
        case LEAD_BELL:
            place(m_lead, start, gate + 1.2, 0.1, 0.28 * vel, [&](double t) {
                double env = percussive(t, 0.002, 0.6) * (t < gate ? 1 : std::exp(-(t - gate) / 0.3));
                double index = 2.2 * std::exp(-t / 0.2) + 0.3;
                // A modulator at 3.5 times the pitch produces overtones that are not whole
                // multiples of it, which gives the metallic bell colour.
                double ph = a.step(f, kMusicRate) + sine(m.step(f * 3.5, kMusicRate)) * index / kTwoPi;
                return sine(ph - std::floor(ph)) * env;
            });
            break;
        case LEAD_FLUTE:
            place(m_lead, start, gate + 0.5, 0.1, 0.3 * vel, [&](double t) {
                double env = adsr(t, gate, 0.04, 0.3, 0.85, 0.12);
                double ph = a.step(f * vibrato(t), kMusicRate);
                double v = 0.7 * sine(ph) + 0.25 * triangle(b.step(f * 2, kMusicRate)) + 0.12 * breath.band(n.white());
                return v * env;
            });
            break;
        }
    }

    // ---- mix -----------------------------------------------------------------------

    void mixEffects() {
        // the lead echoes on the dotted eighth, then everything melodic shares one room
        double echoTime = m_beat * 0.75;
        Echo el(kMusicRate, echoTime, 0.35, 2500), er(kMusicRate, echoTime * 1.01, 0.35, 2500);
        applyPeriodic(m_lead, [&](double l, double r, double& ol, double& orr) {
            // Each side is fed from the opposite channel, so repeats cross over, and the slightly
            // longer right delay keeps the two sides from coinciding.
            ol = el.process(r);
            orr = er.process(l);
        }, 0.35);
        Audio melodic = stereoAudio(m_frames, kMusicRate);
        // Summed after the echo, so the repeats are heard in the same room as the notes. The bass
        // stays out of the reverb, which keeps the low end clear.
        for (size_t i = 0; i < melodic.samples.size(); ++i) melodic.samples[i] = m_harmony.samples[i] + m_lead.samples[i];
        Reverb room(kMusicRate, 0.6, 0.4);
        applyPeriodic(melodic, [&](double l, double r, double& ol, double& orr) { room.process(l, r, ol, orr); }, 0.9);
        Reverb drumRoom(kMusicRate, 0.3, 0.5);
        applyPeriodic(m_drums, [&](double l, double r, double& ol, double& orr) { drumRoom.process(l, r, ol, orr); }, 0.35);
        m_mix = stereoAudio(m_frames, kMusicRate);
        for (size_t i = 0; i < m_mix.samples.size(); ++i)
            m_mix.samples[i] = m_drums.samples[i] * 0.85f + m_bass.samples[i] * 0.8f + melodic.samples[i] * 0.75f;
    }

    Audio master() {
        // The order matters: an offset would make the clipping lopsided, and setting the level
        // first gives the 1.4 drive a similar effect on every track. Clipping changes the level,
        // so it is set again, to about 1 dB below full scale.
        removeDc(m_mix.samples, 2);
        normalise(m_mix.samples, 1.0f);
        for (float& s : m_mix.samples) s = static_cast<float>(softClip(1.4 * s));
        normalise(m_mix.samples, 0.89f);
        return m_mix;
    }

    Style m_style;
    Random m_rnd;
    // Lengths in seconds of a quarter note and of a sixteenth.
    double m_beat, m_step;
    std::vector<Section> m_sections;
    int m_bars = 0;
    size_t m_frames = 0;
    Audio m_drums, m_bass, m_harmony, m_lead, m_mix;
    std::vector<float> m_duck;
    std::vector<MelodyNote> m_phraseA, m_phraseB;
};

}  // namespace

// Tracks are numbered from 1; any other number returns a default-constructed Audio. Each call
// builds its own Track, so nothing carries over between calls.
Audio synthMusicTrack(int track) {
    if (track < 1 || track > kMusicTrackCount) return Audio();
    return Track(track).render();
}

MusicKey musicTrackKey(int track) {
    // An unknown track reports a tempo of 0, so a caller that divides by the tempo must check for
    // it first.
    if (track < 1 || track > kMusicTrackCount) return {0, 0, false};
    const Style& s = kStyles[track - 1];
    return {s.bpm, s.tonic, s.minor};
}

}  // namespace ContentGen
