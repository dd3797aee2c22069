// The WebSocket connection on Boost.Beast: one io_context on one thread per connection, so every handler runs on
// that thread and the session needs no locks. Sends are queued, with one write in flight at a time.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <thread>
#include <utility>

#include "engine/net/websocket_transport.h"

namespace engine {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// Zero or a negative count means no limit: none() is Beast's value for a timeout that is switched
// off.
std::chrono::steady_clock::duration or_never(std::chrono::milliseconds ms) {
    return ms.count() > 0 ? std::chrono::steady_clock::duration(ms) : websocket::stream_base::none();
}

// Each completion starts the next step: resolve, connect, handshake, then a read loop beside the
// write queue. The handlers capture a shared_ptr to the session, which keeps it alive while an
// operation is pending. The three flags only turn from false to true.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(net::io_context& io, WebSocketUrl url, WebSocket::Timeouts timeouts, WebSocketTransportEvents events)
        : resolver_(io), ws_(io), url_(std::move(url)), timeouts_(timeouts), events_(std::move(events)) {}

    // Needs a shared_ptr that already owns the session, since shared_from_this() throws without
    // one; connecting can therefore not begin in the constructor.
    void start() {
        resolver_.async_resolve(url_.host,
                                std::to_string(url_.port),
                                [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type found) {
                                    self->on_resolve(ec, std::move(found));
                                });
    }

    void send(std::string text) {
        // Text sent before the handshake is done or after close() is dropped, not kept for later.
        if (!open_ || closing_ || finished_) return;
        queue_.push_back(std::move(text));
        // A size of 1 means the queue was empty and no write is in flight. Otherwise on_write()
        // reaches this text in its turn, as Beast allows one async_write at a time.
        if (queue_.size() == 1) write_front();
    }

    // What was sent before goes out first; the closing handshake follows the last write.
    void close() {
        if (finished_ || closing_) return;
        closing_ = true;
        if (!open_) {
            finish();
            return;
        }
        if (queue_.empty()) start_closing_handshake();
    }

private:
    void on_resolve(beast::error_code ec, tcp::resolver::results_type found) {
        if (ec) return fail(ec, "resolve", WebSocketError::ConnectionFailure);
        auto& stream = beast::get_lowest_layer(ws_);
        stream.expires_after(timeouts_.connect);
        stream.async_connect(found, [self = shared_from_this()](beast::error_code error, const tcp::endpoint&) {
            self->on_connect(error);
        });
    }

    void on_connect(beast::error_code ec) {
        if (ec) return fail(ec, "connect", WebSocketError::ConnectionFailure);
        auto& stream = beast::get_lowest_layer(ws_);
        beast::error_code ignored;
        stream.socket().set_option(tcp::no_delay(true), ignored);
        // From here the WebSocket layer keeps the time: the stream's own would cut an idle connection.
        stream.expires_never();
        websocket::stream_base::timeout limits{};
        limits.handshake_timeout = or_never(timeouts_.handshake);
        limits.idle_timeout = or_never(timeouts_.idle);
        // With pings on, a quiet but living peer answers within the idle time and stays connected;
        // one that no longer answers runs into the limit.
        limits.keep_alive_pings = timeouts_.idle.count() > 0;
        // Both options have to be in place before async_handshake(), which uses the handshake
        // limit and runs the decorator on its request.
        ws_.set_option(limits);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "wlqp"); }));
        ws_.async_handshake(url_.host_header(), url_.target, [self = shared_from_this()](beast::error_code error) {
            self->on_handshake(error);
        });
    }

    void on_handshake(beast::error_code ec) {
        if (ec) return fail(ec, "handshake", WebSocketError::ConnectionFailure);
        // BeastTransport posts its sends, so one made inside opened() runs after this handler and
        // finds open_ set.
        open_ = true;
        ws_.text(true);
        events_.opened();
        read_next();
    }

    void read_next() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
    }

    void on_read(beast::error_code ec) {
        if (ec == websocket::error::closed) return finish(); // the peer's closing handshake
        if (ec) return fail(ec, "read", WebSocketError::ConnectionLost);
        std::string text = beast::buffers_to_string(buffer_.data());
        // async_read appends to the buffer; without this the next message would begin with the
        // text of this one.
        buffer_.consume(buffer_.size());
        events_.message(std::move(text));
        read_next();
    }

    void write_front() {
        // net::buffer only points at the string, so it has to stay at the front until on_write();
        // push_back on a deque does not move it.
        ws_.async_write(net::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_write(ec); });
    }

    void on_write(beast::error_code ec) {
        if (ec) return fail(ec, "write", WebSocketError::ConnectionLost);
        queue_.pop_front();
        if (finished_) return;
        if (!queue_.empty()) {
            write_front();
        } else if (closing_) {
            start_closing_handshake();
        }
    }

    void start_closing_handshake() {
        // The pending read may see the peer's answer first and end the session through on_read();
        // finish() accepts either order.
        ws_.async_close(websocket::close_code::normal,
                        [self = shared_from_this()](beast::error_code) { self->finish(); });
    }

    // The one place where errors end the session. Errors of our own shutting down are expected and not reported.
    void fail(beast::error_code ec, const char* step, WebSocketError error) {
        if (finished_) return;
        if (closing_ || ec == net::error::operation_aborted) return finish();
        // A connect that runs out of time thus reports Timeout rather than ConnectionFailure, with
        // a reason starting "connect failed: ".
        if (ec == beast::error::timeout) error = WebSocketError::Timeout;
        events_.failed(error, std::string(step) + " failed: " + ec.message());
        finish();
    }

    void finish() {
        if (finished_) return;
        finished_ = true;
        resolver_.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        events_.closed();
    }

    tcp::resolver resolver_;
    websocket::stream<beast::tcp_stream> ws_;
    WebSocketUrl url_;
    WebSocket::Timeouts timeouts_;
    WebSocketTransportEvents events_;
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    bool open_ = false;
    bool closing_ = false;  // the owner asked to close
    bool finished_ = false; // `closed` has been reported
};

class BeastTransport final : public WebSocketTransport {
public:
    BeastTransport(const WebSocketUrl& url, const WebSocket::Timeouts& timeouts, WebSocketTransportEvents events)
        : session_(std::make_shared<Session>(io_, url, timeouts, std::move(events))) {
        // Started before the thread exists: run() returns at once when the io_context has no work.
        session_->start();
        thread_ = std::thread([this] { io_.run(); });
    }

    ~BeastTransport() override {
        // stop() lets a running handler end but starts no other. Because of the join, this
        // destructor must not run on the connection's own thread, so not inside an event.
        io_.stop();
        thread_.join();
        // The handlers still queued hold the session; the io_context destroys them after this, as it goes.
        session_.reset();
    }

    void send(std::string text) override {
        // The caller may be on another thread; queue_ and the flags are touched only when the
        // posted handler runs on the connection's thread.
        net::post(io_, [session = session_, text = std::move(text)]() mutable { session->send(std::move(text)); });
    }

    void close() override {
        net::post(io_, [session = session_] { session->close(); });
    }

private:
    // Declared first, so it is built before the session that takes it and destroyed last.
    net::io_context io_;
    std::shared_ptr<Session> session_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<WebSocketTransport> WebSocketTransport::start(const WebSocketUrl& url,
                                                              const WebSocket::Timeouts& timeouts,
                                                              WebSocketTransportEvents events) {
    // Events may arrive before the caller has stored the returned pointer.
    return std::make_unique<BeastTransport>(url, timeouts, std::move(events));
}

} // namespace engine
