/*
 * Keeps the people at one game table, turns the channel's messages into the game's hooks, and
 * wraps the game's requests into records sent through the room. Messages enter at
 * on_channel_message, which splits them into game, frame, server info, user and control traffic;
 * the frame's own handlers return 0 for data they cannot read and 1 otherwise. Each record is
 * owned by a chair, the watcher list or the spare list. Hooks may close the frame, which frees the
 * records and raises m_epoch, so code that goes on after a hook compares the epoch before it
 * touches a record again.
 */
#include "core/clients/game_frame.h"

#include <algorithm>
#include <cstring>

#include "core/tools/class_tools.h"
#include "engine/base/log.h"

namespace {

/// A UTF-8 text of the channel's control messages: the bytes up to the first NUL.
std::string channel_text(const unsigned char* data, int size) {
    if (data == nullptr || size <= 0) {
        return {};
    }
    const auto* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, static_cast<std::size_t>(size)));
}

// Brings the remainder into 0 to n - 1 for a positive n, since % keeps the sign of the value: -1
// with n = 4 gives -1 and then 3.
int positive_mod(int value, int n) {
    const int r = value % n;
    return r < 0 ? r + n : r;
}

/// The view that the own chair takes: the middle one for two to eight chairs.
int own_view_of(int chair_count) { return chair_count >= 2 && chair_count <= 8 ? chair_count / 2 : 0; }

template <class Record>
unsigned char* bytes_for_send(Record& record) {
    return reinterpret_cast<unsigned char*>(&record);
}

} // namespace

class_game_frame::class_game_frame() = default;

// Clears the table without a message to the server, so destruction does not reach for a room.
class_game_frame::~class_game_frame() { close_frame(false); }

class_game_room& class_game_frame::room() {
    class_game_room* attached = channel_room();
    return attached != nullptr ? *attached : g_the_game_room;
}

// ---- The channel ------------------------------------------------------------------------------------------

int class_game_frame::on_channel_message(const CMD_Command* command, unsigned char* data, int size) {
    if (command == nullptr || size < 0 || (size > 0 && data == nullptr)) {
        return 0;
    }
    switch (command->main) {
        case CHANNEL_MAIN_SOCKET: {
            if (command->sub != CHANNEL_SUB_SOCKET_MESSAGE) {
                return 1;
            }
            const auto message = read_channel_socket_message(wire::payload_of(data, size));
            if (!message) {
                return 0;
            }
            engine::log("RECV => MAINID:%d SUBID:%d SIZE:%d", message->command.main, message->command.sub, size - 4);
            unsigned char* payload = data + sizeof(CMD_Command);
            const int payload_size = size - static_cast<int>(sizeof(CMD_Command));
            if (message->command.main == MDM_GF_GAME) {
                return on_game_message(message->command.sub, payload, payload_size);
            }
            if (message->command.main == MDM_GF_FRAME) {
                return on_frame_message(message->command.sub, payload, payload_size);
            }
            return 1;
        }
        case CHANNEL_MAIN_CONFIG:
            return command->sub == CHANNEL_SUB_SERVER_INFO ? on_server_info_message(data, size) : 1;
        case CHANNEL_MAIN_USER:
            return on_user_message(command->sub, data, size);
        case CHANNEL_MAIN_CONTROL:
            return on_control_message(command->sub, data, size);
        default:
            return 1;
    }
}

