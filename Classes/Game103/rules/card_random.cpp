/*
 * Draws 31-bit numbers from a Mersenne Twister, dropping each output's lowest bit.
 */
#include "Game103/rules/card_random.h"

namespace Game103 {

CCardRandom::CCardRandom(std::uint32_t seed) : m_engine(seed) {}

std::uint32_t CCardRandom::Next31() { return static_cast<std::uint32_t>(m_engine()) >> 1; }

} // namespace Game103
