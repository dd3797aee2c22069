#pragma once
// The tables of one room and who sits at them: plain state, no connections.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// A friend-room table that a player opened; it lives until its last player leaves or it is dissolved.
struct PrivateTable {
    std::string number; ///< six digits, the first one 1
    std::int32_t owner_user_id = 0;
    std::uint32_t series_count = 0; ///< games in the series
    std::uint16_t played_count = 0;
    std::uint32_t round_key = 0;
};

struct RoomTable {
    std::vector<std::int32_t> chairs;   ///< the user id on each chair, 0 when empty
    std::vector<std::int32_t> watchers; ///< in arrival order
    bool locked = false;
    bool playing = false;
    std::uint32_t play_count = 0;
    std::optional<PrivateTable> private_table;
    /// The answers of a dissolve vote under way, by player.
    std::optional<std::map<std::int32_t, bool>> dissolve_votes;
    /// Watchers a player has answered, by (player, watcher).
    std::map<std::pair<std::int32_t, std::int32_t>, bool> look_answers;

    int seated_count() const;
    std::optional<std::uint16_t> free_chair() const;
    bool empty() const { return seated_count() == 0 && watchers.empty(); }
    std::vector<std::int32_t> players() const;
    /// Players and watchers.
    std::vector<std::int32_t> everyone() const;
};

class RoomTables {
public:
    RoomTables(int table_count, int chair_count);

    int table_count() const { return static_cast<int>(tables_.size()); }
    int chair_count() const { return chair_count_; }
    bool valid(std::uint16_t table_id) const { return table_id < tables_.size(); }
    RoomTable& at(std::uint16_t table_id) { return tables_.at(table_id); }
    const RoomTable& at(std::uint16_t table_id) const { return tables_.at(table_id); }

    /// Where a player who asks for any seat goes: the first unlocked table that has players and a free chair,
    /// so that players meet, else the first empty unlocked one; never `avoid` (a player changing tables).
    std::optional<std::uint16_t> choose_table(std::optional<std::uint16_t> avoid) const;
    /// The first unlocked table with nobody at it.
    std::optional<std::uint16_t> empty_table() const;
    std::optional<std::uint16_t> find_private(std::string_view number) const;

    void sit(std::uint16_t table_id, std::uint16_t chair_id, std::int32_t user_id);
    /// Takes the user off its chair, or out of the watchers, of that table.
    void leave(std::uint16_t table_id, std::int32_t user_id);
    void watch(std::uint16_t table_id, std::int32_t user_id);
    /// Unlocks the table and forgets its private game and votes.
    void release(std::uint16_t table_id);

private:
    std::vector<RoomTable> tables_;
    int chair_count_;
};

} // namespace devserver
