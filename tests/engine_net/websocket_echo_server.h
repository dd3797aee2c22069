#pragma once
// A loopback WebSocket server on its own thread that answers each text message:
//   "close"   - closes with a closing handshake
//   "drop"    - drops the TCP connection without one
//   "big:N"   - sends one message of N bytes ('a' to 'z', repeating) in frames of 1000 bytes
//   anything else is echoed.
#include <memory>
#include <string>
#include <vector>

namespace net_test {

class WebSocketEchoServer {
public:
    WebSocketEchoServer();
    ~WebSocketEchoServer();
    WebSocketEchoServer(const WebSocketEchoServer&) = delete;
    WebSocketEchoServer& operator=(const WebSocketEchoServer&) = delete;

    int port() const;
    std::string url(const std::string& target = "/") const;

    std::vector<std::string> received() const;
    /// The request target and Host header of each handshake, in order.
    std::vector<std::string> targets() const;
    std::vector<std::string> hosts() const;
    int connections_ended() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

/// The message "big:N" asks for.
std::string big_message(size_t size);

} // namespace net_test
