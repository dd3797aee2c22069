// The readers of the service's messages, the plan of a "fgamehis" answer and avatar file names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/channel/face_file_name.h"
#include "core/channel/game_history_plan.h"
#include "core/channel/ws_readers.h"
#include "core/data/json_reader.h"

namespace {

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    EXPECT_TRUE(parse_json(text, doc)) << text;
    return doc;
}

TEST(WsReaders, TextKinds) {
    struct Case {
        std::string text;
        ws_text_kind kind;
        const char* cmd;
    } cases[] = {
        {R"({"cmd":"heart"})", ws_text_kind::message, "heart"},
        {R"({"cmd":""})", ws_text_kind::message, ""},
        {R"({"cmd":"heart")", ws_text_kind::not_json, ""},
        {"", ws_text_kind::not_json, ""},
        {"Hello", ws_text_kind::not_json, ""},
        {R"({"cmd":1})", ws_text_kind::no_command, ""},
        {R"({"command":"heart"})", ws_text_kind::no_command, ""},
        {R"(["cmd","heart"])", ws_text_kind::no_command, ""},
        {R"("heart")", ws_text_kind::no_command, ""},
        {"null", ws_text_kind::no_command, ""},
        {std::string(100000, '['), ws_text_kind::not_json, ""},
    };
    for (const Case& c : cases) {
        rapidjson::Document doc;
        std::string cmd = "stale";
        EXPECT_EQ(read_ws_text(c.text, doc, cmd), c.kind) << c.text;
        EXPECT_EQ(cmd, c.cmd) << c.text;
    }
}

TEST(WsReaders, UserDataReadsMissingOrMistypedMembersAsZero) {
    struct Case {
        std::string text;
        int gift, ticket, position;
        std::optional<int> diamond, pay;
        ws_mistyped mistyped;
    } cases[] = {
        {R"({"cmd":"userdata","userdata":{"gift":5,"ticket":2,"IsInGame":207001,"diamond":9,"pay":1}})",
         5,
         2,
         207001,
         9,
         1,
         {}},
        {R"({"cmd":"userdata"})", 0, 0, 0, std::nullopt, std::nullopt, {}},
        {R"({"cmd":"userdata","userdata":{}})", 0, 0, 0, std::nullopt, std::nullopt, {}},
        {R"({"cmd":"userdata","userdata":null})", 0, 0, 0, std::nullopt, std::nullopt, {}},
        {R"({"cmd":"userdata","userdata":[]})", 0, 0, 0, std::nullopt, std::nullopt, {"userdata"}},
        {R"({"cmd":"userdata","userdata":{"gift":"5","ticket":1.5,"IsInGame":4294967296,"diamond":null,"pay":"1"}})",
         0,
         0,
         0,
         std::nullopt,
         std::nullopt,
         {"userdata.gift", "userdata.ticket", "userdata.IsInGame", "userdata.pay"}},
        {R"({"cmd":"userdata","userdata":{"gift":1,"ticket":1,"IsInGame":-207001}})",
         1,
         1,
         -207001,
         std::nullopt,
         std::nullopt,
         {}},
    };
    for (const Case& c : cases) {
        const struct_ws_user_data read = read_ws_user_data(parsed(c.text));
        EXPECT_EQ(read.gift, c.gift) << c.text;
        EXPECT_EQ(read.ticket, c.ticket) << c.text;
        EXPECT_EQ(read.position, c.position) << c.text;
        EXPECT_EQ(read.diamond, c.diamond) << c.text;
        EXPECT_EQ(read.pay, c.pay) << c.text;
        EXPECT_EQ(read.mistyped, c.mistyped) << c.text;
    }
}

