#pragma once
// The parts of a ws:// address that a connection needs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebSocketUrl {
    std::string host;         // as resolved: an IPv6 address without its brackets
    std::uint16_t port = 80;  // 80 when the address names none
    std::string target = "/"; // path and query, always starting with '/'
    bool ipv6 = false;

    /// The handshake's Host header: the host as written, with the port unless it is 80.
    std::string host_header() const;
};

/// Only "ws://" (any case) with a host and an optional port from 1 to 65535; user information, blanks and control
/// characters are refused. A fragment is dropped.
std::optional<WebSocketUrl> parse_websocket_url(std::string_view url);

} // namespace engine
