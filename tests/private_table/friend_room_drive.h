#pragma once
// The real client against the devserver with this folder's scenario, and connections of the test's own to the
// diamond plaza's friend room (kind 207, room 9) in the names of other players or of the driven one.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "core/net/room_records.h"
#include "devserver/common/md5.h"
#include "lobby_drive.h"
#include "packet_client.h"

namespace private_table_drive {

inline const tagClientVersions kVersions{
    .device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};
/// The driven client's player.
inline constexpr std::uint32_t kPlayer = 30001;

class FriendRoomDriven : public ::testing::Test {
protected:
    /// The client started (not yet logged on), the friend room's port known.
    void SetUp() override {
        lobby = std::make_unique<lobby_drive::Lobby>(PRIVATE_TABLE_SCENARIO);
        ASSERT_TRUE(lobby->ready());
        ASSERT_TRUE(devserver_test::install_deployment_cipher(lobby->client().devserver_process().deployment_file()));
        rapidjson::Document ports;
        ports.Parse(lobby->control("ports").c_str());
        ASSERT_TRUE(ports.IsObject() && ports.HasMember("room:207:9"));
        friend_room_port = static_cast<std::uint16_t>(ports["room:207:9"].GetInt());
    }

    /// A connection to the friend room, logged on as `user_id`.
    std::unique_ptr<devserver_test::PacketClient> logged_on(std::uint32_t user_id, const char* password) {
        auto client = std::make_unique<devserver_test::PacketClient>();
        EXPECT_TRUE(client->connect(friend_room_port));
        EXPECT_TRUE(client->send_record(MDM_GR_LOGON,
                                        SUB_GR_LOGON_USERID,
                                        write_room_logon(user_id, devserver::md5_hex_lower(password), kVersions)));
        EXPECT_TRUE(client->wait_for(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
        return client;
    }
    /// The last status of the driven player that `observer` heard.
    static std::optional<CMD_GR_UserStatus> player_status(const devserver_test::PacketClient& observer) {
        std::optional<CMD_GR_UserStatus> last;
        for (const auto& p : observer.packets())
            if (p.main == MDM_GR_USER && p.sub == SUB_GR_USER_STATUS)
                if (auto s = read_user_status(p.bytes()); s && s->user_id == kPlayer) last = s;
        return last;
    }

    std::unique_ptr<lobby_drive::Lobby> lobby;
    std::uint16_t friend_room_port = 0;
};

} // namespace private_table_drive
