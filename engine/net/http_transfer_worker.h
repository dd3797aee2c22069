#pragma once
// The HTTP client's worker thread: runs transfers concurrently and reports each finished one. It never touches a
// request's callback, so what a callback holds is only ever counted on the engine thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_request.h"

namespace engine {

struct HttpTransferJob {
    std::uint64_t id = 0;
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::vector<std::string> headers;
    bool follow_redirects = false;
    std::chrono::milliseconds connect_timeout{0};
    std::chrono::milliseconds transfer_timeout{0};
    std::size_t max_body_bytes = 0;
};

struct HttpTransferResult {
    std::uint64_t id = 0;
    bool succeeded = false;
    long code = 0;
    std::string error;
    std::string body;
};

class HttpTransferWorker {
public:
    /// Called on the worker thread, once per job that ran to its end (not for aborted ones).
    using Finished = std::function<void(HttpTransferResult result)>;

    /// Starts the worker thread.
    static std::unique_ptr<HttpTransferWorker> start(Finished finished);

    /// Stops and joins the worker thread, abandoning the transfers in progress.
    virtual ~HttpTransferWorker() = default;

    virtual void add(HttpTransferJob job) = 0;
    /// Abandons every job added before this call; jobs added after it run.
    virtual void abort_all() = 0;
};

} // namespace engine
