#pragma once
// Short hand notation for the tests:
//   digits then a suit letter: m characters (0x2_), p dots (0x1_), s bamboo (0x3_), f flowers (0x5_)
//   E S W N winds, R red 红中, G green 发财, B white 白板, #hh a raw byte
// "123m 456p 789s EEE RR" is fourteen tiles; spaces are ignored in tile lists and separate groups and melds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/fan_mah.h"

namespace Game207::test {

std::vector<std::uint8_t> Tiles(std::string_view text);

// One group per space-separated token: three equal tiles a triplet, two a pair, anything else a sequence.
std::vector<FanMah> Groups(std::string_view text);
FanMah Group(FanMahKind kind, std::uint8_t a, std::uint8_t b, std::uint8_t c = 0xFF);

// Melds as "kind:tiles" tokens, kind one of chi peng mgang agang bgang: "chi:123m peng:EEE agang:9999s".
std::vector<tagComboMahjong> Melds(std::string_view text);

// The GBK bytes of a UTF-8 text.
std::string Gbk(std::string_view utf8);

// The tiles of a decomposition as one sorted list (a pair's two, the others' three).
std::vector<std::uint8_t> SortedGroupTiles(const FanMah* groups, unsigned count);

} // namespace Game207::test
