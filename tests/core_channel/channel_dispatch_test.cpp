// What the channel does with each received message: one per tick in arrival order and none while disconnected,
// offered to the listener of its command, never to a destroyed one; and a table of every built-in command,
// sparse and mistyped, each applied as the channel reads it, beside the texts that are no message.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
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
    // Calls add up, while the three flags describe the latest call only. A test that checks a flag
    // over several messages has to reset it in between.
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

// Starts each test with a logged-in channel and an empty queue, and lets it queue a text without
// handling it. That separates arrival from handling, which the fixture's deliver() joins into one
// step.
class ChannelDispatch : public ChannelTest {
protected:
    // The base SetUp must run first, since it makes the connection and its login leaves messages
    // behind. Draining with a time step of zero handles them without moving the channel's 5-s
    // period forward.
    void SetUp() override {
        ChannelTest::SetUp();
        // Nothing from the devserver interleaves with what the tests hand over.
        while (g_the_web_socket.queued_messages() > 0) g_the_web_socket.update(0.0f);
    }
    // Only queues the text, as if it had come in on the current connection; it is handled by a
    // later update.
    void arrive(const std::string& text) { g_the_web_socket.on_message(g_the_web_socket.web_socket(), text); }
};

TEST_F(ChannelDispatch, ThreeMessagesOfOneTickAreHandledOnThreeTicksInArrivalOrder) {
    recording_listener listener;
    for (const char* cmd : {"a", "b", "c"}) g_the_web_socket.AddCallback(cmd, &listener);
    arrive(R"({"cmd":"a"})");
    arrive(R"({"cmd":"b"})");
    arrive(R"({"cmd":"c"})");
    std::vector<std::vector<std::string>> after_each_tick;
    // There is one tick more than there are messages: the fourth finds the queue empty and must
    // not repeat the last call.
    for (int tick = 0; tick < 4; ++tick) {
        g_the_web_socket.update(0.01f);
        after_each_tick.push_back(listener.calls);
    }
    EXPECT_EQ(after_each_tick,
              (std::vector<std::vector<std::string>>{{"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}}));
    EXPECT_TRUE(listener.whole);
    // A listener gets the member named after the command as its value. These messages have no
    // member "a", "b" or "c", so the value is null, while the document is still passed whole.
    EXPECT_TRUE(listener.value_is_null);
}

TEST_F(ChannelDispatch, NothingQueuedIsHandledWhileDisconnectedAndTheReconnectDropsIt) {
    recording_listener listener;
    g_the_web_socket.AddCallback("a", &listener);
    // The step of 5 s completes the running period, so the ticks counted below start from zero.
    g_the_web_socket.update(5.0f); // with a connection and nothing queued: only a new period starts
    // If this message were handled it would leave two traces, a message box and reconnecting
    // turned off. The checks on message_boxes() and reconnect_allowed() below look for both.
    arrive(R"({"cmd":"relogin"})");
    arrive(R"({"cmd":"a"})");
    g_the_web_socket.web_socket()->close();
    // This wait must step the engine without updating the channel. An update made before the close
    // is noticed could still take a message from the queue, and the count of two below would fail.
    ASSERT_TRUE(step_until([] { return !g_the_web_socket.ws_connected(); }));
    ASSERT_EQ(g_the_web_socket.queued_messages(), 2u);
    // A whole period of ticks without a connection: nothing is handled.
    for (int tick = 0; tick < 499; ++tick) g_the_web_socket.update(0.01f);
    // 499 ticks of 0.01 s come to 4.99 s, just short of the period, so no reconnect has been tried
    // and both messages are still queued.
    EXPECT_EQ(g_the_web_socket.queued_messages(), 2u);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(message_boxes().empty());
    // The 5-s step connects anew, which empties the queue, and ends that tick.
    g_the_web_socket.update(0.01f);
    EXPECT_TRUE(g_the_web_socket.ws_connected());
    // An empty queue alone could also mean that the messages were handled. The untouched listener,
    // the missing message box and the reconnect flag together show that they were dropped.
    EXPECT_EQ(g_the_web_socket.queued_messages(), 0u);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_TRUE(g_the_web_socket.reconnect_allowed());
}

TEST_F(ChannelDispatch, WithReconnectOffTheFiveSecondStepNeitherConnectsNorHandles) {
    recording_listener listener;
    g_the_web_socket.AddCallback("a", &listener);
    deliver(R"({"cmd":"relogin"})"); // reconnect off, the question asked
    ASSERT_FALSE(g_the_web_socket.reconnect_allowed());
    arrive(R"({"cmd":"a"})");
    g_the_web_socket.web_socket()->close();
    ASSERT_TRUE(step_until([] { return !g_the_web_socket.ws_connected(); }));
    // Covers an ordinary tick, two completed periods and another ordinary tick. With reconnecting
    // off, none of them may open a connection, so the queue is never emptied and its one message
    // stays.
    for (float dt : {0.01f, 5.0f, 5.0f, 0.01f}) g_the_web_socket.update(dt);
    EXPECT_FALSE(g_the_web_socket.ws_connected());
    EXPECT_EQ(g_the_web_socket.queued_messages(), 1u);
    EXPECT_TRUE(listener.calls.empty());
}

// Only a step that reconnects ends its tick early. With the connection up, the same 5-s step goes
// on to handle the first message and leaves the second for the next tick.
TEST_F(ChannelDispatch, TheFiveSecondStepWithAConnectionStillHandlesOneMessage) {
    recording_listener listener;
    for (const char* cmd : {"a", "b"}) g_the_web_socket.AddCallback(cmd, &listener);
    arrive(R"({"cmd":"a"})");
    arrive(R"({"cmd":"b"})");
    g_the_web_socket.update(5.0f);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"a"});
    EXPECT_EQ(g_the_web_socket.queued_messages(), 1u);
}

// A command the channel handles itself is also offered to a registered listener. The check on the
// gift shows that registering one does not replace the built-in handling: the global data takes
// the 20 as well.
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
    // Removal needs both the command and the listener registered for it, so an object cannot
    // unregister one that has since taken its place.
    g_the_web_socket.DelCallback("reqsig", doomed.get()); // holds another listener: stays
    // The listener is destroyed while "finfo" is still registered to it, without a DelCallback.
    // The delivery that follows must find no listener; a pointer left in the registry would be
    // followed into freed memory.
    doomed.reset();
    deliver(R"({"cmd":"finfo"})");
    deliver(R"({"cmd":"reqsig"})");
    EXPECT_EQ(kept.calls, std::vector<std::string>{"reqsig"});

    g_the_web_socket.AddCallback("reqsig", nullptr); // replaced by a null entry: reaches no one, logs nothing
    // Drops the lines of the earlier deliveries, so the check below judges only the next one.
    log_.clear();
    deliver(R"({"cmd":"reqsig"})");
    EXPECT_FALSE(log_.contains("no callback"));
    // Null matches the null entry and removes it. The command is then unknown rather than
    // silenced, which is why the next delivery does log "no callback".
    g_the_web_socket.DelCallback("reqsig", nullptr);
    deliver(R"({"cmd":"reqsig"})");
    EXPECT_TRUE(log_.contains("no callback"));
    EXPECT_EQ(kept.calls, std::vector<std::string>{"reqsig"});
}

// Each setter registers one listener for a whole family of commands. Every listener records in
// order of delivery, so comparing the full lists shows a missing command, a doubled one and one
// that went to the wrong family.
TEST_F(ChannelDispatch, FamiliesRegisterTheirCommandsAndANullListenerSilencesThem) {
    recording_listener friends, market, rank, exchange;
    g_the_web_socket.SetWSFriendCallBack(&friends);
    g_the_web_socket.SetWSCallBack(&market);
    g_the_web_socket.SetWSRankCallBack(&rank);
    g_the_web_socket.SetWSMissionCallBack(&exchange);
    const std::vector<std::string> friend_commands = {"find4num",
                                                      "findid",
                                                      "add4num",
                                                      "addid",
                                                      "addreq",
                                                      "opreq",
                                                      "delf",
                                                      "flist",
                                                      "finfo",
                                                      "goodbad",
                                                      "fchat",
                                                      "fsound",
                                                      "fstat",
                                                      "fnew",
                                                      "reqchat",
                                                      "finvite",
                                                      "reqgamedata",
                                                      "sendgift"};
    // The raw strings supply the text on both sides of the name, so "fchat" becomes
    // {"cmd":"fchat"}. A new friend command has to be added to friend_commands, which is used for
    // sending and for comparing.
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

    // Setting null keeps the commands registered with an empty entry. The second round therefore
    // adds nothing to the 18 recorded calls and gives no "no callback" line, as unregistered
    // commands would.
    g_the_web_socket.SetWSFriendCallBack(nullptr);
    log_.clear();
    for (const std::string& cmd : friend_commands) deliver(R"({"cmd":")" + cmd + R"("})");
    EXPECT_EQ(friends.calls.size(), friend_commands.size());
    EXPECT_FALSE(log_.contains("no callback"));
}

// Counts exact matches of the whole text, so a heart with a delay is not taken for one without.
int count_of(const std::vector<std::string>& texts, const std::string& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

/// Everything a message could change.
struct channel_state {
    int gift, ticket, diamond, position, delay, pay;
    int64_t gold;
    std::vector<std::string> bills;      ///< "<key>/<kind>/<table>/<nick0>:<score0>" of each bill
    std::vector<std::string> broadcasts; ///< "<user id>/<face id>/<nick>/<words>" of each stored line
    std::vector<std::string> boxes;
    bool reconnect;
    // Compares every member, so a message that changes something it should not touch fails its
    // case just like one that misses its own change.
    bool operator==(const channel_state&) const = default;
};

// GoogleTest prints both states through this operator when a comparison fails. A member added to
// the struct should be added here too, or a difference in it would not be visible in the output.
std::ostream& operator<<(std::ostream& out, const channel_state& s) {
    out << "gift " << s.gift << " ticket " << s.ticket << " diamond " << s.diamond << " position " << s.position
        << " delay " << s.delay << " pay " << s.pay << " gold " << s.gold << " reconnect " << s.reconnect;
    for (const std::string& b : s.bills) out << " bill " << b;
    for (const std::string& b : s.broadcasts) out << " line " << b;
    for (const std::string& b : s.boxes) out << " box " << b;
    return out;
}

// Gives every case the same known state and a snapshot to compare. reset() restores only the
// global data: message boxes keep adding up and a reconnect that was turned off stays off, so the
// test has to deal with both.
class ChannelCommands : public ChannelDispatch {
protected:
    /// The state every case starts from.
    void reset() {
        // The numbers are nonzero and differ from each other. A member that was zeroed can thus be
        // told from one left alone, and a value stored in the wrong member shows up.
        class_global_data& g = g_the_global_data;
        g.user_data.gift = 5;
        g.user_data.ticket = 6;
        g.user_data.diamond = 7;
        g.user_data.gold = 9;
        g.user_data.pay = 8;
        g.self_position = 207001;
        g.delay = 11;
        g.bills.clear();
        g.broadcasts.clear();
    }
    channel_state state() const {
        const class_global_data& g = g_the_global_data;
        // The values are matched to members by position, so they must follow the order in which
        // channel_state declares them. The two empty lists are filled by the loops below.
        channel_state s{g.get_self_gift(),
                        g.get_self_ticket(),
                        g.get_self_diamond(),
                        g.get_self_position(),
                        g.delay,
                        g.user_data.pay,
                        g.get_self_gold(),
                        {},
                        {},
                        message_boxes(),
                        g_the_web_socket.reconnect_allowed()};
        // Each bill becomes one line, so content and order are compared together: time, kind,
        // table, first nick and first score, as in "1700000200/207/3/甲:0".
        for (const struct_bill_data& b : g.bills)
            s.bills.push_back(std::to_string(b.gametime) + "/" + std::to_string(b.kindid) + "/" +
                              std::to_string(b.passwd) + "/" + b.nick0 + ":" + std::to_string(b.score0));
        for (const struct_broadcast_data& b : g.broadcasts)
            s.broadcasts.push_back(std::to_string(b.userid) + "/" + std::to_string(b.faceid) + "/" + b.nick + "/" +
                                   b.msg);
        return s;
    }
};

// Each built-in command in its sparsest form and with members of another type, applied as the channel reads
// it (missing or mistyped reads as empty or zero, an optional member as absent, a bad element of a list is left
// out), and the texts that are no message, which are only logged. Every message reaches its listener.
TEST_F(ChannelCommands, EachTextIsAppliedAsTheChannelReadsItAndOnlyNonMessagesAreDropped) {
    using change = void (*)(channel_state&);
    // One row of the table. The expectation is written as a change to the starting state, so a row
    // names only what its message alters and everything else must stay as reset() left it.
    struct Case {
        std::string text;
        change expected;    ///< what the text changes in the state every case starts from
        const char* logged; ///< a log line it must give, or null
        bool reaches_listener;
    };
    // Some rows turn on their numbers. A heart's delay is halved towards zero: 85 gives 42 and -3
    // gives -1. Gold is read from a string, so "-12" counts while the number 99 reads as zero, as
    // does a string of twenty nines, which does not fit 64 bits. 1e3 is a floating-point number in
    // JSON and does not count as an integer position. The chat line holding a zero byte is built
    // with its length, 10, since a plain literal would end at that byte.
    const Case cases[] = {
        // No message: logged, nothing else.
        {R"({"cmd":"userdata")", [](channel_state&) {}, "websocket json parse error", false},
        {"\xff\xfe garbage", [](channel_state&) {}, "websocket json parse error", false},
        {"", [](channel_state&) {}, "websocket json parse error", false},
        {R"(["cmd","userdata"])", [](channel_state&) {}, "websocket message without cmd", false},
        {R"({"cmd":7,"userdata":{"gift":1,"ticket":1,"IsInGame":0}})",
         [](channel_state&) {},
         "websocket message without cmd",
         false},
        // "userdata": gift, ticket and position always set; diamond and pay only when present.
        {R"({"cmd":"userdata"})", [](channel_state& s) { s.gift = s.ticket = s.position = 0; }, nullptr, true},
        {R"({"cmd":"userdata","userdata":{"gift":1,"ticket":2,"IsInGame":103002,"diamond":3,"pay":4}})",
         [](channel_state& s) { s.gift = 1, s.ticket = 2, s.position = 103002, s.diamond = 3, s.pay = 4; },
         nullptr,
         true},
        {R"({"cmd":"userdata","userdata":{"gift":"1","ticket":2,"IsInGame":1e3,"diamond":null,"pay":"4"}})",
         [](channel_state& s) { s.gift = 0, s.ticket = 2, s.position = 0; },
         "websocket userdata: userdata.gift, userdata.IsInGame, userdata.pay of another type, read as empty or zero",
         true},
        {R"({"cmd":"userdata","userdata":[]})",
         [](channel_state& s) { s.gift = s.ticket = s.position = 0; },
         "websocket userdata: userdata of another type",
         true},
        {R"({"cmd":"userdata","userdata":{"gift":1,"ticket":1,"IsInGame":-207001}})",
         [](channel_state& s) { s.gift = s.ticket = 1, s.position = -207001; },
         nullptr,
         true},
        // "notice": gift, gold and ticket set when they differ, diamond and pay only when present.
        {R"({"cmd":"notice"})", [](channel_state& s) { s.gift = s.ticket = 0, s.gold = 0; }, nullptr, true},
        {R"({"cmd":"notice","notice":{"gift":5,"gold":"-12","ticket":6,"diamond":0,"pay":1}})",
         [](channel_state& s) { s.gold = -12, s.diamond = 0, s.pay = 1; },
         nullptr,
         true},
        {R"({"cmd":"notice","notice":{"gift":5,"gold":99,"ticket":6}})",
         [](channel_state& s) { s.gold = 0; },
         "websocket notice: notice.gold of another type",
         true},
        {R"({"cmd":"notice","notice":{"gift":5,"gold":"99999999999999999999","ticket":6}})",
         [](channel_state& s) { s.gold = 0; },
         "websocket notice: notice.gold of another type",
         true},
        {R"({"cmd":"notice","notice":null})",
         [](channel_state& s) { s.gift = s.ticket = 0, s.gold = 0; },
         nullptr,
         true},
        // "heart": the delay only when present; always echoed.
        {R"({"cmd":"heart"})", [](channel_state&) {}, nullptr, true},
        {R"({"cmd":"heart","delay":85})", [](channel_state& s) { s.delay = 42; }, nullptr, true},
        {R"({"cmd":"heart","delay":"85"})", [](channel_state&) {}, "websocket heart: delay of another type", true},
        {R"({"cmd":"heart","delay":-3})", [](channel_state& s) { s.delay = -1; }, nullptr, true},
        // "fgamehis": the elements that name a round; the bad ones alone are left out.
        {R"({"cmd":"fgamehis"})", [](channel_state&) {}, nullptr, true},
        {R"({"cmd":"fgamehis","gamehis":"none"})",
         [](channel_state&) {},
         "websocket fgamehis: gamehis of another",
         true},
        {R"({"cmd":"fgamehis","gamehis":[{"msec":1700000300,"passwd":5,"logid":1}]})",
         [](channel_state& s) { s.bills = {"1700000300/0/5/:0"}; },
         nullptr,
         true},
        {R"({"cmd":"fgamehis","gamehis":[1,{"msec":1700000100,"passwd":[]},{"msec":1700000200,"passwd":3,"logid":1,)"
         R"("kindid":207,"account0":"甲","score0":"9"},{"msec":1700000000,"passwd":2,"logid":7,"kindid":103,)"
         R"("account0":"乙","score0":-4}]})",
         [](channel_state& s) {
             // Of four elements two remain. The bare 1 is no object and the second has an array as
             // its passwd, so both are left out; the third keeps its place with the score "9" read
             // as 0. The bills end up ordered by time, so 1700000000, which came last, stands
             // first.
             s.bills = {"1700000000/103/2/乙:-4", "1700000200/207/3/甲:0"};
         },
         "websocket fgamehis: gamehis[0], gamehis[1].passwd, gamehis[2].score0 of another type",
         true},
        // "flobbychat": a refusal shows its text; a line is stored as it came.
        {R"({"cmd":"flobbychat"})", [](channel_state&) {}, nullptr, true},
        {R"({"cmd":"flobbychat","rescode":2})", [](channel_state& s) { s.boxes = {""}; }, nullptr, true},
        {R"({"cmd":"flobbychat","rescode":1,"resmsg":"金币不足","chat":{"userid":3,"msg":"x"}})",
         [](channel_state& s) { s.boxes = {"金币不足"}; },
         nullptr,
         true},
        {R"({"cmd":"flobbychat","chat":{}})", [](channel_state& s) { s.broadcasts = {"0/0//"}; }, nullptr, true},
        {R"({"cmd":"flobbychat","chat":{"userid":-5,"faceid":2,"nick":"n","msg":"a\u0000b"}})",
         [](channel_state& s) { s.broadcasts = {std::string("-5/2/n/a\0b", 10)}; },
         nullptr,
         true},
        {R"({"cmd":"flobbychat","rescode":"1","chat":{"userid":3,"faceid":"2","msg":"好"}})",
         [](channel_state& s) { s.broadcasts = {"3/0//好"}; },
         "websocket flobbychat: rescode, chat.faceid of another type",
         true},
        {R"({"cmd":"flobbychat","chat":"x"})", [](channel_state&) {}, "websocket flobbychat: chat of another", true},
        // "relogin" last: it turns reconnecting off.
        {R"({"cmd":"relogin","extra":[1]})",
         [](channel_state& s) { s.reconnect = false, s.boxes = {kWsReloginQuestion}; },
         nullptr,
         true},
    };
    // One listener serves all the built-in commands, because the loop only asks whether a text led
    // to exactly one more call or to none.
    recording_listener listener;
    for (const char* cmd : {"userdata", "notice", "heart", "fgamehis", "flobbychat", "relogin"})
        g_the_web_socket.AddCallback(cmd, &listener);
    int hearts_echoed = 0;
    for (const Case& c : cases) {
        reset();
        // message_boxes() holds every box since the test began, and reset() does not empty it. The
        // number so far marks where this case's own boxes will start.
        const size_t boxes_before = message_boxes().size();
        channel_state expected = state();
        // The row lists only the boxes its own message opens, so the earlier ones are removed
        // before the change is applied.
        expected.boxes.clear();
        c.expected(expected);
        const size_t calls_before = listener.calls.size();
        // Taken before the delivery, since the echo may reach the server before deliver() returns.
        const int echoes_before = count_of(received_from(channel_test::kOwnId), c.text);
        log_.clear();
        deliver(c.text);
        channel_state got = state();
        // Cuts off the boxes of earlier cases. In the row that expects one empty text, this leaves
        // a list with a single empty entry, which differs from no box at all.
        got.boxes.erase(got.boxes.begin(), got.boxes.begin() + static_cast<std::ptrdiff_t>(boxes_before));
        EXPECT_EQ(got, expected) << c.text;
        if (c.logged) {
            EXPECT_TRUE(log_.contains(c.logged)) << c.text;
        } else {
            // A row without a log line also claims something: nothing in its text was mistyped, so
            // the channel must not complain about types.
            EXPECT_FALSE(log_.contains("of another type")) << c.text;
        }
        EXPECT_EQ(listener.calls.size(), calls_before + (c.reaches_listener ? 1 : 0)) << c.text;
        // The prefix picks out the heart rows by their text, so such a row must begin with exactly
        // these characters to have its echo checked.
        if (c.text.starts_with(R"({"cmd":"heart")")) {
            // The echo travels on the connection's own thread; the engine is not stepped, so nothing else
            // arrives meanwhile.
            ++hearts_echoed;
            // The wait ends as soon as the count changes, or at the deadline if no echo comes. In
            // that case the comparison after the loop fails instead of the test hanging.
            const auto deadline = std::chrono::steady_clock::now() + channel_test::kPatience;
            while (count_of(received_from(channel_test::kOwnId), c.text) == echoes_before &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            EXPECT_EQ(count_of(received_from(channel_test::kOwnId), c.text), echoes_before + 1) << c.text;
        }
    }
    // Guards the prefix check above: if a heart row were written differently, its echo would go
    // unchecked without any sign. Adding a heart row means raising this number.
    EXPECT_EQ(hearts_echoed, 4);
}

// For these two commands a listener can rely on getting an object. A missing member, or one of
// another type such as the 7, reaches it as an empty object, unlike the null that a command
// without built-in handling gets.
TEST_F(ChannelCommands, ListenersOfUserDataAndNoticeGetTheirObjectOrAnEmptyOne) {
    recording_listener listener;
    g_the_web_socket.AddCallback("userdata", &listener);
    g_the_web_socket.AddCallback("notice", &listener);
    for (const char* text :
         {R"({"cmd":"userdata","userdata":{"gift":1}})", R"({"cmd":"userdata"})", R"({"cmd":"notice","notice":7})"}) {
        // Cleared before each text, so a delivery that never reached the listener fails instead of
        // passing on the previous result.
        listener.value_is_object = false;
        deliver(text);
        EXPECT_TRUE(listener.value_is_object) << text;
    }
}

} // namespace
