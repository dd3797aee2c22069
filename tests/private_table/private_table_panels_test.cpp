// The room-number keypad and the private-table rules panel in a lobby built in this process: typing, deleting
// and clearing digits, what a finished number leads to, the stored rule restoring the boxes, and the ways into a
// friend room (a number, an invitation, watching a friend, opening a table) as the room client receives them.
#include "lobby_fixture.h"

#include "core/data/notify_data.h"
#include "core/data/room_entry_requests.h"
#include "engine/render/renderer.h"
#include "engine/ui/check_box.h"
#include "lobby/private_tables/keyboard_layer.h"
#include "lobby/private_tables/rule207_layer.h"

namespace {

namespace fs = std::filesystem;

// Lobby with a known room list, its keypad and rules panel at hand, and a log of each number the
// keypad reports as finished. Tests look at the room client's stored room and action to see where
// an input led.
class PrivateTablePanels : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // A failed assertion in the base class only leaves the base's own SetUp, so this one has
        // to stop by itself before it uses a half-built lobby.
        if (HasFatalFailure()) return;
        g_the_global_data.rule_cache.clear();
        g_the_global_data.update_available = 0;
        // The list is built to catch loose matching: 207 has a room that is not a friend room
        // ahead of its friend room, and kind 103 has a friend room with the same id 9. Only kind
        // and type together lead to 207's room 9.
        g_the_global_data.rooms = {
            room(207, 1), room(103, 9, kRoomTypeFriend, "好友房"), room(207, 9, kRoomTypeFriend, "好友房")};
        // The room client keeps the last room it entered: an empty one (no address, so no connection) first.
        g_the_game_room.init_game_room({}, {});
        // Tests read room id 0 as "nothing entered", which holds only if no room from an earlier
        // test remains.
        g_the_game_room.close_room();
        enter_lobby();
        if (HasFatalFailure()) return;
        keypad = layer->keyboard_layer();
        rules = layer->rule207_layer();
        ASSERT_NE(keypad, nullptr);
        ASSERT_NE(rules, nullptr);
        // The number is copied when the notice is posted, because the pad's own value changes with
        // further keys. Every completion adds an entry, so repeated posts show up as well.
        engine::Director::instance().notifications().add_observer(listener_.get(), kMsgKeyboardFinish, [this](void* o) {
            finished.push_back(static_cast<KeyboardLayer*>(o)->room_number);
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be gone before the fixture is
        // destroyed.
        engine::Director::instance().notifications().remove_observer(listener_.get(), kMsgKeyboardFinish);
        LobbyTest::TearDown();
    }

    /// The diamond plaza's join button, then the slide-in.
    void open_keypad() {
        // The join button belongs to the diamond plaza, so that tab is chosen first. The run
        // afterwards gives the slide time to end, which keypad_on_screen depends on.
        layer->OnEventPlaza(layer->diamond_tab(), 0);
        tap(find("ButtonFJoin"));
        run_for(0.3f);
    }
    /// Taps the keys: digits, 'd' delete, 'c' re-enter.
    void press(const std::string& keys) {
        for (char k : keys) {
            // The key's character completes the handler's name: "2d" taps OnBtn2, then OnBtnDel.
            const std::string handler = k == 'd' ? "OnBtnDel" : k == 'c' ? "OnBtnReinput" : std::string("OnBtn") + k;
            tap(by_handler(keypad, handler));
        }
    }
    /// The visible digit labels, in order ('_' for a hidden one).
    std::string shown_digits() const {
        std::string out;
        for (int i = 0; i < 6; ++i) {
            // A missing label counts as hidden, so the result always has six places: "20d" gives
            // "2_____".
            auto* label = keypad->find_as<engine::Text>("Text_Num_" + std::to_string(i));
            out += label && label->visible() ? label->text() : "_";
        }
        return out;
    }
    /// The body of the keypad stands on screen: flush with the right edge.
    bool keypad_on_screen() const {
        // An exact comparison, so a pad still sliding counts as off screen; let the slide finish
        // before asking.
        return keypad->find("ImageJoinRoomBack")->position().x == engine::Director::instance().visible_size().width;
    }
    engine::CheckBox* box(const char* name) const { return rules->find_as<engine::CheckBox>(name); }
    std::string shot(const std::string& name) { return LobbyTest::shot("private_table", name); }

    KeyboardLayer* keypad = nullptr;
    Rule207Layer* rules = nullptr;
    std::vector<std::string> finished;

private:
    engine::RefPtr<engine::Node> listener_ = engine::Node::create();
};

// Keys to press on an empty pad, the six places expected afterwards, and the numbers expected to
// be posted on the way.
struct KeysCase {
    const char* keys;
    const char* shown;
    std::vector<std::string> finished;
};

TEST_F(PrivateTablePanels, TheKeypadTypesSixDigitsAndPostsEachCompletedNumber) {
    // Completion is judged at each sixth digit, not once per opening. In "234567d9" the sixth key
    // posts 234567, the delete leaves 23456, and the 9 completes and posts 234569.
    const KeysCase cases[] = {
        {"23456", "23456_", {}},
        {"234567", "234567", {"234567"}},
        {"2345678", "234567", {"234567"}}, // a seventh digit changes nothing
        {"234567d9", "234569", {"234567", "234569"}},
        {"d", "______", {}}, // delete on an empty pad
        {"20d", "2_____", {}},
        {"203c4", "4_____", {}}, // the next digit lands in the first place
        {"234567cd", "______", {"234567"}},
        {"2d0d8d", "______", {}},
    };
    for (const auto& c : cases) {
        finished.clear();
        // Showing the pad again empties it; otherwise the five digits of the first case would run
        // into the second.
        keypad->ShowLayer(true);
        press(c.keys);
        EXPECT_EQ(shown_digits(), c.shown) << c.keys;
        EXPECT_EQ(finished, c.finished) << c.keys;
        // Finished numbers that start with 2 raise the wrong-number box, so the room and the
        // recorded boxes are reset before the next case.
        g_the_game_room.close_room();
        boxes.clear();
    }
}

TEST_F(PrivateTablePanels, TheJoinButtonSlidesTheKeypadInEmptyAndTheCloseKeyAndTheBackKeyTakeItOut) {
    open_keypad();
    EXPECT_TRUE(keypad_on_screen());
    EXPECT_TRUE(keypad->find("ImageBack")->visible());
    // Digits are left on the pad on purpose, so that the check for an empty pad after reopening
    // has something to catch.
    press("135");
    tap(by_handler(keypad, "OnBtnClose"));
    run_for(0.3f);
    EXPECT_FALSE(keypad_on_screen());
    EXPECT_FALSE(keypad->find("ImageBack")->visible());

    // Opened again it starts empty, whatever was typed before.
    open_keypad();
    EXPECT_EQ(shown_digits(), "______");
    // The count is checked besides the labels: blank labels over an old count of 3 would put the
    // next digit in the wrong place.
    EXPECT_EQ(keypad->digit_count, 0);
    back_key();
    run_for(0.3f);
    EXPECT_FALSE(keypad_on_screen());
    EXPECT_TRUE(boxes.empty()); // the back key closed the pad, it did not ask to quit

    open_keypad();
    tap(keypad->find("ImageBack")); // the dark cover
    run_for(0.3f);
    EXPECT_FALSE(keypad_on_screen());
}

TEST_F(PrivateTablePanels, ANumberStartingWithOneEntersTheMahjongFriendRoomToJoinThatTable) {
    open_keypad();
    press("135790");
    // Room 207/1 comes earlier in the list and 103/9 has the same id, so both kind and room are
    // checked.
    EXPECT_EQ(g_the_game_room.get_room_data().kind_id, 207);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 9);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_JOIN_TABLE);
    EXPECT_EQ(g_the_game_room.get_action_text(), "135790");
    EXPECT_TRUE(keypad_on_screen()); // the pad stays open
}

