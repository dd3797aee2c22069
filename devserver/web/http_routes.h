#pragma once

// The devserver's HTTP servers hand every request to routes: the "http" server to the signed API (the
// api_*_routes), the configuration service and the file host; the "upload" server to the avatar upload service.

#include "devserver/web/http_message.h"

#include <map>
#include <string>

namespace devserver {

/// Hands each request to the handler of its path (the target up to '?'); any other path gets a 404 envelope.
class HttpRoutes {
public:
    void add(std::string path, HttpHandler handler);
    /// Answers every path that no handler names (the file host), instead of the 404 envelope.
    void set_fallback(HttpHandler handler);
    HttpResponse answer(const HttpRequest& request) const;

private:
    std::map<std::string, HttpHandler, std::less<>> handlers_;
    HttpHandler fallback_;
};

} // namespace devserver
