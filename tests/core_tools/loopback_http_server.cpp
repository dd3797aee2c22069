/*
 * Serves canned replies over loopback from a background thread, one client at a time. The test's
 * thread adds routes and reads the recorded requests while the server thread uses both, so a mutex
 * guards them. Every wait is a short poll, which lets the destructor's stop flag end the thread
 * even when a client stays silent. The port that refuses connections uses the same socket helper
 * but never listens.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// The longest a single wait can delay noticing `m_stop`.
constexpr int kPollMs = 20;

// The port is left at 0, so the system picks a free one. Listening is left to the caller.
int bound_socket() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("socket");
    int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    return s;
}

int port_of(int s) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a departed client into
// an error instead of a signal that would end the test program.
bool send_all(int s, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t k = send(s, data, n, MSG_NOSIGNAL);
        if (k <= 0) return false;
        data += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

/// The value of a header in `head` (case-insensitive name), or "".
std::string header(const std::string& head, const char* name) {
    std::size_t n = std::strlen(name);
    // Starts at the first line break, which skips the request line. The colon check keeps a longer
    // name with the same beginning from matching.
    for (std::size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
        if (head.size() > at + 2 + n && strncasecmp(head.c_str() + at + 2, name, n) == 0 && head[at + 2 + n] == ':') {
            std::size_t from = at + 3 + n, end = head.find("\r\n", from);
            while (from < end && head[from] == ' ') ++from;
            return head.substr(from, end - from);
        }
    }
    return {};
}

} // namespace

loopback_http_server::loopback_http_server() {
    m_listen = bound_socket();
    listen(m_listen, 8);
    m_port = port_of(m_listen);
    // Started last, because the thread uses the listening socket at once.
    m_thread = std::thread([this] { serve(); });
}

loopback_http_server::~loopback_http_server() {
    // The order matters: the thread must have ended before the socket it polls is closed.
    m_stop = true;
    m_thread.join();
    close(m_listen);
}

void loopback_http_server::route(const std::string& path, reply r) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(r);
}

std::string loopback_http_server::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> loopback_http_server::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void loopback_http_server::serve() {
    while (!m_stop) {
        pollfd p{m_listen, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        int client = accept(m_listen, nullptr, nullptr);
        if (client < 0) continue;
        answer(client);
        close(client);
    }
}

void loopback_http_server::answer(int client) {
    std::string request;
    std::size_t head_end = std::string::npos;
    std::size_t wanted = 0;
    bool continued = false;
    char buffer[65536];
    while (!m_stop) {
        // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a Content-Length
        // of 5, reading stops at 109 bytes.
        if (head_end != std::string::npos && request.size() >= head_end + 4 + wanted) break;
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, kPollMs) <= 0) continue;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        // A client that leaves early gets no reply and its request is not recorded.
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
        if (head_end == std::string::npos && (head_end = request.find("\r\n\r\n")) != std::string::npos) {
            std::string head = request.substr(0, head_end);
            wanted = std::strtoul(header(head, "Content-Length").c_str(), nullptr, 10);
            // Such a client may hold back its body until it gets this interim reply.
            if (!continued && strcasecmp(header(head, "Expect").c_str(), "100-continue") == 0) {
                continued = send_all(client, "HTTP/1.1 100 Continue\r\n\r\n", 25);
            }
        }
    }
    if (head_end == std::string::npos) return;
    std::string line = request.substr(0, request.find("\r\n"));
    // "GET /a HTTP/1.1" gives 4 here and "/a" as the path; a query string would stay part of it.
    std::size_t path_from = line.find(' ') + 1;
    std::string path = line.substr(path_from, line.find(' ', path_from) - path_from);
    reply r;
    {
        std::lock_guard lock(m_mutex);
        // Recorded before the reply is sent, so a client that has its reply can find its request
        // in the list.
        m_requests.push_back(request);
        auto it = m_routes.find(path);
        if (it != m_routes.end()) {
            // Copied, so that a slow or stalled send does not hold the lock.
            r = it->second;
        } else {
            r.status = "404 Not Found";
            r.body = "no route";
        }
    }
    std::string head = "HTTP/1.1 " + r.status + "\r\nContent-Length: " + std::to_string(r.body.size()) +
                       "\r\nConnection: close\r\n" + r.headers + "\r\n";
    send_all(client, head.data(), head.size());
    if (r.stall_after < 0) {
        send_all(client, r.body.data(), r.body.size());
        return;
    }
    // The count must not exceed the body's size; 0 sends the headers alone.
    send_all(client, r.body.data(), static_cast<std::size_t>(r.stall_after));
    while (!m_stop) { // hold the connection open, silent, until the client leaves
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, kPollMs) > 0 && recv(client, buffer, sizeof buffer, 0) <= 0) return;
    }
}

// The port is read from the socket, so `m_socket` must stay declared before `m_port`. Keeping it
// bound reserves the port.
refusing_port::refusing_port() : m_socket(bound_socket()), m_port(port_of(m_socket)) {}
refusing_port::~refusing_port() { close(m_socket); }
