// The devserver's answer to the client's open-round query: the rounds it knows, only to their players, and the
// scenario's game rounds read with their checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/data/account_store.h"
#include "devserver/data/face_store.h"
#include "devserver/data/game_rounds.h"
#include "devserver/data/scenario_reader.h"
#include "devserver/room/room_directory.h"
#include "devserver/ws/game_history_command.h"
#include "devserver/ws/ws_service.h"

#include "../devserver/fake_ws_peer.h"
#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace devserver;

using fake_peer = devserver_test::FakeWsPeer;

// Queries a WsService as one logged-in player and compares the exact JSON its fake peer receives;
// the later tests read game rounds from scenario text instead. SetUp builds on itself: accounts
// are seeded before the login, the history command is added before any query, and the peer's
// messages are cleared last, so a test sees only its own answers. Three rounds are stored: one
// finished, one open, and one without the logged-in player.
class GameHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.made());
        // open and seed return an optional error, so nullopt means success.
        ASSERT_EQ(accounts.open(dir.path() / "devserver.db"), std::nullopt);
        ASSERT_EQ(accounts.seed({{.id = 10001, .account = "wanglan", .password = "123456", .nickname = "望岚老王"},
                                 {.id = 10002, .account = "lanlan", .password = "654321", .nickname = "岚岚"},
                                 {.id = 10003, .account = "qiyou03", .password = "qiyou03", .nickname = "棋友小李"}}),
                  std::nullopt);
        rounds.add({.key = 1717000000,
                    .table_number = 123456,
                    .kind = 207,
                    .finished = true,
                    .players = {{10001, 30}, {10002, -10}, {10003, -20}}});
        // Open, so its answer carries only the key, as msec, and the table number, as passwd; the
        // zero scores are not sent.
        rounds.add({.key = 1717003600,
                    .table_number = 123456,
                    .kind = 103,
                    .finished = false,
                    .players = {{10001, 0}, {10002, 0}}});
        // Player 10001 is missing here on purpose: asking with the right key and table must still
        // give nothing.
        rounds.add({.key = 1717007200,
                    .table_number = 654321,
                    .kind = 207,
                    .finished = true,
                    .players = {{10002, 5}, {10003, -5}}});
        add_game_history_command(service, rounds, accounts);
        peer = std::make_shared<fake_peer>();
        service.opened(peer);
        // Ties the peer to player 10001, as whom the later queries are answered.
        say(R"({"cmd":"login","userid":10001,"passwd":"e10adc3949ba59abbe56e057f20f883e"})");
        peer->sent.clear();
    }
    // Delivers text as if the peer had sent it. The answer is in peer->sent when this returns, so
    // tests check without waiting.
    void say(const std::string& text) { service.received(peer, text, WsService::Clock::now()); }

    // First, because faces takes its path from it, and so destroyed last, after the account store
    // that has its database inside.
    testing_support::TempFolder dir{"game_history_"};
    AccountStore accounts;
    RoomDirectory rooms;
    FaceStore faces{dir.path() / "files"};
    WsService service{accounts, rooms, faces, [] { return std::string("http://files.test/"); }};
    GameRoundStore rounds;
    std::shared_ptr<fake_peer> peer;
};

// roundkeys and pwds pair up by position, and a round is found only if both match. 1717003600 with
// 123456 and 1717000000 with 123456 are answered; 1717000000 with 999999 has the right key but the
// wrong table.
TEST_F(GameHistoryTest, TheAskedRoundsOfThePlayerAreAnsweredInTheOrderAsked) {
    // The open round first, then the finished one; a round of another table, one the player sat out and an
    // unknown key are left out.
    say(R"({"cmd":"fgamehis","type":"friend","roundkeys":[1717003600,1717000000,1717000000,1717007200,5],)"
        R"("pwds":[123456,123456,999999,654321,5]})");
    ASSERT_EQ(peer->sent.size(), 1u);
    EXPECT_EQ(peer->sent[0],
              R"({"cmd":"fgamehis","gamehis":[{"msec":1717003600,"passwd":123456},)"
              R"({"msec":1717000000,"passwd":123456,"logid":1,"kindid":207,"account0":"望岚老王","score0":30,)"
              R"("account1":"岚岚","score1":-10,"account2":"棋友小李","score2":-20}]})");
}

