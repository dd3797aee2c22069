/*
 * Runs the fan predicates of CGameFanType on hands written in the short notation. Fans that depend
 * on melds and one decomposition sit in a table of member-function pointers that a single loop
 * walks; kongs, waits, triplets of the winning tile and hard hands have their own tests because
 * their arguments or results differ. The predicates take raw pointers with counts, so the vectors
 * built from the notation are kept in locals for as long as they are used. Tiles are bytes with
 * the suit in the high nibble and the value in the low one, so 0x23 is the 3 of characters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game207/rules/game_fan_type.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Group;
using test::Groups;
using test::Melds;
using test::Tiles;

using MeldGroupPredicate = bool (CGameFanType::*)(const tagComboMahjong*, unsigned, const FanMah*, unsigned) const;
using MeldPredicate = bool (CGameFanType::*)(const tagComboMahjong*, unsigned) const;

// One row of the table test. The melds and the groups together make up the hand, so "chi:123m"
// with "456m 789m EEE 11p" is the same straight as three sequences in the groups. An empty meld
// text gives a count of 0, for which the vector's data() may be null. The name is there for the
// failure message, since a member pointer prints nothing useful.
struct MeldGroupCase {
    const char* name;
    MeldGroupPredicate predicate;
    const char* melds;
    const char* groups;
    bool expected;
};

// The checker is built on the fixture's own Gamelogic, and a wild tile set on logic later on must
// be seen by fan. Members are constructed in declaration order, so logic has to stay declared
// above fan. GoogleTest makes a new fixture for each test, so a wild tile set in one does not
// reach the next.
class MeldPredicates : public ::testing::Test {
protected:
    Gamelogic logic;
    CGameFanType fan{logic};
};

// clang-format off
const MeldGroupCase kMeldGroupCases[] = {
    {"QingLong", &CGameFanType::IsQingLong, "", "123m 456m 789m 11p", true},
    {"QingLong", &CGameFanType::IsQingLong, "chi:123m", "456m 789m EEE 11p", true},
    {"QingLong", &CGameFanType::IsQingLong, "", "123m 456p 789m 11p", false},
    {"QingLong", &CGameFanType::IsQingLong, "", "123m 789m EEE 11p", false},
    {"YiSeSiTongShun", &CGameFanType::IsYiSeSiTongShun, "", "123m 123m 123m 123m 55p", true},
    {"YiSeSiTongShun", &CGameFanType::IsYiSeSiTongShun, "chi:234s", "234s 234s 234s 55p", true},
    {"YiSeSiTongShun", &CGameFanType::IsYiSeSiTongShun, "", "123m 123m 123m 123p 55p", false},
    {"YiSeSanTongShun", &CGameFanType::IsYiSeSanTongShun, "", "123m 123m 123m 456p 55p", true},
    {"YiSeSanTongShun", &CGameFanType::IsYiSeSanTongShun, "", "123m 123m 123p 456p 55p", false},
    {"YiSeSiJieGao", &CGameFanType::IsYiSeSiJieGao, "", "111m 222m 333m 444m 55p", true},
    {"YiSeSiJieGao", &CGameFanType::IsYiSeSiJieGao, "peng:666s", "777s 888s 999s 55p", true},
    {"YiSeSiJieGao", &CGameFanType::IsYiSeSiJieGao, "", "111m 222m 333m 555m 66p", false},
    {"YiSeSiJieGao", &CGameFanType::IsYiSeSiJieGao, "", "EEE SSS WWW NNN 55p", false},  // winds are no suit run
    {"YiSeSanJieGao", &CGameFanType::IsYiSeSanJieGao, "", "222p 333p 444p 789m 11s", true},
    {"YiSeSanJieGao", &CGameFanType::IsYiSeSanJieGao, "", "222p 333m 444p 789m 11s", false},
    {"YiSeSanJieGao", &CGameFanType::IsYiSeSanJieGao, "", "222p 333p 789m 11s", false},
    {"YiSeSiBuGao", &CGameFanType::IsYiSeSiBuGao, "", "123m 234m 345m 456m 99p", true},
    {"YiSeSiBuGao", &CGameFanType::IsYiSeSiBuGao, "", "123m 345m 567m 789m 99p", true},
    {"YiSeSiBuGao", &CGameFanType::IsYiSeSiBuGao, "", "123m 234m 345p 456m 99p", false},
    {"YiSeSiBuGao", &CGameFanType::IsYiSeSiBuGao, "", "123m 234m 456m 567m 99p", false},
    {"YiSeSanBuGao", &CGameFanType::IsYiSeSanBuGao, "", "123s 234s 345s EEE 11m", true},
    {"YiSeSanBuGao", &CGameFanType::IsYiSeSanBuGao, "chi:234p", "456p 678p EEE 11m", true},
    {"YiSeSanBuGao", &CGameFanType::IsYiSeSanBuGao, "", "123s 345s 678s EEE 11m", false},
    {"HunYaoJiu", &CGameFanType::IsHunYaoJiu, "", "111m 999p EEE RRR 11s", true},
    {"HunYaoJiu", &CGameFanType::IsHunYaoJiu, "peng:999s", "111m EEE RRR 11s", true},
    {"HunYaoJiu", &CGameFanType::IsHunYaoJiu, "chi:123s", "111m EEE RRR 11s", false},
    {"HunYaoJiu", &CGameFanType::IsHunYaoJiu, "", "111m 123p EEE RRR 11s", false},
    {"HunYaoJiu", &CGameFanType::IsHunYaoJiu, "", "111m 222p EEE RRR 11s", false},
    {"QuanDaiYao", &CGameFanType::IsQuanDaiYao, "", "123m 789p 111s EEE 99m", true},
    {"QuanDaiYao", &CGameFanType::IsQuanDaiYao, "chi:789s", "123m 111s EEE 99m", true},
    {"QuanDaiYao", &CGameFanType::IsQuanDaiYao, "", "234m 789p 111s EEE 99m", false},
    {"QuanDaiYao", &CGameFanType::IsQuanDaiYao, "", "123m 789p 111s EEE 55m", false},
    {"DaYuWu", &CGameFanType::IsDaYuWu, "", "678m 789p 666s 999s 77m", true},
    {"DaYuWu", &CGameFanType::IsDaYuWu, "peng:888p", "678m 666s 999s 77m", true},
    {"DaYuWu", &CGameFanType::IsDaYuWu, "", "567m 789p 666s 999s 77m", false},
    {"DaYuWu", &CGameFanType::IsDaYuWu, "", "678m 789p GGG 999s 77m", false},  // 发财's nibble is 6 but no number
    {"XiaoYuWu", &CGameFanType::IsXiaoYuWu, "", "123m 234p 111s 444s 22m", true},
    {"XiaoYuWu", &CGameFanType::IsXiaoYuWu, "agang:3333p", "123m 111s 444s 22m", true},
    {"XiaoYuWu", &CGameFanType::IsXiaoYuWu, "", "123m 345p 111s 444s 22m", false},
    {"XiaoYuWu", &CGameFanType::IsXiaoYuWu, "", "123m 234p 111s 444s 55m", false},  // the pair counts
    {"XiaoYuWu", &CGameFanType::IsXiaoYuWu, "", "123m 234p EEE 444s 22m", false},
    {"SanFengKe", &CGameFanType::IsSanFengKe, "", "EEE SSS WWW 123m 11p", true},
    {"SanFengKe", &CGameFanType::IsSanFengKe, "peng:NNN", "EEE SSS 123m 11p", true},
    {"SanFengKe", &CGameFanType::IsSanFengKe, "", "EEE SSS WWW NNN 11p", false},
    {"SanFengKe", &CGameFanType::IsSanFengKe, "", "EEE SSS 123m 456m WW", false},
    {"ShuangJianKe", &CGameFanType::IsShuangJianKe, "", "RRR GGG 123m 456m 11p", true},
    {"ShuangJianKe", &CGameFanType::IsShuangJianKe, "mgang:BBBB", "RRR 123m 456m 11p", true},
    {"ShuangJianKe", &CGameFanType::IsShuangJianKe, "", "RRR GGG BBB 456m 11p", false},
    {"JianKe", &CGameFanType::IsJianKe, "", "RRR 123p 123m 456m 11p", true},
    {"JianKe", &CGameFanType::IsJianKe, "", "RRR GGG 123m 456m 11p", false},
    {"JianKe", &CGameFanType::IsJianKe, "", "EEE 123p 123m 456m RR", false},
    {"YaoJiuKe", &CGameFanType::IsYaoJiuKe, "", "111m 234p 567s 234m 99p", true},
    {"YaoJiuKe", &CGameFanType::IsYaoJiuKe, "peng:EEE", "234p 567s 234m 99p", true},
    {"YaoJiuKe", &CGameFanType::IsYaoJiuKe, "", "222m 345p 678s 234m 99p", false},
    {"PengPengHu", &CGameFanType::IsPengPengHu, "", "111m 222p EEE 999s 55m", true},
    {"PengPengHu", &CGameFanType::IsPengPengHu, "bgang:3333s", "111m 222p EEE 55m", true},
    {"PengPengHu", &CGameFanType::IsPengPengHu, "chi:123s", "111m 222p EEE 55m", false},
    {"PengPengHu", &CGameFanType::IsPengPengHu, "", "111m 234p EEE 999s 55m", false},
    {"JiangDui", &CGameFanType::IsJiangDui, "", "222m 555p 888s 222s 55m", true},
    {"JiangDui", &CGameFanType::IsJiangDui, "peng:888m", "555p 888s 222s 55m", true},
    {"JiangDui", &CGameFanType::IsJiangDui, "", "222m 555p 888s 333s 55m", false},
    {"JiangDui", &CGameFanType::IsJiangDui, "", "222m 555p 888s SSS 55m", false},  // south's nibble is 2
    {"JiangDui", &CGameFanType::IsJiangDui, "", "222m 555p 888s 258s 55m", false},
    {"PingHu", &CGameFanType::IsPingHu, "", "123m 456m 789p 234s 55p", true},
    {"PingHu", &CGameFanType::IsPingHu, "chi:345s", "123m 456m 789p 55p", true},
    {"PingHu", &CGameFanType::IsPingHu, "", "123m 456m 789p 234s RR", false},
    {"PingHu", &CGameFanType::IsPingHu, "", "123m 456m 789p 222s 55p", false},
    {"PingHu", &CGameFanType::IsPingHu, "peng:222s", "123m 456m 789p 55p", false},
    {"YiBanGao", &CGameFanType::IsYiBanGao, "", "123m 123p 789s EEE 55p", true},  // by value
    {"YiBanGao", &CGameFanType::IsYiBanGao, "", "123m 234m 789s EEE 55p", false},
    {"LianLiu", &CGameFanType::IsLianLiu, "", "123m 456p EEE 999s 55p", true},
    {"LianLiu", &CGameFanType::IsLianLiu, "chi:345m", "678m EEE 999s 55p", true},
    {"LianLiu", &CGameFanType::IsLianLiu, "", "123m 567m EEE 999s 55p", false},
    {"LaoShaoFu", &CGameFanType::IsLaoShaoFu, "", "123m 789p EEE 999s 55p", true},
    {"LaoShaoFu", &CGameFanType::IsLaoShaoFu, "", "123m 678m EEE 999s 55p", false},
    {"SiAnKe", &CGameFanType::IsSiAnKe, "agang:1111m", "222m 333p 444s 55p", true},
    {"SiAnKe", &CGameFanType::IsSiAnKe, "peng:111m", "222m 333p 444s 55p", false},
    {"SanAnKe", &CGameFanType::IsSanAnKe, "peng:111m", "222m 333p 444s 55p", true},
    {"SanAnKe", &CGameFanType::IsSanAnKe, "mgang:1111m", "222m 333p 444s 55p", true},  // an exposed kong is open
    {"SanAnKe", &CGameFanType::IsSanAnKe, "", "111m 222m 333p 444s 55p", false},
    {"ShuangAnKe", &CGameFanType::IsShuangAnKe, "", "111m 222p 345s 678s 99m", true},
    {"ShuangAnKe", &CGameFanType::IsShuangAnKe, "agang:EEEE", "111m 345s 678s 99m", true},
    {"ShuangAnKe", &CGameFanType::IsShuangAnKe, "", "111m 234p 345s 678s 99m", false},
};
// clang-format on

TEST_F(MeldPredicates, FansOfMeldsAndOneDecomposition) {
    // Several rows pin exact counts rather than minimums: four wind triplets are not SanFengKe,
    // three dragon triplets are not ShuangJianKe, two are not JianKe, and four concealed triplets
    // are not SanAnKe. A predicate loosened to "at least" would fail there. Others fix what a meld
    // is worth: a concealed kong counts as a concealed triplet, so "agang:1111m" with three
    // triplets is SiAnKe, while "peng:111m" with the same three is SanAnKe.
    for (const MeldGroupCase& c : kMeldGroupCases) {
        const auto melds = Melds(c.melds);
        const auto groups = Groups(c.groups);
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports the
        // failing rows together.
        EXPECT_EQ(
            (fan.*c.predicate)(
                melds.data(), static_cast<unsigned>(melds.size()), groups.data(), static_cast<unsigned>(groups.size())),
            c.expected)
            << c.name << " melds '" << c.melds << "' groups '" << c.groups << "'";
    }
}

// Concealed kongs (agang) and exposed ones (mgang, bgang) are tallied apart for the one-kong and
// two-kong fans, and together for three and four. With two exposed and one concealed the result is
// san, an and shuangMing at once. One more concealed kong turns san into si and an into shuangAn,
// so these counts are exact too.
TEST_F(MeldPredicates, KongCounts) {
    struct Case {
        const char* melds;
        // The rows below fill these by position, so a new flag must go into every row at the same
        // place.
        bool si, san, an, shuangAn, ming, shuangMing, menQing;
    };
    const Case cases[] = {
        {"", false, false, false, false, false, false, true},
        {"agang:1111m", false, false, true, false, false, false, false},
        {"agang:1111m agang:EEEE", false, false, false, true, false, false, false},
        {"mgang:1111m", false, false, false, false, true, false, false},
        {"bgang:1111m", false, false, false, false, true, false, false},
        {"mgang:1111m bgang:2222p", false, false, false, false, false, true, false},
        {"mgang:1111m bgang:2222p agang:3333s", false, true, true, false, false, true, false},
        {"mgang:1111m bgang:2222p agang:3333s agang:4444s", true, false, false, true, false, true, false},
        {"peng:111m chi:234p", false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const auto melds = Melds(c.melds);
        const auto n = static_cast<unsigned>(melds.size());
        EXPECT_EQ(fan.IsSiGang(melds.data(), n), c.si) << c.melds;
        EXPECT_EQ(fan.IsSanGang(melds.data(), n), c.san) << c.melds;
        EXPECT_EQ(fan.IsAnGang(melds.data(), n), c.an) << c.melds;
        EXPECT_EQ(fan.IsShuangAnGang(melds.data(), n), c.shuangAn) << c.melds;
        EXPECT_EQ(fan.IsMingGang(melds.data(), n), c.ming) << c.melds;
        EXPECT_EQ(fan.IsShuangMingGang(melds.data(), n), c.shuangMing) << c.melds;
        // A concealed kong is enough to lose MenQing here; of these rows, just the empty meld list
        // keeps it.
        EXPECT_EQ(fan.IsMenQing(melds.data(), n), c.menQing) << c.melds;
    }
}

// The decomposition is the finished hand, so a wait is judged by the place that the winning tile
// takes in its sequence. The tile is passed separately because the groups do not record which one
// came last.
TEST_F(MeldPredicates, WaitsOfTheWinningTile) {
    const auto groups = Groups("123m 456p 789s EEE 55p");
    const auto n = static_cast<unsigned>(groups.size());
    EXPECT_TRUE(fan.IsBianZhang(groups.data(), n, 0x23)); // 3 of 1-2-3
    EXPECT_TRUE(fan.IsBianZhang(groups.data(), n, 0x37)); // 7 of 7-8-9
    // The 1 completes 2-3, which a 4 would complete as well, so it is no edge wait.
    EXPECT_FALSE(fan.IsBianZhang(groups.data(), n, 0x21));
    EXPECT_FALSE(fan.IsBianZhang(groups.data(), n, 0x16)); // 6 of 4-5-6 is no edge
    // East lies in a triplet, and no sequence of the hand holds it.
    EXPECT_FALSE(fan.IsBianZhang(groups.data(), n, 0x41));

    const auto twoHolding = Groups("123m 345m 789s EEE 55p");
    EXPECT_FALSE(fan.IsBianZhang(twoHolding.data(), 5, 0x23)); // the 3 also ends 3-4-5
    // Here the 3 is the middle of 2-3-4, so there is no 1-2-3 for it to finish.
    const auto notEdge = Groups("234m 456p 789s EEE 55p");
    EXPECT_FALSE(fan.IsBianZhang(notEdge.data(), 5, 0x23));

    // A closed wait is the middle tile of a sequence: the 2 of 1-2-3 and the 5 of 4-5-6. The 5 of
    // dots also forms the pair in this hand, and that does not spoil the answer.
    EXPECT_TRUE(fan.IsKanZhang(groups.data(), n, 0x22));
    EXPECT_TRUE(fan.IsKanZhang(groups.data(), n, 0x15));
    // An outer tile of 1-2-3 and a tile of the triplet are both refused.
    EXPECT_FALSE(fan.IsKanZhang(groups.data(), n, 0x21));
    EXPECT_FALSE(fan.IsKanZhang(groups.data(), n, 0x41));

    // This list and the next hold the same fourteen tiles in a different order, and the order
    // decides the answer. The first ends with the 5 of dots, which is the pair; the second ends
    // with the 3 of characters, which belongs to 1-2-3. Keep the winning tile last when changing
    // either text.
    const auto hand = Tiles("123m 456p 789s EEE 5p 5p");
    EXPECT_TRUE(fan.IsDanDiaoJiang(hand.data(), 14, groups.data(), n));
    const auto other = Tiles("12m 456p 789s EEE 55p 3m");
    EXPECT_FALSE(fan.IsDanDiaoJiang(other.data(), 14, groups.data(), n));
    // With a count of 0 there is no last tile to look at, and the answer is false even though the
    // pointer is valid.
    EXPECT_FALSE(fan.IsDanDiaoJiang(hand.data(), 0, groups.data(), n));
}

// The result is a fan bit and not a bool. It depends on the triplet that holds the winning tile:
// honors, then a terminal such as 9 of dots, then an ordinary value such as 5 of bamboo give three
// different constants. Without such a triplet the result is 0.
TEST_F(MeldPredicates, TripletOfTheWinningTileGivesItsClassBit) {
    const auto groups = Groups("EEE 123m 999p 555s 11m");
    const auto n = static_cast<unsigned>(groups.size());
    EXPECT_EQ(fan.IsHuDuiZi(groups.data(), n, 0x41), FAN_DUI_ZI_ZI);
    EXPECT_EQ(fan.IsHuDuiZi(groups.data(), n, 0x19), FAN_DUI_ZI_YAO);
    EXPECT_EQ(fan.IsHuDuiZi(groups.data(), n, 0x35), FAN_DUI_ZI);
    EXPECT_EQ(fan.IsHuDuiZi(groups.data(), n, 0x22), 0u); // in a sequence
    EXPECT_EQ(fan.IsHuDuiZi(groups.data(), n, 0x21), 0u); // in the pair and a sequence only

    // The class bits add nothing to the score: all three together are worth 0, and the honor bit
    // has an empty name.
    std::uint16_t max = 0;
    EXPECT_EQ(fan.GetFanNum(FAN_DUI_ZI | FAN_DUI_ZI_YAO | FAN_DUI_ZI_ZI, max), 0u);
    EXPECT_EQ(fan.GetFanName(FAN_DUI_ZI_ZI), "");
}

// A hard hand is one where no wild tile replaces another tile. The test goes through three stages
// that must keep their order: no wild tile set, the 5 of dots set as wild and present in the hand,
// and the same wild tile absent from the hand.
TEST_F(MeldPredicates, YingPaiRefusesAWildTileStandingForAnother) {
    const auto hand = Tiles("5p 4p 6p 123m 456m 789m 11s");
    // Without a wild tile every hand is hard.
    const auto anything = std::vector<FanMah>{Group(FAN_MAH_SEQUENCE, 0x12, 0x15, 0x14)};
    // The group 2-5-4 would be soft with 5 of dots as the wild tile, yet it passes because none
    // has been set so far.
    EXPECT_TRUE(fan.IsYingPai(hand.data(), 14, anything.data(), 1));

    // From here on 0x15 is wild for this fixture's logic, and fan has to pick that up although it
    // was built earlier.
    logic.SetCaiShen(0x15);
    struct Case {
        FanMah group;
        bool hard;
    };
    // Positions inside a group matter. In 0x12, 0x15, 0x14 the wild tile sits where 0x13 belongs,
    // so the hand is soft; in 0x13, 0x14, 0x15 it sits where 0x15 belongs, so the hand stays hard.
    // Triplets and pairs have no such order: they are soft when the wild tile is mixed with a
    // different tile, with the white dragon as the exception, and hard when made of wild tiles
    // alone.
    const Case cases[] = {
        {Group(FAN_MAH_SEQUENCE, 0x14, 0x15, 0x16), true}, // the wild tile in its own place
        {Group(FAN_MAH_SEQUENCE, 0x15, 0x16, 0x17), true},
        {Group(FAN_MAH_SEQUENCE, 0x13, 0x14, 0x15), true},
        {Group(FAN_MAH_SEQUENCE, 0x12, 0x15, 0x14), false}, // standing for 0x13
        {Group(FAN_MAH_SEQUENCE, 0x15, 0x15, 0x23), false},
        {Group(FAN_MAH_TRIPLET, 0x22, 0x22, 0x15), false},
        {Group(FAN_MAH_TRIPLET, 0x47, 0x47, 0x15), true}, // the white dragons are worth the wild tile
        {Group(FAN_MAH_PAIR, 0x31, 0x15), false},
        {Group(FAN_MAH_PAIR, 0x15, 0x15), true},
        {Group(FAN_MAH_TRIPLET, 0x15, 0x15, 0x15), true},
        {Group(FAN_MAH_SEQUENCE, 0x21, 0x22, 0x23), true},
    };
    for (const Case& c : cases) {
        // The leading 7-8-9 of characters is hard in itself, so the tested group comes second and
        // a check that stopped after the first group would miss the soft ones.
        const std::vector<FanMah> groups = {Group(FAN_MAH_SEQUENCE, 0x27, 0x28, 0x29), c.group};
        // The casts to int make the stream print numbers, since a std::uint8_t would come out as a
        // character. For a pair the third value is the 0xFF that Group fills in by default.
        EXPECT_EQ(fan.IsYingPai(hand.data(), 14, groups.data(), 2), c.hard)
            << std::hex << int{c.group.cbMahs[0]} << " " << int{c.group.cbMahs[1]} << " " << int{c.group.cbMahs[2]};
    }
    // A hand that holds no wild tile has none standing in.
    const auto noWild = Tiles("4p 4p 6p 123m 456m 789m 11s");
    // The hand is the earlier one with its 5 of dots changed to a 4. The group still names 0x15,
    // so a check that read just the groups would wrongly call this soft.
    const std::vector<FanMah> stand = {Group(FAN_MAH_TRIPLET, 0x22, 0x22, 0x15)};
    EXPECT_TRUE(fan.IsYingPai(noWild.data(), 14, stand.data(), 1));
}

} // namespace
} // namespace Game207
