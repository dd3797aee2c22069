// Fans read from a flat tile list.

#include <array>

#include "Game207/rules/game_fan_type.h"

namespace Game207 {

namespace {

using ByteCounts = std::array<unsigned, 256>;

// With 256 slots every possible byte is a valid index, so even 0xFF is counted without a range
// check.
ByteCounts CountBytes(const std::uint8_t* tiles, unsigned n) {
    ByteCounts counts{};
    for (unsigned i = 0; i < n; ++i) {
        ++counts[tiles[i]];
    }
    return counts;
}

unsigned CountOf(const ByteCounts& counts, std::uint8_t suit, std::uint8_t value) {
    // The shift binds tighter than the OR, so suit 2 and value 5 give 0x25, the byte of that tile
    // in the list.
    return counts[static_cast<std::uint8_t>(suit << 4 | value)];
}

} // namespace

bool CGameFanType::IsQingYiSe(const std::uint8_t* tiles, unsigned n, int seat) const {
    // The first tile fixes the suit, so the list must open with a suited one. A true result also
    // tells callers that tiles[0] and tiles[n - 1] exist.
    if (n == 0 || !IsSuitedMah(tiles[0])) {
        return false;
    }
    const std::uint8_t suit = GetMahSuit(tiles[0]);
    for (unsigned i = 0; i < n; ++i) {
        const std::uint8_t tile = tiles[i];
        // Seats count from 0 and wind values from 1: seat 2 may hold 0x43 but not 0x41.
        if (IsHonorMah(tile)) {
            // The seat's own wind is the one honor a pure suit may hold.
            if (!IsWindMah(tile) || GetMahValue(tile) != seat + 1) {
                return false;
            }
        } else if (GetMahSuit(tile) != suit) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsHunYiSe(const std::uint8_t* tiles, unsigned n, int seat) const {
    // Ruling out the pure suit first keeps the two fans from both holding for one list and seat.
    if (IsQingYiSe(tiles, n, seat)) {
        return false;
    }
    int suit = -1;
    for (unsigned i = 0; i < n; ++i) {
        if (IsHonorMah(tiles[i])) {
            continue;
        }
        if (suit == -1) {
            suit = GetMahSuit(tiles[i]);
        } else if (GetMahSuit(tiles[i]) != suit) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsZiYiSe(const std::uint8_t* tiles, unsigned n) const {
    for (unsigned i = 0; i < n; ++i) {
        if (!IsHonorMah(tiles[i])) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsDuanYao(const std::uint8_t* tiles, unsigned n) const {
    for (unsigned i = 0; i < n; ++i) {
        if (IsHonorOrTerminalMah(tiles[i])) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsSiGuiYi(const std::uint8_t* tiles, unsigned n) const {
    const ByteCounts counts = CountBytes(tiles, n);
    for (const unsigned count : counts) {
        if (count >= 4) {
            return true;
        }
    }
    return false;
}

bool CGameFanType::IsDaSiXi(const std::uint8_t* tiles, unsigned n) const {
    const ByteCounts counts = CountBytes(tiles, n);
    for (std::uint8_t wind = MAH_DONG; wind <= MAH_BEI; ++wind) {
        if (counts[wind] < 3) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsXiaoSiXi(const std::uint8_t* tiles, unsigned n) const {
    const ByteCounts counts = CountBytes(tiles, n);
    // Only the sum is tested: three triplets and a pair give 3 + 3 + 3 + 2 = 11. IsDaSiXi needs at
    // least 12, so the two never hold together.
    return counts[MAH_DONG] + counts[MAH_NAN] + counts[MAH_XI] + counts[MAH_BEI] == 11;
}

bool CGameFanType::IsDaSanYuan(const std::uint8_t* tiles, unsigned n) const {
    const ByteCounts counts = CountBytes(tiles, n);
    return counts[MAH_HONG_ZHONG] >= 3 && counts[MAH_FA_CAI] >= 3 && counts[MAH_BAI_BAN] >= 3;
}

bool CGameFanType::IsXiaoSanYuan(const std::uint8_t* tiles, unsigned n) const {
    const ByteCounts counts = CountBytes(tiles, n);
    return counts[MAH_HONG_ZHONG] + counts[MAH_FA_CAI] + counts[MAH_BAI_BAN] == 8;
}

bool CGameFanType::IsQiDui(const std::uint8_t* tiles, unsigned n) const {
    if (n != 14) {
        return false;
    }
    const ByteCounts counts = CountBytes(tiles, n);
    for (const unsigned count : counts) {
        // Parity alone decides, so four equal tiles pass as two pairs: counts of 4, 2, 2, 2, 2 and
        // 2 make 14.
        if (count % 2 != 0) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsLianQiDui(const std::uint8_t* tiles, unsigned n) const {
    if (!IsQiDui(tiles, n)) {
        return false;
    }
    const ByteCounts counts = CountBytes(tiles, n);
    unsigned lowest = 0;
    while (counts[lowest] == 0) {
        ++lowest; // IsQiDui holds, so some code is present
    }
    // Keeps the loop below inside the table: from lowest = 250 the seventh code would be 256, one
    // past the end.
    if (lowest + 6 >= counts.size()) {
        return false;
    }
    // Seven codes with two tiles each use up all 14 tiles, so nothing else can be in the hand.
    for (unsigned code = lowest; code <= lowest + 6; ++code) {
        if (counts[code] != 2) {
            return false;
        }
    }
    return true;
}

// Returns 2 when eight pairs and a single stand without help from wild tiles, 1 when wild tiles
// must fill in, and 0 otherwise. Wild tiles are kept out of the counts so that they do not disturb
// the parity.
int CGameFanType::IsBaDui(const std::uint8_t* tiles, unsigned n) const {
    if (n != 17) {
        return 0;
    }
    const bool wildValid = m_logic.IsCaiShenValid();
    const std::uint8_t wild = m_logic.GetCaiShen();
    ByteCounts counts{};
    unsigned wilds = 0;
    for (unsigned i = 0; i < n; ++i) {
        if (wildValid && tiles[i] == wild) {
            ++wilds;
        } else {
            ++counts[tiles[i]];
        }
    }
    unsigned odd = 0;
    for (const unsigned count : counts) {
        odd += count % 2;
    }
    // One odd code is the single tile beside the eight pairs; each further one needs a wild tile.
    if (odd <= 1) {
        return 2;
    }
    // With 2 wild tiles and 3 odd codes, one odd code is the single and the other two take a wild
    // each, giving 1; with 5 odd codes 4 would be needed, giving 0.
    return wilds >= odd - 1 ? 1 : 0;
}

bool CGameFanType::IsJiuLianBaoDeng(const std::uint8_t* tiles, unsigned n, int seat) const {
    if (!IsQingYiSe(tiles, n, seat)) {
        return false;
    }
    const ByteCounts counts = CountBytes(tiles, n);
    const std::uint8_t suit = GetMahSuit(tiles[0]);
    if (CountOf(counts, suit, 1) < 3 || CountOf(counts, suit, 9) < 3) {
        return false;
    }
    for (std::uint8_t value = 2; value <= 8; ++value) {
        if (CountOf(counts, suit, value) < 1) {
            return false;
        }
    }
    // The order of the list matters here: a value from 2 to 8 held once passes the loop above, but
    // fails if it is the last tile.
    return counts[tiles[n - 1]] >= 2;
}

bool CGameFanType::IsYiSeShuangLongHui(const std::uint8_t* tiles, unsigned n, int seat) const {
    if (!IsQingYiSe(tiles, n, seat)) {
        return false;
    }
    const ByteCounts counts = CountBytes(tiles, n);
    const std::uint8_t suit = GetMahSuit(tiles[0]);
    for (const std::uint8_t value : {1, 2, 3, 5, 7, 8, 9}) {
        if (CountOf(counts, suit, value) != 2) {
            return false;
        }
    }
    return true;
}

} // namespace Game207
