#include <gtest/gtest.h>

#include <vector>

#include "Game207/rules/game_fan_type.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Melds;
using test::Tiles;
using Bytes = std::vector<std::uint8_t>;

struct FanCase {
    const char* hand; // concealed tiles
    const char* melds;
    const char* flowers;
    int seat;
    std::uint64_t expected;
};

class FanTypeTest : public ::testing::Test {
protected:
    // The whole hand for the suit fans is the concealed tiles and the first three tiles of each meld.
    std::uint64_t Evaluate(const FanCase& c) {
        const Bytes hand = Tiles(c.hand);
        const auto melds = Melds(c.melds);
        const Bytes flowers = Tiles(c.flowers);
        Bytes all = hand;
        for (const tagComboMahjong& meld : melds) {
            all.insert(all.end(), meld.cbMahs, meld.cbMahs + 3);
        }
        return fan.GetFanType(all.data(),
                              static_cast<unsigned>(all.size()),
                              hand.data(),
                              static_cast<unsigned>(hand.size()),
                              melds.data(),
                              static_cast<unsigned>(melds.size()),
                              flowers.data(),
                              static_cast<unsigned>(flowers.size()),
                              12345,
                              c.seat);
    }

    Gamelogic logic;
    CGameFanType fan{logic};
};

// clang-format off
const FanCase kWithoutWild[] = {
    // Not a win.
    {"123m 456m 789m 12p 5s 9s", "", "", 0, 0},
    {"123m 456m 789m 11p 22s", "", "", 0, 0},
    {"123m 456m 789m 1p", "", "", 0, 0},                                   // 13 tiles
    {"123m 456m 789m EEE 5p 9s", "", "1234f", 0, 0},                       // flowers alone win nothing
    // Plain wins.
    {"123m 456p 789s 234m 55p", "", "", 0, FAN_HU},
    {"55p", "chi:123m chi:456p chi:789s chi:234m", "", 0, FAN_HU},
    {"11p", "", "", 2, FAN_HU | FAN_QING_YI_SE},
    // Suit fans.
    {"123m 456m 789m 234m 55m", "", "", 0, FAN_HU | FAN_QING_YI_SE},
    {"123m 456m 789m EEE 55m", "", "", 1, FAN_HU | FAN_HUN_YI_SE},         // east is not south's wind
    {"123m 456m 789m EEE 55m", "", "", 0, FAN_HU | FAN_QING_YI_SE | FAN_DONG_FENG},
    {"123m 456m 55m", "peng:RRR chi:789m", "", 0, FAN_HU | FAN_HUN_YI_SE | FAN_HONG_ZHONG},
    // Honor triplets, concealed or melded.
    {"RRR GGG BBB 123m 55p", "", "", 0, FAN_HU | FAN_HONG_ZHONG | FAN_FA_CAI | FAN_BAI_BAN},
    {"123m 456p 789s 55p", "mgang:GGGG", "", 0, FAN_HU | FAN_FA_CAI},
    {"123m 456p 789s 55p", "agang:BBBB", "", 0, FAN_HU | FAN_BAI_BAN},
    {"123m 456p 789s 55p", "bgang:RRRR", "", 0, FAN_HU | FAN_HONG_ZHONG},
    {"123m 456p 789s RR", "chi:234s", "", 0, FAN_HU},                      // a dragon pair scores nothing
    {"NNN 123m 456p 789s 55p", "", "", 3, FAN_HU | FAN_BEI_FENG},
    {"NNN 123m 456p 789s 55p", "", "", 0, FAN_HU},
    {"SSS 123m 456p 789s 55p", "", "", 1, FAN_HU | FAN_NAN_FENG},
    {"123m 456p 789s 55p", "peng:WWW", "", 2, FAN_HU | FAN_XI_FENG},
    // Seat flowers: east 春 梅, south 夏 兰, west 秋 竹, north 冬 菊.
    {"123m 456p 789s 234m 55p", "", "12345678f", 0, FAN_HU | FAN_HUA_CHUN | FAN_HUA_MEI},
    {"123m 456p 789s 234m 55p", "", "12345678f", 1, FAN_HU | FAN_HUA_XIA | FAN_HUA_LAN},
    {"123m 456p 789s 234m 55p", "", "12345678f", 2, FAN_HU | FAN_HUA_QIU | FAN_HUA_ZHU},
    {"123m 456p 789s 234m 55p", "", "12345678f", 3, FAN_HU | FAN_HUA_DONG | FAN_HUA_JU},
    {"123m 456p 789s 234m 55p", "", "2367f", 0, FAN_HU},
    {"123m 456p 789s 234m 55p", "", "#50 #59 #ff 5f", 0, FAN_HU | FAN_HUA_MEI},
    // Bad input is no win.
    {"123m 456p 789s 234m 5p #ff", "", "", 0, 0},
    {"123m 456p 789s 234m 5p #48", "", "", 0, 0},
    {"111222333444m 555p 66s", "", "", 0, 0},                              // 17 tiles do not fit five groups
};
// clang-format on

