#pragma once
// A dealt hand chosen by a journey: the tiles of each chair, the draws from the front and the tiles from the back
// (the flipped tile first, then the replacements), written as the devserver's `deal` command takes a wall.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mahjong_journeys {

using Tiles = std::vector<std::uint8_t>;

/// The wall in front-draw order as 288 hex digits. With banker 0 the deal gives chair 0 the first 14 tiles, then
/// chairs 3, 2 and 1 13 each. The places nobody chose take the rest of the set in the order of `filler` first
/// (when given), then ascending, flowers last; a tile asked for more often than the set holds it throws.
std::string stacked_wall_hex(const std::array<Tiles, 4>& hands_by_chair, const Tiles& draws, const Tiles& back,
                             const Tiles& filler = {});

/// The `deal` control line that stacks that wall at table 0 of the beginners' room.
std::string deal_line(const std::string& wall_hex);

} // namespace mahjong_journeys
