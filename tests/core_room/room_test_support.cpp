/*
 * Drives the room client from two sides: packets handed straight to its socket callback, and a
 * loopback server that it really connects to. The builders make the payload bytes that feed
 * delivers, and log_on chains four packets into a whole logon. Client and server advance by hand
 * in pump_until, so a test has to pump before it looks at what the server received.
 */
#include "room_test_support.h"

#include <chrono>

#include "test_cipher.h"

std::vector<std::string> channel_recorder::commands() const {
    std::vector<std::string> out;
    for (const channel_message& m : messages) out.push_back(std::to_string(m.main) + "." + std::to_string(m.sub));
    return out;
}

void feed(class_game_room& room, std::uint16_t main, std::uint16_t sub, const bytes& payload) {
    // The callback takes a non-const pointer, so it gets a copy that lives until the call returns,
    // and the caller's payload stays as it was.
    bytes copy = payload;
    class_game_socket_callback& socket_side = room;
    socket_side.on_socket_receive(main, sub, copy.data(), static_cast<int>(copy.size()));
}

bytes user_come(std::uint32_t user_id, std::uint16_t table, std::uint16_t chair, std::uint8_t status,
                const std::string& nickname_gbk, const std::string& nickname_base64) {
    // The gold follows the user id, so records of two users differ: 10001 gets 15001.
    room_user user{.record = {.face_id = 3,
                              .gender = 1,
                              .user_id = user_id,
                              .user_right = 0x1000000,
                              .table_id = table,
                              .chair_id = chair,
                              .user_status = status,
                              .score = {.gold = 5000 + user_id}}};
    user.nickname_gbk = nickname_gbk;
    user.nickname_base64 = nickname_base64;
    const std::optional<wire_payload> payload = write_user_come(user);
    return payload ? bytes(payload->data(), payload->data() + payload->size()) : bytes{};
}

bytes user_status(std::uint32_t user_id, std::uint16_t table, std::uint16_t chair, std::uint8_t status,
                  std::uint16_t status_word) {
    return bytes_of_record(CMD_GR_UserStatus{
        .user_id = user_id, .table_id = table, .chair_id = chair, .status_word = status_word, .user_status = status});
}

bytes server_info(std::uint16_t tables, std::uint16_t chairs) {
    return bytes_of_record(
        CMD_GR_ServerInfo{.first_value = 1, .second_value = 207, .table_count = tables, .chair_count = chairs});
}

void log_on(class_game_room& room, std::uint32_t own_user_id, std::uint16_t tables, std::uint16_t chairs) {
    feed(room, MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, bytes_of_record(CMD_GR_LogonSuccess{own_user_id}));
    feed(room, MDM_GR_INFO, SUB_GR_SERVER_INFO, server_info(tables, chairs));
    feed(room, MDM_GR_USER, SUB_GR_USER_COME, user_come(own_user_id, kNoTable, kNoChair, USER_STATUS_FREE));
    feed(room, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
}

room_fixture::room_fixture() : server(test_cipher()) {
    // This is a static setting, not one of this room's socket. It has to match the cipher the
    // server was built with, or neither end could read the other.
    class_game_socket::set_cipher(test_cipher());
    host.user.user_id = 10001;
    host.user.password_md5 = "e14fcd72fc01736928c70c08a0328de5";
    host.game.kind_id = 207;
    host.game.kind_name = "mahjong";
    room.set_game_room_callback(&callback);
}

// Closing happens in the body, while every member still exists. The callback is declared after the
// room and so is destroyed before it, though the room was given its address.
room_fixture::~room_fixture() { room.close_room(); }

// The condition is tested before the first round, so one that already holds succeeds without
// pumping. The ten seconds are checked between rounds.
bool room_fixture::pump_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        room.update();
        server.poll();
    }
    return true;
}

// The count is the total since the connection began, the logon included, not the number of new
// packets.
bool room_fixture::wait_packets(std::size_t count) {
    return pump_until([&] { return server.packets().size() >= count; });
}

bool room_fixture::connect() {
    struct_room_data data;
    data.room_id = 3;
    data.name = "room";
    data.address = "127.0.0.1";
    data.port = server.port();
    data.kind_id = 207;
    room.init_game_room(host.game, data);
    return wait_packets(1);
}

bytes literal(std::size_t size, std::initializer_list<at> parts) {
    bytes out(size, 0);
    for (const at& part : parts) {
        // Bytes outside the parts stay zero. Nothing is clipped here: offset plus length must not
        // exceed size.
        std::copy(part.value.begin(), part.value.end(), out.begin() + static_cast<std::ptrdiff_t>(part.offset));
    }
    return out;
}

bytes text_bytes(const std::string& text) { return bytes(text.begin(), text.end()); }
