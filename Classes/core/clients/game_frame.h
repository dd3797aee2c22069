#pragma once
// The base of both games' table controllers. It takes everything the room client passes through the game
// channel, keeps the users of the own table by chair and the watchers, handles the frame messages that every
// game shares, rotates seats around the own chair and offers the sends that every game needs. A game overrides
// the virtual operations; the defaults do nothing unless said.
//
// Contract: engine thread only. A record handed to a callback stays valid during the call; the frame owns it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/clients/game_room.h"
#include "core/net/frame_records.h"
#include "core/net/game_user_data.h"

inline constexpr int kMaxFrameChairs = 100;

class class_game_frame : public class_game_frame_callback {
public:
    class_game_frame();

    /// The game channel: the dispatcher. 0 for a message it refuses (the room client then closes the room).
    int on_channel_message(const CMD_Command* command, unsigned char* data, int size) override;
    virtual ~class_game_frame();
    virtual int on_frame_message(int sub, unsigned char* data, int size);
    virtual int on_game_message(int sub, unsigned char* data, int size);
    virtual int on_game_scene_message(int game_status, bool look_mode, unsigned char* data, int size);
    virtual void on_game_user_enter(tagUserData* user, int chair, bool watching);
    virtual void on_game_user_left(tagUserData* user, int chair, bool watching);
    virtual void on_game_user_status(tagUserData* user, int chair, bool watching);
    virtual void on_game_user_data(tagUserData* user, int chair, bool watching);
    /// `text` is GBK.
    virtual int on_game_user_chat(tagUserData* user, const char* text);
    /// `text` is GBK.
    virtual int on_system_message(int type, const char* text);
    /// `text` is UTF-8.
    virtual void on_game_close(std::string text);
    virtual void on_socket_close(std::string text);
    virtual void on_socket_timeout(std::string text);

    // Sends (the room client's connection)
    int send_data(int sub);
    int send_data(int sub, unsigned char* data, int size);
    int send_data(int main, int sub);
    int send_data(int main, int sub, unsigned char* data, int size);
    int send_ready_data(unsigned char* data, int size);
    /// A GBK text of at most kMaxChatText bytes; nothing without the own user.
    int send_user_chat(std::string text);
    /// Target 0: one gift to every other player at the table. 0 without the own user or the given target.
    int send_gift(int target_user_id, int gift_id);
    /// Only a player at the own chair answers a watcher.
    int send_allow_look(int user_id, bool allow);
    /// Only a watcher of `chair` asks the player `user_id` at it.
    int send_appply_look(int chair, int user_id);
    int send_req_diss();
    int send_resp_diss(int answer);

    // Seats (the room client's requests)
    int stand_up(bool leave);
    int sit_down();
    /// Optionally stands up and leaves the table first, then asks for a seat. Returns 1.
    int re_sit_down(bool stand_first);

    // Users
    /// The player at that chair, else the first watcher of it; null outside the table's chairs.
    tagUserData* get_user_data(int chair);
    tagUserData* get_user_data_by_user_id(int user_id);
    /// The own user at the table, else the room client's record of it (may be null).
    tagUserData* get_self_user_data();
    int get_self_chair_id();

    // Seat rotation around the own chair: view k = n / 2 for 2 to 8 chairs (0 otherwise) is the own chair.
    /// -1 without the own user or without a chair count.
    int switch_to_view_id(int chair);
    int switch_to_chair_id(int view);

    // State
    int get_game_status() const { return m_game_status; }
    void set_game_status(int status) { m_game_status = static_cast<std::uint8_t>(status); }
    bool is_look_mode() const { return m_look_mode != 0; }
    bool is_allow_look() const { return m_allow_look == 1; }
    const tagChannelServerInfo& get_server_data() const { return m_server_info; }
    int get_chair_count() const { return m_server_info.chair_count; }
    struct_game_data get_game_data();
    struct_room_data get_room_data();

    // Flow
    void pause_message();
    void restore_message();
    /// With `tell_server`, stands up and leaves first; then forgets every user.
    void close_frame(bool tell_server);
    /// close_frame(true), then closes the room.
    int leave_game();
    /// close_frame(false), then closes the room.
    int close_game();
    /// Closes, then enters the same room again with `callback` as the room callback.
    int re_enter_game(class_game_room_callback* callback);

protected:
    /// The room client this frame talks to: the one it is attached to, else the app's.
    class_game_room& room();

private:
    int on_server_info_message(unsigned char* data, int size);
    int on_user_message(int sub, unsigned char* data, int size);
    int on_control_message(int sub, unsigned char* data, int size);
    int on_user_come(unsigned char* data, int size);
    int on_user_status(unsigned char* data, int size);
    int on_user_score(unsigned char* data, int size);
    void set_table_playing(bool playing);

    /// Inserts a copy of the record; null when it is refused.
    tagUserData* insert_user_data(const tagUserData& record);
    void delete_user_data(int user_id);
    void update_user_data(int user_id, int chair, int status, int status_word);
    /// Takes the user's record out of wherever it is held; null when it is nowhere.
    std::unique_ptr<tagUserData> take_user(const tagUserData* user);
    void to_spare(std::unique_ptr<tagUserData> record);
    bool valid_chair(int chair) const;
    bool is_self(const tagUserData* user) const { return user != nullptr && user->user_id == m_self_user_id; }

    std::uint8_t m_game_status = 0;
    std::uint8_t m_allow_look = 0;
    tagChannelServerInfo m_server_info{};
    std::uint8_t m_look_mode = 0;
    std::uint32_t m_self_user_id = 0;
    std::array<std::unique_ptr<tagUserData>, kMaxFrameChairs> m_chairs;
    std::vector<std::unique_ptr<tagUserData>> m_look_users;
    std::vector<std::unique_ptr<tagUserData>> m_spare_users;
    /// Changes whenever close_frame forgets the users, so that a handler stops after a callback that did.
    std::uint64_t m_epoch = 0;
};
