#pragma once
// Whether a stacked deal holds what a game deals from: the whole tile set, or the whole deck, each piece once.
#include <cstdint>
#include <span>

namespace devserver::games {

/// The 144 tiles of a mahjong set, in any order.
bool is_whole_tile_set(std::span<const std::uint8_t> tiles);
/// The 52 cards of a bull deck, in any order.
bool is_whole_deck(std::span<const std::uint8_t> cards);

} // namespace devserver::games
