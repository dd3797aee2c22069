/*
 * Serves the lobby notice as a signed GET under /v2. The notice is chosen once, when the route is
 * added, and copied into the handler together with the signing key, so requests share no other
 * state; each one passes refusal_of before the reply is built.
 */
#include "devserver/web/api_lobby_routes.h"

#include "devserver/common/log.h"
#include "devserver/common/query_string.h"
#include "devserver/web/json_envelope.h"
#include "devserver/web/url_signature.h"

#include <algorithm>
#include <string_view>

namespace devserver {
namespace {

constexpr std::string_view kNoticePath = "/game/notice";
constexpr std::string_view kPlainQuery = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";

// Without a notice the reply keeps the same four fields, with 0 and empty text, and still counts
// as a success.
HttpResponse notice_reply(const std::optional<ScenarioNotice>& notice) {
    return success_response([&](JsonWriter& w) {
        w.Key("id");
        w.Int(notice ? notice->id : 0);
        w.Key("type");
        w.Int(notice ? notice->type : 0);
        w.Key("title");
        write_text(w, notice ? notice->title : std::string());
        w.Key("content");
        write_text(w, notice ? notice->content : std::string());
    });
}

/// Null when the request is what the client sends; otherwise the refusal to answer with.
std::optional<HttpResponse> refusal_of(const HttpRequest& request, const std::string& signing_key) {
    if (request.method != "GET") return envelope_response(405, 405, "请求方法错误：" + request.method);
    const SignatureCheck check = check_signed_target(request.target, "GET", kPlainQuery, signing_key);
    // Both have to hold: a valid signature on a target of another version is refused too.
    if (check.verdict == SignatureVerdict::valid && check.version == "v2") return std::nullopt;
    log_line(
        "http: %s refused: %s", std::string(split_target(request.target).path).c_str(), verdict_text(check.verdict));
    return envelope_response(403, 403, std::string("签名错误：") + verdict_text(check.verdict));
}

} // namespace

// Picks the highest id whatever the order of the list: 3, 7, 5 gives 7. Of equal ids the first in
// the list wins, and an empty list gives no notice.
std::optional<ScenarioNotice> current_notice(const std::vector<ScenarioNotice>& notices) {
    const auto newest = std::max_element(
        notices.begin(), notices.end(), [](const ScenarioNotice& a, const ScenarioNotice& b) { return a.id < b.id; });
    if (newest == notices.end()) return std::nullopt;
    return *newest;
}

void add_lobby_routes(HttpRoutes& routes, const LobbyRouteServices& services) {
    routes.add(std::string("/v2") + std::string(kNoticePath),
               [key = services.signing_key, notice = current_notice(services.notices)](const HttpRequest& request) {
                   if (std::optional<HttpResponse> refusal = refusal_of(request, key)) return *refusal;
                   log_line("http: notice %d handed out", notice ? notice->id : 0);
                   return notice_reply(notice);
               });
}

} // namespace devserver
