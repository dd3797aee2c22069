#pragma once
// The client of a room (game) server: the room logon, the users and tables of the room, the seat requests and
// the private-table actions, and the game channel through which the attached game hears everything of its own
// table. One instance, g_the_game_room, lives for the whole run; the lobby and the games pump it every 0.01 s.
//
// Contract: engine thread only. Every callback (room callback, game channel) is called from inside update().
// A callback may close the room, enter another or send; the client stops handling the packet that caused it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/clients/game_table.h"
#include "core/data/game_data.h"
#include "core/data/global_user_data.h"
#include "core/data/room_data.h"
#include "core/net/frame_records.h"
#include "core/net/game_socket.h"
#include "core/net/game_user_data.h"

class class_game_room;

/// The entering layer: the lobby's main layer, or the mahjong table when it enters again.
class class_game_room_callback {
public:
    virtual void on_enter_room_start() = 0;
    /// code: kEnterRoomFinished, kEnterRoomConnectFailed, kEnterRoomRefused or kEnterRoomConnectionLost.
    virtual void on_enter_room_finish(int code, std::string text, int error) = 0;
    virtual void StartGame() = 0;

protected:
    class_game_room_callback() = default;
    /// Forgets itself at the room it is registered with, so that the room never calls a destroyed layer.
    ~class_game_room_callback();
    class_game_room_callback(const class_game_room_callback&) = delete;
    class_game_room_callback& operator=(const class_game_room_callback&) = delete;

private:
    friend class class_game_room;
    class_game_room* m_entry_room = nullptr;
};

/// The game attached to the game channel (the game-frame base).
class class_game_frame_callback {
public:
    /// Non-zero: handled. A game or frame message of the server answered with 0 closes the connection.
    virtual int on_channel_message(const CMD_Command* command, unsigned char* data, int size) = 0;

protected:
    class_game_frame_callback() = default;
    /// Detaches from the room it is attached to.
    ~class_game_frame_callback();
    class_game_frame_callback(const class_game_frame_callback&) = delete;
    class_game_frame_callback& operator=(const class_game_frame_callback&) = delete;
    /// The room whose channel this game is attached to, or null.
    class_game_room* channel_room() const { return m_channel_room; }

private:
    friend class class_game_room;
    class_game_room* m_channel_room = nullptr;
};

/// What the room client reads and changes of the rest of the client (the global data and the message box).
class class_game_room_host {
public:
    virtual ~class_game_room_host() = default;
    virtual const struct_global_user_data& self_user() = 0;
    virtual const struct_game_data& game_data() = 0;
    virtual const std::vector<struct_room_data>& room_list() = 0;
    virtual tagClientVersions client_versions() = 0;
    virtual std::string rule_text(int kind_id) = 0;
    virtual void add_game_round(const std::string& key, const std::string& value) = 0;
    virtual void del_game_round(const std::string& key) = 0;
    virtual void set_self_position(int position) = 0;
    /// The message box with the title "提示" and one button.
    virtual void show_message_box(const std::string& text) = 0;
};

// Codes of on_enter_room_finish.
inline constexpr int kEnterRoomFinished = 0;
inline constexpr int kEnterRoomConnectFailed = 1;
inline constexpr int kEnterRoomRefused = 2;
inline constexpr int kEnterRoomConnectionLost = 4;

/// The action carried out at the end of the next room logon instead of asking for a seat.
enum room_action_type : int {
    ROOM_ACTION_NONE = 0,
    ROOM_ACTION_RECONNECT = 1,
    ROOM_ACTION_LOOK_USER = 5,
    ROOM_ACTION_NEW_TABLE = 6,
    ROOM_ACTION_JOIN_TABLE = 7,
};

inline constexpr const char* kRoomConnectFailedText = "连接游戏服务失败...(%d)";
inline constexpr const char* kRoomReconnectFailedText = "房间重连失败，请重新进入";
inline constexpr const char* kRoomConnectionLostText = "与服务器断开连接...(%d)";
inline constexpr const char* kChannelConnectionLostText = "网络连接已断开，请尝试重新进入房间。";
inline constexpr const char* kChannelTimeoutText = "网络连接已超时，请尝试重新进入房间。";
inline constexpr const char* kRoomDataFailureText = "数据处理异常，请及时截图联系客服！(%d-%d-%d)";

/// The room's six limits against the user's score, gold and charm (a limit applies when its flag is set).
bool meets_room_limits(const struct_room_data& room, const struct_global_user_data& user);

class class_game_room final : public class_game_socket_callback {
public:
    explicit class_game_room(class_game_room_host& host);
    ~class_game_room();
    class_game_room(const class_game_room&) = delete;
    class_game_room& operator=(const class_game_room&) = delete;

    // Entering
    /// Resets the action, forgets every user and table, closes any connection and connects to the room;
    /// `on_enter_room_start` follows at once. Returns 1.
    int init_game_room(struct_game_data game_data, struct_room_data room_data);
    /// Enters the last room of the list whose limits the user meets; 0 when none does.
    int init_game_room();
    /// Set after init_game_room, which resets it. `text`: the table number (join) or the friends to invite (open).
    void set_action_type(int type, int value, const std::string& text);
    void set_game_room_callback(class_game_room_callback* callback);
    /// Attaches the game and sends it the room configuration, every user of the own table (seated ones by chair,
    /// then watchers) and the start signal. Null detaches.
    void set_game_frame_callback(class_game_frame_callback* callback);
    class_game_frame_callback* get_game_frame_callback() const { return m_frame_callback; }
    class_game_room_callback* get_game_room_callback() const { return m_room_callback; }

