#include "devserver/web/config_service.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

namespace {

using devserver::HttpRequest;
using devserver::HttpResponse;

devserver::ScenarioVersions full_versions() { return {.bv = "101", .mv = "100", .av = "102", .lv = "4"}; }

HttpResponse get(const std::string& query, const devserver::ScenarioVersions& versions = full_versions(),
                 const std::vector<std::string>& sql = {}) {
    return devserver::answer_config_request({.method = "GET", .target = "/mobile/config.php?" + query}, versions, sql);
}

TEST(ConfigService, AnswersTheClientsQueryInAnyOrder) {
    for (const char* query : {"kindid=207&areaid=1&channel=1&version=101&keyword=WLQP",
                              "keyword=WLQP&version=101&channel=1&areaid=1&kindid=207",
                              "kindid=207&areaid=1&channel=1&version=101&keyword=%57LQP&extra=1"}) {
        const HttpResponse response = get(query, full_versions(), {"DELETE FROM notice2", "UPDATE config SET a=1"});
        EXPECT_EQ(response.status, 200) << query;
        EXPECT_EQ(response.body,
                  R"({"rescode":0,"resmsg":"","resdata":["create table if not exists updateurl(address text);",)"
                  R"("DELETE FROM notice2","UPDATE config SET a=1"],)"
                  R"("bv":"101","mv":"100","config":{"lv":"4","av":"102"}})")
            << query;
    }
}

TEST(ConfigService, LeavesOutVersionsTheScenarioLacks) {
    const HttpResponse response =
        get("kindid=207&areaid=1&channel=1&version=101&keyword=WLQP", devserver::ScenarioVersions{.bv = "100"});
    EXPECT_EQ(response.body,
              R"({"rescode":0,"resmsg":"","resdata":["create table if not exists updateurl(address text);"],)"
              R"("bv":"100","config":{}})");
}

TEST(ConfigService, RefusesAQueryThatIsNotTheClients) {
    const std::pair<const char*, const char*> cases[] = {
        {"areaid=1&channel=1&version=101&keyword=WLQP", "kindid"},
        {"kindid=103&areaid=1&channel=1&version=101&keyword=WLQP", "kindid"},
        {"kindid=207&areaid=2&channel=1&version=101&keyword=WLQP", "areaid"},
        {"kindid=207&areaid=1&channel=7&version=101&keyword=WLQP", "channel"},
        {"kindid=207&areaid=1&channel=1&version=101&keyword=wlqp", "keyword"},
        {"kindid=207&areaid=1&channel=1&version=1.01&keyword=WLQP", "version"},
        {"kindid=207&areaid=1&channel=1&keyword=WLQP", "version"},
        {"kindid=207&areaid=1&areaid=1&channel=1&version=101&keyword=WLQP", "areaid"},
        {"kindid=207&areaid=1&channel=1&version=101&keyword=%G1", "keyword"},
    };
    for (const auto& [query, parameter] : cases) {
        const HttpResponse response = get(query);
        EXPECT_EQ(response.status, 400) << query;
        rapidjson::Document body;
        body.Parse(response.body.c_str());
        ASSERT_TRUE(body.IsObject()) << response.body;
        EXPECT_EQ(body["rescode"].GetInt(), 400) << query;
        EXPECT_EQ(std::string(body["resmsg"].GetString()), std::string("参数错误：") + parameter) << query;
    }
}

TEST(ConfigService, RefusesAnotherMethod) {
    const HttpResponse response = devserver::answer_config_request(
        {.method = "POST", .target = "/mobile/config.php?kindid=207&areaid=1&channel=1&version=101&keyword=WLQP"},
        full_versions(),
        {});
    EXPECT_EQ(response.status, 405);
}

} // namespace
