#pragma once
// What the own arrange buttons send: the five cards in the order the server reads (the point pair first, then
// the triple) and the card mode claimed for them. The server classifies the hand itself.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace Game103 {

struct Arrangement {
    std::array<std::uint8_t, 5> cards{};
    int mode = 0;
};

/// The bull button: a bomb or five-small hand keeps its order and mode; any other hand the first pair that the
/// search from (0, 1) finds, then the other three in hand order, with the mode of that order. Nothing without a
/// pair.
std::optional<Arrangement> bull_arrangement(std::span<const std::uint8_t> hand);

/// The hint button: as the bull button when a pair exists, else the held order with mode 0 (a bomb or five small
/// without a pair included: the server classifies the hand).
Arrangement hint_arrangement(std::span<const std::uint8_t> hand);

/// The no-bull button: the held order with mode 0, or nothing when the hand holds a bull (the player must
/// arrange again).
std::optional<Arrangement> no_bull_arrangement(std::span<const std::uint8_t> hand);

/// The special hand the deal shows at once: five small (12), bomb (11) or five flowers (13), tested in that
/// order; nothing for any other hand.
std::optional<int> special_mode(std::span<const std::uint8_t> hand);

} // namespace Game103
