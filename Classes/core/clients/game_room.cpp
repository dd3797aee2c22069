/*
 * Keeps the connection to one game room and mirrors its users and tables. Socket messages pass
 * through dispatch to handlers that update this state and hand what concerns the own table to the
 * game over the frame callback; the room callback follows the entry until the game starts. User
 * records are owned by m_users or by the spare list, and tables just point at them. m_epoch is
 * raised when users or tables are thrown away wholesale, so code that has called out to a callback
 * compares it before it goes on with what it held.
 */
#include "core/clients/game_room.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/data/room_limits.h"
#include "core/tools/class_tools.h"
#include "engine/base/log.h"

namespace {

// The result is cut at 511 characters. The arguments go through C varargs, so strings must be
// passed as c_str() and every type must fit its place in the format.
template <class... Args>
std::string format_text(const char* format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

/// The UTF-8 nickname of a room user: the Base64 descriptor when the server sent one, else the GBK nickname.
std::string utf8_nickname_of(const room_user& user) {
    if (!user.nickname_base64.empty()) {
        return class_tools::base64_decode(user.nickname_base64);
    }
    return class_tools::gbk2utf(user.nickname_gbk, true);
}

} // namespace

// Room and callback point at each other and neither owns the other. Detaching here clears both
// pointers, so the room does not call an object that is gone.
class_game_room_callback::~class_game_room_callback() {
    if (m_entry_room != nullptr) {
        m_entry_room->set_game_room_callback(nullptr);
    }
}

class_game_frame_callback::~class_game_frame_callback() {
    // Passing null returns from set_game_frame_callback before any message is sent, so no virtual
    // call reaches this half-destroyed object.
    if (m_channel_room != nullptr) {
        m_channel_room->set_game_frame_callback(nullptr);
    }
}

// room_limit_refusal yields a reason when the user may not enter; the absence of a reason is the
// pass.
bool meets_room_limits(const struct_room_data& room, const struct_global_user_data& user) {
    return !room_limit_refusal(room, user).has_value();
}

class_game_room::class_game_room(class_game_room_host& host) : m_host(host) { m_socket.set_socket_callback(this); }

class_game_room::~class_game_room() {
    // The links are undone as well, because the callbacks may outlive the room and would otherwise
    // reach for it in their own destructors.
    m_socket.socket_close();
    set_game_frame_callback(nullptr);
    set_game_room_callback(nullptr);
}

// ---- Entering ---------------------------------------------------------------------------------------------

int class_game_room::init_game_room(struct_game_data game_data, struct_room_data room_data) {
    // Raised before anything is torn down: when a callback starts a new entry from inside a
    // handler, that handler sees the change on return and stops.
    ++m_epoch;
    // The action is cleared here, so set_action_type has to be called after init_game_room and
    // before the logon finishes.
    m_action_type = ROOM_ACTION_NONE;
    m_action_value = 0;
    m_action_text.clear();
    // Provisional: the id in the server's logon reply replaces it in on_logon_message.
    m_self_user_id = m_host.self_user().user_id;
    m_game_data = std::move(game_data);
    m_room_data = std::move(room_data);
    drop_all_users();
    // The tables of the previous room point at records that are spare now.
    delete_tables();
    m_socket.socket_close();
    const bool connecting = m_socket.socket_connect(m_room_data.address, m_room_data.port);
    // The start is announced even when the connect could not begin, so that the failure reported
    // below follows a start the callback has seen.
    if (m_room_callback != nullptr) {
        m_room_callback->on_enter_room_start();
    }
    if (!connecting) {
        // Nothing would ever report on a connection that was not even started.
        engine::log("room: cannot connect to \"%s\":%d", m_room_data.address.c_str(), m_room_data.port);
        finish_entry(kEnterRoomConnectFailed, format_text(kRoomConnectFailedText, 1), 1);
    }
    // 1 means that the entry was begun, not that it worked; failures reach the caller through the
    // room callback.
    return 1;
}

int class_game_room::init_game_room() {
    const std::vector<struct_room_data>& rooms = m_host.room_list();
    // The search runs from the back, so the last room that admits the user wins: if the first two
    // of three rooms admit him, the second is entered. An empty list or no fitting room gives 0.
    for (auto room = rooms.rbegin(); room != rooms.rend(); ++room) {
        if (meets_room_limits(*room, m_host.self_user())) {
            return init_game_room(m_host.game_data(), *room);
        }
    }
    return 0;
}

void class_game_room::set_action_type(int type, int value, const std::string& text) {
    // These values are read once the logon finishes, in on_logon_finish; which of value and text
    // counts depends on the type.
    m_action_type = type;
    m_action_value = value;
    m_action_text = text;
}

void class_game_room::set_game_room_callback(class_game_room_callback* callback) {
    // The old callback's back pointer is cleared only while it still names this room; it may have
    // been attached to another one since.
    if (m_room_callback != nullptr && m_room_callback->m_entry_room == this) {
        m_room_callback->m_entry_room = nullptr;
    }
    m_room_callback = callback;
    if (callback != nullptr) {
        // A callback serves one room at a time. Detaching it from the other room clears its back
        // pointer, so that pointer can be set to this room only afterwards.
        if (callback->m_entry_room != nullptr && callback->m_entry_room != this) {
            callback->m_entry_room->set_game_room_callback(nullptr);
        }
        callback->m_entry_room = this;
    }
}

void class_game_room::set_game_frame_callback(class_game_frame_callback* callback) {
    if (m_frame_callback != nullptr && m_frame_callback->m_channel_room == this) {
        m_frame_callback->m_channel_room = nullptr;
    }
    m_frame_callback = callback;
    if (callback == nullptr) {
        return;
    }
    if (callback->m_channel_room != nullptr && callback->m_channel_room != this) {
        callback->m_channel_room->set_game_frame_callback(nullptr);
    }
    callback->m_channel_room = this;
    // The sends below run the game's code, which may close the room or enter it again. After each
    // step an unchanged epoch shows that the rest of the sequence still applies.
    const std::uint64_t epoch = m_epoch;
    send_server_info_to_client();
    if (epoch != m_epoch) {
        return;
    }
    // A game that attaches late is brought up to date: first the server info with the own chair
    // and the chair count, then the users of the own table, and the start signal last, when the
    // game has what it needs. Without a seat the users are left out but the start is still sent.
    if (self_at_table()) {
        send_table_users_to_client(self_table_id());
        if (epoch != m_epoch) {
            return;
        }
    }
    send_data_to_client(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_START);
}

void class_game_room::finish_entry(int code, const std::string& text, int error) {
    // Without a callback the result is dropped. The callback stays attached, so it can hear more
    // than one finish for an entry, as when a reconnect finds no seat after the logon was reported
    // as finished.
    if (m_room_callback != nullptr) {
        m_room_callback->on_enter_room_finish(code, text, error);
    }
}

int class_game_room::start_game_client() {
    if (!self_at_table()) {
        return 0;
    }
    // The pointer is kept in a local because StartGame may install another callback; comparing the
    // two afterwards shows whether it did. Without a callback the result is still 1, since it
    // speaks of the seat and not of the call.
    if (class_game_room_callback* callback = m_room_callback) {
        callback->StartGame();
        // It fires once; a callback that StartGame set in its place stays.
        if (m_room_callback == callback) {
            set_game_room_callback(nullptr);
        }
    }
    return 1;
}

void class_game_room::close_room() {
    // The callbacks are detached without being told of the close. m_game_data and m_room_data are
    // kept, while the own id, the server info, the users and the tables go.
    ++m_epoch;
    m_socket.socket_close();
    m_self_user_id = 0;
    m_server_info = {};
    set_game_frame_callback(nullptr);
    set_game_room_callback(nullptr);
    delete_tables();
    drop_all_users();
}

// ---- Sending ----------------------------------------------------------------------------------------------

int class_game_room::send_data_to_server(int main, int sub) { return send_data_to_server(main, sub, nullptr, 0); }

// Turns the socket's answer into the 1 or 0 that the request methods hand on to their callers.
int class_game_room::send_data_to_server(int main, int sub, unsigned char* data, int size) {
    return m_socket.send_data(main, sub, data, size) ? 1 : 0;
}

int class_game_room::send_data_to_client(int main, int sub) { return send_data_to_client(main, sub, nullptr, 0); }

int class_game_room::send_data_to_client(int main, int sub, unsigned char* data, int size) {
    // 0 also stands for a message that could not be delivered: no game attached, a size outside 0
    // to kMaxChannelData, or bytes announced without a pointer. on_socket_close and
    // on_socket_message act on that 0, so it must not be returned for a delivered message that was
    // accepted.
    if (m_frame_callback == nullptr || size < 0 || size > kMaxChannelData || (size > 0 && data == nullptr)) {
        return 0;
    }
    const CMD_Command command{static_cast<std::uint16_t>(main), static_cast<std::uint16_t>(sub)};
    // The game gets its own copy: it may keep the pointer only for the call, and a callback may reuse ours.
    unsigned char copy[kMaxChannelData];
    if (size > 0) {
        std::memcpy(copy, data, static_cast<std::size_t>(size));
    }
    // For a message without data the game still gets a pointer that is not null, to bytes that
    // were not set, so it has to go by the size.
    return m_frame_callback->on_channel_message(&command, copy, size);
}

void class_game_room::send_server_info_to_client() {
    // Before the own record has arrived or after it was dropped, the game is told kNoTable and
    // kNoChair instead of a seat.
    const tagUserData* self = get_self_user_data();
    const tagChannelServerInfo numbers{.user_id = static_cast<std::uint32_t>(m_self_user_id),
                                       .table_id = self != nullptr ? self->table_id : kNoTable,
                                       .chair_id = self != nullptr ? self->chair_id : kNoChair,
                                       .first_value = m_server_info.first_value,
                                       .server_id = static_cast<std::uint16_t>(m_room_data.room_id),
                                       .second_value = m_server_info.second_value,
                                       .chair_count = m_server_info.chair_count};
    tagChannelServerInfo info = write_channel_server_info(numbers, m_game_data.kind_name, m_room_data.name);
    send_data_to_client(
        CHANNEL_MAIN_CONFIG, CHANNEL_SUB_SERVER_INFO, reinterpret_cast<unsigned char*>(&info), sizeof info);
}

void class_game_room::send_user_to_client(const tagUserData& user) {
    // The writer gives nothing when the record would exceed kMaxChannelData. The user is then left
    // out with a log line, and the game goes on without knowing of him.
    std::optional<wire_payload> record = write_user_come(channel_record_of(user), kMaxChannelData);
    if (!record) {
        engine::log("room: user %u does not fit a channel record", user.user_id);
        return;
    }
    send_data_to_client(CHANNEL_MAIN_USER, CHANNEL_SUB_USER_COME, record->data(), record->size());
}

void class_game_room::send_table_users_to_client(int table_id) {
    // An id outside the table list, as for a user without a table, ends here with nothing sent.
    class_game_table* table = get_table(table_id);
    if (table == nullptr) {
        return;
    }
    // A copy of the lists: the game may change the room while it hears of them.
    const std::uint64_t epoch = m_epoch;
    std::vector<tagUserData> users;
    // Seated players go out before the watchers, so the game knows the players by the time it
    // hears who watches them.
    for (const auto& [chair, user] : table->users()) {
        users.push_back(*user);
    }
    for (const tagUserData* user : table->look_users()) {
        users.push_back(*user);
    }
    for (const tagUserData& user : users) {
        send_user_to_client(user);
        if (epoch != m_epoch) {
            return;
        }
    }
}

// The status is passed apart from the user because a departure is reported with USER_STATUS_GONE
// while the record still holds the old status.
void class_game_room::send_status_to_client(const tagUserData& user, std::uint8_t status) {
    tagChannelUserStatus message{.user_id = user.user_id,
                                 .chair_id = user.chair_id,
                                 .status_word = static_cast<std::uint16_t>(user.status_word),
                                 .user_status = status};
    send_data_to_client(
        CHANNEL_MAIN_USER, CHANNEL_SUB_USER_STATUS, reinterpret_cast<unsigned char*>(&message), sizeof message);
}

int class_game_room::send_text_to_client(std::uint16_t sub, const std::string& text) {
    // The channel takes mutable bytes, hence the copy. The size counts no terminating zero, and
    // text beyond kMaxChannelData is cut off.
    std::string copy = text;
    return send_data_to_client(CHANNEL_MAIN_CONTROL,
                               sub,
                               reinterpret_cast<unsigned char*>(copy.data()),
                               static_cast<int>(std::min<std::size_t>(copy.size(), kMaxChannelData)));
}

// ---- Seats ------------------------------------------------------------------------------------------------

int class_game_room::sit_down() {
    // Everyone but the own user is forgotten before a new seat is asked for. The own record
    // survives with its table id, so self_table_id() below still gives the present table, or
    // kNoTable without one.
    drop_other_users();
    CMD_GR_UserSitReq request{.table_id = self_table_id()};
    return send_data_to_server(
        MDM_GR_USER, SUB_GR_USER_SIT_REQ, reinterpret_cast<unsigned char*>(&request), sizeof request);
}

int class_game_room::stand_up(bool leave) {
    // Nothing changes locally: the seat is given up when the server's status message reaches
    // on_user_status.
    return send_data_to_server(MDM_GR_USER, leave ? SUB_GR_USER_LEFT_GAME_REQ : SUB_GR_USER_STANDUP_REQ);
}

int class_game_room::look_user(int user_id) {
    // Like the other requests that lead to a new table, this raises the epoch, so a handler
    // further up the stack stops once it regains control.
    drop_other_users();
    CMD_GR_UserLookonReq request{.user_id = static_cast<std::uint32_t>(user_id)};
    return send_data_to_server(
        MDM_GR_USER, SUB_GR_USER_LOOKON_REQ, reinterpret_cast<unsigned char*>(&request), sizeof request);
}

int class_game_room::join_table(const char* table_number) {
    drop_other_users();
    // A null number is sent as an empty one.
    CMD_GR_JoinTableReq request = write_join_table_request(table_number != nullptr ? table_number : "");
    return send_data_to_server(
        MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, reinterpret_cast<unsigned char*>(&request), sizeof request);
}

int class_game_room::new_table() {
    drop_other_users();
    // The request is built on the heap, so get() and sizeof *request are needed below; sizeof
    // request would be the size of the pointer.
    auto request = std::make_unique<CMD_GR_CreateTableReq>(
        write_create_table_request(static_cast<std::uint32_t>(m_self_user_id), m_host.rule_text(m_room_data.kind_id)));
    return send_data_to_server(
        MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, reinterpret_cast<unsigned char*>(request.get()), sizeof *request);
}

int class_game_room::sit_down_from_look(int table_id, int chair_id) {
    // Unlike the other seat requests this one keeps the known users: a watcher takes a chair while
    // staying in the room, and on_user_status moves the record when the server agrees. Without an
    // own record nothing is sent.
    if (get_self_user_data() == nullptr) {
        return 0;
    }
    CMD_GR_SitFromLookReq request{.table_id = static_cast<std::uint16_t>(table_id),
                                  .chair_id = static_cast<std::uint16_t>(chair_id)};
    return send_data_to_server(
        MDM_GR_USER, SUB_GR_USER_SIT_FROM_LOOK_REQ, reinterpret_cast<unsigned char*>(&request), sizeof request);
}

// ---- Users and tables -------------------------------------------------------------------------------------

tagUserData* class_game_room::select_user_data(int user_id) {
    // The pointer belongs to the room, and once the user is dropped the same record may be filled
    // with someone else, so it should not be kept across messages.
    const auto found = m_users.find(user_id);
    return found == m_users.end() ? nullptr : found->second.get();
}

class_game_table* class_game_room::get_table(int table_id) {
    // Callers pass ids straight from server records and rely on null for the ones that name no
    // table, including every id before the server info has built the list.
    if (table_id < 0 || table_id >= static_cast<int>(m_tables.size())) {
        return nullptr;
    }
    return m_tables[static_cast<std::size_t>(table_id)].get();
}

bool class_game_room::self_at_table() {
    // Judged by the own record alone, not by the table list, so it can be true while get_table
    // finds nothing.
    const tagUserData* self = get_self_user_data();
    return self != nullptr && self->table_id != kNoTable;
}

std::uint16_t class_game_room::self_table_id() {
    const tagUserData* self = get_self_user_data();
    return self != nullptr ? self->table_id : kNoTable;
}

tagUserData* class_game_room::take_spare_record() {
    if (m_spare_users.empty()) {
        // The record returned is still the last entry of the spare list. The caller must move it
        // out of there before anything else touches the list, as on_user_come does; otherwise the
        // next call hands out the same record again.
        m_spare_users.push_back(std::make_unique<tagUserData>());
    }
    tagUserData* record = m_spare_users.back().get();
    *record = tagUserData{};
    return record;
}

void class_game_room::drop_user(int user_id) {
    const auto found = m_users.find(user_id);
    if (found == m_users.end()) {
        return;
    }
    // The table is found through the record's own table id, so that field must still name the
    // table that holds the user when this is called.
    tagUserData* record = found->second.get();
    // No table may keep pointing at a record that a later user will reuse.
    if (class_game_table* table = get_table(record->table_id)) {
        table->remove_user(record);
    }
    m_spare_users.push_back(std::move(found->second));
    m_users.erase(found);
    m_user_data_ex.erase(user_id);
}

void class_game_room::drop_all_users() {
    // The tables let go first, since their pointers lead to records that may be reused as soon as
    // they are spare.
    for (auto& table : m_tables) {
        table->clear();
    }
    for (auto& [id, record] : m_users) {
        // Records are kept for reuse instead of being freed. The map entries are left empty by the
        // move until clear() removes them.
        m_spare_users.push_back(std::move(record));
    }
    m_users.clear();
    m_user_data_ex.clear();
}

void class_game_room::drop_other_users() {
    ++m_epoch;
    // Every table, not only the own one: the others would keep pointing at records that are spare now.
    for (auto& table : m_tables) {
        table->clear();
    }
    for (auto it = m_users.begin(); it != m_users.end();) {
        // The own user stays known but no longer sits in any table object; just the ids in the
        // record remember the seat.
        if (it->first == m_self_user_id) {
            ++it;
            continue;
        }
        m_spare_users.push_back(std::move(it->second));
        // The nickname entry is erased while the iterator still supplies the key; the next line
        // moves on to the following user.
        m_user_data_ex.erase(it->first);
        it = m_users.erase(it);
    }
}

void class_game_room::delete_tables() { m_tables.clear(); }

// ---- Receiving --------------------------------------------------------------------------------------------

void class_game_room::on_socket_connect(int code) {
    if (code == 0) {
        // The logon uses the id and the stored password digest of the global user data, so the
        // lobby's logon has to have filled them.
        const struct_global_user_data& self = m_host.self_user();
        CMD_GR_LogonByUserID logon =
            write_room_logon(static_cast<std::uint32_t>(self.user_id), self.password_md5, m_host.client_versions());
        send_data_to_server(MDM_GR_LOGON, SUB_GR_LOGON_USERID, reinterpret_cast<unsigned char*>(&logon), sizeof logon);
        return;
    }
    finish_entry(kEnterRoomConnectFailed, format_text(kRoomConnectFailedText, code), code);
}

void class_game_room::on_socket_close(int code) {
    // An attached game is told first. If there is none, or it refuses the message, the room
    // callback gets the loss as the end of the entry.
    if (send_text_to_client(CHANNEL_SUB_CONNECTION_LOST, kChannelConnectionLostText) == 0) {
        finish_entry(kEnterRoomConnectionLost, format_text(kRoomConnectionLostText, code), code);
    }
}

// The answer is ignored: without a game a timeout goes unreported and the entry simply keeps
// waiting.
void class_game_room::on_socket_timeout(int) { send_text_to_client(CHANNEL_SUB_TIMEOUT, kChannelTimeoutText); }

void class_game_room::on_socket_receive(int main, int sub, unsigned char* data, int size) {
    engine::log("mainid=%d, subid=%d, size=%d", main, sub, size);
    bool handled = false;
    std::optional<std::string> failure;
    // The handlers also run game code through the callbacks, so an exception from there ends here
    // as well and does not travel on into the socket's pump.
    try {
        handled = dispatch(main, sub, wire::payload_of(data, size));
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown failure";
    }
    // A failure is shown to the player and closes the connection, whereas a refused message below
    // closes it with just a log line.
    if (failure) {
        engine::log("room: handling mainid=%d, subid=%d failed: %s", main, sub, failure->c_str());
        m_host.show_message_box(format_text(kRoomDataFailureText, main, sub, size));
        m_socket.socket_close();
        return;
    }
    if (!handled) {
        engine::log("room: refused mainid=%d, subid=%d, size=%d", main, sub, size);
        m_socket.socket_close();
    }
}

// False closes the connection, so it is kept for records that cannot be read and messages the game
// refuses. Unknown ids count as handled, and a server may send more than this client knows.
bool class_game_room::dispatch(int main, int sub, wire_bytes payload) {
    switch (main) {
        case MDM_GR_LOGON:
            return on_logon_message(sub, payload);
        case MDM_GR_USER:
            return on_user_message(sub, payload);
        case MDM_GR_INFO:
            return sub == SUB_GR_SERVER_INFO ? on_server_info(payload) : true;
        case MDM_GR_STATUS:
            return on_status_message(sub, payload);
        case MDM_GR_SYSTEM:
            return sub == SUB_GR_MESSAGE ? on_system_message(payload) : true;
        case MDM_GF_GAME:
        case MDM_GF_FRAME:
            return on_socket_message(main, sub, payload);
        default:
            return true; // MDM_GR_SERVER_INFO and anything unknown
    }
}

bool class_game_room::on_logon_message(int sub, wire_bytes payload) {
    switch (sub) {
        case SUB_GR_LOGON_SUCCESS: {
            const auto success = read_room_logon_success(payload);
            if (!success) {
                return false;
            }
            // From here on the server's id decides which record is the own one, so this has to
            // precede the user records.
            m_self_user_id = static_cast<int>(success->user_id);
            return true;
        }
        case SUB_GR_LOGON_ERROR: {
            const auto error = read_room_logon_error(payload);
            if (!error) {
                return false;
            }
            // Closed before the callback is told: a callback that enters a room again at once
            // would otherwise lose its new connection to this close.
            m_socket.socket_close();
            const std::string text = class_tools::gbk2utf(error->text, true);
            // The code is appended to the text: "Room full" with code 7 is shown as "Room
            // full(7)".
            finish_entry(kEnterRoomRefused,
                         format_text("%s(%d)", text.c_str(), static_cast<int>(error->code)),
                         static_cast<int>(error->code));
            return true;
        }
        case SUB_GR_LOGON_FINISH:
            return on_logon_finish();
        default:
            return true;
    }
}

bool class_game_room::on_logon_finish() {
    const std::uint64_t epoch = m_epoch;
    finish_entry(kEnterRoomFinished, "", 0);
    // The callback may have closed or changed rooms, in which case this logon is no longer the
    // current one. The own record must also have arrived by now, as the seat decisions below rest
    // on it; without it no request is sent.
    if (epoch != m_epoch || get_self_user_data() == nullptr) {
        return true;
    }
    const bool at_table = self_at_table();
    // Plain entry: a player the server still holds at a table goes back into that game, anyone
    // else asks for a seat.
    if (m_action_type == ROOM_ACTION_NONE) {
        if (at_table) {
            start_game_client();
        } else {
            sit_down();
        }
        return true;
    }
    // An existing seat outranks the chosen action: a player who wanted a new table but is still
    // seated returns to his old one.
    if (at_table) {
        start_game_client();
        return true;
    }
    switch (m_action_type) {
        // A reconnect needs a seat to return to. Without one the entry is reported a second time,
        // now as refused, and the remembered position is reset so that it does not lead back here.
        case ROOM_ACTION_RECONNECT:
            m_socket.socket_close();
            finish_entry(kEnterRoomRefused, kRoomReconnectFailedText, 0);
            m_host.set_self_position(0);
            break;
        case ROOM_ACTION_LOOK_USER:
            look_user(m_action_value);
            break;
        case ROOM_ACTION_JOIN_TABLE:
            join_table(m_action_text.c_str());
            break;
        case ROOM_ACTION_NEW_TABLE:
            new_table();
            break;
        default:
            break;
    }
    return true;
}

bool class_game_room::on_user_message(int sub, wire_bytes payload) {
    switch (sub) {
        case SUB_GR_USER_COME:
            return on_user_come(payload);
        case SUB_GR_USER_STATUS:
            return on_user_status(payload);
        case SUB_GR_USER_SCORE:
            return on_user_score(payload);
        case SUB_GR_SIT_FAILED:
            return on_sit_failed(payload);
        default:
            return true; // SUB_GR_USER_CHAT and anything unknown
    }
}

bool class_game_room::on_user_come(wire_bytes payload) {
    const std::optional<room_user> come = read_user_come(payload);
    if (!come) {
        return false;
    }
    const int user_id = static_cast<int>(come->record.user_id);
    drop_user(user_id); // a record the server sends again replaces the earlier one
    tagUserData* record = take_spare_record();
    *record = user_data_of_room_record(*come);
    // take_spare_record left the record at the back of the spare list. Moving the owner does not
    // move the record, so the pointer in `record` stays valid for the tables below.
    m_users[user_id] = std::move(m_spare_users.back());
    m_spare_users.pop_back();
    m_user_data_ex[user_id] = tagUserDataEx{utf8_nickname_of(*come)};

    if (class_game_table* table = get_table(record->table_id)) {
        // Watchers share a chair number with the player they watch, so they go on a separate list
        // and do not occupy the chair.
        if (record->user_status == USER_STATUS_WATCHING) {
            table->add_look_user(record->chair_id, record);
        } else {
            table->sit_down(record->chair_id, record);
        }
    }
    // The own user is left out here; the game gets him with the others of his table, through
    // send_table_users_to_client.
    if (user_id != m_self_user_id && self_at_table() && record->table_id == self_table_id()) {
        send_user_to_client(*record);
    }
    return true;
}

bool class_game_room::on_user_status(wire_bytes payload) {
    const std::optional<CMD_GR_UserStatus> status = read_user_status(payload);
    if (!status) {
        return false;
    }
    const int user_id = static_cast<int>(status->user_id);
    tagUserData* user = select_user_data(user_id);
    // A status for someone this client does not know is skipped without closing the connection;
    // the dropped users of a seat request can still appear in messages on their way.
    if (user == nullptr) {
        return true;
    }
    const bool own = user_id == m_self_user_id;
    if (own) {
        user->user_status = status->user_status;
    }
    const std::uint16_t previous_table = user->table_id;
    const std::uint16_t previous_chair = user->chair_id;
    const std::uint16_t new_table = status->table_id;
    const std::uint16_t new_chair = status->chair_id;
    // Going from table 3, chair 1 to table 3, chair 2 is a move without a change of table: the
    // tables are updated, but the game gets just the new status and no user records.
    const bool table_changed = previous_table != new_table;
    const bool moved = table_changed || previous_chair != new_chair;

    if (moved) {
        if (class_game_table* table = get_table(previous_table)) {
            // Taken off wherever it was: its chair, or the watchers (whatever its status said).
            if (table->get_user_data(previous_chair) == user) {
                table->stand_up(previous_chair);
            } else {
                table->del_look_user(previous_chair, user_id);
            }
        }
    }

    const std::uint64_t epoch = m_epoch;
    if (status->user_status == USER_STATUS_GONE) {
        // Asked while the own record still holds its old table, so the own departure is reported
        // to the game too.
        if (self_at_table() && self_table_id() == previous_table) {
            // The game hears the departure as such: with the old status it would keep the user at the table.
            tagUserData gone = *user;
            gone.chair_id = new_chair;
            send_status_to_client(gone, USER_STATUS_GONE);
            // The game may have dropped the users in that call; `user` may then be a spare record,
            // so nothing more is done with it.
            if (epoch != m_epoch) {
                return true;
            }
        }
        drop_user(user_id);
        return true;
    }

    // The ids are overwritten only after the user was taken off the old table, since finding him
    // there needed the old ones.
    user->table_id = new_table;
    user->chair_id = new_chair;
    user->user_status = status->user_status;
    user->status_word = static_cast<std::int16_t>(status->status_word);
    if (moved) {
        if (class_game_table* table = get_table(new_table)) {
            if (user->user_status == USER_STATUS_WATCHING) {
                table->add_look_user(new_chair, user);
            } else {
                table->sit_down(new_chair, user);
            }
        }
    }
    if (table_changed) {
        if (!own) {
            // Someone new at the own table is introduced with a full record before his status
            // follows below. For someone leaving, the status alone is enough.
            if (self_at_table() && new_table == self_table_id()) {
                send_user_to_client(*user);
            }
        } else if (new_table != kNoTable) {
            // The start signal only for a table to start at: a player who left a table has none.
            send_table_users_to_client(new_table);
            if (epoch != m_epoch) {
                return true;
            }
            send_data_to_client(CHANNEL_MAIN_CONTROL, CHANNEL_SUB_START);
        }
        if (epoch != m_epoch) {
            return true;
        }
    }
    // The previous table counts as well, so that the game learns who left: with the own seat at
    // table 4, a user going from 4 to 9 is reported and one going from 9 to 2 is not.
    if (own || (self_at_table() && (self_table_id() == new_table || self_table_id() == previous_table))) {
        send_status_to_client(*user, user->user_status);
        if (epoch != m_epoch) {
            return true;
        }
    }
    // Last, because StartGame may attach a game or change the room. Once the room callback has
    // fired it is detached, so later changes of chair pass through here without another start.
    if (own && new_table != kNoTable && moved) {
        start_game_client();
    }
    return true;
}

bool class_game_room::on_user_score(wire_bytes payload) {
    const std::optional<CMD_GR_UserScore> score = read_user_score(payload);
    if (!score) {
        return false;
    }
    tagUserData* user = select_user_data(static_cast<int>(score->user_id));
    if (user == nullptr) {
        return true;
    }
    // The stored record is updated for users at other tables too; forwarding is limited to the own
    // table.
    apply_user_score_block(*user, score->score.block);
    if (self_at_table() && user->table_id == self_table_id()) {
        CMD_GR_UserScore message{.user_id = score->user_id, .score = score->score};
        send_data_to_client(
            CHANNEL_MAIN_USER, CHANNEL_SUB_USER_SCORE, reinterpret_cast<unsigned char*>(&message), sizeof message);
    }
    return true;
}

bool class_game_room::on_sit_failed(wire_bytes payload) {
    // This reader has no failure result, so a refusal of the seat is never treated as a malformed
    // message.
    const std::string text = read_sit_failed(payload);
    m_socket.socket_close();
    const std::string utf8 = class_tools::gbk2utf(text, true);
    // A room callback still being attached means the game has not started, and the refusal ends
    // the entry. Afterwards it is the game that has to show the text and close.
    if (m_room_callback != nullptr) {
        finish_entry(kEnterRoomRefused, utf8, -1);
    } else {
        send_text_to_client(CHANNEL_SUB_CLOSE_TEXT, utf8);
    }
    return true;
}

bool class_game_room::on_server_info(wire_bytes payload) {
    const std::optional<CMD_GR_ServerInfo> info = read_server_info(payload);
    if (!info) {
        return false;
    }
    m_server_info = *info;
    ++m_epoch;
    // The old tables go with their seating, and known users are not seated again. User records
    // therefore have to arrive after this message to find their table. A table count of 0 leaves
    // the list empty.
    m_tables.clear();
    for (int i = 0; i < info->table_count; ++i) {
        m_tables.push_back(std::make_unique<class_game_table>());
    }
    return true;
}

bool class_game_room::on_status_message(int sub, wire_bytes payload) {
    switch (sub) {
        case SUB_GR_TABLE_INFO:
            return on_table_info(payload);
        case SUB_GR_TABLE_STATUS:
            return on_table_status(payload);
        case SUB_GR_START_GAME:
            // Without an own seat this does nothing, and the message still counts as handled.
            start_game_client();
            return true;
        case SUB_GR_PRIVATE_TABLE:
            return on_private_table(payload);
        case SUB_GR_GAME_ROUND:
            return on_game_round(payload);
        default:
            return true;
    }
}

bool class_game_room::on_table_info(wire_bytes payload) {
    const std::optional<std::vector<tagTableLock>> locks = read_table_info(payload);
    if (!locks) {
        return false;
    }
    // Entry i belongs to table i. The shorter list sets the limit: five locks for three tables set
    // three.
    for (std::size_t i = 0; i < locks->size() && i < m_tables.size(); ++i) {
        m_tables[i]->set_lock((*locks)[i].locked != 0);
    }
    return true;
}

bool class_game_room::on_table_status(wire_bytes payload) {
    const std::optional<CMD_GR_TableStatus> status = read_table_status(payload);
    if (!status) {
        return false;
    }
    class_game_table* table = get_table(status->table_id);
    if (table == nullptr) {
        return true;
    }
    // Lock and play count are kept for every known table, while the private table's count and the
    // message to the game concern the own table alone.
    table->set_lock(status->locked != 0);
    table->set_play_count(static_cast<int>(status->play_count));
    if (self_at_table() && status->table_id == self_table_id()) {
        // The private table's counter has 16 bits, so the lower half is kept: 65537 becomes 1.
        m_private_table.played_count = static_cast<std::uint16_t>(status->play_count & 0xFFFF);
        send_data_to_client(CHANNEL_MAIN_USER,
                            status->playing != 0 ? CHANNEL_SUB_TABLE_PLAYING : CHANNEL_SUB_TABLE_FREE);
    }
    return true;
}

bool class_game_room::on_private_table(wire_bytes payload) {
    const std::optional<CMD_GR_PrivateTable> record = read_private_table(payload);
    if (!record) {
        return false;
    }
    // on_game_round takes the table number of a newly opened round from here, so this record has
    // to arrive before it.
    m_private_table = *record;
    return true;
}

bool class_game_room::on_game_round(wire_bytes payload) {
    const std::optional<CMD_GR_GameRound> round = read_game_round(payload);
    if (!round) {
        return false;
    }
    m_game_round_key = round->round_key;
    // Table id in the low half, round status from bit 16 up: table 5 with status 2 gives 131077.
    // The status is widened before the shift so that its bits are kept.
    m_game_round_status =
        static_cast<std::uint32_t>(round->table_id) | (static_cast<std::uint32_t>(round->round_status) << 16);
    const std::string key = std::to_string(round->round_key);
    // An open round is remembered under its key and a finished or dissolved one is removed by the
    // same key. Other states change just the two fields above.
    if (round->round_status == GAME_ROUND_OPEN) {
        m_host.add_game_round(key, std::string(wire::text_of(m_private_table.table_number)));
    } else if (round->round_status == GAME_ROUND_FINISHED || round->round_status == GAME_ROUND_DISSOLVED) {
        m_host.del_game_round(key);
    }
    return true;
}

bool class_game_room::on_system_message(wire_bytes payload) {
    const std::optional<system_message> message = read_system_message(payload);
    if (!message) {
        return false;
    }
    // The type is a set of flags, so the bit is tested and not the whole value. Messages without
    // it go to the log and do not reach the game.
    if ((message->type & MESSAGE_ENDS_GAME) != 0) {
        send_text_to_client(CHANNEL_SUB_CLOSE_TEXT, class_tools::gbk2utf(message->text, true));
    } else {
        engine::log(
            "room: system message 0x%04x: %s", message->type, class_tools::gbk2utf(message->text, true).c_str());
    }
    return true;
}

bool class_game_room::on_socket_message(int main, int sub, wire_bytes payload) {
    std::optional<wire_payload> message =
        write_channel_socket_message({static_cast<std::uint16_t>(main), static_cast<std::uint16_t>(sub)}, payload);
    if (!message) {
        return false;
    }
    // Before a game attaches there is nobody to answer; only an attached game's refusal closes the room.
    if (m_frame_callback == nullptr) {
        return true;
    }
    // A 0 from the game becomes false here, and on_socket_receive then closes the connection, so a
    // game has to answer non-zero for messages it merely ignores.
    return send_data_to_client(CHANNEL_MAIN_SOCKET, CHANNEL_SUB_SOCKET_MESSAGE, message->data(), message->size()) != 0;
}
