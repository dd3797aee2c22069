#pragma once
// The signed GET of the API that every caller sends: the URL signed by the global data (v2), the reply handed on.
// What a reply means is read with read_api_reply (core/data/api_reply.h).
#include <map>
#include <string>

#include "engine/base/ref.h"
#include "engine/net/http_request.h"

/// Sends the GET of `path` (its placeholders filled, `params` added, the whole signed); `on_reply` gets the
/// response (null when there is none).
void send_signed_get(const std::string& path, const std::map<std::string, std::string>& params,
                     engine::HttpResponseCallback on_reply);

/// The same, with the reply going to `on_reply` of `owner` only if the owner is still alive then.
template <typename T>
void send_signed_get(T* owner, const std::string& path, const std::map<std::string, std::string>& params,
                     void (T::*on_reply)(engine::HttpResponse*)) {
    send_signed_get(path, params, [target = engine::WeakPtr<T>(owner), on_reply](engine::HttpResponse* response) {
        if (T* alive = target.get()) (alive->*on_reply)(response);
    });
}
