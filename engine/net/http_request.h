#pragma once
// One HTTP request and its reply, as the engine's HTTP client (engine/net/http_client.h) carries them.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpResponse;

/// Called on the engine thread with the reply. This client always passes one; handlers still read null as a
/// failure, so that they need no other path.
using HttpResponseCallback = std::function<void(HttpResponse* response)>;

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;                 // sent with POST, byte for byte
    std::vector<std::string> headers; // whole lines, "Name: value"
    std::string tag;                  // the caller's own; handed back in the reply
    bool follow_redirects = false;
    /// Whatever it holds stays alive until the reply has been handled or the request was cancelled, and is released
    /// on the engine thread. A target that must not be kept alive is held as a WeakPtr.
    HttpResponseCallback on_response;
};

struct HttpResponse {
    HttpRequest request; // as it was sent; its callback has been taken out to be called
    /// The transfer completed with a 2xx code. Anything else leaves `code` as received (0 when no status arrived)
    /// and, for a failed transfer, the reason in `error`.
    bool succeeded = false;
    long code = 0;
    std::string error; // empty when the transfer itself completed
    std::string body;  // the bytes received, also for a non-2xx code
};

} // namespace engine
