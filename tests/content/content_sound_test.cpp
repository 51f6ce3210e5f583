// The generated sounds, decoded from the package: every voice audible and
// long enough for how the game plays it, music of a minute and more in
// tempos and keys of its own, and loops whose end runs into their start.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content_package_reader.h"
#include "zx/ngs_config.h"

namespace {

using namespace ContentPackageReader;
typedef std::vector<float> Channel;

// ---- decoding -------------------------------------------------------------------

// An Ogg Vorbis file in memory, seekable, so that a test decodes only the
// stretches it looks at.
class OggFile {
public:
    OggFile(std::string bytes, const std::string& name) : m_bytes(std::move(bytes)) {
        ov_callbacks cb;
        cb.read_func = [](void* ptr, size_t size, size_t n, void* self) -> size_t {
            OggFile* f = static_cast<OggFile*>(self);
            size_t want = std::min(size * n, f->m_bytes.size() - f->m_pos);
            std::memcpy(ptr, f->m_bytes.data() + f->m_pos, want);
            f->m_pos += want;
            return size ? want / size : 0;
        };
        cb.seek_func = [](void* self, ogg_int64_t offset, int whence) -> int {
            OggFile* f = static_cast<OggFile*>(self);
            long long base = whence == SEEK_CUR ? static_cast<long long>(f->m_pos)
                                                : whence == SEEK_END ? static_cast<long long>(f->m_bytes.size()) : 0;
            long long to = base + offset;
            if (to < 0 || to > static_cast<long long>(f->m_bytes.size())) return -1;
            f->m_pos = static_cast<size_t>(to);
            return 0;
        };
        cb.close_func = nullptr;
        cb.tell_func = [](void* self) -> long { return static_cast<long>(static_cast<OggFile*>(self)->m_pos); };
        m_open = ov_open_callbacks(this, &m_vf, nullptr, 0, cb) == 0;
        EXPECT_TRUE(m_open) << name << " is not Ogg Vorbis";
        if (!m_open) return;
        m_channels = ov_info(&m_vf, -1)->channels;
        m_rate = ov_info(&m_vf, -1)->rate;
        m_frames = ov_pcm_total(&m_vf, -1);
    }
    ~OggFile() {
        if (m_open) ov_clear(&m_vf);
    }
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    bool ok() const { return m_open && m_frames > 0; }
    int channels() const { return m_channels; }
    long rate() const { return m_rate; }
    long long frames() const { return m_frames; }
    double seconds() const { return m_rate ? double(m_frames) / m_rate : 0; }

    // `count` frames from `from` (all of them for -1), one vector per channel.
    std::vector<Channel> decode(long long from = 0, long long count = -1) {
        std::vector<Channel> out(std::max(m_channels, 0));
        if (!m_open || ov_pcm_seek(&m_vf, from) != 0) return out;
        long long left = count < 0 ? m_frames - from : count;
        float** pcm;
        int section;
        while (left > 0) {
            long n = ov_read_float(&m_vf, &pcm, static_cast<int>(std::min<long long>(left, 4096)), &section);
            if (n <= 0) break;
            for (int c = 0; c < m_channels; ++c) out[c].insert(out[c].end(), pcm[c], pcm[c] + n);
            left -= n;
        }
        return out;
    }

private:
    std::string m_bytes;
    size_t m_pos = 0;
    OggVorbis_File m_vf;
    bool m_open = false;
    int m_channels = 0;
    long m_rate = 0;
    long long m_frames = 0;
};

std::string oggPath(std::string name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".at9") == 0) name.replace(name.size() - 4, 4, ".ogg");
    return name;
}

std::vector<std::string> musicPaths() {
    std::vector<std::string> paths;
    for (int i = 1; i <= 11; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "data/sfx/music/track%02d.ogg", i);
        paths.push_back(name);
    }
    return paths;
}

std::vector<std::string> ambiencePaths() {
    std::vector<std::string> paths;
    for (const char* stage : {"london", "arizona", "marseille", "moscow", "tokyo"})
        paths.push_back(std::string("data/sfx/ambience/ambience_") + stage + "_lp.ogg");
    return paths;
}

// ---- measures ---------------------------------------------------------------------

double rms(const Channel& x, size_t from, size_t count) {
    double sum = 0;
    count = std::min(count, x.size() - std::min(from, x.size()));
    for (size_t i = from; i < from + count; ++i) sum += double(x[i]) * x[i];
    return count ? std::sqrt(sum / count) : 0;
}

