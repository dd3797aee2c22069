/*
 * Checks the text and choices behind inviting players, and the thresholds of the status bar. A
 * seat becomes a dotted parameter, and such a parameter travels with the friends' ids in a JSON
 * command. The functions are called directly with literal values, so no panel or scene is needed.
 */
#include <gtest/gtest.h>

#include "Game207/invitations.h"
#include "table/status_bar.h"

namespace Game207 {
namespace {

TEST(InvitationTest, TheParameterNamesTheSeatAndInAFriendRoomTheTableNumber) {
    InvitationSeat seat{207, 12, 1001, 3, 2, 1, ""};
    EXPECT_EQ(invitation_param(seat), "207.12.1001.3.2.1");
    // The table number is an optional last part; when it is empty, no trailing dot may appear.
    seat.table_number = "654321";
    EXPECT_EQ(invitation_param(seat), "207.12.1001.3.2.1.654321");
}

TEST(InvitationTest, FriendsAreInvitedByOneCommandWithTheirIdsAsNumbers) {
    // Empty pieces are skipped, but a piece that is not a number stays in the list as 0.
    EXPECT_EQ(invited_user_ids("1001,1002,x,,7"), (std::vector<int>{1001, 1002, 0, 7}));
    EXPECT_TRUE(invited_user_ids("").empty());
    // The quote in the parameter must be escaped, or it would end the JSON string early.
    EXPECT_EQ(friend_invite_command(207, 12, {1001, 1002}, "207.12.1.3.2.0.65\"4"),
              R"({"cmd":"finvite","type":"friend","kindid":207,"serverid":12,"userids":[1001,1002],)"
              R"("pwd":"207.12.1.3.2.0.65\"4"})");
}

TEST(InvitationTest, TheInvitePanelsModesAskForWeixinOrTheFriend) {
    EXPECT_EQ(invite_action_of(1), InviteAction::Weixin);
    EXPECT_EQ(invite_action_of(2), InviteAction::Friend);
    EXPECT_EQ(invite_action_of(0), InviteAction::None);
    EXPECT_EQ(invite_action_of(3), InviteAction::None);
}

TEST(StatusBarTest, TheDelayTurnsOrangeAtOneHundredAndRedAtTwoHundredMilliseconds) {
    const engine::Color3B white{255, 255, 255}, orange{255, 165, 0}, red{255, 0, 0};
    EXPECT_EQ(table::delay_colour(0), white);
    EXPECT_EQ(table::delay_colour(99), white);
    // Both limits belong to the upper colour: 99 is white and 100 orange, 199 orange and 200 red.
    EXPECT_EQ(table::delay_colour(100), orange);
    EXPECT_EQ(table::delay_colour(199), orange);
    EXPECT_EQ(table::delay_colour(200), red);
    EXPECT_EQ(table::battery_picture(0), "res/table/battery_0.png");
    // The level is a fraction from 0 to 1 spread over pictures 0 to 4, so a half gives 2. Values
    // below 0 are held at picture 0.
    EXPECT_EQ(table::battery_picture(0.5f), "res/table/battery_2.png");
    EXPECT_EQ(table::battery_picture(1), "res/table/battery_4.png");
    EXPECT_EQ(table::battery_picture(-3), "res/table/battery_0.png");
}

} // namespace
} // namespace Game207
