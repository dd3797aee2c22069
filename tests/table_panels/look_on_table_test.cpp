// The spectator panel and the props page at a table that the room client entered on the devserver: the panel
// lists the table's people, a seated player's switches reach the watcher through the room server, a player's
// prop is thrown at the table, and a watcher's prop is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/clients/game_frame.h"
#include "core/data/global_data.h"
#include "devserver_session.h"
#include "engine/ui/check_box.h"
#include "engine/ui/text.h"
#include "panels_fixture.h"
#include "room_test_support.h"
#include "table/game_prop_layer.h"
#include "table/look_on_layer.h"
#include "table/look_on_node.h"
#include "table/table_panel_calls.h"
#include "ui/toast_layer.h"

namespace {

using table_panels_test::PanelsTest;

/// A game table as far as these panels need one: the spectator panel and the props page are its children, and it
/// answers their notifications as both games' tables do.
class test_table final : public engine::Node, public class_game_frame, public GamePropHost {
public:
    // The constructor is private, so a table can be made just here and lives by reference count
    // from the start.
    static engine::RefPtr<test_table> create() { return engine::RefPtr<test_table>::adopt(new test_table); }

    // The callbacks capture this table, so they are registered while it is in a running scene and
    // taken off again in on_exit. They read `toast` when a message comes, which lets SetUp assign
    // it after the table has entered the scene.
    void on_enter() override {
        engine::Node::on_enter();
        auto& center = engine::Director::instance().notifications();
        center.add_observer(this, kMsgGamePropSend, [this](void* page) {
            // The message carries an untyped pointer, and the cast relies on the poster being a
            // props page. The flag separates one target (false) from the whole table (true); the
            // result is 1 for a prop that went out and 0 for a refused one.
            sent.push_back(send_prop_of_page(*this, *static_cast<GamePropLayer*>(page), false, toast));
        });
        center.add_observer(this, kMsgGamePropSendAll, [this](void* page) {
            sent.push_back(send_prop_of_page(*this, *static_cast<GamePropLayer*>(page), true, toast));
        });
        center.add_observer(this, kMsgLookOn, [this](void* row) {
            sent.push_back(answer_look_on_row(*this, *static_cast<LookOnNode*>(row)));
        });
    }
    void on_exit() override {
        engine::Director::instance().notifications().remove_all_observers(this);
        engine::Node::on_exit();
    }
    // The page asks for this when it needs a target, so a test picks the receiver by setting
    // `card_user_id` before tapping.
    int shown_user_id() const override { return card_user_id; }
    void close_host() override {}

    // Not owned: the toast is a child of this table, which keeps it alive.
    ToastLayer* toast = nullptr;
    int card_user_id = 0;
    std::vector<int> sent; // what each send returned

private:
    test_table() { set_anchor({0, 0}); }
};

/// Another player's room client beside the app's, with a game attached that records its channel.
struct other_player {
    // Takes the user data right after that user's logon, because the next logon in SetUp puts
    // another user into the same global.
    explicit other_player(const struct_global_user_data& user) { host.user = user; }
    // Must stay above `room`, which is built with a reference to it; members are constructed in
    // the order they are declared.
    fake_room_host host;
    class_game_room room{host};
    recording_room_callback callback;
    channel_recorder game;