    // Sending
    int send_data_to_server(int main, int sub);
    int send_data_to_server(int main, int sub, unsigned char* data, int size);
    /// 0 when no game is attached or `size` is beyond 4096; else the game's answer.
    int send_data_to_client(int main, int sub);
    int send_data_to_client(int main, int sub, unsigned char* data, int size);

    // Seats. Sitting down, watching, joining and opening first forget every other user of the room.
    int sit_down();
    int stand_up(bool leave);
    int look_user(int user_id);
    int join_table(const char* table_number);
    int new_table();
    /// 0 when the own user is not known.
    int sit_down_from_look(int table_id, int chair_id);

    // Users and state
    tagUserData* select_user_data(int user_id);
    tagUserData* get_self_user_data() { return select_user_data(m_self_user_id); }
    int get_self_user_id() const { return m_self_user_id; }
    /// The UTF-8 nickname of a user; an unknown id gives an empty one.
    std::string get_nickname(int user_id) { return m_user_data_ex[user_id].nickname; }
    class_game_table* get_table(int table_id);
    int get_table_count() const { return static_cast<int>(m_tables.size()); }
    const CMD_GR_ServerInfo& get_server_info() const { return m_server_info; }
    const struct_game_data& get_game_data() const { return m_game_data; }
    const struct_room_data& get_room_data() const { return m_room_data; }
    /// Makes `room_data` the current room without entering it: the room of the player's position, which the
    /// way back to an own table reads. An empty record forgets the current room.
    void set_room_data(const struct_room_data& room_data) { m_room_data = room_data; }
    int get_action_type() const { return m_action_type; }
    int get_action_value() const { return m_action_value; }
    const std::string& get_action_text() const { return m_action_text; }
    std::uint32_t get_game_round_key() const { return m_game_round_key; }
    std::uint32_t get_game_round_status() const { return m_game_round_status; }
    class_game_room_host& host() { return m_host; }

    /// When the own user sits at a table: StartGame (once; the room callback is then forgotten). Returns 1,
    /// else 0.
    int start_game_client();

    void pause_message() { m_socket.pause_message(); }
    void restore_message() { m_socket.restore_message(); }
    bool is_connected() { return m_socket.socket_active(); }
    /// Pumps the connection: at most one packet per call.
    void update() { m_socket.update(); }
    /// Closes the connection and forgets the room, its users and tables, the game and the room callback.
    void close_room();

    /// The private-table record of the own table as received (4, 103); the games read it.
    CMD_GR_PrivateTable m_private_table{};
    /// The UTF-8 nickname of every known user, by user id.
    std::map<int, tagUserDataEx> m_user_data_ex;

private:
    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, unsigned char* data, int size) override;
    void on_socket_timeout(int) override;

    bool dispatch(int main, int sub, wire_bytes payload);
    bool on_logon_message(int sub, wire_bytes payload);
    bool on_user_message(int sub, wire_bytes payload);
    bool on_status_message(int sub, wire_bytes payload);
    bool on_logon_finish();
    bool on_user_come(wire_bytes payload);
    bool on_user_status(wire_bytes payload);
    bool on_user_score(wire_bytes payload);
    bool on_sit_failed(wire_bytes payload);
    bool on_server_info(wire_bytes payload);
    bool on_table_info(wire_bytes payload);
    bool on_table_status(wire_bytes payload);
    bool on_private_table(wire_bytes payload);
    bool on_game_round(wire_bytes payload);
    bool on_system_message(wire_bytes payload);
    bool on_socket_message(int main, int sub, wire_bytes payload);

    void finish_entry(int code, const std::string& text, int error);
    void send_server_info_to_client();
    void send_user_to_client(const tagUserData& user);
    void send_table_users_to_client(int table_id);
    void send_status_to_client(const tagUserData& user, std::uint8_t status);
    /// A UTF-8 text of the channel's control messages, without its NUL.
    int send_text_to_client(std::uint16_t sub, const std::string& text);

    tagUserData* take_spare_record();
    void drop_user(int user_id);
    void drop_all_users();
    /// What the seat requests do first: every user but the own one is forgotten, every table emptied.
    void drop_other_users();
    void delete_tables();
    bool self_at_table();
    std::uint16_t self_table_id();

    /// Changes whenever a callback may have reset what a handler was working on.
    std::uint64_t m_epoch = 0;

    class_game_room_host& m_host;
    int m_self_user_id = 0;
    int m_action_type = ROOM_ACTION_NONE;
    int m_action_value = 0;
    std::string m_action_text;
    struct_game_data m_game_data;
    struct_room_data m_room_data;
    CMD_GR_ServerInfo m_server_info{};
    std::uint32_t m_game_round_key = 0;
    std::uint32_t m_game_round_status = 0; // low half table id, high half status
    std::vector<std::unique_ptr<class_game_table>> m_tables;
    std::map<int, std::unique_ptr<tagUserData>> m_users;
    std::vector<std::unique_ptr<tagUserData>> m_spare_users;
    class_game_socket m_socket;
    class_game_frame_callback* m_frame_callback = nullptr;
    class_game_room_callback* m_room_callback = nullptr;
};

extern class_game_room g_the_game_room;
