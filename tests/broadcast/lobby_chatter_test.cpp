// The devserver's lobby broadcast: a player's line relayed to everybody, the sender too, with the speaker's face,
// rights and nickname; refusals to the sender only; and the system and bot lines of the chatter, on demand and on
// its timer.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devserver/data/account_store.h"
#include "devserver/data/face_store.h"
#include "devserver/room/room_directory.h"
#include "devserver/ws/lobby_chatter.h"
#include "devserver/ws/ws_service.h"

#include "../devserver/fake_ws_peer.h"
#include "../support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace devserver;

using fake_peer = devserver_test::FakeWsPeer;

// Digests of "123456" and "654321".
constexpr const char* kLoginOne = R"({"cmd":"login","userid":10001,"passwd":"e10adc3949ba59abbe56e057f20f883e"})";
// A login carries the MD5 of the password in lower-case hex, so these digests have to change
// together with the passwords seeded in SetUp.
constexpr const char* kLoginTwo = R"({"cmd":"login","userid":10002,"passwd":"c33367701511b4f6020ec61ded352059"})";

// Runs the real service on real stores in a temporary folder, with fake peers in place of
// connections. A peer collects what the service sends it in sent, so tests compare whole messages,
// their number and their order.
class LobbyBroadcast : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        faces = std::make_unique<FaceStore>(dir / "files");
        // The service is built from the account store before that store is opened. This works
        // because the accounts are needed only when a peer logs on, after SetUp.
        service = std::make_unique<WsService>(accounts, rooms, *faces, [] { return std::string("http://f/"); });
        // The store calls return an optional error text, so nullopt means success.
        ASSERT_EQ(accounts.open(dir / "devserver.db"), std::nullopt);
        ScenarioAccount one{
            .id = 10001, .account = "wanglan", .password = "123456", .nickname = "望岚老王", .face_id = 3};
        ScenarioAccount two{.id = 10002, .account = "lanlan", .password = "654321", .nickname = "岚岚", .face_id = 7};
        ScenarioAccount three{
            .id = 10003, .account = "qiyou03", .password = "111111", .nickname = "棋友小李", .face_id = 12};
        ASSERT_EQ(accounts.seed({one, two, three}), std::nullopt);
    }
    // Logs a peer on and throws away the answer, so sent then holds only what the test itself
    // causes. The id numbers the connection and has nothing to do with the user id, which comes
    // from the login message.
    std::shared_ptr<fake_peer> logged_on(unsigned id, const char* login) {
        auto peer = std::make_shared<fake_peer>(id);
        service->opened(peer);
        say(peer, login);
        peer->sent.clear(); // the userdata
        return peer;
    }
    // Hands the text to the service directly, as if it had just arrived on that peer's connection.
    void say(const std::shared_ptr<fake_peer>& peer, const std::string& text) {
        service->received(peer, text, WsService::Clock::now());
    }

    // The order of these members matters: dir refers to the folder's path, and the service is
    // built from the stores. Being last, it is destroyed before them.
    testing_support::TempFolder folder{"lobby_chatter_"};
    const fs::path& dir = folder.path();
    AccountStore accounts;
    RoomDirectory rooms;
    std::unique_ptr<FaceStore> faces;
    std::unique_ptr<WsService> service;
};

} // namespace

TEST_F(LobbyBroadcast, APlayersLineReachesEverybodyAndARefusalOnlyTheSender) {
    auto one = logged_on(1, kLoginOne);
    auto two = logged_on(2, kLoginTwo);
    auto stranger = std::make_shared<fake_peer>(3); // connected, never logged on
    service->opened(stranger);

    // The sender supplies only the words. User id, face 3 and nickname in the relay come from the
    // account seeded in SetUp.
    say(one, R"({"cmd":"flobbychat","type":"friend","chat":{"msg":"有人吗"}})");
    const std::string relayed =
        R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":10001,"faceid":3,"uright":268435456,"pay":0,"nick":"望岚老王","msg":"有人吗"}})";
    EXPECT_EQ(one->sent, std::vector<std::string>{relayed});
    EXPECT_EQ(two->sent, std::vector<std::string>{relayed});
    EXPECT_TRUE(stranger->sent.empty());

    struct Case {
        std::string msg, refusal;
    } const refused[] = {
        {"", R"({"cmd":"flobbychat","rescode":1,"resmsg":"内容不能为空"})"},
        {std::string(301, 'a'), R"({"cmd":"flobbychat","rescode":2,"resmsg":"内容太长"})"},
    };
    // The cases lie just outside the accepted lengths: 0 letters and 301, where 300 is still
    // taken.
    for (const Case& c : refused) {
        one->sent.clear();
        two->sent.clear();
        // The words are pasted into the JSON unescaped, so a case must not contain quotes or
        // backslashes.
        say(one, R"({"cmd":"flobbychat","type":"friend","chat":{"msg":")" + c.msg + "\"}}");
        EXPECT_EQ(one->sent, std::vector<std::string>{c.refusal});
        EXPECT_TRUE(two->sent.empty());
    }
    // Exactly at the limit is taken; a malformed line is only logged.
    one->sent.clear();
    say(one, R"({"cmd":"flobbychat","type":"friend","chat":{"msg":")" + std::string(300, 'a') + "\"}}");
    // This peer's list is still empty from the last refusal, so the count covers the line of 300
    // letters alone.
    EXPECT_EQ(two->sent.size(), 1u);
    one->sent.clear();
    say(one, R"({"cmd":"flobbychat","type":"friend","chat":{"msg":5}})");
    EXPECT_TRUE(one->sent.empty());
}

