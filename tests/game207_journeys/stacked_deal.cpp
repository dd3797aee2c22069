/*
 * Turns chosen hands, draws and back tiles into one wall of 144 places. Chosen tiles go to fixed
 * places first and leave a single sorted pool as they are placed. The filler and then the
 * remaining pool close the gaps, so a returned wall is one complete set.
 */
#include "stacked_deal.h"

#include <algorithm>
#include <stdexcept>

namespace mahjong_journeys {
namespace {

constexpr int kPlaces = 144;

// 108 suit tiles, 28 honors and 8 single flowers add up to the 144 places.
Tiles whole_set() {
    Tiles set;
    for (std::uint8_t suit : {0x10, 0x20, 0x30})
        for (int copy = 0; copy < 4; ++copy)
            for (int value = 1; value <= 9; ++value) set.push_back(static_cast<std::uint8_t>(suit + value));
    for (int copy = 0; copy < 4; ++copy)
        for (int value = 1; value <= 7; ++value) set.push_back(static_cast<std::uint8_t>(0x40 + value));
    for (int value = 1; value <= 8; ++value) set.push_back(static_cast<std::uint8_t>(0x50 + value));
    std::sort(set.begin(), set.end());
    return set;
}

} // namespace

std::string stacked_wall_hex(const std::array<Tiles, 4>& hands_by_chair, const Tiles& draws, const Tiles& back,
                             const Tiles& filler) {
    std::array<int, kPlaces> wall{};
    wall.fill(-1);
    Tiles pool = whole_set();
    const auto take = [&](std::uint8_t tile) {
        const auto it = std::find(pool.begin(), pool.end(), tile);
        if (it == pool.end()) throw std::logic_error("stacked wall: more of a tile than the set holds");
        pool.erase(it);
        return tile;
    };
    const auto place = [&](int index, std::uint8_t tile) {
        if (wall[static_cast<std::size_t>(index)] >= 0) throw std::logic_error("stacked wall: place taken");
        wall[static_cast<std::size_t>(index)] = take(tile);
    };
    int index = 0;
    // The index moves on even where a hand names no tile, so a short hand leaves gaps and the
    // chairs still start at places 0, 14, 27 and 40, with the draws from 53.
    for (const int chair : {0, 3, 2, 1}) {
        const Tiles& hand = hands_by_chair[static_cast<std::size_t>(chair)];
        const std::size_t size = chair == 0 ? 14 : 13;
        for (std::size_t i = 0; i < size; ++i, ++index)
            if (i < hand.size()) place(index, hand[i]);
    }
    for (const std::uint8_t tile : draws) place(index++, tile);
    // Back tiles fill pairs from the end, the lower place of a pair first: 142, 143, 140, 141.
    for (std::size_t k = 0; k < back.size(); ++k) place(static_cast<int>(142 - 2 * (k / 2) + (k % 2)), back[k]);

    Tiles rest;
    for (const std::uint8_t tile : filler) rest.push_back(take(tile));
    std::stable_partition(pool.begin(), pool.end(), [](std::uint8_t tile) { return (tile >> 4) != 5; });
    rest.insert(rest.end(), pool.begin(), pool.end());
    std::size_t next = 0;
    std::string hex;
    for (int i = 0; i < kPlaces; ++i) {
        // A placed tile has left the pool, so rest holds exactly as many tiles as there are gaps
        // and next cannot run past it.
        if (wall[static_cast<std::size_t>(i)] < 0) wall[static_cast<std::size_t>(i)] = rest[next++];
        static constexpr char kDigits[] = "0123456789abcdef";
        const int tile = wall[static_cast<std::size_t>(i)];
        hex += kDigits[(tile >> 4) & 0xF];
        hex += kDigits[tile & 0xF];
    }
    return hex;
}

std::string deal_line(const std::string& wall_hex) { return "deal room:207:1 0 - " + wall_hex; }

} // namespace mahjong_journeys
