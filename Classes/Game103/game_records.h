#pragma once
// The game messages of the bull table (main 100) both ways: packed little-endian records of each message's exact
// length, and the writers of what the table sends. A server message of any other length is not read.
#include <cstdint>
#include <optional>

#include "core/net/wire_records.h"

namespace Game103 {

// Server to client.
inline constexpr int SUB_S_GAME_START = 1;
inline constexpr int SUB_S_HAND_CARD = 2;
inline constexpr int SUB_S_DOWN_CHIP = 3;
inline constexpr int SUB_S_SORT_STATE = 4;
inline constexpr int SUB_S_SORT_CARD = 5;
inline constexpr int SUB_S_ROB_BANKER = 6;
inline constexpr int SUB_S_RESET_GAME = 8;
inline constexpr int SUB_S_EXPRESSION = 10;
inline constexpr int SUB_S_POWER = 11;
inline constexpr int SUB_S_ROB_RELINK = 12;
inline constexpr int SUB_S_DOWN_CHIP_RELINK = 13;
inline constexpr int SUB_S_SORT_CARD_RELINK = 14;
inline constexpr int SUB_S_CARD_MODE_TIMES = 15;
inline constexpr int SUB_S_GAME_END = 100;
inline constexpr int SUB_S_GIVE_UP = 101;
inline constexpr int SUB_S_EMOTION = 103;
inline constexpr int SUB_S_PHRASE = 104;
inline constexpr int SUB_S_SEND_GIFT = 105;
inline constexpr int SUB_S_MISSION_INFO = 200;
inline constexpr int SUB_S_GET_GIFT = 201;

// Client to server.
inline constexpr int SUB_C_DOWN_CHIP = 3;
inline constexpr int SUB_C_SORT_CARD = 5;
inline constexpr int SUB_C_ROB_BANKER = 6;
inline constexpr int SUB_C_EXPRESSION = 10;
inline constexpr int SUB_C_EMOTION = 103;
inline constexpr int SUB_C_PHRASE = 104;
inline constexpr int SUB_C_SCENE_ANSWER = 202;

// A prop thrown at the table, as a frame message of the room.
inline constexpr int FRAME_SEND_GIFT = 303;

// Phases of sub 11.
inline constexpr int POWER_ROB = 0;
inline constexpr int POWER_BET = 1;
inline constexpr int POWER_ARRANGE = 2;

inline constexpr std::uint8_t ROB_YES = 1;
inline constexpr std::uint8_t ROB_NO = 2;

#pragma pack(push, 1)

struct CMD_GameStart {
    std::uint8_t cbUnused;
    std::uint8_t cbBanker;
    std::int64_t llBetBase;
};

struct CMD_HandCard {
    std::uint8_t cbCards[5];
};

struct CMD_DownChip {
    std::uint8_t cbChair;
    std::int64_t llAmount;
};

struct CMD_SortState {
    std::uint8_t cbChair;
    std::uint8_t cbState;
};

struct CMD_SortCard {
    std::uint8_t cbChair;
    std::uint8_t cbCards[5];
    std::uint8_t cbMode;
};

struct CMD_RobBankerActive {
    std::uint8_t cbChair;
    std::uint8_t cbRob;
};

struct CMD_ResetGame {
    std::uint8_t cbInRound[4];
};

struct CMD_Exprission {
    std::uint8_t cbChair;
    std::int32_t nExpression;
};

struct CMD_POWER {
    std::uint8_t cbChair;
    std::int32_t nPhase;
    std::int32_t nSeconds;
};

struct CMD_RobBankerReLink {
    std::uint8_t cbInRound[4];
    std::uint8_t cbUnused[6];
};

struct CMD_DownChipReLink {
    std::uint8_t cbInRound[4];
    std::uint8_t cbUnused[2];
    std::uint8_t cbBanker;
    std::int32_t nBet[4];
    std::int64_t llBetBase;
};

struct CMD_SortCardReLink {
    std::uint8_t cbInRound[4];
    std::uint8_t cbUnused[2];
    std::uint8_t cbBanker;
    std::uint8_t cbArranged[4];
    std::int32_t nBet[4];
    std::uint8_t cbCards[4][5];
    std::uint8_t cbMode[4];
    std::uint8_t cbUnused2[12];
};

struct CMD_CardMode_Times {
    std::uint8_t cbTimes[14];
};

struct CMD_GameEnd {
    std::uint8_t cbUnused[28];
    std::int64_t llScore[4];
};

struct CMD_GiveUp {
    std::uint8_t cbUnused;
};

// Subs 103 (an emotion), 104 (a phrase) and 201 (gifts received): {chair, value}.
struct CMD_ChairValue {
    std::int32_t nChair;
    std::int32_t nValue;
};

// Sub 105 and frame message 303.
struct CMD_SendGift {
    std::int32_t nFromChair;
    std::int32_t nToChair;
    std::int32_t nGift;
    std::int32_t nUnused;
};

struct CMD_S_MissionInfo {
    std::uint8_t cbInfo[3];
};

#pragma pack(pop)

static_assert(sizeof(CMD_GameStart) == 10);
static_assert(sizeof(CMD_DownChip) == 9);
static_assert(sizeof(CMD_SortCard) == 7);
static_assert(sizeof(CMD_Exprission) == 5);
static_assert(sizeof(CMD_POWER) == 9);
static_assert(sizeof(CMD_RobBankerReLink) == 10);
static_assert(sizeof(CMD_DownChipReLink) == 31);
static_assert(sizeof(CMD_SortCardReLink) == 63);
static_assert(sizeof(CMD_GameEnd) == 60);
static_assert(sizeof(CMD_SendGift) == 16);

/// The exact length of server sub `sub`; nothing for a sub the table does not know.
std::optional<int> message_size(int sub);

// Writers of what the table sends.
wire_payload write_rob(int own_chair, bool rob);
wire_payload write_bet(int own_chair, std::int64_t amount);
wire_payload write_sort_card(int own_chair, const std::uint8_t (&cards)[5], int mode);
wire_payload write_expression(int own_chair, std::int32_t expression);
wire_payload write_chair_value(std::int32_t chair, std::int32_t value);
wire_payload write_scene_answer();

} // namespace Game103
