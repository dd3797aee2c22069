#pragma once
// The outbox and the event queue that every game table keeps: its moves queue messages and events here, and the
// room takes them after each input, in the order queued.
#include <cstdint>
#include <string>
#include <vector>

#include "devserver/games/game_table.h"

namespace devserver::games {

class QueuedTable : public GameTable {
public:
    std::vector<Outgoing> take_outgoing() final;
    std::vector<TableEvent> take_events() final;

protected:
    /// Game messages (main 100) to the whole table, to one chair, to all but one chair, or to the watchers of a
    /// chair whom its player does not let look.
    void to_table(std::uint16_t sub, std::vector<std::uint8_t> bytes);
    void to_chair(int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes);
    void to_others(int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes);
    void to_blind(int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes);

    void add_event(TableEvent event);
    void add_event(TableEvent::Kind kind);
    /// A move the rules refuse: reported to the room with why, never applied.
    void refuse(int chair, std::string text);
    /// Moves refused since `events_before` (a count of `events_queued()` taken earlier).
    bool refused_since(std::size_t events_before) const;
    std::size_t events_queued() const { return events_.size(); }

private:
    std::vector<Outgoing> outgoing_;
    std::vector<TableEvent> events_;
};

} // namespace devserver::games
