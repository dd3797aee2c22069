#pragma once
// Each game table's seed, derived from the devserver's --seed so that a run replays its deals.

#include <cstdint>

namespace devserver {

inline std::uint64_t splitmix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

/// The seed of the `generation`-th game made at a table (a table gets a new game each time it fills again after
/// it emptied): splitmix64 of the devserver seed, mixed in turn with the room's position (kind * 1000 + id),
/// the table number and the generation.
inline std::uint64_t table_game_seed(std::uint64_t seed, int kind, int room_id, std::uint16_t table_id,
                                     std::uint32_t generation) {
    std::uint64_t value = splitmix64(seed);
    value = splitmix64(value ^ static_cast<std::uint64_t>(kind * 1000 + room_id));
    value = splitmix64(value ^ table_id);
    return splitmix64(value ^ generation);
}

} // namespace devserver
