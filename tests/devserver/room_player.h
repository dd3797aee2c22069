/*
 * Plays the client's side of a room and lets a test ask what each player has heard. A player's
 * packets stay in the order they arrived, and the searches go through that list anew on each call,
 * so looking takes nothing out. The fixture's helpers send a request and pump until the reply is
 * in the list, in the order a table needs: log on, take a seat or open a table, send the table
 * option, then play. Indexes into the list link the steps, and they hold until a test forgets the
 * packets.
 */
#pragma once
// Players of the room servers for tests: a packet client with its room logon and seat, and what it heard.
#include "devserver/common/md5.h"

#include "core/net/room_records.h"

#include "packet_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace devserver_test {

using Bytes = std::vector<unsigned char>;

inline const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

struct Player {
    Player(std::uint32_t id, std::string digest_of) : user_id(id), password(std::move(digest_of)) {}

    std::uint32_t user_id;
    // Held in plain text; log_on sends its MD5 digest.
    std::string password;
    PacketClient client;

    /// The status messages about `who` received so far.
    std::vector<CMD_GR_UserStatus> statuses_of(std::uint32_t who) const {
        std::vector<CMD_GR_UserStatus> found;
        for (const ReceivedPacket& packet : client.packets()) {
            if (packet.main == MDM_GR_USER && packet.sub == SUB_GR_USER_STATUS) {
                const auto status = read_user_status(packet.bytes());
                if (status && status->user_id == who) {
                    found.push_back(*status);
                }
            }
        }
        return found;
    }
    /// The user records and statuses received so far, in order: "come <id> <table>/<chair> s<status>" and
    /// "status <id> <table>/<chair> s<status>".
    std::vector<std::string> user_events() const {
        std::vector<std::string> events;
        const auto line =
            [](const char* what, std::uint32_t id, std::uint16_t table, std::uint16_t chair, std::uint8_t status) {
                return std::string(what) + " " + std::to_string(id) + " " + std::to_string(table) + "/" +
                       std::to_string(chair) + " s" + std::to_string(status);
            };
        for (const ReceivedPacket& packet : client.packets()) {
            if (packet.main != MDM_GR_USER) {
                continue;
            }
            if (packet.sub == SUB_GR_USER_COME) {
                if (const auto user = read_user_come(packet.bytes())) {
                    const tagUserInfoHead& r = user->record;
                    events.push_back(line("come", r.user_id, r.table_id, r.chair_id, r.user_status));
                }
            } else if (packet.sub == SUB_GR_USER_STATUS) {
                if (const auto status = read_user_status(packet.bytes())) {
                    events.push_back(
                        line("status", status->user_id, status->table_id, status->chair_id, status->user_status));
                }
            }
        }
        return events;
    }
    // Records keep the order received: after a logon the first one is the player's own, which
    // tests read with front().
    std::vector<room_user> users_come() const {
        std::vector<room_user> users;
        for (const ReceivedPacket& packet : client.packets()) {
            if (packet.main == MDM_GR_USER && packet.sub == SUB_GR_USER_COME) {
                if (auto user = read_user_come(packet.bytes())) {
                    users.push_back(*user);
                }
            }
        }
        return users;
    }
};

