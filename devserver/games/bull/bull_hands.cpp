/*
 * Works out what five cards are worth, which of two hands wins and how much gold then moves
 * between the banker and the other chairs. A dealt hand goes through classify first; beats and
 * settle rely on the mode stored there and take the multipliers as an argument. No state is kept
 * between calls.
 */
#include "devserver/games/bull/bull_hands.h"

#include <algorithm>

#include "Game103/rules/game_logic.h"

namespace devserver::games::bull {

using Game103::CGameLogic;

Classified classify(const Cards& dealt) {
    Classified hand{dealt, CGameLogic::GetCardMode(dealt)};
    if (hand.mode >= Game103::CARD_MODE_BOMB) {
        return hand; // the special tests look at the five cards in any order
    }
    // After a successful check, i and j are the positions of the pair, so the remaining three
    // cards are the ones that make ten.
    std::uint8_t i = 0;
    std::uint8_t j = 1;
    if (CGameLogic::CheckHaveNiuNiu(dealt, i, j) == 0) {
        hand.mode = Game103::CARD_MODE_NO_BULL;
        return hand;
    }
    std::size_t at = 0;
    hand.cards[at++] = dealt[i];
    hand.cards[at++] = dealt[j];
    for (std::size_t k = 0; k < dealt.size(); ++k) {
        if (k != i && k != j) {
            hand.cards[at++] = dealt[k];
        }
    }
    // The mode is read again because the first reading was of the dealt order, not of the
    // pair-first order.
    hand.mode = CGameLogic::GetCardMode(hand.cards);
    return hand;
}

ModeTimes default_mode_times() {
    ModeTimes times{};
    for (int mode = 0; mode < Game103::CARD_MODE_COUNT; ++mode) {
        times[static_cast<std::size_t>(mode)] = static_cast<std::uint8_t>(CGameLogic::GetModeTime(mode));
    }
    return times;
}

namespace {

// A mode outside the table counts once, which also keeps the index within the array.
int times_of(const Classified& hand, const ModeTimes& times) {
    return hand.mode >= 0 && hand.mode < Game103::CARD_MODE_COUNT ? times[static_cast<std::size_t>(hand.mode)] : 1;
}

int highest(const Cards& cards) {
    int best = 0;
    for (std::uint8_t card : cards) {
        best = std::max<int>(best, CGameLogic::GetCardIndex(card));
    }
    return best;
}

} // namespace

bool beats(const Classified& a, const Classified& b, const ModeTimes& times) {
    const int times_a = times_of(a, times);
    const int times_b = times_of(b, times);
    if (times_a != times_b) {
        return times_a > times_b;
    }
    if (a.mode != b.mode) {
        return a.mode > b.mode;
    }
    // Strictly greater: a full tie gives false, which settle counts as a loss for the player.
    return highest(a.cards) > highest(b.cards);
}

std::array<std::int64_t, 4> settle(const ChairFlags& in_round, int banker, const std::array<std::int64_t, 4>& bets,
                                   const std::array<Classified, 4>& hands, const ModeTimes& times) {
    std::array<std::int64_t, 4> scores{};
    if (banker < 0 || banker >= 4 || !in_round[static_cast<std::size_t>(banker)]) {
        return scores;
    }
    const Classified& bank = hands[static_cast<std::size_t>(banker)];
    for (std::size_t chair = 0; chair < 4; ++chair) {
        if (!in_round[chair] || static_cast<int>(chair) == banker) {
            continue;
        }
        const bool wins = beats(hands[chair], bank, times);
        // The winner's multiplier applies. A bet of 10 won at 3 times moves 30 from the banker; a
        // bet of 20 lost to a banker's hand at 1 times moves 20 back, leaving the banker at -10.
        // The scores sum to zero.
        const std::int64_t amount = bets[chair] * (wins ? times_of(hands[chair], times) : times_of(bank, times));
        scores[chair] += wins ? amount : -amount;
        scores[static_cast<std::size_t>(banker)] -= wins ? amount : -amount;
    }
    return scores;
}

bool same_cards(const Cards& cards, const Cards& dealt) {
    Cards a = cards;
    Cards b = dealt;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::array<std::int64_t, 4> bet_options(std::int64_t bet_base) {
    // Whole division: a base of 400 gives a unit of 5 and the bets 50, 100, 200 and 400.
    const std::int64_t unit = bet_base / 80;
    return {unit * 10, unit * 20, unit * 40, unit * 80};
}

} // namespace devserver::games::bull
