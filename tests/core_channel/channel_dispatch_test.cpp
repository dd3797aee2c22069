// What the channel does with each received message: one per tick in arrival order, offered to the listener of
// its command, never to a destroyed one; and a table of messages that must be logged and change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "channel_fixture.h"
#include "core/channel/web_socket.h"
#include "core/data/global_data.h"

namespace {

using channel_test::ChannelTest;
using channel_test::notifications;

/// Records what it is offered.
class recording_listener : public IWSCallBack {
public:
    void OnWSMessage(std::string cmd, rapidjson::Document& doc, rapidjson::Value& value) override {
        calls.push_back(cmd);
        whole = doc.IsObject() && doc.HasMember("cmd");
        value_is_object = value.IsObject();
        value_is_null = value.IsNull();
    }
    std::vector<std::string> calls;
    bool whole = false;
    bool value_is_object = false;
    bool value_is_null = false;
};

class ChannelDispatch : public ChannelTest {
protected:
    void SetUp() override {
        ChannelTest::SetUp();
        // Nothing from the devserver interleaves with what the tests hand over.
        while (g_the_web_socket.queued_messages() > 0) g_the_web_socket.update(0.0f);
    }
    void arrive(const std::string& text) { g_the_web_socket.on_message(g_the_web_socket.web_socket(), text); }
};

TEST_F(ChannelDispatch, ThreeMessagesOfOneTickAreHandledOnThreeTicksInArrivalOrder) {
    recording_listener listener;
    for (const char* cmd : {"a", "b", "c"}) g_the_web_socket.AddCallback(cmd, &listener);
    arrive(R"({"cmd":"a"})");
    arrive(R"({"cmd":"b"})");
    arrive(R"({"cmd":"c"})");
    std::vector<std::vector<std::string>> after_each_tick;
    for (int tick = 0; tick < 4; ++tick) {
        g_the_web_socket.update(0.01f);
        after_each_tick.push_back(listener.calls);
    }
    EXPECT_EQ(after_each_tick, (std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}));
    EXPECT_TRUE(listener.whole);
    EXPECT_TRUE(listener.value_is_null);
}

TEST_F(ChannelDispatch, AReloginThatArrivedJustBeforeTheCloseStillStopsTheReconnect) {
    arrive(R"({"cmd":"relogin"})");
    g_the_web_socket.web_socket()->close();
    ASSERT_TRUE(step_until([] { return !g_the_web_socket.ws_connected(); }));
    ASSERT_EQ(g_the_web_socket.queued_messages(), 1u);
    g_the_web_socket.update(5.0f);
    EXPECT_EQ(message_boxes(), std::vector<std::string>{kWsReloginQuestion});
    EXPECT_FALSE(g_the_web_socket.reconnect_allowed());
    EXPECT_FALSE(g_the_web_socket.ws_connected());
}

TEST_F(ChannelDispatch, BuiltInCommandsReachTheirListenerAfterwardsWithTheirObject) {
    recording_listener listener;
    g_the_web_socket.AddCallback("userdata", &listener);
    deliver(R"({"cmd":"userdata","userdata":{"gift":20,"ticket":1,"IsInGame":0}})");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"userdata"});
    EXPECT_TRUE(listener.value_is_object);
    EXPECT_EQ(g_the_global_data.get_self_gift(), 20);
}

TEST_F(ChannelDispatch, TheRegistryHoldsOneListenerPerCommandAndNeverCallsADestroyedOne) {
    recording_listener kept;
    auto doomed = std::make_unique<recording_listener>();
    g_the_web_socket.AddCallback("finfo", doomed.get());
    g_the_web_socket.AddCallback("reqsig", &kept);
    g_the_web_socket.DelCallback("reqsig", doomed.get());  // holds another listener: stays
    doomed.reset();
    deliver(R"({"cmd":"finfo"})");
    deliver(R"({"cmd":"reqsig"})");
    EXPECT_EQ(kept.calls, std::vector<std::string>{"reqsig"});

    g_the_web_socket.AddCallback("reqsig", nullptr);  // replaced by a null entry: reaches no one, logs nothing
    log_.clear();
    deliver(R"({"cmd":"reqsig"})");
    EXPECT_FALSE(log_.contains("no callback"));
    g_the_web_socket.DelCallback("reqsig", nullptr);
    deliver(R"({"cmd":"reqsig"})");
    EXPECT_TRUE(log_.contains("no callback"));
    EXPECT_EQ(kept.calls, std::vector<std::string>{"reqsig"});
}

