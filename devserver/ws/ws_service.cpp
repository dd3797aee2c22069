/*
 * Keeps the table of open WebSocket connections and decides what each text from a client leads to.
 * A session registers with opened, passes its texts to received, asks heart_due for each heart and
 * leaves through closed. received settles heart echoes itself and gives other commands to handle,
 * which demands a login first. One mutex guards the table, the reported positions, the command
 * handlers and the tap. It is held while handlers run, and several methods lock it again from
 * inside, so the same thread must be able to lock it more than once.
 */
#include "devserver/ws/ws_service.h"

#include "devserver/common/log.h"
#include "devserver/common/loggable_text.h"
#include "devserver/data/account_store.h"
#include "devserver/data/face_store.h"
#include "devserver/room/room_directory.h"

#include <algorithm>
#include <vector>

namespace devserver {
namespace {

constexpr std::size_t kLoggedTextBytes = 300;
// A common Chinese character takes three bytes, so this allows about 100 of them.
constexpr std::size_t kMaxLobbyLine = 300; // bytes of UTF-8

/// A client's text as the log shows it: secrets masked, cut to a few hundred bytes.
std::string logged(const std::string& text) {
    std::string shown = loggable_json(text);
    shown.resize(std::min(shown.size(), kLoggedTextBytes));
    return shown;
}

} // namespace

WsService::WsService(AccountStore& accounts, const RoomDirectory& rooms, const FaceStore& faces,
                     std::function<std::string()> file_host, WsServiceSettings settings)
    : accounts_(accounts), rooms_(rooms), faces_(faces), file_host_(std::move(file_host)), settings_(settings) {}

void WsService::opened(const WsPeerPtr& peer) {
    const std::lock_guard lock(mutex_);
    // The entry holds the peer weakly, so it does not keep a session alive; senders must lock it
    // first.
    peers_[peer->id()] = PeerState{.peer = peer, .id = peer->id()};
}

void WsService::closed(const WsPeer& peer) {
    const std::lock_guard lock(mutex_);
    // positions_ stays as it is: a user who reconnects is still at the place last reported.
    peers_.erase(peer.id());
}

void WsService::received(const WsPeerPtr& peer, const std::string& text, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    const auto found = peers_.find(peer->id());
    if (found == peers_.end()) {
        return;
    }
    PeerState& state = found->second;
    if (state.sent_away) {
        log_line("ws: connection %u was sent away; ignored: %s", peer->id(), logged(text).c_str());
        return;
    }
    // Seen before any answer to it goes out; a login once it has succeeded.
    if (state.user_id != 0 && tap_) {
        tap_(state.user_id, text);
    }
    // Compared as whole text, before any login check, so connections that have not logged on can
    // answer hearts as well. An echo 35 ms after the heart sets delay_ms to 35, which the next
    // heart carries.
    if (state.heart_sent && text == *state.heart_sent) {
        const auto round_trip = std::chrono::duration_cast<std::chrono::milliseconds>(now - state.heart_sent_at);
        state.delay_ms = static_cast<std::int32_t>(std::min<std::int64_t>(round_trip.count(), INT32_MAX));
        state.heart_sent.reset();
        state.missed = 0;
    } else if (std::optional<WsClientMessage> message = read_ws_client_message(text)) {
        handle(state, peer, *message, text);
    } else {
        log_line("ws: connection %u sent what is no command: %s", peer->id(), logged(text).c_str());
    }
}

void WsService::send_to(const PeerState& state, const std::string& text) {
    if (const WsPeerPtr peer = state.peer.lock()) {
        peer->send(text);
    }
}

void WsService::handle(PeerState& state, const WsPeerPtr& peer, const WsClientMessage& message,
                       const std::string& text) {
    const unsigned id = state.id;
    if (message.cmd == "login") {
        handle_login(state, peer, message.doc, text);
        return;
    }
    if (state.user_id == 0) {
        log_line("ws: connection %u sent \"%s\" before logging on", id, message.cmd.c_str());
        return;
    }
    if (message.cmd == "heart") {
        log_line("ws: connection %u echoed a heart that is not the last one", id);
    } else if (message.cmd == "reportpos") {
        if (const std::optional<std::int32_t> position = read_ws_position(message.doc)) {
            positions_[state.user_id] = *position;
            log_line("ws: user %d is at %d", state.user_id, *position);
        } else {
            log_line("ws: connection %u: malformed reportpos: %s", id, logged(text).c_str());
        }
    } else if (message.cmd == "req_faceurl") {
        if (const std::optional<std::int32_t> user_id = read_ws_face_request(message.doc)) {
            peer->send(write_ws_face_url(*user_id, face_address_of(*user_id)));
        } else {
            log_line("ws: connection %u: malformed req_faceurl: %s", id, logged(text).c_str());
        }
    } else if (message.cmd == "flobbychat") {
        handle_lobby_line(state, peer, message.doc);
    } else if (message.cmd == "fgamehis" && !commands_.contains("fgamehis")) { // else the game history answers
        if (read_ws_round_query(message.doc)) {
            peer->send(write_ws_empty_game_history());
        } else {
            log_line("ws: connection %u: malformed fgamehis: %s", id, logged(text).c_str());
        }
    } else if (const auto handler = commands_.find(message.cmd); handler != commands_.end()) {
        // Only names not taken above get here, so add_command can replace the built-in fgamehis
        // answer but none of the others. The handler runs under mutex_, and the document lives
        // only until received returns.
        handler->second(WsRequest(peer, state.user_id), message.doc);
    } else {
        log_line("ws: user %d sent \"%s\", which the service does not know", state.user_id, message.cmd.c_str());
    }
}

void WsService::handle_login(PeerState& state, const WsPeerPtr& peer, const rapidjson::Document& message,
                             const std::string& text) {
    const unsigned id = state.id;
    const std::optional<WsLogin> login = read_ws_login(message);
    const std::optional<StoredAccount> account = login ? accounts_.find_by_id(login->user_id) : std::nullopt;
    // Without a login there is no account, so both are present when the digests are compared.
    if (!account || account->password_md5 != login->password_md5) {
        // The reason goes to the log alone; the client just sees the connection close.
        const char* reason = !login ? "malformed" : !account ? "unknown user" : "wrong digest";
        log_line("ws: connection %u: login refused (%s)", id, reason);
        peer->close();
        return;
    }
    // The same user may log in again on the same connection and gets fresh user data.
    if (state.user_id != 0 && state.user_id != account->id) {
        log_line("ws: connection %u: a second login as another user", id);
        peer->close();
        return;
    }
    // The same account on another connection has logged on elsewhere.
    for (auto& [other_id, other] : peers_) {
        if (other_id != id && other.user_id == account->id) {
            log_line("ws: user %d logged on again: connection %u is told to go", account->id, other_id);
            if (const WsPeerPtr gone = other.peer.lock()) {
                gone->send(write_ws_relogin());
                gone->close_after(settings_.relogin_close_delay);
            }
            // User 0 takes the old connection out of counts and broadcasts at once; sent_away
            // makes received ignore it while it waits for its close.
            other.user_id = 0;
            other.sent_away = true;
        }
    }
    // Read before user_id is set. received has already passed a repeated login to the tap, so only
    // a first one is passed on here.
    const bool first_login = state.user_id == 0;
    state.user_id = account->id;
    log_line("ws: connection %u: user %d logged on", id, account->id);
    if (first_login && tap_) {
        tap_(state.user_id, text);
    }
    peer->send(write_ws_user_data(*counters_of(account->id), position_of(account->id)));
}

void WsService::handle_lobby_line(PeerState& state, const WsPeerPtr& peer, const rapidjson::Document& message) {
    const std::optional<std::string> line = read_ws_lobby_line(message);
    if (!line) {
        log_line("ws: connection %u: malformed flobbychat", state.id);
        return;
    }
    if (const auto refusal = lobby_line_refusal(*line)) {
        peer->send(write_ws_lobby_refusal(refusal->first, refusal->second));
        return;
    }
    if (const std::optional<WsLobbyLine> relayed = lobby_line_of(state.user_id, *line)) {
        // The sender is among the receivers and sees the line come back.
        broadcast_lobby_line(*relayed);
    }
}

std::optional<std::pair<int, std::string_view>> WsService::lobby_line_refusal(const std::string& msg) {
    if (msg.empty()) {
        return std::pair<int, std::string_view>{1, "内容不能为空"};
    }
    // Counts bytes: 300 pass, 301 are refused.
    if (msg.size() > kMaxLobbyLine) {
        return std::pair<int, std::string_view>{2, "内容太长"};
    }
    return std::nullopt;
}

// User 0 yields a system line with only the text set. For an account, pay is left at 0, and the
// uploaded-face bit is added when the face store has a picture, whatever the stored rights say.
std::optional<WsLobbyLine> WsService::lobby_line_of(std::int32_t user_id, std::string msg) const {
    if (user_id == 0) {
        return WsLobbyLine{.msg = std::move(msg)};
    }
    const std::optional<StoredAccount> account = accounts_.find_by_id(user_id);
    if (!account) {
        return std::nullopt;
    }
    return WsLobbyLine{
        .user_id = account->id,
        .face_id = account->face_id,
        .user_right = account->user_right | (faces_.has_face(account->id) ? std::uint32_t{kRightHasUploadedFace} : 0u),
        .nick = account->nickname,
        .msg = std::move(msg)};
}

bool WsService::broadcast_lobby_line(const WsLobbyLine& line) {
    const std::string text = write_ws_lobby_line(line);
    const std::lock_guard lock(mutex_);
    bool any = false;
    for (const auto& [other_id, other] : peers_) {
        if (other.user_id != 0 && !other.peer.expired()) {
            send_to(other, text);
            any = true;
        }
    }
    // True means the text was handed to at least one live session, not that it arrived.
    return any;
}

// False tells the session to close. With missed_hearts_allowed at 3 and no echo, the first three
// calls send a heart, and the fourth counts the third miss and returns false.
bool WsService::heart_due(const WsPeerPtr& peer, Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    const auto found = peers_.find(peer->id());
    if (found == peers_.end()) {
        return false;
    }
    PeerState& state = found->second;
    if (state.sent_away) {
        return true; // it closes on its own timer; a heart now would only be a text after the relogin
    }
    // The count rises only while a heart is unanswered; an echo clears both.
    if (state.heart_sent && ++state.missed >= settings_.missed_hearts_allowed) {
        log_line("ws: connection %u echoed none of %d hearts", peer->id(), state.missed);
        return false;
    }
    // Kept as sent, since received matches the echo against it.
    state.heart_sent = write_ws_heart(state.delay_ms);
    state.heart_sent_at = now;
    peer->send(*state.heart_sent);
    return true;
}

void WsService::add_command(std::string cmd, CommandHandler handler) {
    const std::lock_guard lock(mutex_);
    commands_[std::move(cmd)] = std::move(handler);
}

// Needs a non-zero id, because 0 is what connections without a login carry.
bool WsService::push(std::int32_t user_id, const std::string& text) {
    const std::lock_guard lock(mutex_);
    bool any = false;
    for (const auto& [id, state] : peers_) {
        if (state.user_id == user_id && !state.peer.expired()) {
            send_to(state, text);
            any = true;
        }
    }
    return any;
}

void WsService::notify_counters(std::int32_t user_id) {
    if (const std::optional<WsCounters> counters = counters_of(user_id)) {
        push(user_id, write_ws_notice(*counters));
    }
}

// A reported position wins over a seat, even a reported 0. Otherwise kind 3 and room 12 give 3012,
// and a user seated nowhere gives 0.
std::int32_t WsService::position_of(std::int32_t user_id) const {
    const std::lock_guard lock(mutex_);
    if (const auto reported = positions_.find(user_id); reported != positions_.end()) {
        return reported->second;
    }
    if (const RoomEntry* entry = rooms_.seated_elsewhere(user_id, nullptr)) {
        return entry->room.kind * 1000 + entry->room.id;
    }
    return 0;
}

void WsService::set_tap(Tap tap) {
    const std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

// Counts connections, which equals users because handle_login logs off a user's older ones.
int WsService::logged_on_count() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(peers_.begin(), peers_.end(), [](const auto& each) { return each.second.user_id != 0; }));
}

bool WsService::logged_on(std::int32_t user_id) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(peers_.begin(), peers_.end(), [user_id](const auto& each) {
        // Without the test for 0, a connection not yet logged on would match user 0.
        return user_id != 0 && each.second.user_id == user_id;
    });
}

std::optional<WsCounters> WsService::counters_of(std::int32_t user_id) const {
    const std::optional<StoredAccount> account = accounts_.find_by_id(user_id);
    if (!account) {
        return std::nullopt;
    }
    // pay is not set and stays 0.
    return WsCounters{
        .gift = account->gift, .ticket = account->ticket, .diamond = account->diamonds, .gold = account->gold};
}

std::optional<std::string> WsService::face_address_of(std::int32_t user_id) const {
    const std::optional<std::string> relative = faces_.latest(user_id);
    if (!relative) {
        return std::nullopt;
    }
    // The host is asked for on each call, so a changed one takes effect at once.
    return file_host_() + *relative;
}

} // namespace devserver
