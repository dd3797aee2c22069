#include "core/data/api_get.h"

#include "core/data/global_data.h"
#include "engine/net/http_client.h"

void send_signed_get(const std::string& path, const std::map<std::string, std::string>& params,
                     engine::HttpResponseCallback on_reply) {
    engine::HttpRequest request;
    request.url = g_the_global_data.make_url(path, params, "GET", "v2");
    request.method = engine::HttpMethod::Get;
    request.on_response = std::move(on_reply);
    engine::HttpClient::getInstance().send(std::move(request));
}