// Starts a new table description: the server info and own user id are replaced, and every other
// seated player leaves through the left and status hooks, unless a hook closes the frame midway.
// The own record and the watchers stay.
int class_game_frame::on_server_info_message(unsigned char* data, int size) {
    const auto info = read_channel_server_info(wire::payload_of(data, size));
    if (!info) {
        return 0;
    }
    m_server_info = *info;
    m_self_user_id = info->user_id;
    const std::uint64_t epoch = m_epoch;
    for (int chair = 0; chair < kMaxFrameChairs; ++chair) {
        tagUserData* user = m_chairs[static_cast<std::size_t>(chair)].get();
        if (user == nullptr || is_self(user)) {
            continue;
        }
        // Held here during the two calls, whatever they do to the table.
        std::unique_ptr<tagUserData> record = std::move(m_chairs[static_cast<std::size_t>(chair)]);
        on_game_user_left(user, chair, false);
        // The local record keeps user valid even if the left hook closed the frame, but a closed
        // frame gets no status hook and the loop ends.
        if (epoch == m_epoch) {
            user->user_status = USER_STATUS_FREE;
            on_game_user_status(user, chair, false);
        }
        to_spare(std::move(record));
        if (epoch != m_epoch) {
            break;
        }
    }
    return 1;
}

int class_game_frame::on_user_message(int sub, unsigned char* data, int size) {
    switch (sub) {
        case CHANNEL_SUB_USER_COME:
            return on_user_come(data, size);
        case CHANNEL_SUB_USER_STATUS:
            return on_user_status(data, size);
        case CHANNEL_SUB_USER_SCORE:
            return on_user_score(data, size);
        case CHANNEL_SUB_TABLE_PLAYING:
            set_table_playing(true);
            return 1;
        case CHANNEL_SUB_TABLE_FREE:
            set_table_playing(false);
            return 1;
        default:
            return 1;
    }
}

int class_game_frame::on_user_come(unsigned char* data, int size) {
    const std::optional<room_user> come = read_user_come(wire::payload_of(data, size));
    if (!come) {
        return 0;
    }
    tagUserData record = user_data_of_channel_record(*come);
    // A record without a table has no chair to sit on; chair 0 lets the own player's record pass
    // the chair check in insert_user_data, which refuses anyone else's.
    if (record.table_id == kNoTable) {
        record.chair_id = 0;
    }
    const std::uint64_t epoch = m_epoch;
    tagUserData* user = insert_user_data(record);
    // The enter hook may have closed the frame and freed the record, so the epoch is compared
    // before user is read. The own player then gets a data hook on top of the enter hook.
    if (user != nullptr && epoch == m_epoch &&
        user->user_id == static_cast<std::uint32_t>(room().host().self_user().user_id)) {
        on_game_user_data(user, user->chair_id, user->user_status == USER_STATUS_WATCHING);
    }
    return 1;
}

int class_game_frame::on_user_status(unsigned char* data, int size) {
    const auto status = read_channel_user_status(wire::payload_of(data, size));
    if (!status) {
        return 0;
    }
    // Statuses above USER_STATUS_FREE describe someone at the table and move or update the record;
    // FREE and below remove it, and removal of the own user empties the whole frame after the left
    // hook has run.
    if (status->user_status > USER_STATUS_FREE) {
        update_user_data(static_cast<int>(status->user_id),
                         status->chair_id,
                         status->user_status,
                         static_cast<std::int16_t>(status->status_word));
        return 1;
    }
    delete_user_data(static_cast<int>(status->user_id));
    if (status->user_id == m_self_user_id) {
        close_frame(false);
    }
    return 1;
}

int class_game_frame::on_user_score(unsigned char* data, int size) {
    const auto score = read_user_score(wire::payload_of(data, size));
    if (!score) {
        return 0;
    }
    tagUserData* user = get_user_data_by_user_id(static_cast<int>(score->user_id));
    if (user == nullptr) {
        return 1;
    }
    apply_user_score(*user, score->score);
    const bool watching =
        std::any_of(m_look_users.begin(), m_look_users.end(), [user](const auto& each) { return each.get() == user; });
    on_game_user_data(user, user->chair_id, watching);
    return 1;
}

// Overwrites the status of the seated players only; watchers keep theirs. The loop tests the epoch
// on every round because a status hook may close the frame.
void class_game_frame::set_table_playing(bool playing) {
    const std::uint64_t epoch = m_epoch;
    for (int chair = 0; chair < kMaxFrameChairs && epoch == m_epoch; ++chair) {
        if (tagUserData* user = m_chairs[static_cast<std::size_t>(chair)].get()) {
            user->user_status = playing ? USER_STATUS_PLAYING : USER_STATUS_SEATED;
            on_game_user_status(user, chair, false);
        }
    }
}