TEST(WsReaders, NoticeReadsGoldAsDecimalTextAndAnythingElseAsZero) {
    struct Case {
        std::string text;
        int gift;
        int64_t gold;
        int ticket;
        std::optional<int> diamond;
        ws_mistyped mistyped;
    } cases[] = {
        {R"({"notice":{"gift":1,"gold":"9223372036854775807","ticket":2,"diamond":3}})", 1, INT64_MAX, 2, 3, {}},
        {R"({"notice":{"gift":1,"gold":"-5","ticket":2}})", 1, -5, 2, std::nullopt, {}},
        {R"({"cmd":"notice"})", 0, 0, 0, std::nullopt, {}},
        {R"({"notice":"gift"})", 0, 0, 0, std::nullopt, {"notice"}},
        {R"({"notice":{"gift":1,"gold":5,"ticket":2}})", 1, 0, 2, std::nullopt, {"notice.gold"}},
        {R"({"notice":{"gold":"","ticket":"2","diamond":1e3}})",
         0,
         0,
         0,
         std::nullopt,
         {"notice.gold", "notice.ticket", "notice.diamond"}},
        {R"({"notice":{"gold":"12x"}})", 0, 0, 0, std::nullopt, {"notice.gold"}},
        {R"({"notice":{"gold":" 12"}})", 0, 0, 0, std::nullopt, {"notice.gold"}},
        {R"({"notice":{"gold":"9223372036854775808"}})", 0, 0, 0, std::nullopt, {"notice.gold"}},
    };
    for (const Case& c : cases) {
        const struct_ws_notice read = read_ws_notice(parsed(c.text));
        EXPECT_EQ(read.gift, c.gift) << c.text;
        EXPECT_EQ(read.gold, c.gold) << c.text;
        EXPECT_EQ(read.ticket, c.ticket) << c.text;
        EXPECT_EQ(read.diamond, c.diamond) << c.text;
        EXPECT_FALSE(read.pay) << c.text;
        EXPECT_EQ(read.mistyped, c.mistyped) << c.text;
    }
}

TEST(WsReaders, HeartDelayIsOptionalAndAMistypedOneAbsent) {
    struct Case {
        const char* text;
        std::optional<int> delay;
        ws_mistyped mistyped;
    } cases[] = {
        {R"({"cmd":"heart","delay":85})", 85, {}},
        {R"({"cmd":"heart"})", std::nullopt, {}},
        {R"({"cmd":"heart","delay":-1})", -1, {}},
        {R"({"cmd":"heart","delay":"85"})", std::nullopt, {"delay"}},
        {R"({"cmd":"heart","delay":8.5})", std::nullopt, {"delay"}},
    };
    for (const Case& c : cases) {
        const struct_ws_heart read = read_ws_heart(parsed(c.text));
        EXPECT_EQ(read.delay, c.delay) << c.text;
        EXPECT_EQ(read.mistyped, c.mistyped) << c.text;
    }
}

