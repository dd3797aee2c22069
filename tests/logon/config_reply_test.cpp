// The configuration reply: which failure is reported with which text, which one halts the logon, what a reply
// read whole changes, and that its statements run before the rest is read.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_folder.h"
#include "core/data/global_data.h"
#include "engine/scene/director.h"
#include "logon/config_reply.h"

namespace {

struct_http_reply ok_body(const std::string& body) { return {true, 200, "", body}; }

TEST(ConfigReply, EachFailureHasItsTextAndOnlyARefusalHaltsTheLogon) {
    using statements = std::vector<std::string>;
    struct {
        const char* name;
        std::optional<struct_http_reply> reply;
        const char* report;
        bool halts;
        statements kept; ///< the statements read before the failure: they run all the same
    } cases[] = {
        {"no response", std::nullopt, "获取配置数据失败(null)", false, {}},
        {"transfer", struct_http_reply{false, 502, "Bad Gateway", ""}, "获取配置数据失败(502) Bad Gateway", false, {}},
        {"not json", ok_body("<html>"), "获取配置数据失败(parse)", false, {}},
        {"refused", ok_body(R"({"rescode":3,"resmsg":"维护中","resdata":["a;"],"bv":"101"})"), "维护中(3) ", true, {}},
        {"no rescode", ok_body(R"({"resmsg":"","resdata":["a;"],"bv":"101"})"), "解析配置信息时发生错误...", false, {}},
        {"no resmsg", ok_body(R"({"rescode":0,"resdata":["a;"],"bv":"101"})"), "解析配置信息时发生错误...", false, {}},
        {"data an object",
         ok_body(R"({"rescode":0,"resmsg":"","resdata":{},"bv":"101"})"),
         "解析配置信息时发生错误...",
         false,
         {}},
        {"no data", ok_body(R"({"rescode":0,"resmsg":"","bv":"101"})"), "解析配置信息时发生错误...", false, {}},
        {"statement not text",
         ok_body(R"({"rescode":0,"resmsg":"","resdata":["a;",1,"c;"],"bv":"101"})"),
         "解析配置信息时发生错误...",
         false,
         {"a;"}},
        {"no bv",
         ok_body(R"({"rescode":0,"resmsg":"","resdata":["a;","b;"]})"),
         "解析配置信息时发生错误...",
         false,
         {"a;", "b;"}},
        {"no bv, no statement",
         ok_body(R"({"rescode":0,"resmsg":"","resdata":[]})"),
         "解析配置信息时发生错误...",
         false,
         {}},
        {"bv a number",
         ok_body(R"({"rescode":0,"resmsg":"","resdata":["a;"],"bv":101})"),
         "解析配置信息时发生错误...",
         false,
         {"a;"}},
        {"lv a number",
         ok_body(R"({"rescode":0,"resmsg":"","resdata":["a;"],"bv":"101","config":{"lv":3}})"),
         "解析配置信息时发生错误...",
         false,
         {"a;"}},
    };
    for (const auto& c : cases) {
        struct_config_outcome outcome = read_config_reply(c.reply ? &*c.reply : nullptr);
        EXPECT_FALSE(outcome.reply.ok()) << c.name;
        EXPECT_EQ(outcome.reply.report, c.report) << c.name;
        EXPECT_EQ(outcome.halts_logon(), c.halts) << c.name;
        EXPECT_EQ(outcome.config.statements, c.kept) << c.name;
        EXPECT_EQ(outcome.config.business_version, "") << c.name << ": no version of a failed reply is kept";
        EXPECT_FALSE(outcome.config.must_update) << c.name;
        EXPECT_FALSE(outcome.config.latest_version) << c.name;
        EXPECT_FALSE(outcome.config.latest_loading_version) << c.name;
    }
}

TEST(ConfigReply, AWholeReplyGivesStatementsAndVersions) {
    auto reply = ok_body(R"({"rescode":0,"resmsg":"","resdata":["a;","b;"],"bv":"100","mv":"102",
                             "config":{"lv":"3","av":"105"}})");
    struct_config_outcome outcome = read_config_reply(&reply);
    ASSERT_TRUE(outcome.reply.ok()) << outcome.reply.report;
    EXPECT_EQ(outcome.config.statements, (std::vector<std::string>{"a;", "b;"}));
    EXPECT_EQ(outcome.config.business_version, "100");
    EXPECT_EQ(outcome.config.must_update.value_or(""), "102");
    EXPECT_EQ(outcome.config.latest_loading_version.value_or(""), "3");
    EXPECT_EQ(outcome.config.latest_version.value_or(""), "105");

    auto bare = ok_body(R"({"rescode":0,"resmsg":"","resdata":[],"bv":"101","config":"none"})");
    outcome = read_config_reply(&bare);
    ASSERT_TRUE(outcome.reply.ok());
    EXPECT_FALSE(outcome.config.must_update);
    EXPECT_FALSE(outcome.config.latest_version);
}

