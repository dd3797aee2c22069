/*
 * Feeds raw payloads to the table's message dispatcher and checks three outcomes: the GameData
 * fields written, the screen calls recorded as text, and the log lines. A payload with a wrong
 * length or a chair outside 0 to 3 is refused, and then neither state nor screen may change. Round
 * messages name a chair, which becomes a view seat, here (chair + 2) % 4, before it indexes the
 * state. Integers in the payloads are little-endian. Data, screen and log list start fresh for
 * each test, while loops over cases clear what they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game103/table_messages.h"
#include "engine/base/log.h"
#include "recording_screen.h"

namespace Game103 {
namespace {

using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

// Own chair 0 sits at view seat 2; chair 1 at 3, chair 2 at 0, chair 3 at 1.
constexpr int kOwnChair = 0;

/// Every round-state field a message may write, to see that a refused one wrote none.
std::string written_state(const GameData& d) {
    std::string out;
    for (const auto& cards : d.m_vcHandCard) {
        out.append(cards.begin(), cards.end());
        // The separator keeps a card moved from one seat's list to the next from giving the same
        // text.
        out += '|';
    }
    // Copies the field's bytes as they lie in memory, which suits flat values but would catch just
    // the pointers of a vector or string. A field missing from this list can change unnoticed.
    auto put = [&out](const auto& field) { out.append(reinterpret_cast<const char*>(&field), sizeof(field)); };
    put(d.m_bankViewChair), put(d.m_inRound), put(d.m_myBet), put(d.m_betBase), put(d.m_betOptions);
    put(d.m_niuXing), put(d.m_arranged), put(d.m_cardModeTimes);
    return out;
}

// Zero-filled payload of the given size with single bytes set by offset; at() throws on an offset
// past the end, so a mistyped case can't write outside the buffer.
Bytes sized(std::size_t size, std::initializer_list<std::pair<std::size_t, unsigned char>> at = {}) {
    Bytes bytes(size, 0);
    for (const auto& [offset, value] : at) {
        bytes.at(offset) = value;
    }
    return bytes;
}

class GameMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.Reset();
        screen.own_chair = kOwnChair;
        // The sink captures this, so TearDown has to take it away before the fixture is destroyed.
        engine::set_log_sink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override { engine::set_log_sink({}); }

    void receive(int sub, const Bytes& bytes) {
        dispatch_game_message(sub, wire_bytes(bytes.data(), bytes.size()), data, screen);
    }
    /// Every seat in the round, with no calls recorded yet.
    void all_in_round() { data.m_inRound = {true, true, true, true}; }
    bool logged(const std::string& line) const {
        for (const auto& l : logs) {
            if (l == line) return true;
        }
        return false;
    }

    GameData data;
    RecordingScreen screen;
    Lines logs;
};

struct LengthCase {
    int sub;
    std::size_t length;
};

// Message number and its exact payload size in bytes. For example, a bet (sub 3) has one byte of
// chair and eight of amount, which makes 9.
constexpr LengthCase kLengths[] = {
    {1, 10},  {2, 5},   {3, 9},   {4, 2},    {5, 7},   {6, 2},   {8, 4},   {10, 5},   {11, 9},  {12, 10},
    {13, 31}, {14, 63}, {15, 14}, {100, 60}, {101, 1}, {103, 8}, {104, 8}, {105, 16}, {200, 3}, {201, 8},
};

TEST_F(GameMessageTest, EachMessageIsTakenAtItsExactLengthAndDroppedOneByteShortOrLong) {
    for (const auto& c : kLengths) {
        SCOPED_TRACE("sub " + std::to_string(c.sub));
        all_in_round();
        screen.status = 101;
        // For sub 101 the short variant is the empty payload.
        for (const std::size_t wrong : {c.length - 1, c.length + 1}) {
            const std::string before = written_state(data);
            screen.calls.clear();
            logs.clear();
            receive(c.sub, sized(wrong));
            // The line names the sub, the length received and the length expected, as in
            // 错误消息3,8,9.
            EXPECT_TRUE(logged("错误消息" + std::to_string(c.sub) + "," + std::to_string(wrong) + "," +
                               std::to_string(c.length)));
            EXPECT_TRUE(screen.calls.empty());
            EXPECT_EQ(written_state(data), before);
        }
        logs.clear();
        receive(c.sub, sized(c.length));
        for (const auto& line : logs) {
            EXPECT_EQ(line.rfind("错误消息", 0), std::string::npos) << line;
        }
        bool timed = false;
        for (const auto& line : logs) {
            timed = timed || line.rfind("消息" + std::to_string(c.sub) + "，耗时", 0) == 0;
        }
        EXPECT_TRUE(timed);
    }
}

TEST_F(GameMessageTest, AnEmptyPayloadOfASubWithALengthIsDropped) {
    receive(3, {});
    EXPECT_TRUE(logged("错误消息3,0,9"));
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(GameMessageTest, ABetOfEightOrTenBytesIsDroppedWithItsLengths) {
    receive(3, sized(8, {{0, 1}}));
    receive(3, sized(10, {{0, 1}}));
    EXPECT_TRUE(logged("错误消息3,8,9"));
    EXPECT_TRUE(logged("错误消息3,10,9"));
    EXPECT_TRUE(screen.calls.empty());
}

// Subs 7 and 202 have no row in kLengths; unlike a wrong length, an unknown sub leaves no log
// line.
TEST_F(GameMessageTest, SubsOutsideTheTableAreDroppedSilently) {
    receive(7, sized(4));
    receive(202, sized(4));
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_TRUE(logs.empty());
}

struct ChairCase {
    int sub;
    Bytes payload;
};

// The bad chair sits at different places: byte 0 in a bet, byte 1 in the game start, byte 6 (the
// banker) in the relinks 13 and 14, and either of two ints in 105. Chairs run from 0 to 3, so 4 is
// the first bad one above, and four bytes of 0xFF, read as -1, test the lower end.
TEST_F(GameMessageTest, AChairOutsideTheTableDropsTheMessageWithALogLine) {
    const ChairCase cases[] = {
        {1, sized(10, {{1, 4}, {2, 100}})},
        {3, sized(9, {{0, 4}, {1, 100}})},
        {4, sized(2, {{0, 4}, {1, 1}})},
        {5, sized(7, {{0, 4}, {1, 0x01}, {6, 3}})},
        {6, sized(2, {{0, 4}, {1, 1}})},
        {11, sized(9, {{0, 4}, {5, 10}})},
        {13, sized(31, {{0, 1}, {6, 4}})},
        {14, sized(63, {{0, 1}, {6, 4}})},
        {103, sized(8, {{0, 4}, {4, 2}})},
        {104, sized(8, {{0, 4}, {4, 2}})},
        {201, sized(8, {{0, 4}, {4, 2}})},
        {103, sized(8, {{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}})}, // -1
        {105, sized(16, {{0, 4}, {4, 1}, {8, 2}})},
        {105, sized(16, {{0, 1}, {4, 4}, {8, 2}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sub " + std::to_string(c.sub));
        all_in_round();
        screen.status = 101;
        screen.calls.clear();
        logs.clear();
        const std::string before = written_state(data);
        receive(c.sub, c.payload);
        // The streamed text is evaluated just when the expectation fails, so front() isn't called
        // on an empty list.
        EXPECT_TRUE(screen.calls.empty()) << screen.calls.front();
        EXPECT_EQ(written_state(data), before);
        bool dropped = false;
        for (const auto& line : logs) {
            dropped = dropped || line.rfind("消息" + std::to_string(c.sub) + "被丢弃: chair=", 0) == 0;
        }
        EXPECT_TRUE(dropped);
    }
}

TEST_F(GameMessageTest, TheFramesPropNeedsItsThreeIntsAndTwoChairsAtTheTable) {
    // Three ints: chairs 1 and 3, then 5. They reach the screen as sent, without mapping to view
    // seats.
    const Bytes thrown = {0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x05, 0, 0, 0};
    dispatch_frame_gift(wire_bytes(thrown.data(), thrown.size()), screen);
    const Bytes short_one(thrown.begin(), thrown.end() - 1);
    dispatch_frame_gift(wire_bytes(short_one.data(), short_one.size()), screen);
    const Bytes far_chair = {0x01, 0, 0, 0, 0x09, 0, 0, 0, 0x05, 0, 0, 0};
    dispatch_frame_gift(wire_bytes(far_chair.data(), far_chair.size()), screen);
    EXPECT_EQ(screen.calls, Lines{"gift 1 3 5"});
    EXPECT_TRUE(logged("错误消息303,11,12"));
    EXPECT_TRUE(logged("消息303被丢弃: chair=9"));
}

// ---- The round -----------------------------------------------------------------------------------------------

TEST_F(GameMessageTest, ResetMapsTheInRoundFlagsToViewSeatsAndDealsFaceDownLists) {
    data.m_vcHandCard[SELFVIEWSEAT] = {1, 2, 3, 4, 5};
    receive(8, {0x01, 0x00, 0x01, 0x01}); // chairs 0, 2 and 3: views 2, 0 and 1
    EXPECT_EQ(screen.status, 100);
    // Indexed by view seat: chair 1 is out and is view 3, hence the false in the last place.
    EXPECT_EQ(data.m_inRound, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_TRUE(data.m_vcHandCard[SELFVIEWSEAT].empty());
    // View 3 gets five face-down cards (0x3E) although it sits out, while the own list is emptied.
    EXPECT_EQ(data.m_vcHandCard[3], (std::vector<std::uint8_t>(5, 0x3E)));
    EXPECT_EQ(
        screen.calls,
        (Lines{"status 100", "clear_table", "refresh_start_panel", "effect res/scene_game103/sound/game_start.mp3"}));
    // View seat, then flag: view 3 is chair 1, whose flag is 0.
    EXPECT_TRUE(logged("active=>2=>1"));
    EXPECT_TRUE(logged("active=>3=>0"));
}

struct PowerCase {
    const char* name;
    int status;
    bool watching;
    // View seat of the banker; 4 lies outside the seats 0 to 3, so no seat is the banker.
    std::uint8_t banker;
    Bytes payload;
    Lines calls;
};

// Byte 0 is the chair, byte 1 the phase and byte 5 the clock's value. Phases 0, 1 and 2 set status
// 101, 102 and 103. The rob clock stands at the acting seat (chair 1 gives view 3), while the bet
// and arrange clocks use 4, which is no seat. In the bet phase a player gets the buttons, the
// banker a waiting hint and a watcher neither.
TEST_F(GameMessageTest, TurnsFollowThePhaseTheSeatAndTheOwnRole) {
    const PowerCase cases[] = {
        {"in status 0 nothing", 0, false, 4, {0x00, 0, 0, 0, 0, 10, 0, 0, 0}, {}},
        {"own rob turn",
         100,
         false,
         4,
         {0x00, 0, 0, 0, 0, 10, 0, 0, 0},
         {"remove_clock 2", "status 101", "hide_hint", "rob_panel on", "show_clock 2 10 11"}},
        {"a watcher gets no rob panel",
         100,
         true,
         4,
         {0x00, 0, 0, 0, 0, 10, 0, 0, 0},
         {"remove_clock 2", "status 101", "show_clock 2 10 11"}},
        {"another seat's rob turn",
         100,
         false,
         4,
         {0x01, 0, 0, 0, 0, 8, 0, 0, 0},
         {"remove_clock 3", "status 101", "remove_action_panel", "show_clock 3 8 11"}},
        {"bet phase for a player",
         101,
         false,
         0,
         {0x02, 1, 0, 0, 0, 15, 0, 0, 0},
         {"remove_clock 0", "status 102", "hide_no_rob_marks", "hide_hint", "bet_buttons", "show_clock 4 15 11"}},
        {"bet phase for the banker",
         101,
         false,
         2,
         {0x00, 1, 0, 0, 0, 15, 0, 0, 0},
         {"remove_clock 2",
          "status 102",
          "hide_no_rob_marks",
          "hide_hint",
          "hint 请等待其他玩家下注。。。",
          "show_clock 4 15 11"}},
        {"bet phase for a watcher",
         101,
         true,
         0,
         {0x02, 1, 0, 0, 0, 15, 0, 0, 0},
         {"remove_clock 0", "status 102", "hide_no_rob_marks", "hide_hint", "show_clock 4 15 11"}},
        {"arrange phase",
         102,
         false,
         0,
         {0x02, 2, 0, 0, 0, 20, 0, 0, 0},
         {"remove_clock 0", "status 103", "show_clock 4 20 11", "hide_hint"}},
        {"phase 3 only hides the seat's clock", 102, false, 0, {0x03, 3, 0, 0, 0, 20, 0, 0, 0}, {"remove_clock 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.Reset();
        all_in_round();
        data.m_bankViewChair = c.banker;
        screen.status = c.status;
        screen.watcher = c.watching;
        screen.calls.clear();
        receive(11, c.payload);
        EXPECT_EQ(screen.calls, c.calls);
    }
}

TEST_F(GameMessageTest, RobAnswersFlyTheBankerOrMarkTheRefusal) {
    all_in_round();
    receive(6, {0x01, 0x02}); // chair 1 (view 3) declines
    receive(6, {0x00, 0x03}); // any value but 1 declines; the own seat's panel goes
    receive(6, {0x02, 0x01}); // chair 2 (view 0) robs
    EXPECT_EQ(screen.calls,
              (Lines{"remove_clock 3",
                     "no_rob 3",
                     "remove_clock 2",
                     "no_rob 2",
                     "rob_panel off",
                     "remove_clock 0",
                     "banker_animation 0"}));
    EXPECT_EQ(data.m_bankViewChair, 0);
}

// Byte 1 is the banker's chair and the base starts at byte 2: 0x40, 0x1F is 0x1F40 = 8000. The
// options double from the first one, which is 1000 here, an eighth of the base. An eighth of 100
// is 12.5, but the expected first option is 10, so the largest becomes 80 and not 100.
TEST_F(GameMessageTest, TheGameStartSetsTheBetOptionsFromTheBase) {
    struct Case {
        Bytes payload;
        std::array<std::int64_t, 4> options;
    };
    const Case cases[] = {
        {{0x00, 0x01, 0x40, 0x1F, 0, 0, 0, 0, 0, 0}, {1000, 2000, 4000, 8000}}, // 8000
        {{0x00, 0x01, 0x64, 0, 0, 0, 0, 0, 0, 0}, {10, 20, 40, 80}},            // 100
    };
    for (const auto& c : cases) {
        data.Reset();
        all_in_round();
        screen.calls.clear();
        receive(1, c.payload);
        EXPECT_EQ(data.m_betOptions, c.options);
        EXPECT_EQ(data.m_bankViewChair, 3);
        EXPECT_EQ(screen.calls, Lines{"banker_animation 3"});
    }
    // A seat that already wears the banker flag gets it set again without the animation.
    screen.banker_flag[3] = true;
    screen.calls.clear();
    receive(1, cases[0].payload);
    EXPECT_EQ(screen.calls, Lines{"banker_flag 3"});
}

// SetUp's Reset leaves the own seat out of the round and no all_in_round follows, so a payload
// that is valid in itself writes no base.
TEST_F(GameMessageTest, TheGameStartIsIgnoredWhenTheOwnSeatSitsOut) {
    receive(1, {0x00, 0x01, 0x40, 0x1F, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(data.m_betBase, 0);
}

// The amount follows the chair: 0xE8, 0x03 is 0x03E8 = 1000 and 0x10, 0x27 is 0x2710 = 10000. The
// action panel goes away for the own bet but not for another seat's.
TEST_F(GameMessageTest, BetsShowOnTheChairsSeatAndTheOwnClearsTheCalculator) {
    receive(3, {0x03, 0xE8, 0x03, 0, 0, 0, 0, 0, 0}); // chair 3 (view 1) bets 1000
    receive(3, {0x00, 0x10, 0x27, 0, 0, 0, 0, 0, 0}); // own bet 10000
    EXPECT_EQ(screen.calls,
              (Lines{"effect res/scene_game103/sound/down_coin.mp3",
                     "chip 1 1000",
                     "remove_action_panel",
                     "effect res/scene_game103/sound/down_coin.mp3",
                     "chip 2 10000"}));
}

TEST_F(GameMessageTest, OwnCardsFillTheOwnListAndEverySeatInTheRoundIsDealt) {
    data.m_inRound = {true, false, true, true};
    receive(2, {0x07, 0x13, 0x2D, 0x3C, 0x0B});
    EXPECT_EQ(data.m_vcHandCard[SELFVIEWSEAT], (std::vector<std::uint8_t>{0x07, 0x13, 0x2D, 0x3C, 0x0B}));
    EXPECT_EQ(screen.calls, (Lines{"deal 0 3E 3E 3E 3E 3E", "deal 2 07 13 2D 3C 0B", "deal 3 3E 3E 3E 3E 3E"}));
}

TEST_F(GameMessageTest, AnotherSeatsArrangedStateShowsItsFinishedMark) {
    receive(4, {0x01, 0x01});
    receive(4, {0x00, 0x01}); // the own seat shows its own cards instead
    receive(4, {0x02, 0x00});
    EXPECT_EQ(screen.calls, Lines{"finished 3 on"});
}

TEST_F(GameMessageTest, ArrangedCardsMoveIntoTheirOrder) {
    receive(5, {0x01, 0x0D, 0x1C, 0x2B, 0x01, 0x09, 10});
    EXPECT_EQ(data.m_niuXing[3], 10);
    EXPECT_EQ(data.m_vcHandCard[3], (std::vector<std::uint8_t>{0x0D, 0x1C, 0x2B, 0x01, 0x09}));
    EXPECT_EQ(screen.calls, (Lines{"remove_clock 4", "hide_hint", "finished 3 off", "resort 3"}));

    screen.calls.clear();
    receive(5, {0x00, 0x05, 0x15, 0x25, 0x35, 0x0D, 11}); // the server's own arrangement before the player's
    // With m_arranged still false, the own result ends the player's arranging and re-sorts the
    // cards on screen.
    EXPECT_EQ(screen.calls, (Lines{"remove_clock 4", "stop_own_arranging", "hide_hint", "finished 2 off", "resort 2"}));
}

TEST_F(GameMessageTest, TheOwnArrangementFromTheServerAfterTheHintChangesOnlyTheState) {
    // The player has arranged already, so the cards aren't moved again: the data take the server's
    // order and mode, and on screen just clock 4 goes.
    data.m_arranged = true;
    data.m_niuXing[SELFVIEWSEAT] = 0;
    receive(5, {0x00, 0x07, 0x03, 0x0D, 0x0C, 0x0B, 10});
    EXPECT_EQ(data.m_niuXing[SELFVIEWSEAT], 10);
    EXPECT_EQ(data.m_vcHandCard[SELFVIEWSEAT], (std::vector<std::uint8_t>{0x07, 0x03, 0x0D, 0x0C, 0x0B}));
    EXPECT_EQ(screen.calls, Lines{"remove_clock 4"});
}

TEST_F(GameMessageTest, TheMultipliersAreKeptByMode) {
    // One byte per mode from 0 to 13: place 10 holds 4, place 13 holds 5.
    receive(15, {1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 5, 5, 5});
    EXPECT_EQ(data.GetCardModeTimes(10), 4);
    EXPECT_EQ(data.GetCardModeTimes(13), 5);
    EXPECT_TRUE(screen.calls.empty());
}

// Results come in chair order 0, 1, 2, which gives views 2, 3 and 0. Chair 1 scored 0 and shows no
// multiplier, the banker on chair 2 shows one at the same score, and chair 3 is skipped despite
// its -50 because it isn't in the round.
TEST_F(GameMessageTest, TheSettlementShowsEachSeatsResultAndTheBankersMultiplierEvenAtZero) {
    data.m_inRound = {true, false, true, true}; // chairs 2, 0 and 1
    data.m_bankViewChair = 0;                   // chair 2
    screen.status = 103;
    Bytes end = sized(60);
    auto score = [&end](int chair, std::int64_t value) {
        // Scores are 64-bit from byte 28, eight bytes per chair, so chair 3 fills bytes 52 to 59,
        // the end of the 60.
        for (int i = 0; i < 8; ++i) end[28 + 8 * chair + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    score(0, 300);
    score(1, 0);
    score(2, 0);
    score(3, -50); // not in the round
    receive(100, end);
    EXPECT_EQ(screen.status, 0);
    EXPECT_EQ(screen.calls,
              (Lines{"status 0",
                     "result 2 300 times",
                     "effect res/scene_game103/sound/win.mp3",
                     "result 3 0 no_times",
                     "result 0 0 times",
                     "hide_hint",
                     "auto_leave 15",
                     "refresh_start_panel"}));
}

// ---- Reconnects ----------------------------------------------------------------------------------------------

TEST_F(GameMessageTest, TheRobPhaseRelinkOnlySetsWhoIsInTheRound) {
    // Bytes 0 to 3 are the chairs' flags: chairs 1 and 2 are in, which are views 3 and 0.
    receive(12, sized(10, {{1, 1}, {2, 1}, {4, 9}, {9, 9}}));
    EXPECT_EQ(data.m_inRound, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(GameMessageTest, TheBetPhaseRelinkPutsTheOwnBetFromBytesSevenToTenOnTheOwnSeat) {
    // Flags lie in bytes 0 to 3, the banker's chair in byte 6, a four-byte bet per chair from byte
    // 7 and the base from byte 23. Chair 2 is in the round with a bet of 0 and gets no chip.
    Bytes relink = sized(31, {{0, 1}, {1, 1}, {2, 1}, {6, 2}});
    relink[7] = 0xF4, relink[8] = 0x01;   // chair 0 (own): 500
    relink[11] = 0x2C, relink[12] = 0x01; // chair 1 (view 3): 300
    relink[23] = 0x40, relink[24] = 0x1F; // base 8000
    receive(13, relink);
    EXPECT_EQ(data.m_bankViewChair, 0);
    EXPECT_EQ(data.m_myBet, 500);
    EXPECT_EQ(data.m_betOptions, (std::array<std::int64_t, 4>{1000, 2000, 4000, 8000}));
    EXPECT_EQ(screen.calls, (Lines{"banker_flag 0", "chip 2 500", "chip 3 300"}));
}

TEST_F(GameMessageTest, TheArrangePhaseRelinkShowsTheCardsAndWhoHasArranged) {
    // Bytes 7 and 8 tell whether chairs 0 and 1 have arranged, and the bets start at byte 11
    // instead of 7; the own cards start at 27 and the own mode is at 47. Byte 8 is set, hence the
    // finished mark at view 3. The other seats' cards appear face down.
    Bytes relink = sized(63, {{0, 1}, {1, 1}, {2, 1}, {6, 2}, {8, 1}});
    relink[11] = 0x64; // own bet 100
    relink[15] = 0xC8; // chair 1: 200
    const unsigned char own[5] = {0x07, 0x03, 0x0D, 0x0C, 0x0B};
    std::copy(own, own + 5, relink.begin() + 27);
    receive(14, relink);
    EXPECT_EQ(data.m_vcHandCard[SELFVIEWSEAT], (std::vector<std::uint8_t>(own, own + 5)));
    EXPECT_EQ(data.m_bankViewChair, 0);
    EXPECT_EQ(screen.calls,
              (Lines{"banker_flag 0",
                     "chip 2 100",
                     "cards 2 07 03 0D 0C 0B",
                     "card_touch on",
                     "own_deal_finished",
                     "chip 3 200",
                     "cards 3 3E 3E 3E 3E 3E",
                     "finished 3 on",
                     "cards 0 3E 3E 3E 3E 3E"}));

    // Arranged already: its mode picture at once, and no arranging again.
    data.Reset();
    screen.calls.clear();
    // Own chair arranged: the mode picture now follows the cards where card touch and deal end
    // came before.
    relink[7] = 1;
    relink[47] = 10;
    receive(14, relink);
    EXPECT_TRUE(data.m_arranged);
    EXPECT_EQ(data.m_niuXing[SELFVIEWSEAT], 10);
    EXPECT_EQ(screen.calls[2], "cards 2 07 03 0D 0C 0B");
    EXPECT_EQ(screen.calls[3], "mode_picture 2 10 still");
}

// ---- The table's extras --------------------------------------------------------------------------------------

TEST_F(GameMessageTest, EmotionsPhrasesGiftsAndMissionsReachTheScreen) {
    receive(103, {0x01, 0, 0, 0, 0x05, 0, 0, 0});
    receive(104, {0x03, 0, 0, 0, 0x02, 0, 0, 0});
    receive(105, {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x09, 0, 0, 0});
    receive(200, {0x01, 0x02, 0x03});
    receive(201, {0x03, 0, 0, 0, 0x02, 0, 0, 0});
    receive(10, {0x00, 0x01, 0, 0, 0});
    receive(101, {0x00});
    // Emotion, phrase and gift pass on the chair as sent: chair 1 stays 1. Sub 201 names the view
    // seat, so chair 3 becomes 1. The fourth int of 105 isn't part of the call, and subs 10 and
    // 101 call nothing on the screen.
    EXPECT_EQ(screen.calls, (Lines{"emotion 1 5", "phrase 3 2", "gift 1 2 3", "mission 1 2 3", "get_gift 1 2"}));
}

} // namespace
} // namespace Game103