TEST_F(PrivateTablePanels, AnyOtherNumberIsWrongAndAnAvailableUpdateSaysSo) {
    open_keypad();
    press("235790");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "密码输入有误，请检查！");
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 0); // nothing entered

    g_the_global_data.update_available = 1;
    // The bridge stub answers that there is no wifi, which the text expected below goes with.
    engine::java_bridge().register_static_method(
        kAppHelperClass, "isWifiEnv", "()Z", [](const std::vector<engine::JavaValue>&) {
            return engine::JavaValue{false};
        });
    // Deletes the last digit of 235790 and types 1, so 235791 completes a second number and brings
    // a second box.
    press("d1");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "密码输入有误，请在wifi环境下更新最新版本！");
}

TEST_F(PrivateTablePanels, WithoutAMahjongFriendRoomANumberLeadsNowhere) {
    // What remains is a 207 room of another type and a friend room of another game. Neither may
    // stand in for the missing one, and no box explains the refusal.
    g_the_global_data.rooms = {room(207, 1), room(103, 9, kRoomTypeFriend)};
    open_keypad();
    press("135790");
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PrivateTablePanels, TheJoinButtonReconnectsWhileTheRoomClientHoldsAFriendRoom) {
    open_keypad();
    press("135790");
    // Nothing listens at the room's port: the entry ends with the connection failure.
    ASSERT_TRUE(run_until_answered([] { return !boxes.empty(); }));
    back_key();
    run_for(0.3f);
    // The failed connection leaves the room's record in place, and this is the state in which the
    // join button reconnects instead of opening the pad.
    ASSERT_EQ(g_the_game_room.get_room_data().room_type, kRoomTypeFriend);
    tap(find("ButtonFJoin"));
    run_for(0.3f);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_RECONNECT);
    // Reconnecting carries no table number; the 135790 typed earlier must not linger here.
    EXPECT_EQ(g_the_game_room.get_action_text(), "");
    EXPECT_FALSE(keypad_on_screen());
}

