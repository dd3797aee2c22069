/*
 * Runs one game room: it logs users in, seats them at tables and tells the others what changed.
 * on_packet finds the sender by its connection; a stranger may only log on, while a known user's
 * message goes to the room, frame or game handlers. users_ holds people and bots by account id,
 * connections_ maps connection ids to account ids, and tables_ holds chairs, watchers and private
 * tables. A move must therefore change the user's record and tables_ together, before the
 * introductions and status go out and flush_game runs for the tables touched.
 */
#include "devserver/room/room_server.h"

#include "devserver/common/base64.h"
#include "devserver/common/client_checks.h"
#include "devserver/common/gbk_text.h"
#include "devserver/common/log.h"
#include "devserver/common/product_constants.h"

#include "core/net/frame_records.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace devserver {
namespace {

// In a room of this type a table is opened by a create request and entered by its number. A plain
// sit request is refused, a ready player brings no bots, and a seat at a private table outlives a
// lost connection.
constexpr int kFriendRoomType = 5;
constexpr std::uint32_t kDefaultSeriesCount = 4;
// on_gift takes ids 0 to 7. An id of 8 counts as a message no client sends, and the connection is
// closed.
constexpr std::uint32_t kMaxGiftId = 7;
// The scene goes out at this full length, however short its text is.
constexpr std::size_t kSceneTextBytes = 128;

/// The series length of a friend-room rule {"js": 4 or 8, "pwd": 1}; an empty rule takes the default.
std::optional<std::uint32_t> series_of_rule(std::string_view rule) {
    if (rule.empty()) {
        return kDefaultSeriesCount;
    }
    rapidjson::Document document;
    // The length is passed because a string_view need not end in a zero byte.
    document.Parse(rule.data(), rule.size());
    // HasMember comes before each lookup, since rapidjson's operator[] requires the member to
    // exist. The member count turns away extra keys: {"js": 8, "pwd": 1} gives 8, while the same
    // rule with a third key, or with "js" at 6, gives nothing.
    if (document.HasParseError() || !document.IsObject() || document.MemberCount() != 2 || !document.HasMember("js") ||
        !document.HasMember("pwd") || !document["js"].IsInt() || !document["pwd"].IsInt() ||
        document["pwd"].GetInt() != 1) {
        return std::nullopt;
    }
    const int games = document["js"].GetInt();
    return games == 4 || games == 8 ? std::optional<std::uint32_t>(games) : std::nullopt;
}

/// The table number of a join request: the last of its dot-separated fields (an invitation carries more).
std::string_view table_number_of(std::string_view text) {
    // "7.3.100042" gives "100042", and a text without a dot is used whole. A text ending in a dot
    // gives an empty number.
    const std::size_t dot = text.rfind('.');
    return dot == std::string_view::npos ? text : text.substr(dot + 1);
}

// The format must hold exactly one conversion, for a 64-bit integer (PRId64). A result longer than
// 127 bytes is cut to fit the buffer.
std::string formatted(const char* format, std::int64_t value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// The room's kind and id are mixed into the seed, so rooms started from one seed draw different
// numbers: kind 2, id 3 mixes in 2003. The same seed and room give the same start again. games_
// has one entry per table and shares the table ids as its index.
RoomService::RoomService(const ScenarioRoom& room, AccountStore& accounts, const RoomDirectory& directory,
                         std::uint64_t seed, RoomPlay play)
    : room_(room),
      name_("room:" + std::to_string(room.kind) + ":" + std::to_string(room.id)),
      accounts_(accounts),
      directory_(directory),
      random_(seed ^ (static_cast<std::uint64_t>(room.kind) * 1000 + static_cast<std::uint64_t>(room.id))),
      tables_(room.tables, kChairsPerTable),
      seed_(seed),
      play_(std::move(play)),
      games_(static_cast<std::size_t>(room.tables)) {}

// A player who is offline but still holds a chair counts as seated; a watcher does not, although
// its record names a table and a chair too.
bool RoomService::seated(std::int32_t user_id) const {
    const auto found = users_.find(user_id);
    return found != users_.end() && found->second.table_id != kNoTable && found->second.status != USER_STATUS_WATCHING;
}

void RoomService::gold_changed(std::int32_t user_id, std::int64_t gold) {
    User* user = user_by_id(user_id);
    if (user == nullptr) {
        return;
    }
    // The room works on its own copy of the account, so the new gold has to be stored before
    // record_of builds the score block from it. A user who is not in the room was passed over
    // above, as there is no copy to bring up to date.
    user->account.gold = gold;
    tell_gold(*user);
    const room_user record = record_of(*user);
    const CMD_GR_UserScore score{.user_id = static_cast<std::uint32_t>(user_id),
                                 .score = {.block = record.record.score}};
    broadcast(MDM_GR_USER, SUB_GR_USER_SCORE, bytes_of(score));
}

RoomService::User* RoomService::user_by_id(std::int32_t user_id) {
    const auto found = users_.find(user_id);
    return found == users_.end() ? nullptr : &found->second;
}

const RoomService::User* RoomService::user_by_id(std::int32_t user_id) const {
    const auto found = users_.find(user_id);
    return found == users_.end() ? nullptr : &found->second;
}

// Bots live in users_ beside the people but are left out of the count. It has to run again after
// users_ gains or loses a person, as on_logon and on_closed do.
void RoomService::count_users() {
    const auto people =
        std::count_if(users_.begin(), users_.end(), [](const auto& entry) { return !entry.second.bot; });
    // Relaxed order is enough for a number that stands alone: a reader gets a count, but no
    // promise about the rest of the room's state.
    user_count_.store(static_cast<int>(people), std::memory_order_relaxed);
}

// An offline player at a table in play still counts as playing, which lets on_logon give it back
// the playing status. The test for kNoTable must stay ahead of the table lookup.
bool RoomService::playing_now(const User& user) const {
    return user.table_id != kNoTable && user.status != USER_STATUS_WATCHING && tables_.at(user.table_id).playing;
}

// Null means that the connection has not logged on, or that a later logon of the same user has
// taken its place. on_packet treats both as a stranger.
RoomService::User* RoomService::user_by_connection(const ConnectionPtr& connection) {
    const auto found = connections_.find(connection->id());
    return found == connections_.end() ? nullptr : user_by_id(found->second);
}

void RoomService::on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) {
    User* user = user_by_connection(connection);
    if (user == nullptr) {
        // Until the logon succeeds this is the one message taken. A refused logon leaves the
        // connection open, so the client may try again on it.
        if (command.main == MDM_GR_LOGON && command.sub == SUB_GR_LOGON_USERID) {
            on_logon(connection, payload);
        } else {
            log_line("%s: connection %u sent (%u, %u) before its logon",
                     name(),
                     connection->id(),
                     command.main,
                     command.sub);
            connection->close();
        }
        return;
    }
    switch (command.main) {
        case MDM_GR_USER:
            on_user_request(*user, command.sub, payload);
            return;
        case MDM_GF_FRAME:
            // The frame handlers return false for a message that is malformed or speaks for
            // another user, and that costs the sender its connection. A well-formed request that
            // merely comes too late returns true and is ignored.
            if (!on_frame(*user, command.sub, payload)) {
                log_line("%s: user %d sent a frame message (101, %u) of %zu bytes that no client sends",
                         name(),
                         user->account.id,
                         command.sub,
                         payload.size());
                connection->close();
            }
            return;
        case MDM_GF_GAME:
            on_game_message(*user, command.sub, payload);
            return;
        default:
            // A second logon on a connection that already has a user also ends here and closes it.
            log_line("%s: user %d sent (%u, %u), which this server does not take",
                     name(),
                     user->account.id,
                     command.main,
                     command.sub);
            connection->close();
            return;
    }
}

// Three outcomes are tried in order: the chair is kept for the running hand, the seat at a friend
// table is kept offline, or the user leaves the room. In the first two the user stays in users_,
// and a later logon finds it there.
void RoomService::on_closed(const ConnectionPtr& connection) {
    const auto found = connections_.find(connection->id());
    if (found == connections_.end()) {
        return;
    }
    // The id is copied first because erasing the entry invalidates the iterator.
    const std::int32_t user_id = found->second;
    connections_.erase(found);
    User* user = user_by_id(user_id);
    if (user == nullptr) {
        return;
    }
    user->attached = false;
    // From here on send_to finds no connection for this user, so the broadcasts below skip it.
    user->connection.reset();
    if (keep_for_hand(*user)) {
        return;
    }
    if (keeps_seat_offline(*user)) {
        // A friend table waits for its players: the seat is kept, offline, until the player comes back.
        user->status = USER_STATUS_OFFLINE;
        broadcast_status(*user);
        log_line("%s: user %d is offline at table %u", name(), user_id, user->table_id);
        return;
    }
    if (user->table_id != kNoTable) {
        leave_table(*user, USER_STATUS_GONE);
    } else {
        // leave_table sends no status for a user without a table, so the departure is announced
        // here instead.
        user->status = USER_STATUS_GONE;
        broadcast_status(*user);
    }
    // The record goes last, since leave_table and the broadcasts above still read it.
    users_.erase(user_id);
    count_users();
    log_line("%s: user %d left the room", name(), user_id);
}

// Returns nothing on success and a text with the reason when the user is unknown or has no live
// connection.
std::optional<std::string> RoomService::drop_connection(std::int32_t user_id) {
    const User* user = user_by_id(user_id);
    // The locked pointer keeps the connection object alive through close(), during which on_closed
    // resets the user's own weak reference.
    const ConnectionPtr connection = user != nullptr ? user->connection.lock() : nullptr;
    if (!connection) {
        return "user " + std::to_string(user_id) + " has no connection to this room";
    }
    log_line("%s: user %d: its connection is dropped", name(), user_id);
    connection->close(); // the room forgets the connection before this returns
    return std::nullopt;
}

// The connection is not closed and no user is created, so everything that calls this must return
// at once.
void RoomService::refuse_logon(const ConnectionPtr& connection, std::uint32_t code, std::string_view text) {
    log_line("%s: connection %u: room logon refused (%u)", name(), connection->id(), code);
    if (auto payload = write_room_logon_error(code, gbk_of(text))) {
        connection->send(MDM_GR_LOGON, SUB_GR_LOGON_ERROR, payload->bytes());
    }
}

// All checks come before the first change to users_ or connections_, so a refused logon leaves the
// room as it was. They run from the record itself to the account, the password, a seat in another
// room and last the room's limits.
void RoomService::on_logon(const ConnectionPtr& connection, wire_bytes payload) {
    const std::optional<CMD_GR_LogonByUserID> logon = read_room_logon(payload);
    if (!logon || !all_zero(logon->reserved) || !is_client_versions(logon->versions, false) ||
        !is_md5_hex(wire::text_of(logon->password_md5))) {
        refuse_logon(connection, ROOM_ERROR_BAD_RECORD, "登录数据错误，请更新游戏后重试");
        return;
    }
    const auto user_id = static_cast<std::int32_t>(logon->user_id);
    std::optional<StoredAccount> account = accounts_.find_by_id(user_id);
    if (!account) {
        refuse_logon(connection, ROOM_ERROR_NO_ACCOUNT, "用户不存在，请重新登录");
        return;
    }
    if (wire::text_of(logon->password_md5) != account->password_md5) {
        refuse_logon(connection, ROOM_ERROR_PASSWORD, "密码错误，请重新登录");
        return;
    }
    // This room is passed along because a seat held here must not bar its own player from coming
    // back.
    if (const RoomEntry* elsewhere = directory_.seated_elsewhere(user_id, this)) {
        refuse_logon(connection,
                     room_elsewhere_code(static_cast<std::uint32_t>(elsewhere->room.kind),
                                         static_cast<std::uint32_t>(elsewhere->room.id)),
                     "您还在[" + elsewhere->room.name + "]游戏中");
        return;
    }
    const RoomLimits& limits = room_.limits;
    // Each row holds a limit, whether it is a minimum, the account's value and the text for a
    // refusal. The limit is a reference into room_.limits, which outlives this table.
    const struct {
        const std::optional<std::int64_t>& limit;
        bool minimum;
        std::int64_t value;
        const char* text;
    } checks[] = {
        {limits.min_gold, true, account->gold, "您的金币少于%" PRId64 "，不能进入此房间"},
        {limits.max_gold, false, account->gold, "您的金币多于%" PRId64 "，请到更高级的房间游戏"},
        {limits.min_score, true, account->score, "您的积分少于%" PRId64 "，不能进入此房间"},
        {limits.max_score, false, account->score, "您的积分多于%" PRId64 "，不能进入此房间"},
        {limits.min_charm, true, account->charm, "您的魅力少于%" PRId64 "，不能进入此房间"},
        {limits.max_charm, false, account->charm, "您的魅力多于%" PRId64 "，不能进入此房间"},
    };
    for (const auto& check : checks) {
        // An unset limit is skipped and both bounds are inclusive. With a minimum of 1000, gold of
        // 1000 enters and 999 is refused; with a maximum of 5000, 5000 enters and 5001 is refused.
        if (check.limit && (check.minimum ? check.value < *check.limit : check.value > *check.limit)) {
            refuse_logon(connection, ROOM_ERROR_LIMIT, formatted(check.text, *check.limit));
            return;
        }
    }

    User* user = user_by_id(user_id);
    const bool returning = user != nullptr;
    // Taken before the status changes below, because by the time the others are told, the offline
    // status is already gone.
    const bool came_back = returning && user->status == USER_STATUS_OFFLINE;
    if (returning) {
        // The same player again, such as a table reconnecting: it keeps its seat, the old connection goes.
        const ConnectionPtr old = user->connection.lock();
        if (old) {
            // The entry must go before close(), which leads to on_closed. With no entry on_closed
            // returns at once; with one it would handle this user as gone and could give up the
            // very seat being taken back.
            connections_.erase(old->id());
            old->close();
        }
        user->account = *account;
        // The client has to send its option message again, and on_frame then calls attach for it.
        user->attached = false;
        if (user->status == USER_STATUS_OFFLINE) {
            // The table may have gone on or finished while the player was away, so the status
            // follows the table's present state and not the one before the loss.
            user->status = playing_now(*user) ? USER_STATUS_PLAYING : USER_STATUS_SEATED;
        }
        if (user->left_mid_hand) {
            // Back before its chair was freed: it plays that chair again.
            user->left_mid_hand = false;
            seat_in_game(*user);
        }
    } else {
        user = &users_.emplace(user_id, User{.account = *account}).first->second;
        count_users();
    }
    // Both links are set before send_logon: send_to reaches the client through user->connection,
    // and on_packet will find the user through connections_.
    user->connection = connection;
    connections_[connection->id()] = user_id;
    log_line("%s: user %d (%s) logged on%s", name(), user_id, account->account.c_str(), returning ? " again" : "");
    send_logon(*user);
    if (!returning) {
        if (auto record = write_user_come(record_of(*user))) {
            // The newcomer is left out because send_logon has already sent it its own record. A
            // user who returns gets no second arrival; if it had been offline, the others get its
            // new status instead.
            broadcast(MDM_GR_USER, SUB_GR_USER_COME, record->bytes(), user_id);
        }
    } else if (came_back) {
        broadcast_status(*user, user_id);
    }
    if (user->table_id != kNoTable) {
        flush_game(user->table_id);
    }
}

// Ordinary rooms and watchers give up their place when the connection is lost. Only on_closed asks
// this, after keep_for_hand has declined.
bool RoomService::keeps_seat_offline(const User& user) const {
    return room_.type == kFriendRoomType && user.table_id != kNoTable && user.status != USER_STATUS_WATCHING &&
           tables_.at(user.table_id).private_table.has_value();
}

// Sends the whole state of the room to one client, between the success and finish messages. It is
// also used for a user who returns, whose record may already name a table and a chair.
void RoomService::send_logon(User& user) {
    const CMD_GR_LogonSuccess success{static_cast<std::uint32_t>(user.account.id)};
    send_to(user, MDM_GR_LOGON, SUB_GR_LOGON_SUCCESS, bytes_of(success));
    // The tables first: the client seats the users it hears of at the tables it already has.
    const CMD_GR_ServerInfo info{.first_value = static_cast<std::uint16_t>(room_.type),
                                 .second_value = static_cast<std::uint16_t>(room_.kind),
                                 .table_count = static_cast<std::uint16_t>(tables_.table_count()),
                                 .chair_count = static_cast<std::uint16_t>(tables_.chair_count())};
    send_to(user, MDM_GR_INFO, SUB_GR_SERVER_INFO, bytes_of(info));
    // One entry for each table, in order of table id, so the position in the list tells the client
    // which table is meant.
    std::vector<tagTableLock> locks(static_cast<std::size_t>(tables_.table_count()));
    for (std::size_t i = 0; i < locks.size(); ++i) {
        locks[i].locked = tables_.at(static_cast<std::uint16_t>(i)).locked ? 1 : 0;
    }
    if (auto payload = write_table_info(locks)) {
        send_to(user, MDM_GR_STATUS, SUB_GR_TABLE_INFO, payload->bytes());
    }
    for (int i = 0; i < tables_.table_count(); ++i) {
        const RoomTable& table = tables_.at(static_cast<std::uint16_t>(i));
        // A table that is unlocked, idle and has a play count of zero is skipped, as the status
        // would add nothing but zeros to the lock list already sent.
        if (table.locked || table.playing || table.play_count > 0) {
            const CMD_GR_TableStatus status{.table_id = static_cast<std::uint16_t>(i),
                                            .playing = static_cast<std::uint8_t>(table.playing),
                                            .locked = static_cast<std::uint8_t>(table.locked),
                                            .play_count = table.play_count};
            send_to(user, MDM_GR_STATUS, SUB_GR_TABLE_STATUS, bytes_of(status));
        }
    }
    // Its own record first, then everyone else's: the client knows itself before the logon ends.
    if (auto record = write_user_come(record_of(user))) {
        send_to(user, MDM_GR_USER, SUB_GR_USER_COME, record->bytes());
    }
    for (const auto& [id, other] : users_) {
        if (id != user.account.id) {
            if (auto record = write_user_come(record_of(other))) {
                send_to(user, MDM_GR_USER, SUB_GR_USER_COME, record->bytes());
            }
        }
    }
    // A user who returns to a friend table needs its number and series again, and gets them before
    // the logon is declared finished.
    if (user.table_id != kNoTable && tables_.at(user.table_id).private_table) {
        send_private_table(user, user.table_id);
    }
    send_to(user, MDM_GR_LOGON, SUB_GR_LOGON_FINISH);
}

void RoomService::on_user_request(User& user, std::uint16_t sub, wire_bytes payload) {
    if (playing_now(user)) {
        // During a hand a player does not change seats; one that leaves has its chair played to the hand's end,
        // and one that asks for a seat or for its own friend table again (a client come back) is shown its own.
        if (sub == SUB_GR_USER_STANDUP_REQ || sub == SUB_GR_USER_LEFT_GAME_REQ) {
            // leave_table is not called here, so the chair is not freed in the middle of the hand.
            // The payload is not looked at either, unlike in the same request between hands.
            keep_for_hand(user);
        } else if (sub == SUB_GR_USER_SIT_REQ && read_sit_request(payload)) {
            // The player left during this hand but its chair is still its own, so it takes the
            // chair back and is playing again.
            if (user.left_mid_hand) {
                user.left_mid_hand = false;
                user.status = USER_STATUS_PLAYING;
                seat_in_game(user);
            }
            // The user's own table is passed as the previous one, so this is no arrival: the user
            // gets the records of everyone at the table, but they do not get its record a second
            // time.
            introduce_at_table(user, user.table_id, SeatAsk::forgets_users);
            broadcast_status(user);
            flush_game(user.table_id);
        } else if (const auto join =
                       sub == SUB_GR_USER_JOIN_TABLE_REQ ? read_join_table_request(payload) : std::nullopt;
                   join && tables_.find_private(table_number_of(wire::text_of(join->table_number))) == user.table_id) {
            // The number was found to be the user's own table, so on_join_table takes its branch
            // for a player already there and moves nobody.
            on_join_table(user, payload);
        } else {
            refuse_seat(user, "游戏进行中，请在本局结束后再试");
        }
        return;
    }
    switch (sub) {
        case SUB_GR_USER_SIT_REQ:
            on_sit_down(user, payload);
            return;
        case SUB_GR_USER_STANDUP_REQ:
        case SUB_GR_USER_LEFT_GAME_REQ:
            if (!payload.empty()) {
                refuse_seat(user, "请求数据错误");
                return;
            }
            // The client leaves a table with both; the second finds it standing already.
            leave_table(user, USER_STATUS_FREE);
            return;
        case SUB_GR_USER_LOOKON_REQ:
            on_look_on(user, payload);
            return;
        case SUB_GR_USER_CREATE_TABLE_REQ:
            on_create_table(user, payload);
            return;
        case SUB_GR_USER_JOIN_TABLE_REQ:
            on_join_table(user, payload);
            return;
        case SUB_GR_USER_SIT_FROM_LOOK_REQ:
            on_sit_from_look(user, payload);
            return;
        default:
            log_line("%s: user %d sent (2, %u), which this server does not take", name(), user.account.id, sub);
            return;
    }
}

// The request names a wish, not a promise. A usable table is taken as asked, the player's present
// table means "another one", and anything else lets choose_table decide.
void RoomService::on_sit_down(User& user, wire_bytes payload) {
    const std::optional<CMD_GR_UserSitReq> request = read_sit_request(payload);
    if (!request || !all_zero(request->reserved)) {
        refuse_seat(user, "请求数据错误");
        return;
    }
    if (room_.type == kFriendRoomType) {
        refuse_seat(user, "好友房请开房或输入房号加入");
        return;
    }
    // A watcher counts as not seated, so when it names the table it is watching it asks for a
    // chair there and not for a change of tables.
    const bool seated_now = user.table_id != kNoTable && user.status != USER_STATUS_WATCHING;
    std::optional<std::uint16_t> table_id;
    if (seated_now && request->table_id == user.table_id) {
        // The present table is handed over as the one to move away from. If there is no other, the
        // result is empty and the player keeps its chair below.
        table_id = tables_.choose_table(user.table_id); // a change of tables
    } else if (request->table_id != kNoTable && tables_.valid(request->table_id) &&
               !tables_.at(request->table_id).locked && tables_.at(request->table_id).free_chair()) {
        table_id = request->table_id;
    } else {
        // Reached when the request names no table, or one that is unknown, locked or full. A
        // seated player's present table is again passed along.
        table_id = tables_.choose_table(seated_now ? std::optional(user.table_id) : std::nullopt);
    }
    if (!table_id && seated_now) {
        introduce_at_table(user, user.table_id, SeatAsk::forgets_users);
        broadcast_status(user); // no other table: the player stays where it is
        return;
    }
    if (!table_id) {
        refuse_seat(user, "暂时没有空余的座位，请稍后再试");
        return;
    }
    // free_chair is read without a test, so choose_table must return only tables that have a free
    // chair. The branch for a requested table has checked this itself.
    sit(user, *table_id, *tables_.at(*table_id).free_chair());
}

// The watcher takes over the target's table and chair numbers in its record but holds no chair in
// tables_. The look messages later compare these numbers to match a watcher with its player.
void RoomService::on_look_on(User& user, wire_bytes payload) {
    const std::optional<CMD_GR_UserLookonReq> request = read_lookon_request(payload);
    if (!request) {
        refuse_seat(user, "请求数据错误");
        return;
    }
    const User* target = user_by_id(static_cast<std::int32_t>(request->user_id));
    // The target must hold a chair: a watcher's chair number belongs to somebody else, and nobody
    // can watch themselves.
    if (target == nullptr || target == &user || target->table_id == kNoTable ||
        target->status == USER_STATUS_WATCHING) {
        refuse_seat(user, "该玩家不在游戏桌上");
        return;
    }
    // The place is copied before the user leaves its old table, as leaving runs code that may
    // change other users' records.
    const std::uint16_t table_id = target->table_id;
    const std::uint16_t chair_id = target->chair_id;
    const std::uint16_t previous = user.table_id;
    if (previous != kNoTable) {
        // The game is told before tables_ forgets the user, the same order as in sit and
        // leave_table.
        leave_in_game(user);
        tables_.leave(previous, user.account.id);
        release_if_abandoned(previous);
    }
    tables_.watch(table_id, user.account.id);
    user.attached = false;
    user.table_id = table_id;
    user.chair_id = chair_id;
    user.status = USER_STATUS_WATCHING;
    introduce_at_table(user, previous, SeatAsk::forgets_users);
    broadcast_status(user);
    // If the user goes on watching at the same table, nothing was left behind to tidy.
    if (previous != kNoTable && previous != table_id) {
        tidy_table(previous);
        flush_game(previous);
    }
}

void RoomService::on_create_table(User& user, wire_bytes payload) {
    const std::optional<CMD_GR_CreateTableReq> request = read_create_table_request(payload);
    // The request carries a user id of its own, and it must be the sender's.
    if (!request || request->user_id != static_cast<std::uint32_t>(user.account.id)) {
        refuse_seat(user, "请求数据错误");
        return;
    }
    if (room_.type != kFriendRoomType) {
        refuse_seat(user, "这个房间不能开好友房");
        return;
    }
    const std::optional<std::uint32_t> series = series_of_rule(wire::text_of(request->rule));
    if (!series) {
        refuse_seat(user, "好友房规则有误");
        return;
    }
    if (user.table_id != kNoTable) {
        // Leaving comes before the search. If the user was the last player at a friend table, that
        // table is released first and may be picked again. When no table is found, the user is
        // left without one.
        leave_table(user, USER_STATUS_FREE);
    }
    const std::optional<std::uint16_t> table_id = tables_.empty_table();
    if (!table_id) {
        refuse_seat(user, "暂时没有空余的桌子，请稍后再试");
        return;
    }
    RoomTable& table = tables_.at(*table_id);
    table.locked = true;
    // The mask and the final bit keep round_key odd and within 1 to 0x7FFFFFFF: it is never zero
    // and stays positive when read as a signed 32-bit number.
    table.private_table = PrivateTable{.number = new_table_number(),
                                       .owner_user_id = user.account.id,
                                       .series_count = *series,
                                       .round_key = (random_.next_u32() & 0x7FFFFFFFu) | 1};
    log_line("%s: user %d opened table %u as %s for %u games",
             name(),
             user.account.id,
             *table_id,
             table.private_table->number.c_str(),
             *series);
    broadcast_table_status(*table_id);
    // private_table must be set by now, because this and send_game_round read it without a test.
    // Both go out before sit, so the client knows the table's number and round when it is seated.
    send_private_table(user, *table_id);
    send_game_round(user, *table_id, GAME_ROUND_OPEN);
    // The table was empty, so the owner takes its first chair.
    sit(user, *table_id, 0);
}

void RoomService::on_join_table(User& user, wire_bytes payload) {
    const std::optional<CMD_GR_JoinTableReq> request = read_join_table_request(payload);
    if (!request) {
        refuse_seat(user, "请求数据错误");
        return;
    }
    if (room_.type != kFriendRoomType) {
        refuse_seat(user, "这个房间没有好友房");
        return;
    }
    const std::optional<std::uint16_t> table_id =
        tables_.find_private(table_number_of(wire::text_of(request->table_number)));
    if (!table_id) {
        refuse_seat(user, "房间不存在，请确认房号");
        return;
    }
    RoomTable& table = tables_.at(*table_id);
    // A player already at this table, such as a client that came back, is shown the table again
    // and keeps its chair. A watcher of the table goes on and takes a free chair.
    if (user.table_id == *table_id && user.status != USER_STATUS_WATCHING) {
        send_private_table(user, *table_id);
        introduce_at_table(user, user.table_id, SeatAsk::forgets_users);
        broadcast_status(user);
        return;
    }
    const std::optional<std::uint16_t> chair = table.free_chair();
    if (!chair) {
        refuse_seat(user, "房间人数已满");
        return;
    }
    send_private_table(user, *table_id);
    send_game_round(user, *table_id, GAME_ROUND_OPEN);
    // sit also takes the user out of the table it was at, so nothing has to be left beforehand; a
    // full table was refused while the old seat was still held.
    sit(user, *table_id, *chair);
}

void RoomService::on_sit_from_look(User& user, wire_bytes payload) {
    const std::optional<CMD_GR_SitFromLookReq> request = read_sit_from_look_request(payload);
    // The order of the tests matters: the table must be the user's own and the chair number in
    // range before the chair is read. A chair holding account id 0 is free.
    const bool allowed = request && user.status == USER_STATUS_WATCHING && request->table_id == user.table_id &&
                         request->chair_id < tables_.chair_count() &&
                         tables_.at(request->table_id).chairs[request->chair_id] == 0;
    if (!allowed) {
        // A race with another player is likely: a word at the table, not a closed room.
        if (auto message = write_system_message(MESSAGE_INFO, gbk_of("这个座位不能坐下"))) {
            send_to(user, MDM_GF_FRAME, SUB_GF_MESSAGE, message->bytes());
        }
        return;
    }
    // The client already has the records of the people at this table from watching, so they are
    // not sent again.
    sit(user, request->table_id, request->chair_id, SeatAsk::keeps_users);
}

// The one way into a chair for a user's request. The caller must pass a free chair; the old place
// is given up here, whether it was a chair or a watcher's place, at this table or another.
void RoomService::sit(User& user, std::uint16_t table_id, std::uint16_t chair_id, SeatAsk ask) {
    const std::uint16_t previous = user.table_id;
    if (previous != kNoTable) {
        leave_in_game(user);
        tables_.leave(previous, user.account.id);
    }
    // tables_ and the user's record must change together, as the table finds people by account id
    // while the checks elsewhere read the record.
    tables_.sit(table_id, chair_id, user.account.id);
    user.table_id = table_id;
    user.chair_id = chair_id;
    user.status = USER_STATUS_SEATED;
    // A new seat starts unattached, even for a user who was attached as a watcher at the same
    // table.
    user.attached = false;
    seat_in_game(user);
    log_line("%s: user %d sits at table %u, chair %u", name(), user.account.id, table_id, chair_id);
    introduce_at_table(user, previous, ask);
    broadcast_status(user);
    if (previous != kNoTable && previous != table_id) {
        // This waits until the user's record names the new table, and is skipped for a watcher who
        // sits down at the same one: with the user in a chair the table is not abandoned.
        release_if_abandoned(previous);
        tidy_table(previous);
        flush_game(previous);
    }
    flush_game(table_id);
}

// Brings the clients at one table up to date with each other. The user's record goes to the others
// only when it arrives from another table, and theirs go to the user only when its client has
// dropped them.
void RoomService::introduce_at_table(const User& user, std::uint16_t previous_table, SeatAsk ask) {
    if (user.table_id == kNoTable) {
        return;
    }
    // Someone who had no table before also counts as arriving, since kNoTable differs from every
    // table id a user can hold here.
    const bool arrived = previous_table != user.table_id;
    const std::optional<wire_payload> own = arrived ? write_user_come(record_of(user)) : std::nullopt;
    // Players by chair, then watchers in arrival order: the order the client hands them to its game.
    for (std::int32_t id : tables_.at(user.table_id).everyone()) {
        const User* other = user_by_id(id);
        if (other == nullptr || other == &user) {
            continue;
        }
        if (ask == SeatAsk::forgets_users) {
            if (auto record = write_user_come(record_of(*other))) {
                send_to(user, MDM_GR_USER, SUB_GR_USER_COME, record->bytes());
            }
        }
        if (own) {
            send_to(*other, MDM_GR_USER, SUB_GR_USER_COME, own->bytes());
        }
    }
}

void RoomService::leave_table(User& user, std::uint8_t status) {
    if (user.table_id == kNoTable) {
        user.status = status;
        return;
    }
    // Kept in a local variable because the record loses the table below, while the cleanup at the
    // end still needs it.
    const std::uint16_t table_id = user.table_id;
    leave_in_game(user);
    tables_.leave(table_id, user.account.id);
    user.status = status;
    user.attached = false;
    user.left_mid_hand = false;
    // The status names the table left, so that its users hear of it; the record then holds no table.
    CMD_GR_UserStatus message = status_of(user);
    message.table_id = kNoTable;
    message.chair_id = kNoChair;
    user.table_id = kNoTable;
    user.chair_id = kNoChair;
    broadcast(MDM_GR_USER, SUB_GR_USER_STATUS, bytes_of(message));
    release_if_abandoned(table_id);
    tidy_table(table_id);
    flush_game(table_id);
}

// Releases a private table once its last chair is empty; watchers do not hold it open. Ordinary
// tables return at once, and so does a second call for a table already released.
void RoomService::release_if_abandoned(std::uint16_t table_id) {
    RoomTable& table = tables_.at(table_id);
    if (!table.private_table || table.seated_count() > 0) {
        return;
    }
    // Nobody plays at a friend table any more: it is free for the next one, and its watchers go. Released
    // first, so that the leaving watchers do not release it again.
    log_line("%s: table %u (%s) is released", name(), table_id, table.private_table->number.c_str());
    // A copy is needed: releasing the table and each leave_table below change the table that owns
    // this list.
    const std::vector<std::int32_t> watchers = table.watchers;
    tables_.release(table_id);
    // The game goes with the table, so the next group to open it does not meet the old one.
    forget_game(table_id);
    for (std::int32_t watcher : watchers) {
        if (User* user = user_by_id(watcher)) {
            // This comes back into release_if_abandoned for the same table, which ends at its
            // first test because private_table is gone.
            leave_table(*user, USER_STATUS_FREE);
        }
    }
    broadcast_table_status(table_id);
}

void RoomService::dissolve(std::uint16_t table_id) {
    RoomTable& table = tables_.at(table_id);
    // A series counts as under way when its game exists, is not over, and has finished a hand or
    // is in one. A table where nobody has played yet has no totals to show and is closed at once
    // below.
    if (plays_games() && games_.at(table_id).game && !games_.at(table_id).series_over &&
        (games_.at(table_id).hands_played > 0 || table.playing)) {
        // A series under way ends with its totals; the players leave when they have seen them.
        log_line("%s: table %u (%s) is dismissed", name(), table_id, table.private_table->number.c_str());
        // The vote has done its work. Left in place, it would make on_dissolve_request ignore
        // later requests.
        table.dissolve_votes.reset();
        games_.at(table_id).game->dismiss(now_ms());
        flush_game(table_id);
        return;
    }
    log_line("%s: table %u (%s) is dissolved", name(), table_id, table.private_table->number.c_str());
    if (auto message = write_system_message(MESSAGE_CLOSE_GAME, gbk_of("房间已解散"))) {
        send_to_table(table_id, MDM_GF_FRAME, SUB_GF_MESSAGE, message->bytes());
    }
    for (std::int32_t player : table.players()) {
        if (User* user = user_by_id(player)) {
            // The round message needs the table's round_key, so it must go out before the leaving
            // below releases the table.
            send_game_round(*user, table_id, GAME_ROUND_DISSOLVED);
        }
    }
    // leave_table changes the chairs and watchers, so the loop runs over its own list. When the
    // last player leaves, the watchers are sent off as well; their turn here then finds them
    // without a table and only sets their status.
    const std::vector<std::int32_t> everyone = table.everyone();
    for (std::int32_t id : everyone) {
        if (User* user = user_by_id(id)) {
            leave_table(*user, USER_STATUS_FREE);
        }
    }
    // Normally the last player's leaving has released the table through release_if_abandoned. This
    // covers a table that is still private after the loop.
    if (tables_.at(table_id).private_table) {
        tables_.release(table_id);
        broadcast_table_status(table_id);
    }
}

// Returns false for a message that no client sends, on which on_packet closes the connection.
// Without a table a message is only logged, since it may have crossed with the user's own removal
// from it.
bool RoomService::on_frame(User& user, std::uint16_t sub, wire_bytes payload) {
    if (user.table_id == kNoTable) {
        log_line("%s: user %d sent frame message %u at no table", name(), user.account.id, sub);
        return true;
    }
    const bool player = user.status != USER_STATUS_WATCHING;
    switch (sub) {
        case SUB_GF_OPTION: {
            const std::optional<CMD_GF_Option> option = read_option(payload);
            if (!option) {
                return false;
            }
            user.allow_look = option->allow_look;
            // The answer has a fixed order: the status, then the scene, and only then attach, so
            // the client has both before anything attach may bring.
            const CMD_GF_GameStatus status{.game_status = game_status_at(user.table_id),
                                           .allow_look = option->allow_look};
            send_to(user, MDM_GF_FRAME, SUB_GF_GAME_STATUS, bytes_of(status));
            // The free-state scene: the mahjong table shows a text about the room, the bull table reads nothing.
            if (room_.kind == kMahjongKind) {
                // Zeroed first, because the whole array is sent and the bytes after the text must
                // not hold leftovers from the stack.
                char scene[kSceneTextBytes] = {};
                wire::set_text(scene, gbk_of(room_.name + " " + room_.desc));
                send_to(user,
                        MDM_GF_FRAME,
                        SUB_GF_GAME_SCENE,
                        wire_bytes(reinterpret_cast<const unsigned char*>(scene), sizeof scene));
            } else {
                send_to(user, MDM_GF_FRAME, SUB_GF_GAME_SCENE);
            }
            attach(user);
            return true;
        }
        case SUB_GF_USER_READY:
            // Only a seated player can become ready. A repeated message finds the status already
            // changed and does nothing, so the game does not hear it twice.
            if (player && user.status == USER_STATUS_SEATED) {
                user.status = USER_STATUS_READY;
                broadcast_status(user);
                ready_in_game(user);
                // At an ordinary room's table bots take the chairs nobody holds once a player is ready.
                if (plays_games() && room_.type != kFriendRoomType) {
                    // Bots come after the player's own ready has reached the game. Friend tables
                    // are left out, as their chairs wait for the people invited.
                    seat_bots(user.table_id);
                }
                flush_game(user.table_id);
            }
            return true;
        case SUB_GF_USER_CHAT:
            return on_chat(user, payload);
        case SUB_GF_GIFT:
            return on_gift(user, payload);
        case SUB_GF_ALLOW_LOOK:
            return on_allow_look(user, payload);
        case SUB_GF_ASK_LOOK:
            return on_ask_look(user, payload);
        case SUB_GF_DISSOLVE:
            return on_dissolve_request(user, payload);
        case SUB_GF_DISSOLVE_ANSWER:
            return on_dissolve_answer(user, payload);
        default:
            log_line(
                "%s: user %d sent frame message %u, which this server does not take", name(), user.account.id, sub);
            return true;
    }
}

bool RoomService::on_chat(User& user, wire_bytes payload) {
    const std::optional<user_chat> chat = read_client_chat(payload);
    // The id in the message must be the sender's, because the payload is passed on unchanged and
    // the others read the speaker from it.
    if (!chat || chat->user_id != static_cast<std::uint32_t>(user.account.id)) {
        return false;
    }
    // Everyone at the table hears it, the sender too: the client shows only what comes back.
    send_to_table(user.table_id, MDM_GF_FRAME, SUB_GF_USER_CHAT, payload);
    return true;
}

bool RoomService::on_gift(User& user, wire_bytes payload) {
    const std::optional<CMD_GF_SendGift> gift = read_send_gift(payload);
    if (!gift || gift->user_id != static_cast<std::uint32_t>(user.account.id) || gift->gift_id > kMaxGiftId) {
        // A wrong sender or gift id ends the connection, whereas a chair that no longer matches,
        // for instance because the target has just stood up, only makes the gift vanish.
        return false;
    }
    const RoomTable& table = tables_.at(user.table_id);
    const bool from_own_chair = user.status != USER_STATUS_WATCHING && gift->chair_id == user.chair_id;
    // The chair number is checked against the range before it is used as an index, and the chair
    // must still hold the very player the sender aimed at.
    const bool to_that_player = gift->target_chair_id < table.chairs.size() && gift->target_chair_id != user.chair_id &&
                                table.chairs[gift->target_chair_id] == static_cast<std::int32_t>(gift->target_user_id);
    if (from_own_chair && to_that_player) {
        const CMD_GF_PropThrown thrown{.chair_id = static_cast<std::int32_t>(gift->chair_id),
                                       .target_chair_id = static_cast<std::int32_t>(gift->target_chair_id),
                                       .prop_id = static_cast<std::int32_t>(gift->gift_id)};
        send_to_table(user.table_id, MDM_GF_FRAME, SUB_GF_GIFT, bytes_of(thrown));
    }
    return true;
}

bool RoomService::on_allow_look(User& user, wire_bytes payload) {
    const std::optional<CMD_GF_AllowLook> answer = read_allow_look(payload);
    // The answer is 0 to refuse or 1 to allow; any other value is malformed.
    if (!answer || answer->allow > 1) {
        return false;
    }
    RoomTable& table = tables_.at(user.table_id);
    const auto watcher = static_cast<std::int32_t>(answer->user_id);
    // The chair number alone would also match a watcher of the same chair at another table, so the
    // id must be in this table's list of watchers too.
    const User* looker = user_by_id(watcher);
    // Only the player of a chair answers the watchers of that chair.
    if (user.status != USER_STATUS_WATCHING && looker != nullptr && looker->chair_id == user.chair_id &&
        std::find(table.watchers.begin(), table.watchers.end(), watcher) != table.watchers.end()) {
        // Filed under the pair of player and watcher, so a later answer replaces the earlier one
        // and the answers of different players stay apart.
        table.look_answers[{user.account.id, watcher}] = answer->allow != 0;
        log_line(
            "%s: user %d %s watcher %d", name(), user.account.id, answer->allow != 0 ? "allows" : "refuses", watcher);
        // The watcher hears the answer in the same layout, naming the player who gave it.
        const CMD_GF_AllowLook told{.user_id = static_cast<std::uint32_t>(user.account.id), .allow = answer->allow};
        send_to(*looker, MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, bytes_of(told));
        if (answer->allow != 0) {
            show_hand_to(*looker);
        }
    }
    return true;
}

bool RoomService::on_ask_look(User& user, wire_bytes payload) {
    const std::optional<CMD_GF_AskLook> ask = read_ask_look(payload);
    if (!ask) {
        return false;
    }
    const RoomTable& table = tables_.at(user.table_id);
    // The watcher must ask about the chair it watches and name the player now in it. A request
    // that has gone stale is dropped without closing the connection.
    if (user.status == USER_STATUS_WATCHING && ask->chair_id == user.chair_id && ask->chair_id < table.chairs.size() &&
        table.chairs[ask->chair_id] == static_cast<std::int32_t>(ask->user_id)) {
        if (const User* player = user_by_id(static_cast<std::int32_t>(ask->user_id));
            player != nullptr && player->bot) {
            // A bot lets everyone look, and says so at once.
            const CMD_GF_AllowLook told{.user_id = ask->user_id, .allow = 1};
            send_to(user, MDM_GF_FRAME, SUB_GF_ALLOW_LOOK, bytes_of(told));
        } else if (player != nullptr) {
            send_to(*player, MDM_GF_FRAME, SUB_GF_ASK_LOOK);
        }
    }
    return true;
}

bool RoomService::on_dissolve_request(User& user, wire_bytes payload) {
    const std::optional<CMD_GF_DissolveRequest> request = read_dissolve_request(payload);
    if (!request || request->user_id != static_cast<std::uint32_t>(user.account.id)) {
        return false;
    }
    RoomTable& table = tables_.at(user.table_id);
    // A request during a running vote is ignored, so the votes already given are not thrown away.
    // Ordinary tables and watchers have no say.
    if (!table.private_table || user.status == USER_STATUS_WATCHING || table.dissolve_votes) {
        return true;
    }
    const std::vector<std::int32_t> players = table.players();
    // Bots do not count here: if the one who asks is the only person at the table, there is nobody
    // to consult and it is dissolved at once.
    const auto humans = std::count_if(players.begin(), players.end(), [this](std::int32_t id) {
        const User* player = user_by_id(id);
        return player != nullptr && !player->bot;
    });
    if (humans == 1) {
        dissolve(user.table_id);
        return true;
    }
    // The one who asks has agreed by asking. With two people and one bot seated, the vote starts
    // at two of three, and the other person's yes completes it. At least one person is still to
    // answer here, so the count is not checked yet.
    table.dissolve_votes.emplace();
    (*table.dissolve_votes)[user.account.id] = true;
    for (std::int32_t id : players) {
        if (const User* player = user_by_id(id); player != nullptr && player->bot) {
            (*table.dissolve_votes)[id] = true; // bots agree
        }
    }
    // The nickname is converted apart from the fixed text because it may not fit into GBK; the
    // notice then goes out with empty brackets.
    const std::optional<std::string> nickname = utf8_to_gbk(user.account.nickname);
    const auto notice =
        write_dissolve_notice(1, gbk_of("玩家[") + nickname.value_or("") + gbk_of("]申请解散房间，是否同意？"));
    for (std::int32_t player : table.players()) {
        const User* other = user_by_id(player);
        if (other != nullptr && other != &user && notice) {
            send_to(*other, MDM_GF_FRAME, SUB_GF_DISSOLVE, notice->bytes());
        }
    }
    return true;
}

bool RoomService::on_dissolve_answer(User& user, wire_bytes payload) {
    const std::optional<CMD_GF_DissolveAnswer> answer = read_dissolve_answer(payload);
    if (!answer || answer->user_id != static_cast<std::uint32_t>(user.account.id) || answer->answer > 1) {
        return false;
    }
    RoomTable& table = tables_.at(user.table_id);
    // Answers without a running vote and second answers from the same player are dropped before
    // the table hears of them.
    if (!table.dissolve_votes || user.status == USER_STATUS_WATCHING ||
        table.dissolve_votes->contains(user.account.id)) {
        return true;
    }
    send_to_table(user.table_id, MDM_GF_FRAME, SUB_GF_DISSOLVE_ANSWER, payload);
    if (answer->answer == 0) {
        // One refusal ends the whole vote. The next request starts a new one, with the earlier
        // agreement forgotten.
        table.dissolve_votes.reset();
        return true;
    }
    (*table.dissolve_votes)[user.account.id] = true;
    // Refusals are never stored, so the size of the map is the number of agreements. It is
    // compared with the players seated now, not with those present when the vote began.
    if (static_cast<int>(table.dissolve_votes->size()) >= table.seated_count()) {
        dissolve(user.table_id);
    }
    return true;
}

// The text is logged as it came and sent as GBK. The log call passes the length, because a
// string_view need not end in a zero byte.
void RoomService::refuse_seat(User& user, std::string_view text) {
    log_line("%s: user %d: seat refused: %.*s", name(), user.account.id, static_cast<int>(text.size()), text.data());
    if (auto payload = write_sit_failed(gbk_of(text))) {
        send_to(user, MDM_GR_USER, SUB_GR_SIT_FAILED, payload->bytes());
    }
}

void RoomService::send_to(const User& user, std::uint16_t main, std::uint16_t sub, wire_bytes payload) {
    // Bots, offline players and users whose connection is gone have nothing to lock, so a message
    // for them is dropped and callers need not check.
    if (const ConnectionPtr connection = user.connection.lock()) {
        connection->send(main, sub, payload);
    }
}

// Goes to everyone in the room, whatever their table; the user named in except is left out.
void RoomService::broadcast(std::uint16_t main, std::uint16_t sub, wire_bytes payload, std::int32_t except) {
    for (const auto& [id, user] : users_) {
        if (id != except) {
            send_to(user, main, sub, payload);
        }
    }
}

// Players and watchers both receive it, including the user whose action caused it.
void RoomService::send_to_table(std::uint16_t table_id, std::uint16_t main, std::uint16_t sub, wire_bytes payload) {
    for (std::int32_t id : tables_.at(table_id).everyone()) {
        if (const User* user = user_by_id(id)) {
            send_to(*user, main, sub, payload);
        }
    }
}

// The status is read from the record at the time of the call, so the record must be changed before
// this.
void RoomService::broadcast_status(const User& user, std::int32_t except) {
    broadcast(MDM_GR_USER, SUB_GR_USER_STATUS, bytes_of(status_of(user)), except);
}

void RoomService::broadcast_table_status(std::uint16_t table_id) {
    const RoomTable& table = tables_.at(table_id);
    const CMD_GR_TableStatus status{.table_id = table_id,
                                    .playing = static_cast<std::uint8_t>(table.playing),
                                    .locked = static_cast<std::uint8_t>(table.locked),
                                    .play_count = table.play_count};
    broadcast(MDM_GR_STATUS, SUB_GR_TABLE_STATUS, bytes_of(status));
}

void RoomService::send_private_table(const User& user, std::uint16_t table_id) {
    // The table must be private, as the optional is read without a test. send_game_round asks the
    // same of its caller.
    const PrivateTable& table = *tables_.at(table_id).private_table;
    const CMD_GR_PrivateTable record =
        write_private_table({.table_id = table_id,
                             .played_count = table.played_count,
                             .series_count = table.series_count,
                             .owner_user_id = static_cast<std::uint32_t>(table.owner_user_id)},
                            table.number);
    send_to(user, MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE, bytes_of(record));
}

void RoomService::send_game_round(const User& user, std::uint16_t table_id, std::uint16_t status) {
    const CMD_GR_GameRound round{
        .round_key = tables_.at(table_id).private_table->round_key, .table_id = table_id, .round_status = status};
    send_to(user, MDM_GR_STATUS, SUB_GR_GAME_ROUND, bytes_of(round));
}

// Builds the full description of a user that clients receive on arrival and when the room
// introduces people to each other. status_of carries the place and status from the same fields,
// for when only those have changed.
room_user RoomService::record_of(const User& user) const {
    const StoredAccount& a = user.account;
    room_user record{.record = {.face_id = static_cast<std::uint16_t>(a.face_id),
                                .gender = static_cast<std::uint8_t>(a.gender != 0 ? 1 : 0),
                                .user_id = static_cast<std::uint32_t>(a.id),
                                .user_right = a.user_right,
                                .table_id = user.table_id,
                                .chair_id = user.chair_id,
                                .status_word = user.status_word,
                                .user_status = user.status,
                                .score = {.gold = a.gold, .score = a.score, .charm = a.charm}}};
    // Names the scenario or the store holds fit their slots; one that does not travels only as Base64.
    if (std::optional<std::string> gbk = utf8_to_gbk(a.nickname); gbk && gbk->size() < 32) {
        record.nickname_gbk = std::move(*gbk);
    }
    // Base64 makes 4 characters from 3 bytes: a nickname of 93 UTF-8 bytes becomes 124 characters
    // and fits, while one of 96 becomes 128 and is left out.
    if (std::string base64 = base64_encode(a.nickname); base64.size() < 128) {
        record.nickname_base64 = std::move(base64);
    }
    return record;
}

CMD_GR_UserStatus RoomService::status_of(const User& user) const {
    return {.user_id = static_cast<std::uint32_t>(user.account.id),
            .table_id = user.table_id,
            .chair_id = user.chair_id,
            .status_word = user.status_word,
            .user_status = user.status};
}

std::string RoomService::new_table_number() {
    for (;;) {
        char number[8];
        // A draw of 42 gives "100042". The number has six digits and holds no dot, so
        // table_number_of returns it whole.
        std::snprintf(number, sizeof number, "1%05u", static_cast<unsigned>(random_.below(100000)));
        // The loop draws again while the number belongs to an open private table. There are 100000
        // numbers to choose from, so it ends as long as the room has fewer private tables than
        // that.
        if (!tables_.find_private(number)) {
            return number;
        }
    }
}

} // namespace devserver
