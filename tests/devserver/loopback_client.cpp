#include "loopback_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace devserver_test {

LoopbackConnection::LoopbackConnection(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        connect_error_ = errno;
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        connect_error_ = errno;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

LoopbackConnection::~LoopbackConnection() { close_now(); }

void LoopbackConnection::close_now() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool LoopbackConnection::send_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool LoopbackConnection::read_some(Received& into, Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0 || fd_ < 0) {
        into.timed_out = fd_ >= 0;
        return false;
    }
    pollfd poll_fd{.fd = fd_, .events = POLLIN, .revents = 0};
    const int ready = ::poll(&poll_fd, 1, static_cast<int>(left));
    if (ready == 0) {
        into.timed_out = true;
        return false;
    }
    if (ready < 0) {
        return errno == EINTR;
    }
    char buffer[4096];
    const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
    if (count <= 0) {
        into.closed = true;
        return false;
    }
    into.bytes.append(buffer, static_cast<std::size_t>(count));
    return true;
}

LoopbackConnection::Received LoopbackConnection::read_at_least(std::size_t count, Clock::time_point until) {
    Received received;
    while (received.bytes.size() < count && read_some(received, until)) {}
    return received;
}

LoopbackConnection::Received LoopbackConnection::read_until_closed(Clock::time_point until) {
    Received received;
    while (read_some(received, until)) {}
    return received;
}

LoopbackConnection::Received LoopbackConnection::read_http_response(Clock::time_point until) {
    Received received;
    received.bytes = std::move(pending_);
    pending_.clear();
    std::size_t header_end;
    while ((header_end = received.bytes.find("\r\n\r\n")) == std::string::npos) {
        if (!read_some(received, until)) {
            return received;
        }
    }
    std::size_t length = 0;
    const std::string headers = received.bytes.substr(0, header_end);
    for (const char* name : {"Content-Length: ", "content-length: "}) {
        if (const std::size_t at = headers.find(name); at != std::string::npos) {
            length = std::strtoul(headers.c_str() + at + std::strlen(name), nullptr, 10);
        }
    }
    const std::size_t total = header_end + 4 + length;
    while (received.bytes.size() < total) {
        if (!read_some(received, until)) {
            return received;
        }
    }
    pending_ = received.bytes.substr(total);
    received.bytes.resize(total);
    return received;
}

LoopbackConnection::Received LoopbackConnection::read_websocket_frame(Clock::time_point until) {
    Received received;
    received.bytes = std::move(pending_);
    pending_.clear();
    // The frame's whole size once its head is in, else 0.
    const auto frame_size = [](const std::string& bytes) -> std::size_t {
        if (bytes.size() < 2) return 0;
        const auto byte = [&](std::size_t at) {
            return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]));
        };
        const std::size_t length = byte(1) & 0x7F;
        if (length < 126) return 2 + length;
        const std::size_t head = length == 126 ? 4 : 10;
        if (bytes.size() < head) return 0;
        std::size_t extended = 0;
        for (std::size_t at = 2; at < head; ++at) extended = extended << 8 | byte(at);
        return head + extended;
    };
    std::size_t size = 0;
    while ((size = frame_size(received.bytes)) == 0 || received.bytes.size() < size) {
        if (!read_some(received, until)) {
            return received;
        }
    }
    pending_ = received.bytes.substr(size);
    received.bytes.resize(size);
    return received;
}

HttpReply parse_http_reply(const std::string& raw) {
    HttpReply reply;
    reply.raw = raw;
    if (raw.rfind("HTTP/1.", 0) == 0 && raw.size() > 12) {
        reply.status = std::atoi(raw.c_str() + 9);
    }
    if (const std::size_t end = raw.find("\r\n\r\n"); end != std::string::npos) {
        reply.body = raw.substr(end + 4);
    }
    return reply;
}

HttpReply http_request(std::uint16_t port, std::string_view method, std::string_view target) {
    LoopbackConnection connection(port);
    if (!connection.connected()) {
        return {};
    }
    connection.send_all(std::string(method) + " " + std::string(target) +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    return parse_http_reply(connection.read_until_closed(deadline()).bytes);
}

bool open_websocket(LoopbackConnection& connection) {
    return connection.send_all(
               "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n") &&
           connection.read_http_response(deadline()).bytes.rfind("HTTP/1.1 101", 0) == 0;
}

std::string masked_text_frame(std::string_view text) {
    return std::string("\x81") + static_cast<char>(0x80 | text.size()) + std::string(4, '\0') + std::string(text);
}

} // namespace devserver_test
