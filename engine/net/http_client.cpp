#include "engine/net/http_client.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/net/http_transfer_worker.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Finished transfers, handed from the worker thread to the engine thread.
struct Inbox {
    std::mutex mutex;
    std::deque<HttpTransferResult> ready;

    void put(HttpTransferResult result) {
        std::lock_guard lock(mutex);
        ready.push_back(std::move(result));
    }
    std::deque<HttpTransferResult> take() {
        std::lock_guard lock(mutex);
        return std::exchange(ready, {});
    }
};

// Stops the shared client's worker before the libraries it uses are torn down at exit. Being constructed after the
// client (which initialises libcurl and its TLS library), it is destroyed before their exit handlers run.
struct StopAtExit {
    HttpClient* client;
    ~StopAtExit() { client->shutdown(); }
};

} // namespace

// Engine-thread side: the requests waiting for their replies.
struct HttpClient::Delivery {
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::unordered_map<std::uint64_t, HttpRequest> pending;
    std::uint64_t next_id = 1;
    bool stopped = false;

    void deliver_ready() {
        for (HttpTransferResult& result : inbox->take()) {
            auto it = pending.find(result.id);
            if (it == pending.end()) continue; // cancelled
            HttpResponse response;
            response.request = std::move(it->second);
            pending.erase(it);
            response.succeeded = result.succeeded;
            response.code = result.code;
            response.error = std::move(result.error);
            response.body = std::move(result.body);
            // Taken out so that what it holds is released here, after the call, whatever the handler does.
            HttpResponseCallback callback = std::move(response.request.on_response);
            response.request.on_response = nullptr;
            if (callback) callback(&response);
        }
    }

    static void post_delivery(const std::weak_ptr<Delivery>& weak) {
        Director::instance().post([weak] {
            if (auto delivery = weak.lock()) delivery->deliver_ready();
        });
    }
};

HttpClient& HttpClient::getInstance() {
    static HttpClient* client = new HttpClient; // never destroyed: replies may still be posted during exit
    static StopAtExit stop{client};
    return *client;
}

HttpClient::HttpClient() : delivery_(std::make_shared<Delivery>()) {
    Director::instance(); // made on this (the engine) thread, before the worker posts to it
    std::weak_ptr<Delivery> weak = delivery_;
    worker_ = HttpTransferWorker::start([inbox = delivery_->inbox, weak](HttpTransferResult result) {
        inbox->put(std::move(result));
        Delivery::post_delivery(weak);
    });
}

HttpClient::~HttpClient() {
    cancel_all();
    worker_.reset();
}

void HttpClient::send(HttpRequest request) {
    const std::uint64_t id = delivery_->next_id++;
    HttpTransferJob job{.id = id,
                        .url = request.url,
                        .method = request.method,
                        .body = request.body,
                        .headers = request.headers,
                        .follow_redirects = request.follow_redirects,
                        .connect_timeout = connect_timeout_,
                        .transfer_timeout = transfer_timeout_,
                        .max_body_bytes = kMaxBodyBytes};
    delivery_->pending.emplace(id, std::move(request));
    if (delivery_->stopped || !worker_) {
        delivery_->inbox->put({.id = id, .error = "the HTTP client has stopped"});
        Delivery::post_delivery(delivery_);
        return;
    }
    worker_->add(std::move(job));
}

void HttpClient::cancel_all() {
    // Moved out first: releasing a callback may run a destructor that sends again.
    auto dropped = std::exchange(delivery_->pending, {});
    if (worker_) worker_->abort_all();
}

void HttpClient::set_timeouts(std::chrono::milliseconds connect, std::chrono::milliseconds transfer) {
    connect_timeout_ = connect;
    transfer_timeout_ = transfer;
}

std::size_t HttpClient::pending() const { return delivery_->pending.size(); }

void HttpClient::shutdown() {
    worker_.reset();
    delivery_->stopped = true;
}

} // namespace engine