TEST_F(LobbyBroadcast, SystemAndBotLinesComeOnDemandFromPlayersWhoAreNotLoggedOn) {
    LobbyChatter chatter(*service, {10001, 10002, 10003});
    // The chatter returns nullopt when a line went out and a readable reason when it did not. Here
    // there is nobody to hear it.
    EXPECT_EQ(chatter.say_system(), "nobody is logged on to the WebSocket service");

    auto one = logged_on(1, kLoginOne);
    EXPECT_EQ(chatter.say_system(), std::nullopt);
    ASSERT_EQ(one->sent.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The words are left open because the chatter picks them itself.
    EXPECT_EQ(
        one->sent[0].rfind(
            R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":0,"faceid":0,"uright":0,"pay":0,"nick":"","msg":")",
            0),
        0u)
        << one->sent[0];

    // 10001 is logged on, so the bots are 10002 and 10003 by turns.
    one->sent.clear();
    // Three calls for two free bots: the third must come back to 10002, which shows that the turn
    // wraps around.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(chatter.say_bot(), std::nullopt);
    ASSERT_EQ(one->sent.size(), 3u);
    EXPECT_NE(one->sent[0].find(R"("userid":10002,"faceid":7,"uright":268435456,"pay":0,"nick":"岚岚")"),
              std::string::npos);
    EXPECT_NE(one->sent[1].find(R"("userid":10003,"faceid":12,"uright":268435456,"pay":0,"nick":"棋友小李")"),
              std::string::npos);
    EXPECT_NE(one->sent[2].find(R"("userid":10002)"), std::string::npos);

    one->sent.clear();
    // User id 0 speaks as the system, with empty nickname and face 0; another id speaks with its
    // account's data.
    EXPECT_EQ(chatter.say(0, "今晚八点停服"), std::nullopt);
    EXPECT_EQ(chatter.say(10003, "我来了"), std::nullopt);
    EXPECT_EQ(
        one->sent,
        (std::vector<std::string>{
            R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":0,"faceid":0,"uright":0,"pay":0,"nick":"","msg":"今晚八点停服"}})",
            R"({"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid":10003,"faceid":12,"uright":268435456,"pay":0,"nick":"棋友小李","msg":"我来了"}})"}));
    EXPECT_EQ(chatter.say(424242, "x"), "no account has the user id 424242");
    // The reason is the service's own refusal with a prefix, the same text a player gets for empty
    // words.
    EXPECT_EQ(chatter.say(0, ""), "the service refuses that line: 内容不能为空");
}

TEST_F(LobbyBroadcast, WithEveryPlayerLoggedOnNoBotIsFree) {
    // The last id has no account. It is not logged on either, yet it must not count as a free bot.
    LobbyChatter chatter(*service, {10001, 10002, 424242});
    auto one = logged_on(1, kLoginOne);
    auto two = logged_on(2, kLoginTwo);
    EXPECT_EQ(chatter.say_bot(), "no bot is free: every scenario player is logged on");
    EXPECT_TRUE(one->sent.empty());
}

TEST_F(LobbyBroadcast, TheTimerSendsASystemLineAndABotLineByTurns) {
    boost::asio::io_context io;
    LobbyChatter chatter(*service, {10002});
    // Logged on before the timer starts, because a system line with no listener would be refused.
    // The bot 10002 stays logged off, or it could not speak.
    auto one = logged_on(1, kLoginOne);
    chatter.start(io, std::chrono::milliseconds(1));
    // Each run_one waits for the timer's next expiry and runs its handler.
    ASSERT_EQ(io.run_one(), 1u);
    // The handler must have set the timer again, otherwise no work would be left and run_one would
    // return 0.
    ASSERT_EQ(io.run_one(), 1u);
    chatter.stop();
    ASSERT_EQ(one->sent.size(), 2u);
    EXPECT_NE(one->sent[0].find(R"("userid":0,)"), std::string::npos) << one->sent[0];
    EXPECT_NE(one->sent[1].find(R"("userid":10002,)"), std::string::npos) << one->sent[1];
}