int class_game_frame::on_control_message(int sub, unsigned char* data, int size) {
    switch (sub) {
        case CHANNEL_SUB_START: {
            // The answer carries m_allow_look, which the game status message updates.
            CMD_GF_Option option{.allow_look = m_allow_look};
            send_data(MDM_GF_FRAME, SUB_GF_OPTION, bytes_for_send(option), sizeof option);
            return 1;
        }
        case CHANNEL_SUB_CLOSE_TEXT: {
            // The text is copied out first, then the table is emptied, so on_game_close runs on a
            // frame without users and the server is not told.
            const std::string text = channel_text(data, size);
            close_frame(false);
            on_game_close(text);
            return 1;
        }
        case CHANNEL_SUB_CONNECTION_LOST:
            on_socket_close(channel_text(data, size));
            return 1;
        case CHANNEL_SUB_TIMEOUT:
            on_socket_timeout(channel_text(data, size));
            return 1;
        default:
            return 1;
    }
}

int class_game_frame::on_frame_message(int sub, unsigned char* data, int size) {
    const wire_bytes payload = wire::payload_of(data, size);
    switch (sub) {
        case SUB_GF_GAME_STATUS: {
            const auto status = read_game_status(payload);
            if (!status) {
                return 0;
            }
            // The status is kept because the scene message is handed on with it; a status that
            // arrives after the scene would come too late for that scene.
            m_game_status = status->game_status;
            m_allow_look = status->allow_look;
            return 1;
        }
        case SUB_GF_GAME_SCENE:
            return on_game_scene_message(m_game_status, is_look_mode(), data, size);
        case SUB_GF_USER_CHAT: {
            const auto chat = read_user_chat(payload);
            if (!chat) {
                return 0;
            }
            tagUserData* sender = get_user_data_by_user_id(static_cast<int>(chat->user_id));
            return sender != nullptr ? on_game_user_chat(sender, chat->text.c_str()) : 1;
        }
        case SUB_GF_MESSAGE: {
            const auto message = read_system_message(payload);
            if (!message) {
                return 0;
            }
            const std::uint64_t epoch = m_epoch;
            on_system_message(message->type, message->text.c_str());
            // The type is a set of bits. If on_system_message already closed the frame, the epoch
            // differs and the game is not closed a second time; otherwise the server is told, and
            // the close text goes out as UTF-8 while the hook above got the raw text.
            if ((message->type & MESSAGE_CLOSE_GAME) != 0 && epoch == m_epoch) {
                close_frame(true);
                on_game_close(class_tools::gbk2utf(message->text, true));
            }
            return 1;
        }
        default:
            return 1;
    }
}

// ---- Defaults of the game's operations ---------------------------------------------------------------------

int class_game_frame::on_game_message(int, unsigned char*, int) { return 1; }
int class_game_frame::on_game_scene_message(int, bool, unsigned char*, int) { return 1; }
void class_game_frame::on_game_user_enter(tagUserData*, int, bool) {}
void class_game_frame::on_game_user_left(tagUserData*, int, bool) {}
void class_game_frame::on_game_user_status(tagUserData*, int, bool) {}
void class_game_frame::on_game_user_data(tagUserData*, int, bool) {}
int class_game_frame::on_game_user_chat(tagUserData*, const char*) { return 1; }
int class_game_frame::on_system_message(int, const char*) { return 1; }
void class_game_frame::on_game_close(std::string) {}
// Unless a game overrides them, a lost connection and a timeout both end in on_game_close; the
// records at the table are left in place.
void class_game_frame::on_socket_close(std::string text) { on_game_close(std::move(text)); }
void class_game_frame::on_socket_timeout(std::string text) { on_game_close(std::move(text)); }

// ---- Users ------------------------------------------------------------------------------------------------

