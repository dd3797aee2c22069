/*
 * Holds the client's table state, puts it back to its start values and derives views from it: seat
 * directions, the places of the wall and the copies of a tile not yet seen. The client's reset
 * runs the base reset first and then clears its own fields. Values set only in the constructors,
 * such as the banker and the own chair, outlive a reset.
 */
#include "Game207/rules/game_data.h"

#include <algorithm>
#include <cstring>

namespace Game207 {

CGameClientData g_GameData;

namespace {

// T is deduced from array and value alike, which is why callers write std::uint8_t{0}: a plain 0
// would be an int and not compile.
template <class T, std::size_t N>
void Fill(T (&array)[N], T value) {
    std::fill(array, array + N, value);
}

template <class T, std::size_t N, std::size_t M>
void Fill(T (&array)[N][M], T value) {
    for (auto& row : array) {
        Fill(row, value);
    }
}

// Overwrites the raw bytes, so it fits plain records only, not types with constructors or owned
// memory.
template <class Record>
void Zero(Record& record) {
    std::memset(&record, 0, sizeof(record));
}

} // namespace

CGameData::CGameData() : cbBanker(INVALID_CHAIR), nBasePoint(1) { Reset(); }

void CGameData::Reset() {
    Fill(cbWallMahs, WALL_PLACE_LYING);
    cbWallHead = 0;
    // An even tail is the lower tile of its pair, so 143 above it still lies there, as UpdateWall
    // works out.
    cbWallTail = 142;
    Fill(cbHandMahs, INVALID_MAH);
    Fill(cbHandCount, std::uint8_t{0});
    Zero(stComboMahs);
    Fill(cbComboCount, std::uint8_t{0});
    Fill(cbPlayedMahs, INVALID_MAH);
    Fill(cbPlayedCount, std::uint8_t{0});
    cbCurMah = INVALID_MAH;
    cbWallLeft = WALL_MAH_COUNT;
    Fill(cbTuoGuan, std::uint8_t{0});
    cbFanPaiMah = INVALID_MAH;
    Fill(cbHuaMahs, INVALID_MAH);
    Fill(cbHuaCount, std::uint8_t{0});
    Fill(cbDirection, std::uint8_t{0xFF});
    Fill(cbQueType, std::uint8_t{0xFF});
    Fill(cbHuState, std::uint8_t{0});
    Fill(nUserStatus, std::uint32_t{0});
    Zero(stMissionInfo);
    Zero(stMissionInfo2);
}

CGameClientData::CGameClientData() : cbMyChair(INVALID_CHAIR), cbLocalVoice(0) {
    // Cleared here only; Reset drops bRoundEnd but leaves this record alone.
    Zero(stRoundEnd);
    Reset();
}

void CGameClientData::Reset() {
    CGameData::Reset();
    cbCanPlay = 0;
    nActionMask = 0;
    nSelectMode = SELECT_MODE_NONE;
    Fill(cbGangMahs, INVALID_MAH);
    nGangCount = 0;
    Fill(cbPowerExtra.cbMahs, INVALID_MAH);
    cbPowerExtra.cbCount = 0;
    Fill(cbPowerExtra.cbMahs2, INVALID_MAH);
    cbPowerExtra.cbCount2 = 0;
    Fill(cbDice, INVALID_MAH);
    Zero(stJiaoInfo);
    Zero(stGameEnd);
    Zero(stGameEnd2);
    bGameEnd = 0;
    bGameEnd2 = 0;
    bRoundEnd = 0;
}

int CGameClientData::GetDirectionFromChair(int chair) const {
    if (cbMyChair >= GAME_PLAYER || chair < 0 || chair >= GAME_PLAYER) {
        return -1;
    }
    // Counts seats onward from the own chair, which itself lands on DIRECTION_BOTTOM. GAME_PLAYER
    // is added first to avoid a negative remainder: with four chairs, chair 1 seen from chair 2 is
    // (1 + 4 - 2) % 4 = 3 steps on.
    return ((chair + GAME_PLAYER - cbMyChair) % GAME_PLAYER + DIRECTION_BOTTOM) % GAME_PLAYER;
}

std::uint8_t CGameClientData::GetChairFromDirection(int direction) const {
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        if (GetDirectionFromChair(chair) == direction) {
            return static_cast<std::uint8_t>(chair);
        }
    }
    return INVALID_CHAIR;
}

void CGameClientData::UpdateWall() {
    Fill(cbWallMahs, WALL_PLACE_TAKEN);
    if (cbWallHead >= WALL_MAH_COUNT || cbWallTail >= WALL_MAH_COUNT) {
        return;
    }
    // A head just past the tail means an empty wall, such as head 6 and tail 5. Without this
    // return the loop would go round and mark every place as lying.
    if ((cbWallHead + WALL_MAH_COUNT - 1) % WALL_MAH_COUNT == cbWallTail) {
        return;
    }
    // The wall is a ring, so the head may be the larger index; the test at the end includes the
    // tail place itself.
    for (int place = cbWallHead;; place = (place + 1) % WALL_MAH_COUNT) {
        cbWallMahs[place] = WALL_PLACE_LYING;
        if (place == cbWallTail) {
            break;
        }
    }
    // The wall is stacked two high: an odd tail is the upper tile of its pair, an even tail the lower one.
    if (cbWallTail % 2 == 1) {
        // Tail 11 leaves 11 lying and 10 taken; tail 10 leaves both lying.
        cbWallMahs[cbWallTail - 1] = WALL_PLACE_TAKEN;
    } else {
        cbWallMahs[cbWallTail + 1] = WALL_PLACE_LYING;
    }
}

// Counts the copies in hands, played tiles and melds of all chairs, with counters cut to the array
// sizes. cbHuaMahs and cbFanPaiMah are not counted.
int CGameClientData::GetMahLeftCount(std::uint8_t tile) const {
    int seen = 0;
    for (int chair = 0; chair < GAME_PLAYER; ++chair) {
        const int hand = std::min<int>(cbHandCount[chair], MAX_HAND_MAHS);
        seen += static_cast<int>(std::count(cbHandMahs[chair], cbHandMahs[chair] + hand, tile));
        const int played = std::min<int>(cbPlayedCount[chair], MAX_PLAYED_MAHS);
        seen += static_cast<int>(std::count(cbPlayedMahs[chair], cbPlayedMahs[chair] + played, tile));
        const int combos = std::min<int>(cbComboCount[chair], MAX_COMBO_COUNT);
        for (int c = 0; c < combos; ++c) {
            const tagComboMahjong& combo = stComboMahs[chair][c];
            const unsigned used = GetComboMahCount(combo.dwComboType);
            seen += static_cast<int>(std::count(combo.cbMahs, combo.cbMahs + used, tile));
        }
    }
    // A tile recorded in two places counts twice, so the result is kept from going below zero.
    return std::max(0, 4 - seen);
}

} // namespace Game207
