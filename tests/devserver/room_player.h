#pragma once
// Players of the room servers for tests: a packet client with its room logon and seat, and what it heard.
#include "devserver/common/md5.h"

#include "core/net/room_records.h"

#include "packet_client.h"
#include "running_devserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace devserver_test {

inline const tagClientVersions kClient{.device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

struct Player {
    Player(std::uint32_t id, std::string digest_of) : user_id(id), password(std::move(digest_of)) {}

    std::uint32_t user_id;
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
        ASSERT_TRUE(p.client.pump_until([&] {
            return p.client.count(MDM_GR_LOGON, SUB_GR_LOGON_FINISH) > 0 ||
                   p.client.count(MDM_GR_LOGON, SUB_GR_LOGON_ERROR) > 0;
        }));
    }

    /// Asks for any seat and pumps until the own status seats it; the status.
    std::optional<CMD_GR_UserStatus> sit_down(Player& p) {
        const std::size_t before = p.statuses_of(p.user_id).size();
        if (!p.client.send_record(MDM_GR_USER, SUB_GR_USER_SIT_REQ, CMD_GR_UserSitReq{.table_id = kNoTable})) {
            return std::nullopt;
        }
        if (!p.client.pump_until([&] { return p.statuses_of(p.user_id).size() > before; })) {
            return std::nullopt;
        }
        return p.statuses_of(p.user_id).back();
    }
};

} // namespace devserver_test
