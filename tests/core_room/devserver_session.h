#pragma once
// The devserver serving a scenario in-process, in a folder of its own, with the client set up against it as the
// app would be: the deployment file read and set, the packet cipher installed, the global data's addresses and
// database in a writable path of its own. `log_on` logs an account on at the logon server and fills the global
// data with what the logon reply and the server list carry.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "devserver/devserver.h"
// By path: tests/core_bank and tests/core_payment build this helper into their programs too.
#include "../support/temp_folder.h"

class devserver_session {
public:
    explicit devserver_session(const std::string& scenario_json);
    ~devserver_session();
    devserver_session(const devserver_session&) = delete;
    devserver_session& operator=(const devserver_session&) = delete;

    /// Empty when everything started.
    const std::string& error() const { return m_error; }
    std::uint16_t port(const std::string& name) const;
    const std::filesystem::path& dir() const { return m_folder.path(); }

    /// False (with `error`) when the logon failed or did not end in time.
    bool log_on(const std::string& account, const std::string& password);

private:
    testing_support::TempFolder m_folder{"wlqp-core-room-"};
    std::unique_ptr<devserver::Devserver> m_server;
    std::string m_error;
};

/// Runs `tick` and one engine step until `done` holds (true) or 15 s have passed (false).
bool pump_until(const std::function<bool()>& done, const std::function<void()>& tick = {});

/// A scenario with three accounts, a mahjong room, a bull room and a mahjong friend room.
extern const char* const kRoomScenario;