// The loudest 20 ms of a sound.
double loudestWindow(const Channel& x, long rate) {
    size_t w = static_cast<size_t>(rate / 50);
    double best = 0;
    for (size_t i = 0; i + w <= x.size() || i == 0; i += w / 2) best = std::max(best, rms(x, i, w));
    return best;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    size_t k = static_cast<size_t>(p * (v.size() - 1));
    std::nth_element(v.begin(), v.begin() + k, v.end());
    return v[k];
}

// How the last samples of a loop meet its first ones: the step from the last
// sample to the first and the change of slope there, against the largest
// steps and slope changes (99th percentile) on either side of the seam. A
// loop whose end does not run into its start shows a step or a kink that its
// neighbourhood does not have.
struct Seam {
    double step, stepLimit, bend, bendLimit;
    bool clean() const { return step <= stepLimit && bend <= bendLimit; }
};

Seam seamOf(const Channel& tail, const Channel& head) {
    Channel joined(tail);
    joined.insert(joined.end(), head.begin(), head.end());
    size_t seam = tail.size();  // joined[seam - 1] is the last sample, joined[seam] the first
    std::vector<double> steps, bends;
    for (size_t i = 1; i + 1 < joined.size(); ++i) {
        if (i + 2 >= seam && i <= seam + 1) continue;  // measures that span the seam
        steps.push_back(std::fabs(joined[i + 1] - joined[i]));
        bends.push_back(std::fabs(joined[i + 1] - 2 * joined[i] + joined[i - 1]));
    }
    Seam s;
    s.step = std::fabs(joined[seam] - joined[seam - 1]);
    s.bend = std::max(std::fabs(joined[seam] - 2 * joined[seam - 1] + joined[seam - 2]),
                      std::fabs(joined[seam + 1] - 2 * joined[seam] + joined[seam - 1]));
    s.stepLimit = 2 * percentile(steps, 0.99) + 0.005;
    s.bendLimit = 2 * percentile(bends, 0.99) + 0.005;
    return s;
}

void fft(std::vector<std::complex<double>>& a) {
    size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * M_PI / len), std::sin(-2 * M_PI / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// The beat, from how regularly the sound's spectrum gains energy (the rise of
// every band, so kicks, snares and hats all count): the tempo between 76 and
// 152 beats a minute (one octave, so no tempo can be mistaken for its double)
// whose beat lengths, one to sixteen of them, line up best with the rises.
double estimateTempo(const Channel& x, long rate) {
    const size_t hop = 256, n = 1024;
    std::vector<double> onset, last(n / 2, 0.0);
    std::vector<std::complex<double>> frame(n);
    for (size_t start = 0; start + n <= x.size(); start += hop) {
        for (size_t i = 0; i < n; ++i) frame[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1)));
        fft(frame);
        double flux = 0;
        for (size_t b = 1; b < n / 2; ++b) {
            double level = std::log(1 + 100 * std::abs(frame[b]));
            flux += std::max(0.0, level - last[b]);
            last[b] = level;
        }
        onset.push_back(flux);
    }
    double mean = 0;
    for (double o : onset) mean += o;
    mean /= std::max<size_t>(onset.size(), 1);
    for (double& o : onset) o -= mean;
    auto correlation = [&](double lag) {
        size_t whole = static_cast<size_t>(lag);
        double frac = lag - whole, sum = 0;
        size_t terms = 0;
        for (size_t k = 0; k + whole + 1 < onset.size(); ++k, ++terms)
            sum += onset[k] * (onset[k + whole] * (1 - frac) + onset[k + whole + 1] * frac);
        return terms ? sum / terms : 0;
    };
    double best = 0, bestScore = -1e300;
    for (double bpm = 76; bpm < 152; bpm += 0.25) {
        double lag = 60.0 / bpm * rate / hop, score = 0;
        for (int m = 1; m <= 16; ++m) score += correlation(lag * m);
        if (score > bestScore) {
            bestScore = score;
            best = bpm;
        }
    }
    return best;
}

