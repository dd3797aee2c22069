/*
 * Runs the server side of one WebSocket connection. After the handshake a read loop passes text
 * messages to the service, a timer asks the service for hearts, and outgoing texts wait in a queue
 * written one at a time. A failed read is how a session learns that the connection is over, and it
 * then reports this to the service.
 */
#include "devserver/ws/websocket_session.h"

#include "devserver/common/log.h"
#include "devserver/common/loggable_text.h"
#include "devserver/ws/ws_service.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>

namespace devserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr std::size_t kLoggedTextBytes = 300;
constexpr std::size_t kMessageLimit = 1024 * 1024;

class WebSocketSession final : public WsPeer, public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(tcp::socket socket, std::string name, std::shared_ptr<WsService> service)
        : ws_(std::move(socket)),
          heart_timer_(ws_.get_executor()),
          close_timer_(ws_.get_executor()),
          name_(std::move(name)),
          service_(std::move(service)) {
        static std::atomic<unsigned> next_id{1};
        id_ = next_id++;
    }

    // Needs the object to be owned by a shared_ptr already, so it cannot be part of the
    // constructor: shared_from_this would throw there.
    void start() {
        // The WebSocket layer keeps its own time-outs; the stream's own would cut idle connections.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(beast::http::field::server, "wlqp-devserver"); }));
        // A longer message fails the read, which ends the connection through on_read.
        ws_.read_message_max(kMessageLimit);
        ws_.text(true);
        ws_.async_accept([self = shared_from_this()](const beast::error_code& error) { self->on_accept(error); });
    }

    unsigned id() const override { return id_; }

    void send(std::string text) override {
        // Posting keeps session code from running inside the caller, which may hold the service's
        // lock, and leaves the queue and flags to the executor's handlers. These have no lock, so
        // the executor must run them one at a time.
        asio::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
            if (self->closing_ || self->ended_) {
                return;
            }
            self->outgoing_.push_back(std::move(text));
            // A size of one means no write was under way. Of three quick sends the first starts
            // writing, and on_written takes up the other two.
            if (self->outgoing_.size() == 1) {
                self->write_next();
            }
        });
    }

    void close() override {
        asio::post(ws_.get_executor(), [self = shared_from_this()] {
            if (self->closing_ || self->ended_) {
                return;
            }
            // From here send drops new texts, but those already queued still go out before
            // close_now.
            self->closing_ = true;
            if (self->outgoing_.empty()) {
                self->close_now();
            }
        });
    }

    void close_after(std::chrono::steady_clock::duration delay) override {
        asio::post(ws_.get_executor(), [self = shared_from_this(), delay] {
            if (self->closing_ || self->ended_) {
                return;
            }
            // Texts are still accepted until the timer fires. A second call moves the deadline, as
            // the earlier wait is cancelled and its handler gets an error.
            self->close_timer_.expires_after(delay);
            self->close_timer_.async_wait([self](const beast::error_code& error) {
                if (!error) {
                    self->close();
                }
            });
        });
    }

private:
    void on_accept(const beast::error_code& error) {
        if (error) {
            log_line("%s: connection %u: handshake failed: %s", name_.c_str(), id_, error.message().c_str());
            return;
        }
        log_line("%s: connection %u open", name_.c_str(), id_);
        // Registered before the first heart and read, because the service ignores messages from an
        // unknown peer and answers its heart_due with false.
        service_->opened(shared_from_this());
        arm_heart();
        read_next();
    }

    void arm_heart() {
        heart_timer_.expires_after(service_->settings().heart_interval);
        heart_timer_.async_wait([self = shared_from_this()](const beast::error_code& error) {
            if (error || self->ended_ || self->closing_) {
                return;
            }
            if (!self->service_->heart_due(self, WsService::Clock::now())) {
                self->close();
                return;
            }
            self->arm_heart();
        });
    }

    void read_next() {
        ws_.async_read(buffer_, [self = shared_from_this()](const beast::error_code& error, std::size_t size) {
            self->on_read(error, size);
        });
    }

    void on_read(const beast::error_code& error, std::size_t size) {
        if (error) {
            log_line("%s: connection %u closed (%s)", name_.c_str(), id_, error.message().c_str());
            end();
            return;
        }
        const std::string text = beast::buffers_to_string(buffer_.data());
        // The buffer keeps its content between reads, so without this the next message would be
        // appended to this one.
        buffer_.consume(size);
        const std::string shown = ws_.got_text() ? loggable_json(text) : std::string();
        log_line("%s: connection %u received %zu bytes%s: %.*s",
                 name_.c_str(),
                 id_,
                 size,
                 ws_.got_text() ? "" : " (binary)",
                 static_cast<int>(std::min(shown.size(), kLoggedTextBytes)),
                 shown.c_str());
        if (ws_.got_text()) {
            service_->received(shared_from_this(), text, WsService::Clock::now());
        }
        read_next();
    }

    void write_next() {
        // The buffer refers to the queued string without copying it, so on_written pops the
        // element and not this method.
        ws_.async_write(
            asio::buffer(outgoing_.front()),
            [self = shared_from_this()](const beast::error_code& error, std::size_t) { self->on_written(error); });
    }

    void on_written(const beast::error_code& error) {
        if (error) {
            outgoing_.clear();
            return; // the read that is pending sees the connection go
        }
        outgoing_.pop_front();
        if (!outgoing_.empty()) {
            write_next();
        } else if (closing_) {
            close_now();
        }
    }

    void close_now() {
        // Reached with no write in progress. The pending read then completes with an error and
        // brings about end.
        ws_.async_close(websocket::close_code::normal, [self = shared_from_this()](const beast::error_code&) {});
    }

    void end() {
        if (ended_) {
            return;
        }
        ended_ = true;
        // Cancelled waits complete with an error and let go of their shared_ptr to the session.
        heart_timer_.cancel();
        close_timer_.cancel();
        outgoing_.clear();
        service_->closed(*this);
    }

    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer heart_timer_;
    asio::steady_timer close_timer_; ///< a close put off by `close_after`
    std::string name_;
    std::shared_ptr<WsService> service_;
    unsigned id_ = 0;
    beast::flat_buffer buffer_;
    std::deque<std::string> outgoing_;
    bool closing_ = false;
    bool ended_ = false;
};

} // namespace

void start_websocket_session(tcp::socket socket, std::string server_name, std::shared_ptr<WsService> service) {
    // The pointer is not kept here: pending handlers hold the session, which is destroyed when the
    // last of them is gone.
    std::make_shared<WebSocketSession>(std::move(socket), std::move(server_name), std::move(service))->start();
}

} // namespace devserver
