/*
 * Hands raw message bytes to dispatch_game_message and checks the result on three sides: the
 * fields written to the table state, the calls noted by the recording screen and the lines sent to
 * the log sink. The first tests cover refusal, where a short, unknown or out-of-range message must
 * leave state and screen alone. The later ones follow accepted messages from their byte offsets to
 * the stored fields and to the screen calls, where many chairs have become places around the
 * table. State, calls and logs build up within a test, so tests that loop over cases clear or
 * snapshot them between messages.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game207/table_messages.h"
#include "engine/base/log.h"
#include "recording_screen.h"

namespace Game207 {
namespace {

using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

// Own chair 1 sits at the bottom (2); chair 2 at the left (3), chair 3 at the top (0), chair 0 at the right (1).
constexpr std::uint8_t kOwnChair = 1;

/// The bytes of every table-state field that a game message may write, to see that a refused one wrote none.
std::string written_state(const CGameClientData& d) {
    // The fields are joined as raw bytes, so two snapshots are equal only if no listed field
    // changed. A field that a message newly writes has to be added here, or the refusal tests
    // cannot notice a partial write to it.
    std::string out;
    auto put = [&out](const auto& field) { out.append(reinterpret_cast<const char*>(&field), sizeof(field)); };
    put(d.cbWallMahs), put(d.cbWallHead), put(d.cbWallTail), put(d.cbHandMahs), put(d.cbHandCount);
    put(d.stComboMahs), put(d.cbComboCount), put(d.cbPlayedMahs), put(d.cbPlayedCount), put(d.cbBanker);
    put(d.cbCurMah), put(d.nBasePoint), put(d.cbWallLeft), put(d.cbTuoGuan), put(d.cbFanPaiMah), put(d.cbHuaMahs);
    put(d.cbHuaCount), put(d.cbDirection), put(d.cbHuState), put(d.nUserStatus), put(d.stMissionInfo2);
    put(d.cbCanPlay), put(d.nActionMask), put(d.cbGangMahs), put(d.nGangCount), put(d.cbPowerExtra), put(d.cbDice);
    put(d.stJiaoInfo), put(d.stGameEnd), put(d.stRoundEnd), put(d.bGameEnd), put(d.bRoundEnd);
    return out;
}

// Builds a zero-filled payload with single bytes set by offset, which keeps the long records
// readable. at() throws for an offset past the size, so a mistyped case fails instead of writing
// outside the buffer.
Bytes sized(std::size_t size, std::initializer_list<std::pair<std::size_t, unsigned char>> at = {}) {
    Bytes bytes(size, 0);
    for (const auto& [offset, value] : at) {
        bytes.at(offset) = value;
    }
    return bytes;
}

// Gives each test its own table state, recording screen and log list, with messages going straight
// to the dispatcher and no network or layer between.
class GameMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.SetMyChair(kOwnChair);
        // The sink captures this, so TearDown has to replace it before the fixture is destroyed; a
        // later log line would otherwise write to a dead list.
        engine::set_log_sink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override { engine::set_log_sink({}); }

    void receive(int sub, const Bytes& bytes) {
        dispatch_game_message(sub, wire_bytes(bytes.data(), bytes.size()), data, screen);
    }
    // Compares whole lines. Lines that end in a varying number, such as the elapsed time, are
    // checked by their prefix instead.
    bool logged(const std::string& line) const {
        for (const auto& l : logs) {
            if (l == line) return true;
        }
        return false;
    }

    CGameClientData data;
    RecordingScreen screen;
    Lines logs;
};

// The smallest payload size, in bytes, that a sub accepts.
struct MinimumCase {
    int sub;
    std::size_t minimum;
};

// The sizes follow from the layouts. Sub 43 is a count and 14 tiles, 15 bytes; sub 44 is 30 tiles,
// a count and a chair, 32 bytes; sub 48 is 4 hands of 14 tiles and then 4 counts, 56 + 4 = 60
// bytes.
constexpr MinimumCase kMinimums[] = {
    {1, 0},   {2, 104}, {3, 200}, {6, 3},   {9, 24}, {41, 2}, {42, 3}, {43, 15}, {44, 32}, {45, 42},  {47, 2},
    {48, 60}, {49, 6},  {50, 30}, {51, 2},  {56, 4}, {58, 4}, {60, 2}, {63, 68}, {64, 4},  {65, 16},  {66, 6},
    {68, 57}, {72, 8},  {76, 38}, {77, 16}, {79, 3}, {80, 2}, {81, 4}, {103, 8}, {104, 8}, {105, 16},
};

TEST_F(GameMessageTest, EachMessageIsTakenAtItsMinimumAndDroppedOneByteShort) {
    for (const auto& c : kMinimums) {
        SCOPED_TRACE("sub " + std::to_string(c.sub));
        const std::string dropped = "错误消息" + std::to_string(c.sub);
        // Sub 1 needs no payload, so there is no shorter message to refuse.
        if (c.minimum > 0) {
            // The cases share one table state that earlier subs have already written to, so it is
            // compared with a snapshot and not with a fresh one.
            const std::string before = written_state(data);
            screen.calls.clear();
            logs.clear();
            receive(c.sub, sized(c.minimum - 1));
            EXPECT_TRUE(logged(dropped));
            EXPECT_TRUE(screen.calls.empty());
            EXPECT_EQ(written_state(data), before);
            // The timing line is written for a dropped message too. The milliseconds can differ
            // from run to run, so any number after the prefix is accepted.
            EXPECT_TRUE(logged("消息" + std::to_string(c.sub) + "，耗时0") ||
                        logs.back().rfind("消息" + std::to_string(c.sub) + "，耗时", 0) == 0);
        }
        screen.calls.clear();
        logs.clear();
        // An all-zero payload names chair 0 and counts of 0, which are in range, so the length
        // alone decides here. At least one screen call shows that the message was applied.
        receive(c.sub, sized(c.minimum));
        EXPECT_FALSE(logged(dropped));
        EXPECT_FALSE(screen.calls.empty());
        ASSERT_FALSE(logs.empty());
        EXPECT_EQ(logs.back().rfind("消息" + std::to_string(c.sub) + "，耗时", 0), 0u) << logs.back();
    }
}

TEST_F(GameMessageTest, AnUnknownSubIsLoggedAndChangesNothing) {
    const std::string before = written_state(data);
    receive(99, sized(64));
    EXPECT_TRUE(logged("未知消息99"));
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(written_state(data), before);
}

// A payload that is long enough but holds one value out of range; name identifies the case in a
// failure.
struct RefusedCase {
    const char* name;
    int sub;
    Bytes bytes;
};

TEST_F(GameMessageTest, AChairOutsideTheTableOrACountAboveItsArrayDropsTheWholeMessage) {
    // The bad values mostly sit one past the limit: chair 4 of 0 to 3, 15 tiles for 14 slots, 31
    // discards for 30, 5 melds or kongs for 4, 9 flowers for 8. The gift chair is a signed 32-bit
    // number, so -1 is tried as well.
    const RefusedCase cases[] = {
        {"clock chair 4", 6, {0x01, 0x0F, 0x04}},
        {"played chair 4", 44, sized(32, {{0, 0x11}, {30, 1}, {31, 4}})},
        {"played count 31", 44, sized(32, {{30, 31}, {31, 0}})},
        {"combos chair 4", 45, sized(42, {{40, 1}, {41, 4}})},
        {"combos count 5", 45, sized(42, {{40, 5}, {41, 0}})},
        {"hand count 15", 43, sized(15, {{0, 15}})},
        {"banker 4", 47, {0x04, 0x00}},
        {"all hands count 15", 48, sized(60, {{56, 13}, {57, 13}, {58, 15}, {59, 13}})},
        {"operation chair 4", 49, {0x04, 0x08, 0x00, 0x00, 0x00, 0x21}},
        {"offer kong count 5", 50, sized(30, {{0, 1}, {1, 0x20}, {9, 5}})},
        {"play chair 4", 51, {0x04, 0x11}},
        {"hand count chair 4", 60, {0x0D, 0x04}},
        {"hand count 15", 60, {0x0F, 0x00}},
        {"hu hand chair 4", 65, sized(16, {{14, 14}, {15, 4}})},
        {"hu hand count 15", 65, sized(16, {{14, 15}, {15, 0}})},
        {"taken chair 4", 66, {0x04, 0x08, 0x00, 0x00, 0x00, 0x01}},
        {"jiao count 15", 68, sized(57, {{0, 15}})},
        {"gift chair 4", 72, {0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}},
        {"gift chair -1", 72, {0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}},
        {"flowers chair 4", 76, sized(38, {{0, 4}, {33, 1}, {37, 1}})},
        {"flowers count 9", 76, sized(38, {{0, 0}, {34, 9}, {37, 1}})},
        {"flipped chair 4", 80, {0x04, 0x35}},
        {"emotion chair 4", 103, {0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}},
        {"phrase chair 4", 104, {0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00}},
        {"thrown to chair 4", 105, sized(16, {{0, 1}, {4, 4}, {8, 2}})},
        {"hand end banker 4", 2, sized(104, {{0, 10}, {80, 3}, {100, 4}})},
    };
    // A hand in play, so that a message applied in part would show.
    receive(43, {0x0D, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24, 0xFF});
    // Leaves an offer with mask 0x108 in the state, so a refused message that reset or replaced
    // the offer would change the snapshot.
    receive(50, sized(30, {{0, 1}, {1, 0x08}, {2, 0x01}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = written_state(data);
        screen.calls.clear();
        logs.clear();
        receive(c.sub, c.bytes);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(screen.calls.empty()) << screen.calls.front();
        EXPECT_EQ(written_state(data), before);
        ASSERT_FALSE(logs.empty());
        // A value out of range has its own log line, different from the one for a short message.
        // It must come first, ahead of the timing line.
        EXPECT_EQ(logs.front().rfind("消息" + std::to_string(c.sub) + "被丢弃: ", 0), 0u) << logs.front();
    }
}

TEST_F(GameMessageTest, HandsDiscardsAndMeldsGoToTheirChairsAndPlaces) {
    receive(43, {0x0D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x14, 0xFF});
    EXPECT_EQ(data.cbHandCount[kOwnChair], 13);
    EXPECT_EQ(data.cbHandMahs[kOwnChair][12], 0x14);
    EXPECT_EQ(data.cbHandMahs[kOwnChair][13], 0xFF);

    // A longer discard message is read at its fixed offsets.
    Bytes played = sized(40, {{0, 0x11}, {1, 0x12}, {2, 0x13}, {30, 3}, {31, 2}, {35, 0x77}});
    // The count is read at 30 and the chair at 31. The extra bytes from 32 on, including the 0x77,
    // must have no effect. Chair 2 then appears on the screen as place 3.
    receive(44, played);
    EXPECT_EQ(data.cbPlayedCount[2], 3);
    EXPECT_EQ(data.cbPlayedMahs[2][2], 0x13);

    // Forty bytes of melds come first, each starting with a 32-bit type, then the count at 40 and
    // the chair at 41. Chair 3 is shown at place 0.
    Bytes combos = sized(42, {{0, 4}, {4, 3}, {5, 0x21}, {6, 0x21}, {7, 0x21}, {8, 0xFF}, {9, 0}, {40, 1}, {41, 3}});
    receive(45, combos);
    EXPECT_EQ(data.cbComboCount[3], 1);
    const std::uint32_t type = data.stComboMahs[3][0].dwComboType; // a packed field, read by value
    EXPECT_EQ(type, 4u);
    EXPECT_EQ(data.stComboMahs[3][0].cbMahs[2], 0x21);

    receive(51, {0x00, 0xFF}); // "no tile" is applied as it comes
    EXPECT_EQ(data.cbCurMah, 0xFF);

    // The hand has 14 slots but only its 13 counted tiles reach the screen, without the closing
    // 0xFF. The played tile passes on both numbers, chair 0 and place 1.
    EXPECT_EQ(screen.calls,
              (Lines{"hand [01 02 03 04 05 06 07 08 09 11 12 13 14]",
                     "played 3 [11 12 13]",
                     "combos 0 1 first 4",
                     "tile 0 1 ff"}));
}

TEST_F(GameMessageTest, ClockWallBankerWindsAndFlippedTileUseTheChairsPlaces) {
    // Type 5, 0x14 = 20 seconds, chair 3, which is place 0: "clock 0 5 20".
    receive(6, {0x05, 0x14, 0x03});
    // Wall head, wall tail and tiles left; 0x5C = 92 is the number the screen shows.
    receive(42, {0x0A, 0x80, 0x5C});
    receive(47, {0x00, 0x09});
    // One wind per chair, in chair order. Chairs 0, 1, 2 and 3 are at places 1, 2, 3 and 0, so the
    // bytes 3, 0, 1, 2 become wind 3 at place 1, 0 at 2, 1 at 3 and 2 at 0.
    receive(81, {0x03, 0x00, 0x01, 0x02});
    receive(80, {0x02, 0x35});
    EXPECT_EQ(data.cbWallHead, 0x0A);
    EXPECT_EQ(data.cbWallTail, 0x80);
    EXPECT_EQ(data.cbWallLeft, 0x5C);
    EXPECT_EQ(data.cbBanker, 0);
    EXPECT_EQ(data.cbDirection[0], 3);
    EXPECT_EQ(data.cbFanPaiMah, 0x35);
    EXPECT_EQ(
        screen.calls,
        (Lines{"clock 0 5 20", "wall 92", "banker 1", "wind 1 3", "wind 2 0", "wind 3 1", "wind 0 2", "flipped 3 35"}));
}

TEST_F(GameMessageTest, AnOfferKeepsTheReadyHandRecordOnlyWhenItsMaskSaysSo) {
    // A count and four rows of 14 bytes, 1 + 4 * 14 = 57. The rows start at 1, 15, 29 and 43, so
    // the 8 at offset 29 is the first entry of cbMaxFan.
    Bytes jiao = sized(57, {{0, 1}, {1, 0x15}, {15, 3}, {29, 8}, {43, 4}});
    receive(68, jiao);
    ASSERT_EQ(data.stJiaoInfo.cbCount, 1);

    // The mask is little-endian from offset 1: 08 01 00 00 is 0x108. Bit 0x100 is the one that
    // keeps the record received just before. Four kong tiles follow at 5 to 8 and their count at
    // 9.
    receive(50, {0x01, 0x08, 0x01, 0x00, 0x00, 0x21, 0x22, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0,
                 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0});
    EXPECT_EQ(data.cbCanPlay, 1);
    EXPECT_EQ(data.nActionMask, 0x108);
    EXPECT_EQ(data.nGangCount, 2);
    EXPECT_EQ(data.cbGangMahs[1], 0x22);
    EXPECT_EQ(data.stJiaoInfo.cbCount, 1);
    EXPECT_EQ(data.stJiaoInfo.cbMaxFan[0], 8);

    // Mask 0x08 lacks bit 0x100, so the earlier record is wiped, tiles as well as count. A stale
    // record would otherwise stay attached to an offer it does not belong to.
    receive(50, sized(30, {{1, 0x08}}));
    EXPECT_EQ(data.cbCanPlay, 0);
    EXPECT_EQ(data.nActionMask, 0x08);
    EXPECT_EQ(data.stJiaoInfo.cbCount, 0);
    EXPECT_EQ(data.stJiaoInfo.cbMahs[0], 0);
    EXPECT_EQ(screen.calls, (Lines{"refresh", "offer", "offer"}));
}

TEST_F(GameMessageTest, BasePointIsStoredOnlyDuringAHand) {
    // Outside a hand the screen still shows 5, but the state keeps its 1.
    receive(56, {0x05, 0x00, 0x00, 0x00});
    EXPECT_EQ(data.nBasePoint, 1);
    screen.status = 100;
    // 0x10, 0x27 is 0x2710 = 10000, now stored because the status is 100.
    receive(56, {0x10, 0x27, 0x00, 0x00});
    EXPECT_EQ(data.nBasePoint, 10000);
    EXPECT_EQ(screen.calls, (Lines{"base 5", "base 10000"}));
}

TEST_F(GameMessageTest, AHandCountOfAChairThatHasWonIsIgnored) {
    // Marks chair 2 as having won. Its count of 10 is then neither stored nor shown, while chair
    // 3's count of 12 is taken as usual.
    receive(64, {0x00, 0x00, 0x01, 0x00});
    receive(60, {0x0A, 0x02});
    receive(60, {0x0C, 0x03});
    EXPECT_EQ(data.cbHandCount[2], 0);
    EXPECT_EQ(data.cbHandCount[3], 12);
    EXPECT_EQ(screen.calls, (Lines{"show hu [00 00 01 00]", "count 0 12"}));
}

TEST_F(GameMessageTest, AnOperationAboveChowClearsTheGreyingOfAChowSelection) {
    data.nSelectMode = SELECT_MODE_CHI;
    // The three messages separate the two conditions. Mask 0x04 in chow mode clears nothing, 0x08
    // in chow mode clears the greying before the action plays, and 0x80 outside chow mode clears
    // nothing.
    receive(49, {0x02, 0x04, 0x00, 0x00, 0x00, 0x15});
    receive(49, {0x02, 0x08, 0x00, 0x00, 0x00, 0x15});
    data.nSelectMode = SELECT_MODE_NONE;
    receive(49, {0x02, 0x80, 0x00, 0x00, 0x00, 0x15});
    EXPECT_EQ(screen.calls, (Lines{"action 2 4 15", "action 2 8 15", "clear gray", "action 2 80 15"}));
}

TEST_F(GameMessageTest, AWinningHandShowsTheOwnLastTileOrAnotherChairsWholeHand) {
    data.cbHandCount[kOwnChair] = 13;
    // The own hand holds 13 tiles and the message 14, so only the last one, 0x29 at offset 13, is
    // opened.
    receive(65, sized(16, {{0, 0x11}, {1, 0x11}, {13, 0x29}, {14, 14}, {15, kOwnChair}}));
    // For another chair the two counted tiles are opened and the face-down ones hidden.
    receive(65, sized(16, {{0, 0x31}, {1, 0x32}, {14, 2}, {15, 0}}));
    // With 14 tiles already in the own hand there is nothing to add, so the next message makes no
    // screen call.
    data.cbHandCount[kOwnChair] = 14;
    receive(65, sized(16, {{13, 0x29}, {14, 14}, {15, kOwnChair}}));
    EXPECT_EQ(screen.calls, (Lines{"open 2 [29]", "open 1 [31 32] hide"}));
}

TEST_F(GameMessageTest, WinSoundsFollowEachChairsFanMaskAndTheOwnOne) {
    Bytes self_drawn = sized(68);
    // The 64-bit masks start at 36, eight bytes a chair: chair 1 at 44, chair 3 at 60, and the end
    // at 36 + 32 = 68. Bit 0x02 gives kind 4; the other masks tried here give kind 3.
    self_drawn[36 + 8 * kOwnChair] = 0x02;
    self_drawn[36 + 8 * 3] = 0x01;
    receive(63, self_drawn);
    EXPECT_EQ(screen.calls,
              (Lines{"hu 1 4", "hu 3 3", "effect sound/Effect/win_normal.mp3", "effect sound/Effect/triplet.mp3"}));
    screen.calls.clear();
    Bytes on_discard = sized(68);
    // Offset 36 + 8 + 7 = 51 holds bit 63 of the own mask. A handler that kept just the low 32
    // bits would see zero and miss this win.
    on_discard[36 + 8 * kOwnChair + 7] = 0x80; // the top byte of the 64-bit mask
    receive(63, on_discard);
    EXPECT_EQ(screen.calls, (Lines{"hu 1 3", "effect sound/Effect/win_self.mp3", "effect sound/Effect/triplet.mp3"}));
}

TEST_F(GameMessageTest, FlowersOfEveryChairAndTheReplacementSound) {
    // Eight flower slots per chair start at 1 and the four counts at 33. Chair 2 therefore has its
    // tiles at 17 and 18 and its count at 35; byte 37 comes after the counts.
    Bytes hua = sized(38, {{0, 2}, {1 + 8 * 2, 0x51}, {2 + 8 * 2, 0x52}, {33 + 2, 2}, {37, 1}});
    receive(76, hua);
    EXPECT_EQ(data.cbHuaCount[2], 2);
    EXPECT_EQ(data.cbHuaMahs[2][1], 0x52);
    // Flowers are redrawn for all four chairs in chair order, even the empty ones. The sound comes
    // last and is given the chair, 2, not its place, 3.
    EXPECT_EQ(screen.calls,
              (Lines{"flowers 1 []", "flowers 2 []", "flowers 3 [51 52]", "flowers 0 []", "sound 2 200 ff"}));
}

// A hand-end payload and the screen line it must produce.
struct HandEndCase {
    const char* name;
    Bytes bytes;
    const char* shown;
};

TEST_F(GameMessageTest, TheHandEndKeepsItsRecordAndTellsADrawnHand) {
    // The first score is at 0, the chong values are 32-bit numbers from 80, and the two draw flags
    // are at 102 and 103. In the second case the values are 0, -1, 0 and 0, none positive, so the
    // hand counts as drawn. A set flag makes it drawn even with a chong of 5.
    const HandEndCase cases[] = {
        {"a winner with chong", sized(104, {{0, 0x20}, {80, 5}, {100, 1}}), "hand end 32 5"},
        {"nobody with a positive chong",
         sized(104, {{0, 0x20}, {80, 0}, {84, 0xFF}, {85, 0xFF}, {86, 0xFF}, {87, 0xFF}}),
         "hand end 32 0 drawn"},
        {"the first draw flag", sized(104, {{80, 5}, {102, 1}}), "hand end 0 5 drawn"},
        {"the second draw flag", sized(104, {{80, 5}, {103, 1}}), "hand end 0 5 drawn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is shared by the cases, so what the previous hand end changed is set back
        // first.
        data.bGameEnd = 0;
        data.cbTuoGuan[kOwnChair] = 1;
        // Another chair's auto play is switched on too, to show that the hand end clears just the
        // own one.
        data.cbTuoGuan[0] = 1;
        screen.status = 100;
        screen.calls.clear();
        receive(2, c.bytes);
        EXPECT_EQ(data.bGameEnd, 1);
        EXPECT_EQ(data.cbTuoGuan[kOwnChair], 0);
        EXPECT_EQ(data.cbTuoGuan[0], 1);
        // The status must go back to 0 before the screen is told of the hand end.
        EXPECT_EQ(screen.calls, (Lines{"status 0", c.shown}));
    }
    // The state still holds the last case's record, whose byte 103 is the second flag.
    EXPECT_EQ(data.stGameEnd.cbLiuJu[1], 1);
}

TEST_F(GameMessageTest, TheSeriesEndKeepsItsTotals) {
    screen.status = 100;
    // Four 32-bit totals, then the round number at 16 and the show value at 20. F6 FF FF FF is
    // -10, and 39 30 is 0x3039 = 12345.
    receive(9, {0x0A, 0, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x39, 0x30, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(data.bRoundEnd, 1);
    EXPECT_EQ(data.stRoundEnd.nTotalScore[1], -10);
    EXPECT_EQ(data.stRoundEnd.nRoundNum, 12345);
    EXPECT_EQ(screen.calls, (Lines{"status 0", "series end 10 12345 show 0"}));
}

TEST_F(GameMessageTest, TextsAndTableEventsReachTheScreen) {
    // The bytes C4 E3 BA C3 are 你好 in GBK; the toast must receive the text as UTF-8.
    Bytes text = sized(200, {{0, 0xC4}, {1, 0xE3}, {2, 0xBA}, {3, 0xC3}});
    receive(3, text);
    // With no zero byte in the text, reading has to stop at the field's 200 bytes, so ten of the
    // 210 letters are left out.
    Bytes unterminated(210, 'a');
    receive(3, unterminated);
    receive(1, {});
    receive(41, {0x03, 0x05});
    receive(72, {0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00});
    receive(103, {0x02, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00});
    receive(104, {0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00});
    // Sender 1, receiver 3 and gift 6 are passed on as chairs, not places. The last four bytes
    // belong to the required 16 but do not show up in the call.
    receive(105, {0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x06, 0, 0, 0, 0x99, 0x99, 0x99, 0x99});
    receive(77, {0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x03, 0, 0, 0, 0x04, 0, 0, 0});
    receive(79, {0x01, 0x00, 0x02});
    // One flag per chair, so the second byte switches on auto play for chair 1.
    receive(58, {0x00, 0x01, 0x00, 0x00});
    // Chair 3, a 32-bit mask of 0x10 and slot 2. The screen gets place 0 for the chair.
    receive(66, {0x03, 0x10, 0x00, 0x00, 0x00, 0x02});
    EXPECT_EQ(data.cbDice[1], 5);
    EXPECT_EQ(data.nUserStatus[3], 4u);
    EXPECT_EQ(data.cbTuoGuan[1], 1);
    EXPECT_EQ(screen.calls,
              (Lines{"toast 你好",
                     "toast " + std::string(200, 'a'),
                     "status 100",
                     "start 3 5",
                     "get gift 0 7",
                     "emotion 2 11",
                     "phrase 0 4",
                     "gift 1 3 6",
                     "user status 1 1",
                     "user status 2 2",
                     "user status 3 3",
                     "user status 0 4",
                     "mission [01 00 02]",
                     "auto play",
                     "taken 0 10 2"}));
}

TEST_F(GameMessageTest, BeforeTheOwnChairIsKnownTheStateIsKeptButNothingIsPlaced) {
    // SetMyChair has not been called on this state, so no chair can be turned into a place. Data
    // that names its chair is still stored, but neither message may reach the screen.
    CGameClientData fresh;
    RecordingScreen quiet;
    Bytes played = sized(32, {{0, 0x11}, {30, 1}, {31, 2}});
    dispatch_game_message(44, wire_bytes(played.data(), played.size()), fresh, quiet);
    EXPECT_EQ(fresh.cbPlayedCount[2], 1);
    EXPECT_TRUE(quiet.calls.empty());
    Bytes hand = sized(15, {{0, 1}, {1, 0x11}});
    dispatch_game_message(43, wire_bytes(hand.data(), hand.size()), fresh, quiet);
    EXPECT_TRUE(quiet.calls.empty());
}

} // namespace
} // namespace Game207
