/*
 * Turns a hand of card bytes into what an arrange button sends, or into the mode of a special
 * hand. The functions keep no state of their own; CGameLogic does the rule checks, and the work
 * here is ordering the cards and choosing the mode. A pair search through CheckHaveNiuNiu decides
 * between the bull and no-bull results, so both must start it from (0, 1).
 */
#include "Game103/arrangement.h"

#include <algorithm>

#include "Game103/rules/card_define.h"
#include "Game103/rules/game_logic.h"

namespace Game103 {
namespace {

bool five_cards(std::span<const std::uint8_t> hand) { return hand.size() >= HAND_CARD_COUNT; }

Arrangement held(std::span<const std::uint8_t> hand, int mode) {
    Arrangement out;
    // At most five cards are copied; a shorter hand leaves the remaining entries at 0.
    std::copy_n(hand.begin(), std::min(hand.size(), out.cards.size()), out.cards.begin());
    out.mode = mode;
    return out;
}

/// Two cards whose other three make a multiple of ten, searched from (0, 1).
bool has_pair(std::span<const std::uint8_t> hand) {
    std::uint8_t i = 0;
    std::uint8_t j = 1;
    return CGameLogic::CheckHaveNiuNiu(hand, i, j) != 0;
}

} // namespace

std::optional<Arrangement> bull_arrangement(std::span<const std::uint8_t> hand) {
    if (!five_cards(hand)) {
        return std::nullopt;
    }
    const int held_mode = CGameLogic::GetCardMode(hand);
    // These two modes are settled before the pair search, so such a hand is never reordered.
    if (held_mode == CARD_MODE_BOMB || held_mode == CARD_MODE_FIVE_SMALL) {
        return held(hand, held_mode);
    }
    std::uint8_t i = 0;
    std::uint8_t j = 1;
    if (CGameLogic::CheckHaveNiuNiu(hand, i, j) == 0) {
        return std::nullopt;
    }
    Arrangement out;
    out.cards[0] = hand[i];
    out.cards[1] = hand[j];
    // The pair fills places 0 and 1, the rest follow in hand order: with i = 1 and j = 3 the
    // result holds hand cards 1, 3, 0, 2, 4.
    std::size_t next = 2;
    for (std::size_t k = 0; k < HAND_CARD_COUNT; ++k) {
        if (k != i && k != j) {
            out.cards[next++] = hand[k];
        }
    }
    out.mode = CGameLogic::GetCardMode(out.cards);
    return out;
}

Arrangement hint_arrangement(std::span<const std::uint8_t> hand) {
    if (has_pair(hand)) {
        // The dereference needs a five-card hand: bull_arrangement returns nothing for fewer, and
        // otherwise repeats the search that just succeeded.
        return *bull_arrangement(hand);
    }
    return held(hand, CARD_MODE_NO_BULL);
}

std::optional<Arrangement> no_bull_arrangement(std::span<const std::uint8_t> hand) {
    if (has_pair(hand)) {
        return std::nullopt;
    }
    return held(hand, CARD_MODE_NO_BULL);
}

std::optional<int> special_mode(std::span<const std::uint8_t> hand) {
    // The first test that passes decides the mode of a hand that would satisfy several.
    if (CGameLogic::CheckWuXiaoNiu(hand) != 0) {
        return CARD_MODE_FIVE_SMALL;
    }
    if (CGameLogic::CheckZhaDanNiu(hand) != 0) {
        return CARD_MODE_BOMB;
    }
    if (CGameLogic::CheckWuHuaNiu(hand) != 0) {
        return CARD_MODE_FIVE_FLOWERS;
    }
    return std::nullopt;
}

} // namespace Game103
