#pragma once
// The game messages of the mahjong table (main 100) both ways: packed little-endian records whose size is each
// server message's minimum, and the writers of what the table sends. A longer message is read at the same offsets.
#include <cstdint>
#include <optional>
#include <string>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/table_records.h"
#include "core/net/wire_records.h"

namespace Game207 {

// Server to client.
inline constexpr int SUB_S_GAME_START_STATUS = 1;
inline constexpr int SUB_S_GAME_END = 2;
inline constexpr int SUB_S_TOAST_TEXT = 3;
inline constexpr int SUB_S_CLOCK = 6;
inline constexpr int SUB_S_ROUND_END = 9;
inline constexpr int SUB_S_DICE = 41;
inline constexpr int SUB_S_WALL = 42;
inline constexpr int SUB_S_HAND_MAHS = 43;
inline constexpr int SUB_S_PLAYED_MAHS = 44;
inline constexpr int SUB_S_COMBO_MAHS = 45;
inline constexpr int SUB_S_BANKER = 47;
inline constexpr int SUB_S_ALL_HANDS = 48;
inline constexpr int SUB_S_OPERATION = 49;
inline constexpr int SUB_S_OFFER = 50;
inline constexpr int SUB_S_PLAY_MAH = 51;
inline constexpr int SUB_S_BASE_POINT = 56;
inline constexpr int SUB_S_TUO_GUAN = 58;
inline constexpr int SUB_S_HAND_COUNT = 60;
inline constexpr int SUB_S_WIN_SOUNDS = 63;
inline constexpr int SUB_S_HU_STATE = 64;
inline constexpr int SUB_S_HU_HAND = 65;
inline constexpr int SUB_S_PLAYING_ACTION = 66;
inline constexpr int SUB_S_JIAO_INFO = 68;
inline constexpr int SUB_S_GET_GIFT = 72;
inline constexpr int SUB_S_HUA_MAHS = 76;
inline constexpr int SUB_S_USER_STATUS = 77;
inline constexpr int SUB_S_MISSION2 = 79;
inline constexpr int SUB_S_FAN_PAI = 80;
inline constexpr int SUB_S_SEAT_WINDS = 81;
inline constexpr int SUB_S_EMOTION = 103;
inline constexpr int SUB_S_PHRASE = 104;
inline constexpr int SUB_S_GIFT = 105;

// Client to server.
inline constexpr int SUB_C_PLAY_MAH = 51;
inline constexpr int SUB_C_OPERATION = 52;
inline constexpr int SUB_C_TUO_GUAN = 59;
inline constexpr int SUB_C_SCENE_ANSWER = 73;
inline constexpr int SUB_C_EMOTION = 103;
inline constexpr int SUB_C_PHRASE = 104;

#pragma pack(push, 1)

struct CMD_S_ToastText {
    char szText[200];
};

struct CMD_S_Clock {
    std::uint8_t cbType; // 5: the ready countdown
    std::uint8_t cbSeconds;
    std::uint8_t cbChair;
};

struct CMD_S_Dice {
    std::uint8_t cbDice[2];
};

struct CMD_S_Wall {
    std::uint8_t cbHead;
    std::uint8_t cbTail;
    std::uint8_t cbLeft;
};

struct CMD_S_HandMahs {
    std::uint8_t cbCount;
    std::uint8_t cbMahs[14];
};

struct CMD_S_PlayedMahs {
    std::uint8_t cbMahs[30];
    std::uint8_t cbCount;
    std::uint8_t cbChair;
};

struct CMD_S_ComboMahs {
    tagComboMahjong stCombos[4];
    std::uint8_t cbCount;
    std::uint8_t cbChair;
};

struct CMD_S_Banker {
    std::uint8_t cbBanker;
    std::uint8_t cbUnused;
};

struct CMD_S_AllHands {
    std::uint8_t cbMahs[4][14];
    std::uint8_t cbCount[4];
};

// Sub 49 (an operation made) and sub 66 (where the played tile went: a 1-based meld or discard slot).
struct CMD_S_ChairAction {
    std::uint8_t cbChair;
    std::uint32_t nMask;
    std::uint8_t cbValue; // the tile (49) or the slot (66)
};

struct CMD_S_Offer {
    std::uint8_t cbCanPlay;
    std::uint32_t nActionMask;
    std::uint8_t cbGangMahs[4];
    std::uint8_t cbGangCount;
    tagPowerExtra stExtra;
};

// Sub 51 (a tile played) and sub 80 (the flipped tile).
struct CMD_S_ChairMah {
    std::uint8_t cbChair;
    std::uint8_t cbMah;
};

struct CMD_S_BasePoint {
    std::int32_t nBase;
};

struct CMD_S_ChairBytes {
    std::uint8_t cbValue[4]; // subs 58 (auto-play), 64 (won) and 81 (seat winds), by chair
};

struct CMD_S_HandCount {
    std::uint8_t cbCount;
    std::uint8_t cbChair;
};

struct CMD_S_WinSounds {
    std::uint8_t cbUnused[36];
    std::uint64_t llFanMask[4];
};

struct CMD_S_HuHand {
    std::uint8_t cbMahs[14];
    std::uint8_t cbCount;
    std::uint8_t cbChair;
};

// Subs 72 (a gift received), 103 (an emotion) and 104 (a phrase).
struct CMD_S_ChairValue {
    std::int32_t nChair;
    std::int32_t nValue;
};

struct CMD_S_HuaMahs {
    std::uint8_t cbChair;
    std::uint8_t cbHuaMahs[4][8];
    std::uint8_t cbHuaCount[4];
    std::uint8_t cbReplaced;
};

struct CMD_S_UserStatus {
    std::uint32_t nStatus[4];
};

struct CMD_S_Gift {
    std::int32_t nFromChair;
    std::int32_t nToChair;
    std::int32_t nGift;
    std::int32_t nUnused;
};

struct CMD_C_Operation {
    std::uint32_t nMask;
    std::uint8_t cbMah;
};

struct CMD_C_ChairValue {
    std::int32_t nChair;
    std::int32_t nValue;
};

#pragma pack(pop)

static_assert(sizeof(CMD_S_ToastText) == 200);
static_assert(sizeof(CMD_S_HandMahs) == 15);
static_assert(sizeof(CMD_S_PlayedMahs) == 32);
static_assert(sizeof(CMD_S_ComboMahs) == 42);
static_assert(sizeof(CMD_S_AllHands) == 60);
static_assert(sizeof(CMD_S_ChairAction) == 6);
static_assert(sizeof(CMD_S_Offer) == 30);
static_assert(sizeof(CMD_S_WinSounds) == 68);
static_assert(sizeof(CMD_S_HuHand) == 16);
static_assert(sizeof(CMD_S_HuaMahs) == 38);
static_assert(sizeof(CMD_S_UserStatus) == 16);
static_assert(sizeof(CMD_S_Gift) == 16);
static_assert(sizeof(CMD_C_Operation) == 5);
static_assert(sizeof(CMD_C_ChairValue) == 8);

/// The minimum length of server sub `sub`; nothing for a sub the table does not know.
std::optional<int> min_message_size(int sub);

/// The record at the front of a message of at least its size; the bytes behind it are not read.
template <class Record>
std::optional<Record> read_message(wire_bytes payload) {
    return wire::read_front<Record>(payload);
}

/// The GBK text of sub 3: up to its NUL, 200 bytes or the message's end.
std::string read_toast_text(wire_bytes payload);

// Writers of what the table sends.
wire_payload write_play_mah(std::uint8_t tile);
wire_payload write_operation(std::uint32_t mask, std::uint8_t tile);
wire_payload write_tuo_guan(bool on);
wire_payload write_int(std::int32_t value);
wire_payload write_chair_value(std::int32_t chair, std::int32_t value);

} // namespace Game207
