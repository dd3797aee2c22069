// The lobby's rules apart from its screens: splitting, finding rooms, the six limits, the notice reply, the room
// card texts, the bills' rows and the marquee lines.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "core/data/room_limits.h"
#include "core/tools/class_tools.h"
#include "lobby/bills/bill_rows.h"
#include "lobby/notices/notice_reply.h"
#include "lobby/rooms/room_card_texts.h"
#include "lobby/rooms/room_lookup.h"
#include "lobby/rooms/split_string.h"
#include "ui/marquee_lines.h"
#include "ui/marquee_scroll.h"

using namespace lobby;

namespace {

// Type 1 serves as an ordinary room; type 5 is what find_friend_room looks for.
struct_room_data room(int kind, int id, int type = 1) {
    struct_room_data r;
    r.kind_id = kind;
    r.room_id = id;
    r.room_type = type;
    return r;
}

// The values are, in order, whether the request succeeded, the HTTP code, the error text and the
// body.
struct_http_reply reply(const std::string& body) { return {true, 200, "", body}; }

} // namespace

// Splitting

struct SplitCase {
    // A plain pointer rather than a std::string, so that a null text can be one of the cases.
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
};

// A text with n separators gives n + 1 pieces, so "a::b::" with "::" gives "a", "b" and an empty
// remainder. An empty separator splits nothing, and a null text counts as an empty one, giving a
// single empty piece.
TEST(SplitString, KeepsEmptyPiecesAndTheRemainder) {
    const SplitCase cases[] = {
        {"207.1.10001.3.2.0", ".", {"207", "1", "10001", "3", "2", "0"}},
        {"a.", ".", {"a", ""}},
        {"a..b", ".", {"a", "", "b"}},
        {"", ".", {""}},
        {".", ".", {"", ""}},
        {"a::b::", "::", {"a", "b", ""}},
        {"abc", "", {"abc"}},
        {nullptr, ".", {""}},
    };
    for (const auto& c : cases) {
        CSplitString split;
        split.Split(c.text, c.separator);
        EXPECT_EQ(split.GetList(), c.pieces) << (c.text ? c.text : "(null)");
    }
}

TEST(SplitString, ASecondSplitReplacesThePieces) {
    CSplitString split;
    split.Split("1.2.3", ".");
    split.Split("x", ".");
    // Three pieces shrink to one; pieces kept from the first call would make the list longer than
    // this.
    EXPECT_EQ(split.GetList(), std::vector<std::string>{"x"});
    EXPECT_EQ(split.GetText(), "x");
}

// Finding rooms

TEST(RoomLookup, FirstMatchInListOrderWins) {
    // Two rooms share kind 207 and id 1 but differ in type, and the friend room with id 9 stands
    // before the one with id 8. Results of type 1 and id 9 therefore show that list order decides,
    // not the smaller id.
    room_list rooms = {room(103, 1), room(207, 1), room(207, 9, 5), room(207, 1, 2), room(207, 8, 5)};
    ASSERT_NE(find_room(rooms, 1, 207), nullptr);
    EXPECT_EQ(find_room(rooms, 1, 207)->room_type, 1);
    EXPECT_EQ(find_room(rooms, 1, 999), nullptr);
    ASSERT_NE(find_friend_room(rooms, 207), nullptr);
    EXPECT_EQ(find_friend_room(rooms, 207)->room_id, 9);
    EXPECT_EQ(find_friend_room(rooms, 103), nullptr);
}

