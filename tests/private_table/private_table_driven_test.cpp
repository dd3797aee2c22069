// The real client against the devserver, driven by taps: the diamond plaza's join button, the keypad, a table
// joined by its number, a wrong number, a full table, the way back to the own table, and the back key. The other
// players of the table are connections of this test to the friend room.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "friend_room_drive.h"

using namespace lobby_drive;
using namespace private_table_drive;
using namespace std::chrono_literals;
using devserver_test::PacketClient;

namespace {

class PrivateTableDriven : public FriendRoomDriven {
protected:
    void SetUp() override {
        FriendRoomDriven::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(lobby->enter_lobby("tablejoin", "join123"));
        ASSERT_TRUE(lobby->tap(named("CheckBoxDiamond")));
        ASSERT_TRUE(lobby->wait_for(named("ButtonFJoin")));
    }

    /// The host opens a table of four games; its number.
    std::string open_table(PacketClient& host) {
        EXPECT_TRUE(host.send_record(MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(30002, "")));
        auto record = host.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
        if (!record) return "";
        auto table = read_private_table(record->bytes());
        return table ? std::string(wire::text_of(table->table_number)) : "";
    }
    void join(PacketClient& guest, const std::string& number) {
        ASSERT_TRUE(guest.send_record(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, write_join_table_request(number)));
        ASSERT_TRUE(guest.wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
    }
    /// The keypad's body stands inside the window.
    bool keypad_on_screen() {
        auto body = lobby->first(named("ImageJoinRoomBack"));
        return body && body->x < 1280 && lobby->settled(named("ImageJoinRoomBack"));
    }
    bool keypad_gone() {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            auto body = lobby->first(named("ImageJoinRoomBack"));
            if (!body || body->x >= 1280) return true;
        }
        return false;
    }
    void open_keypad() {
        ASSERT_TRUE(lobby->tap(named("ButtonFJoin")));
        ASSERT_TRUE(lobby->wait_for(handled_by("OnBtn0")));
        ASSERT_TRUE(lobby->settled(named("ImageJoinRoomBack")));
        ASSERT_TRUE(keypad_on_screen());
    }
    void type(const std::string& digits) {
        for (char d : digits) ASSERT_TRUE(lobby->tap(handled_by(std::string("OnBtn") + d))) << d;
    }
    /// At the table that opened: the toolbar's leave, and the table kept, back to the lobby.
    void leave_keeping_table() {
        ASSERT_TRUE(lobby->wait_scene("GameScene"));
        ASSERT_TRUE(lobby->tap(handled_by("OnClickToolbar")));
        ASSERT_TRUE(lobby->tap(handled_by("OnClickLeft")));
        ASSERT_TRUE(lobby->wait_for(saying("保留房间")));
        ASSERT_TRUE(lobby->tap(handled_by("OnBtnYes")));
        ASSERT_TRUE(lobby->wait_scene("RoomScene"));
    }
    /// The box text, then the box closed with its button.
    std::string answered_dialog() {
        std::string text = lobby->dialog_text();
        EXPECT_TRUE(lobby->answer_dialog(true));
        EXPECT_TRUE(lobby->wait_gone(named("HostDialogText")));
        return text;
    }
};

} // namespace

TEST_F(PrivateTableDriven, ANumberTypedOnTheKeypadSeatsThePlayerAndTheJoinButtonThenReturnsToThatTable) {
    auto host = logged_on(30002, "host123");
    const std::string number = open_table(*host);
    ASSERT_EQ(number.size(), 6u);

    open_keypad();
    type(number.substr(0, 3));
    lobby->shot("private_table", "driven_keypad");
    type(number.substr(3));
    ASSERT_TRUE(host->pump_until([&] {
        auto s = player_status(*host);
        return s && s->user_status == USER_STATUS_SEATED && s->chair_id == 1;
    }));
    // The table opens; leaving it before any game while keeping the table closes the room, the seat waits
    // offline and the lobby's button offers the way back.
    ASSERT_NO_FATAL_FAILURE(leave_keeping_table());
    ASSERT_TRUE(host->pump_until([&] { return player_status(*host)->user_status == USER_STATUS_OFFLINE; }));
    ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/logo_return_game.png")));
    EXPECT_TRUE(keypad_gone());
    EXPECT_FALSE(lobby->first(named("HostDialogText")));

    ASSERT_TRUE(lobby->tap(named("ButtonFJoin")));
    ASSERT_TRUE(host->pump_until([&] { return player_status(*host)->user_status == USER_STATUS_SEATED; }));
    EXPECT_EQ(player_status(*host)->chair_id, 1);
    ASSERT_NO_FATAL_FAILURE(leave_keeping_table());
    ASSERT_TRUE(host->pump_until([&] { return player_status(*host)->user_status == USER_STATUS_OFFLINE; }));
    EXPECT_FALSE(keypad_on_screen()); // the way back, not the keypad
    EXPECT_FALSE(lobby->wait_for(named("HostDialogText"), 2s));
}

TEST_F(PrivateTableDriven, AWrongNumberAndAFullTableAreRefusedWithTheRoomServersText) {
    auto host = logged_on(30002, "host123");
    const std::string number = open_table(*host);
    ASSERT_EQ(number.size(), 6u);

    open_keypad();
    type(number == "100000" ? "100001" : "100000");
    EXPECT_EQ(answered_dialog(), "房间不存在，请确认房号");
    ASSERT_TRUE(keypad_on_screen()); // the pad stays open for another try

    type("0"); // a seventh digit is ignored
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnReinput")));
    type("235000");
    EXPECT_EQ(answered_dialog(), "密码输入有误，请检查！");

    auto third = logged_on(30003, "guest123");
    auto fourth = logged_on(30004, "guest123");
    auto fifth = logged_on(30005, "guest123");
    join(*third, number);
    join(*fourth, number);
    join(*fifth, number);
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnReinput")));
    type(number);
    EXPECT_EQ(answered_dialog(), "房间人数已满");
    EXPECT_FALSE(lobby->first(showing("res/scene_room/logo_return_game.png")));
}

TEST_F(PrivateTableDriven, TheBackKeyAndTheCloseKeyTakeTheKeypadOut) {
    open_keypad();
    type("12");
    EXPECT_EQ(lobby->command("back"), "{}");
    EXPECT_TRUE(keypad_gone());
    EXPECT_FALSE(lobby->wait_for(named("HostDialogText"), 1s)); // no question to quit

    open_keypad();
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnClose")));
    EXPECT_TRUE(keypad_gone());
    EXPECT_EQ(lobby->command("back"), "{}"); // with the pad out, the back key asks to quit
    EXPECT_EQ(lobby->dialog_text(), "是否确定退出游戏？");
}
