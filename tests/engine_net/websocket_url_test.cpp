/*
 * Runs one table of addresses through engine::parse_websocket_url and compares either the parsed
 * parts or the refusal. A row with a host must be accepted with exactly that host, port, target
 * and Host header; a row whose host is null must be refused. Rows do not depend on each other, so
 * a new address needs only a new row.
 */
#include <gtest/gtest.h>

#include "engine/net/websocket_url.h"

namespace {

struct Case {
    const char* url;
    const char* host; // null: refused
    int port;
    const char* target;
    const char* host_header;
};

// Port 80 is the default and stays out of the Host header even when written. The target starts
// with a slash even if only a query was given, and loses the fragment. IPv6 brackets are stripped
// from the host and restored in the header. Refused rows include ports outside 1 to 65535 and a
// line break that would start another header line.
const Case kCases[] = {
    {"ws://127.0.0.1:3207", "127.0.0.1", 3207, "/", "127.0.0.1:3207"},
    {"ws://example.com", "example.com", 80, "/", "example.com"},
    {"WS://Example.com:80/chat", "Example.com", 80, "/chat", "Example.com"},
    {"ws://h:1/a/b?x=1&y=2", "h", 1, "/a/b?x=1&y=2", "h:1"},
    {"ws://h:65535?q", "h", 65535, "/?q", "h:65535"},
    {"ws://h/p#frag", "h", 80, "/p", "h"},
    {"ws://[::1]:3207/s", "::1", 3207, "/s", "[::1]:3207"},
    {"ws://[fe80::1]", "fe80::1", 80, "/", "[fe80::1]"},
    {"wss://h/", nullptr, 0, nullptr, nullptr},
    {"http://h/", nullptr, 0, nullptr, nullptr},
    {"ws:/h/", nullptr, 0, nullptr, nullptr},
    {"ws://", nullptr, 0, nullptr, nullptr},
    {"ws://:80/", nullptr, 0, nullptr, nullptr},
    {"ws://h:/", nullptr, 0, nullptr, nullptr},
    {"ws://h:0/", nullptr, 0, nullptr, nullptr},
    {"ws://h:65536/", nullptr, 0, nullptr, nullptr},
    {"ws://h:80x/", nullptr, 0, nullptr, nullptr},
    {"ws://h:-1/", nullptr, 0, nullptr, nullptr},
    {"ws://user@h/", nullptr, 0, nullptr, nullptr},
    {"ws://h/a b", nullptr, 0, nullptr, nullptr},
    {"ws://h/a\r\nX: y", nullptr, 0, nullptr, nullptr},
    {"ws://[::1/", nullptr, 0, nullptr, nullptr},
    {"ws://[::1]x/", nullptr, 0, nullptr, nullptr},
    {"ws://[evil.com]/", nullptr, 0, nullptr, nullptr},
    {"ws://a]b/", nullptr, 0, nullptr, nullptr},
    {"", nullptr, 0, nullptr, nullptr},
};

TEST(WebSocketUrl, TakesOnlyWsAddressesApart) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        const auto url = engine::parse_websocket_url(c.url);
        if (!c.host) {
            EXPECT_FALSE(url.has_value());
            continue;
        }
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->host_header(), c.host_header);
    }
}

} // namespace
