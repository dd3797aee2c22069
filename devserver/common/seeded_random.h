#pragma once

#include <cstdint>
#include <random>

namespace devserver {

/// SplitMix64: one step mixes a seed into a well-spread one (the derivation of every table's, hand's and bot's
/// stream).
inline std::uint64_t splitmix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

/// A generator whose sequence depends on its seed alone, with every standard library: the standard fixes the
/// output of mt19937_64 but not that of its distributions, so none of them is used.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t next() { return engine_(); }
    std::uint32_t next_u32() { return static_cast<std::uint32_t>(engine_() >> 32); }

    /// Uniform in [0, bound); bound must be above 0.
    std::uint64_t below(std::uint64_t bound) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t value;
        do {
            value = engine_();
        } while (value >= limit);
        return value % bound;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace devserver
