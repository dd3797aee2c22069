#pragma once
// Many clients logging on to the logon server at the same moment, each on a thread and a blocking socket of its
// own with the client's packet codec, so that what a client waits for is the server and not a pump.
#include "core/net/cipher_constants.h"
#include "core/net/logon_records.h"
#include "core/net/wire_records.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver_test {

/// What one client sends: a logon record of (7, sub).
struct BurstLogon {
    std::uint16_t sub = 0;
    std::vector<unsigned char> record;
};

struct BurstOutcome {
    std::optional<logon_success> success;
    std::optional<logon_error> error;
    std::vector<CMD_Command> commands;          ///< every packet but keep-alives, in arrival order
    bool finished = false;                      ///< (7, 102) came
    std::chrono::steady_clock::duration wait{}; ///< from the start of the connect to (7, 102) or (7, 101)
    std::string failure;                        ///< why the logon did not end, empty when it did
};

/// Starts one thread per logon; all connect together once every thread stands ready, and each reads until its
/// logon ends in (7, 102) or (7, 101), the server closes or `limit` passes.
std::vector<BurstOutcome> log_on_at_once(std::uint16_t port, const ::CipherConstants& cipher,
                                         const std::vector<BurstLogon>& logons,
                                         std::chrono::milliseconds limit = std::chrono::seconds(20));

template <class Record>
BurstLogon burst_logon(std::uint16_t sub, const Record& record) {
    const wire_bytes bytes = bytes_of(record);
    return {sub, std::vector<unsigned char>(bytes.begin(), bytes.end())};
}

} // namespace devserver_test
