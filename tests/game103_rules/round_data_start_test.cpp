/*
 * Reads the shared GameData instance in its first state, when even the other seats have empty
 * hands. It needs a process in which nothing has called Reset before, because Reset fills those
 * hands with five cards each.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "Game103/rules/game_data.h"

namespace {

TEST(RoundDataStartTest, StartsWithEmptyHandsAndNothingKnown) {
    const Game103::GameData* data = Game103::GameData::getInstance();
    for (const auto& hand : data->m_vcHandCard) {
        EXPECT_TRUE(hand.empty());
    }
    EXPECT_EQ(data->m_bankViewChair, 4);
    EXPECT_EQ(data->m_niuXing, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(data->m_inRound, (std::array<bool, 4>{}));
    EXPECT_EQ(data->m_cardModeTimes, (std::array<std::uint8_t, 14>{}));
    EXPECT_EQ(data->m_betOptions, (std::array<std::int64_t, 4>{}));
    EXPECT_EQ(data->m_myBet, 0);
    EXPECT_EQ(data->m_betBase, 0);
    EXPECT_FALSE(data->m_arranged);
}

} // namespace
