#pragma once
// What the bull table decides about hands: each hand's mode by the rules library the client links too, whatever
// order its player arranged it in; the ranking of two hands; and the settlement of a round with the banker.
#include <array>
#include <cstdint>
#include <optional>

#include "devserver/games/bull/bull_wire.h"
#include "devserver/games/gold_cap.h"

namespace devserver::games::bull {

using ModeTimes = std::array<std::uint8_t, 14>;

/// A hand as the table shows it at the showdown: a bull's pair first, then the three that make ten; a special
/// hand or a hand without a bull in the order dealt.
struct Classified {
    Cards cards{};
    int mode = 0;
};

Classified classify(const Cards& dealt);

/// The multipliers of modes 0-13 that the table plays with and announces after every reset.
ModeTimes default_mode_times();

/// Whether hand `a` beats hand `b`: the greater multiplier, then the greater mode, then the higher highest card.
/// Two hands of one deck are never equal.
bool beats(const Classified& a, const Classified& b, const ModeTimes& times);

/// Each chair's gold change: every player in the round but the banker wins its bet times its own multiplier from
/// the banker when its hand beats the banker's, and otherwise loses its bet times the banker's multiplier.
std::array<std::int64_t, 4> settle(const ChairFlags& in_round, int banker, const std::array<std::int64_t, 4>& bets,
                                   const std::array<Classified, 4>& hands, const ModeTimes& times);

using games::cap_at_gold;
using games::ChairGold;

/// Whether `cards` are the five of `dealt`, in any order.
bool same_cards(const Cards& cards, const Cards& dealt);

/// The four bets a player may place on a bet base: base / 80 times 10, 20, 40 and 80.
std::array<std::int64_t, 4> bet_options(std::int64_t bet_base);

} // namespace devserver::games::bull