bool class_game_frame::valid_chair(int chair) const {
    // The smaller bound wins: the room's chair count limits the seats in use, and the array size
    // limits a larger count. With four chairs, 0 to 3 pass.
    return chair >= 0 && chair < std::min<int>(m_server_info.chair_count, kMaxFrameChairs);
}

// Moves the record out of its chair or the watcher list to the caller and leaves that place empty.
// The pointer is only compared, so null or an unknown user yields null.
std::unique_ptr<tagUserData> class_game_frame::take_user(const tagUserData* user) {
    for (auto& seat : m_chairs) {
        if (seat != nullptr && seat.get() == user) {
            return std::move(seat);
        }
    }
    const auto found =
        std::find_if(m_look_users.begin(), m_look_users.end(), [user](const auto& each) { return each.get() == user; });
    if (found == m_look_users.end()) {
        return nullptr;
    }
    std::unique_ptr<tagUserData> record = std::move(*found);
    m_look_users.erase(found);
    return record;
}

// Retired records are kept, not freed, so a pointer the game still holds stays readable until the
// record is reused or close_frame frees it.
void class_game_frame::to_spare(std::unique_ptr<tagUserData> record) {
    if (record != nullptr) {
        m_spare_users.push_back(std::move(record));
    }
}

// Copies the record into an owned one, seats it or adds it to the watchers, and calls the enter
// hook last. Returns null for a chair out of range or for another user without a table.
tagUserData* class_game_frame::insert_user_data(const tagUserData& record) {
    if (record.table_id == kNoTable) {
        if (record.user_id != m_self_user_id) {
            return nullptr;
        }
        // The own player left the table: nobody sits with it any more.
        for (auto& seat : m_chairs) {
            to_spare(std::move(seat));
        }
    }
    if (!valid_chair(record.chair_id)) {
        return nullptr;
    }
    // One record per user: an earlier one (another chair, a watcher) goes.
    to_spare(take_user(get_user_data_by_user_id(static_cast<int>(record.user_id))));
    std::unique_ptr<tagUserData> fresh;
    // The spare list works as a stack: when the line above has just retired the user's earlier
    // record, that same one is taken back, so it keeps its address.
    if (m_spare_users.empty()) {
        fresh = std::make_unique<tagUserData>();
    } else {
        fresh = std::move(m_spare_users.back());
        m_spare_users.pop_back();
    }
    *fresh = record;
    tagUserData* user = fresh.get();
    const bool watching = record.user_status == USER_STATUS_WATCHING;
    if (watching) {
        m_look_users.push_back(std::move(fresh));
    } else {
        auto& seat = m_chairs[record.chair_id];
        to_spare(std::move(seat));
        seat = std::move(fresh);
    }
    if (is_self(user)) {
        m_look_mode = watching ? 1 : 0;
    }
    on_game_user_enter(user, user->chair_id, watching);
    return user;
}

void class_game_frame::delete_user_data(int user_id) {
    tagUserData* user = get_user_data_by_user_id(user_id);
    if (user == nullptr) {
        return;
    }
    // A watcher carries the number of the chair he watches, so the pointer decides whether this
    // user sits there.
    const bool seated = valid_chair(user->chair_id) && m_chairs[user->chair_id].get() == user;
    const std::uint64_t epoch = m_epoch;
    // The left hook sees the user still in place; the record is retired only afterwards, and not
    // at all if the hook closed the frame.
    on_game_user_left(user, user->chair_id, !seated);
    if (epoch == m_epoch) {
        to_spare(take_user(user));
    }
}

