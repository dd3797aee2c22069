#pragma once

#include "devserver/common/packet_service.h"
#include "devserver/common/seeded_random.h"
#include "devserver/data/account_store.h"
#include "devserver/data/game_rounds.h"
#include "devserver/data/scenario.h"
#include "devserver/games/game_table.h"
#include "devserver/room/room_directory.h"
#include "devserver/room/room_tables.h"
#include "devserver/room/table_clock.h"

#include "core/net/room_records.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace devserver {

inline constexpr int kChairsPerTable = 4;

/// Makes the game of a table; empty (or a null table) when the room's game is not played.
using GameTableFactory = std::function<std::unique_ptr<games::GameTable>(const games::TableRules&)>;

/// How a room plays its tables: their clock and their game. Without both the tables only seat players.
struct RoomPlay {
    TableClock* clock = nullptr;
    GameTableFactory make_table;
    /// Where a friend table's series is recorded, for the game history; none when null.
    GameRoundStore* rounds = nullptr;
};

/// What the control channel reads of one table.
struct TableReport {
    bool playing = false;
    std::uint64_t hands_played = 0;
    std::vector<std::int32_t> chairs; ///< user ids, 0 for a free chair
    std::optional<std::array<std::int64_t, kChairsPerTable>> last_scores;
    int refused_moves = 0;
    bool series_over = false;
};

/// One room server: the room logon, its users and tables, seats, friend-room tables, the frame messages at a
/// table, and the game played at each table (main 100) with bots on the chairs nobody else takes.
class RoomService final : public PacketService {
public:
    RoomService(const ScenarioRoom& room, AccountStore& accounts, const RoomDirectory& directory, std::uint64_t seed,
                RoomPlay play = {});

    void on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) override;
    void on_closed(const ConnectionPtr& connection) override;

    /// True while the user sits on a chair here.
    bool seated(std::int32_t user_id) const;
    /// Safe on any thread: the logon server's threads count the room's players.
    int user_count() const { return user_count_.load(std::memory_order_relaxed); }
    /// The bank moved the user's gold: the room hears the new score.
    void gold_changed(std::int32_t user_id, std::int64_t gold);

    /// Seats ready bots on the free chairs of `table_id`, or of the first empty table when it is absent (such a
    /// table of four bots plays on by itself). The table, or why not.
    std::variant<std::uint16_t, std::string> seat_bots(std::optional<std::uint16_t> table_id);
    std::optional<TableReport> table_report(std::uint16_t table_id) const;
    /// Closes the user's connection to this room as a network fault would: the room then treats the user as it
    /// treats any closed connection (mid-hand its chair is kept and played for it). Why not, when it has none.
    std::optional<std::string> drop_connection(std::int32_t user_id);
    /// The next game made at the table (none may be there yet) takes `seed` instead of its derived one, and
    /// deals `wall` (a whole tile set, or empty) in every hand. The table, or why not.
    std::variant<std::uint16_t, std::string> set_next_deal(std::uint16_t table_id, std::optional<std::uint64_t> seed,
                                                           const std::vector<std::uint8_t>& wall);

