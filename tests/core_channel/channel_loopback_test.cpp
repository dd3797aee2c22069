// The WebSocket channel against the devserver over loopback: the login, the heartbeat, the counters, the
// position report, relogin and reconnecting, the lobby broadcast and the open rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "channel_fixture.h"
#include "core/channel/web_socket.h"
#include "core/data/broadcast_data.h"
#include "core/data/global_data.h"
#include "core/data/notify_data.h"
#include "core/platform/app_helper_jni.h"
#include "devserver/channel_services.h"
#include "devserver/control_channel.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/director.h"

namespace {

using channel_test::ChannelTest;
using channel_test::kOwnId;
using channel_test::notifications;

using ChannelLoopback = ChannelTest;

// Drives the client's global channel and data store against a live devserver and checks both ends
// of the exchange. Set-up has already logged user 10001 on, so a test begins with an open
// connection and counters filled. A test changes the client's data or pushes a text, then pumps
// the engine until the effect shows, because texts cross the loopback and are handled in engine
// steps. Results are read from three places: the texts the devserver recorded, the global data,
// and the notifications or message boxes that handling a text gives rise to.
int count_starting(const std::vector<std::string>& texts, const std::string& start) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; }));
}

// Compares whole texts, so key order and spacing count: a text with the same JSON but other bytes
// does not match.
bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Nothing is pumped here: the login and its answer must both be complete when set-up returns.
TEST_F(ChannelLoopback, LogsOnWithExactlyTheseBytesAndTakesTheCountersOfUserData) {
    const std::vector<std::string> received = received_from(kOwnId);
    ASSERT_FALSE(received.empty());
    // Taking the front of the list also proves that no text went out ahead of the login.
    EXPECT_EQ(received.front(), R"({"cmd":"login","userid":10001,"passwd":"e10adc3949ba59abbe56e057f20f883e"})");
    EXPECT_EQ(g_the_global_data.get_self_gift(), 12);
    EXPECT_EQ(g_the_global_data.get_self_ticket(), 3);
    EXPECT_EQ(g_the_global_data.get_self_diamond(), 40);
    EXPECT_EQ(g_the_global_data.get_self_position(), 0);
}

TEST_F(ChannelLoopback, EchoesEveryHeartUnchangedAndKeepsHalfItsDelay) {
    // The devserver's own hearts: the first carries no delay, the later ones the round trip it measured.
    ASSERT_TRUE(pump_until([&] { return count_starting(received_from(kOwnId), R"({"cmd":"heart")") >= 2; }));
    EXPECT_TRUE(holds(received_from(kOwnId), R"({"cmd":"heart"})"));

    push(kOwnId, R"({"cmd":"heart","delay":85})");
    // The echo reaching the devserver shows that the client has handled the push, so the delay can
    // be read without more pumping. Half of 85 is kept as a whole number: 42.
    ASSERT_TRUE(pump_until([&] { return holds(received_from(kOwnId), R"({"cmd":"heart","delay":85})"); }));
    EXPECT_EQ(g_the_global_data.delay, 42);
}

// The second, equal set must send nothing. That shows at the end, where the whole test has
// produced two reports: one from here and one after the reconnect.
TEST_F(ChannelLoopback, ReportsAChangedPositionOnceAndHearsItBackAfterReconnecting) {
    g_the_global_data.set_self_position(207001);
    g_the_global_data.set_self_position(207001);
    ASSERT_TRUE(pump_until([&] { return server_->channel_services().websocket()->position_of(kOwnId) == 207001; }));
    EXPECT_EQ(received_from(kOwnId).back(), R"({"cmd":"reportpos","isingame":207001})");

    // The connection breaks; the next 5-s step reconnects, logs on again and hears the position back.
    g_the_global_data.self_position = 0;
    // The position was zeroed through the field, not the setter, so no report of 0 goes out and
    // the devserver still holds 207001. Getting that number back later can then come only from the
    // new login's answer.
    g_the_web_socket.update(5.0f); // a 5-s step with a connection: nothing but a new period
    g_the_web_socket.web_socket()->close();
    // Steps without updates, because a tick would also advance the channel's clock by 0.01 s and
    // blur the 4.9 + 0.1 split that follows.
    ASSERT_TRUE(step_until([] { return !g_the_web_socket.ws_connected(); }));
    g_the_web_socket.update(4.9f);
    EXPECT_FALSE(g_the_web_socket.ws_connected());
    g_the_web_socket.update(0.1f);
    // Read before any engine step: the reconnect is begun inside the update that completes the 5
    // s, and the connection counts as connected from then on.
    EXPECT_TRUE(g_the_web_socket.ws_connected());
    ASSERT_TRUE(pump_until([] { return g_the_global_data.get_self_position() == 207001; }));
    EXPECT_EQ(count_starting(received_from(kOwnId), R"({"cmd":"login")"), 2);
    // The setter saw the position change from 0 and reports it, as it does for any change.
    ASSERT_TRUE(pump_until([&] { return count_starting(received_from(kOwnId), R"({"cmd":"reportpos")") == 2; }));
    EXPECT_EQ(server_->channel_services().websocket()->position_of(kOwnId), 207001);
}

