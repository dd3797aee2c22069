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

TEST(WsReaders, UserData) {
    auto read = [](const std::string& text) { return read_ws_user_data(parsed(text)); };
    std::optional<struct_ws_user_data> full =
        read(R"({"cmd":"userdata","userdata":{"gift":5,"ticket":2,"IsInGame":207001,"diamond":9,"pay":1}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->gift, 5);
    EXPECT_EQ(full->ticket, 2);
    EXPECT_EQ(full->position, 207001);
    EXPECT_EQ(full->diamond, 9);
    EXPECT_EQ(full->pay, 1);
    std::optional<struct_ws_user_data> bare = read(R"({"userdata":{"gift":0,"ticket":0,"IsInGame":0}})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->diamond);
    EXPECT_FALSE(bare->pay);
    for (const char* refused : {
             R"({"cmd":"userdata"})",
             R"({"userdata":[]})",
             R"({"userdata":{"ticket":0,"IsInGame":0}})",
             R"({"userdata":{"gift":"5","ticket":0,"IsInGame":0}})",
             R"({"userdata":{"gift":1.5,"ticket":0,"IsInGame":0}})",
             R"({"userdata":{"gift":4294967296,"ticket":0,"IsInGame":0}})",
             R"({"userdata":{"gift":0,"ticket":0,"IsInGame":-1}})",
             R"({"userdata":{"gift":0,"ticket":0,"IsInGame":0,"diamond":null}})",
             R"({"userdata":{"gift":0,"ticket":0,"IsInGame":0,"pay":"1"}})",
         })
        EXPECT_FALSE(read(refused)) << refused;
}

TEST(WsReaders, Notice) {
    auto read = [](const std::string& text) { return read_ws_notice(parsed(text)); };
    std::optional<struct_ws_notice> notice =
        read(R"({"notice":{"gift":1,"gold":"9223372036854775807","ticket":2,"diamond":3}})");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->gold, INT64_MAX);
    EXPECT_EQ(notice->diamond, 3);
    EXPECT_FALSE(notice->pay);
    EXPECT_EQ(read(R"({"notice":{"gift":1,"gold":"-5","ticket":2}})")->gold, -5);
    for (const char* refused : {
             R"({"notice":{"gift":1,"gold":5,"ticket":2}})",
             R"({"notice":{"gift":1,"gold":"","ticket":2}})",
             R"({"notice":{"gift":1,"gold":"12x","ticket":2}})",
             R"({"notice":{"gift":1,"gold":" 12","ticket":2}})",
             R"({"notice":{"gift":1,"gold":"9223372036854775808","ticket":2}})",
             R"({"notice":{"gold":"1","ticket":2}})",
             R"({"notice":"gift"})",
         })
        EXPECT_FALSE(read(refused)) << refused;
}

TEST(WsReaders, Heart) {
    EXPECT_EQ(read_ws_heart(parsed(R"({"cmd":"heart","delay":85})"))->delay, 85);
    EXPECT_FALSE(read_ws_heart(parsed(R"({"cmd":"heart"})"))->delay);
    for (const char* refused : {R"({"cmd":"heart","delay":-1})", R"({"cmd":"heart","delay":"85"})",
                                R"({"cmd":"heart","delay":8.5})"})
        EXPECT_FALSE(read_ws_heart(parsed(refused))) << refused;
}

TEST(WsReaders, GameHistory) {
    std::optional<std::vector<struct_ws_game_record>> records = read_ws_game_history(parsed(R"({"gamehis":[
        {"msec":1700000000,"passwd":123456,"logid":9,"kindid":207,"account0":"甲","score0":10,"account1":"乙",
         "score1":-10,"account2":null,"score2":0},
        {"msec":1700000500,"passwd":654321},
        {"passwd":1},
        {"msec":5}
    ]})"));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const struct_ws_game_record& finished = (*records)[0];
    EXPECT_TRUE(finished.finished);
    EXPECT_EQ(finished.bill.gametime, 1700000000);
    EXPECT_EQ(finished.bill.kindid, 207);
    EXPECT_EQ(finished.bill.passwd, 123456);
    EXPECT_EQ(finished.bill.nick0, "甲");
    EXPECT_EQ(finished.bill.score1, -10);
    EXPECT_EQ(finished.bill.nick2, "");
    EXPECT_EQ(finished.bill.nick3, "");
    EXPECT_EQ(finished.bill.score3, 0);
    EXPECT_FALSE((*records)[1].finished);
    EXPECT_EQ((*records)[1].table_number, 654321);
    EXPECT_TRUE(read_ws_game_history(parsed(R"({"gamehis":[]})"))->empty());
    for (const char* refused : {
             R"({"gamehis":{}})",
             R"({"cmd":"fgamehis"})",
             R"({"gamehis":[1]})",
             R"({"gamehis":[{"msec":"1","passwd":1}]})",
             R"({"gamehis":[{"msec":1,"passwd":1,"logid":1}]})",
             R"({"gamehis":[{"msec":1,"passwd":1,"logid":1,"kindid":207,"score0":"10"}]})",
             R"({"gamehis":[{"msec":1,"passwd":1,"logid":1,"kindid":207,"account0":5}]})",
             R"({"gamehis":[{"msec":1,"passwd":1},{"msec":2,"passwd":"x"}]})",
         })
        EXPECT_FALSE(read_ws_game_history(parsed(refused))) << refused;
}

