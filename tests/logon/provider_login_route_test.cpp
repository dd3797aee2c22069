// The devserver's logon with an outside account, as the client signs it: which request gets which answer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "devserver/web/api_logon_routes.h"
#include "devserver/web/url_signature.h"

namespace {

// Signs logon requests the way a client would and checks the status and body the route table gives
// back. signed_target builds the query and its signature, the fixture registers the logon routes
// under the same key, and get hands the target straight to answer. The SMS outbox and the WeChat
// tokens belong to the fixture, so codes and users never carry over from one test to the next.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

/// The target the client sends: its placeholders, then its parameters in key order, the app key, the signature.
std::string signed_target(const std::map<std::string, std::string>& params, const std::string& key = kKey) {
    // The signature covers the placeholders as well as the caller's parameters, so both are
    // gathered here. The map sorts them by key, whereas the URL puts the placeholders first.
    std::map<std::string, std::string> all = params;
    const std::pair<const char*, const char*> placeholders[] = {
        {"areaid", "1"}, {"kindid", "207"}, {"channel", "1"}, {"version", "101"}, {"keyword", "WLQP"}, {"numid", "0"}};
    std::string target = "/v2/login/login?";
    for (const auto& [k, v] : placeholders) {
        target += std::string(k) + "=" + v + "&";
        // A parameter named like a placeholder would be overwritten here yet appear twice in the
        // URL, so callers must not pass one.
        all[k] = v;
    }
    // Values are written without percent-encoding; a value holding & or = would split the query
    // differently from what was signed.
    for (const auto& [k, v] : params) target += k + "=" + v + "&";
    return target + "app_key=7-839&_signature=" + devserver::url_signature("v2", "/login/login", "GET", key, all);
}

class ProviderLoginRoute : public testing::Test {
protected:
    void SetUp() override { devserver::add_logon_routes(routes, {kKey, sms, tokens}); }
    devserver::HttpResponse get(const std::string& target) { return routes.answer({"GET", target, "", ""}); }

    // Declared before routes, which is given both sms and tokens, so the routes are destroyed
    // first.
    devserver::SmsOutbox sms;
    devserver::ProviderTokens tokens{5};
    devserver::HttpRoutes routes;
};

TEST_F(ProviderLoginRoute, AnswersEachRequestWithItsEnvelope) {
    // Only this number gets a code, after the routes were registered, so they have to see the
    // fixture's own outbox. The wrong-code case runs after the successful logon and still expects
    // rescode 1, not 2: the number must stay known.
    sms.send("13800000001", "246810");
    const struct {
        const char* name;
        std::string target;
        int status;
        const char* body_part;
    } cases[] = {
        {"phone and its code",
         signed_target({{"ext[phone]", "13800000001"}, {"sdkid", "100"}, {"token", "246810"}}),
         200,
         R"("rescode":0,"resmsg":"","resdata":{"userid":"13800000001"})"},
        {"a wrong code",
         signed_target({{"ext[phone]", "13800000001"}, {"sdkid", "100"}, {"token", "111111"}}),
         200,
         R"("rescode":1,"resmsg":"验证码错误")"},
        {"no code sent",
         signed_target({{"ext[phone]", "13900000009"}, {"sdkid", "100"}, {"token", "111111"}}),
         200,
         R"("rescode":2,"resmsg":"请先获取验证码")"},
        {"no phone", signed_target({{"sdkid", "100"}, {"token", "111111"}}), 400, "参数错误：ext[phone]"},
        {"an empty WeChat code", signed_target({{"sdkid", "7"}, {"token", ""}}), 200, R"("rescode":3)"},
        {"another provider", signed_target({{"sdkid", "9"}, {"token", "x"}}), 400, "参数错误：sdkid"},
        {"another key",
         signed_target({{"sdkid", "7"}, {"token", "x"}}, "ffffffffffffffffffffffffffffffff"),
         403,
         "签名错误"},
    };
    for (const auto& c : cases) {
        devserver::HttpResponse r = get(c.target);
        // A refused logon is still status 200 with a nonzero rescode; 400 is for a missing or
        // unsupported parameter and 403 for the signature.
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.body.find(c.body_part), std::string::npos) << c.name << ": " << r.body;
    }
}

TEST_F(ProviderLoginRoute, TheSameWeChatCodeIsTheSameUserWithAFreshTokenEachTime) {
    devserver::HttpResponse first = get(signed_target({{"sdkid", "7"}, {"token", "wx-sample-code"}}));
    devserver::HttpResponse second = get(signed_target({{"sdkid", "7"}, {"token", "wx-sample-code"}}));
    ASSERT_EQ(first.status, 200);
    // A fixed window of 40 characters: 18 go to the key and the wx-user- prefix, the other 22 to
    // what follows. If the key is absent, substr throws and the test fails.
    auto user_of = [](const std::string& body) { return body.substr(body.find("\"userid\""), 40); };
    auto token_of = [](const std::string& body) { return body.substr(body.find("\"token\"")); };
    EXPECT_EQ(user_of(first.body), user_of(second.body));
    EXPECT_NE(token_of(first.body), token_of(second.body));
    EXPECT_NE(first.body.find("\"userid\":\"wx-user-"), std::string::npos) << first.body;
}

} // namespace
