// Fans read from one decomposition: the waits, the wild tile's use and the triplet of the winning tile.

#include "Game207/rules/game_fan_type.h"

namespace Game207 {

namespace {

// A pair fills only the first two places of cbMahs, so the third must not be read as a tile.
unsigned UsedPlaces(const FanMah& group) { return group.cbKind == FAN_MAH_PAIR ? 2u : 3u; }

// Looks at all three places, so callers test for a sequence or triplet first and never pass a
// pair.
bool GroupHolds(const FanMah& group, std::uint8_t tile) {
    for (unsigned k = 0; k < 3; ++k) {
        if (group.cbMahs[k] == tile) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CGameFanType::IsDanDiaoJiang(const std::uint8_t* tiles, unsigned n, const FanMah* groups, unsigned ng) const {
    if (n == 0) {
        return false;
    }
    // The last entry is taken as the winning tile, so the list must not be sorted before this
    // call.
    const std::uint8_t last = tiles[n - 1];
    for (unsigned g = 0; g < ng; ++g) {
        if (groups[g].cbKind == FAN_MAH_PAIR && (groups[g].cbMahs[0] == last || groups[g].cbMahs[1] == last)) {
            return true;
        }
    }
    return false;
}

bool CGameFanType::IsBianZhang(const FanMah* groups, unsigned ng, std::uint8_t tile) const {
    const std::uint8_t value = GetMahValue(tile);
    if (!IsSuitedMah(tile) || (value != 3 && value != 7)) {
        return false;
    }
    // The edge sequence: 1-2-3 for a 3, 7-8-9 for a 7.
    const auto edgeStart = static_cast<std::uint8_t>(value == 3 ? tile - 2 : tile);
    bool edge = false;
    unsigned holding = 0;
    for (unsigned g = 0; g < ng; ++g) {
        if (groups[g].cbKind != FAN_MAH_SEQUENCE || !GroupHolds(groups[g], tile)) {
            continue;
        }
        ++holding;
        edge = edge || groups[g].cbMahs[0] == edgeStart;
    }
    // A second sequence holding the tile rules the edge wait out: for a 3, the group 1-2-3 alone
    // gives true, but 1-2-3 together with 3-4-5 gives false.
    return edge && holding == 1;
}

bool CGameFanType::IsKanZhang(const FanMah* groups, unsigned ng, std::uint8_t tile) const {
    if (IsHonorMah(tile) || IsFlowerMah(tile)) {
        return false;
    }
    for (unsigned g = 0; g < ng; ++g) {
        // The tile must be in the middle place, as the 4 in 3-4-5. One such sequence is enough,
        // whatever other groups hold the tile.
        if (groups[g].cbKind == FAN_MAH_SEQUENCE && groups[g].cbMahs[1] == tile) {
            return true;
        }
    }
    return false;
}

// True when no wild tile is held or when each one in the groups stands for its own code. The
// answer belongs to the decomposition passed in; another split of the same hand can differ.
bool CGameFanType::IsYingPai(const std::uint8_t* tiles, unsigned n, const FanMah* groups, unsigned ng) const {
    if (!m_logic.IsCaiShenValid()) {
        return true;
    }
    const std::uint8_t wild = m_logic.GetCaiShen();
    bool held = false;
    for (unsigned i = 0; i < n && !held; ++i) {
        held = tiles[i] == wild;
    }
    if (!held) {
        return true;
    }
    for (unsigned g = 0; g < ng; ++g) {
        const FanMah& group = groups[g];
        const unsigned used = UsedPlaces(group);
        // The value the group is built on, from its first place that the wild tile does not fill.
        int anchor = -1;
        unsigned anchorPlace = 0;
        bool hasWild = false;
        for (unsigned k = 0; k < used; ++k) {
            if (group.cbMahs[k] == wild) {
                hasWild = true;
            } else if (anchor < 0) {
                // The logic value lets a "白板" anchor count as the wild tile's code, which it
                // represents.
                anchor = m_logic.GetLogicValue(group.cbMahs[k]);
                anchorPlace = k;
            }
        }
        if (!hasWild || anchor < 0) {
            continue; // no wild tile, or wild tiles only, which stand for themselves
        }
        if (group.cbKind == FAN_MAH_SEQUENCE) {
            for (unsigned k = 0; k < used; ++k) {
                // Codes in a sequence rise by one per place, so the anchor gives the value due at
                // place k. With the 5 as wild tile, 4-wild-6 needs a 5 and passes; wild-7-8 has
                // anchor 7 at place 1, needs 7 + 0 - 1 = 6 and fails. The casts keep the
                // difference signed when the wild tile comes before the anchor.
                if (group.cbMahs[k] == wild && anchor + static_cast<int>(k) - static_cast<int>(anchorPlace) != wild) {
                    return false;
                }
            }
        } else if (anchor != wild) {
            return false;
        }
    }
    return true;
}

std::uint64_t CGameFanType::IsHuDuiZi(const FanMah* groups, unsigned ng, std::uint8_t tile) const {
    for (unsigned g = 0; g < ng; ++g) {
        // Testing the kind first keeps GroupHolds away from pairs. The result depends on the tile
        // alone, so the first matching triplet settles it.
        if (groups[g].cbKind != FAN_MAH_TRIPLET || !GroupHolds(groups[g], tile)) {
            continue;
        }
        if (IsHonorMah(tile)) {
            return FAN_DUI_ZI_ZI;
        }
        return IsTerminalMah(tile) ? FAN_DUI_ZI_YAO : FAN_DUI_ZI;
    }
    return 0;
}

} // namespace Game207