TEST_F(GameHistoryTest, ARoundThatEndsReplacesItsOpenRecord) {
    rounds.add({.key = 1717003600,
                .table_number = 123456,
                .kind = 103,
                .finished = true,
                .players = {{10001, 12}, {10002, -12}}});
    // Key and table number together identify a round, so the second add overwrites the open record
    // and the count stays 3 instead of growing to 4.
    EXPECT_EQ(rounds.size(), 3u);
    say(R"({"cmd":"fgamehis","type":"friend","roundkeys":[1717003600],"pwds":[123456]})");
    ASSERT_EQ(peer->sent.size(), 1u);
    // logid is 2 because the round keeps its place as the second of the three; being finished last
    // does not move it to the end.
    EXPECT_EQ(peer->sent[0],
              R"({"cmd":"fgamehis","gamehis":[{"msec":1717003600,"passwd":123456,"logid":2,)"
              R"("kindid":103,"account0":"望岚老王","score0":12,"account1":"岚岚","score1":-12}]})");
}

// The bad queries are arrays of unequal length, a key given as a string, and no roundkeys at all.
// Two empty arrays are well formed and get an empty list, which is also the only message sent in
// the whole test.
TEST_F(GameHistoryTest, AMalformedQueryIsNotAnswered) {
    for (const char* text : {R"({"cmd":"fgamehis","roundkeys":[1717000000],"pwds":[]})",
                             R"({"cmd":"fgamehis","roundkeys":["1717000000"],"pwds":[123456]})",
                             R"({"cmd":"fgamehis","pwds":[123456]})"})
        say(text);
    EXPECT_TRUE(peer->sent.empty());
    say(R"({"cmd":"fgamehis","type":"friend","roundkeys":[],"pwds":[]})");
    EXPECT_EQ(peer->sent, std::vector<std::string>{R"({"cmd":"fgamehis","gamehis":[]})"});
}

// A fragment without the outer braces: each test opens the object before it and appends its own
// game_rounds member.
const char* kAccounts = R"("accounts":[{"id":10001,"account":"a1","password":"p","nickname":"甲"},)"
                        R"({"id":10002,"account":"a2","password":"p","nickname":"乙"}])";

// The first round leaves out kind and finished and gets 207 and true; the second gives both but
// leaves out the score, which becomes 0.
TEST(ScenarioGameRounds, AreReadWithTheirDefaults) {
    const std::string text =
        std::string("{") + kAccounts +
        R"(,"game_rounds":[{"key":1717000000,"table":123456,"players":[{"id":10001,"score":8},)"
        R"({"id":10002,"score":-8}]},{"key":1717000001,"table":123456,"kind":103,"finished":false,)"
        R"("players":[{"id":10002}]}]})";
    ScenarioOrError read = read_scenario_text(text, "rounds.json");
    // Has to stop the test on failure, since the scenario is dereferenced next.
    ASSERT_TRUE(read.scenario) << read.error;
    const auto& rounds = read.scenario->game_rounds;
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].kind, 207);
    EXPECT_TRUE(rounds[0].finished);
    ASSERT_EQ(rounds[0].players.size(), 2u);
    EXPECT_EQ(rounds[0].players[1].score, -8);
    EXPECT_EQ(rounds[1].kind, 103);
    EXPECT_FALSE(rounds[1].finished);
    EXPECT_EQ(rounds[1].players[0].score, 0);
}

// Each text breaks one rule, and the error must name the place by its path with indexes from 0.
// The repeated round is refused even though its players differ, unlike GameRoundStore::add, which
// replaces a round with the same key and table.
TEST(ScenarioGameRounds, AreRefusedWithTheKeyThatIsWrong) {
    struct Case {
        const char* rounds;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"key":1,"table":1,"players":[{"id":10009}]}])", "game_rounds[0].players[0].id: names no account"},
        {R"([{"key":1,"table":1,"players":[]}])", "game_rounds[0].players: must hold 1 to 4"},
        {R"([{"key":1,"table":1,"kind":104,"players":[{"id":10001}]}])", "game_rounds[0].kind"},
        {R"([{"key":1,"table":1,"finished":1,"players":[{"id":10001}]}])", "game_rounds[0].finished: must be true"},
        {R"([{"key":1,"table":1,"players":[{"id":10001}]},{"key":1,"table":1,"players":[{"id":10002}]}])",
         "game_rounds[1]: repeats the round 1 of table 1"},
        {R"([{"key":1,"table":1,"seat":2,"players":[{"id":10001}]}])", "game_rounds[0]"},
        {R"([{"table":1,"players":[{"id":10001}]}])", "game_rounds[0].key"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{") + kAccounts + R"(,"game_rounds":)" + c.rounds + "}";
        ScenarioOrError read = read_scenario_text(text, "rounds.json");
        EXPECT_FALSE(read.scenario) << c.rounds;
        // A partial match: where the table gives only a path, the wording after it is left open.
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    }
}

} // namespace
