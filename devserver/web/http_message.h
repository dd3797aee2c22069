#pragma once

#include <functional>
#include <string>

namespace devserver {

/// An HTTP request as the handlers see it, free of the server library's types.
struct HttpRequest {
    std::string method; ///< "GET", "POST", ...
    std::string target; ///< raw, as on the request line: path and query
    std::string content_type;
    std::string body;
};

struct HttpResponse {
    int status = 200;
    std::string content_type = "application/json; charset=utf-8";
    std::string body;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

} // namespace devserver
