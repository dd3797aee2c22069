#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace devserver_test {

using Clock = std::chrono::steady_clock;

/// Long enough never to pass on a working machine, short enough that a hang fails the test.
inline Clock::time_point deadline() { return Clock::now() + std::chrono::seconds(10); }

/// A plain blocking TCP connection to 127.0.0.1 whose reads wait at most until a deadline.
class LoopbackConnection {
public:
    explicit LoopbackConnection(std::uint16_t port);
    ~LoopbackConnection();
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    /// errno of a failed connect (ECONNREFUSED, ...).
    int connect_error() const { return connect_error_; }

    bool send_all(std::string_view bytes);
    void close_now();

    struct Received {
        std::string bytes;
        bool closed = false; ///< the peer closed (or reset) the connection
        bool timed_out = false;
    };
    /// Reads until at least `count` bytes came, the peer closed or the deadline passed.
    Received read_at_least(std::size_t count, Clock::time_point until);
    Received read_until_closed(Clock::time_point until);
    /// Reads one HTTP response whose length its Content-Length gives.
    Received read_http_response(Clock::time_point until);
    /// Reads one whole WebSocket frame of the server's (unmasked), its head included.
    Received read_websocket_frame(Clock::time_point until);

private:
    /// Appends what one read brings; false once the peer closed, failed or the deadline passed.
    bool read_some(Received& into, Clock::time_point until);

    int fd_ = -1;
    int connect_error_ = 0;
    std::string pending_; ///< bytes read beyond the last HTTP response
};

struct HttpReply {
    int status = 0; ///< 0 when no HTTP status line came
    std::string body;
    std::string raw;
};

HttpReply parse_http_reply(const std::string& raw);

/// One request on a connection of its own ("Connection: close").
HttpReply http_request(std::uint16_t port, std::string_view method, std::string_view target);

/// The WebSocket handshake with RFC 6455's example key; true once the server answered 101.
bool open_websocket(LoopbackConnection& connection);

/// One text frame as a client sends it, masked with an all-zero mask; the text is shorter than 126 bytes.
std::string masked_text_frame(std::string_view text);

} // namespace devserver_test