// The key signature: the major scale (0 = C, 7 = G, ...) whose seven pitch
// classes hold the most of the notes heard. A note's weight sums the
// magnitudes at its fundamental and first harmonics, so that a note's own
// overtones count for it more than for the notes they fall on. A minor key counts as its relative major: they
// share their notes.
int estimateSignature(const Channel& x, long rate) {
    const size_t n = 16384;
    double chroma[12] = {0};
    std::vector<std::complex<double>> frame(n);
    std::vector<double> power(n / 2);
    for (size_t start = 0; start + n <= x.size(); start += n) {
        for (size_t i = 0; i < n; ++i) frame[i] = x[start + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1)));
        fft(frame);
        for (size_t b = 0; b < n / 2; ++b) power[b] = std::norm(frame[b]);
        auto at = [&](double hz) {
            size_t b = static_cast<size_t>(std::lround(hz * n / rate));
            double p = 0;
            for (size_t k = b > 0 ? b - 1 : 0; k <= b + 1 && k < power.size(); ++k) p = std::max(p, power[k]);
            return p;
        };
        for (int midi = 36; midi <= 84; ++midi) {
            double hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0), salience = 0;
            for (int h = 1; h <= 4; ++h) salience += std::sqrt(at(hz * h)) / h;
            chroma[midi % 12] += salience;
        }
    }
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    int best = 0;
    double bestScore = -1;
    for (int key = 0; key < 12; ++key) {
        double score = 0;
        for (int d : major) score += chroma[(key + d) % 12];
        if (score > bestScore) {
            bestScore = score;
            best = key;
        }
    }
    return best;
}

Channel mono(const std::vector<Channel>& channels) {
    Channel out(channels.empty() ? 0 : channels[0].size());
    for (const Channel& c : channels)
        for (size_t i = 0; i < out.size() && i < c.size(); ++i) out[i] += c[i] / channels.size();
    return out;
}

// ---- the measures themselves, on signals whose nature is known ------------------------

TEST(SoundMeasures, SeamCheckFindsStepsAndKinksOnly) {
    const long rate = 44100;
    const size_t n = 44100;
    auto make = [&](auto f) {
        Channel x(n);
        for (size_t i = 0; i < n; ++i) x[i] = static_cast<float>(f(double(i) / rate));
        return x;
    };
    // repeating noise: every slope in it is as large as the one at the seam
    Channel noise(n);
    uint32_t state = 12345;
    for (float& s : noise) s = static_cast<float>(((state = state * 1664525u + 1013904223u) >> 8) / double(1 << 24) - 0.5);
    struct Case {
        const char* what;
        Channel signal;
        bool clean;
    } cases[] = {
        {"a sine of whole cycles", make([](double t) { return 0.5 * std::sin(2 * M_PI * 110 * t); }), true},
        {"a sine cut mid-cycle", make([](double t) { return 0.5 * std::sin(2 * M_PI * 110.25 * t); }), false},
        {"a slow swell that ends higher than it starts", make([](double t) { return 0.3 * t + 0.1 * std::sin(2 * M_PI * 3 * t); }), false},
        {"a sine cut at a zero crossing, where its slope turns (a kink)",
         make([](double t) { return 0.5 * std::sin(2 * M_PI * 110.5 * t); }), false},
        {"repeating noise", noise, true},
    };
    const size_t w = 2048;
    for (const Case& c : cases) {
        Channel tail(c.signal.end() - w, c.signal.end()), head(c.signal.begin(), c.signal.begin() + w);
        Seam s = seamOf(tail, head);
        EXPECT_EQ(s.clean(), c.clean) << c.what << ": step " << s.step << " (limit " << s.stepLimit << "), bend " << s.bend
                                      << " (limit " << s.bendLimit << ")";
    }
}

TEST(SoundMeasures, TempoAndKeyOfKnownSignals) {
    const long rate = 44100;
    for (double bpm : {80.0, 97.0, 123.0, 149.0}) {
        // a click track with an accent on every fourth beat
        Channel x(static_cast<size_t>(12 * rate));
        double beat = 60.0 / bpm;
        for (int b = 0; b * beat < 12; ++b)
            for (size_t i = 0; i < 2000; ++i) {
                size_t at = static_cast<size_t>(b * beat * rate) + i;
                if (at < x.size()) x[at] += static_cast<float>((b % 4 ? 0.5 : 1.0) * std::sin(0.3 * i) * std::exp(-double(i) / 300.0));
            }
        EXPECT_NEAR(estimateTempo(x, rate), bpm, 1.0) << bpm;
    }
    // triads of a key, with the harmonics of a saw wave
    for (int key : {0, 7, 3, 10}) {
        Channel x(static_cast<size_t>(8 * rate));
        static const int degrees[4] = {0, 3, 4, 5};  // I IV V vi
        static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
        for (size_t i = 0; i < x.size(); ++i) {
            double t = double(i) / rate, v = 0;
            int root = degrees[static_cast<int>(t / 2) % 4];
            for (int k = 0; k < 3; ++k) {
                int d = root + 2 * k;
                double hz = 440.0 * std::pow(2.0, (48 + key + major[d % 7] + 12 * (d / 7) - 69) / 12.0);
                for (int h = 1; h <= 6; ++h) v += std::sin(2 * M_PI * hz * h * t) / h;
            }
            x[i] = static_cast<float>(v * 0.1);
        }
        EXPECT_EQ(estimateSignature(x, rate), key);
    }
}

