/*
 * Plays the server side of an HTTP exchange over real loopback sockets, so that tests control
 * every byte a client receives. The constructor opens the port and starts an accepting thread,
 * which gives each connection a thread of its own to read one request, ask the handler, wait if
 * the answer is held, write and close. Counters, recorded requests and open sockets are shared
 * between these threads and the test, under one mutex. Destruction first wakes whatever is
 * blocked, then joins the accepting thread, and last the connection threads.
 */
#include "raw_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace net_test {
namespace {

std::string lower(std::string text) {
    // Goes through unsigned char because `tolower` is undefined for negative values, which a plain
    // char above 127 may have.
    std::transform(
        text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* reason_of(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Whatever";
    }
}

// `send` may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a departed
// peer into an error return; otherwise SIGPIPE would end the test process. Such an error just
// stops the writing.
void write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Reads one request with a Content-Length body (or none); nullopt when the peer left first.
std::optional<ReceivedRequest> read_request(int fd) {
    std::string data;
    char chunk[4096];
    size_t header_end = std::string::npos;
    // The header may come in several pieces, so everything received so far is searched again after
    // each read.
    while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // Also reached when the destructor shuts the socket down, which is how a blocked reader
        // gets free.
        if (n <= 0) return std::nullopt;
        data.append(chunk, static_cast<size_t>(n));
    }
    ReceivedRequest request;
    const std::string head = data.substr(0, header_end);
    size_t line_end = head.find("\r\n");
    const std::string first = head.substr(0, line_end);
    // The target lies between the first and the last space. For "GET /x HTTP/1.1" these are at 3
    // and 6, so it starts at 4 and is 6 - 3 - 1 = 2 long.
    const size_t space1 = first.find(' '), space2 = first.rfind(' ');
    request.method = first.substr(0, space1);
    request.target = first.substr(space1 + 1, space2 - space1 - 1);
    // `line_end` stands at the break before the next header line. The last line has no break after
    // it, so the search gives npos and the loop ends once that line is stored.
    while (line_end != std::string::npos && line_end < head.size()) {
        const size_t start = line_end + 2;
        line_end = head.find("\r\n", start);
        const std::string line =
            head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        size_t value = colon + 1;
        while (value < line.size() && line[value] == ' ') ++value;
        request.headers.emplace_back(line.substr(0, colon), line.substr(value));
    }
    const std::string length = request.header("Content-Length");
    const size_t body_size = length == "(none)" ? 0 : std::stoul(length);
    // Skips the 4 bytes of the blank line. What was read beyond the header is already the start of
    // the body, so the loop below fetches just the rest.
    request.body = data.substr(header_end + 4);
    while (request.body.size() < body_size) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return std::nullopt;
        request.body.append(chunk, static_cast<size_t>(n));
    }
    return request;
}

} // namespace

// The first match wins. "(none)" tells an absent header from one with an empty value.
std::string ReceivedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(name)) return value;
    }
    return "(none)";
}

// Each line in `extra_headers` must bring its own line break, since the blank line that ends the
// header follows directly.
std::string http_reply(int code, const std::string& body, const std::string& extra_headers) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason_of(code) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra_headers + "\r\n" +
           body;
}

RawHttpServer::RawHttpServer(Handler handler, bool read_requests)
    : handler_(std::move(handler)), read_requests_(read_requests) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the system for a free one; `getsockname` then reads back which it
    // chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listen_fd_ < 0 || ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || ::listen(listen_fd_, 64) != 0) {
        // A constructor cannot use the fatal assertions, as they return a value. The failure is
        // recorded, and no thread is started.
        ADD_FAILURE() << "cannot listen on loopback";
        return;
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { accept_loop(); });
}

RawHttpServer::~RawHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Shuts down but does not close: this wakes a thread blocked in `recv`, while the
        // descriptor stays with the serving thread that will close it.
        for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    }
    released_.notify_all();
    ::shutdown(listen_fd_, SHUT_RDWR); // wakes the blocked accept
    // Must come before the threads are collected, because the accepting thread could still add
    // one. It is not joinable when the constructor failed.
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listen_fd_);
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but joined outside it, since each serving thread needs the
        // mutex to finish.
        threads.swap(threads_);
    }
    for (std::thread& t : threads) t.join();
}

std::string RawHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<ReceivedRequest> RawHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int RawHttpServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

int RawHttpServer::held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

int RawHttpServer::answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

void RawHttpServer::release() {
    {
        std::lock_guard lock(mutex_);
        // Stays set, so answers that ask to be held later go straight out. Setting it under the
        // lock keeps a thread about to wait from missing the wake-up.
        release_ = true;
    }
    released_.notify_all();
}

void RawHttpServer::accept_loop() {
    for (;;) {
        // Blocks without the lock, so tests and serving threads can go on meanwhile.
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard lock(mutex_);
        if (fd < 0 || stopping_) {
            // A connection that slipped in during shutdown gets no thread, so it has to be closed
            // here.
            if (fd >= 0) ::close(fd);
            return;
        }
        ++connections_;
        // Listed under the same lock that starts the thread, so the destructor finds every socket
        // being served.
        open_fds_.push_back(fd);
        threads_.emplace_back([this, fd] { serve(fd); });
    }
}

void RawHttpServer::serve(int fd) {
    std::optional<ReceivedRequest> request;
    if (read_requests_) request = read_request(fd);
    if (request) {
        // Runs without the lock and possibly on several threads at once, so a handler must not
        // change shared data unguarded.
        Answer answer = handler_(*request);
        {
            std::unique_lock lock(mutex_);
            // Recorded before the answer is written, so a test that has its reply also finds the
            // request.
            requests_.push_back(*request);
            if (answer.hold) {
                ++held_;
                // Waiting frees the mutex. The condition also covers a release that came earlier,
                // and a server being destroyed.
                released_.wait(lock, [&] { return release_ || stopping_; });
                --held_;
            }
        }
        write_all(fd, answer.bytes);
    }
    std::lock_guard lock(mutex_);
    // Removed and closed under one lock; otherwise the destructor could shut down a number that
    // the system has already given to another socket.
    std::erase(open_fds_, fd);
    ::close(fd);
    ++answered_;
}

} // namespace net_test