TEST_F(ChannelLoopback, ReloginStopsReconnectingUntilThePlayerConfirms) {
    {
        // The same account logs on from a second client: the devserver tells this one to go and closes it.
        class_web_socket second;
        second.init();
        // Waits for both effects, since the question arrives with the relogin text while the close
        // follows later.
        ASSERT_TRUE(pump_until([&] { return !message_boxes().empty() && !g_the_web_socket.ws_connected(); }));
        EXPECT_EQ(message_boxes(), std::vector<std::string>{kWsReloginQuestion});
        EXPECT_FALSE(g_the_web_socket.reconnect_allowed());
        // One 5-s step is enough to bring back a connection that merely broke, so two full periods
        // without a reconnect show that the relogin blocks it.
        g_the_web_socket.update(5.0f);
        g_the_web_socket.update(5.0f);
        EXPECT_FALSE(g_the_web_socket.ws_connected());
        // Ends the second client before the first logs on again, so that the two do not compete
        // for the account and the final count can settle at 1.
        second.shutdown();
    }
    // Refusing leaves it closed; confirming logs on again.
    engine::java_bridge().call_native(kAppHelperClass, "nativeDialogCallBack", "cancel");
    engine::Director::instance().step();
    g_the_web_socket.update(5.0f);
    EXPECT_FALSE(g_the_web_socket.ws_connected());
    // No timer update follows this answer, so the logon comes from the confirmation itself and not
    // from the 5-s period.
    engine::java_bridge().call_native(kAppHelperClass, "nativeDialogCallBack", "ok");
    engine::Director::instance().step();
    EXPECT_TRUE(g_the_web_socket.ws_connected());
    EXPECT_TRUE(g_the_web_socket.reconnect_allowed());
    ASSERT_TRUE(pump_until([&] { return server_->channel_services().websocket()->logged_on_count() == 1; }));
}

TEST_F(ChannelLoopback, CountersOfANoticeAreSetOnlyWhenTheyChanged) {
    notifications seen({kMsgUpdateSelfGold, kMsgUpdateSelfGift, kMsgUpdateSelfTicket, kMsgUpdateSelfDiamond});
    // Written to the field so that no notification is posted. The notice's gold is the string
    // "88000", which must be read as a number to be found equal.
    g_the_global_data.user_data.gold = 88000;
    push(kOwnId, R"({"cmd":"notice","notice":{"gift":12,"gold":"88000","ticket":4,"diamond":40,"pay":2}})");
    ASSERT_TRUE(pump_until([] { return g_the_global_data.get_self_ticket() == 4; }));
    EXPECT_EQ(seen.count(kMsgUpdateSelfGold), 0);
    EXPECT_EQ(seen.count(kMsgUpdateSelfGift), 0);
    EXPECT_EQ(seen.count(kMsgUpdateSelfDiamond), 0);
    EXPECT_EQ(seen.count(kMsgUpdateSelfTicket), 1);
    EXPECT_EQ(g_the_global_data.user_data.pay, 2);

    // This amount does not fit in 32 bits, so it checks that gold stays 64 bits wide from the text
    // to the store. Diamond and pay are left out of this notice.
    push(kOwnId, R"({"cmd":"notice","notice":{"gift":12,"gold":"9000000000","ticket":4}})");
    ASSERT_TRUE(pump_until([] { return g_the_global_data.get_self_gold() == INT64_C(9000000000); }));
    EXPECT_EQ(seen.count(kMsgUpdateSelfGold), 1);
}

TEST_F(ChannelLoopback, ALobbyLineComesBackAsABroadcastAndARefusalAsAMessageBox) {
    const NotifyData* announced = nullptr;
    struct_broadcast_data copy;
    auto owner = engine::make_ref<engine::Ref>();
    engine::Director::instance().notifications().add_observer(owner.get(), kMsgUpdateNewBroadcast, [&](void* object) {
        // The data is copied inside the callback; after it, the pointer serves only as a flag that
        // the callback ran.
        announced = static_cast<NotifyData*>(object);
        copy = *static_cast<struct_broadcast_data*>(announced->data);
        EXPECT_EQ(announced->type, -1);
    });
    g_the_web_socket.ws_send_text(R"({"cmd":"flobbychat","type":"friend","chat":{"msg":"大家好"}})");
    ASSERT_TRUE(pump_until([&] { return announced != nullptr; }));
    EXPECT_EQ(copy.userid, kOwnId);
    EXPECT_EQ(copy.faceid, 3);
    EXPECT_EQ(copy.nick, "望岚老王");
    EXPECT_EQ(copy.msg, "大家好");
    ASSERT_EQ(g_the_global_data.broadcasts.size(), 1u);
    EXPECT_EQ(g_the_global_data.broadcasts.back().msg, "大家好");

    // An empty line is refused by the devserver, not held back by the client: the reason shown is
    // the devserver's text, and the list of broadcasts stays at one.
    g_the_web_socket.ws_send_text(R"({"cmd":"flobbychat","type":"friend","chat":{"msg":""}})");
    ASSERT_TRUE(pump_until([&] { return !message_boxes().empty(); }));
    EXPECT_EQ(message_boxes(), std::vector<std::string>{"内容不能为空"});
    EXPECT_EQ(g_the_global_data.broadcasts.size(), 1u);
}

