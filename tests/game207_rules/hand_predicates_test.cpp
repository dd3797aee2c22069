/*
 * Runs the hand predicates of CGameFanType over tables of hands, with a hit and its near misses
 * side by side. A row names a predicate through a member function pointer, Tiles turns its text
 * into bytes, and the loop calls the pointer on the fixture's fan object. Predicates that also
 * need the seat have their own table type, and IsBaDui has its own test because it returns a grade
 * and depends on the wild tile. That wild tile is set on the logic object, and fan sees the change
 * although it was built earlier.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game207/rules/game_fan_type.h"
#include "hand_text.h"

namespace Game207 {
namespace {

using test::Tiles;
using Bytes = std::vector<std::uint8_t>;

using ListPredicate = bool (CGameFanType::*)(const std::uint8_t*, unsigned) const;
using SeatPredicate = bool (CGameFanType::*)(const std::uint8_t*, unsigned, int) const;

// A row for predicates that look only at the tiles. The name is kept as text because a member
// function pointer cannot be printed usefully when a check fails.
struct ListCase {
    const char* name;
    ListPredicate predicate;
    const char* hand;
    bool expected;
};

// Like ListCase, with the seat as an extra argument. Seat 0 owns the east wind and seat 3 the
// north wind; the number is passed on unchecked, so a row can also try a seat such as 7.
struct SeatCase {
    const char* name;
    SeatPredicate predicate;
    const char* hand;
    int seat;
    bool expected;
};

class HandPredicates : public ::testing::Test {
protected:
    // Must be declared before fan: members are built in declaration order, and fan is constructed
    // from this object.
    Gamelogic logic;
    CGameFanType fan{logic};
};

TEST_F(HandPredicates, TileListFans) {
    // The near misses differ by little. Three winds in triplets and a pair of the fourth make 11
    // wind tiles and XiaoSiXi; a twelfth makes it DaSiXi, and the two exclude each other. The
    // dragons work the same way with 8 and 9 tiles. LianQiDui needs seven pairs with consecutive
    // codes in one suit; a run from 0xFA would need 0x100 as its seventh code, which no byte can
    // hold, so the last row must not match by wrapping around.
    const ListCase cases[] = {
        {"ZiYiSe", &CGameFanType::IsZiYiSe, "EEE SSS WWW RRR BB", true},
        {"ZiYiSe", &CGameFanType::IsZiYiSe, "EEE SSS WWW RRR 11p", false},
        {"ZiYiSe", &CGameFanType::IsZiYiSe, "EEE SSS WWW RRR 1f", false},
        {"DuanYao", &CGameFanType::IsDuanYao, "234m 567p 888s 345s 22m", true},
        {"DuanYao", &CGameFanType::IsDuanYao, "234m 567p 888s 789s 22m", false},
        {"DuanYao", &CGameFanType::IsDuanYao, "123m 567p 888s 345s 22m", false},
        {"DuanYao", &CGameFanType::IsDuanYao, "234m 567p 888s 345s RR", false},
        {"DuanYao", &CGameFanType::IsDuanYao, "234m 567p 888s 345s 22m 1f", false}, // flower 1 is a terminal
        {"DuanYao", &CGameFanType::IsDuanYao, "234m 567p 888s 345s 22m 2f", true},
        {"SiGuiYi", &CGameFanType::IsSiGuiYi, "1111m 234p 567s 99s", true},
        {"SiGuiYi", &CGameFanType::IsSiGuiYi, "111m 234p 567s 999s 1p", false},
        {"DaSiXi", &CGameFanType::IsDaSiXi, "EEE SSS WWW NNN 11m", true},
        {"DaSiXi", &CGameFanType::IsDaSiXi, "EEE SSS WWW NN 123m", false},
        {"XiaoSiXi", &CGameFanType::IsXiaoSiXi, "EEE SSS WWW NN 123m", true},
        {"XiaoSiXi", &CGameFanType::IsXiaoSiXi, "EEE SSS WWW NNN 11m", false}, // twelve winds
        {"XiaoSiXi", &CGameFanType::IsXiaoSiXi, "EEE SSS WW 123m 456m", false},
        {"DaSanYuan", &CGameFanType::IsDaSanYuan, "RRR GGG BBB 123m 55p", true},
        {"DaSanYuan", &CGameFanType::IsDaSanYuan, "RRR GGG BB 123m 456p", false},
        {"XiaoSanYuan", &CGameFanType::IsXiaoSanYuan, "RRR GGG BB 123m 456p", true},
        {"XiaoSanYuan", &CGameFanType::IsXiaoSanYuan, "RRR GGG BBB 123m 55p", false},
        {"QiDui", &CGameFanType::IsQiDui, "11m 22m 55p 66p 99s EE RR", true},
        {"QiDui", &CGameFanType::IsQiDui, "1111m 55p 66p 99s EE RR", true}, // four of a kind count as two pairs
        {"QiDui", &CGameFanType::IsQiDui, "11m 22m 55p 66p 99s EE R G", false},
        {"QiDui", &CGameFanType::IsQiDui, "11m 22m 55p 66p 99s EE", false}, // twelve tiles
        {"QiDui", &CGameFanType::IsQiDui, "11m 22m 55p 66p 99s EE RR 33m", false},
        {"LianQiDui", &CGameFanType::IsLianQiDui, "11223344556677p", true},
        {"LianQiDui", &CGameFanType::IsLianQiDui, "33445566778899s", true},
        {"LianQiDui", &CGameFanType::IsLianQiDui, "11223344556699p", false},
        {"LianQiDui", &CGameFanType::IsLianQiDui, "445566778899p 11m", false}, // runs off the suit
        {"LianQiDui", &CGameFanType::IsLianQiDui, "11223344556677p 1s", false},
        {"LianQiDui",
         &CGameFanType::IsLianQiDui,
         "#fa#fa#fa#fa #fb#fb #fc#fc #fd#fd #fe#fe #ff#ff",
         false}, // top of the byte range
    };
    for (const ListCase& c : cases) {
        const Bytes tiles = Tiles(c.hand);
        // The parentheses around fan.*c.predicate are needed because the call operator binds
        // tighter than the pointer-to-member operator. All rows share this line, so the streamed
        // name and hand are what identify a failing one.
        EXPECT_EQ((fan.*c.predicate)(tiles.data(), static_cast<unsigned>(tiles.size())), c.expected)
            << c.name << " " << c.hand;
    }
}

TEST_F(HandPredicates, SuitFansAllowOnlyTheSeatsOwnWind) {
    // Token order matters here, since Tiles keeps it. IsQingYiSe takes its suit from the first
    // tile, so EEE in front fails even for the east seat. IsJiuLianBaoDeng treats the last tile as
    // special: 1112245678999p 3p has the right tiles in total, but its 3 occurs only once, so it
    // fails, while in 1112345678999p 5p the last tile repeats one already held. The same hand with
    // EEE is a pure suit for seat 0 and a mixed one for seat 1, never both.
    const SeatCase cases[] = {
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p 111p 22p", 0, true},
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p EEE 22p", 0, true}, // east is the east seat's wind
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p EEE 22p", 1, false},
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p NNN 22p", 3, true},
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p RRR 22p", 0, false}, // no dragon
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p 111m 22p", 0, false},
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p 111p 22p 1f", 0, false}, // flowers are a suit
        {"QingYiSe", &CGameFanType::IsQingYiSe, "EEE 123456789p 22p", 0, false},     // the first tile sets the suit
        {"QingYiSe", &CGameFanType::IsQingYiSe, "", 0, false},
        {"QingYiSe", &CGameFanType::IsQingYiSe, "123456789p EEE 22p", 7, false},
        {"HunYiSe", &CGameFanType::IsHunYiSe, "123p 456p EEE RRR 11p", 0, true},
        {"HunYiSe", &CGameFanType::IsHunYiSe, "123456789p EEE 22p", 1, true},
        {"HunYiSe", &CGameFanType::IsHunYiSe, "123456789p EEE 22p", 0, false}, // that is a pure suit
        {"HunYiSe", &CGameFanType::IsHunYiSe, "EEE SSS WWW NNN RR", 0, true},
        {"HunYiSe", &CGameFanType::IsHunYiSe, "123p 456m EEE RRR 11p", 0, false},
        {"HunYiSe", &CGameFanType::IsHunYiSe, "123p 456p EEE RRR 11p 2f", 0, false},
        {"JiuLianBaoDeng", &CGameFanType::IsJiuLianBaoDeng, "1112345678999p 5p", 0, true},
        {"JiuLianBaoDeng", &CGameFanType::IsJiuLianBaoDeng, "1112245678999p 3p", 0, false}, // a lone last tile
        {"JiuLianBaoDeng", &CGameFanType::IsJiuLianBaoDeng, "1112345678999p 5m", 0, false},
        {"JiuLianBaoDeng", &CGameFanType::IsJiuLianBaoDeng, "112345678999p 11p", 0, true},
        {"JiuLianBaoDeng", &CGameFanType::IsJiuLianBaoDeng, "11234567899p 55p", 0, false}, // two nines
        {"YiSeShuangLongHui", &CGameFanType::IsYiSeShuangLongHui, "11223355778899s", 0, true},
        {"YiSeShuangLongHui", &CGameFanType::IsYiSeShuangLongHui, "11223355778899s", 2, true},
        {"YiSeShuangLongHui", &CGameFanType::IsYiSeShuangLongHui, "1122335577889s 9m", 0, false},
        {"YiSeShuangLongHui", &CGameFanType::IsYiSeShuangLongHui, "11122355778899s", 0, false},
    };
    for (const SeatCase& c : cases) {
        // An empty hand text gives a vector of size 0 whose data pointer may be null, so a
        // predicate has to look at the count before it reads the first tile.
        const Bytes tiles = Tiles(c.hand);
        EXPECT_EQ((fan.*c.predicate)(tiles.data(), static_cast<unsigned>(tiles.size()), c.seat), c.expected)
            << c.name << " " << c.hand << " seat " << c.seat;
    }
}

TEST_F(HandPredicates, EightPairsCountTheWildTilesForTheOddCodes) {
    struct Case {
        std::uint8_t wild;
        const char* hand;
        int expected;
    };
    // The hand needs 17 tiles: eight pairs and one tile over. Codes with an odd count are left
    // single, wild tiles may pair them, and at most one may remain. In 11m 22m 33m 44m 66p 77p 88p
    // 9s 5p 3s the singles are 9s and 3s; the wild 5p pairs one, the other is left over, and the
    // result is 1. With 99s and no 3s the wild tile itself is the odd one, and the result is 2, as
    // for hands without any wild tile.
    const Case cases[] = {
        {0xFF, "11m 22m 33m 44m 55p 66p 77p 88p 9s", 2},
        {0xFF, "11m 22m 33m 44m 55p 66p 77p 8p 9s E", 0},
        {0xFF, "11m 22m 33m 44m 55p 66p 77p 88p", 0}, // sixteen tiles
        {0xFF, "1111m 33m 44m 55p 66p 77p 88p 9s", 2},
        {0x15, "11m 22m 33m 44m 66p 77p 88p 9s 5p 3s", 1}, // the wild tile pairs the 3s
        {0x15, "11m 22m 33m 44m 66p 77p 8p 9s 5p 3s E", 0},
        {0x15, "11m 22m 33m 44m 66p 77p 8p 9s 55p 3s", 1},
        {0x15, "11m 22m 33m 44m 66p 77p 88p 99s 5p", 2},
    };
    for (const Case& c : cases) {
        // All rows use the same logic object, so the wild tile is set before each call; otherwise
        // a row would run with the one from the row before.
        logic.SetCaiShen(c.wild);
        const Bytes tiles = Tiles(c.hand);
        EXPECT_EQ(fan.IsBaDui(tiles.data(), static_cast<unsigned>(tiles.size())), c.expected) << c.hand;
    }
}

} // namespace
} // namespace Game207
