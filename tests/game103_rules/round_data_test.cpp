/*
 * Tests the round state kept in the single GameData instance: what Reset puts back, how the bet
 * options follow from a base, and how the multipliers for the modes are stored and read. The
 * fixture fetches the shared pointer before each of its tests and calls Reset afterwards, because
 * state written by one test would otherwise reach the next. Reset leaves the hand of SELFVIEWSEAT,
 * seat 2, empty and gives the other seats five 0x3E bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Game103/rules/game_data.h"

using Game103::GameData;

namespace {

// Leaves the shared instance as a fresh round would, whatever a test did to it.
class RoundDataTest : public testing::Test {
protected:
    void SetUp() override { data = GameData::getInstance(); }
    void TearDown() override { data->Reset(); }

    // Points at the shared instance and does not own it.
    GameData* data = nullptr;
};

TEST_F(RoundDataTest, IsOneInstanceForTheProcess) { EXPECT_EQ(GameData::getInstance(), GameData::getInstance()); }

TEST_F(RoundDataTest, ResetStartsARoundFromWhateverTheLastOneLeft) {
    data->m_vcHandCard[Game103::SELFVIEWSEAT] = {0x01, 0x02, 0x03, 0x04, 0x05};
    data->m_vcHandCard[0] = {0x11, 0x12};
    data->m_vcHandCard[3].clear();
    data->m_bankViewChair = 1;
    data->m_inRound = {true, true, true, true};
    data->m_myBet = 500;
    data->m_betBase = 8000;
    data->m_betOptions = {1, 2, 3, 4};
    data->m_niuXing = {10, 3, 0, 13};
    data->m_arranged = true;
    data->m_cardModeTimes.fill(9);

    data->Reset();

    const std::vector<std::uint8_t> backs = {0x3E, 0x3E, 0x3E, 0x3E, 0x3E};
    EXPECT_EQ(data->m_vcHandCard[0], backs);
    EXPECT_EQ(data->m_vcHandCard[1], backs);
    EXPECT_TRUE(data->m_vcHandCard[2].empty());
    EXPECT_EQ(data->m_vcHandCard[3], backs);
    // The seats run from 0 to 3, so 4 names none of them.
    EXPECT_EQ(data->m_bankViewChair, 4);
    EXPECT_EQ(data->m_inRound, (std::array<bool, 4>{}));
    EXPECT_EQ(data->m_myBet, 0);
    EXPECT_EQ(data->m_betBase, 0);
    EXPECT_EQ(data->m_betOptions, (std::array<std::int64_t, 4>{}));
    EXPECT_EQ(data->m_niuXing, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_FALSE(data->m_arranged);
    EXPECT_EQ(data->m_cardModeTimes, (std::array<std::uint8_t, 14>{}));
}

TEST_F(RoundDataTest, ResetTwiceGivesTheSameRound) {
    data->Reset();
    data->Reset();
    EXPECT_EQ(data->m_vcHandCard[0].size(), 5u);
    EXPECT_TRUE(data->m_vcHandCard[Game103::SELFVIEWSEAT].empty());
}

struct BetCase {
    std::int64_t base;
    std::array<std::int64_t, 4> options;
};

TEST_F(RoundDataTest, BetOptionsAreEightiethsOfTheBase) {
    // The base is divided by 80 first and then multiplied by 10, 20, 40 and 80: 159 / 80 is 1, so
    // 159 gives the options of 80. Dividing first keeps the INT64_MAX and INT64_MIN rows from
    // overflowing, and it turns a base between -79 and 79 into zeros.
    const BetCase table[] = {
        {8000, {1000, 2000, 4000, 8000}},
        {79, {0, 0, 0, 0}},
        {80, {10, 20, 40, 80}},
        {159, {10, 20, 40, 80}},
        {0, {0, 0, 0, 0}},
        {-160, {-20, -40, -80, -160}},
        {-79, {0, 0, 0, 0}}, // truncated towards zero
        {-81, {-10, -20, -40, -80}},
        {8000000000LL, {1000000000LL, 2000000000LL, 4000000000LL, 8000000000LL}},
        {INT64_MAX, {INT64_MAX / 80 * 10, INT64_MAX / 80 * 20, INT64_MAX / 80 * 40, INT64_MAX / 80 * 80}},
        {INT64_MIN, {INT64_MIN / 80 * 10, INT64_MIN / 80 * 20, INT64_MIN / 80 * 40, INT64_MIN / 80 * 80}},
    };
    for (const BetCase& c : table) {
        data->ReSetDownChip(c.base);
        EXPECT_EQ(data->m_betOptions, c.options) << c.base;
    }
}

TEST_F(RoundDataTest, MultipliersComeFromTheServersTableAndStayWithinIt) {
    // The two 99s lie past the 14 modes; asking for mode 14 must give 0 and not the first of them.
    const std::vector<std::uint8_t> sent = {1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 4, 7, 6, 5, 99, 99};
    data->SetCardModeTimes(sent);
    for (int mode = 0; mode < Game103::CARD_MODE_COUNT; ++mode) {
        EXPECT_EQ(data->GetCardModeTimes(mode), sent[static_cast<std::size_t>(mode)]) << mode;
    }
    EXPECT_EQ(data->GetCardModeTimes(-1), 0);
    EXPECT_EQ(data->GetCardModeTimes(14), 0);

    // The table before had 1 at mode 3, so the 0 read there shows that a short table clears the
    // remaining modes instead of keeping old values.
    const std::vector<std::uint8_t> shortTable = {3, 3, 3};
    data->SetCardModeTimes(shortTable);
    EXPECT_EQ(data->GetCardModeTimes(2), 3);
    EXPECT_EQ(data->GetCardModeTimes(3), 0);
    EXPECT_EQ(data->GetCardModeTimes(13), 0);

    data->Reset();
    EXPECT_EQ(data->GetCardModeTimes(2), 0);
}

TEST(TableDefineTest, NamesTheGameAndItsBus) {
    EXPECT_STREQ(Game103::GAME_VIEW_NOTIFICATION_NAME, "game_view_notification_name");
    const unsigned char gbk[] = {0xC5, 0xA3, 0xC5, 0xA3, 0x00};
    // The name is compared as five raw bytes, closing zero included, so the result does not depend
    // on the encoding of this source file.
    EXPECT_EQ(std::memcmp(Game103::GAME_NAME_GBK, gbk, sizeof gbk), 0);
    EXPECT_EQ(Game103::SELFVIEWSEAT, 2);
    EXPECT_EQ(Game103::GAME_PLAYER, 4);
    EXPECT_EQ(Game103::GAME_KIND_ID, 103);
}

} // namespace