TEST_F(FanTypeTest, ScoresWinsWithoutWildTile) {
    for (const FanCase& c : kWithoutWild) {
        EXPECT_EQ(Evaluate(c), c.expected) << c.hand << " | " << c.melds << " | " << c.flowers << " seat " << c.seat;
    }
}

TEST_F(FanTypeTest, WholeHandMustBeTwoModThree) {
    const Bytes all = Tiles("123m 456p 789s 234m 55p 6p");
    const Bytes hand = Tiles("123m 456p 789s 234m 55p");
    EXPECT_EQ(fan.GetFanType(all.data(), 15, hand.data(), 14, nullptr, 0, nullptr, 0, 0, 0), 0u);
    EXPECT_EQ(fan.GetFanType(hand.data(), 14, hand.data(), 14, nullptr, 0, nullptr, 0, 0, 0), FAN_HU);
}

TEST_F(FanTypeTest, WildTileDecompositionWithMostChongWins) {
    logic.SetCaiShen(0x15);
    // The wild tile completes either the red dragons or the 1s; the dragon triplet scores.
    EXPECT_EQ(Evaluate({"RR 5p 123m 456m 789m 11s", "", "", 0, 0}), FAN_HU | FAN_HONG_ZHONG);
    // Red or green: both score 2, the earlier decomposition (red, the lower code) is kept.
    EXPECT_EQ(Evaluate({"123m 456m 789m RR GG 5p", "", "", 0, 0}), FAN_HU | FAN_HONG_ZHONG);
    // Three white dragons make a triplet of the wild tile's value, written back as white dragons.
    EXPECT_EQ(Evaluate({"BBB 123m 456m 789m 11s", "", "", 0, 0}), FAN_HU | FAN_BAI_BAN);
    // ... and in a sequence they stand at the wild tile's place.
    EXPECT_EQ(Evaluate({"4p B 6p 123m 456m 789m 11s", "", "", 0, 0}), FAN_HU);
    // Three wild tiles of the wild code itself stand for themselves.
    EXPECT_EQ(Evaluate({"555p 123p 456p 789p 11p", "", "", 0, 0}), FAN_HU | FAN_QING_YI_SE);
    // Without the wild tile the same hand does not win.
    logic.SetCaiShen(0xFF);
    EXPECT_EQ(Evaluate({"RR 5p 123m 456m 789m 11s", "", "", 0, 0}), 0u);
}

TEST_F(FanTypeTest, HonorBitsComeFromTripletsAndKongsOnly) {
    const auto melds = Melds("chi:123m peng:RRR agang:EEEE");
    std::vector<FanMah> groups = test::Groups("GGG BB 456p");
    FanMah kindThree = test::Group(FAN_MAH_TRIPLET, 0x44, 0x44, 0x44);
    kindThree.cbKind = 3; // not made by the decompositions, scored like a triplet
    groups.push_back(kindThree);
    const Bytes flowers = Tiles("4f 8f 1f");
    EXPECT_EQ(fan.GetHuChongNum(melds.data(), 3, groups.data(), 4, flowers.data(), 3, 3),
              FAN_HONG_ZHONG | FAN_FA_CAI | FAN_BEI_FENG | FAN_HUA_DONG | FAN_HUA_JU);
    EXPECT_EQ(fan.GetHuChongNum(melds.data(), 3, groups.data(), 4, flowers.data(), 3, 0),
              FAN_HONG_ZHONG | FAN_FA_CAI | FAN_DONG_FENG | FAN_HUA_CHUN);
    EXPECT_EQ(fan.GetHuChongNum(melds.data(), 3, groups.data(), 4, flowers.data(), 3, -1),
              FAN_HONG_ZHONG | FAN_FA_CAI); // a seat outside 0-3 owns no wind and no flower
    EXPECT_EQ(fan.GetHuChongNum(nullptr, 0, nullptr, 0, nullptr, 0, 0), 0u);
}

TEST_F(FanTypeTest, FanTypeFeedsTheNameAndScoreLookups) {
    const std::uint64_t mask = Evaluate({"123m 456m 789m EEE 55m", "", "1f", 0, 0});
    std::uint16_t max = 0;
    EXPECT_EQ(fan.GetFanNum(mask, max), 8u + 2u + 2u);
    EXPECT_EQ(max, 8);
    EXPECT_EQ(fan.GetFanName(mask), test::Gbk("胡,清一色 8冲,东风 2冲,春 2冲"));
}

} // namespace
} // namespace Game207