TEST_F(ChannelDispatch, FamiliesRegisterTheirCommandsAndANullListenerSilencesThem) {
    recording_listener friends, market, rank, exchange;
    g_the_web_socket.SetWSFriendCallBack(&friends);
    g_the_web_socket.SetWSCallBack(&market);
    g_the_web_socket.SetWSRankCallBack(&rank);
    g_the_web_socket.SetWSMissionCallBack(&exchange);
    const std::vector<std::string> friend_commands = {"find4num", "findid", "add4num", "addid", "addreq", "opreq",
                                                      "delf", "flist", "finfo", "goodbad", "fchat", "fsound",
                                                      "fstat", "fnew", "reqchat", "finvite", "reqgamedata", "sendgift"};
    for (const std::string& cmd : friend_commands) deliver(R"({"cmd":")" + cmd + R"("})");
    for (const char* cmd : {"sellpm", "buypm", "pmhis", "pmlist"}) deliver(std::string(R"({"cmd":")") + cmd + R"("})");
    for (const char* cmd : {"rankgold", "rankweek", "rankaward", "getaward"})
        deliver(std::string(R"({"cmd":")") + cmd + R"("})");
    for (const char* cmd : {"dhconfig", "dhgift", "getaddr", "modaddr", "dhhis"})
        deliver(std::string(R"({"cmd":")") + cmd + R"("})");
    EXPECT_EQ(friends.calls, friend_commands);
    EXPECT_EQ(market.calls, (std::vector<std::string>{"sellpm", "buypm", "pmhis", "pmlist"}));
    EXPECT_EQ(rank.calls, (std::vector<std::string>{"rankgold", "rankweek", "rankaward", "getaward"}));
    EXPECT_EQ(exchange.calls, (std::vector<std::string>{"dhconfig", "dhgift", "getaddr", "modaddr", "dhhis"}));

    g_the_web_socket.SetWSFriendCallBack(nullptr);
    log_.clear();
    for (const std::string& cmd : friend_commands) deliver(R"({"cmd":")" + cmd + R"("})");
    EXPECT_EQ(friends.calls.size(), friend_commands.size());
    EXPECT_FALSE(log_.contains("no callback"));
}

/// Everything a message could change.
struct channel_state {
    int gift, ticket, diamond, position, delay, pay;
    int64_t gold;
    size_t bills, broadcasts, boxes;
    bool operator==(const channel_state&) const = default;
};

TEST_F(ChannelDispatch, MalformedOrHostileMessagesAreLoggedAndChangeNothing) {
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {R"({"cmd":"userdata")", "websocket json parse error"},
        {"\xff\xfe garbage", "websocket json parse error"},
        {"", "websocket json parse error"},
        {R"(["cmd","userdata"])", "websocket message without cmd"},
        {R"({"cmd":7,"userdata":{"gift":1,"ticket":1,"IsInGame":0}})", "websocket message without cmd"},
        {R"({"cmd":"userdata"})", "websocket malformed userdata"},
        {R"({"cmd":"userdata","userdata":{"gift":99,"ticket":"1","IsInGame":0}})", "websocket malformed userdata"},
        {R"({"cmd":"userdata","userdata":{"gift":99,"ticket":1}})", "websocket malformed userdata"},
        {R"({"cmd":"userdata","userdata":{"gift":99,"ticket":1,"IsInGame":-207001}})", "websocket malformed userdata"},
        {R"({"cmd":"userdata","userdata":{"gift":99,"ticket":1,"IsInGame":0,"diamond":1e3}})", "websocket malformed userdata"},
        {R"({"cmd":"notice","notice":{"gift":99,"gold":99,"ticket":1}})", "websocket malformed notice"},
        {R"({"cmd":"notice","notice":{"gift":99,"gold":"99999999999999999999","ticket":1}})", "websocket malformed notice"},
        {R"({"cmd":"notice","notice":null})", "websocket malformed notice"},
        {R"({"cmd":"heart","delay":"85"})", "websocket malformed heart"},
        {R"({"cmd":"heart","delay":-2})", "websocket malformed heart"},
        {R"({"cmd":"fgamehis","gamehis":"none"})", "websocket malformed fgamehis"},
        {R"({"cmd":"fgamehis","gamehis":[{"msec":1,"passwd":1,"logid":1,"kindid":207},{"msec":2,"passwd":[]}]})",
         "websocket malformed fgamehis"},
        {R"({"cmd":"flobbychat","rescode":"1","resmsg":"x"})", "websocket malformed flobbychat"},
        {R"({"cmd":"flobbychat","rescode":0,"chat":{"nick":"x","msg":"y"}})", "websocket malformed flobbychat"},
        {R"({"cmd":"flobbychat","rescode":0,"chat":[1]})", "websocket malformed flobbychat"},
    };
    recording_listener listener;
    for (const char* cmd : {"userdata", "notice", "heart", "fgamehis", "flobbychat"})
        g_the_web_socket.AddCallback(cmd, &listener);
    notifications seen({kMsgUpdateSelfGold, kMsgUpdateSelfGift, kMsgUpdateSelfTicket, kMsgUpdateSelfDiamond,
                        kMsgUpdateSelfPosition, kMsgUpdateBill, kMsgUpdateNewBroadcast});
    auto state = [&] {
        const class_global_data& g = g_the_global_data;
        return channel_state{g.get_self_gift(), g.get_self_ticket(), g.get_self_diamond(), g.get_self_position(),
                             g.delay, g.user_data.pay, g.get_self_gold(), g.bills.size(), g.broadcasts.size(),
                             message_boxes().size()};
    };
    const channel_state before = state();
    for (const Case& c : cases) {
        log_.clear();
        deliver(c.text);
        EXPECT_TRUE(log_.contains(c.logged)) << c.text;
        EXPECT_TRUE(state() == before) << c.text;
    }
    EXPECT_TRUE(listener.calls.empty());
    for (const char* name : {kMsgUpdateSelfGold, kMsgUpdateSelfGift, kMsgUpdateSelfTicket, kMsgUpdateSelfDiamond,
                             kMsgUpdateSelfPosition, kMsgUpdateBill, kMsgUpdateNewBroadcast})
        EXPECT_EQ(seen.count(name), 0) << name;
}

} // namespace