TEST(WsReaders, GameHistoryDropsOnlyTheBadElements) {
    const struct_ws_game_history history = read_ws_game_history(parsed(R"({"gamehis":[
        {"msec":1700000000,"passwd":123456,"logid":9,"kindid":207,"account0":"甲","score0":10,"account1":"乙",
         "score1":-10,"account2":null,"score2":0},
        {"msec":1700000500,"passwd":654321},
        {"passwd":1},
        {"msec":5},
        7,
        {"msec":"6","passwd":6},
        {"msec":1700000900,"passwd":7,"logid":null,"kindid":"207","account0":5,"score0":"10"},
        {"msec":1700000950,"passwd":8,"logid":1}
    ]})"));
    ASSERT_EQ(history.records.size(), 4u);
    const struct_ws_game_record& finished = history.records[0];
    EXPECT_TRUE(finished.finished);
    EXPECT_EQ(finished.bill.gametime, 1700000000);
    EXPECT_EQ(finished.bill.kindid, 207);
    EXPECT_EQ(finished.bill.passwd, 123456);
    EXPECT_EQ(finished.bill.nick0, "甲");
    EXPECT_EQ(finished.bill.score1, -10);
    EXPECT_EQ(finished.bill.nick2, "");
    EXPECT_EQ(finished.bill.nick3, "");
    EXPECT_EQ(finished.bill.score3, 0);
    EXPECT_FALSE(history.records[1].finished);
    EXPECT_EQ(history.records[1].table_number, 654321);
    // A "logid" of any value marks a finished game; its mistyped members read as missing.
    const struct_ws_game_record& mistyped = history.records[2];
    EXPECT_TRUE(mistyped.finished);
    EXPECT_EQ(mistyped.bill.kindid, 0);
    EXPECT_EQ(mistyped.bill.nick0, "");
    EXPECT_EQ(mistyped.bill.score0, 0);
    const struct_ws_game_record& sparsest = history.records[3];
    EXPECT_TRUE(sparsest.finished);
    EXPECT_EQ(sparsest.bill.gametime, 1700000950);
    EXPECT_EQ(sparsest.bill.passwd, 8);
    EXPECT_EQ(sparsest.bill.kindid, 0);
    EXPECT_EQ(history.mistyped,
              (ws_mistyped{
                  "gamehis[4]", "gamehis[5].msec", "gamehis[6].kindid", "gamehis[6].account0", "gamehis[6].score0"}));

    for (const char* empty : {R"({"gamehis":[]})", R"({"cmd":"fgamehis"})", R"({"gamehis":null})"}) {
        EXPECT_TRUE(read_ws_game_history(parsed(empty)).records.empty()) << empty;
        EXPECT_TRUE(read_ws_game_history(parsed(empty)).mistyped.empty()) << empty;
    }
    const struct_ws_game_history not_a_list = read_ws_game_history(parsed(R"({"gamehis":{"msec":1,"passwd":1}})"));
    EXPECT_TRUE(not_a_list.records.empty());
    EXPECT_EQ(not_a_list.mistyped, ws_mistyped{"gamehis"});
}

TEST(WsReaders, MistypedNamesAreListedUpToEightForTheLog) {
    EXPECT_EQ(ws_mistyped_text({"notice.gold"}), "notice.gold of another type, read as empty or zero");
    ws_mistyped many;
    for (int i = 0; i < 1000; ++i) many.push_back("gamehis[" + std::to_string(i) + "]");
    EXPECT_EQ(ws_mistyped_text(many),
              "gamehis[0], gamehis[1], gamehis[2], gamehis[3], gamehis[4], gamehis[5], "
              "gamehis[6], gamehis[7], ... (1000 in all) of another type, read as empty or zero");
}

