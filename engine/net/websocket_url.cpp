#include "engine/net/websocket_url.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool is_plain_text(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Unsigned, because a byte from 0x80 up may be negative as a char; such bytes pass.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

std::optional<std::uint16_t> read_port(std::string_view digits) {
    // Five digits at most keep value below 100000, so it cannot overflow. Leading zeros count:
    // "00080" is 80, but "000080" is refused.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

std::string WebSocketUrl::host_header() const {
    std::string text = ipv6 ? "[" + host + "]" : host;
    if (port != 80) text += ":" + std::to_string(port);
    return text;
}

std::optional<WebSocketUrl> parse_websocket_url(std::string_view url) {
    constexpr std::string_view kScheme = "ws://";
    if (url.size() < kScheme.size() || !is_plain_text(url)) return std::nullopt;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return std::nullopt;
    }
    std::string_view rest = url.substr(kScheme.size());
    rest = rest.substr(0, rest.find('#'));
    // find_first_of() gives npos when neither is there; min() turns that into the whole rest.
    const size_t authority_end = std::min(rest.find_first_of("/?"), rest.size());
    std::string_view authority = rest.substr(0, authority_end);
    std::string_view target = rest.substr(authority_end);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    WebSocketUrl result;
    std::string_view port_text;
    bool has_port = false;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        result.host = authority.substr(1, close - 1);
        result.ipv6 = true;
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            has_port = true;
            port_text = after.substr(1);
        }
        if (result.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) return std::nullopt;
    } else {
        // The first colon splits, so an IPv6 address without brackets, such as fe80::1, leaves
        // ":1" as the port and read_port() refuses it.
        const size_t colon = authority.find(':');
        result.host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            has_port = true;
            port_text = authority.substr(colon + 1);
        }
        if (result.host.find_first_of("[]") != std::string::npos) return std::nullopt;
    }
    if (result.host.empty()) return std::nullopt;
    if (has_port) {
        auto port = read_port(port_text);
        if (!port) return std::nullopt;
        result.port = *port;
    }
    result.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return result;
}

} // namespace engine