// Tells three moves apart: a watcher sits down, a player turns watcher, or a player changes chair.
// The first two run the enter hook, the third does not, and all end in the status hook with the
// previous chair, unless the new chair is refused or a hook closes the frame.
void class_game_frame::update_user_data(int user_id, int chair, int status, int status_word) {
    tagUserData* user = get_user_data_by_user_id(user_id);
    if (user == nullptr) {
        return;
    }
    user->status_word = static_cast<std::int16_t>(status_word);
    const int previous_chair = user->chair_id;
    const bool was_watching =
        std::any_of(m_look_users.begin(), m_look_users.end(), [user](const auto& each) { return each.get() == user; });
    const bool watching = status == USER_STATUS_WATCHING;
    const std::uint64_t epoch = m_epoch;
    if (was_watching && !watching && previous_chair != kNoChair) {
        if (!valid_chair(chair)) {
            return;
        }
        // The record leaves the watchers before it takes the chair, and the chair number changes
        // before the hooks; these get the old chair for leaving as a watcher and the new one for
        // entering as a player.
        std::unique_ptr<tagUserData> record = take_user(user);
        to_spare(std::move(m_chairs[static_cast<std::size_t>(chair)]));
        m_chairs[static_cast<std::size_t>(chair)] = std::move(record);
        user->chair_id = static_cast<std::uint16_t>(chair);
        on_game_user_left(user, previous_chair, true);
        if (epoch != m_epoch) {
            return;
        }
        if (is_self(user)) {
            m_look_mode = 0;
        }
        on_game_user_enter(user, chair, false);
    } else if (!was_watching && watching) {
        if (valid_chair(previous_chair) && m_chairs[static_cast<std::size_t>(previous_chair)].get() == user) {
            // Here the left hook runs while the player still sits; the record then moves to the
            // watchers, and the enter hook follows with the new chair.
            on_game_user_left(user, previous_chair, false);
            if (epoch != m_epoch) {
                return;
            }
            m_look_users.push_back(take_user(user));
        }
        if (is_self(user)) {
            m_look_mode = 1;
        }
        user->chair_id = static_cast<std::uint16_t>(chair);
        on_game_user_enter(user, chair, true);
    } else if (!was_watching && chair != previous_chair && valid_chair(chair)) {
        // A player on another chair: the chairs follow the record.
        std::unique_ptr<tagUserData> record = take_user(user);
        to_spare(std::move(m_chairs[static_cast<std::size_t>(chair)]));
        m_chairs[static_cast<std::size_t>(chair)] = std::move(record);
    }
    if (epoch != m_epoch) {
        return;
    }
    // Written after the moves, so the left and enter hooks above still read the old user_status.
    user->user_status = static_cast<std::uint8_t>(status);
    user->chair_id = static_cast<std::uint16_t>(chair);
    on_game_user_status(user, previous_chair, watching);
}

tagUserData* class_game_frame::get_user_data(int chair) {
    if (!valid_chair(chair)) {
        return nullptr;
    }
    // The player on the chair comes first; only an empty chair yields the first watcher listed for
    // it.
    if (tagUserData* user = m_chairs[static_cast<std::size_t>(chair)].get()) {
        return user;
    }
    const auto found = std::find_if(
        m_look_users.begin(), m_look_users.end(), [chair](const auto& each) { return each->chair_id == chair; });
    return found != m_look_users.end() ? found->get() : nullptr;
}

tagUserData* class_game_frame::get_user_data_by_user_id(int user_id) {
    const auto id = static_cast<std::uint32_t>(user_id);
    for (const auto& seat : m_chairs) {
        if (seat != nullptr && seat->user_id == id) {
            return seat.get();
        }
    }
    for (const auto& watcher : m_look_users) {
        if (watcher->user_id == id) {
            return watcher.get();
        }
    }
    return nullptr;
}

// Falls back on the room's own record when the table has none, so callers that need a place at
// this table look the user up themselves.
tagUserData* class_game_frame::get_self_user_data() {
    if (tagUserData* user = get_user_data_by_user_id(static_cast<int>(m_self_user_id))) {
        return user;
    }
    return room().get_self_user_data();
}

int class_game_frame::get_self_chair_id() {
    const tagUserData* self = get_self_user_data();
    return self != nullptr ? self->chair_id : -1;
}