    /// The frame messages (101, sub) that reached its game, payload only.
    std::vector<bytes> frame_messages(std::uint16_t sub) const {
        std::vector<bytes> found;
        for (const channel_message& m : game.messages) {
            // A frame message arrives wrapped in channel message (1, 2). Its first four bytes are
            // the inner main and sub numbers, lowest byte first: for 304, which is 0x0130, they
            // are 101, 0, 0x30, 0x01. The size test comes first so that a shorter message is not
            // indexed past its end.
            if (m.main == 1 && m.sub == 2 && m.data.size() >= 4 && m.data[0] == 101 && m.data[1] == 0 &&
                m.data[2] == (sub & 0xFF) && m.data[3] == (sub >> 8))
                found.emplace_back(m.data.begin() + 4, m.data.end());
        }
        return found;
    }
};

class LookOnTableTest : public PanelsTest {
protected:
    void SetUp() override {
        session = std::make_unique<devserver_session>(kRoomScenario);
        ASSERT_EQ(session->error(), "");
        ASSERT_TRUE(session->log_on("lanlan", "654321")) << session->error();
        lanlan = std::make_unique<other_player>(g_the_global_data.user_data);
        ASSERT_TRUE(session->log_on("xiaobai", "111111")) << session->error();
        xiaobai = std::make_unique<other_player>(g_the_global_data.user_data);
        // The app's own user logs on last, so the global user data that the app's room client
        // works from stays that of player 10001.
        ASSERT_TRUE(session->log_on("wanglan", "123456")) << session->error();
        PanelsTest::SetUp();

        table = test_table::create();
        // Entering the running scene registers the table's observers, so this comes before any
        // panel can post to it.
        scene->add_child(table.get(), 5);
        auto toast = ToastLayer::CreateSelf();
        ASSERT_TRUE(toast);
        toast->set_visible(false);
        table->add_child(toast.get(), 10);
        table->toast = toast.get();
        auto look_on = LookOnLayer::CreateSelf();
        ASSERT_TRUE(look_on);
        look_on->set_visible(false);
        table->add_child(look_on.get(), 1);
        // A plain pointer, valid for as long as the table holds the panel as its child; the same
        // goes for `props` below.
        panel = look_on.get();
        auto page = GamePropLayer::CreateSelf();
        ASSERT_TRUE(page);
        page->set_visible(false);
        page->SetSourcePtr(table.get());
        table->add_child(page.get(), 2);
        props = page.get();
    }
    void TearDown() override {
        // The room client is global and outlives the test, so it has to let go of the table before
        // the table is released. The other players' clients go before the session that runs their
        // server, and the table leaves the scene before the base class drops it.
        g_the_game_room.set_game_frame_callback(nullptr);
        g_the_game_room.close_room();
        if (table) table->remove_from_parent();
        table.reset();
        lanlan.reset();
        xiaobai.reset();
        PanelsTest::TearDown();
        session.reset();
    }

    const struct_room_data& room() {
        // Returns a reference into the global list, so the list must not change while it is in
        // use. With no match the test is marked failed and the first room stands in, as a
        // reference has to refer to something.
        for (const struct_room_data& r : g_the_global_data.rooms)
            if (r.kind_id == 207 && r.room_id == 1) return r;
        ADD_FAILURE() << "no room 207:1";
        return g_the_global_data.rooms.at(0);
    }
    bool pump(const std::function<bool()>& done) {
        // A message from one player to another needs both clients updated, so each step drives all
        // three, whichever of them the test is waiting for.
        return pump_until(done, [this] {
            g_the_game_room.update();
            lanlan->room.update();
            xiaobai->room.update();
        });
    }
    static bool started(const recording_room_callback& c) {
        // The event has to be the last one: a client that reported something after StartGame does
        // not count as started.
        return !c.events.empty() && c.events.back() == "StartGame";
    }
    // The order matters: the room callback is set before the room starts so that no event is
    // missed, the action is added after init_game_room, and the game is attached once StartGame
    // has come. A failed ASSERT leaves just this function, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void enter(other_player& p, int action = ROOM_ACTION_NONE, int value = 0) {
        p.room.set_game_room_callback(&p.callback);
        p.room.init_game_room(g_the_global_data.game_data, room());
        if (action != ROOM_ACTION_NONE) p.room.set_action_type(action, value, "");
        ASSERT_TRUE(pump([&] { return started(p.callback); })) << testing::PrintToString(p.callback.events);
        p.room.set_game_frame_callback(&p.game);
    }
    void enter_self(int action = ROOM_ACTION_NONE, int value = 0) {
        g_the_game_room.set_game_room_callback(&callback);
        g_the_game_room.init_game_room(g_the_global_data.game_data, room());
        if (action != ROOM_ACTION_NONE) g_the_game_room.set_action_type(action, value, "");
        ASSERT_TRUE(pump([&] { return started(callback); })) << testing::PrintToString(callback.events);
        // The table itself is the frame callback here, so its list of users is filled from the
        // live room.
        g_the_game_room.set_game_frame_callback(table.get());
    }
    /// The table's own view of everyone: true once the frame holds every one of `ids`.
    bool table_knows(std::initializer_list<int> ids) {
        // The lookup gives a null pointer for a user the frame does not hold, and that counts as
        // false.
        return std::all_of(ids.begin(), ids.end(), [this](int id) { return table->get_user_data_by_user_id(id); });
    }
    // Keeps the panel's own order, which the tests compare as well as the ids.
    std::vector<int> row_ids() const {
        std::vector<int> ids;
        for (LookOnNode* row : panel->rows()) ids.push_back(row->user_id());
        return ids;
    }
    std::vector<int> rows_with_switch() const {
        std::vector<int> ids;
        // A row may have no check box or a hidden one; neither counts as a switch.
        for (LookOnNode* row : panel->rows())
            if (row->check_box() && row->check_box()->visible()) ids.push_back(row->user_id());
        return ids;
    }

