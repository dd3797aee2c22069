#pragma once
// What the bull table tests share: a table of seated players driven through its public interface with a game
// clock the test moves, and a per-chair model of what a client is told.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "devserver/games/bull/bull_table.h"

namespace bull_test {

using devserver::games::Outgoing;
using devserver::games::TableEvent;
using devserver::games::TableRules;
using devserver::games::bull::BullTable;
using devserver::games::bull::Cards;
using Bytes = std::vector<std::uint8_t>;

/// The exact length of every server message of the bull table; 0 for a sub it never sends.
std::size_t expected_length(std::uint16_t sub);

/// What one chair's client knows, applied from the messages addressed to its player as the client applies them.
struct ChairView {
    int chair = 0;
    std::array<bool, 4> in_round{};
    int banker = -1;
    std::array<std::int64_t, 4> bets{};
    std::int64_t bet_base = 0;
    std::optional<Cards> own_cards;
    int deals = 0; // hand-card messages this round: exactly one
    std::array<bool, 4> arranged{};
    std::array<std::optional<Cards>, 4> shown{};
    std::array<int, 4> modes{};
    std::array<std::uint8_t, 14> times{};
    std::optional<std::array<std::int64_t, 4>> scores;
    int phase = -1;
    int power_chair = -1;
    int bad_lengths = 0;

    bool addressed(const Outgoing& message) const;
    void apply(const Outgoing& message);
};

class BullRun {
public:
    explicit BullRun(TableRules rules, std::array<bool, 4> bots = {true, true, true, true},
                     std::array<bool, 4> seated = {true, true, true, true});

    BullTable& table() { return table_; }
    std::int64_t now() const { return now_; }
    const std::vector<Outgoing>& sent() const { return sent_; }
    const std::vector<TableEvent>& events() const { return events_; }
    ChairView& view(int chair) { return views_[static_cast<std::size_t>(chair)]; }

    void ready(int chair);
    /// Runs what is due, one step at a time, until `done` holds or nothing more is due; false on the latter.
    template <class Done>
    bool run_until(Done done, int max_steps = 100000) {
        for (int i = 0; i < max_steps; ++i) {
            collect();
            if (done()) {
                return true;
            }
            const auto due = table_.next_due_ms();
            if (!due) {
                return false;
            }
            now_ = std::max(now_, *due);
            table_.advance(now_);
        }
        return false;
    }
    /// Sends a game message as the client of `chair` does; the table's answer.
    bool send(int chair, std::uint16_t sub, const Bytes& payload);
    void collect();
    std::vector<Outgoing> of_sub(std::uint16_t sub) const;
    std::vector<TableEvent> refusals() const;
    int rounds_ended() const;

private:
    BullTable table_;
    std::int64_t now_ = 0;
    std::vector<Outgoing> sent_;
    std::vector<TableEvent> events_;
    std::array<ChairView, 4> views_{};
};

} // namespace bull_test
