#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Game103/rules/card_define.h"
#include "Game103/rules/table_define.h"

namespace Game103 {

// The bull table's per-round state. Every seat index is a view seat 0-3 (the own seat is SELFVIEWSEAT).
// One instance for the process; the table controller is its only reader and writer.
class GameData {
public:
    static GameData* getInstance();

    // Start of a round: the other seats show five face-down cards, the own hand is empty, nothing is known.
    void Reset();

    // The four bet amounts offered for a bet base: base / 80 times 10, 20, 40 and 80.
    void ReSetDownChip(std::int64_t base);

    // Takes the server's multipliers by card mode: bytes beyond the 14 modes are ignored, missing modes get 0.
    void SetCardModeTimes(std::span<const std::uint8_t> times);

    // The multiplier of a card mode; 0 for a mode outside 0-13 (such as an unknown -1) or before the server's.
    std::uint8_t GetCardModeTimes(int mode) const;

    std::array<std::vector<std::uint8_t>, GAME_PLAYER> m_vcHandCard; // cards shown per seat, 0x3E face down
    std::uint8_t m_bankViewChair = NO_BANKER_VIEW_SEAT;              // 4 while there is no banker
    std::array<bool, GAME_PLAYER> m_inRound{};                       // only these seats get cards and bets
    std::int64_t m_myBet = 0;                                        // known only after a reconnect
    std::int64_t m_betBase = 0;
    std::array<std::int64_t, GAME_PLAYER> m_betOptions{};        // what the four bet buttons send
    std::array<int, GAME_PLAYER> m_niuXing{-1, -1, -1, -1};      // card mode per seat, -1 unknown
    bool m_arranged = false;                                     // own arrangement sent this round
    std::array<std::uint8_t, CARD_MODE_COUNT> m_cardModeTimes{}; // multiplier by card mode, 0 until sent
};

} // namespace Game103
