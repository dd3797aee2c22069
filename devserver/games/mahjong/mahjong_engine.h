#pragma once
// The mahjong table's state machine: seats, the hand from the deal to its end, the claim window, the series of a
// friend room, the bots and auto-play. Every move, a bot's included, enters through `on_game_message` and passes
// the same checks.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "devserver/common/seeded_random.h"
#include "devserver/games/gold_cap.h"
#include "devserver/games/mahjong/hand_evaluator.h"
#include "devserver/games/mahjong/mahjong_wall.h"
#include "devserver/games/mahjong/mahjong_wire.h"
#include "devserver/games/queued_table.h"

namespace devserver::games::mahjong {

/// Variants of the table's rules, and a stacked wall for tests.
struct MahjongOptions {
    /// The flipped tile is the wild tile of the hand; without it the flip is shown only.
    bool flipped_is_wild = true;
    /// Every hand's tiles in front-draw order instead of the seeded shuffle. The deal gives the banker the
    /// first 14, then 13 to each chair in turn order; draws follow from the front, replacements and the flip
    /// from the back (front indices 142, 143, 140, 141, ...).
    std::optional<std::array<std::uint8_t, Wall::kPlaces>> stacked_wall;
};

class MahjongTable final : public QueuedTable {
public:
    explicit MahjongTable(const TableRules& rules, MahjongOptions options = {});

    void seat(int chair, std::int32_t user_id, bool bot) override;
    void leave(int chair) override;
    void ready(int chair, std::int64_t now_ms) override;
    bool on_game_message(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload,
                         std::int64_t now_ms) override;
    void advance(std::int64_t now_ms) override;
    std::optional<std::int64_t> next_due_ms() const override;
    std::vector<Outgoing> replay_for(int chair) const override;
    void note_gold(int chair, std::int64_t gold) override;
    void dismiss(std::int64_t now_ms) override;
    bool playing() const override { return playing_; }
    int games_played() const override { return games_played_; }

    // What the table holds, for tests that compare it with what the clients were told.
    const ChairTiles& tiles(int chair) const { return tiles_[static_cast<std::size_t>(chair)]; }
    const std::vector<std::uint8_t>& discards(int chair) const { return discards_[static_cast<std::size_t>(chair)]; }
    int wall_left() const { return wall_ ? wall_->left() : 0; }
    int banker() const { return banker_; }
    int turn() const { return turn_; }
    std::uint8_t flipped() const { return flipped_; }
    bool auto_play(int chair) const { return seats_[static_cast<std::size_t>(chair)].auto_play; }
    bool series_over() const { return series_over_; }
    const std::array<std::int64_t, kTableChairs>& series_totals() const { return totals_; }
    std::int32_t seat_wind(int chair) const { return (banker_ - chair + 4) % 4; }

private:
    enum class Phase { idle, turn, claims };

    struct Seat {
        bool taken = false;
        std::int32_t user_id = 0;
        bool bot = false;
        bool ready = false;
        bool left = false; // left mid-hand: played to the end, freed after
        bool auto_play = false;
        std::optional<std::int64_t> gold; // as the room last told it
    };

    // An offer awaiting the chair's answer, and when it is acted on by the table.
    struct Pending {
        std::optional<Offer> offer;
        Game207::tagJiaoInfo hints{};
        std::optional<Answer> answer; // a claim answer, kept until the window resolves
        std::int64_t act_due = -1;    // a bot's or auto-play's move
        std::int64_t clock_due = -1;  // a person's time-out
        std::int64_t clock_start = 0;
        std::uint8_t clock_type = 0;
        std::uint8_t clock_seconds = 0;
    };

    enum class Step { none, start, first_offer, resolve_claims, next_draw };

    // Hand flow.
    bool all_ready() const;
    void start_hand(std::int64_t now);
    void deal();
    bool replace_flowers(int chair);
    void send_hand(int chair);
    void send_wall();
    void begin_turn(int chair, bool draw, bool from_back, std::int64_t now);
    void make_turn_offer(int chair, bool may_win, std::int64_t now);
    void present_offer(int chair, std::int64_t now);
    void open_claims(std::int64_t now);
    void resolve_claims(std::int64_t now);
    void take_discard(int chair, std::uint32_t mask, std::int64_t now);
    void make_kong(int chair, std::uint32_t kind, std::uint8_t tile, std::int64_t now);
    void win(int chair, int discarder, std::uint8_t tile, std::int64_t now);
    void draw_game(std::int64_t now);
    void finish_hand(const Game207::CMD_S_GameEnd& end, int winner, std::int64_t now);
    // Back to waiting for players: chairs left mid-hand freed, auto-play off, bots ready again.
    void close_hand();
    void end_series(bool show);

    // Moves.
    bool handle_move(int chair, std::uint16_t sub, std::span<const std::uint8_t> payload, std::int64_t now);
    void on_discard(int chair, std::uint8_t tile, std::int64_t now);
    void on_answer(int chair, const Answer& answer, std::int64_t now);
    void on_auto_play(int chair, bool on, std::int64_t now);
    void act_for(int chair, std::int64_t now);
    void set_auto(int chair, bool on);

    // Views.
    std::vector<std::uint8_t> hand_view(int chair) const;
    UnseenCounts unseen_for(int chair) const;
    std::array<std::vector<std::uint8_t>, 4> all_flowers() const;
    bool person_answers(int chair) const;
    int next_chair(int chair) const { return (chair + 3) & 3; }

    TableRules rules_;
    MahjongOptions options_;
    std::array<Seat, kTableChairs> seats_{};
    std::int64_t last_now_ = 0;
    std::int64_t start_due_ = -1; // every chair ready: the next hand starts then

    // Series.
    int hands_started_ = 0;
    int games_played_ = 0;
    int hands_finished_ = 0;
    bool series_over_ = false;
    std::array<std::int64_t, kTableChairs> totals_{};
    // Mission counters per chair: second wins in a row, concealed kongs, hands holding every wind and dragon.
    std::array<std::array<std::uint8_t, 3>, kTableChairs> missions_{};
    std::array<std::array<std::uint8_t, 3>, kTableChairs> missions_told_{};
    std::array<bool, kTableChairs> won_last_{};
    int banker_ = 0;

    // The hand in play.
    bool playing_ = false;
    Phase phase_ = Phase::idle;
    std::unique_ptr<Wall> wall_;
    std::unique_ptr<HandEvaluator> evaluator_;
    std::array<ChairTiles, kTableChairs> tiles_{};
    std::array<std::vector<std::uint8_t>, kTableChairs> discards_{};
    std::array<std::uint8_t, kTableChairs> drawn_{};
    std::array<Pending, kTableChairs> pending_{};
    std::array<std::unique_ptr<SeededRandom>, kTableChairs> bot_random_{};
    ChairGold hand_gold_{}; // what each chair held when the hand started: in a gold room its loss is capped at it
    std::uint8_t flipped_ = Game207::INVALID_MAH;
    std::array<std::uint8_t, 2> dice_{};
    int turn_ = 0;
    std::uint8_t discard_tile_ = Game207::INVALID_MAH;
    int discarder_ = -1;
    Step step_ = Step::none;
    std::int64_t step_due_ = -1;
    int step_chair_ = 0;
};

} // namespace devserver::games::mahjong