TEST_F(PrivateTablePanels, AStoredRuleSelectsItsBoxWhenTheRulesPanelIsShown) {
    struct Case {
        const char* stored; ///< null: nothing stored
        bool js4_before;
        bool js4_after, js8_after;
    };
    // Rows whose rule moves the choice start from the opposite box, so a rule that was ignored
    // would fail. A rule without "js" ends on four games. Text that is not JSON, or JSON that is
    // not an object, leaves the boxes as they were, and "js":6 starts and ends on the eight-game
    // box.
    const Case cases[] = {
        {nullptr, true, true, false},
        {nullptr, false, false, true}, // nothing stored: as the last use left it
        {R"({"js":8,"pwd":1})", true, false, true},
        {R"({"js":4,"pwd":1})", false, true, false},
        {R"({"pwd":1})", false, true, false},
        {R"({"js":6,"pwd":1})", false, false, true},
        {"not json", true, true, false},
        {"[8]", false, false, true},
    };
    for (const auto& c : cases) {
        g_the_global_data.rule_cache.clear();
        if (c.stored) g_the_global_data.set_rule_value(207, c.stored);
        box("CheckBoxJS4")->set_selected(c.js4_before);
        box("CheckBoxJS8")->set_selected(!c.js4_before);
        // The stored rule is looked up by game kind when the panel is shown, so the kind has to be
        // set first.
        rules->kind_id = 207;
        rules->ShowLayer(true);
        EXPECT_TRUE(rules->visible());
        EXPECT_EQ(box("CheckBoxJS4")->selected(), c.js4_after) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(box("CheckBoxJS8")->selected(), c.js8_after) << (c.stored ? c.stored : "(none)");
        // Hidden again so that the next case goes through a real showing.
        rules->ShowLayer(false);
    }
}

TEST_F(PrivateTablePanels, TheBoxesActAsOneChoiceAndOkStoresTheRuleAndOpensTheTable) {
    // The ids are given as 12, 7 and come out in ascending order, first in the panel's set and
    // then in the action text "7,12". The choice is a local passed by address, which works because
    // the post is handled before it returns.
    struct_open_room_choice choice{.kind_id = 207, .friend_ids = {12, 7}};
    engine::Director::instance().notifications().post(kMsgOpenRoom, &choice);
    ASSERT_TRUE(rules->visible());
    EXPECT_EQ(rules->kind_id, 207);
    EXPECT_EQ(rules->friend_ids, (std::set<int>{7, 12}));
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 0); // nothing entered before OK

    tap(box("CheckBoxJS8"));
    EXPECT_TRUE(box("CheckBoxJS8")->selected());
    EXPECT_FALSE(box("CheckBoxJS4")->selected());
    tap(box("CheckBoxJS8")); // a tap on the selected box keeps it
    EXPECT_TRUE(box("CheckBoxJS8")->selected());
    EXPECT_FALSE(box("CheckBoxJS4")->selected());

    tap(by_handler(rules, "OnClickOK"));
    EXPECT_FALSE(rules->visible());
    // OK stores the rule under the kind and enters the room in one step; "js" is the number of
    // games of the selected box, here 8.
    EXPECT_EQ(g_the_global_data.get_rule_value(207, ""), R"({"js":8,"pwd":1})");
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 9);
    EXPECT_EQ(g_the_game_room.get_room_data().kind_id, 207);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_NEW_TABLE);
    EXPECT_EQ(g_the_game_room.get_action_text(), "7,12");
}

