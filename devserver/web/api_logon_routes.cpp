/*
 * Answers the signed logon GET: the method and URL signature are checked first, then the
 * parameters are percent-decoded, then sdkid picks the phone or the WeChat branch. The phone
 * branch compares the token with the last code in the SMS outbox and leaves the outbox as it is;
 * the WeChat branch derives a user from the code and has ProviderTokens grant a token for it.
 * Malformed requests get an HTTP error status, refused credentials HTTP 200 with a non-zero
 * rescode.
 */
#include "devserver/web/api_logon_routes.h"

#include "devserver/common/client_checks.h"
#include "devserver/common/log.h"
#include "devserver/common/query_string.h"
#include "devserver/web/api_account_routes.h"
#include "devserver/web/json_envelope.h"
#include "devserver/web/url_signature.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace devserver {
namespace {

constexpr const char* kUserQuery = "{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}&{USERID}";
constexpr const char* kSdkMobile = "100";
constexpr const char* kSdkWeixin = "7";
constexpr std::size_t kMaxWeChatCode = 128;

// Refusals, in the API's envelope with HTTP 200 as a real server sends them.
constexpr int kRefusedCode = 1;
constexpr int kRefusedNoCode = 2;
constexpr int kRefusedWeChat = 3;

/// Success with a data object of text members.
HttpResponse success(const std::vector<std::pair<const char*, std::string>>& data) {
    return success_response([&](JsonWriter& writer) {
        for (const auto& [key, value] : data) {
            writer.Key(key);
            write_text(writer, value);
        }
    });
}

HttpResponse refused(int rescode, std::string_view resmsg) { return envelope_response(200, rescode, resmsg); }

HttpResponse bad_parameter(std::string_view name) {
    return envelope_response(400, 400, "参数错误：" + std::string(name));
}

HttpResponse provider_login(const HttpRequest& request, const LogonRouteServices& s) {
    if (request.method != "GET") return envelope_response(405, 405, "请求方法错误：" + request.method);
    const SignatureCheck check = check_signed_target(request.target, request.method, kUserQuery, s.signing_key);
    if (check.verdict != SignatureVerdict::valid) {
        log_line("http: %s refused: %s", kProviderLoginPath, verdict_text(check.verdict));
        return envelope_response(403, 403, std::string("签名错误：") + verdict_text(check.verdict));
    }
    std::map<std::string, std::string> params;
    for (const auto& [key, value] : check.params) {
        // Decoding comes after the signature check, which is given the raw target.
        std::optional<std::string> decoded = percent_decode(value);
        if (!decoded) return bad_parameter(key);
        params[key] = std::move(*decoded);
    }
    // operator[] makes an absent parameter an empty string, so a missing sdkid matches neither
    // branch and ends at the last bad_parameter.
    const std::string sdk = params["sdkid"];
    const std::string token = params["token"];
    if (sdk == kSdkMobile) {
        const std::string phone = params["ext[phone]"];
        if (!is_phone_number(phone)) return bad_parameter("ext[phone]");
        const std::optional<std::string> sent = s.sms.last_code(phone);
        if (!sent) return refused(kRefusedNoCode, "请先获取验证码");
        // The logon server takes the code once; here it is only compared.
        if (*sent != token) return refused(kRefusedCode, "验证码错误");
        log_line("http: phone logon of %s", phone.c_str());
        return success({{"userid", phone}});
    }
    if (sdk == kSdkWeixin) {
        // Checked before the token is turned into a user name and logged.
        if (!is_printable_text(token, kMaxWeChatCode)) return refused(kRefusedWeChat, "微信授权失败，请重试");
        const std::string user = wechat_user_of_code(token);
        log_line("http: WeChat logon of %s", user.c_str());
        return success({{"userid", user}, {"token", s.tokens.grant_wechat(user)}});
    }
    return bad_parameter("sdkid");
}

} // namespace

void add_logon_routes(HttpRoutes& routes, const LogonRouteServices& services) {
    // The lambda copies the services: it gets its own signing key, but the sms and tokens members
    // are references and still mean the caller's objects.
    routes.add(kProviderLoginPath,
               [services](const HttpRequest& request) { return provider_login(request, services); });
}

} // namespace devserver