// Rotates the chairs so that the own one lands on its fixed view. With four chairs and own chair
// 1, whose view is 2, chair 3 gives 3 - 1 + 4 + 2 = 8 and so view 0. Returns -1 when the chair
// count or the own user is unknown.
int class_game_frame::switch_to_view_id(int chair) {
    const int n = m_server_info.chair_count;
    const int own_chair = get_self_chair_id();
    if (n <= 0 || own_chair < 0) {
        return -1;
    }
    return positive_mod(chair - own_chair + n + own_view_of(n), n);
}

// The inverse of switch_to_view_id: with the same four chairs and own chair 1, view 0 gives 0 + 4
// - 2 + 1 = 3, the chair that mapped to it.
int class_game_frame::switch_to_chair_id(int view) {
    const int n = m_server_info.chair_count;
    const int own_chair = get_self_chair_id();
    if (n <= 0 || own_chair < 0) {
        return -1;
    }
    return positive_mod(view + n - own_view_of(n) + own_chair, n);
}

struct_game_data class_game_frame::get_game_data() { return room().host().game_data(); }

struct_room_data class_game_frame::get_room_data() { return room().get_room_data(); }

// ---- Sends ------------------------------------------------------------------------------------------------

int class_game_frame::send_data(int sub) { return send_data(MDM_GF_GAME, sub, nullptr, 0); }

int class_game_frame::send_data(int sub, unsigned char* data, int size) {
    return send_data(MDM_GF_GAME, sub, data, size);
}

int class_game_frame::send_data(int main, int sub) { return send_data(main, sub, nullptr, 0); }

int class_game_frame::send_data(int main, int sub, unsigned char* data, int size) {
    engine::log("SEND => MAINID:%d SUBID:%d SIZE:%d", main, sub, size);
    return room().send_data_to_server(main, sub, data, size);
}

int class_game_frame::send_ready_data(unsigned char* data, int size) {
    return send_data(MDM_GF_FRAME, SUB_GF_USER_READY, data, size);
}

int class_game_frame::send_user_chat(std::string text) {
    if (get_self_user_data() == nullptr) {
        return 0;
    }
    std::optional<wire_payload> chat = write_user_chat(m_self_user_id, text);
    if (!chat) {
        return 0;
    }
    return send_data(MDM_GF_FRAME, SUB_GF_USER_CHAT, chat->data(), chat->size());
}

// A target of 0 means every other seated player, one message each, and returns 1 even if nobody
// else sits there. A named target may also be a watcher, and an unknown one gives 0.
int class_game_frame::send_gift(int target_user_id, int gift_id) {
    const tagUserData* self = get_self_user_data();
    if (self == nullptr) {
        return 0;
    }
    const auto send_one = [&](const tagUserData& target) {
        CMD_GF_SendGift gift{.chair_id = self->chair_id,
                             .target_chair_id = target.chair_id,
                             .gift_id = static_cast<std::uint32_t>(gift_id),
                             .target_user_id = target.user_id,
                             .user_id = m_self_user_id};
        send_data(MDM_GF_FRAME, SUB_GF_GIFT, bytes_for_send(gift), sizeof gift);
    };
    if (target_user_id != 0) {
        const tagUserData* target = get_user_data_by_user_id(target_user_id);
        if (target == nullptr) {
            return 0;
        }
        send_one(*target);
        return 1;
    }
    for (int chair = 0; chair < std::min<int>(m_server_info.chair_count, kMaxFrameChairs); ++chair) {
        const tagUserData* user = m_chairs[static_cast<std::size_t>(chair)].get();
        if (user != nullptr && user != self) {
            send_one(*user);
        }
    }
    return 1;
}

int class_game_frame::send_allow_look(int user_id, bool allow) {
    const tagUserData* self = get_user_data_by_user_id(static_cast<int>(m_self_user_id));
    // Only a seated player may answer; the pointer test rules out a watcher, whose chair number
    // can match a player's.
    if (self == nullptr || !valid_chair(self->chair_id) || m_chairs[self->chair_id].get() != self) {
        return 0;
    }
    CMD_GF_AllowLook answer{.user_id = static_cast<std::uint32_t>(user_id),
                            .allow = static_cast<std::uint8_t>(allow ? 1 : 0)};
    return send_data(MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, bytes_for_send(answer), sizeof answer);
}

