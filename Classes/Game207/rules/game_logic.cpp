/*
 * Counts, removes, shuffles and sorts tiles in plain byte lists that the caller owns, so after a
 * removal the caller lowers its own length. The one piece of state is the wild tile, m_cbCaiShen,
 * which GetLogicValue turns into a mapping from tile code to logic value. The sorts,
 * SwitchToIndex2 and GetMahCountByValue go through that mapping, while the other counts and
 * DeleteMah compare raw codes. Setting another wild tile therefore changes later results of the
 * first group, but does not reorder a list sorted earlier.
 */
#include "Game207/rules/game_logic.h"

#include <array>
#include <utility>

namespace Game207 {

namespace {

constexpr int kShuffleSwaps = 1000;

// Counts of every byte value, so that no byte can fall outside the table.
std::array<std::uint16_t, 256> CountAllBytes(const std::uint8_t* tiles, std::uint16_t n) {
    // A 16-bit length allows at most 65535 tiles, so a 16-bit counter cannot wrap even if all are
    // equal.
    std::array<std::uint16_t, 256> counts{};
    for (std::uint16_t i = 0; i < n; ++i) {
        ++counts[tiles[i]];
    }
    return counts;
}

// After each pass the largest remaining key has reached the end, which is why the inner loop stops
// pass places early. The strict comparison never swaps equal keys, and this is what makes the
// sorts stable. Lists of zero or one tile skip the loop.
template <class Key>
void BubbleSort(std::uint8_t* tiles, std::uint16_t n, Key key) {
    for (std::uint16_t pass = 1; pass < n; ++pass) {
        bool swapped = false;
        for (std::uint16_t i = 0; i + pass < n; ++i) {
            if (key(tiles[i + 1]) < key(tiles[i])) {
                std::swap(tiles[i], tiles[i + 1]);
                swapped = true;
            }
        }
        // A pass without a swap proves the list is in order.
        if (!swapped) {
            return;
        }
    }
}

} // namespace

void Gamelogic::RandMah(std::uint8_t* tiles, std::uint16_t n, std::mt19937& random) const {
    // Guards the modulo below against division by zero.
    if (n == 0) {
        return;
    }
    for (int i = 0; i < kShuffleSwaps; ++i) {
        // The two draws are separate statements so that their order is fixed; as arguments of one
        // call they could be evaluated either way and a seed would not replay the same everywhere.
        const auto first = static_cast<std::uint16_t>(random() % n);
        const auto second = static_cast<std::uint16_t>(random() % n);
        std::swap(tiles[first], tiles[second]);
    }
}

bool Gamelogic::DeleteMah(std::uint8_t* tiles, std::uint16_t n, std::uint8_t tile) const {
    for (std::uint16_t i = 0; i < n; ++i) {
        if (tiles[i] == tile) {
            // Removing 7 from 5 7 7 9 gives 5 7 9 9: one copy goes and the last place now holds a
            // leftover.
            for (std::uint16_t j = i; j + 1 < n; ++j) {
                tiles[j] = tiles[j + 1];
            }
            return true;
        }
    }
    return false;
}

bool Gamelogic::DeleteMah(std::uint8_t* tiles, std::uint16_t n, const std::uint8_t* remove, std::uint16_t m) const {
    // With m no larger than n, the length n - i below stays at least 1.
    if (n < m) {
        return false;
    }
    for (std::uint16_t i = 0; i < m; ++i) {
        // The length shrinks with each removal so that the leftover at the end is not found again.
        // Removing 7 and 7 from 5 7 leaves the bytes as they are after the first step, but the
        // second search sees only the 5 and fails.
        if (!DeleteMah(tiles, static_cast<std::uint16_t>(n - i), remove[i])) {
            return false;
        }
    }
    return true;
}

std::uint16_t Gamelogic::GetMahCount(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t tile) const {
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
        count += tiles[i] == tile;
    }
    return count;
}

std::uint16_t Gamelogic::GetMahCountByType(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t suit) const {
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
        count += GetMahSuit(tiles[i]) == suit;
    }
    return count;
}

std::uint16_t Gamelogic::GetMahCount2ByType(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t suit) const {
    // Counting by code first makes copies collapse: three of one tile and one of another in the
    // suit give 2.
    const auto counts = CountAllBytes(tiles, n);
    std::uint16_t distinct = 0;
    for (unsigned code = 0; code < counts.size(); ++code) {
        distinct += counts[code] != 0 && GetMahSuit(static_cast<std::uint8_t>(code)) == suit;
    }
    return distinct;
}

std::uint16_t Gamelogic::GetMahCountByValue(const std::uint8_t* tiles, std::uint16_t n, std::uint8_t value) const {
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < n; ++i) {
        // With a valid wild tile, value 0 finds the wild tiles and the wild tile's own code finds
        // "白板".
        count += GetLogicValue(tiles[i]) == value;
    }
    return count;
}

