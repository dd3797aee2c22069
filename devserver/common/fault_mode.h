#pragma once

#include <optional>
#include <string_view>

namespace devserver {

/// How a server treats the connections it is offered, so that the client's failure paths can be driven.
enum class FaultMode {
    none,    ///< serves normally
    refuse,  ///< stops listening: connecting fails with "connection refused"
    garbage, ///< sends bytes that are no protocol message, then reads and drops what the peer sends
    close,   ///< closes each connection as soon as it is accepted
};

std::optional<FaultMode> parse_fault_mode(std::string_view name);
const char* fault_mode_name(FaultMode mode);

} // namespace devserver
