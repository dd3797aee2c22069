// The room client and the game frame against the devserver's room servers over loopback.
#include <gtest/gtest.h>

#include "core/clients/game_frame.h"
#include "core/data/global_data.h"
#include "core/tools/class_tools.h"
#include "devserver_session.h"
#include "room_test_support.h"

namespace {

// Plays two room clients against one devserver session: g_the_game_room as user 10001 and the room
// inside other_player as user 10002. The fixture logs both accounts on and keeps the first one's
// user data before the second logon takes its place in g_the_global_data. A test then calls
// init_game_room, may set another action, and drives both clients with pump until the recorded
// events show StartGame or a refusal. Callbacks are stored as plain strings, such as "scene 0 0
// 128", which the tests compare whole. For play at the table, recording_game is set as the game
// frame callback after the player is seated.
class recording_game : public class_game_frame {
public:
    int on_game_scene_message(int status, bool look, unsigned char*, int size) override {
        events.push_back("scene " + std::to_string(status) + " " + std::to_string(look) + " " + std::to_string(size));
        return 1;
    }
    void on_game_user_enter(tagUserData* user, int chair, bool) override {
        events.push_back("enter " + std::to_string(user->user_id) + " " + std::to_string(chair));
    }
    int on_game_user_chat(tagUserData* user, const char* text) override {
        events.push_back("chat " + std::to_string(user->user_id) + " " + text);
        return 1;
    }
    bool heard(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    // In order of arrival: "scene status look size", "enter user chair" and "chat user text", with
    // look written as 0 or 1.
    std::vector<std::string> events;
};

/// A second player's room client beside the app's, with its own view of the user.
struct other_player {
    explicit other_player(const struct_global_user_data& user) { host.user = user; }
    // Declared before room, which is built on it and destroyed before it.
    fake_room_host host;
    class_game_room room{host};
    recording_room_callback callback;
};

class room_devserver_test : public testing::Test {
protected:
    void SetUp() override {
        // The session is built as a member, where no assertion can stop the test, so its error is
        // checked here first.
        ASSERT_EQ(session.error(), "");
        ASSERT_TRUE(session.log_on("lanlan", "654321")) << session.error();
        // Must stand between the two logons: at this point user_data still describes lanlan, user
        // 10002; after the next logon it describes wanglan, user 10001.
        other = std::make_unique<other_player>(g_the_global_data.user_data);
        ASSERT_TRUE(session.log_on("wanglan", "123456")) << session.error();
        g_the_game_room.set_game_room_callback(&callback);
    }
    void TearDown() override {
        // The global client outlives the fixture, so its connection is ended here, while the
        // session still exists.
        g_the_game_room.close_room();
        other.reset();
    }

    // Finds the room by kind and id together. A missing room fails the test without stopping it,
    // and the first room is returned because a reference needs something to refer to; with an
    // empty list, at(0) throws.
    const struct_room_data& room_of(int kind, int id) {
        for (const struct_room_data& room : g_the_global_data.rooms) {
            if (room.kind_id == kind && room.room_id == id) return room;
        }
        ADD_FAILURE() << "no room " << kind << ":" << id;
        return g_the_global_data.rooms.at(0);
    }
    // Updates both clients on each round, even when done asks about one of them, since what one
    // sees can depend on the other's progress. Needs other, so it works only after SetUp has made
    // it.
    bool pump(const std::function<bool()>& done) {
        return pump_until(done, [this] {
            g_the_game_room.update();
            other->room.update();
        });
    }
    // Looks at the last event alone: a "finish" recorded after "StartGame" makes this false again.
    bool started(const recording_room_callback& c) const { return !c.events.empty() && c.events.back() == "StartGame"; }

