#pragma once
// A connection of the test's own to a room of the devserver, logged on in the name of another player of the
// scenario, beside the driven client.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/net/room_records.h"
#include "devserver/common/md5.h"
#include "lobby_drive.h"
#include "packet_client.h"

namespace mahjong_journeys {

inline const tagClientVersions kGuestVersions{
    .device_type = 2, .area_id = 1, .channel_id = 1, .kind_id = 207, .version = 101};

/// The port of a room (such as "room:207:1") of the lobby's devserver, once the test speaks its cipher.
inline std::uint16_t room_port(lobby_drive::Lobby& lobby, const std::string& room) {
    if (!devserver_test::install_deployment_cipher(lobby.client().devserver_process().deployment_file())) return 0;
    rapidjson::Document ports;
    ports.Parse(lobby.control("ports").c_str());
    if (!ports.IsObject() || !ports.HasMember(room.c_str())) return 0;
    return static_cast<std::uint16_t>(ports[room.c_str()].GetInt());
}

inline std::unique_ptr<devserver_test::PacketClient> logged_on_guest(std::uint16_t port, std::uint32_t user_id,
                                                                     const char* password) {
    auto client = std::make_unique<devserver_test::PacketClient>();
    EXPECT_TRUE(client->connect(port));
    EXPECT_TRUE(client->send_record(MDM_GR_LOGON,
                                    SUB_GR_LOGON_USERID,
                                    write_room_logon(user_id, devserver::md5_hex_lower(password), kGuestVersions)));
    EXPECT_TRUE(client->wait_for(MDM_GR_LOGON, SUB_GR_LOGON_FINISH));
    return client;
}

} // namespace mahjong_journeys