TEST_F(ChannelLoopback, OpenRoundsAreAskedForAndTheAnswerPostsTheBills) {
    notifications seen({kMsgUpdateBill});
    g_the_global_data.add_game_round("1700000000", "123456");
    ASSERT_EQ(g_the_global_data.get_game_his(), 1);
    // Even an answer without games posts the notification, so a count of 1 marks the first answer
    // as handled.
    ASSERT_TRUE(pump_until([&] { return seen.count(kMsgUpdateBill) == 1; })); // the devserver knows no games
    EXPECT_TRUE(
        holds(received_from(kOwnId), R"({"cmd":"fgamehis","type":"friend","roundkeys":[1700000000],"pwds":[123456]})"));
    EXPECT_TRUE(g_the_global_data.bills.empty());

    // An answer with one finished game and one that is still open.
    const long now = static_cast<long>(std::time(nullptr));
    // The first entry has a log id and scores and becomes a bill; the second has just its time and
    // number and stays an open round. The next query lists that round alone, so 1700000000 is no
    // longer asked about.
    push(kOwnId,
         R"({"cmd":"fgamehis","gamehis":[{"msec":)" + std::to_string(now - 100) +
             R"(,"passwd":222222,"logid":1,"kindid":207,"account0":"甲","score0":30,"account1":"乙","score1":-30},)"
             R"({"msec":)" +
             std::to_string(now - 50) + R"(,"passwd":333333}]})");
    ASSERT_TRUE(pump_until([&] { return seen.count(kMsgUpdateBill) == 2; }));
    ASSERT_EQ(g_the_global_data.bills.size(), 1u);
    EXPECT_EQ(g_the_global_data.bills[0].passwd, 222222);
    EXPECT_EQ(g_the_global_data.bills[0].nick1, "乙");
    EXPECT_EQ(g_the_global_data.bills[0].score1, -30);
    ASSERT_EQ(g_the_global_data.get_game_round(), 1);
    ASSERT_TRUE(pump_until([&] {
        return holds(
            received_from(kOwnId),
            R"({"cmd":"fgamehis","type":"friend","roundkeys":[)" + std::to_string(now - 50) + R"(],"pwds":[333333]})");
    }));
}

TEST_F(ChannelLoopback, InitWhileConnectedReplacesTheConnectionAndTheOldOnesCloseChangesNothing) {
    engine::WebSocket* old = g_the_web_socket.web_socket();
    // Zeroed so that a gift of 12 can only come from the new connection's login answer.
    g_the_global_data.user_data.gift = 0;
    g_the_web_socket.init();
    ASSERT_NE(g_the_web_socket.web_socket(), old);
    ASSERT_TRUE(pump_until([] { return g_the_global_data.get_self_gift() == 12; })); // logged on anew
    ASSERT_TRUE(pump_until([&] { return server_->channel_services().websocket()->logged_on_count() == 1; }));
    // Half a second of channel time in which a late close of the old connection could still
    // arrive. It must neither mark the new one closed nor cause a third login.
    for (int i = 0; i < 50; ++i) tick();
    EXPECT_TRUE(g_the_web_socket.ws_connected());
    EXPECT_EQ(count_starting(received_from(kOwnId), R"({"cmd":"login")"), 2);
}

TEST_F(ChannelLoopback, TheControlChannelPushesAnyTextToAUser) {
    devserver::ControlChannel control(*server_);
    // The command ends in a space, yet the echo awaited below has none. The delay of 10 is kept as
    // 5.
    EXPECT_EQ(control.handle(R"(ws 10001 {"cmd":"heart","delay":10} )").json, "{}");
    EXPECT_EQ(control.handle("ws 10002 {}").json,
              R"({"error":"user 10002 is not logged on to the WebSocket service"})");
    EXPECT_EQ(control.handle("ws 10001").json, R"({"error":"usage: ws <user id> <text>"})");
    EXPECT_EQ(control.handle("ws x1 {}").json, R"({"error":"usage: ws <user id> <text>"})");
    ASSERT_TRUE(pump_until([&] { return holds(received_from(kOwnId), R"({"cmd":"heart","delay":10})"); }));
    EXPECT_EQ(g_the_global_data.delay, 5);
}

} // namespace
