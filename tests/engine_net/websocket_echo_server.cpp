/*
 * Runs a WebSocket server on a loopback port that echoes messages and obeys a few command texts,
 * so that tests can provoke closes, lost connections and fragmented replies. One thread runs all
 * the network work: the accept handler starts a session for each connection and queues the next
 * accept, and a session goes from handshake to read to answer and back to read. The state holds
 * what was seen, and its mutex guards that against the test thread. A session lives as long as a
 * pending operation holds it, and counts itself as ended when destroyed.
 */
#include "websocket_echo_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace net_test {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The most payload one frame of a "big:" reply carries.
constexpr size_t kFrameBytes = 1000;

} // namespace

// Repeats the alphabet, so 28 gives "a" to "z" and then "ab". Tests can build the same text to
// compare, and a lost or swapped piece is likely to show.
std::string big_message(size_t size) {
    std::string text(size, 'a');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

struct WebSocketEchoServer::State {
    // Declared before the io_context: sessions still queued in it count themselves out as it is destroyed.
    mutable std::mutex mutex;
    // Targets and hosts are added together, one of each per upgrade request, so equal indexes mean
    // the same connection.
    std::vector<std::string> received, targets, hosts;
    int ended = 0;
    net::io_context io;
    // Built on `io`, so it has to be declared after it and is destroyed before it.
    tcp::acceptor acceptor{io};
    std::thread thread;
};

namespace {

using State = WebSocketEchoServer::State;

// Each handler captures a shared pointer to the session. A path that starts no further operation
// therefore ends it: the last handler goes, the destructor runs and the socket closes.
class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    EchoSession(tcp::socket socket, State& state) : ws_(std::move(socket)), state_(state) {}
    ~EchoSession() {
        std::lock_guard lock(state_.mutex);
        ++state_.ended;
    }

    // Reads the upgrade request as plain HTTP first, so that its target and host can be recorded
    // before the handshake. It cannot be part of the constructor, because `shared_from_this` needs
    // an existing owner.
    void start() {
        beast::http::async_read(
            ws_.next_layer(), buffer_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
                if (!ec) self->accept();
            });
    }

private:
    void accept() {
        {
            std::lock_guard lock(state_.mutex);
            state_.targets.emplace_back(request_.target());
            state_.hosts.emplace_back(request_[beast::http::field::host]);
        }
        // Keeps Beast from splitting writes by itself, so each write in write_frame goes out as
        // exactly one frame.
        ws_.auto_fragment(false);
        ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->read_next();
        });
    }

    void read_next() {
        // `async_read` appends to the buffer, so the previous message has to be dropped first.
        buffer_.consume(buffer_.size());
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (!ec) self->answer();
        });
    }

    void answer() {
        // Kept in a member because an asynchronous write needs its bytes to stay alive until it
        // completes.
        text_ = beast::buffers_to_string(buffer_.data());
        {
            std::lock_guard lock(state_.mutex);
            state_.received.push_back(text_);
        }
        auto self = shared_from_this();
        if (text_ == "close") {
            // Performs the closing handshake with the normal code. No read follows, so the session
            // ends after it.
            ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {});
        } else if (text_ == "drop") {
            beast::error_code ignored;
            // Closes the TCP socket without a close frame, so the client sees the connection break
            // off.
            ws_.next_layer().close(ignored);
        } else if (text_.starts_with("big:")) {
            // "big:2500" asks for a message of 2500 bytes.
            text_ = big_message(std::stoul(text_.substr(4)));
            sent_ = 0;
            write_frame();
        } else {
            // Answers in the kind received, text for text and binary for binary.
            ws_.text(ws_.got_text());
            ws_.async_write(net::buffer(text_), [self](beast::error_code ec, size_t) {
                if (!ec) self->read_next();
            });
        }
    }

    // Sends one piece and, from its handler, the next. 2500 bytes go out as 1000, 1000 and 500,
    // with `last` true for the third alone; a size of 0 gives a single empty final frame.
    void write_frame() {
        const size_t size = std::min(kFrameBytes, text_.size() - sent_);
        const bool last = sent_ + size == text_.size();
        ws_.text(true);
        ws_.async_write_some(last,
                             net::buffer(text_.data() + sent_, size),
                             [self = shared_from_this(), size, last](beast::error_code ec, size_t) {
                                 if (ec) return;
                                 self->sent_ += size;
                                 if (last)
                                     self->read_next();
                                 else
                                     self->write_frame();
                             });
    }

    websocket::stream<tcp::socket> ws_;
    State& state_;
    beast::flat_buffer buffer_;
    beast::http::request<beast::http::string_body> request_;
    std::string text_;
    size_t sent_ = 0;
};

void accept_next(State& state) {
    state.acceptor.async_accept([&state](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        // Sends small frames without waiting to fill a packet. The overload with `ec` does not
        // throw, and a failure here is ignored.
        socket.set_option(tcp::no_delay(true), ec);
        std::make_shared<EchoSession>(std::move(socket), state)->start();
        // An accept serves one connection, so the next one must be queued each time.
        accept_next(state);
    });
}

} // namespace

WebSocketEchoServer::WebSocketEchoServer() : state_(std::make_shared<State>()) {
    const tcp::endpoint loopback(net::ip::make_address("127.0.0.1"), 0);
    state_->acceptor.open(loopback.protocol());
    state_->acceptor.bind(loopback);
    state_->acceptor.listen();
    // Queued before the thread starts, because `run()` returns at once when it has no work.
    accept_next(*state_);
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

WebSocketEchoServer::~WebSocketEchoServer() {
    // Handlers still waiting are not run; they are destroyed with the io_context, and their
    // sessions with them. The join makes sure that the thread no longer uses the state by then.
    state_->io.stop();
    state_->thread.join();
}

int WebSocketEchoServer::port() const { return state_->acceptor.local_endpoint().port(); }

std::string WebSocketEchoServer::url(const std::string& target) const {
    return "ws://127.0.0.1:" + std::to_string(port()) + target;
}

// Returns a copy made under the lock, as the network thread may add to the list at any time.
std::vector<std::string> WebSocketEchoServer::received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

std::vector<std::string> WebSocketEchoServer::targets() const {
    std::lock_guard lock(state_->mutex);
    return state_->targets;
}

std::vector<std::string> WebSocketEchoServer::hosts() const {
    std::lock_guard lock(state_->mutex);
    return state_->hosts;
}

// Counts destroyed sessions, including those whose handshake failed.
int WebSocketEchoServer::connections_ended() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
}

} // namespace net_test
