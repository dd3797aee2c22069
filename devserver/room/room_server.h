#pragma once

#include "devserver/common/packet_service.h"
#include "devserver/common/seeded_random.h"
#include "devserver/data/account_store.h"
#include "devserver/data/scenario.h"
#include "devserver/room/room_directory.h"
#include "devserver/room/room_tables.h"

#include "core/net/room_records.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace devserver {

inline constexpr int kChairsPerTable = 4;

/// One room server: the room logon, its users and tables, seats, friend-room tables and the frame messages at a
/// table. The games' own messages (main 100) are not played yet.
class RoomService final : public PacketService {
public:
    RoomService(const ScenarioRoom& room, AccountStore& accounts, const RoomDirectory& directory, std::uint64_t seed);

    void on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) override;
    void on_closed(const ConnectionPtr& connection) override;

    /// True while the user sits on a chair here.
    bool seated(std::int32_t user_id) const;
    /// Safe on any thread: the logon server's threads count the room's players.
    int user_count() const { return user_count_.load(std::memory_order_relaxed); }
    /// The bank moved the user's gold: the room hears the new score.
    void gold_changed(std::int32_t user_id, std::int64_t gold);

private:
    struct User {
        StoredAccount account;
        std::weak_ptr<PacketConnection> connection;
        std::uint16_t table_id = kNoTable;
        std::uint16_t chair_id = kNoChair;
        std::uint8_t status = USER_STATUS_FREE;
        std::uint16_t status_word = 0;
        std::uint8_t allow_look = 0;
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
    User* user_by_connection(const ConnectionPtr& connection);
    const char* name() const { return name_.c_str(); }

    ScenarioRoom room_;
    std::string name_; ///< "room:<kind>:<id>", for the log
    AccountStore& accounts_;
    const RoomDirectory& directory_;
    SeededRandom random_;
    RoomTables tables_;
    std::map<std::int32_t, User> users_;                // by user id
    std::atomic<int> user_count_{0};                    // users_.size(), for other threads
    std::map<std::uint32_t, std::int32_t> connections_; // connection id -> user id
};

} // namespace devserver
