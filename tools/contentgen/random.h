#pragma once
// Deterministic random numbers for generated content: every asset seeds its
// own generator from its name, so output never depends on generation order.

#include <cstdint>
#include <string>

namespace ContentGen {

class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    explicit Random(const std::string& name) : m_state(hash(name)) {}

    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform integer in [lo, hi].
    int between(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

    static uint64_t hash(const std::string& s) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        return h;
    }

private:
    uint64_t m_state;
};

}  // namespace ContentGen
