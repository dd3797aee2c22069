/*
 * Keeps the seating of a room's tables in memory: a table's id is its index in the vector, and a
 * chair holds a user id or 0 when free. Searches scan from table 0 upward and return nullopt when
 * nothing fits. Changes touch only this record and notify nobody.
 */
#include "devserver/room/room_tables.h"

#include <algorithm>

namespace devserver {

int RoomTable::seated_count() const {
    return static_cast<int>(std::count_if(chairs.begin(), chairs.end(), [](std::int32_t id) { return id != 0; }));
}

std::optional<std::uint16_t> RoomTable::free_chair() const {
    for (std::size_t i = 0; i < chairs.size(); ++i) {
        if (chairs[i] == 0) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return std::nullopt;
}

std::vector<std::int32_t> RoomTable::players() const {
    std::vector<std::int32_t> ids;
    std::copy_if(chairs.begin(), chairs.end(), std::back_inserter(ids), [](std::int32_t id) { return id != 0; });
    return ids;
}

// Players come first in chair order, then watchers in the order they were added.
std::vector<std::int32_t> RoomTable::everyone() const {
    std::vector<std::int32_t> ids = players();
    ids.insert(ids.end(), watchers.begin(), watchers.end());
    return ids;
}

RoomTables::RoomTables(int table_count, int chair_count) : chair_count_(chair_count) {
    tables_.resize(static_cast<std::size_t>(table_count));
    for (RoomTable& table : tables_) {
        table.chairs.assign(static_cast<std::size_t>(chair_count), 0);
    }
}

// Prefers the first table that already has a player and a free chair, falling back to the first
// one with nobody seated. With table 0 empty and table 1 holding two of four, the result is 1, or
// 0 when `avoid` is 1.
std::optional<std::uint16_t> RoomTables::choose_table(std::optional<std::uint16_t> avoid) const {
    std::optional<std::uint16_t> empty;
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const RoomTable& table = tables_[i];
        const auto id = static_cast<std::uint16_t>(i);
        // An absent `avoid` equals no id, so it excludes nothing.
        if (table.locked || id == avoid || !table.free_chair()) {
            continue;
        }
        if (table.seated_count() > 0) {
            return id;
        }
        if (!empty) {
            empty = id;
        }
    }
    return empty;
}

std::optional<std::uint16_t> RoomTables::empty_table() const {
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (!tables_[i].locked && tables_[i].empty()) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return std::nullopt;
}

std::optional<std::uint16_t> RoomTables::find_private(std::string_view number) const {
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        if (tables_[i].private_table && tables_[i].private_table->number == number) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return std::nullopt;
}

// Overwrites whoever held the chair and does not free another chair of the same user.
void RoomTables::sit(std::uint16_t table_id, std::uint16_t chair_id, std::int32_t user_id) {
    RoomTable& table = at(table_id);
    // Without this, everyone() would list a watcher who sits down twice.
    std::erase(table.watchers, user_id);
    table.chairs.at(chair_id) = user_id;
}

void RoomTables::leave(std::uint16_t table_id, std::int32_t user_id) {
    RoomTable& table = at(table_id);
    std::replace(table.chairs.begin(), table.chairs.end(), user_id, 0);
    std::erase(table.watchers, user_id);
    // Answers are keyed by a pair of user ids; one goes when either side leaves.
    std::erase_if(table.look_answers, [user_id](const auto& entry) {
        return entry.first.first == user_id || entry.first.second == user_id;
    });
    if (table.dissolve_votes) {
        table.dissolve_votes->erase(user_id);
    }
}

void RoomTables::watch(std::uint16_t table_id, std::int32_t user_id) {
    RoomTable& table = at(table_id);
    // Watching again moves the user to the end instead of adding a duplicate.
    std::erase(table.watchers, user_id);
    table.watchers.push_back(user_id);
}

// Chairs, watchers and look answers stay as they are; clearing the lock lets choose_table()
// consider the table again.
void RoomTables::release(std::uint16_t table_id) {
    RoomTable& table = at(table_id);
    table.locked = false;
    table.private_table.reset();
    table.dissolve_votes.reset();
    table.play_count = 0;
}

} // namespace devserver