int class_game_frame::send_appply_look(int chair, int user_id) {
    const tagUserData* self = get_user_data_by_user_id(static_cast<int>(m_self_user_id));
    const bool self_watches =
        self != nullptr &&
        std::any_of(m_look_users.begin(), m_look_users.end(), [self](const auto& each) { return each.get() == self; });
    // Only a watcher may ask, and only the player on the chair he watches: the user id must match
    // that chair's occupant, or nothing is sent and 0 comes back.
    if (!self_watches || self->chair_id != chair || !valid_chair(chair)) {
        return 0;
    }
    const tagUserData* player = m_chairs[static_cast<std::size_t>(chair)].get();
    if (player == nullptr || player->user_id != static_cast<std::uint32_t>(user_id)) {
        return 0;
    }
    CMD_GF_AskLook ask{.chair_id = static_cast<std::uint32_t>(chair), .user_id = static_cast<std::uint32_t>(user_id)};
    return send_data(MDM_GF_FRAME, SUB_GF_ASK_LOOK, bytes_for_send(ask), sizeof ask);
}

int class_game_frame::send_req_diss() {
    // The own user must be known at the table or in the room; otherwise nothing is sent.
    if (get_self_user_data() == nullptr) {
        return 0;
    }
    CMD_GF_DissolveRequest request{.user_id = m_self_user_id};
    return send_data(MDM_GF_FRAME, SUB_GF_DISSOLVE, bytes_for_send(request), sizeof request);
}

int class_game_frame::send_resp_diss(int answer) {
    if (get_self_user_data() == nullptr) {
        return 0;
    }
    CMD_GF_DissolveAnswer response{.user_id = m_self_user_id, .answer = static_cast<std::uint32_t>(answer)};
    return send_data(MDM_GF_FRAME, SUB_GF_DISSOLVE_ANSWER, bytes_for_send(response), sizeof response);
}

// ---- Seats and flow ---------------------------------------------------------------------------------------

int class_game_frame::stand_up(bool leave) { return room().stand_up(leave); }

int class_game_frame::sit_down() { return room().sit_down(); }

// Takes the seat anew, after leaving the old one when asked; the result is 1 whatever the room
// answers.
int class_game_frame::re_sit_down(bool stand_first) {
    if (stand_first) {
        room().stand_up(true);
    }
    room().sit_down();
    return 1;
}

void class_game_frame::pause_message() { room().pause_message(); }

void class_game_frame::restore_message() { room().restore_message(); }

// Both requests go out before the table is emptied. Raising the epoch tells every caller still
// inside a hook that its record pointers are gone, spare ones included. The own user id and the
// server info stay.
void class_game_frame::close_frame(bool tell_server) {
    if (tell_server) {
        send_data(MDM_GR_USER, SUB_GR_USER_LEFT_GAME_REQ);
        send_data(MDM_GR_USER, SUB_GR_USER_STANDUP_REQ);
    }
    ++m_epoch;
    m_look_users.clear();
    for (auto& seat : m_chairs) {
        seat.reset();
    }
    m_spare_users.clear();
    m_look_mode = 0;
}

// Unlike close_game, tells the server that the player leaves and stands up before the room closes.
int class_game_frame::leave_game() {
    class_game_room& r = room();
    close_frame(true);
    r.close_room();
    return 1;
}

int class_game_frame::close_game() {
    class_game_room& r = room();
    close_frame(false);
    r.close_room();
    return 1;
}

int class_game_frame::re_enter_game(class_game_room_callback* callback) {
    class_game_room& r = room();
    // Copies are taken before close_game closes the room, and the callback is set before
    // init_game_room, so the reopening does not rest on what the close leaves behind.
    struct_game_data game_data = r.get_game_data();
    struct_room_data room_data = r.get_room_data();
    close_game();
    r.set_game_room_callback(callback);
    r.init_game_room(std::move(game_data), std::move(room_data));
    return 1;
}
