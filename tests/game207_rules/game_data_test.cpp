/*
 * Checks the client's record of a table: its starting values, what a reset clears or keeps, how
 * chairs map to screen directions, and which wall places still hold tiles. One helper describes a
 * fresh hand and is used after loading, construction and reset alike, so the three must agree. The
 * last tests copy raw bytes into the wire records to fix the offset of their fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Game207/rules/game_data.h"

namespace Game207 {
namespace {

// T is deduced from both the array and the value, so the value must have the exact element type.
// That is why callers write std::uint8_t{0}; a plain 0 would not compile against a byte array.
template <class T, std::size_t N>
bool AllEqual(const T (&array)[N], T value) {
    return std::all_of(array, array + N, [value](T entry) { return entry == value; });
}

// Compares row by row through the one-dimensional overload, for arrays kept per chair.
template <class T, std::size_t N, std::size_t M>
bool AllEqual(const T (&array)[N][M], T value) {
    return std::all_of(array, array + N, [value](const T(&row)[M]) { return AllEqual(row, value); });
}

// Looks at raw bytes, padding included, so a record passes only if its whole memory was cleared
// and not just its named fields.
bool AllZero(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// States what a hand looks like before anything is dealt: counts are 0 and tile slots are 255. A
// field that Reset should clear belongs here; one that must outlive the hand does not, because
// this also runs after Reset.
void ExpectFreshHand(const CGameClientData& data) {
    EXPECT_TRUE(AllEqual(data.cbWallMahs, std::uint8_t{0}));
    EXPECT_EQ(data.cbWallHead, 0);
    // Places count from 0 to 143, yet the tail starts at 142: with an even tail the place after it
    // lies too, so head 0 and tail 142 mean a full wall.
    EXPECT_EQ(data.cbWallTail, 142);
    EXPECT_TRUE(AllEqual(data.cbHandMahs, std::uint8_t{255}));
    EXPECT_TRUE(AllEqual(data.cbHandCount, std::uint8_t{0}));
    EXPECT_TRUE(AllZero(data.stComboMahs, sizeof(data.stComboMahs)));
    EXPECT_TRUE(AllEqual(data.cbComboCount, std::uint8_t{0}));
    EXPECT_TRUE(AllEqual(data.cbPlayedMahs, std::uint8_t{255}));
    EXPECT_TRUE(AllEqual(data.cbPlayedCount, std::uint8_t{0}));
    EXPECT_EQ(data.cbCurMah, 255);
    EXPECT_EQ(data.cbWallLeft, 144);
    EXPECT_TRUE(AllEqual(data.cbTuoGuan, std::uint8_t{0}));
    EXPECT_EQ(data.cbFanPaiMah, 255);
    EXPECT_TRUE(AllEqual(data.cbHuaMahs, std::uint8_t{255}));
    EXPECT_TRUE(AllEqual(data.cbHuaCount, std::uint8_t{0}));
    EXPECT_TRUE(AllEqual(data.cbDirection, std::uint8_t{255}));
    EXPECT_TRUE(AllEqual(data.cbQueType, std::uint8_t{255}));
    EXPECT_TRUE(AllEqual(data.cbHuState, std::uint8_t{0}));
    EXPECT_TRUE(AllEqual(data.nUserStatus, std::uint32_t{0}));
    EXPECT_TRUE(AllZero(&data.stMissionInfo, sizeof(data.stMissionInfo)));
    EXPECT_TRUE(AllZero(&data.stMissionInfo2, sizeof(data.stMissionInfo2)));
    EXPECT_EQ(data.cbCanPlay, 0);
    EXPECT_EQ(data.nActionMask, 0);
    EXPECT_EQ(data.nSelectMode, 0);
    EXPECT_TRUE(AllEqual(data.cbGangMahs, std::uint8_t{255}));
    EXPECT_EQ(data.nGangCount, 0);
    EXPECT_TRUE(AllEqual(data.cbPowerExtra.cbMahs, std::uint8_t{255}));
    EXPECT_TRUE(AllEqual(data.cbPowerExtra.cbMahs2, std::uint8_t{255}));
    EXPECT_EQ(data.cbPowerExtra.cbCount, 0);
    EXPECT_EQ(data.cbPowerExtra.cbCount2, 0);
    EXPECT_TRUE(AllEqual(data.cbDice, std::uint8_t{255}));
    EXPECT_TRUE(AllZero(&data.stJiaoInfo, sizeof(data.stJiaoInfo)));
    EXPECT_TRUE(AllZero(&data.stGameEnd, sizeof(data.stGameEnd)));
    EXPECT_TRUE(AllZero(&data.stGameEnd2, sizeof(data.stGameEnd2)));
    EXPECT_EQ(data.bGameEnd, 0);
    EXPECT_EQ(data.bGameEnd2, 0);
    EXPECT_EQ(data.bRoundEnd, 0);
}

class TableState : public ::testing::Test {
protected:
    std::unique_ptr<CGameClientData> data = std::make_unique<CGameClientData>();
};

// Reads the global record as static initialization left it. This relies on no earlier test in the
// same program changing it; the tests here write only to their own record.
TEST_F(TableState, GlobalRecordIsBuiltAtLoad) {
    EXPECT_EQ(g_GameData.cbMyChair, 255);
    EXPECT_EQ(g_GameData.cbBanker, 255);
    EXPECT_EQ(g_GameData.nBasePoint, 1);
    ExpectFreshHand(g_GameData);
}

TEST_F(TableState, ConstructionSetsTheOnceOnlyValues) {
    EXPECT_EQ(data->cbMyChair, 255);
    EXPECT_EQ(data->cbBanker, 255);
    EXPECT_EQ(data->nBasePoint, 1);
    EXPECT_EQ(data->cbLocalVoice, 0);
    EXPECT_TRUE(AllZero(&data->stRoundEnd, sizeof(data->stRoundEnd)));
    ExpectFreshHand(*data);
}

TEST_F(TableState, ResetClearsTheHandAndKeepsTheSeriesAndTheSeat) {
    // These values belong to the seat, the players or the series, and must come through Reset
    // unchanged.
    data->SetMyChair(2);
    data->cbBanker = 3;
    data->nBasePoint = 50;
    data->cbLocalVoice = 1;
    data->strNickNames[1] = "player";
    data->stUsers[3].user_id = 4242;
    data->stRoundEnd.nRoundNum = 77;

    // From here the fields of the hand get values that differ from the fresh ones, so a field that
    // Reset forgets shows up in ExpectFreshHand.
    std::memset(data->cbWallMahs, 7, sizeof(data->cbWallMahs));
    data->cbWallHead = 9;
    data->cbWallTail = 9;
    std::memset(data->cbHandMahs, 0x11, sizeof(data->cbHandMahs));
    data->cbHandCount[0] = 13;
    std::memset(data->stComboMahs, 0x22, sizeof(data->stComboMahs));
    data->cbComboCount[1] = 2;
    std::memset(data->cbPlayedMahs, 0x33, sizeof(data->cbPlayedMahs));
    data->cbPlayedCount[3] = 9;
    data->cbCurMah = 0x45;
    data->cbWallLeft = 3;
    data->cbTuoGuan[2] = 1;
    data->cbFanPaiMah = 0x15;
    std::memset(data->cbHuaMahs, 0x51, sizeof(data->cbHuaMahs));
    data->cbHuaCount[0] = 2;
    std::memset(data->cbDirection, 1, sizeof(data->cbDirection));
    data->cbHuState[1] = 1;
    data->nUserStatus[2] = 5;
    data->stMissionInfo.cbData[4] = 1;
    data->stMissionInfo2.cbMission[1] = 1;
    data->cbCanPlay = 1;
    data->nActionMask = 0x88;
    data->nSelectMode = 32;
    data->cbGangMahs[0] = 0x11;
    data->nGangCount = 1;
    data->cbPowerExtra.cbCount = 3;
    data->cbDice[0] = 4;
    data->stJiaoInfo.cbCount = 2;
    data->stGameEnd.cbBanker = 1;
    data->stGameEnd2.llScore[0] = 5;
    data->bGameEnd = data->bGameEnd2 = data->bRoundEnd = 1;

    data->Reset();

    ExpectFreshHand(*data);
    EXPECT_EQ(data->GetMyChair(), 2);
    EXPECT_EQ(data->cbBanker, 3);
    EXPECT_EQ(data->nBasePoint, 50);
    EXPECT_EQ(data->cbLocalVoice, 1);
    EXPECT_EQ(data->strNickNames[1], "player");
    EXPECT_EQ(data->stUsers[3].user_id, 4242u);
    EXPECT_EQ(data->stRoundEnd.nRoundNum, 77);
}

// With the own chair still 255 nothing can be mapped. The two calls report that differently: -1
// for a direction, 255 for a chair.
TEST_F(TableState, NoDirectionBeforeTheOwnChairIsKnown) {
    for (int chair = 0; chair < 4; ++chair) {
        EXPECT_EQ(data->GetDirectionFromChair(chair), -1);
    }
    for (int direction = 0; direction < 4; ++direction) {
        EXPECT_EQ(data->GetChairFromDirection(direction), 255);
    }
}

// Counting chairs upward from the own one goes bottom, left, top, right. With own chair 1, chair 2
// is left, 3 is top and 0, after the wrap, is right. Values outside 0 to 3 give the same answers
// as an unknown seat.
TEST_F(TableState, OwnChairSitsAtTheBottom) {
    data->SetMyChair(1);
    EXPECT_EQ(data->GetDirectionFromChair(1), DIRECTION_BOTTOM);
    EXPECT_EQ(data->GetDirectionFromChair(2), DIRECTION_LEFT);
    EXPECT_EQ(data->GetDirectionFromChair(3), DIRECTION_TOP);
    EXPECT_EQ(data->GetDirectionFromChair(0), DIRECTION_RIGHT);
    EXPECT_EQ(data->GetChairFromDirection(DIRECTION_TOP), 3);
    EXPECT_EQ(data->GetChairFromDirection(4), 255);
    EXPECT_EQ(data->GetDirectionFromChair(4), -1);
    EXPECT_EQ(data->GetDirectionFromChair(-1), -1);
    EXPECT_EQ(data->GetDirectionFromChair(255), -1);

    for (std::uint8_t own = 0; own < 4; ++own) {
        data->SetMyChair(own);
        EXPECT_EQ(data->GetDirectionFromChair(own), DIRECTION_BOTTOM);
        for (int chair = 0; chair < 4; ++chair) {
            // The two mappings must undo each other for each pairing of own seat and chair.
            EXPECT_EQ(data->GetChairFromDirection(data->GetDirectionFromChair(chair)), chair);
        }
    }
}

// The turn passes to the next lower chair and wraps from 0 to 3. For own chair 1 the next is 0,
// which the mapping above puts on the right.
TEST_F(TableState, NextChairCountsDown) {
    EXPECT_EQ(CGameClientData::GetNextChair(0), 3);
    EXPECT_EQ(CGameClientData::GetNextChair(1), 0);
    EXPECT_EQ(CGameClientData::GetNextChair(2), 1);
    EXPECT_EQ(CGameClientData::GetNextChair(3), 2);
}

// Returns the lying places in ascending order and also checks that the others hold exactly the
// taken mark, so a stray value fails the test even when the list matches.
std::vector<int> LyingPlaces(const CGameClientData& data) {
    std::vector<int> places;
    for (int place = 0; place < WALL_MAH_COUNT; ++place) {
        if (data.cbWallMahs[place] == WALL_PLACE_LYING) {
            places.push_back(place);
        } else {
            EXPECT_EQ(data.cbWallMahs[place], WALL_PLACE_TAKEN);
        }
    }
    return places;
}

// Both ends are included, so Range(10, 21) has twelve places.
std::vector<int> Range(int from, int to) {
    std::vector<int> places;
    for (int place = from; place <= to; ++place) {
        places.push_back(place);
    }
    return places;
}

TEST_F(TableState, WallFollowsHeadAndTail) {
    data->cbWallHead = 0;
    // 143 is the place just before 0 when the wall is seen as a ring. This combination stands for
    // an empty wall and does not follow the odd tail rule below.
    data->cbWallTail = 143;
    data->UpdateWall();
    EXPECT_TRUE(LyingPlaces(*data).empty());

    data->cbWallHead = 10;
    data->cbWallTail = 20; // even tail: the place after it lies too
    data->UpdateWall();
    EXPECT_EQ(LyingPlaces(*data), Range(10, 21));

    data->cbWallTail = 21; // odd tail: the place before it is taken
    data->UpdateWall();
    // Place 20 is missing because tail 21 is odd: the lower place of that pair has gone, the upper
    // one still lies.
    std::vector<int> expected = Range(10, 19);
    expected.push_back(21);
    EXPECT_EQ(LyingPlaces(*data), expected);

    data->cbWallHead = 140;
    data->cbWallTail = 6; // wraps past the end
    data->UpdateWall();
    // The wall runs from 140 to 143 and on from 0 to 7, with 7 included because tail 6 is even.
    // The low places come first here since LyingPlaces scans upward.
    expected = Range(0, 7);
    for (int place = 140; place < 144; ++place) {
        expected.push_back(place);
    }
    EXPECT_EQ(LyingPlaces(*data), expected);

    data->cbWallHead = 0;
    data->cbWallTail = 142;
    data->UpdateWall();
    EXPECT_EQ(LyingPlaces(*data), Range(0, 143));
}

// 144 is the first value past the wall. A head or a tail out of range gives an empty wall.
TEST_F(TableState, WallOutsideItsPlacesIsEmpty) {
    for (const auto& [head, tail] : {std::pair{200, 10}, std::pair{10, 144}, std::pair{255, 255}}) {
        data->cbWallHead = static_cast<std::uint8_t>(head);
        data->cbWallTail = static_cast<std::uint8_t>(tail);
        data->UpdateWall();
        EXPECT_TRUE(LyingPlaces(*data).empty()) << head << " " << tail;
    }
}

TEST_F(TableState, TilesLeftCountHandsDiscardsAndMelds) {
    data->cbHandMahs[0][0] = 0x15;
    data->cbHandMahs[0][1] = 0x15;
    data->cbHandCount[0] = 2;
    data->cbHandMahs[1][5] = 0x15; // beyond that hand's count
    data->cbHandCount[1] = 5;
    data->cbPlayedMahs[2][0] = 0x15;
    data->cbPlayedCount[2] = 1;
    // Two in the first hand and one discard leave 4 - 3 = 1. The copy at index 5 is not counted,
    // as a hand of five ends at index 4.
    EXPECT_EQ(data->GetMahLeftCount(0x15), 1);

    tagComboMahjong& kong = data->stComboMahs[3][0];
    kong.dwComboType = COMBO_AN_GANG;
    std::fill(kong.cbMahs, kong.cbMahs + 4, std::uint8_t{0x29});
    tagComboMahjong& pung = data->stComboMahs[3][1];
    pung.dwComboType = COMBO_PENG;
    std::fill(pung.cbMahs, pung.cbMahs + 4, std::uint8_t{0x36}); // the fourth byte of a pung is not a tile
    data->cbComboCount[3] = 2;
    // The kong uses up all four copies. The pung counts as three even though its fourth byte
    // repeats the tile, so one is left.
    EXPECT_EQ(data->GetMahLeftCount(0x29), 0);
    EXPECT_EQ(data->GetMahLeftCount(0x36), 1);

    data->cbHandMahs[1][0] = 0x15;
    data->cbPlayedMahs[3][0] = 0x15;
    data->cbPlayedCount[3] = 1;
    EXPECT_EQ(data->GetMahLeftCount(0x15), 0); // five seen: never below 0

    // The counts are larger than the arrays, so the scan must stop at the array ends. No 0x47 lies
    // anywhere in the record, which leaves all four.
    data->cbHandCount[0] = 200; // counts beyond the arrays are bounded
    data->cbPlayedCount[0] = 200;
    data->cbComboCount[0] = 200;
    EXPECT_EQ(data->GetMahLeftCount(0x47), 4);
}

TEST(TableRecords, HandEndRecordReadsTheWireOffsets) {
    unsigned char wire[104] = {};
    wire[0] = 0x10; // chair 0 score 16
    wire[8] = 0xF0; // chair 1 score -16
    // Together with the 0xF0 before them, these bytes form -16 as a little-endian, two's
    // complement 64-bit number.
    std::memset(wire + 9, 0xFF, 7);
    wire[32 + 8 * 2] = 0x09; // chair 2 fan mask 0x9
    wire[80 + 4 * 3] = 0x0C; // chair 3 chong 12
    // The 4-byte chong values start at offset 80, so chair 3 is at 92.
    wire[96 + 1] = 1;
    wire[100] = 2;
    wire[103] = 1;
    alignas(8) CMD_S_GameEnd end;
    // The copy takes the size of the record, so the record must not be larger than the 104 bytes
    // prepared here.
    std::memcpy(&end, wire, sizeof(end));
    EXPECT_EQ(end.llScore[0], 16);
    EXPECT_EQ(end.llScore[1], -16);
    EXPECT_EQ(end.llFanMask[2], 0x9u);
    EXPECT_EQ(end.nChong[3], 12);
    EXPECT_EQ(end.cbLoseFlag[1], 1);
    EXPECT_EQ(end.cbBanker, 2);
    EXPECT_EQ(end.cbLiuJu[1], 1);
}

TEST(TableRecords, SeriesEndAndReadyHandRecordsReadTheWireOffsets) {
    unsigned char series[24] = {};
    series[4] = 0x2C;
    // Low byte first: 0x2C is 44 and 0x01 stands for 256, together 300.
    series[5] = 0x01; // chair 1 total 300
    series[16] = 8;
    series[20] = 1;
    alignas(8) CMD_S_GameEnd3 end;
    std::memcpy(&end, series, sizeof(end));
    EXPECT_EQ(end.nTotalScore[1], 300);
    EXPECT_EQ(end.nRoundNum, 8);
    EXPECT_EQ(end.nShow, 1);

    // One count byte is followed by four arrays of 14 bytes, starting at 1, 15, 29 and 43, which
    // makes 57. The + 1 below picks the second entry in each, so all four describe tile 0x47.
    unsigned char jiao[57] = {};
    jiao[0] = 2;
    jiao[1] = 0x15;
    jiao[2] = 0x47;
    jiao[15 + 1] = 3;
    jiao[29 + 1] = 8;
    jiao[43 + 1] = 4;
    tagJiaoInfo info;
    std::memcpy(&info, jiao, sizeof(info));
    EXPECT_EQ(info.cbCount, 2);
    EXPECT_EQ(info.cbMahs[1], 0x47);
    EXPECT_EQ(info.cbLeftCount[1], 3);
    EXPECT_EQ(info.cbMaxFan[1], 8);
    EXPECT_EQ(info.cbAvgFan[1], 4);
}

} // namespace
} // namespace Game207
