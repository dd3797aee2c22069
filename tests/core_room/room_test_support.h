#pragma once
// What the room-client tests share: a host that records what the client changes, a room callback and a game
// channel that record what they hear, packets fed straight into the client as its socket would deliver them, and
// a loopback room server that decodes what the client sends.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/clients/game_room.h"
#include "loopback_server.h"

struct fake_room_host : class_game_room_host {
    struct_global_user_data user;
    struct_game_data game;
    std::vector<struct_room_data> rooms;
    std::map<int, std::string> rules;
    std::vector<std::pair<std::string, std::string>> rounds_added;
    std::vector<std::string> rounds_deleted;
    std::vector<int> positions;
    std::vector<std::string> message_boxes;

    const struct_global_user_data& self_user() override { return user; }
    const struct_game_data& game_data() override { return game; }
    const std::vector<struct_room_data>& room_list() override { return rooms; }
    tagClientVersions client_versions() override { return {kDeviceType, 1, 1, 207, 101}; }
    std::string rule_text(int kind_id) override { return rules[kind_id]; }
    void add_game_round(const std::string& key, const std::string& value) override {
        rounds_added.emplace_back(key, value);
    }
    void del_game_round(const std::string& key) override { rounds_deleted.push_back(key); }
    void set_self_position(int position) override { positions.push_back(position); }
    void show_message_box(const std::string& text) override { message_boxes.push_back(text); }
};

class recording_room_callback : public class_game_room_callback {
public:
    void on_enter_room_start() override { events.push_back("start"); }
    void on_enter_room_finish(int code, std::string text, int error) override {
        events.push_back("finish " + std::to_string(code) + " " + text + " " + std::to_string(error));
        if (on_finish) on_finish();
    }
    void StartGame() override {
        events.push_back("StartGame");
        if (on_start_game) on_start_game();
    }

    std::vector<std::string> events;
    std::function<void()> on_finish;
    std::function<void()> on_start_game;
};

struct channel_message {
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    bytes data;
};

/// A game attached to the channel that only records.
class channel_recorder : public class_game_frame_callback {
public:
    int on_channel_message(const CMD_Command* command, unsigned char* data, int size) override {
        messages.push_back({command->main, command->sub, bytes(data, data + size)});
        if (on_message) on_message(messages.back());
        return answer;
    }
    /// "main.sub" of every message, in order.
    std::vector<std::string> commands() const;

    std::vector<channel_message> messages;
    std::function<void(const channel_message&)> on_message;
    int answer = 1;
};

/// Hands the room client one packet as its socket would.
void feed(class_game_room& room, std::uint16_t main, std::uint16_t sub, const bytes& payload = {});

template <class Record>
bytes bytes_of_record(const Record& record) {
    const wire_bytes view = bytes_of(record);
    return bytes(view.begin(), view.end());
}

/// A (2, 100) user record of the room server.
bytes user_come(std::uint32_t user_id, std::uint16_t table, std::uint16_t chair, std::uint8_t status,
                const std::string& nickname_gbk = "", const std::string& nickname_base64 = "");
bytes user_status(std::uint32_t user_id, std::uint16_t table, std::uint16_t chair, std::uint8_t status,
                  std::uint16_t status_word = 0);
/// (3, 100) with `tables` tables of `chairs` chairs.
bytes server_info(std::uint16_t tables, std::uint16_t chairs);

/// The room logon as far as the end of it: success, room info, the own record at no table, then (1, 102).
void log_on(class_game_room& room, std::uint32_t own_user_id, std::uint16_t tables = 10, std::uint16_t chairs = 4);

/// A room client connected to a loopback room server; both are pumped by `pump_until`.
class room_fixture {
public:
    room_fixture();
    ~room_fixture();

    /// Connects and waits until the server holds the client's room logon. False on time-out.
    bool connect();
    /// Pumps client and server until `done` holds (true) or a deadline passes (false).
    bool pump_until(const std::function<bool()>& done);
    /// Waits for `count` packets at the server.
    bool wait_packets(std::size_t count);
    const std::vector<server_packet>& sent() const { return server.packets(); }

    fake_room_host host;
    loopback_server server;
    class_game_room room{host};
    recording_room_callback callback;
};

/// `bytes` with each of `parts` written at its offset.
struct at {
    std::size_t offset;
    bytes value;
};
bytes literal(std::size_t size, std::initializer_list<at> parts);
bytes text_bytes(const std::string& text);
