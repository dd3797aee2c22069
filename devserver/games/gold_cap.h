#pragma once
// Gold rooms move gold, and no chair may lose more than it holds: a hand's settlement capped so that it still sums
// to zero.
#include <array>
#include <cstdint>
#include <optional>

namespace devserver::games {

/// Each chair's gold, or none where the chair's loss is not capped.
using ChairGold = std::array<std::optional<std::int64_t>, 4>;

/// `scores` (a settlement in which every chair settles with `hub` alone: a bull round's banker, a mahjong hand's
/// winner) with every loss capped at the loser's gold: a player loses at most its gold; a hub that cannot pay its
/// winners from its gold and what it won pays them all of that, each winner's gain cut in proportion (the units the
/// cut leaves over go one each to the winners in turn from the hub), so the hand still sums to zero and no chair
/// loses more than it holds. A hub outside 0-3 leaves the scores as they are.
std::array<std::int64_t, 4> cap_at_gold(const std::array<std::int64_t, 4>& scores, int hub, const ChairGold& gold);

} // namespace devserver::games
