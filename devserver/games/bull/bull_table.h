#pragma once
// The bull table (game kind 103) as the room server plays it: robbing the banker turn by turn, the bets, the
// deal, the arrangement, the showdown and the settlement with the banker. Every move, a bot's or a time-out's
// included, enters through the same checks as a person's.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "devserver/common/seeded_random.h"
#include "devserver/games/bull/bull_hands.h"
#include "devserver/games/bull/bull_wire.h"
#include "devserver/games/queued_table.h"

namespace devserver::games {

std::unique_ptr<GameTable> make_bull_table(const TableRules& rules);

} // namespace devserver::games

namespace devserver::games::bull {

/// The shown seconds of each clock; the table acts one second after a clock shows 0.
inline constexpr std::int32_t kRobSeconds = 5;
inline constexpr std::int32_t kBetSeconds = 8;
inline constexpr std::int32_t kArrangeSeconds = 15;

class BullTable final : public QueuedTable {
public:
    enum class Phase { idle, rob, bet, arrange, showdown };

    explicit BullTable(const TableRules& rules);

    void seat(int chair, std::int32_t user_id, bool bot) override;
    void leave(int chair) override;
    void ready(int chair, std::int64_t now_ms) override;
    bool on_game_message(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload,
                         std::int64_t now_ms) override;
    void advance(std::int64_t now_ms) override;
    std::optional<std::int64_t> next_due_ms() const override;
    std::vector<Outgoing> replay_for(int chair) const override;
    void note_time(std::int64_t now_ms) override { last_now_ = std::max(last_now_, now_ms); }
    void note_gold(int chair, std::int64_t gold) override;
    std::uint8_t game_status() const override;
    void dismiss(std::int64_t now_ms) override;
    bool playing() const override { return phase_ != Phase::idle; }
    int games_played() const override { return games_played_; }

    // What the table holds, for tests that compare it with what the clients were told.
    Phase phase() const { return phase_; }
    int banker() const { return banker_; }
    int rob_turn() const { return rob_turn_; }
    std::int64_t bet_base() const { return bet_base_; }
    const ChairFlags& in_round() const { return in_round_; }
    const std::array<std::int64_t, 4>& bets() const { return bets_; }
    const Cards& dealt(int chair) const { return dealt_[static_cast<std::size_t>(chair)]; }
    const Classified& hand(int chair) const { return hands_[static_cast<std::size_t>(chair)]; }
    bool arranged(int chair) const { return arranged_[static_cast<std::size_t>(chair)]; }
    bool trustee(int chair) const { return seats_[static_cast<std::size_t>(chair)].trustee; }
    const ModeTimes& mode_times() const { return times_; }
    int rounds_played() const { return rounds_started_; }

private:
    struct Seat {
        bool taken = false;
        std::int32_t user_id = 0;
        bool bot = false;
        bool ready = false;
        bool left = false;    // left mid-round: played to the end, freed after
        bool trustee = false; // timed out or left: the table plays its default moves for the rest of the round
        std::optional<std::int64_t> gold; // as the room last told it
    };

    bool may_start() const;
    void start_round(std::int64_t now);
    void next_robber(std::int64_t now);
    void open_bets(std::int64_t now);
    void deal(std::int64_t now);
    void showdown(std::int64_t now);
    void finish_round(std::int64_t now);
    void close_round();

    bool handle_move(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload, std::int64_t now);
    bool on_rob(int chair, const RobAnswer& answer, std::int64_t now);
    bool on_bet(int chair, const BetRequest& bet, std::int64_t now);
    bool on_arrange(int chair, const ArrangeRequest& request, std::int64_t now);

    // Who owes a move now, and the moves the table makes for bots and for seats it plays.
    bool owes_move(int chair) const;
    void schedule_moves(std::int64_t now);
    void act_for(int chair, bool by_default, std::int64_t now);
    std::int64_t move_delay(int chair);
    // What a bot risks: it robs only when its gold covers the worst round as banker, and bets what it holds.
    bool may_afford_bank(int chair) const;
    std::int64_t affordable_bet(int chair, std::int64_t wanted) const;
    std::int32_t seconds_left(std::int64_t now) const;

    TableRules rules_;
    ModeTimes times_ = default_mode_times();
    std::array<Seat, kTableChairs> seats_{};
    std::int64_t last_now_ = 0;
    std::int64_t start_due_ = -1;
    int rounds_started_ = 0;
    int games_played_ = 0;
    bool series_over_ = false;
    int banker_ = -1; // the last round's banker, kept when nobody robs
    // Mission counters per chair: rounds won, hands of bull-bull or better, rounds as banker.
    std::array<std::array<std::uint8_t, 3>, kTableChairs> missions_{};

    // The round in play.
    Phase phase_ = Phase::idle;
    ChairFlags in_round_{};
    int rob_turn_ = -1;
    std::int64_t bet_base_ = 0;
    std::array<std::int64_t, 4> bets_{};
    ChairGold round_gold_{}; // what each chair held when the round started: its loss is capped at it
    std::array<Cards, 4> dealt_{};
    std::array<Classified, 4> hands_{};
    ChairFlags arranged_{};
    std::int64_t clock_start_ = 0;
    std::int64_t clock_due_ = -1; // the phase's (or the rob turn's) time-out
    std::int32_t clock_seconds_ = 0;
    std::array<std::int64_t, 4> act_due_{}; // a bot's or a played seat's move, -1 for none
    std::int64_t end_due_ = -1;             // the settlement after the showdown's pictures
    std::array<std::unique_ptr<SeededRandom>, kTableChairs> bot_random_{};
};

} // namespace devserver::games::bull
