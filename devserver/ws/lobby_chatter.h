#pragma once

// The lobby broadcast's own traffic, so that a player and a test see lines they did not send: system lines
// (user id 0) and lines of bots, the scenario's players who are not logged on at the moment. On a timer the two
// kinds take turns; the control channel asks for one at once or for a given speaker's line.

#include "devserver/ws/ws_service.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class LobbyChatter {
public:
    /// `bots` are the user ids that may speak as bots, in the order they take turns.
    LobbyChatter(WsService& service, std::vector<std::int32_t> bots);
    ~LobbyChatter();
    LobbyChatter(const LobbyChatter&) = delete;
    LobbyChatter& operator=(const LobbyChatter&) = delete;

    /// The next system line; a fixed rotation.
    WsLobbyLine next_system_line();
    /// The next bot line, spoken by the next bot that is a stored account and not logged on; nothing when no bot
    /// is free.
    std::optional<WsLobbyLine> next_bot_line();

    /// Relays the next system line; an error when nobody is logged on.
    std::optional<std::string> say_system();
    /// Relays the next bot line; an error when no bot is free or nobody is logged on.
    std::optional<std::string> say_bot();
    /// Relays `msg` as a line of `user_id` (0 the system); an error for an unknown user, a line the service would
    /// refuse, or nobody logged on.
    std::optional<std::string> say(std::int32_t user_id, std::string msg);

    /// Every `interval` on `io`, while somebody is logged on: a system line and a bot line by turns (a system
    /// line when no bot is free). Runs until `stop` or until `io` stops.
    void start(boost::asio::io_context& io, std::chrono::steady_clock::duration interval);
    void stop();

private:
    void arm();
    void tick();
    std::optional<std::string> relay(const WsLobbyLine& line);

    WsService& service_;
    std::vector<std::int32_t> bots_;
    std::mutex mutex_;
    std::size_t next_system_ = 0;
    std::size_t next_bot_text_ = 0;
    std::size_t next_bot_ = 0;
    bool bot_turn_ = false;
    std::chrono::steady_clock::duration interval_{};
    std::unique_ptr<boost::asio::steady_timer> timer_;
};

} // namespace devserver
