// A friend table of the real client, joined by its number on the keypad; its other player is a connection of
// this test to the friend room. The dismiss vote asked before any game dissolves the table at once.
#include <gtest/gtest.h>

#include <string>

#include "core/net/frame_records.h"
#include "friend_room_drive.h"

using namespace lobby_drive;
using namespace private_table_drive;
using namespace std::chrono_literals;
using devserver_test::PacketClient;

namespace {

class FriendTableJourney : public FriendRoomDriven {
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
    /// The number typed on the keypad: the table opens.
    void join_by_keypad(const std::string& number) {
        ASSERT_TRUE(lobby->tap(named("ButtonFJoin")));
        ASSERT_TRUE(lobby->wait_for(handled_by("OnBtn0")));
        ASSERT_TRUE(lobby->settled(named("ImageJoinRoomBack")));
        for (char d : number) ASSERT_TRUE(lobby->tap(handled_by(std::string("OnBtn") + d))) << d;
        ASSERT_TRUE(lobby->wait_scene("GameScene"));
    }
};

TEST_F(FriendTableJourney, TheDismissVoteBeforeAnyGameDissolvesTheTableAndTheLobbyComesBack) {
    auto host = logged_on(30002, "host123");
    const std::string number = open_table(*host);
    ASSERT_EQ(number.size(), 6u);
    ASSERT_NO_FATAL_FAILURE(join_by_keypad(number));
    // A friend table offers the dismiss button and no table change.
    ASSERT_TRUE(lobby->wait_for(named("ButtonDiss")));
    ASSERT_TRUE(lobby->settled(named("ButtonDiss")));
    ASSERT_TRUE(lobby->wait_for(named("ButtonReady")));
    EXPECT_FALSE(lobby->first(named("ButtonChangeTable")));
    lobby->shot("game207", "friend_table");

    ASSERT_TRUE(lobby->tap(named("ButtonDiss")));
    auto question = lobby->wait_for(named("Text_Msg"));
    ASSERT_TRUE(question);
    EXPECT_EQ(Lobby::unwrapped(question->text), "是否申请解散房间？");
    ASSERT_TRUE(lobby->tap(handled_by("OnBtnNo"))); // "申请解散"
    // The host is asked and agrees; the table is dissolved for everyone at it.
    ASSERT_TRUE(host->wait_for(MDM_GF_FRAME, SUB_GF_DISSOLVE));
    const unsigned char agree[8] = {0x32, 0x75, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}; // user 30002, answer 1
    ASSERT_TRUE(host->send(MDM_GF_FRAME, SUB_GF_DISSOLVE_ANSWER, wire_bytes(agree, sizeof(agree))));
    EXPECT_TRUE(host->wait_for(MDM_GF_FRAME, SUB_GF_MESSAGE));
    ASSERT_TRUE(lobby->wait_scene("RoomScene", 20s));
}

} // namespace
