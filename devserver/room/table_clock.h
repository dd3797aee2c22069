#pragma once
// The time of a room's game tables, kept apart from the io loop that serves it so that the room stays plain logic.

#include <cstdint>
#include <functional>

namespace devserver {

/// Game time in milliseconds (real time multiplied by the devserver's speed) and one wake-up per table.
class TableClock {
public:
    virtual ~TableClock() = default;

    virtual std::int64_t now_ms() const = 0;
    /// Calls `due` on the room's io thread once game time reaches `at_ms`; replaces the table's earlier wake-up.
    virtual void wake_at(std::uint16_t table_id, std::int64_t at_ms, std::function<void()> due) = 0;
    /// Forgets the table's wake-up, if any.
    virtual void cancel(std::uint16_t table_id) = 0;
};

} // namespace devserver
