// The rule text of a private mahjong table and what a typed room number means, apart from the panels.
#include <gtest/gtest.h>

#include "lobby/private_tables/private_table_rule.h"
#include "lobby/private_tables/room_number.h"

using namespace lobby;

namespace {

struct StoredRuleCase {
    const char* text;
    stored_rule expected;
};

// Every case but the empty string goes through JSON parsing first: text that is no JSON object is
// unreadable, and within an object only the integers 4 and 8, or a missing "js", select a box. Any
// other value gives keep, so a string "8" or a fraction 8.0 is not converted. 4294967304 is 2^32 +
// 8 and would turn into 8 if it were cut to 32 bits.
TEST(PrivateTableRule, AStoredTextSelectsABoxOnlyForFourOrEightGames) {
    const StoredRuleCase cases[] = {
        {"", stored_rule::keep},
        {R"({"js":4,"pwd":1})", stored_rule::short_series},
        {R"({"js":8,"pwd":1})", stored_rule::long_series},
        {R"({"pwd":1})", stored_rule::short_series}, // no "js": the short series
        {"{}", stored_rule::short_series},
        {R"({"js":6,"pwd":1})", stored_rule::keep},
        {R"({"js":0})", stored_rule::keep},
        {R"({"js":"8"})", stored_rule::keep},
        {R"({"js":8.0})", stored_rule::keep},
        {R"({"js":-4})", stored_rule::keep},
        {R"({"js":4294967304})", stored_rule::keep}, // 8 above 2^32: no int
        {R"({"js":4)", stored_rule::unreadable},
        {"js=8", stored_rule::unreadable},
        {"8", stored_rule::unreadable}, // JSON, but no object to read a member of
        {"[8]", stored_rule::unreadable},
        {"null", stored_rule::unreadable},
    };
    for (const auto& c : cases) EXPECT_EQ(read_stored_rule(c.text), c.expected) << c.text;
}

// The comparison is exact, so added spaces or another member order would fail here. The last check
// feeds the written text back to the reader: 8 games must return as the long series.
TEST(PrivateTableRule, TheWrittenTextIsCompactWithGamesFirst) {
    EXPECT_EQ(rule_text(4), R"({"js":4,"pwd":1})");
    EXPECT_EQ(rule_text(8), R"({"js":8,"pwd":1})");
    EXPECT_EQ(read_stored_rule(rule_text(8)), stored_rule::long_series);
}

// The first flag is the four-game box and wins when both are set, hence 2 and not 3 or 5 for
// (true, true). With no box selected the cost is 0.
TEST(PrivateTableRule, TheCostFollowsTheSelectedBox) {
    EXPECT_EQ(table_cost_diamonds(true, false), 2);
    EXPECT_EQ(table_cost_diamonds(false, true), 3);
    EXPECT_EQ(table_cost_diamonds(false, false), 0);
    EXPECT_EQ(table_cost_diamonds(true, true), 2);
}

struct NumberCase {
    const char* number;
    bool update_available;
    bool on_wifi;
    room_number_step expected;
};

// The first digit is decisive: with a leading 1 the two flags change nothing. For other numbers,
// the empty one included, the update flag comes next, and Wi-Fi matters only when an update
// exists: 235000 on Wi-Fi without an update stays a wrong number.
TEST(RoomNumber, OnlyANumberStartingWithOneJoinsAndAnUpdateExplainsTheOthers) {
    const NumberCase cases[] = {
        {"135000", false, false, room_number_step::join_table},
        {"100000", true, true, room_number_step::join_table}, // an update never stands in the way of a table
        {"199999", true, false, room_number_step::join_table},
        {"235000", false, false, room_number_step::wrong_number},
        {"235000", false, true, room_number_step::wrong_number},
        {"035000", true, true, room_number_step::offer_update},
        {"935000", true, false, room_number_step::update_on_wifi},
        {"", false, false, room_number_step::wrong_number},
        {"", true, true, room_number_step::offer_update},
    };
    for (const auto& c : cases)
        EXPECT_EQ(room_number_step_for(c.number, c.update_available, c.on_wifi), c.expected)
            << c.number << " update=" << c.update_available << " wifi=" << c.on_wifi;
}

} // namespace
