/*
 * Finds a request's handler by exact path, without the query; failing that, the fallback answers
 * if one is set.
 */
#include "devserver/web/http_routes.h"

#include "devserver/common/query_string.h"
#include "devserver/web/json_envelope.h"

namespace devserver {

// Adding a path again replaces its handler.
void HttpRoutes::add(std::string path, HttpHandler handler) { handlers_[std::move(path)] = std::move(handler); }

void HttpRoutes::set_fallback(HttpHandler handler) { fallback_ = std::move(handler); }

HttpResponse HttpRoutes::answer(const HttpRequest& request) const {
    const std::string_view path = split_target(request.target).path;
    const auto found = handlers_.find(path);
    if (found == handlers_.end()) {
        return fallback_ ? fallback_(request) : no_such_path(path);
    }
    return found->second(request);
}

} // namespace devserver