TEST(WsReaders, LobbyChat) {
    std::optional<struct_ws_lobby_chat> line = read_ws_lobby_chat(parsed(
        R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":7,"faceid":2,"uright":16777216,"pay":1,"nick":"岚","msg":"好"}})"));
    ASSERT_TRUE(line && line->chat);
    EXPECT_EQ(line->chat->userid, 7);
    EXPECT_EQ(line->chat->faceid, 2);
    EXPECT_EQ(line->chat->uright, 0x1000000);
    EXPECT_EQ(line->chat->pay, 1);
    EXPECT_EQ(line->chat->nick, "岚");
    EXPECT_EQ(line->chat->msg, "好");
    std::optional<struct_ws_lobby_chat> system = read_ws_lobby_chat(parsed(R"({"chat":{"userid":0,"nick":null}})"));
    ASSERT_TRUE(system && system->chat);
    EXPECT_EQ(system->rescode, 0);
    EXPECT_EQ(system->chat->nick, "");
    EXPECT_EQ(system->chat->msg, "");
    std::optional<struct_ws_lobby_chat> refusal = read_ws_lobby_chat(parsed(R"({"rescode":3,"resmsg":"金币不足"})"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->rescode, 3);
    EXPECT_EQ(refusal->resmsg, "金币不足");
    EXPECT_FALSE(refusal->chat);
    for (const char* refused : {
             R"({"rescode":"0","chat":{"userid":1}})",
             R"({"chat":{"msg":"x"}})",
             R"({"chat":"x"})",
             R"({"chat":{"userid":1,"msg":3}})",
             R"({"chat":{"userid":1,"faceid":"2"}})",
             R"({"resmsg":5})",
         })
        EXPECT_FALSE(read_ws_lobby_chat(parsed(refused))) << refused;
}

TEST(WsReaders, FaceUrl) {
    std::optional<struct_ws_face_url> answer =
        read_ws_face_url(parsed(R"({"cmd":"req_faceurl","userid":10002,"faceurl":"http://h/FACE/207/10002_1.jpg"})"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->user_id, 10002);
    EXPECT_EQ(answer->address, "http://h/FACE/207/10002_1.jpg");
    EXPECT_FALSE(read_ws_face_url(parsed(R"({"cmd":"req_faceurl","userid":10002})"))->address);
    EXPECT_FALSE(read_ws_face_url(parsed(R"({"cmd":"req_faceurl","userid":10002,"faceurl":null})"))->address);
    EXPECT_FALSE(read_ws_face_url(parsed(R"({"cmd":"req_faceurl","faceurl":"http://h/1.jpg"})")));
    EXPECT_FALSE(read_ws_face_url(parsed(R"({"cmd":"req_faceurl","userid":1,"faceurl":7})")));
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
        struct_game_history_plan plan =
            plan_game_history({open_round(static_cast<int>(now - c.age), 111111)}, {}, now);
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
    struct_game_history_plan plan = plan_game_history(
        {open_round(300, 9), finished_game(300, 9), finished_game(100, 8), finished_game(200, 7), finished_game(200, 7)},
        {known}, 400);
    using step = struct_game_history_step;
    std::vector<std::pair<step::kind_t, std::string>> got;
    for (const step& s : plan.steps) got.emplace_back(s.kind, s.kind == step::add_bill ? std::to_string(s.bill.gametime) : s.key);
    EXPECT_EQ(got, (std::vector<std::pair<step::kind_t, std::string>>{{step::open_round, "300"},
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
