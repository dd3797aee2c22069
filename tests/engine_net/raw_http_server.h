#pragma once
// A loopback HTTP server on plain sockets, one thread per connection: it reads one request, records it, and
// writes whatever bytes the test's handler returns (well-formed or not), then closes the connection.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test {

struct ReceivedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The value of a header (name in any case), or "(none)".
    std::string header(const std::string& name) const;
};

struct Answer {
    std::string bytes; // written as they are
    bool hold = false; // wait for `release()` before writing
};

/// "HTTP/1.1 <code> <reason>" with the body's length, "Connection: close", the extra header lines, and the body.
std::string http_reply(int code, const std::string& body, const std::string& extra_headers = "");

class RawHttpServer {
public:
    using Handler = std::function<Answer(const ReceivedRequest&)>;

    /// With `read_requests` false every connection is closed as soon as it is accepted.
    explicit RawHttpServer(Handler handler, bool read_requests = true);
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& target) const;

    std::vector<ReceivedRequest> requests() const;
    int connections() const;
    int held() const;     // answers waiting for `release()`
    int answered() const; // connections done with (answered or closed)
    void release();

private:
    void accept_loop();
    void serve(int fd);

    Handler handler_;
    bool read_requests_;
    int listen_fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    bool stopping_ = false;
    std::vector<ReceivedRequest> requests_;
    std::vector<int> open_fds_;
    int connections_ = 0;
    int held_ = 0;
    int answered_ = 0;
    std::vector<std::thread> threads_; // guarded by mutex_
    std::thread acceptor_;
};

} // namespace net_test
