#pragma once

#include <cstdint>
#include <random>

namespace Game103 {

// The random source of the dealing operations. The caller chooses the seed, so a deal replays exactly;
// nothing here reads the clock or a shared generator.
class CCardRandom {
public:
    explicit CCardRandom(std::uint32_t seed);

    // A non-negative 31-bit number, 0 to 0x7FFFFFFF.
    std::uint32_t Next31();

private:
    std::mt19937 m_engine;
};

} // namespace Game103