/// The index of the first packet of that command after `from` whose payload starts with `prefix`; -1 if none.
inline long find_packet(const Player& p, std::uint16_t main, std::uint16_t sub, const Bytes& prefix = {},
                        long from = 0) {
    // The packet at `from` itself is included. A negative `from`, such as the -1 of a failed
    // search, starts at 0. The sizes are compared first because std::equal reads as many payload
    // bytes as the prefix has.
    const std::vector<ReceivedPacket>& packets = p.client.packets();
    for (auto i = static_cast<std::size_t>(std::max(0L, from)); i < packets.size(); ++i) {
        const ReceivedPacket& packet = packets[i];
        if (packet.main == main && packet.sub == sub && packet.payload.size() >= prefix.size() &&
            std::equal(prefix.begin(), prefix.end(), packet.payload.begin())) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

inline Bytes slice(const ReceivedPacket& packet, std::size_t offset, std::size_t size) {
    // A range that runs past the payload gives an empty result, not a shortened one, so it cannot
    // pass for a partial match.
    if (packet.payload.size() < offset + size) {
        return {};
    }
    return Bytes(packet.payload.begin() + static_cast<long>(offset),
                 packet.payload.begin() + static_cast<long>(offset + size));
}

class RoomClientTest : public RunningDevserver {
protected:
    std::unique_ptr<Player> player(std::uint32_t user_id, const char* password) {
        return std::make_unique<Player>(user_id, password);
    }

    /// Sends the room logon and pumps until the logon finishes or is refused.
    void log_on(Player& p, const std::string& room) {
        ASSERT_TRUE(p.client.connect(port(room)));
        ASSERT_TRUE(p.client.send_record(MDM_GR_LOGON,
                                         SUB_GR_LOGON_USERID,
                                         write_room_logon(p.user_id, devserver::md5_hex_lower(p.password), kClient)));
        // Either answer ends the wait, so a refused logon passes here too; a test that expects one
        // looks for the error itself.
        ASSERT_TRUE(p.client.pump_until([&] {
            return p.client.count(MDM_GR_LOGON, SUB_GR_LOGON_FINISH) > 0 ||
                   p.client.count(MDM_GR_LOGON, SUB_GR_LOGON_ERROR) > 0;
        }));
    }

    /// Asks for any seat and pumps until the own status seats it; the status.
    std::optional<CMD_GR_UserStatus> sit_down(Player& p) {
        // The statuses are counted before the request, because a player that has sat before
        // already has some; one more than that is taken as the answer. kNoTable leaves the choice
        // of table to the server.
        const std::size_t before = p.statuses_of(p.user_id).size();
        if (!p.client.send_record(MDM_GR_USER, SUB_GR_USER_SIT_REQ, CMD_GR_UserSitReq{.table_id = kNoTable})) {
            return std::nullopt;
        }
        if (!p.client.pump_until([&] { return p.statuses_of(p.user_id).size() > before; })) {
            return std::nullopt;
        }
        return p.statuses_of(p.user_id).back();
    }

    /// Pumps until a packet of that command whose payload starts with `prefix` has come; its index.
    long wait_packet(Player& p, std::uint16_t main, std::uint16_t sub, const Bytes& prefix = {}, long from = 0) {
        long found = -1;
        // The index is assigned inside the condition, so it holds the match when pumping ends. The
        // EXPECT records a miss without stopping the test, and the caller still receives -1.
        p.client.pump_until([&] { return (found = find_packet(p, main, sub, prefix, from)) >= 0; });
        EXPECT_GE(found, 0) << "no (" << main << ", " << sub << ") for user " << p.user_id;
        return found;
    }

    /// The table's option, answered with the game status and the scene.
    void attach(Player& p, std::uint8_t allow_look = 1) {
        // Packets from here on count, so a second option is not met by an earlier scene. Once the
        // scene is in, the game status is too, and tests look it up without waiting.
        const long from = static_cast<long>(p.client.packets().size());
        ASSERT_TRUE(p.client.send_record(MDM_GF_FRAME, SUB_GF_OPTION, CMD_GF_Option{allow_look}));
        wait_packet(p, MDM_GF_FRAME, SUB_GF_GAME_SCENE, {}, from);
    }

    void send_game(Player& p, std::uint16_t sub, const Bytes& payload = {}) {
        ASSERT_TRUE(p.client.send(MDM_GF_GAME, sub, wire_bytes(payload.data(), payload.size())));
    }

    std::string open_table(Player& owner, const char* rule) {
        owner.client.send_record(
            MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(owner.user_id, rule));
        // Two things are awaited: the private table record, which holds the number to join by, and
        // a status about the owner. With no record the test fails and the number is empty.
        const auto opened = owner.client.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
        EXPECT_TRUE(opened);
        owner.client.pump_until([&] { return !owner.statuses_of(owner.user_id).empty(); });
        return opened ? std::string(wire::text_of(read_private_table(opened->bytes())->table_number)) : "";
    }

    void join_table(Player& guest, const std::string& number) {
        guest.client.send_record(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, write_join_table_request(number));
        // Any status about the guest ends the wait, so this fits a guest that has had none yet.
        guest.client.pump_until([&] { return !guest.statuses_of(guest.user_id).empty(); });
    }

    void fill_with_bots(const char* room, std::uint16_t table) {
        // The variant holds a number on success and a text on failure. The std::get after the
        // ASSERT is evaluated just when the check fails, so it finds the text.
        const auto seated = server_->seat_bots(room, table);
        ASSERT_TRUE(std::holds_alternative<std::uint16_t>(seated)) << std::get<std::string>(seated);
    }

    devserver::TableReport report(const char* room, std::uint16_t table) {
        const auto read = server_->table_report(room, table);
        // When the variant holds something else, the test is marked as failed and an empty report
        // is returned, because std::get on the wrong alternative would throw.
        EXPECT_TRUE(std::holds_alternative<devserver::TableReport>(read));
        return std::holds_alternative<devserver::TableReport>(read) ? std::get<devserver::TableReport>(read)
                                                                    : devserver::TableReport{};
    }
};

} // namespace devserver_test
