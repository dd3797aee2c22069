// Scoring: the fan table look-ups, the honor and flower bits, and the best mask over every decomposition.

#include "Game207/rules/game_fan_type.h"

#include <memory>

namespace Game207 {

namespace {

std::uint64_t HonorTripletBits(std::uint8_t tile, int seat) {
    switch (tile) {
        case MAH_BAI_BAN:
            return FAN_BAI_BAN;
        case MAH_HONG_ZHONG:
            return FAN_HONG_ZHONG;
        case MAH_FA_CAI:
            return FAN_FA_CAI;
        default:
            break;
    }
    // Only the seat's own wind scores: east FAN_DONG_FENG ... north FAN_BEI_FENG.
    if (IsWindMah(tile) && GetMahValue(tile) == seat + 1) {
        return FAN_DONG_FENG << (GetMahValue(tile) - 1);
    }
    return 0;
}

} // namespace

std::uint32_t CGameFanType::GetFanNum(std::uint64_t mask, std::uint16_t& maxOut) const {
    std::uint32_t total = 0;
    maxOut = 0;
    for (const tagFanType& row : g_pFanTypes) {
        if ((mask & row.llMask) != 0) {
            total += row.dwChong;
            if (row.dwChong > maxOut) {
                maxOut = static_cast<std::uint16_t>(row.dwChong);
            }
        }
    }
    return total;
}

std::string CGameFanType::GetFanName(std::uint64_t mask) const {
    if ((mask & FAN_ZI_MO) != 0) {
        mask &= ~FAN_HU;
    }
    std::string names;
    for (const tagFanType& row : g_pFanTypes) {
        if ((mask & row.llMask) != 0) {
            if (!names.empty()) {
                names += ',';
            }
            names += row.szName;
        }
    }
    return names;
}

std::uint64_t CGameFanType::GetHuChongNum(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng,
                                          const std::uint8_t* flowers, unsigned nf, int seat) const {
    std::uint64_t mask = 0;
    for (unsigned m = 0; m < nm; ++m) {
        if (IsKeCombo(melds[m].dwComboType) && IsHonorMah(melds[m].cbMahs[0])) {
            mask |= HonorTripletBits(melds[m].cbMahs[0], seat);
        }
    }
    for (unsigned g = 0; g < ng; ++g) {
        // Kind 3 is not made by the decompositions; it is scored like a triplet all the same.
        if ((groups[g].cbKind == FAN_MAH_TRIPLET || groups[g].cbKind == 3) && IsHonorMah(groups[g].cbMahs[0])) {
            mask |= HonorTripletBits(groups[g].cbMahs[0], seat);
        }
    }
    // The season and the plant of the seat: east 春 and 梅, south 夏 and 兰, west 秋 and 竹, north 冬 and 菊.
    // A seat outside 0-3 owns no flower (seat + 5 would otherwise reach a season).
    for (unsigned f = 0; f < nf && seat >= 0 && seat <= 3; ++f) {
        const std::uint8_t flower = flowers[f];
        if (!IsFlowerMah(flower) || !IsValidMah(flower)) {
            continue;
        }
        const int value = GetMahValue(flower);
        if (value == seat + 1 || value == seat + 5) {
            mask |= FAN_HUA_CHUN << (value - 1);
        }
    }
    return mask;
}

std::uint64_t CGameFanType::GetFanType(const std::uint8_t* tiles, unsigned n, const std::uint8_t* hand, unsigned nh,
                                       const tagComboMahjong* melds, unsigned nm, const std::uint8_t* flowers,
                                       unsigned nf, int /*unused*/, int seat) const {
    if (n % 3 != 2) {
        return 0;
    }
    const auto store = std::make_unique_for_overwrite<FanMahStore>();
    std::uint32_t found = 0;
    if (!IsPiHu(hand, nh, store->stGroups, store->dwGroupCounts, found)) {
        return 0;
    }
    // The suit fans depend on the tiles only, not on the decomposition.
    std::uint64_t base = IsQingYiSe(tiles, n, seat) ? (FAN_HU | FAN_QING_YI_SE) : FAN_HU;
    if (IsHunYiSe(tiles, n, seat)) {
        base |= FAN_HUN_YI_SE;
    }
    std::uint64_t best = 0;
    std::uint32_t bestNum = 0;
    for (std::uint32_t k = 0; k < found; ++k) {
        const std::uint64_t mask =
            base | GetHuChongNum(melds, nm, store->stGroups[k], store->dwGroupCounts[k], flowers, nf, seat);
        std::uint16_t maxOut = 0;
        const std::uint32_t num = GetFanNum(mask, maxOut);
        if (best == 0 || num > bestNum) {
            best = mask;
            bestNum = num;
        }
    }
    return best;
}

} // namespace Game207
