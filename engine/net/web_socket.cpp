#include "engine/net/web_socket.h"

#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/websocket_transport.h"
#include "engine/scene/director.h"

namespace engine {

const char* to_string(WebSocketError error) {
    switch (error) {
        case WebSocketError::InvalidUrl:
            return "invalid address";
        case WebSocketError::ConnectionFailure:
            return "connection failure";
        case WebSocketError::Timeout:
            return "timeout";
        case WebSocketError::ConnectionLost:
            return "connection lost";
    }
    return "unknown";
}

struct WebSocket::Event {
    enum class Kind { Opened, Message, Failed, Closed } kind;
    std::string text; // the message, or what went wrong
    WebSocketError error = WebSocketError::ConnectionLost;
};

WebSocket::WebSocket(WebSocketDelegate* delegate, Timeouts timeouts) : delegate_(delegate), timeouts_(timeouts) {
    if (delegate_) delegate_life_ = delegate_->life_;
    Director::instance(); // made on this (the engine) thread, before the connection's thread posts to it
}

WebSocket::~WebSocket() { transport_.reset(); }

bool WebSocket::open(const std::string& url) {
    if (opened_) {
        log("WebSocket: %s: already opened (for %s)", url.c_str(), url_.c_str());
        return false;
    }
    opened_ = true;
    url_ = url;
    state_ = State::Connecting;
    const std::optional<WebSocketUrl> parsed = parse_websocket_url(url);
    if (!parsed) {
        log("WebSocket: %s: not a ws:// address", url.c_str());
        post({.kind = Event::Kind::Failed, .error = WebSocketError::InvalidUrl});
        post({.kind = Event::Kind::Closed});
        return false;
    }
    using Kind = Event::Kind;
    transport_ = WebSocketTransport::start(
        *parsed,
        timeouts_,
        {.opened = [this] { post({.kind = Kind::Opened}); },
         .message = [this](std::string text) { post({.kind = Kind::Message, .text = std::move(text)}); },
         .failed = [this](
                       WebSocketError error,
                       std::string reason) { post({.kind = Kind::Failed, .text = std::move(reason), .error = error}); },
         .closed = [this] { post({.kind = Kind::Closed}); }});
    return true;
}

// Also called on the connection's thread, which the destructor joins before `life_` goes. The event reaches `this`
// on the engine thread only while the life token says it still exists.
void WebSocket::post(Event event) {
    Director::instance().post([self = this, life = std::weak_ptr<char>(life_), event = std::move(event)]() mutable {
        if (!life.expired()) self->handle(event);
    });
}

void WebSocket::handle(Event& event) {
    if (state_ == State::Closed) return;
    WebSocketDelegate* delegate = delegate_life_.expired() ? nullptr : delegate_;
    // The delegate is called last in each case: it may destroy this WebSocket.
    switch (event.kind) {
        case Event::Kind::Opened:
            if (state_ != State::Connecting) return;
            state_ = State::Open;
            if (delegate) delegate->on_open(this);
            return;
        case Event::Kind::Message:
            if (state_ != State::Open) return;
            if (delegate) delegate->on_message(this, event.text);
            return;
        case Event::Kind::Failed:
            if (!event.text.empty()) log("WebSocket: %s: %s", url_.c_str(), event.text.c_str());
            if (state_ == State::Closing) return; // the owner is closing: what breaks now is no news to it
            state_ = State::Closing;
            if (delegate) delegate->on_error(this, event.error);
            return;
        case Event::Kind::Closed:
            state_ = State::Closed;
            if (delegate) delegate->on_close(this);
            return;
    }
}

bool WebSocket::send(const std::string& text) {
    if (state_ != State::Open || !transport_) return false;
    transport_->send(text);
    return true;
}

void WebSocket::close() {
    if (state_ == State::Closed || state_ == State::Closing) return;
    state_ = State::Closing;
    if (transport_) transport_->close();
}

} // namespace engine
