/*
 * Runs one HTTP connection as a chain of asynchronous steps: read the header, answer
 * "100-continue" if asked, read the body, call the handler, send the response, then read the next
 * request or shut down. One operation is pending at a time, and each completion starts the next.
 * The pending operation's callback holds the session alive, so a step that starts nothing new ends
 * it.
 */
#include "devserver/web/http_session.h"

#include "devserver/common/log.h"
#include "devserver/common/loggable_text.h"
#include "devserver/web/json_envelope.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <exception>
#include <optional>

namespace devserver {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

constexpr auto kIdleTimeout = std::chrono::seconds(60);
// A larger body fails the read with an error of the HTTP category, which on_read answers with 400.
constexpr std::uint64_t kBodyLimit = 16 * 1024 * 1024; // room for an avatar upload
constexpr unsigned kHttp11 = 11;

// Compares categories, so each of Beast's HTTP errors counts. end_of_stream is one of them, which
// is why on_read tests for it first.
bool is_parse_error(const beast::error_code& error) {
    return error.category() == http::make_error_code(http::error::bad_method).category();
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, std::string name, std::shared_ptr<const HttpHandler> handler)
        : stream_(std::move(socket)), name_(std::move(name)), handler_(std::move(handler)) {}

    void start() { read_next(); }

private:
    void read_next() {
        // A parser serves one message, so each request gets a new one, and its body limit has to
        // be set again.
        parser_.emplace();
        parser_->body_limit(kBodyLimit);
        // Set once for the whole request: header, interim answer and body share these 60 seconds.
        stream_.expires_after(kIdleTimeout);
        http::async_read_header(
            stream_, buffer_, *parser_, [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                self->on_header(error);
            });
    }

    void on_header(const beast::error_code& error) {
        if (error) {
            on_read(error);
            return;
        }
        // libcurl asks before it sends a larger body (an upload) and would otherwise wait a second.
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            // A member, because the message must stay alive until the asynchronous write
            // completes.
            continue_ = http::response<http::empty_body>(http::status::continue_, parser_->get().version());
            http::async_write(
                stream_, continue_, [self = shared_from_this()](const beast::error_code& write_error, std::size_t) {
                    if (!write_error) {
                        self->read_body();
                    }
                });
            return;
        }
        read_body();
    }

    void read_body() {
        http::async_read(
            stream_, buffer_, *parser_, [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                self->on_read(error);
            });
    }

    void on_read(const beast::error_code& error) {
        if (error == http::error::end_of_stream) {
            shut_down();
            return;
        }
        if (is_parse_error(error)) {
            log_line("%s: refusing a request that does not parse: %s", name_.c_str(), error.message().c_str());
            // The connection closes after this answer, since the start of a next request can't be
            // found in the stream. No usable message exists, so the version is a constant.
            send(envelope_response(400, 400, "请求格式错误"), kHttp11, false);
            return;
        }
        if (error) {
            // Starts no new operation: the last reference goes and the socket closes with the
            // session.
            return; // the peer went away or stayed silent too long
        }
        http::request<http::string_body> message = parser_->release();
        HttpRequest request{.method = std::string(message.method_string()),
                            .target = std::string(message.target()),
                            .content_type = std::string(message[http::field::content_type]),
                            .body = std::move(message.body())};
        HttpResponse response;
        // An exception from the handler becomes a 500 for this request; the connection carries on.
        try {
            response = (*handler_)(request);
        } catch (const std::exception& failure) {
            log_line("%s: %s %s failed: %s",
                     name_.c_str(),
                     request.method.c_str(),
                     loggable_target(request.target).c_str(),
                     failure.what());
            response = envelope_response(500, 500, "服务器内部错误");
        }
        log_line("%s: %s %s -> %d",
                 name_.c_str(),
                 request.method.c_str(),
                 loggable_target(request.target).c_str(),
                 response.status);
        // The body was moved out above, but version and keep-alive come from the header fields,
        // which are untouched.
        send(std::move(response), message.version(), message.keep_alive());
    }

    void send(HttpResponse response, unsigned version, bool keep_alive) {
        // Clears the fields of the previous response on this connection.
        response_ = {};
        response_.version(version);
        response_.result(static_cast<unsigned>(response.status));
        response_.set(http::field::server, "wlqp-devserver");
        response_.set(http::field::content_type, response.content_type);
        // Must follow version(), because the Connection field it writes depends on the HTTP
        // version.
        response_.keep_alive(keep_alive);
        response_.body() = std::move(response.body);
        // Must follow the body, from whose size it sets Content-Length.
        response_.prepare_payload();
        stream_.expires_after(kIdleTimeout);
        http::async_write(
            stream_, response_, [self = shared_from_this(), keep_alive](const beast::error_code& error, std::size_t) {
                if (error) {
                    return;
                }
                if (keep_alive) {
                    self->read_next();
                } else {
                    self->shut_down();
                }
            });
    }

    void shut_down() {
        beast::error_code ignored;
        // Closes the sending side only; the socket itself closes when the session is destroyed.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    beast::tcp_stream stream_;
    std::string name_;
    std::shared_ptr<const HttpHandler> handler_;
    // Outlives the parser, since it may already hold the first bytes of the next request.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::empty_body> continue_;
    http::response<http::string_body> response_;
};

} // namespace

void start_http_session(tcp::socket socket, std::string server_name, std::shared_ptr<const HttpHandler> handler) {
    // start() calls shared_from_this(), which needs an owning shared_ptr, so reading can't begin
    // in the constructor.
    std::make_shared<HttpSession>(std::move(socket), std::move(server_name), std::move(handler))->start();
}

} // namespace devserver
