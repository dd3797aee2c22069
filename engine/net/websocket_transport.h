#pragma once
// The WebSocket's connection thread, apart from the engine side so that only its own source file includes Boost.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/web_socket.h"
#include "engine/net/websocket_url.h"

namespace engine {

/// Called on the connection's thread. `failed` comes at most once and is always followed by `closed`, which comes
/// exactly once; `opened` at most once, before any message.
struct WebSocketTransportEvents {
    std::function<void()> opened;
    std::function<void(std::string text)> message;
    std::function<void(WebSocketError error, std::string reason)> failed;
    std::function<void()> closed;
};

class WebSocketTransport {
public:
    /// Starts the connection's thread and begins connecting.
    static std::unique_ptr<WebSocketTransport> start(const WebSocketUrl& url, const WebSocket::Timeouts& timeouts,
                                                     WebSocketTransportEvents events);

    /// Stops and joins the connection's thread, dropping the connection; no event follows.
    virtual ~WebSocketTransport() = default;

    /// Queued; sent in order, one write at a time. Ignored unless open.
    virtual void send(std::string text) = 0;
    /// Closing handshake when open, or stop connecting; `closed` follows.
    virtual void close() = 0;
};

} // namespace engine
