// The devserver's notice route: the current notice (the highest id) for a request signed as the client signs
// it, and a refusal for anything else.
#include <gtest/gtest.h>

#include "devserver/web/api_lobby_routes.h"

namespace {

using devserver::HttpRequest;
using devserver::HttpResponse;
using devserver::ScenarioNotice;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
// Signed with kKey; the signature was computed independently (see the devserver's URL signature tests).
constexpr const char* kNoticeTarget =
    "/v2/game/notice?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP&app_key=7-839"
    "&_signature=D02D304F08896367258424007251A7B2";

HttpResponse ask(const std::vector<ScenarioNotice>& notices, const std::string& target = kNoticeTarget,
                 const std::string& method = "GET") {
    devserver::HttpRoutes routes;
    devserver::add_lobby_routes(routes, {kKey, notices});
    return routes.answer(HttpRequest{.method = method, .target = target});
}

} // namespace

TEST(NoticeRoute, HandsOutTheNoticeWithTheHighestId) {
    const HttpResponse response = ask({{2, 0, "维护", "周四停服", "2024-05-06"},
                                       {5, 3, "活动", "新春红包", "2024-05-01"},
                                       {4, 1, "旧", "x", "2024-04-01"}});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body,
              R"({"rescode":0,"resmsg":"","resdata":{"id":5,"type":3,"title":"活动","content":"新春红包"}})");
}

TEST(NoticeRoute, WithoutNoticesHandsOutIdZero) {
    EXPECT_EQ(ask({}).body, R"({"rescode":0,"resmsg":"","resdata":{"id":0,"type":0,"title":"","content":""}})");
}

TEST(NoticeRoute, RefusesWhatTheClientWouldNotSend) {
    const std::string unsigned_target = "/v2/game/notice?areaid=1&kindid=207&channel=1&version=101&keyword=WLQP";
    const std::string tampered = std::string(kNoticeTarget).replace(std::string(kNoticeTarget).find("207"), 3, "103");
    const std::string v1 = std::string(kNoticeTarget).replace(0, 3, "/v1");
    struct Case {
        std::string target, method;
        int status;
    } cases[] = {
        {kNoticeTarget, "POST", 405},
        {unsigned_target, "GET", 403},
        {tampered, "GET", 403},
        {v1, "GET", 404}, // the route is the v2 API's
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask({{1, 0, "t", "c", "d"}}, c.target, c.method).status, c.status) << c.target;
}
