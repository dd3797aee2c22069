#pragma once
// What the mahjong table tests share: a stacked wall built from the hands a case needs, a table of seated players
// driven through the public interface, and a per-chair model of what a client is told.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "devserver/games/mahjong/mahjong_engine.h"

namespace mahjong_test {

using devserver::games::Outgoing;
using devserver::games::TableEvent;
using devserver::games::TableRules;
using devserver::games::mahjong::MahjongOptions;
using devserver::games::mahjong::MahjongTable;
using Tiles = std::vector<std::uint8_t>;

/// A wall in front-draw order. With banker 0 the deal gives chair 0 the first 14 tiles, then chairs 3, 2 and 1
/// 13 each; `draws` follow from the front, `back` from the back (the flipped tile first, then replacements). The
/// rest of the set fills the places left, flowers last so that no case meets one by chance.
std::array<std::uint8_t, 144> stacked_wall(const std::array<Tiles, 4>& hands_by_chair, const Tiles& draws,
                                           const Tiles& back);

/// What one chair's client knows, applied from the messages addressed to it as the client applies them.
struct ChairView {
    int chair = 0;
    /// False for a watcher of `chair` whom its player does not let look.
    bool looks = true;
    std::array<int, 4> hand_count{};
    Tiles own_hand;
    std::array<Tiles, 4> discards;
    std::array<std::vector<std::array<std::uint8_t, 10>>, 4> melds;
    std::array<Tiles, 4> flowers;
    std::array<std::uint8_t, 4> won{};
    int wall_left = 144;
    std::optional<std::vector<std::uint8_t>> offer; // the last sub 50 record
    int offers = 0;

    void apply(const Outgoing& message);
    bool addressed(const Outgoing& message) const;
};

/// A table of players at the four chairs, with the game clock the test moves.
class TableRun {
public:
    explicit TableRun(TableRules rules, MahjongOptions options = {},
                      std::array<bool, 4> bots = {true, true, true, true});

    MahjongTable& table() { return table_; }
    std::int64_t now() const { return now_; }
    const std::vector<Outgoing>& sent() const { return sent_; }
    const std::vector<TableEvent>& events() const { return events_; }
    ChairView& view(int chair) { return views_[static_cast<std::size_t>(chair)]; }

    /// Readies every person, so that a hand starts.
    void ready_all();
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
    /// Until the next hand has ended.
    bool run_hand();
    /// Sends a game message as the client of `chair` does.
    bool send(int chair, std::uint16_t sub, const std::vector<std::uint8_t>& payload);
    void collect();
    /// Messages of one sub, and the refusals, since the start.
    std::vector<Outgoing> of_sub(std::uint16_t sub) const;
    std::vector<TableEvent> refusals() const;
    int hands_ended() const;

private:
    MahjongTable table_;
    std::array<bool, 4> bots_;
    std::int64_t now_ = 0;
    std::vector<Outgoing> sent_;
    std::vector<TableEvent> events_;
    std::array<ChairView, 4> views_{};
};

std::vector<std::uint8_t> play(std::uint8_t tile);
std::vector<std::uint8_t> answer(std::uint32_t mask, std::uint8_t tile);

} // namespace mahjong_test
