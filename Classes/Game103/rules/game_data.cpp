/*
 * Keeps the round state in one process-wide instance, returns it to its starting values and
 * derives the bet options from the base.
 */
#include "Game103/rules/game_data.h"

#include <algorithm>

namespace Game103 {

namespace {

// Constant-initialised when the library loads (so usable from any static initialiser), destroyed when it unloads.
constinit GameData g_the_game_data;

} // namespace

GameData* GameData::getInstance() { return &g_the_game_data; }

void GameData::Reset() {
    for (int seat = 0; seat < GAME_PLAYER; ++seat) {
        std::vector<std::uint8_t>& cards = m_vcHandCard[static_cast<std::size_t>(seat)];
        cards.clear();
        if (seat != SELFVIEWSEAT) {
            cards.assign(HAND_CARD_COUNT, CARD_BACK);
        }
        m_niuXing[static_cast<std::size_t>(seat)] = -1;
    }
    m_inRound.fill(false);
    m_betOptions.fill(0);
    m_myBet = 0;
    m_betBase = 0;
    m_cardModeTimes.fill(0);
    m_arranged = false;
    m_bankViewChair = NO_BANKER_VIEW_SEAT;
}

// The division comes first and truncates: base 800 gives 100, 200, 400 and 800, base 100 gives 10,
// 20, 40 and 80, and a base from 0 to 79 gives four zeros.
void GameData::ReSetDownChip(std::int64_t base) {
    const std::int64_t unit = base / 80;
    m_betOptions = {unit * 10, unit * 20, unit * 40, unit * 80};
}

void GameData::SetCardModeTimes(std::span<const std::uint8_t> times) {
    // Clearing first keeps a shorter list from leaving multipliers of an earlier one behind.
    m_cardModeTimes.fill(0);
    std::copy_n(times.begin(), std::min(times.size(), m_cardModeTimes.size()), m_cardModeTimes.begin());
}

std::uint8_t GameData::GetCardModeTimes(int mode) const {
    return mode >= 0 && mode < CARD_MODE_COUNT ? m_cardModeTimes[static_cast<std::size_t>(mode)] : 0;
}

} // namespace Game103