private:
    struct User {
        StoredAccount account;
        std::weak_ptr<PacketConnection> connection;
        std::uint16_t table_id = kNoTable;
        std::uint16_t chair_id = kNoChair;
        std::uint8_t status = USER_STATUS_FREE;
        std::uint16_t status_word = 0;
        std::uint8_t allow_look = 0;
        bool bot = false;
        /// Its table sent the option (101, 1): game messages may reach it.
        bool attached = false;
        /// It left or lost its connection during a hand: its chair is played for it to the hand's end.
        bool left_mid_hand = false;
    };

    /// The game at one table and what the room keeps of it.
    struct TableGame {
        std::unique_ptr<games::GameTable> game;
        std::uint32_t generation = 0; ///< games made at this table so far, for their seeds
        std::uint64_t hands_played = 0;
        std::optional<std::array<std::int64_t, kChairsPerTable>> last_scores;
        std::array<std::int64_t, kChairsPerTable> series_totals{};
        int refused_moves = 0;
        bool series_over = false;
        bool bots_only = false;                 ///< four bots that the control channel seated: it plays on by itself
        std::optional<std::uint64_t> next_seed; ///< for the next game made here
        std::vector<std::uint8_t> next_wall;    ///< for the next game made here
    };

    void on_logon(const ConnectionPtr& connection, wire_bytes payload);
    void send_logon(User& user);
    void on_user_request(User& user, std::uint16_t sub, wire_bytes payload);
    void on_sit_down(User& user, wire_bytes payload);
    void on_look_on(User& user, wire_bytes payload);
    void on_create_table(User& user, wire_bytes payload);
    void on_join_table(User& user, wire_bytes payload);
    void on_sit_from_look(User& user, wire_bytes payload);
    /// False when the message was not what a client sends: the connection is then closed.
    bool on_frame(User& user, std::uint16_t sub, wire_bytes payload);
    bool on_chat(User& user, wire_bytes payload);
    bool on_gift(User& user, wire_bytes payload);
    bool on_allow_look(User& user, wire_bytes payload);
    bool on_ask_look(User& user, wire_bytes payload);
    bool on_dissolve_request(User& user, wire_bytes payload);
    bool on_dissolve_answer(User& user, wire_bytes payload);

    /// Whether the client that asked for a seat forgot every other user on asking (sit, watch, open, join) or
    /// kept them (sitting down from watching).
    enum class SeatAsk { forgets_users, keeps_users };

    /// Seats the user (from wherever it was) and tells the room.
    void sit(User& user, std::uint16_t table_id, std::uint16_t chair_id, SeatAsk ask = SeatAsk::forgets_users);
    /// Before the status that places the user: the user hears the record of everyone else at its table when its
    /// client forgot them, and, when it arrived from another table or none, they hear its record.
    void introduce_at_table(const User& user, std::uint16_t previous_table, SeatAsk ask);
    /// Takes the user away from its table with the given status and tells the room; a friend-room table whose
    /// last player left is released.
    void leave_table(User& user, std::uint8_t status);
    void release_if_abandoned(std::uint16_t table_id);
    /// Whether a player whose connection closed keeps its chair, offline: a player at a friend-room table.
    bool keeps_seat_offline(const User& user) const;
    void dissolve(std::uint16_t table_id);

    // Playing the game at the tables (room_game.cpp).
    bool plays_games() const { return play_.clock != nullptr && static_cast<bool>(play_.make_table); }
    /// The table's game, made when a first player sits; null when the room plays none.
    games::GameTable* game_at(std::uint16_t table_id);
    void seat_in_game(const User& user);
    /// The game hears the gold of a player on a chair (it caps losses at it).
    void tell_gold(const User& user);
    /// The status frame message 100 reports: the game's own, 100 or 0 at a table of no game.
    std::uint8_t game_status_at(std::uint16_t table_id) const;
    void ready_in_game(const User& user);
    /// The user goes from its chair: between hands the chair frees; during a hand it is played to the end.
    void leave_in_game(User& user);
    /// Mid-hand, the chair of a player who leaves or loses its connection is kept and played for it.
    bool keep_for_hand(User& user);
    void on_game_message(User& user, std::uint16_t sub, wire_bytes payload);
    void attach(User& user);
    /// A watcher just allowed to look: the watched player's own part of the hand under way.
    void show_hand_to(const User& watcher);
    /// Sends what the game queued and acts on its events, then sets the table's next wake-up.
    void flush_game(std::uint16_t table_id);
    void route(std::uint16_t table_id, const games::Outgoing& message);
    void send_game(const User& user, const games::Outgoing& message);
    void on_hand_started(std::uint16_t table_id);
    void on_hand_ended(std::uint16_t table_id, const games::TableEvent& event);
    void on_series_ended(std::uint16_t table_id);
    /// A friend table's series as the game history tells it: under way, or finished with its totals.
    void record_round(std::uint16_t table_id, bool finished);
    void schedule(std::uint16_t table_id);
    /// Whether `watcher` sees the concealed tiles of the player it watches.
    bool may_look(const User& watcher) const;
    /// After a hand, or when nobody but bots is left: the chairs of players who left, and bots nobody plays with.
    void tidy_table(std::uint16_t table_id);
    void forget_game(std::uint16_t table_id);
    /// A new bot user of the room; null when the room has all it may have.
    User* new_bot();
    bool humans_at(std::uint16_t table_id) const;
    void count_users();
    std::int64_t now_ms() const { return play_.clock->now_ms(); }

    void refuse_logon(const ConnectionPtr& connection, std::uint32_t code, std::string_view text);
    void refuse_seat(User& user, std::string_view text);
    void send_to(const User& user, std::uint16_t main, std::uint16_t sub, wire_bytes payload = {});
    void broadcast(std::uint16_t main, std::uint16_t sub, wire_bytes payload, std::int32_t except = 0);
    void send_to_table(std::uint16_t table_id, std::uint16_t main, std::uint16_t sub, wire_bytes payload);
    void broadcast_status(const User& user, std::int32_t except = 0);
    void broadcast_table_status(std::uint16_t table_id);
    void send_private_table(const User& user, std::uint16_t table_id);
    void send_game_round(const User& user, std::uint16_t table_id, std::uint16_t status);

    room_user record_of(const User& user) const;
    CMD_GR_UserStatus status_of(const User& user) const;
    std::string new_table_number();
    User* user_by_id(std::int32_t user_id);
    const User* user_by_id(std::int32_t user_id) const;
    /// A player at a table whose hand is under way.
    bool playing_now(const User& user) const;
    User* user_by_connection(const ConnectionPtr& connection);
    const char* name() const { return name_.c_str(); }

    ScenarioRoom room_;
    std::string name_; ///< "room:<kind>:<id>", for the log
    AccountStore& accounts_;
    const RoomDirectory& directory_;
    SeededRandom random_;
    RoomTables tables_;
    std::map<std::int32_t, User> users_;                // by user id
    std::atomic<int> user_count_{0};                    // the people among users_, for other threads
    std::map<std::uint32_t, std::int32_t> connections_; // connection id -> user id
    std::uint64_t seed_;
    RoomPlay play_;
    std::vector<TableGame> games_; // by table id
    bool flushing_ = false;
    bool tidying_ = false;
};

} // namespace devserver