TEST(WsReaders, FaceUrlWithoutAUserIdIsUserZero) {
    struct Case {
        const char* text;
        int user_id;
        std::optional<std::string> address;
        ws_mistyped mistyped;
    } cases[] = {
        {R"({"cmd":"req_faceurl","userid":10002,"faceurl":"http://h/FACE/207/10002_1.jpg"})",
         10002,
         "http://h/FACE/207/10002_1.jpg",
         {}},
        {R"({"cmd":"req_faceurl","userid":10002})", 10002, std::nullopt, {}},
        {R"({"cmd":"req_faceurl","userid":10002,"faceurl":null})", 10002, std::nullopt, {}},
        {R"({"cmd":"req_faceurl","faceurl":"http://h/1.jpg"})", 0, "http://h/1.jpg", {}},
        {R"({"cmd":"req_faceurl","userid":"10002","faceurl":7})", 0, std::nullopt, {"userid", "faceurl"}},
    };
    for (const Case& c : cases) {
        const struct_ws_face_url read = read_ws_face_url(parsed(c.text));
        EXPECT_EQ(read.user_id, c.user_id) << c.text;
        EXPECT_EQ(read.address, c.address) << c.text;
        EXPECT_EQ(read.mistyped, c.mistyped) << c.text;
    }
}

struct_ws_game_record open_round(int key, int table) { return {.key = key, .table_number = table}; }

struct_ws_game_record finished_game(int key, int table) {
    struct_ws_game_record r{.key = key, .table_number = table, .finished = true};
    r.bill.gametime = key;
    r.bill.passwd = table;
    return r;
}

TEST(GameHistoryPlan, OpenRoundsAreKeptForTwelveHoursLessOneSecond) {
    const int64_t now = 1700050000;
    struct Case {
        int64_t age;
        bool open;
    } cases[] = {{43200, false}, {43199, true}, {0, true}, {-60, true}, {86400, false}};
    for (const Case& c : cases) {
        struct_game_history_plan plan = plan_game_history({open_round(static_cast<int>(now - c.age), 111111)}, {}, now);
        ASSERT_EQ(plan.steps.size(), c.open ? 1u : 0u) << c.age;
        if (c.open) {
            EXPECT_EQ(plan.steps[0].kind, struct_game_history_step::open_round);
            EXPECT_EQ(plan.steps[0].key, std::to_string(now - c.age));
            EXPECT_EQ(plan.steps[0].table_number, "111111");
        }
    }
    // A key far in the past cannot overflow the age.
    EXPECT_TRUE(plan_game_history({open_round(INT32_MIN, 1)}, {}, INT64_C(4000000000)).steps.empty());
}

TEST(GameHistoryPlan, FinishedGamesBecomeBillsOnceAndCloseTheirRoundsInOrder) {
    struct_bill_data known;
    known.gametime = 100;
    struct_game_history_plan plan = plan_game_history({open_round(300, 9),
                                                       finished_game(300, 9),
                                                       finished_game(100, 8),
                                                       finished_game(200, 7),
                                                       finished_game(200, 7)},
                                                      {known},
                                                      400);
    using step = struct_game_history_step;
    std::vector<std::pair<step::kind_t, std::string>> got;
    for (const step& s : plan.steps)
        got.emplace_back(s.kind, s.kind == step::add_bill ? std::to_string(s.bill.gametime) : s.key);
    EXPECT_EQ(got,
              (std::vector<std::pair<step::kind_t, std::string>>{{step::open_round, "300"},
                                                                 {step::add_bill, "300"},
                                                                 {step::close_round, "300"},
                                                                 {step::close_round, "100"},
                                                                 {step::add_bill, "200"},
                                                                 {step::close_round, "200"},
                                                                 {step::close_round, "200"}}));
}

TEST(FaceFileName, NamesAndUserIds) {
    struct Case {
        const char* address;
        std::optional<std::string> name;
        std::optional<int> user_id;
        bool safe;
    } cases[] = {
        {"http://h:1/FACE/207/10001_1.jpg", "10001_1.jpg", 10001, true},
        {"http://h/FACE/207/0010001.png", "0010001.png", 10001, true},
        {"10001_1.jpg", std::nullopt, std::nullopt, false},
        {"http://h/FACE/207/", "", std::nullopt, false},
        {"http://h/FACE/207/..", "..", std::nullopt, false},
        {"http://h/FACE/207/.10001", ".10001", std::nullopt, false},
        {"http://h/FACE/207/+10001.jpg", "+10001.jpg", std::nullopt, false},
        {"http://h/FACE/207/ 10001.jpg", " 10001.jpg", std::nullopt, false},
        {"http://h/FACE/207/99999999999_1.jpg", "99999999999_1.jpg", std::nullopt, true},
        {"http://h/x/10001_1.jpg?v=2", "10001_1.jpg?v=2", 10001, false},
        {"http://h/x/10001%2F..%2Fa", "10001%2F..%2Fa", 10001, false},
        {"http://h/x\\10001_1.jpg", "x\\10001_1.jpg", std::nullopt, false},
    };
    for (const Case& c : cases) {
        std::optional<std::string> name = face_file_name(c.address);
        EXPECT_EQ(name, c.name) << c.address;
        if (!name) continue;
        EXPECT_EQ(face_user_id(*name), c.user_id) << c.address;
        EXPECT_EQ(is_safe_face_file_name(*name), c.safe) << c.address;
    }
    EXPECT_FALSE(is_safe_face_file_name(std::string(129, 'a')));
    EXPECT_TRUE(is_safe_face_file_name(std::string(128, 'a')));
}

} // namespace
