/*
 * Holds what a table's moves produce until the room collects it, with messages in one queue and
 * events in another. Taking a queue hands it over whole and leaves it empty, so an entry is
 * delivered once. The queues are separate, so the order between a message and an event is not
 * recorded.
 */
#include "devserver/games/queued_table.h"

#include <algorithm>
#include <utility>

namespace devserver::games {

std::vector<Outgoing> QueuedTable::take_outgoing() { return std::exchange(outgoing_, {}); }

std::vector<TableEvent> QueuedTable::take_events() { return std::exchange(events_, {}); }

void QueuedTable::to_table(std::uint16_t sub, std::vector<std::uint8_t> bytes) {
    outgoing_.push_back({Outgoing::To::table, 0, 100, sub, std::move(bytes)});
}

void QueuedTable::to_chair(int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes) {
    outgoing_.push_back({Outgoing::To::chair, chair, 100, sub, std::move(bytes)});
}

void QueuedTable::to_others(int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes) {
    outgoing_.push_back({Outgoing::To::others, chair, 100, sub, std::move(bytes)});
}

void QueuedTable::to_blind(int chair, std::uint16_t sub, std::vector<std::uint8_t> bytes) {
    outgoing_.push_back({Outgoing::To::blind_watchers, chair, 100, sub, std::move(bytes)});
}

void QueuedTable::add_event(TableEvent event) { events_.push_back(std::move(event)); }

void QueuedTable::add_event(TableEvent::Kind kind) {
    TableEvent event;
    event.kind = kind;
    events_.push_back(std::move(event));
}

void QueuedTable::refuse(int chair, std::string text) {
    TableEvent event;
    event.kind = TableEvent::Kind::move_refused;
    event.chair = chair;
    event.text = std::move(text);
    events_.push_back(std::move(event));
}

// The start is clamped to the queue's size, so a count beyond it searches nothing and gives false.
// No take_events() may come between noting the count and this call: with 5 noted, a take and then
// 2 new events, the search would begin at the end.
bool QueuedTable::refused_since(std::size_t events_before) const {
    return std::any_of(events_.begin() + static_cast<std::ptrdiff_t>(std::min(events_before, events_.size())),
                       events_.end(),
                       [](const TableEvent& event) { return event.kind == TableEvent::Kind::move_refused; });
}

} // namespace devserver::games
