#pragma once
// Server records that the table state keeps whole. Packed little-endian wire layouts.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Game207 {

inline constexpr int GAME_PLAYER = 4;
inline constexpr int MAX_JIAO_COUNT = 14;

#pragma pack(push, 1)

// Hand end (sub 2).
struct CMD_S_GameEnd {
    std::int64_t llScore[4];    // hand score by chair
    std::uint64_t llFanMask[4]; // fan mask by chair
    std::uint8_t cbUnused[16];
    std::int32_t nChong[4];     // chong by chair
    std::uint8_t cbLoseFlag[4]; // shown on a losing chair's result row
    std::uint8_t cbBanker;
    std::uint8_t cbUnused2;
    std::uint8_t cbLiuJu[2]; // draw flags
};

// The second hand-end record.
struct CMD_S_GameEnd2 {
    std::int64_t llScore[4];
    std::uint64_t llFanMask[4];
};

// Series end (sub 9).
struct CMD_S_GameEnd3 {
    std::int32_t nTotalScore[4];
    std::int32_t nRoundNum; // series number
    std::int32_t nShow;     // positive: open the series result
};

// Ready-hand information (sub 68): entry i of each list belongs to candidate discard i.
struct tagJiaoInfo {
    std::uint8_t cbCount;
    std::uint8_t cbMahs[MAX_JIAO_COUNT];      // candidate discard
    std::uint8_t cbLeftCount[MAX_JIAO_COUNT]; // winning tiles left after it
    std::uint8_t cbMaxFan[MAX_JIAO_COUNT];
    std::uint8_t cbAvgFan[MAX_JIAO_COUNT];
};

struct tagMissionInfo {
    std::uint8_t cbData[13];
};

// Sub 79: one byte per mission row.
struct tagMissionInfo2 {
    std::uint8_t cbMission[3];
};

// The lists of the operation offer (sub 50) after the kong tiles; kept, not read.
struct tagPowerExtra {
    std::uint8_t cbMahs[4];
    std::uint8_t cbCount;
    std::uint8_t cbMahs2[14];
    std::uint8_t cbCount2;
};

#pragma pack(pop)

static_assert(sizeof(CMD_S_GameEnd) == 104);
static_assert(offsetof(CMD_S_GameEnd, llFanMask) == 32);
static_assert(offsetof(CMD_S_GameEnd, nChong) == 80);
static_assert(offsetof(CMD_S_GameEnd, cbLoseFlag) == 96);
static_assert(offsetof(CMD_S_GameEnd, cbBanker) == 100);
static_assert(offsetof(CMD_S_GameEnd, cbLiuJu) == 102);
static_assert(sizeof(CMD_S_GameEnd2) == 64);
static_assert(sizeof(CMD_S_GameEnd3) == 24);
static_assert(offsetof(CMD_S_GameEnd3, nRoundNum) == 16);
static_assert(offsetof(CMD_S_GameEnd3, nShow) == 20);
static_assert(sizeof(tagJiaoInfo) == 57);
static_assert(offsetof(tagJiaoInfo, cbLeftCount) == 15);
static_assert(offsetof(tagJiaoInfo, cbMaxFan) == 29);
static_assert(offsetof(tagJiaoInfo, cbAvgFan) == 43);
static_assert(sizeof(tagMissionInfo) == 13);
static_assert(sizeof(tagMissionInfo2) == 3);
static_assert(sizeof(tagPowerExtra) == 20);
static_assert(std::is_trivially_copyable_v<CMD_S_GameEnd> && std::is_trivially_copyable_v<CMD_S_GameEnd3> &&
              std::is_trivially_copyable_v<tagJiaoInfo>);

} // namespace Game207
