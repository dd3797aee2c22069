#pragma once
// What the table knows about the hand in play, and the mapping of server chairs to screen places.

#include <cstdint>
#include <string>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/mah_tile.h"
#include "Game207/rules/table_records.h"
#include "core/net/game_user_data.h"

namespace Game207 {

// Screen places; the own seat is always at the bottom.
enum enumDirection {
    DIRECTION_TOP = 0,
    DIRECTION_RIGHT = 1,
    DIRECTION_BOTTOM = 2,
    DIRECTION_LEFT = 3,
};

inline constexpr std::uint8_t INVALID_CHAIR = 0xFF;
inline constexpr int WALL_MAH_COUNT = 144;
inline constexpr int MAX_HAND_MAHS = 14;
inline constexpr int MAX_COMBO_COUNT = 4;
inline constexpr int MAX_PLAYED_MAHS = 30;
inline constexpr int MAX_HUA_MAHS = 8;
inline constexpr std::uint8_t WALL_PLACE_LYING = 0;
inline constexpr std::uint8_t WALL_PLACE_TAKEN = 255;

// The hand as the server describes it; per-chair arrays are indexed by chair.
class CGameData {
public:
    CGameData();
    void Reset();

    std::uint8_t cbWallMahs[WALL_MAH_COUNT]; // WALL_PLACE_LYING or WALL_PLACE_TAKEN
    std::uint8_t cbWallHead;
    std::uint8_t cbWallTail;
    std::uint8_t cbHandMahs[GAME_PLAYER][MAX_HAND_MAHS];
    std::uint8_t cbHandCount[GAME_PLAYER];
    tagComboMahjong stComboMahs[GAME_PLAYER][MAX_COMBO_COUNT];
    std::uint8_t cbComboCount[GAME_PLAYER];
    std::uint8_t cbPlayedMahs[GAME_PLAYER][MAX_PLAYED_MAHS];
    std::uint8_t cbPlayedCount[GAME_PLAYER];
    std::uint8_t cbBanker;   // set at construction only
    std::uint8_t cbCurMah;   // the tile last played
    std::int32_t nBasePoint; // set at construction only
    std::uint8_t cbWallLeft;
    std::uint8_t cbTuoGuan[GAME_PLAYER];
    std::uint8_t cbFanPaiMah;
    std::uint8_t cbHuaMahs[GAME_PLAYER][MAX_HUA_MAHS];
    std::uint8_t cbHuaCount[GAME_PLAYER];
    std::uint8_t cbDirection[GAME_PLAYER]; // seat wind, 0 east - 3 north
    std::uint8_t cbQueType[GAME_PLAYER];
    std::uint8_t cbHuState[GAME_PLAYER];
    std::uint32_t nUserStatus[GAME_PLAYER];
    tagMissionInfo stMissionInfo;
    tagMissionInfo2 stMissionInfo2;
};

// The client's own view beside the hand, with copies of the seated users for the result panel.
class CGameClientData : public CGameData {
public:
    CGameClientData();
    // Clears the hand; keeps the own chair, the nicknames, the series-end record and the construction values.
    void Reset();

    void SetMyChair(std::uint8_t chair) { cbMyChair = chair; }
    std::uint8_t GetMyChair() const { return cbMyChair; }
    // Own chair at DIRECTION_BOTTOM, the next at DIRECTION_LEFT, the opposite at DIRECTION_TOP, the previous at
    // DIRECTION_RIGHT; -1 before the own chair is known and for a chair outside 0-3.
    int GetDirectionFromChair(int chair) const;
    // INVALID_CHAIR when no chair has that direction.
    std::uint8_t GetChairFromDirection(int direction) const;
    static int GetNextChair(int chair) { return (chair + 3) & 3; }
    // Rebuilds cbWallMahs from head and tail; a head or tail outside the wall leaves it empty.
    void UpdateWall();
    // 4 minus the copies seen in the hands, discards and melds, never below 0.
    int GetMahLeftCount(std::uint8_t tile) const;

    std::uint8_t cbMyChair;
    std::uint8_t cbCanPlay;
    std::int32_t nActionMask;
    std::int32_t nSelectMode; // 0 none, 1 chow tiles, 32 kong tile
    std::string strNickNames[GAME_PLAYER];
    std::uint8_t cbLocalVoice;
    tagUserData stUsers[GAME_PLAYER]; // kept by Reset
    std::uint8_t cbGangMahs[4];
    std::int32_t nGangCount;
    tagPowerExtra cbPowerExtra;
    std::uint8_t cbDice[2];
    tagJiaoInfo stJiaoInfo;
    // The end records are packed; starting them on 8 bytes keeps every one of their fields naturally aligned.
    alignas(8) CMD_S_GameEnd stGameEnd;
    alignas(8) CMD_S_GameEnd2 stGameEnd2;
    alignas(8) CMD_S_GameEnd3 stRoundEnd;
    std::uint8_t bGameEnd;
    std::uint8_t bGameEnd2;
    std::uint8_t bRoundEnd;
};

inline constexpr int SELECT_MODE_NONE = 0;
inline constexpr int SELECT_MODE_CHI = 1;
inline constexpr int SELECT_MODE_GANG = 32;

extern CGameClientData g_GameData;

} // namespace Game207