std::uint8_t Gamelogic::GetMahTypeCount(const std::uint8_t* tiles, std::uint16_t n) const {
    bool seen[4] = {};
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint8_t suit = GetMahSuit(tiles[i]);
        // The range check also keeps the index inside seen; place 0 stays unused.
        if (suit >= MAH_SUIT_TONG && suit <= MAH_SUIT_TIAO) {
            seen[suit] = true;
        }
    }
    return static_cast<std::uint8_t>(seen[1] + seen[2] + seen[3]);
}

void Gamelogic::SwitchToIndex(const std::uint8_t* tiles, std::uint16_t n,
                              std::uint8_t (&counts)[MAH_INDEX_COUNT]) const {
    for (auto& count : counts) {
        count = 0;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
        if (tiles[i] < MAH_INDEX_COUNT) {
            ++counts[tiles[i]];
        }
    }
}

void Gamelogic::SwitchToIndex2(const std::uint8_t* tiles, std::uint16_t n,
                               std::uint8_t (&counts)[MAH_INDEX_COUNT]) const {
    for (auto& count : counts) {
        count = 0;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
        // With a valid wild tile, slot 0 collects the wild tiles and the slot of its code collects
        // the "白板" tiles.
        const std::uint8_t value = GetLogicValue(tiles[i]);
        if (value < MAH_INDEX_COUNT) {
            ++counts[value];
        }
    }
}

std::uint8_t Gamelogic::GetLogicValue(std::uint8_t tile) const {
    if (!IsCaiShenValid()) {
        return tile;
    }
    // Tested before "白板", so that when "白板" is itself the wild tile it still maps to 0.
    if (tile == m_cbCaiShen) {
        return 0;
    }
    if (tile == MAH_BAI_BAN) {
        return m_cbCaiShen;
    }
    return tile;
}

void Gamelogic::SortMah(std::uint8_t* tiles, std::uint16_t n) const {
    // Wild tiles have key 0 and move to the front, while "白板" sorts at the wild tile's normal
    // place.
    BubbleSort(tiles, n, [this](std::uint8_t tile) { return GetLogicValue(tile); });
}

void Gamelogic::SortMah2(std::uint8_t* tiles, std::uint16_t n) const {
    BubbleSort(tiles, n, [this](std::uint8_t tile) {
        // Here the wild tile and "白板" share one key, so they keep their relative order.
        return (IsCaiShenValid() && tile == m_cbCaiShen) ? tile : GetLogicValue(tile);
    });
}

void Gamelogic::SortMah3(std::uint8_t* tiles, std::uint16_t n, std::uint8_t suit) const {
    // The suit goes last: the key's high part is "of the suit", its low part the logic value.
    BubbleSort(tiles, n, [this, suit](std::uint8_t tile) {
        // The suit adds 256, more than any 8-bit logic value: value 5 gets key 261 inside the suit
        // and 5 outside. The suit is read from the tile's own code, so a wild tile of that suit
        // leads the last block.
        return static_cast<unsigned>(GetMahSuit(tile) == suit) << 8 | GetLogicValue(tile);
    });
}

bool Gamelogic::HasFengMah(const std::uint8_t* tiles, std::uint16_t n) const {
    for (std::uint16_t i = 0; i < n; ++i) {
        // The range ends at "白板", so a dragon such as that one is enough, without any wind.
        if (tiles[i] >= MAH_DONG && tiles[i] <= MAH_BAI_BAN) {
            return true;
        }
    }
    return false;
}

std::uint8_t Gamelogic::HasQiXing(const std::uint8_t* tiles, std::uint16_t n) const {
    const auto counts = CountAllBytes(tiles, n);
    const bool winds = counts[MAH_DONG] && counts[MAH_NAN] && counts[MAH_XI] && counts[MAH_BEI];
    const bool dragons = counts[MAH_HONG_ZHONG] && counts[MAH_FA_CAI] && counts[MAH_BAI_BAN];
    // The possible results are 0, 3, 4 and 7.
    return static_cast<std::uint8_t>((winds ? 4 : 0) + (dragons ? 3 : 0));
}

std::uint8_t Gamelogic::GetGangNum(const std::uint8_t* tiles, std::uint16_t n) const {
    const auto counts = CountAllBytes(tiles, n);
    std::uint8_t kongs = 0;
    for (const auto count : counts) {
        // Exactly four: a code present five times is not counted.
        kongs += count == 4;
    }
    return kongs;
}

std::uint8_t Gamelogic::GetDoubleCount(const std::uint8_t* tiles, std::uint16_t n) const {
    const auto counts = CountAllBytes(tiles, n);
    std::uint8_t doubles = 0;
    for (const auto count : counts) {
        // Four copies of one code still count as one double.
        doubles += count >= 2;
    }
    return doubles;
}

} // namespace Game207
