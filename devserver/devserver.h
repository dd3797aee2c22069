#pragma once

#include "devserver/common/deployment_secrets.h"
#include "devserver/common/fault_mode.h"
#include "devserver/data/provider_tokens.h"
#include "devserver/data/scenario.h"
#include "devserver/data/sms_outbox.h"
#include "devserver/room/room_server.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace devserver {

class ChannelServices;
class GameRoundStore;
class LobbyChatter;

struct DevserverSettings {
    std::filesystem::path data_dir;
    std::filesystem::path deployment_file;
    std::optional<std::uint64_t> seed; ///< drawn at random (and logged) when absent
    double speed = 1.0;                ///< how much faster than real time its timers run
    bool unpadded_records = false;     ///< records of an open size end after their last text's NUL
    /// Makes the game of every table when set (tests); otherwise each room plays its kind's own game.
    GameTableFactory make_table;
};

/// One server's name, as `fault` and `ports` of the control protocol use it, and its port.
struct NamedPort {
    std::string name; ///< "logon", "bank", "http", "upload", "ws", "room:<kind>:<id>"
    std::uint16_t port = 0;
};

/// Every server of the client on loopback, served by one thread of its own.
class Devserver {
public:
    Devserver(DevserverSettings settings, Scenario scenario);
    ~Devserver();
    Devserver(const Devserver&) = delete;
    Devserver& operator=(const Devserver&) = delete;

    /// Opens the account store, binds every server, starts serving and then writes the deployment file.
    /// Returns the error when any of that fails (nothing is left running then).
    std::optional<std::string> start();
    /// Stops serving and gives the ports up. Idempotent.
    void stop();

    std::uint64_t seed() const;
    double speed() const;
    const DeploymentSecrets& secrets() const;
    std::vector<NamedPort> ports() const;
    /// Sets the fault mode of the server of that name ("config" is the HTTP server's other name). Call it from
    /// any thread but the server's own.
    std::optional<std::string> set_fault(std::string_view server, FaultMode mode);
    SmsOutbox& sms_outbox();
    /// The WeChat tokens that the logon server takes back; thread-safe.
    ProviderTokens& provider_tokens();
    /// The WebSocket service, the upload service and the file host.
    ChannelServices& channel_services();
    /// The game rounds of the game history: the scenario's and those the friend tables played. Thread-safe.
    const GameRoundStore& game_rounds() const;
    /// The lobby broadcast's system and bot lines; valid once `start` has succeeded.
    LobbyChatter& lobby_chatter();
    /// Seats ready bots on the free chairs of a table of the room of that name ("room:207:1"); without a table,
    /// on a whole empty one, which then plays on by itself. The table, or the error. Any thread but the server's.
    std::variant<std::uint16_t, std::string> seat_bots(std::string_view room, std::optional<std::uint16_t> table);
    std::variant<TableReport, std::string> table_report(std::string_view room, std::uint16_t table);
    /// Closes that user's connection to the room of that name, as a network fault would; the error when it has none.
    std::optional<std::string> drop_room_connection(std::string_view room, std::int32_t user_id);
    /// The next game made at that table takes this seed, or deals this wall in every hand, or both.
    std::variant<std::uint16_t, std::string> set_next_deal(std::string_view room, std::uint16_t table,
                                                           std::optional<std::uint64_t> seed,
                                                           std::vector<std::uint8_t> wall);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace devserver