// The value is kind * 1000 + 100 + room id: 207101 is room 1 of kind 207 and 103102 is room 2 of
// kind 103. A pair not in the list, a value too small to name a kind, and a negative value all
// find nothing.
TEST(RoomLookup, BusyValueNamesTheRoomAHundredAboveItsId) {
    room_list rooms = {room(207, 1), room(103, 2)};
    struct Case {
        int value;
        // Points into rooms, so the lookup must return the list's own element and not an equal
        // copy. The list must stay unchanged while the cases are in use, or these addresses would
        // no longer hold.
        const struct_room_data* expected;
    } cases[] = {
        {207101, &rooms[0]},
        {103102, &rooms[1]},
        {207102, nullptr},
        {100, nullptr},
        {0, nullptr},
        {-207101, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(find_busy_room(rooms, c.value), c.expected) << c.value;
}

// A position is kind * 1000 + room id, without the hundred that a busy value adds: 207005 is room
// 5 of kind 207. A miss yields a room with kind_id 0 instead of a null pointer, so that is what a
// caller has to test.
TEST(RoomLookup, PositionNamesKindAndRoomOrNothing) {
    room_list rooms = {room(207, 5, 5), room(103, 5)};
    EXPECT_EQ(room_of_position(rooms, 207005).room_type, 5);
    EXPECT_EQ(room_of_position(rooms, 103005).kind_id, 103);
    EXPECT_EQ(room_of_position(rooms, 0).kind_id, 0);
    EXPECT_EQ(room_of_position(rooms, 207006).kind_id, 0);
}

// The first piece is the kind and the second the room id; "207x" reads as 207, "12abc" as 12 and
// "x" as 0. Five pieces are refused and seven accepted, so six is a minimum and not an exact
// count.
TEST(RoomLookup, InviteParameterNeedsSixPiecesAndReadsLeadingDigits) {
    struct Case {
        const char* param;
        bool read;
        int kind, room_id;
    } cases[] = {
        {"207.1.10001.3.2.0", true, 207, 1},
        {"207.5.10001.3.2.0.135790", true, 207, 5},
        {"207x.12abc.1.1.1.1", true, 207, 12},
        {"x.y.1.1.1.1", true, 0, 0},
        {"207.1", false, 0, 0},
        {"207.1.2.3.4", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto target = read_invite_param(c.param);
        ASSERT_EQ(target.has_value(), c.read) << c.param;
        // A refused parameter has no target to read, and its refusal has been checked just above.
        if (!target) continue;
        EXPECT_EQ(target->kind, c.kind) << c.param;
        EXPECT_EQ(target->room_id, c.room_id) << c.param;
    }
}

// Leading zeros are skipped, so "0012a3" gives 12. A minus sign is not a digit, so "-5" stops at
// once and gives 0 rather than a negative number. Too many digits give INT_MAX instead of wrapping
// around.
TEST(RoomLookup, LeadingNumberStopsAtTheFirstNonDigitAndCapsAtIntMax) {
    EXPECT_EQ(leading_number("0012a3"), 12);
    EXPECT_EQ(leading_number("-5"), 0);
    EXPECT_EQ(leading_number("99999999999999999999"), INT_MAX);
}

TEST(RoomLookup, FriendIdsAreJoinedInAscendingOrder) {
    // The order is numeric: compared as text, "12" would come before "7".
    EXPECT_EQ(joined_user_ids({12, 7}), "7,12");
    EXPECT_EQ(joined_user_ids({}), "");
    EXPECT_EQ(joined_user_ids({3}), "3");
}

// Limits

struct LimitCase {
    // The limits to test, as a combination of the kRoomLimit bits.
    int flags;
    int64_t gold, score, charm;
    int expected_limit; // 0: the user may enter
    const char* expected_text;
};

// An amount equal to a bound passes: with a minimum of 1000 gold, 1000 may enter and 999 may not;
// with a maximum of 200000, 200001 is the first to be refused.
TEST(RoomLimits, FirstFailedLimitDecidesWithItsMessage) {
    struct_room_data r;
    r.min_gold = 1000;
    r.max_gold = 200000;
    // A negative minimum, because scores can fall below zero: -51 is refused against -50.
    r.min_score = -50;
    r.max_score = 500;
    r.min_charm = 10;
    r.max_charm = 20;
    const LimitCase cases[] = {
        {0, 0, 0, 0, 0, ""},
        {kRoomLimitMinGold, 1000, 0, 0, 0, ""},
        {kRoomLimitMinGold, 999, 0, 0, kRoomLimitMinGold, "您的金币少于1000，不能进入该房间，请明天来签到或马上充值"},
        {kRoomLimitMaxGold, 200001, 0, 0, kRoomLimitMaxGold, "您的金币多于200000，不能进入该房间"},
        {kRoomLimitMaxGold, 200000, 0, 0, 0, ""},
        {kRoomLimitMinScore, 0, -51, 0, kRoomLimitMinScore, "您的积分少于-50，不能进入该房间"},
        {kRoomLimitMaxScore, 0, 501, 0, kRoomLimitMaxScore, "您的积分多于500，不能进入该房间"},
        {kRoomLimitMinCharm, 0, 0, 9, kRoomLimitMinCharm, "您的魅力少于10，不能进入该房间"},
        {kRoomLimitMaxCharm, 0, 0, 21, kRoomLimitMaxCharm, "您的魅力多于20，不能进入该房间"},
        // Gold is tested before score and charm whatever the order of the bits.
        {0x3F, 0, 9999, 99, kRoomLimitMinGold, "您的金币少于1000，不能进入该房间，请明天来签到或马上充值"},
        {kRoomLimitMaxScore | kRoomLimitMinCharm, 0, 501, 9, kRoomLimitMaxScore, "您的积分多于500，不能进入该房间"},
        // A 64-bit amount far beyond any 32-bit limit is compared whole, not cut to 32 bits.
        {kRoomLimitMaxGold, int64_t{1} << 32, 0, 0, kRoomLimitMaxGold, "您的金币多于200000，不能进入该房间"},
        // A bit that is clear is not tested.
        {kRoomLimitMaxGold, 0, -1000000, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // The room's bounds stay the same for every case. Which of them count is decided by these
        // flags alone, while the user is built afresh.
        r.limit_flags = c.flags;
        struct_global_user_data user;
        user.gold = c.gold;
        user.score = c.score;
        user.charm = c.charm;
        auto refusal = room_limit_refusal(r, user);
        if (c.expected_limit == 0) {
            EXPECT_FALSE(refusal) << "flags " << c.flags << " gold " << c.gold;
            // No refusal was expected, so there is no limit or text to compare.
            continue;
        }
        // Must stop the test on failure, since the lines below read through refusal.
        ASSERT_TRUE(refusal) << "flags " << c.flags << " gold " << c.gold;
        EXPECT_EQ(refusal->limit, c.expected_limit);
        EXPECT_EQ(refusal->text, c.expected_text);
    }
}

TEST(RoomLimits, BusyRoomQuestionNamesTheRoomInUtf8) {
    struct_room_data r;
    // Room names are held in GBK while the question is UTF-8, so the name has to be converted on
    // its way into the text.
    r.name = class_tools::utf2gbk("新手场");
    EXPECT_EQ(busy_room_question(r), "您已经在房间 新手场 中游戏，无法进入该房间，是否重连进入原房间？");
}

// Notice reply

TEST(NoticeReply, ReadsTheNoticeOfASuccessfulReply) {
    auto r = reply(R"({"rescode":0,"resmsg":"","resdata":{"id":7,"type":3,"title":"停服","content":"周四维护"}})");
    auto notice = read_notice_reply(&r);
    ASSERT_TRUE(notice.outcome.ok());
    EXPECT_EQ(notice.id, 7);
    EXPECT_EQ(notice.type, 3);
    EXPECT_EQ(notice.title, "停服");
    EXPECT_EQ(notice.content, "周四维护");
}

// The cases go from the outermost failure inwards: no reply at all, a failed request, a body that
// is not JSON, a nonzero rescode, an id that is a string instead of a number, and a missing title.
// For a nonzero rescode the server's resmsg comes first, followed by the code.
TEST(NoticeReply, EachFailureHasItsOwnMessage) {
    struct Case {
        std::optional<struct_http_reply> r;
        const char* message;
    } cases[] = {
        {std::nullopt, "获取公告信息失败..."},
        {struct_http_reply{false, 502, "bad gateway", ""}, "获取公告信息失败...(502) bad gateway"},
        {reply("<html>"), "解析公告信息失败..."},
        {reply(R"({"rescode":5,"resmsg":"参数错误","resdata":{}})"), "参数错误(5) "},
        {reply(R"({"rescode":0,"resmsg":"","resdata":{"id":"7","type":0,"title":"","content":""}})"),
         "解析公告信息时发生错误..."},
        {reply(R"({"rescode":0,"resmsg":"","resdata":{"id":7,"type":0,"content":""}})"), "解析公告信息时发生错误..."},
    };
    for (const auto& c : cases) {
        // An empty optional stands for no reply and becomes a null pointer; otherwise the address
        // of the contained reply is passed.
        auto notice = read_notice_reply(c.r ? &*c.r : nullptr);
        EXPECT_FALSE(notice.outcome.ok());
        EXPECT_EQ(notice.outcome.report, c.message);
    }
}

// The arguments are the received id, its type and the stored id. Equal ids end in nothing whatever
// the type; otherwise type 0 lights the hint, and the types 1 and 3 used here open the detail.
TEST(NoticeReply, ANewNoticeOpensOrLightsByTypeAndTheStoredOneChangesNothing) {
    EXPECT_EQ(notice_step_for(7, 3, 5), notice_step::open_detail);
    EXPECT_EQ(notice_step_for(7, 0, 5), notice_step::light_hint);
    EXPECT_EQ(notice_step_for(7, 3, 7), notice_step::nothing);
    EXPECT_EQ(notice_step_for(0, 1, 0), notice_step::nothing);     // nothing stored, nothing handed out
    EXPECT_EQ(notice_step_for(3, 1, 7), notice_step::open_detail); // by id, not by order
}

// Room cards

TEST(RoomCardTexts, ReadsStringMembersOfTheGbkExtension) {
    struct Case {
        std::string extension;
        // nullopt means that the member is absent or not a string. An empty string means that it
        // is a string but gave no text, as with a desc whose very first byte is bad.
        std::optional<std::string> desc, desc2;
    } cases[] = {
        {class_tools::utf2gbk(R"({"desc":"底分 100","desc2":"准入 1000"})"), "底分 100", "准入 1000"},
        {R"({"desc":"x"})", "x", std::nullopt},
        {R"({"desc":5,"desc2":"y"})", std::nullopt, "y"},
        {"", std::nullopt, std::nullopt},
        {"not json", std::nullopt, std::nullopt},
        {"[1,2]", std::nullopt, std::nullopt},
        // "癨" is 0xB0 0x5C in GBK: its trail byte is a backslash, which must not escape the closing quote.
        {class_tools::utf2gbk(R"({"desc":"癨","desc2":"z"})"), "癨", "z"},
        // Not GBK throughout: each member is converted up to its first bad byte.
        {class_tools::utf2gbk("{\"desc\":\"底分") + "\xFF" + "100\",\"desc2\":\"z\"}", "底分", "z"},
        {"{\"desc\":\"\xFF\",\"desc2\":7}", "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto texts = room_card_texts(c.extension);
        EXPECT_EQ(texts.desc, c.desc) << c.extension;
        EXPECT_EQ(texts.desc2, c.desc2) << c.extension;
    }
}

// A missing first line and an empty one are treated alike: the count then stands alone, without
// the separating dot.
TEST(RoomCardTexts, OnlineCountFollowsTheFirstLine) {
    EXPECT_EQ(with_online_count(std::string("底分 100"), 126), "底分 100 · 在线 126");
    EXPECT_EQ(with_online_count(std::nullopt, 0), "在线 0");
    EXPECT_EQ(with_online_count(std::string(""), 3), "在线 3");
}

// Bills

TEST(BillRows, KeepsPlayersWithANicknameInSeatOrder) {
    // Seats 0 and 2 are filled and seat 1 is left without a nickname. The lists close the gap, so
    // 听雨 lands at position 1, and nicknames and scores stay aligned with each other rather than
    // with the seats.
    struct_bill_data bill;
    bill.gametime = 1715000000;
    bill.kindid = 207;
    bill.nick0 = "南山";
    bill.score0 = 12;
    bill.nick2 = "听雨";
    bill.score2 = -12;
    auto record = payment_record_of(bill, 4, bill_game_names());
    EXPECT_EQ(record.index, 4);
    EXPECT_EQ(record.game_name, "望岚麻将");
    EXPECT_EQ(record.game_time, 1715000000);
    EXPECT_EQ(record.nicknames, (std::vector<std::string>{"南山", "听雨"}));
    EXPECT_EQ(record.scores, (std::vector<int>{12, -12}));
    // Only the mahjong game has a name: the bull game's bills, as any other kind's, show none.
    for (int kind : {103, 5, 0}) {
        bill.kindid = kind;
        EXPECT_EQ(payment_record_of(bill, 0, bill_game_names()).game_name, "") << kind;
    }
}

// The time is made with mktime and formatted as local time, so the expected text holds in whatever
// time zone the test runs.
TEST(BillRows, TimeIsLocalWithAnUnpaddedHour) {
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so month 4 is May.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 8;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    // Lets mktime work out whether summer time applies; a fixed 0 could shift the hour where it
    // does.
    t.tm_isdst = -1;
    EXPECT_EQ(bill_time_text(static_cast<int>(std::mktime(&t))), "2024-05-08 7:05:09");
    EXPECT_EQ(bill_score_text("南山", -32), "南山:-32");
}

// arrive takes the number of standing rows and the total of bills, and returns how much the
// standing rows' numbers must grow. A new row's index is total - 1 - bill, so bill 0 of 7 gets 6
// and bill 6 gets 0; the page shows the index plus one.
TEST(BillRows, RowsAreBuiltThreeAFrameNewestNumberedOne) {
    struct_bill_build build;
    EXPECT_EQ(build.arrive(0, 7), 0);
    std::vector<int> indices;
    std::vector<size_t> batches;
    std::vector<int> bills;
    // Seven bills take three turns. building() must turn false after the batch that hands out the
    // last bill, or this loop would not end.
    while (build.building()) {
        auto batch = build.take_batch();
        batches.push_back(batch.size());
        for (auto row : batch) {
            bills.push_back(row.bill);
            indices.push_back(row.index);
        }
    }
    EXPECT_EQ(batches, (std::vector<size_t>{3, 3, 1}));
    EXPECT_EQ(bills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Numbered even in the last batch, which ends the building.
    EXPECT_EQ(indices, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
}

TEST(BillRows, NewBillsRenumberTheStandingRowsOnce) {
    struct_bill_build build;
    build.arrive(0, 3);
    build.take_batch();
    // Three bills fit into one batch, so the building is over before the next bills arrive.
    EXPECT_FALSE(build.building());
    EXPECT_EQ(build.arrive(3, 5), 2); // rows 1..3 become 3..5
    auto batch = build.take_batch();
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].bill, 3);
    // Bill 3 of now 5 gets 5 - 1 - 3 = 1, just behind the newest.
    EXPECT_EQ(batch[0].index, 1);
    EXPECT_EQ(batch[1].bill, 4);
    EXPECT_EQ(batch[1].index, 0);
    EXPECT_EQ(build.arrive(5, 5), 0); // nothing new: nothing changes
    EXPECT_FALSE(build.building());
}

TEST(BillRows, ASecondArrivalWhileBuildingNeitherRenumbersTwiceNorBuildsABillTwice) {
    struct_bill_build build;
    build.arrive(0, 7);
    auto first = build.take_batch();  // bills 0..2 stand as rows 7..5
    // The total is still 7, which the standing rows' numbers already allow for, so they must not
    // grow again.
    EXPECT_EQ(build.arrive(3, 7), 0); // the same bills announced again
    EXPECT_EQ(build.arrive(3, 8), 1); // one more: the three standing rows grow by one
    std::vector<int> rest, rest_indices;
    while (build.building()) {
        for (auto row : build.take_batch()) {
            rest.push_back(row.bill);
            rest_indices.push_back(row.index);
        }
    }
    ASSERT_EQ(first.size(), 3u);
    // This index was handed out while the total was 7. The growth of 1 returned above is left to
    // the caller to add to rows already standing; the batch itself is not changed.
    EXPECT_EQ(first[0].index, 6);
    EXPECT_EQ(rest, (std::vector<int>{3, 4, 5, 6, 7}));
    // The remaining bills are numbered against the new total of 8: bill 3 gets 8 - 1 - 3 = 4 and
    // bill 7 gets 0.
    EXPECT_EQ(rest_indices, (std::vector<int>{4, 3, 2, 1, 0}));
}

// Marquees

TEST(MarqueeLines, SystemLinesAreRedAndPlayersWhite) {
    // userid is left alone here, and a record without a player's id is shown as a system message.
    struct_broadcast_data system;
    system.msg = "停服维护";
    auto line = ui::broadcast_line(system);
    EXPECT_EQ(line.text, "【系统消息】停服维护");
    EXPECT_EQ(line.colour, ui::kMarqueeRed);
    struct_broadcast_data player;
    player.userid = 10002;
    player.nick = "岚岚";
    player.msg = "三缺一";
    line = ui::broadcast_line(player);
    EXPECT_EQ(line.text, "岚岚 说：三缺一");
    EXPECT_EQ(line.colour, ui::kMarqueeWhite);
}

TEST(MarqueeLines, AHostileRelayIsShownBoundedAndWhole) {
    struct_broadcast_data player;
    player.userid = -5; // any id but 0 is a player's
    player.nick = std::string(40, 'n');
    // The lengths are given explicitly because the second literal contains a zero byte, at which a
    // plain C string would end. 0xC3 opens a two-byte UTF-8 character but "(" cannot continue it,
    // so that one byte becomes the replacement character and "(" survives. What follows the zero
    // byte is not shown.
    player.msg = std::string("\xC3(", 2) + std::string("ok\0hidden", 9);
    // The nickname of 40 characters is cut to 31 plus an ellipsis, 32 in all.
    EXPECT_EQ(ui::broadcast_line(player).text, std::string(31, 'n') + "\u2026 说：\uFFFD(ok");
    EXPECT_EQ(ui::broadcast_line(player).colour, ui::kMarqueeWhite);
    struct_broadcast_data system;
    system.msg = std::string(1000, 'a');
    // The cut text is kShownWordsCharacters long with its ellipsis; the prefix is not counted in.
    EXPECT_EQ(ui::broadcast_line(system).text,
              "【系统消息】" + std::string(ui::kShownWordsCharacters - 1, 'a') + "\u2026");
}

// A line travels the window's width plus its own. In a window 1580 wide the bare window takes 7 s,
// so a line of 790 takes 7 * (790 + 1580) / 1580 = 10.5 s and one of 1580 takes 14 s.
TEST(MarqueeLines, EveryLineMovesAtTheSameSpeed) {
    EXPECT_FLOAT_EQ(ui::marquee_seconds(1580, 1580), 14);
    EXPECT_FLOAT_EQ(ui::marquee_seconds(0, 1580), 7);
    EXPECT_FLOAT_EQ(ui::marquee_seconds(790, 1580), 10.5f);
}
