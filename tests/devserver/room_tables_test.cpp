/*
 * Checks how RoomTables hands out tables, keeps track of who sits or watches, and gives a private
 * table back. Each test builds its own small room, changes it through sit, watch, leave and
 * release or directly through at(), and then asks the lookups what they find. Tables and chairs
 * count from 0, and a lookup with no result yields nullopt.
 */
#include "devserver/room/room_tables.h"

#include <gtest/gtest.h>

namespace {

using devserver::PrivateTable;
using devserver::RoomTables;

TEST(RoomTablesTest, ASeatRequestJoinsPlayersWhoWaitBeforeOpeningAnEmptyTable) {
    RoomTables tables(3, 4);
    EXPECT_EQ(tables.choose_table(std::nullopt), 0);
    tables.sit(1, 2, 10001);
    EXPECT_EQ(tables.choose_table(std::nullopt), 1);
    // A player changing tables gets another one.
    EXPECT_EQ(tables.choose_table(1), 0);
    // Chair 2 is filled a second time, so user 20002 takes the place of 10001 and all four chairs
    // end up occupied.
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        tables.sit(1, chair, 20000 + chair);
    }
    EXPECT_EQ(tables.choose_table(std::nullopt), 0); // table 1 is full
    tables.at(0).locked = true;
    EXPECT_EQ(tables.choose_table(std::nullopt), 2);
    tables.at(2).locked = true;
    EXPECT_EQ(tables.choose_table(std::nullopt), std::nullopt);
}

TEST(RoomTablesTest, LeavingEmptiesTheChairOrTheWatcherAndForgetsWhatTheUserAnswered) {
    RoomTables tables(1, 4);
    tables.sit(0, 1, 10001);
    tables.watch(0, 10002);
    tables.watch(0, 10002); // once only
    // The key pairs two users; the answer has to go when 10002, the second of them, leaves.
    tables.at(0).look_answers[{10001, 10002}] = true;
    EXPECT_EQ(tables.at(0).everyone(), (std::vector<std::int32_t>{10001, 10002}));
    EXPECT_FALSE(tables.empty_table());

    tables.leave(0, 10002);
    EXPECT_TRUE(tables.at(0).look_answers.empty());
    EXPECT_EQ(tables.at(0).watchers.size(), 0u);
    // A watcher who sits down stops watching.
    tables.watch(0, 10003);
    tables.sit(0, 3, 10003);
    EXPECT_TRUE(tables.at(0).watchers.empty());
    EXPECT_EQ(tables.at(0).seated_count(), 2);
    tables.leave(0, 10001);
    tables.leave(0, 10003);
    EXPECT_EQ(tables.empty_table(), 0);
}

TEST(RoomTablesTest, AReleasedPrivateTableCanNoLongerBeFoundByItsNumber) {
    RoomTables tables(2, 4);
    tables.at(1).locked = true;
    tables.at(1).private_table = PrivateTable{.number = "123456", .owner_user_id = 10001, .series_count = 4};
    // An engaged but empty vote record is enough to show that release() resets the optional
    // itself.
    tables.at(1).dissolve_votes.emplace();
    EXPECT_EQ(tables.find_private("123456"), 1);
    EXPECT_EQ(tables.find_private("654321"), std::nullopt);
    tables.release(1);
    EXPECT_FALSE(tables.at(1).locked);
    EXPECT_FALSE(tables.at(1).dissolve_votes);
    EXPECT_EQ(tables.find_private("123456"), std::nullopt);
}

} // namespace
