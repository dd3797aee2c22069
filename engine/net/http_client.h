#pragma once
// The engine's HTTP client: transfers run on one worker thread (many at once), and each reply is handed to its
// request's callback on the engine thread through Director::post.
//
// Contract:
//  - `send`, `cancel_all`, `set_timeouts` and the destructor are called on the engine thread.
//  - A request's callback, and what it holds, lives until the reply has been handled (or the request was
//    cancelled), and is released on the engine thread.
//  - Certificates and host names are verified for https; only http and https are spoken; redirects are followed
//    only when the request asks for it.
//  - A reply whose posted delivery was dropped (Director::reset) is handed over with the next reply instead.
#include <chrono>
#include <cstddef>
#include <memory>

#include "engine/net/http_request.h"

namespace engine {

class HttpTransferWorker;

class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTransferTimeout{30'000};

    /// The process's client. At exit its worker is stopped and joined; requests still pending then get no reply.
    static HttpClient& getInstance();

    HttpClient();
    /// Cancels whatever is pending and joins the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest request);

    /// Drops every pending request without calling it back and aborts their transfers.
    void cancel_all();

    /// Applies to requests sent from now on. The transfer timeout bounds the whole request, connection included.
    void set_timeouts(std::chrono::milliseconds connect, std::chrono::milliseconds transfer);
    std::chrono::milliseconds connect_timeout() const { return connect_timeout_; }
    std::chrono::milliseconds transfer_timeout() const { return transfer_timeout_; }

    /// Requests sent and not yet handed back.
    std::size_t pending() const;

    /// Stops and joins the worker; pending requests stay unanswered. Requests sent afterwards fail at once.
    void shutdown();

    /// Bodies beyond this size end the transfer as failed.
    static constexpr std::size_t kMaxBodyBytes = 64u << 20;

private:
    struct Delivery;
    std::shared_ptr<Delivery> delivery_;
    std::unique_ptr<HttpTransferWorker> worker_;
    std::chrono::milliseconds connect_timeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds transfer_timeout_ = kDefaultTransferTimeout;
};

} // namespace engine
