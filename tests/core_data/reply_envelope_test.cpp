#include <gtest/gtest.h>

#include "core/data/account_sync_replies.h"
#include "core/data/api_reply.h"
#include "core/data/reply_envelope.h"

namespace {

struct_http_reply body(const std::string& text) { return {true, 200, "", text}; }

struct envelope_case {
    const char* name;
    std::optional<struct_http_reply> reply;
    reply_failure failure;
    const char* report;
};

// A notice reader: "resdata" must hold an integer "count".
struct_reply_outcome read_notice(const std::optional<struct_http_reply>& reply, int* count) {
    return read_reply_envelope(reply ? &*reply : nullptr,
                               reply_texts_for("获取公告信息"),
                               [&](class_json_reader& data, class_json_reader&) { *count = data.integer("count"); });
}

TEST(ReplyEnvelope, FiveFailuresInOrder) {
    const envelope_case cases[] = {
        {"no response", std::nullopt, reply_failure::no_response, "获取公告信息失败..."},
        {"failed transfer",
         struct_http_reply{false, 502, "Bad Gateway", "{\"rescode\":0}"},
         reply_failure::transfer_failed,
         "获取公告信息失败...(502) Bad Gateway"},
        {"no status",
         struct_http_reply{false, 0, "Couldn't connect to server", ""},
         reply_failure::transfer_failed,
         "获取公告信息失败...(0) Couldn't connect to server"},
        {"not JSON", body("<html>500</html>"), reply_failure::not_json, "解析公告信息失败..."},
        {"empty body", body(""), reply_failure::not_json, "解析公告信息失败..."},
        {"refused", body(R"({"rescode":3,"resmsg":"没有权限","resdata":{}})"), reply_failure::refused, "没有权限(3) "},
        {"refused without resdata", body(R"({"rescode":-1,"resmsg":"busy"})"), reply_failure::refused, "busy(-1) "},
        {"rescode 0 without resdata",
         body(R"({"rescode":0,"resmsg":""})"),
         reply_failure::bad_fields,
         "解析公告信息时发生错误..."},
        {"rescode as text",
         body(R"({"rescode":"0","resmsg":"","resdata":{"count":1}})"),
         reply_failure::bad_fields,
         "解析公告信息时发生错误..."},
        {"no resmsg",
         body(R"({"rescode":0,"resdata":{"count":1}})"),
         reply_failure::bad_fields,
         "解析公告信息时发生错误..."},
        {"resdata a number",
         body(R"({"rescode":0,"resmsg":"","resdata":5})"),
         reply_failure::bad_fields,
         "解析公告信息时发生错误..."},
        {"member missing",
         body(R"({"rescode":0,"resmsg":"","resdata":{"cnt":1}})"),
         reply_failure::bad_fields,
         "解析公告信息时发生错误..."},
        {"member mistyped",
         body(R"({"rescode":0,"resmsg":"","resdata":{"count":"1"}})"),
         reply_failure::bad_fields,
         "解析公告信息时发生错误..."},
        {"an array", body("[0]"), reply_failure::bad_fields, "解析公告信息时发生错误..."},
        {"read whole", body(R"({"rescode":0,"resmsg":"","resdata":{"count":7}})"), reply_failure::none, ""},
    };
    for (const envelope_case& c : cases) {
        int count = -1;
        struct_reply_outcome outcome = read_notice(c.reply, &count);
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
        EXPECT_EQ(outcome.report, c.report) << c.name;
        if (c.failure == reply_failure::none) {
            EXPECT_EQ(count, 7);
        }
    }
}

TEST(ReplyEnvelope, RefusalCarriesTheTransfersErrorText) {
    struct_http_reply reply{true, 200, "partial", R"({"rescode":12,"resmsg":"余额不足"})"};
    struct_reply_outcome outcome = read_reply_envelope(&reply, reply_texts_for("创建订单"), nullptr);
    EXPECT_EQ(outcome.report, "余额不足(12) partial");
    EXPECT_EQ(outcome.rescode, 12);
    EXPECT_EQ(outcome.resmsg, "余额不足");
}

TEST(ReplyEnvelope, SubjectTextsDropOnlyALeadingFetch) {
    struct_reply_texts order = reply_texts_for("创建订单");
    EXPECT_EQ(order.no_response, "创建订单失败...");
    EXPECT_EQ(order.transfer_failed, "创建订单失败...(%d) %s");
    EXPECT_EQ(order.not_json, "解析创建订单失败...");
    EXPECT_EQ(order.bad_fields, "解析创建订单时发生错误...");
    struct_reply_texts code = reply_texts_for("获取验证码登录回馈");
    EXPECT_EQ(code.not_json, "解析验证码登录回馈失败...");
    EXPECT_EQ(code.bad_fields, "解析验证码登录回馈时发生错误...");
}

TEST(ReplyEnvelope, FormatInterpretsNothingButItsTwoSlots) {
    EXPECT_EQ(format_reply_text("同步头像失败（%d）%s", 404, "100%s %d"), "同步头像失败（404）100%s %d");
    EXPECT_EQ(format_reply_text("plain", 1, "x"), "plain");
}

TEST(ReplyEnvelope, EngineResponseIsReadTheSameWay) {
    engine::HttpResponse response;
    response.succeeded = false;
    response.code = 404;
    response.error = "HTTP 404";
    EXPECT_EQ(read_api_reply(&response, reply_texts_for("获取公告信息"), nullptr).report,
              "获取公告信息失败...(404) HTTP 404");
    EXPECT_EQ(read_api_reply(nullptr, reply_texts_for("获取公告信息"), nullptr).report, "获取公告信息失败...");
}

TEST(AccountSyncReplies, UserFaceHasItsOwnTexts) {
    struct_http_reply failed{false, 500, "Internal", ""};
    struct_http_reply garbage = body("oops");
    struct_http_reply refused = body(R"({"rescode":2,"resmsg":"头像不存在","resdata":{}})");
    struct_http_reply ok = body(R"({"rescode":0,"resmsg":"","resdata":{}})");
    EXPECT_EQ(read_user_face_reply(nullptr).report, "同步头像失败（0）");
    EXPECT_EQ(read_user_face_reply(&failed).report, "同步头像失败（500）Internal");
    EXPECT_EQ(read_user_face_reply(&garbage).report, "同步头像失败（解析错误）");
    EXPECT_EQ(read_user_face_reply(&refused).report, "头像不存在(2) ");
    EXPECT_TRUE(read_user_face_reply(&ok).ok());
}

TEST(AccountSyncReplies, BodyGoldOnlyWithRescodeOne) {
    struct case_t {
        const char* body;
        std::optional<int64_t> gold;
    };
    const case_t cases[] = {
        {R"({"rescode":1,"resmsg":"","resdata":{"bodygold":9000000000}})", 9000000000},
        {R"({"rescode":0,"resmsg":"","resdata":{"bodygold":5}})", std::nullopt},
        {R"({"rescode":1,"resmsg":"","resdata":{"bodygold":"5"}})", std::nullopt},
        {R"({"rescode":1,"resmsg":"","resdata":{}})", std::nullopt},
        {R"({"rescode":1,"resdata":{"bodygold":-7}})", -7}, // no "resmsg": only the code and the gold count
        {R"({"rescode":"1","resdata":{"bodygold":5}})", std::nullopt},
        {R"({"rescode":1,"resdata":[5]})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const case_t& c : cases) {
        struct_http_reply reply = body(c.body);
        EXPECT_EQ(read_user_gold_reply(&reply), c.gold) << c.body;
    }
    EXPECT_EQ(read_user_gold_reply(nullptr), std::nullopt);
}

} // namespace