class ConfigApply : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.made());
        engine::Director::instance().files().set_writable_path(folder_.path().string() + "/");
        g_the_global_data.database.close();
        g_the_global_data.init();
        g_the_global_data.update_required = 0;
        g_the_global_data.update_available = 0;
        g_the_global_data.latest_version_text.clear();
        g_the_global_data.latest_loading_version = "old";
        g_the_global_data.business_version_text.clear();
    }
    void TearDown() override { g_the_global_data.database.close(); }
    testing_support::TempFolder folder_{"logon_config_"};
};

TEST_F(ConfigApply, RunsTheStatementsInOrderAndStoresTheBusinessVersion) {
    struct_config_reply config;
    config.statements = {"create table if not exists updateurl(address text);",
                         "insert into updateurl(address) values('http://update.example/wlqp');"};
    config.business_version = "100";
    apply_config_reply(config);
    EXPECT_EQ(g_the_global_data.get_update_address(), "http://update.example/wlqp");
    EXPECT_EQ(g_the_global_data.get_config_value("business_version", ""), "100");
    EXPECT_EQ(g_the_global_data.get_business_version(), 100);
    EXPECT_EQ(g_the_global_data.update_required, 0);
    EXPECT_EQ(g_the_global_data.update_available, 0);
    EXPECT_EQ(g_the_global_data.latest_loading_version, "old") << "no config object leaves it";
}

TEST_F(ConfigApply, SetsTheUpdateFlagsOnlyForNewerVersions) {
    struct {
        const char *mv, *av;
        int required, available;
    } cases[] = {{"102", "102", 1, 1}, {"101", "101", 0, 0}, {nullptr, "103", 0, 1}, {"100", nullptr, 0, 0}};
    for (const auto& c : cases) {
        g_the_global_data.update_required = 0;
        g_the_global_data.update_available = 0;
        g_the_global_data.latest_version_text.clear();
        struct_config_reply config;
        config.business_version = "101";
        if (c.mv) config.must_update = c.mv;
        if (c.av) config.latest_version = c.av;
        apply_config_reply(config);
        EXPECT_EQ(g_the_global_data.update_required, c.required) << (c.mv ? c.mv : "-");
        EXPECT_EQ(g_the_global_data.update_available, c.available) << (c.av ? c.av : "-");
    }
}

TEST_F(ConfigApply, AReplyThatFailsAfterItsStatementsHasRunThemAndSetsNoVersion) {
    g_the_global_data.set_config_value("business_version", "99");
    g_the_global_data.business_version_text = "99";
    const struct_http_reply reply = ok_body(R"({"rescode":0,"resmsg":"","resdata":[
        "create table if not exists updateurl(address text);",
        "insert into updateurl(address) values('http://update.example/wlqp');"],"mv":"105"})");
    const struct_config_outcome outcome = read_config_reply(&reply);
    ASSERT_FALSE(outcome.reply.ok());
    EXPECT_EQ(outcome.reply.report, "解析配置信息时发生错误...");
    EXPECT_FALSE(outcome.halts_logon());
    apply_config_outcome(outcome);
    EXPECT_EQ(g_the_global_data.get_update_address(), "http://update.example/wlqp");
    EXPECT_EQ(g_the_global_data.get_config_value("business_version", ""), "99");
    EXPECT_EQ(g_the_global_data.business_version_text, "99");
    EXPECT_EQ(g_the_global_data.update_required, 0);
}

TEST_F(ConfigApply, ARefusedReplyRunsNothing) {
    const struct_http_reply reply = ok_body(R"({"rescode":3,"resmsg":"维护中","resdata":[
        "create table if not exists updateurl(address text);",
        "insert into updateurl(address) values('http://update.example/wlqp');"],"bv":"100"})");
    const struct_config_outcome outcome = read_config_reply(&reply);
    ASSERT_TRUE(outcome.halts_logon());
    apply_config_outcome(outcome);
    EXPECT_EQ(g_the_global_data.get_update_address(), "");
    EXPECT_EQ(g_the_global_data.get_config_value("business_version", ""), "");
}

TEST_F(ConfigApply, AWholeReplyRunsItsStatementsAndSetsItsVersions) {
    const struct_http_reply reply = ok_body(R"({"rescode":0,"resmsg":"","resdata":[
        "create table if not exists updateurl(address text);",
        "insert into updateurl(address) values('http://update.example/wlqp');"],"bv":"100","mv":"102"})");
    apply_config_outcome(read_config_reply(&reply));
    EXPECT_EQ(g_the_global_data.get_update_address(), "http://update.example/wlqp");
    EXPECT_EQ(g_the_global_data.get_config_value("business_version", ""), "100");
    EXPECT_EQ(g_the_global_data.update_required, 1);
}

} // namespace