    std::unique_ptr<devserver_session> session;
    std::unique_ptr<other_player> lanlan, xiaobai;
    recording_room_callback callback;
    engine::RefPtr<test_table> table;
    LookOnLayer* panel = nullptr;
    GamePropLayer* props = nullptr;
};

TEST_F(LookOnTableTest, APlayersSwitchesReachTheWatcherOfItsSeatThroughTheRoomServer) {
    // Entering first gives the app's player chair 0, which is checked below. The watcher comes
    // last because the player it looks at must already be there.
    ASSERT_NO_FATAL_FAILURE(enter_self());
    ASSERT_NO_FATAL_FAILURE(enter(*lanlan));
    ASSERT_NO_FATAL_FAILURE(enter(*xiaobai, ROOM_ACTION_LOOK_USER, 10001));
    ASSERT_TRUE(pump([&] { return table_knows({10001, 10002, 10003}); }));
    const tagUserData* self = g_the_game_room.get_self_user_data();
    ASSERT_EQ(self->chair_id, 0);

    panel->ShowLayer(true);
    run_for(0.05f);
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(row_ids(), (std::vector<int>{10001, 10002, 10003}));
    // The own seat's rows carry the switch: the own one and its watcher's, not the other player's.
    EXPECT_EQ(rows_with_switch(), (std::vector<int>{10001, 10003}));
    LookOnNode* watcher = panel->row_of(10003);
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->nickname(), "小白");
    EXPECT_EQ(watcher->find_as<engine::Text>("Text_nickname")->text(), "小白");
    EXPECT_EQ(watcher->chair_id(), 0);
    EXPECT_FALSE(watcher->allowed());

    // The 99 is there to be lost: the result below is just 10003, so GetAllowLookonUser replaces
    // what the list held and does not append to it.
    std::vector<int> allowed{99};
    // Throws away sounds recorded so far, so that the comparison below sees the click of this one
    // tap.
    take_effects();
    tap(watcher->check_box());
    EXPECT_TRUE(watcher->allowed());
    EXPECT_EQ(take_effects(), std::vector<std::string>{"sound/Effect/click.mp3"});
    panel->GetAllowLookonUser(allowed);
    EXPECT_EQ(allowed, std::vector<int>{10003});
    // The tap makes the row post kMsgLookOn, the table sends the answer, and the room server
    // passes it to the watcher's client. That takes several steps, so the test waits for it.
    ASSERT_TRUE(pump([&] { return xiaobai->frame_messages(304).size() == 1; }));
    // The watcher hears the player's answer: the player's user id, then allow.
    EXPECT_EQ(xiaobai->frame_messages(304)[0], (bytes{0x11, 0x27, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
    run_for(0.05f);
    const std::string path = shot("look_on_panel");
    std::printf("spectator panel: %s\n", path.c_str());

    tap(watcher->check_box());
    EXPECT_FALSE(watcher->allowed());
    ASSERT_TRUE(pump([&] { return xiaobai->frame_messages(304).size() == 2; }));
    EXPECT_EQ(xiaobai->frame_messages(304)[1], (bytes{0x11, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    // One successful send for each of the two taps.
    EXPECT_EQ(table->sent, (std::vector<int>{1, 1}));
    EXPECT_TRUE(lanlan->frame_messages(304).empty());
}

TEST_F(LookOnTableTest, OpeningAgainKeepsTheRowsAndTheirSwitchesAndDropsWhoLeft) {
    ASSERT_NO_FATAL_FAILURE(enter_self());
    ASSERT_NO_FATAL_FAILURE(enter(*lanlan));
    ASSERT_NO_FATAL_FAILURE(enter(*xiaobai, ROOM_ACTION_LOOK_USER, 10001));
    ASSERT_TRUE(pump([&] { return table_knows({10001, 10002, 10003}); }));
    panel->ShowLayer(true);
    tap(panel->row_of(10003)->check_box());
    panel->ShowLayer(false);
    EXPECT_FALSE(panel->visible());

    lanlan->room.close_room();
    // The departure reaches the table through the server. Opening the panel before the frame has
    // dropped 10002 could still list that player.
    ASSERT_TRUE(pump([&] { return !table_knows({10002}); }));
    panel->ShowLayer(true);
    EXPECT_EQ(row_ids(), (std::vector<int>{10001, 10003}));
    // Both the row's own flag and the tick on screen must survive the reopening, since either
    // could be reset without the other.
    EXPECT_TRUE(panel->row_of(10003)->allowed());
    EXPECT_TRUE(panel->row_of(10003)->check_box()->selected());
    // Withdraws the permission from code instead of by a tap, and the list of allowed watchers
    // must follow.
    panel->UpdateLookStatus(10003, false);
    std::vector<int> allowed;
    panel->GetAllowLookonUser(allowed);
    EXPECT_TRUE(allowed.empty());
}

TEST_F(LookOnTableTest, APlayersPropIsThrownAtTheTable) {
    ASSERT_NO_FATAL_FAILURE(enter_self());
    ASSERT_NO_FATAL_FAILURE(enter(*lanlan));
    ASSERT_TRUE(pump([&] { return table_knows({10001, 10002}); }));
    props->set_visible(true);
    // The card shows the other seated player, who becomes the target of the prop. The message
    // names chairs, so user 10002 appears in it as chair 1.
    table->card_user_id = 10002;
    tap(props->find("CheckBoxGift_4"));
    tap(props->find("ButtonSend"));
    EXPECT_EQ(table->sent, std::vector<int>{1});
    ASSERT_TRUE(pump([&] { return lanlan->frame_messages(303).size() == 1; }));
    // From chair 0 to chair 1, the machine gun.
    EXPECT_EQ(lanlan->frame_messages(303)[0],
              (bytes{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}));
    EXPECT_FALSE(table->toast->visible());
}

TEST_F(LookOnTableTest, AWatcherCannotGiveAndSeesNoSwitches) {
    ASSERT_NO_FATAL_FAILURE(enter(*lanlan));
    ASSERT_NO_FATAL_FAILURE(enter(*xiaobai));
    // The app's player comes last here because 10002 must be in the room before anyone can watch
    // that seat.
    ASSERT_NO_FATAL_FAILURE(enter_self(ROOM_ACTION_LOOK_USER, 10002));
    ASSERT_TRUE(pump([&] { return table_knows({10001, 10002, 10003}); }));
    ASSERT_EQ(g_the_game_room.get_self_user_data()->user_status, USER_STATUS_WATCHING);

    panel->ShowLayer(true);
    EXPECT_EQ(row_ids().size(), 3u);
    EXPECT_TRUE(rows_with_switch().empty());
    panel->ShowLayer(false);

    props->set_visible(true);
    table->card_user_id = 10002;
    tap(props->find("CheckBoxGift_1"));
    tap(props->find("ButtonSendAll"));
    tap(props->find("ButtonSend"));
    // One refusal for each button, so a watcher can give neither to one player nor to the whole
    // table.
    EXPECT_EQ(table->sent, (std::vector<int>{0, 0}));
    EXPECT_TRUE(table->toast->visible());
    auto* text = table->toast->find_as<engine::Text>("TextToast");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "旁观不能赠送礼物");
    // Nothing went out: a chat sent afterwards is the first thing the players hear from the watcher.
    EXPECT_EQ(table->send_user_chat("hi"), 1);
    ASSERT_TRUE(pump([&] { return !lanlan->frame_messages(200).empty(); }));
    EXPECT_TRUE(lanlan->frame_messages(303).empty());
    EXPECT_TRUE(xiaobai->frame_messages(303).empty());
}

TEST_F(LookOnTableTest, OutsideAGameFrameTheRowsStayAsTheyAre) {
    ASSERT_NO_FATAL_FAILURE(enter_self());
    engine::RefPtr<LookOnLayer> loose = LookOnLayer::CreateSelf();
    ASSERT_TRUE(loose);
    // The panel hangs from the scene, which is no game frame, so it has nobody to list even though
    // the room has been entered.
    scene->add_child(loose.get(), 3);
    loose->ShowLayer(true);
    EXPECT_TRUE(loose->visible());
    EXPECT_TRUE(loose->rows().empty());
}

} // namespace