TEST_F(PrivateTablePanels, OkWithNeitherBoxStoresFourGamesAndCloseStoresNothing) {
    rules->kind_id = 207;
    rules->ShowLayer(true);
    tap(by_handler(rules, "OnClickClose"));
    EXPECT_FALSE(rules->visible());
    // The second argument is the fallback, so an empty result means that closing stored nothing.
    EXPECT_EQ(g_the_global_data.get_rule_value(207, ""), "");

    rules->ShowLayer(true);
    // Taps can't clear both boxes, since tapping the selected one keeps it, so the state is set
    // directly, after the panel is shown.
    box("CheckBoxJS4")->set_selected(false);
    box("CheckBoxJS8")->set_selected(false);
    rules->OnClickOK(nullptr);
    EXPECT_EQ(g_the_global_data.get_rule_value(207, ""), R"({"js":4,"pwd":1})");
}

TEST_F(PrivateTablePanels, AnotherGameOpensItsTableAtOnceWithTheFriendsInAscendingOrder) {
    struct_open_room_choice choice{.kind_id = 103, .friend_ids = {12, 7}};
    engine::Director::instance().notifications().post(kMsgOpenRoom, &choice);
    // Only the chooser's kind differs from the 207 case, and the rules panel is skipped: the table
    // is requested without an OK.
    EXPECT_FALSE(rules->visible());
    EXPECT_EQ(g_the_game_room.get_room_data().kind_id, 103);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_NEW_TABLE);
    EXPECT_EQ(g_the_game_room.get_action_text(), "7,12");
    engine::Director::instance().notifications().post(kMsgOpenRoom, nullptr); // no chooser: nothing
}

TEST_F(PrivateTablePanels, AnAcceptedInvitationAndAWatchedFriendEnterTheirRooms) {
    // The refused cases come first, while the room id is still 0; after a successful entry they
    // could no longer be told from an accepted one.
    struct_friend_invite invite{.userid = 10002, .kindid = 207, .serverid = 9, .pwd = "135790"};
    NotifyData declined(kInviteDeclined, &invite);
    engine::Director::instance().notifications().post(kMsgDialog, &declined);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 0);
    // Room 5 is not in the list, so even an accepted invitation to it enters nothing.
    struct_friend_invite unlisted{.userid = 10002, .kindid = 207, .serverid = 5, .pwd = "135790"};
    NotifyData elsewhere(kInviteAccepted, &unlisted);
    engine::Director::instance().notifications().post(kMsgDialog, &elsewhere);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 0);
    NotifyData empty(kInviteAccepted, nullptr);
    engine::Director::instance().notifications().post(kMsgDialog, &empty);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 0);

    // The same invitation that was declined above, so only the answer code makes the difference.
    NotifyData accepted(kInviteAccepted, &invite);
    engine::Director::instance().notifications().post(kMsgDialog, &accepted);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 9);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_JOIN_TABLE);
    EXPECT_EQ(g_the_game_room.get_action_text(), "135790");

    // Room 1 is not a friend room, so watching isn't tied to that type. The id moving from 9 to 1
    // also proves a new entry, and the watched player's id travels as the action's value, not its
    // text.
    struct_friend_seat seat{.user_id = 10003, .kind_id = 207, .room_id = 1};
    engine::Director::instance().notifications().post(kMsgUpdateFriendSee, &seat);
    EXPECT_EQ(g_the_game_room.get_room_data().room_id, 1);
    EXPECT_EQ(g_the_game_room.get_action_type(), ROOM_ACTION_LOOK_USER);
    EXPECT_EQ(g_the_game_room.get_action_value(), 10003);
}

TEST_F(PrivateTablePanels, Screenshots) {
    layer->OnEventPlaza(layer->diamond_tab(), 0);
    run_for(0.5f);
    EXPECT_TRUE(fs::exists(shot("diamond_plaza")));
    open_keypad();
    press("135");
    // The picture is taken while the pad stands open with three digits, but checked at the end,
    // after the other panel has been drawn too.
    const std::string keypad_shot = shot("keypad_three_digits");
    // Takes the pad out before the rules panel is shown, so the two don't overlap in the next
    // picture.
    back_key();
    run_for(0.3f);
    rules->kind_id = 207;
    rules->ShowLayer(true);
    run_for(0.1f);
    const std::string rules_shot = shot("rules_panel");
    EXPECT_TRUE(fs::exists(keypad_shot));
    EXPECT_TRUE(fs::exists(rules_shot));
}

} // namespace
