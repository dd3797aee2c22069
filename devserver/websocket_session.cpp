#include "devserver/websocket_session.h"

#include "devserver/log.h"

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <memory>

namespace devserver {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

constexpr std::size_t kLoggedTextBytes = 300;
constexpr std::size_t kMessageLimit = 1024 * 1024;

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(tcp::socket socket, std::string name) : ws_(std::move(socket)), name_(std::move(name)) {
        static std::atomic<unsigned> next_id{1};
        id_ = next_id++;
    }

    void start() {
        // The WebSocket layer keeps its own time-outs; the stream's own would cut idle connections.
        beast::get_lowest_layer(ws_).expires_never();
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& response) { response.set(beast::http::field::server, "wlqp-devserver"); }));
        ws_.read_message_max(kMessageLimit);
        ws_.async_accept([self = shared_from_this()](const beast::error_code& error) { self->on_accept(error); });
    }

private:
    void on_accept(const beast::error_code& error) {
        if (error) {
            log_line("%s: connection %u: handshake failed: %s", name_.c_str(), id_, error.message().c_str());
            return;
        }
        log_line("%s: connection %u open", name_.c_str(), id_);
        read_next();
    }

    void read_next() {
        ws_.async_read(buffer_, [self = shared_from_this()](const beast::error_code& error, std::size_t size) {
            self->on_read(error, size);
        });
    }

    void on_read(const beast::error_code& error, std::size_t size) {
        if (error) {
            log_line("%s: connection %u closed (%s)", name_.c_str(), id_, error.message().c_str());
            return;
        }
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(size);
        log_line("%s: connection %u received %zu bytes%s: %.*s", name_.c_str(), id_, size,
                 ws_.got_text() ? "" : " (binary)", static_cast<int>(std::min(text.size(), kLoggedTextBytes)),
                 ws_.got_text() ? text.c_str() : "");
        read_next();
    }

    websocket::stream<beast::tcp_stream> ws_;
    std::string name_;
    unsigned id_ = 0;
    beast::flat_buffer buffer_;
};

}  // namespace

void start_websocket_session(tcp::socket socket, std::string server_name) {
    std::make_shared<WebSocketSession>(std::move(socket), std::move(server_name))->start();
}

}  // namespace devserver