    // First member, so it is built before the clients and destroyed after them.
    devserver_session session{kRoomScenario};
    std::unique_ptr<other_player> other;
    recording_room_callback callback;
};

struct kind_case {
    int kind;
    int room_id;
    // Size the scene message must report: 128 for kind 207, and 0 for kind 103, whose scene
    // arrives empty.
    int scene_size;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class room_kind_test : public room_devserver_test, public testing::WithParamInterface<kind_case> {};

TEST_P(room_kind_test, EntersReceivesTheUsersSitsDownAndPlaysAtTheTable) {
    const kind_case& c = GetParam();
    const struct_room_data& room = room_of(c.kind, c.room_id);
    other->room.set_game_room_callback(&other->callback);
    other->room.init_game_room(g_the_global_data.game_data, room);
    // The other player is fully seated before the app's client enters, so that there is a user to
    // be told about and a table to join.
    ASSERT_TRUE(pump([&] { return started(other->callback); }));

    bool knew_other = false;
    // Sampled at the moment of finish, because the client goes on to ask for a seat and forgets
    // the other users then.
    callback.on_finish = [&] { knew_other = g_the_game_room.select_user_data(10002) != nullptr; };
    g_the_game_room.init_game_room(g_the_global_data.game_data, room);
    ASSERT_TRUE(pump([&] { return started(callback); })) << testing::PrintToString(callback.events);
    // The two spaces in "finish 0  0" enclose an empty text between the status and the code.
    EXPECT_EQ(callback.events, (std::vector<std::string>{"start", "finish 0  0", "StartGame"}));
    EXPECT_TRUE(knew_other);
    EXPECT_EQ(g_the_game_room.get_server_info().chair_count, 4);
    EXPECT_EQ(g_the_game_room.get_nickname(10001), "望岚老王");

    // Both players wait at the same table; the one who was there first sees the newcomer sit down.
    const tagUserData* self = g_the_game_room.get_self_user_data();
    ASSERT_NE(self, nullptr);
    ASSERT_EQ(self->user_status, USER_STATUS_SEATED);
    ASSERT_TRUE(pump([&] {
        const class_game_table* table = other->room.get_table(self->table_id);
        return table != nullptr && table->get_user_data(self->chair_id) == other->room.select_user_data(10001);
    }));

    recording_game game;
    g_the_game_room.set_game_frame_callback(&game);
    ASSERT_TRUE(pump([&] { return game.heard("scene 0 0 " + std::to_string(c.scene_size)); }))
        << testing::PrintToString(game.events);
    EXPECT_TRUE(game.heard("enter 10001 " + std::to_string(self->chair_id)));
    // The own chair is expected at view 2 whichever chair the server gave.
    EXPECT_EQ(game.switch_to_view_id(self->chair_id), 2);
    EXPECT_EQ(game.send_user_chat("hello"), 1);
    // The sender hears its own chat as an event too, but only after further updates.
    EXPECT_TRUE(pump([&] { return game.heard("chat 10001 hello"); }));

    EXPECT_EQ(game.leave_game(), 1);
    // Leaving must remove the user from the other client altogether, not just empty the chair.
    EXPECT_TRUE(pump([&] { return other->room.select_user_data(10001) == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(BothGames, room_kind_test, testing::Values(kind_case{207, 1, 128}, kind_case{103, 2, 0}),
                         [](const testing::TestParamInfo<kind_case>& info) {
                             // Test names must be unique, so a second case of the same kind would
                             // need the room id in its name.
                             return "Kind" + std::to_string(info.param.kind);
                         });

// Each client forgets every other user when it asks for a seat; the room server names them again at the table.
TEST_F(room_devserver_test, TwoPlayersWhoForgotEachOtherOnAskingForSeatsSeeEachOtherAtTheTable) {
    const struct_room_data& room = room_of(207, 1);
    constexpr int kStayStanding = 99; // an action with no step: the client logs on and asks for nothing
    g_the_game_room.init_game_room(g_the_global_data.game_data, room);
    // Set before the first pump, since without it the client goes on to a seat by itself, as in
    // the test above.
    g_the_game_room.set_action_type(kStayStanding, 0, "");
    other->room.set_game_room_callback(&other->callback);
    other->room.init_game_room(g_the_global_data.game_data, room);
    other->room.set_action_type(kStayStanding, 0, "");
    // Each must know the other first, or there would be nothing to forget when the seats are asked
    // for.
    ASSERT_TRUE(pump([&] {
        return g_the_game_room.select_user_data(10002) != nullptr && other->room.select_user_data(10001) != nullptr;
    }));

    g_the_game_room.sit_down();
    // The first player is seated before the second asks, so the second finds a table with someone
    // waiting.
    ASSERT_TRUE(pump([&] { return started(callback); })) << testing::PrintToString(callback.events);
    other->room.sit_down();
    ASSERT_TRUE(pump([&] { return started(other->callback); })) << testing::PrintToString(other->callback.events);

    const tagUserData* first = g_the_game_room.get_self_user_data();
    const tagUserData* second = other->room.get_self_user_data();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->table_id, second->table_id);
    // True when the client knows the user, has that very record in the given chair and shows it as
    // seated. The null checks come first because the later terms dereference both pointers.
    const auto sees = [](class_game_room& room, int table_id, int chair_id, int user_id) {
        class_game_table* table = room.get_table(table_id);
        const tagUserData* user = room.select_user_data(user_id);
        return table != nullptr && user != nullptr && table->get_user_data(chair_id) == user &&
               user->user_status == USER_STATUS_SEATED;
    };
    ASSERT_TRUE(pump([&] {
        // Each client is asked about the chair that the other client reports for itself.
        return sees(g_the_game_room, first->table_id, second->chair_id, 10002) &&
               sees(other->room, second->table_id, first->chair_id, 10001);
    }));
    EXPECT_EQ(g_the_game_room.get_nickname(10002), "岚岚");

    recording_game game;
    g_the_game_room.set_game_frame_callback(&game);
    // Nothing is pumped after the callback is set, so setting it must itself report the players
    // already at the table.
    EXPECT_TRUE(game.heard("enter 10002 " + std::to_string(second->chair_id))) << testing::PrintToString(game.events);
    EXPECT_TRUE(game.heard("enter 10001 " + std::to_string(first->chair_id)));
}

TEST_F(room_devserver_test, FriendTableOpenedWithRulesIsJoinedByItsNumber) {
    // The rules are stored before the table is asked for; the 8 under "js" comes back below as
    // series_count 8.
    g_the_global_data.set_rule_value(207, R"({"js":8,"pwd":1})");
    const struct_room_data& room = room_of(207, 9);
    g_the_game_room.init_game_room(g_the_global_data.game_data, room);
    g_the_game_room.set_action_type(ROOM_ACTION_NEW_TABLE, 0, "10002");
    ASSERT_TRUE(pump([&] { return started(callback); })) << testing::PrintToString(callback.events);
    // A reference to the client's own member, not a copy, so it shows whatever the client holds at
    // the time of reading.
    const CMD_GR_PrivateTable& table = g_the_game_room.m_private_table;
    EXPECT_EQ(table.series_count, 8u);
    EXPECT_EQ(table.owner_user_id, 10001u);
    const std::string number(wire::text_of(table.table_number));
    ASSERT_EQ(number.size(), 6u);
    EXPECT_EQ(g_the_game_room.get_action_text(), "10002");
    // The round state sits in the upper 16 bits, so the lower half is shifted out before
    // comparing.
    EXPECT_EQ(g_the_game_room.get_game_round_status() >> 16, static_cast<std::uint32_t>(GAME_ROUND_OPEN));

    other->room.set_game_room_callback(&other->callback);
    other->room.init_game_room(g_the_global_data.game_data, room);
    // The number is all the second client is given to find the table; the table id is compared
    // only afterwards.
    other->room.set_action_type(ROOM_ACTION_JOIN_TABLE, 0, number);
    ASSERT_TRUE(pump([&] { return started(other->callback); })) << testing::PrintToString(other->callback.events);
    EXPECT_EQ(other->room.get_self_user_data()->table_id, table.table_id);
    EXPECT_EQ(std::string(wire::text_of(other->room.m_private_table.table_number)), number);
}

TEST_F(room_devserver_test, JoiningATableThatDoesNotExistIsRefused) {
    g_the_game_room.init_game_room(g_the_global_data.game_data, room_of(207, 9));
    g_the_game_room.set_action_type(ROOM_ACTION_JOIN_TABLE, 0, "199999");
    // StartGame never comes on a refusal, so the wait counts events instead; the assertion also
    // makes index 2 valid below.
    ASSERT_TRUE(pump([&] { return callback.events.size() >= 3; }));
    EXPECT_EQ(callback.events[2], "finish 2 房间不存在，请确认房号 -1");
    EXPECT_FALSE(g_the_game_room.is_connected());
}

TEST_F(room_devserver_test, WatchingAPlayerSeatsTheOwnUserAsWatcher) {
    other->room.init_game_room(g_the_global_data.game_data, room_of(207, 1));
    other->room.set_game_room_callback(&other->callback);
    // The player to be watched has to be at a table before the watcher asks for user 10002.
    ASSERT_TRUE(pump([&] { return started(other->callback); }));
    g_the_game_room.init_game_room(g_the_global_data.game_data, room_of(207, 1));
    g_the_game_room.set_action_type(ROOM_ACTION_LOOK_USER, 10002, "");
    ASSERT_TRUE(pump([&] { return started(callback); }));
    EXPECT_EQ(g_the_game_room.get_self_user_data()->user_status, USER_STATUS_WATCHING);
    EXPECT_EQ(g_the_game_room.get_self_user_data()->table_id, other->room.get_self_user_data()->table_id);
}

} // namespace