// ---- the package -----------------------------------------------------------------------

// The game plays some voices once for as long as an action lasts: they must
// not run out before it does.
double shortestFor(int voice) {
    if (voice >= 142 && voice <= 146) return 10.0;  // rolling, started once per landing
    if (voice == 141) return 5.0;                   // the crowd's cheer
    if (voice >= 25 && voice <= 140) {
        int slot = (voice - 25) % 13;
        if (slot < 4) return 3.0;  // a grind, held along the rail
    }
    return 0.0;
}

class ContentSound : public MountedPackage {};

TEST_F(ContentSound, EveryVoiceIsAudibleAndLongEnough) {
    NgsConfig table;
    ConfigData* data = nullptr;
    testing::internal::CaptureStdout();
    ASSERT_EQ(table.readConfigData(&data), 0);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->count, 245);
    std::map<std::string, std::pair<double, double>> files;  // loudest 20 ms, seconds
    for (int v = 0; v < data->count; ++v) {
        std::string path = oggPath(data->records[v].fileName);
        if (!files.count(path)) {
            OggFile f(read(path), path);
            ASSERT_TRUE(f.ok()) << "voice " << v << ": " << path;
            files[path] = {loudestWindow(mono(f.decode()), f.rate()), f.seconds()};
        }
        EXPECT_GT(files[path].first, 0.05) << "voice " << v << " (" << path << ") is too quiet to hear";
        EXPECT_GE(files[path].second, shortestFor(v)) << "voice " << v << " (" << path << ") ends too soon";
    }
}

TEST_F(ContentSound, MusicLastsAMinuteInTemposAndKeysOfItsOwn) {
    std::vector<double> tempos;
    std::vector<int> keys;
    for (const std::string& path : musicPaths()) {
        OggFile f(read(path), path);
        ASSERT_TRUE(f.ok()) << path;
        EXPECT_EQ(f.channels(), 2) << path;
        EXPECT_GE(f.seconds(), 60.0) << path;
        // twenty seconds from the middle, where every part plays
        Channel x = mono(f.decode(f.frames() / 2 - 10 * f.rate(), 20 * f.rate()));
        EXPECT_GT(rms(x, 0, x.size()), 0.05) << path;
        tempos.push_back(estimateTempo(x, f.rate()));
        keys.push_back(estimateSignature(x, f.rate()));
    }
    std::vector<std::string> paths = musicPaths();
    for (size_t a = 0; a < tempos.size(); ++a)
        for (size_t b = a + 1; b < tempos.size(); ++b) {
            EXPECT_GT(std::fabs(tempos[a] - tempos[b]), 3.0)
                << paths[a] << " and " << paths[b] << " share a tempo (" << tempos[a] << ", " << tempos[b] << ")";
            EXPECT_NE(keys[a], keys[b]) << paths[a] << " and " << paths[b] << " share a key signature (" << keys[a] << ")";
        }
}

TEST_F(ContentSound, MusicAndAmbienceLoopWithoutAStepAtTheSeam) {
    std::vector<std::string> loops = musicPaths();
    for (const std::string& p : ambiencePaths()) loops.push_back(p);
    const long long w = 2048;
    for (const std::string& path : loops) {
        OggFile f(read(path), path);
        ASSERT_TRUE(f.ok()) << path;
        ASSERT_GT(f.frames(), 4 * w) << path;
        std::vector<Channel> head = f.decode(0, w), tail = f.decode(f.frames() - w, w);
        ASSERT_EQ(head.size(), tail.size());
        for (size_t c = 0; c < head.size(); ++c) {
            ASSERT_EQ(head[c].size(), size_t(w)) << path;
            ASSERT_EQ(tail[c].size(), size_t(w)) << path;
            Seam s = seamOf(tail[c], head[c]);
            EXPECT_TRUE(s.clean()) << path << " channel " << c << ": step " << s.step << " (limit " << s.stepLimit
                                   << "), bend " << s.bend << " (limit " << s.bendLimit << ")";
            // nor is the seam a gap of silence between an ending and a new start
            EXPECT_GT(rms(tail[c], 0, w) + rms(head[c], 0, w), 0.01) << path << " is silent at its seam";
        }
    }
}

}  // namespace
