#pragma once
// The engine's WebSocket client (plain ws://, text messages). The connection runs on a thread of its own; its
// events reach the delegate on the engine thread, in the order they happened.
//
// Contract:
//  - Engine thread only.
//  - Every `open` ends in exactly one `on_close`, whether the address was refused, the connection failed, the
//    peer closed or the owner called `close`; a failure calls `on_error` first. `on_open` comes at most once,
//    before any message.
//  - After the owner's `close`, nothing but that one `on_close` is reported (no messages, no errors).
//  - A destroyed delegate is never called. A destroyed WebSocket reports nothing more; a delegate may destroy
//    its WebSocket from inside any of its callbacks.
#include <chrono>
#include <memory>
#include <string>

namespace engine {

class WebSocket;
class WebSocketTransport;

enum class WebSocketError {
    InvalidUrl,        // not a ws:// address this client can reach
    ConnectionFailure, // the host could not be resolved or reached, or the handshake was refused
    Timeout,           // the connection, the handshake or the peer's answers took too long
    ConnectionLost,    // the open connection broke
};

const char* to_string(WebSocketError error);

/// Receives a WebSocket's events. It carries its own life token: once destroyed it is never called.
class WebSocketDelegate {
public:
    WebSocketDelegate() = default;
    WebSocketDelegate(const WebSocketDelegate&) {}
    WebSocketDelegate& operator=(const WebSocketDelegate&) { return *this; }
    virtual ~WebSocketDelegate() = default;

    virtual void on_open(WebSocket* /*socket*/) {}
    virtual void on_message(WebSocket* /*socket*/, const std::string& /*text*/) {}
    virtual void on_error(WebSocket* /*socket*/, WebSocketError /*error*/) {}
    virtual void on_close(WebSocket* /*socket*/) {}

private:
    friend class WebSocket;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

struct WebSocketTimeouts {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds handshake{10'000}; // the opening and the closing handshake
    /// A peer silent this long counts as lost; a ping goes out at half of it. Zero: never.
    std::chrono::milliseconds idle{30'000};
};

class WebSocket {
public:
    enum class State { Connecting, Open, Closing, Closed };

    using Timeouts = WebSocketTimeouts;

    explicit WebSocket(WebSocketDelegate* delegate, Timeouts timeouts = {});
    /// Drops the connection at once, without a closing handshake.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// Starts connecting. Each WebSocket opens once: a second call returns false and reports nothing. An address
    /// that is not ws:// returns false and reports `on_error(InvalidUrl)` and `on_close`.
    bool open(const std::string& url);
    /// Queues a text message; false unless the WebSocket is open.
    bool send(const std::string& text);
    /// Closes with a closing handshake (or stops connecting); `on_close` follows once. Without an `open` before,
    /// or once closed, it does nothing.
    void close();

    State state() const { return state_; }
    const std::string& url() const { return url_; }

    /// Handed from the connection's thread to the engine thread.
    struct Event;

private:
    void handle(Event& event);
    void post(Event event);

    WebSocketDelegate* delegate_;
    std::weak_ptr<char> delegate_life_;
    Timeouts timeouts_;
    State state_ = State::Closed;
    bool opened_ = false;
    std::string url_;
    std::unique_ptr<WebSocketTransport> transport_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

} // namespace engine
