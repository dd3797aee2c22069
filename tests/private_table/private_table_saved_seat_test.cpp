// The real client logging on while the player's seat at a friend table is still kept for them: the position the
// WebSocket service reports names the friend room, and the join button takes the player back to that seat instead
// of opening the keypad. The seat is taken beforehand by a connection of this test in the player's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "friend_room_drive.h"

using namespace lobby_drive;
using namespace private_table_drive;
using namespace std::chrono_literals;
using devserver_test::PacketClient;

namespace {

class SavedFriendSeat : public FriendRoomDriven {
protected:
    static bool player_is(const PacketClient& observer, std::uint8_t status) {
        auto s = player_status(observer);
        return s && s->user_status == status;
    }
};

} // namespace

TEST_F(SavedFriendSeat, AfterAFreshLogonTheJoinButtonGoesBackToTheKeptSeatInsteadOfTheKeypad) {
    // The host opens a table, the player joins it on another device and drops off: the seat waits, offline.
    auto host = logged_on(30002, "host123");
    ASSERT_TRUE(host->send_record(MDM_GR_USER, SUB_GR_USER_CREATE_TABLE_REQ, write_create_table_request(30002, "")));
    auto record = host->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE);
    ASSERT_TRUE(record);
    auto table = read_private_table(record->bytes());
    ASSERT_TRUE(table);
    const std::string number(wire::text_of(table->table_number));
    auto elsewhere = logged_on(kPlayer, "join123");
    ASSERT_TRUE(elsewhere->send_record(MDM_GR_USER, SUB_GR_USER_JOIN_TABLE_REQ, write_join_table_request(number)));
    ASSERT_TRUE(elsewhere->wait_for(MDM_GR_STATUS, SUB_GR_PRIVATE_TABLE));
    ASSERT_TRUE(host->pump_until([&] { return player_is(*host, USER_STATUS_SEATED); }));
    const std::uint16_t chair = player_status(*host)->chair_id;
    elsewhere.reset();
    ASSERT_TRUE(host->pump_until([&] { return player_is(*host, USER_STATUS_OFFLINE); }));

    // This client logs on fresh: the lobby opens on the diamond plaza with the way back.
    ASSERT_TRUE(lobby->logon("tablejoin", "join123"));
    ASSERT_TRUE(lobby->wait_for(showing("res/scene_room/logo_return_game.png"), 15s));
    ASSERT_TRUE(lobby->wait_for(named("ButtonFJoin")));
    ASSERT_TRUE(lobby->settled(named("ButtonFJoin"), 5s, 700ms)); // the plaza's cards have faded in
    lobby->shot("private_table", "saved_seat_return");

    ASSERT_TRUE(lobby->tap(named("ButtonFJoin")));
    ASSERT_TRUE(host->pump_until([&] { return player_is(*host, USER_STATUS_SEATED); }));
    EXPECT_EQ(player_status(*host)->chair_id, chair);
    EXPECT_FALSE(lobby->first(handled_by("OnBtn0"))); // the keypad never opened
    EXPECT_FALSE(lobby->first(named("HostDialogText")));
}
