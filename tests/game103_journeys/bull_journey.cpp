/*
 * Writes a stacked deck as a hex string, the given hands first and then whichever of the 52 cards
 * they leave out.
 */
#include "bull_journey.h"

#include <algorithm>

namespace bull_journeys {

std::string stacked_deck_hex(const std::vector<Cards>& hands) {
    std::vector<std::uint8_t> deck;
    for (const Cards& hand : hands) deck.insert(deck.end(), hand.begin(), hand.end());
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // Suit in the high half, rank in the low: suit 2, rank 11 gives 0x2b.
            const auto card = static_cast<std::uint8_t>(suit << 4 | rank);
            if (std::find(deck.begin(), deck.end(), card) == deck.end()) deck.push_back(card);
        }
    }
    std::string hex;
    char two[3];
    for (const std::uint8_t card : deck) {
        std::snprintf(two, sizeof two, "%02x", card);
        hex += two;
    }
    return hex;
}

} // namespace bull_journeys
