#pragma once

// The WebSocket service's logic, apart from the connections (websocket_session.cpp holds Beast): the login, the
// heartbeat, the live counters ("userdata", "notice"), the position reports, avatar addresses, the lobby
// broadcast and the open-round query. Other families of commands register their own handlers.

#include "devserver/ws/ws_client_messages.h"

#include <rapidjson/document.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace devserver {

class AccountStore;
class FaceStore;
class RoomDirectory;

/// One connection of the service, as the service sees it.
class WsPeer {
public:
    virtual ~WsPeer() = default;
    virtual unsigned id() const = 0;
    /// Queues one text frame. Safe from any thread.
    virtual void send(std::string text) = 0;
    /// Sends what is queued, then closes with a closing handshake. Safe from any thread.
    virtual void close() = 0;
    /// Closes as `close` does once `delay` has passed, unless the connection ends before. Safe from any thread.
    virtual void close_after(std::chrono::steady_clock::duration delay) = 0;
};

using WsPeerPtr = std::shared_ptr<WsPeer>;

/// What a command handler may do with the message it was given; valid during the handler only.
class WsRequest {
public:
    WsRequest(const WsPeerPtr& peer, std::int32_t user_id) : peer_(peer), user_id_(user_id) {}
    /// The logged-on user who sent the message.
    std::int32_t user_id() const { return user_id_; }
    void reply(std::string text) const { peer_->send(std::move(text)); }

private:
    const WsPeerPtr& peer_;
    std::int32_t user_id_;
};

struct WsServiceSettings {
    /// How often each connection gets a "heart"; its echo gives the next one's "delay".
    std::chrono::steady_clock::duration heart_interval = std::chrono::seconds(5);
    /// Hearts without an echo after which the connection is closed.
    int missed_hearts_allowed = 3;
    /// How long a connection told "relogin" stays open before it is closed. The client handles no message that
    /// reaches it in the same step as the close, so the relogin must come well before it; not a game period, so
    /// the speed leaves it alone.
    std::chrono::steady_clock::duration relogin_close_delay = std::chrono::seconds(1);
};

/// Thread-safe: the sessions call it on the io thread; `push` and `set_tap` may come from any thread.
class WsService {
public:
    using Clock = std::chrono::steady_clock;
    /// A handler of one command from a logged-on user; `message` is the whole parsed text.
    using CommandHandler = std::function<void(const WsRequest& request, const rapidjson::Document& message)>;
    /// Sees every text a logged-on user sends (its login included) before anything answers it.
    using Tap = std::function<void(std::int32_t user_id, const std::string& text)>;

    /// `file_host` gives the file host's address, ending in '/'.
    WsService(AccountStore& accounts, const RoomDirectory& rooms, const FaceStore& faces,
              std::function<std::string()> file_host, WsServiceSettings settings = {});

    const WsServiceSettings& settings() const { return settings_; }

    // The sessions' side (io thread).
    void opened(const WsPeerPtr& peer);
    void received(const WsPeerPtr& peer, const std::string& text, Clock::time_point now);
    void closed(const WsPeer& peer);
    /// The next heart of a connection; false when it has missed too many echoes (the session closes it).
    bool heart_due(const WsPeerPtr& peer, Clock::time_point now);

    // Other services' side.
    /// Adds or replaces the handler of a command that the service does not handle itself.
    void add_command(std::string cmd, CommandHandler handler);
    /// Sends the text to every connection of the user; false when the user has none.
    bool push(std::int32_t user_id, const std::string& text);
    /// Sends the user's counters ("notice") after they changed.
    void notify_counters(std::int32_t user_id);
    /// The position a user reported last, else where it sits in a room (kind × 1000 + room id), else 0.
    std::int32_t position_of(std::int32_t user_id) const;
    void set_tap(Tap tap);
    /// The connections whose user has logged on.
    int logged_on_count() const;
    /// Whether the user has a logged-on connection.
    bool logged_on(std::int32_t user_id) const;

    /// A lobby line of the stored account (its face, rights and nickname), or of the system for user 0; nothing
    /// for an unknown user.
    std::optional<WsLobbyLine> lobby_line_of(std::int32_t user_id, std::string msg) const;
    /// Why the service refuses a lobby line, as its rescode and resmsg; nothing when it takes the line.
    static std::optional<std::pair<int, std::string_view>> lobby_line_refusal(const std::string& msg);
    /// Relays the line to every logged-on connection; false when nobody is logged on.
    bool broadcast_lobby_line(const WsLobbyLine& line);

private:
    struct PeerState {
        /// Held weakly: a connection lives by its own pending reads, and the service outlives them all.
        std::weak_ptr<WsPeer> peer;
        unsigned id = 0;
        std::int32_t user_id = 0;              ///< 0 until the login
        bool sent_away = false;                ///< told "relogin": served nothing more until it closes
        std::optional<std::string> heart_sent; ///< awaiting its echo
        Clock::time_point heart_sent_at;
        std::optional<std::int32_t> delay_ms;
        int missed = 0;
    };

    void handle(PeerState& state, const WsPeerPtr& peer, const WsClientMessage& message, const std::string& text);
    void handle_login(PeerState& state, const WsPeerPtr& peer, const rapidjson::Document& message,
                      const std::string& text);
    void handle_lobby_line(PeerState& state, const WsPeerPtr& peer, const rapidjson::Document& message);
    static void send_to(const PeerState& state, const std::string& text);
    std::optional<WsCounters> counters_of(std::int32_t user_id) const;
    std::optional<std::string> face_address_of(std::int32_t user_id) const;

    AccountStore& accounts_;
    const RoomDirectory& rooms_;
    const FaceStore& faces_;
    std::function<std::string()> file_host_;
    WsServiceSettings settings_;

    mutable std::recursive_mutex mutex_;
    std::map<unsigned, PeerState> peers_;
    std::map<std::int32_t, std::int32_t> positions_;
    std::map<std::string, CommandHandler, std::less<>> commands_;
    Tap tap_;
};

} // namespace devserver
