#pragma once
// A whole deck for the `deal` of a bull table: the cards a test chose first, then the rest of the 52 in order.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace bull_test {

inline std::vector<std::uint8_t> deck_starting_with(std::vector<std::uint8_t> deck) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            const auto card = static_cast<std::uint8_t>(suit << 4 | rank);
            if (std::find(deck.begin(), deck.end(), card) == deck.end()) {
                deck.push_back(card);
            }
        }
    }
    return deck;
}

} // namespace bull_test
