#pragma once
// Each game table's seed, derived from the devserver's --seed so that a run replays its deals.

#include <cstdint>

#include "devserver/common/seeded_random.h"

namespace devserver {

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
