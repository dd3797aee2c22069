// Fans read from the melds and one decomposition. Sequences are chow melds and sequence groups, triplets are
// pung and kong melds and triplet groups; a meld or group is named by its first tile.

#include <array>

#include "Game207/rules/game_fan_type.h"

namespace Game207 {

namespace {

// Tallies of one hand, built anew by each predicate that needs them. Tables with 256 slots take
// any tile byte and the one with 16 takes any value nibble, so no index needs a check.
struct MeldSummary {
    std::array<unsigned, 256> sequenceStarts{}; // by the code of the first tile
    std::array<unsigned, 16> sequenceValues{};  // by the value of the first tile, suit ignored
    std::array<unsigned, 256> triplets{};       // by code
    unsigned sequences = 0;
    unsigned tripletCount = 0;
    unsigned concealedTriplets = 0; // concealed kongs and triplet groups
};

// Melds and groups go into the same tallies, so the predicates need not ask whether a sequence was
// claimed or held. Pairs match neither branch and are left out; a fan that depends on the pair
// must read the groups itself.
MeldSummary Summarize(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) {
    MeldSummary summary;
    auto addSequence = [&summary](std::uint8_t first) {
        ++summary.sequences;
        ++summary.sequenceStarts[first];
        ++summary.sequenceValues[GetMahValue(first)];
    };
    auto addTriplet = [&summary](std::uint8_t first) {
        ++summary.tripletCount;
        ++summary.triplets[first];
    };
    for (unsigned m = 0; m < nm; ++m) {
        const std::uint32_t type = melds[m].dwComboType;
        if (IsChiCombo(type)) {
            // The first tile must be the lowest of the chow, since the run tests and the value
            // tests treat it as the start.
            addSequence(melds[m].cbMahs[0]);
        } else if (IsKeCombo(type)) {
            addTriplet(melds[m].cbMahs[0]);
            // The comparison adds 1 for a concealed kong and 0 for a pung or any other kong.
            summary.concealedTriplets += type == COMBO_AN_GANG;
        }
    }
    for (unsigned g = 0; g < ng; ++g) {
        if (groups[g].cbKind == FAN_MAH_SEQUENCE) {
            addSequence(groups[g].cbMahs[0]);
        } else if (groups[g].cbKind == FAN_MAH_TRIPLET) {
            addTriplet(groups[g].cbMahs[0]);
            ++summary.concealedTriplets;
        }
    }
    return summary;
}

// Builds the tile byte from its parts, so suit 3 and value 7 read slot 0x37; the mask keeps the
// index inside the table.
unsigned At(const std::array<unsigned, 256>& table, unsigned suit, unsigned value) {
    return table[(suit << 4 | value) & 0xFF];
}

// In one of the suits 1-3, `length` entries at values start, start + step, ... for some start in 1..maxValue.
bool HasRun(const std::array<unsigned, 256>& table, unsigned length, unsigned step, unsigned maxValue) {
    // Honors are left out, so triplets of consecutive winds never make a run.
    for (unsigned suit = MAH_SUIT_TONG; suit <= MAH_SUIT_TIAO; ++suit) {
        // The bound applies to the last entry of the run, not to its start. With length 4, step 2
        // and maxValue 7 only start 1 fits, which checks 1, 3, 5 and 7.
        for (unsigned start = 1; start + (length - 1) * step <= maxValue; ++start) {
            bool all = true;
            for (unsigned k = 0; k < length && all; ++k) {
                all = At(table, suit, start + k * step) > 0;
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

bool AnyAtLeast(const std::array<unsigned, 256>& table, unsigned count) {
    for (const unsigned entry : table) {
        if (entry >= count) {
            return true;
        }
    }
    return false;
}

// Adds up the triplets with codes from low to high, both ends included.
unsigned CountTriplets(const MeldSummary& summary, std::uint8_t low, std::uint8_t high) {
    unsigned count = 0;
    for (unsigned code = low; code <= high; ++code) {
        count += summary.triplets[code];
    }
    return count;
}

// Calls check(first, last) for every meld and group; true when every call is.
template <class Check>
bool Every(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng, Check check) {
    // For a chow, slots 0 and 2 are its lowest and highest tile. With no melds and no groups
    // nothing is checked and the result is true.
    for (unsigned m = 0; m < nm; ++m) {
        if (!check(melds[m].cbMahs[0], melds[m].cbMahs[2])) {
            return false;
        }
    }
    // Pairs are checked here too, so the pair can make a fan fail. A pair has no third tile, which
    // is why the last tile comes from GetFanMahLast.
    for (unsigned g = 0; g < ng; ++g) {
        if (!check(groups[g].cbMahs[0], GetFanMahLast(groups[g]))) {
            return false;
        }
    }
    return true;
}

unsigned CountMelds(const tagComboMahjong* melds, unsigned nm, std::uint32_t typeA, std::uint32_t typeB) {
    unsigned count = 0;
    for (unsigned m = 0; m < nm; ++m) {
        // The two tests are joined by OR, so a caller may pass the same type twice and each meld
        // is still counted once.
        count += melds[m].dwComboType == typeA || melds[m].dwComboType == typeB;
    }
    return count;
}

} // namespace

bool CGameFanType::IsQingLong(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    // A shortcut only: three different starts already need three sequences. The count tests in the
    // fans below work the same way.
    if (s.sequences < 3) {
        return false;
    }
    for (unsigned suit = MAH_SUIT_TONG; suit <= MAH_SUIT_TIAO; ++suit) {
        if (At(s.sequenceStarts, suit, 1) && At(s.sequenceStarts, suit, 4) && At(s.sequenceStarts, suit, 7)) {
            return true;
        }
    }
    return false;
}

// Equal sequences share one start byte, so suit and value must both match. Four equal ones also
// satisfy IsYiSeSanTongShun; neither method excludes the other.
bool CGameFanType::IsYiSeSiTongShun(const tagComboMahjong* melds, unsigned nm, const FanMah* groups,
                                    unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    return s.sequences >= 4 && AnyAtLeast(s.sequenceStarts, 4);
}

bool CGameFanType::IsYiSeSanTongShun(const tagComboMahjong* melds, unsigned nm, const FanMah* groups,
                                     unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    return s.sequences >= 3 && AnyAtLeast(s.sequenceStarts, 3);
}

// Four triplets with values in a row in one suit, such as 222 333 444 555. Such a hand also
// satisfies IsYiSeSanJieGao, as any three of a longer run will do.
bool CGameFanType::IsYiSeSiJieGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    return s.tripletCount >= 4 && HasRun(s.triplets, 4, 1, 9);
}

bool CGameFanType::IsYiSeSanJieGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    return s.tripletCount >= 3 && HasRun(s.triplets, 3, 1, 9);
}

bool CGameFanType::IsYiSeSiBuGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    // A sequence starts at 7 at the highest.
    return s.sequences >= 4 && (HasRun(s.sequenceStarts, 4, 1, 7) || HasRun(s.sequenceStarts, 4, 2, 7));
}

bool CGameFanType::IsYiSeSanBuGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    // Step 1 finds sets such as 123 234 345, and step 2 sets such as 345 567 789, with starts 3, 5
    // and 7. The step must stay the same through the run, so starts 1, 2 and 4 fail.
    return s.sequences >= 3 && (HasRun(s.sequenceStarts, 3, 1, 7) || HasRun(s.sequenceStarts, 3, 2, 7));
}

bool CGameFanType::IsHunYaoJiu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    for (unsigned m = 0; m < nm; ++m) {
        if (!IsKeCombo(melds[m].dwComboType) || !IsHonorOrTerminalMah(melds[m].cbMahs[0])) {
            return false;
        }
    }
    for (unsigned g = 0; g < ng; ++g) {
        // Pairs fall under the second test, so the pair must be an honor or terminal as well.
        if (groups[g].cbKind == FAN_MAH_SEQUENCE || !IsHonorOrTerminalMah(groups[g].cbMahs[0])) {
            return false;
        }
    }
    return true;
}

bool CGameFanType::IsQuanDaiYao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    // A sequence needs both ends looked at: 123 shows its 1 in the first tile, while 789 shows its
    // 9 only in the last. For triplets, kongs and pairs the first tile speaks for all.
    auto holdsYao = [](bool sequence, std::uint8_t first, std::uint8_t last) {
        if (sequence) {
            return GetMahValue(first) == 1 || GetMahValue(last) == 9;
        }
        return IsHonorOrTerminalMah(first);
    };
    for (unsigned m = 0; m < nm; ++m) {
        if (!holdsYao(IsChiCombo(melds[m].dwComboType), melds[m].cbMahs[0], melds[m].cbMahs[2])) {
            return false;
        }
    }
    for (unsigned g = 0; g < ng; ++g) {
        if (!holdsYao(groups[g].cbKind == FAN_MAH_SEQUENCE, groups[g].cbMahs[0], GetFanMahLast(groups[g]))) {
            return false;
        }
    }
    return true;
}

// The value fans below count suited tiles only: an honor's value nibble is no number.
bool CGameFanType::IsDaYuWu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    // The first tile is the lowest, so testing it covers the whole group: 678 passes and 567
    // fails.
    return Every(melds, nm, groups, ng, [](std::uint8_t first, std::uint8_t) {
        return IsSuitedMah(first) && GetMahValue(first) >= 6;
    });
}

bool CGameFanType::IsXiaoYuWu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    // Here the last tile is the highest and decides: 234 passes and 345 fails.
    return Every(melds, nm, groups, ng, [](std::uint8_t, std::uint8_t last) {
        return IsSuitedMah(last) && GetMahValue(last) <= 4;
    });
}

bool CGameFanType::IsSanFengKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    // The count must be exactly three, so a hand with all four wind triplets does not pass.
    return CountTriplets(Summarize(melds, nm, groups, ng), MAH_DONG, MAH_BEI) == 3;
}

// Exact counts keep this fan and IsJianKe apart: two dragon triplets satisfy only this one, and
// three satisfy neither.
bool CGameFanType::IsShuangJianKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    return CountTriplets(Summarize(melds, nm, groups, ng), MAH_HONG_ZHONG, MAH_BAI_BAN) == 2;
}

bool CGameFanType::IsJianKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    return CountTriplets(Summarize(melds, nm, groups, ng), MAH_HONG_ZHONG, MAH_BAI_BAN) == 1;
}

// One matching triplet is enough. Dragons and winds are honors, so a hand that satisfies IsJianKe
// satisfies this one too.
bool CGameFanType::IsYaoJiuKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    for (unsigned code = 0; code < s.triplets.size(); ++code) {
        if (s.triplets[code] > 0 && IsHonorOrTerminalMah(static_cast<std::uint8_t>(code))) {
            return true;
        }
    }
    return false;
}

bool CGameFanType::IsPengPengHu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    // Tests that no sequence exists, not that triplets do, so empty input also returns true.
    return Summarize(melds, nm, groups, ng).sequences == 0;
}

bool CGameFanType::IsJiangDui(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    // This must come before the value test, which sees only first tiles: the sequence 234 would
    // otherwise pass through its 2.
    if (!IsPengPengHu(melds, nm, groups, ng)) {
        return false;
    }
    return Every(melds, nm, groups, ng, [](std::uint8_t first, std::uint8_t) {
        const std::uint8_t value = GetMahValue(first);
        return IsSuitedMah(first) && (value == 2 || value == 5 || value == 8);
    });
}

// Needs sequences throughout: a pung or kong meld or a triplet group fails, and so does a pair of
// honors or flowers.
bool CGameFanType::IsPingHu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    for (unsigned m = 0; m < nm; ++m) {
        if (!IsChiCombo(melds[m].dwComboType)) {
            return false;
        }
    }
    for (unsigned g = 0; g < ng; ++g) {
        if (groups[g].cbKind == FAN_MAH_TRIPLET) {
            return false;
        }
        if (groups[g].cbKind == FAN_MAH_PAIR && (IsHonorMah(groups[g].cbMahs[0]) || IsFlowerMah(groups[g].cbMahs[0]))) {
            return false;
        }
    }
    return true;
}

// The tally ignores suits, so 234 in dots and 234 in bamboo both land in slot 2 and make the count
// 2.
bool CGameFanType::IsYiBanGao(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    for (const unsigned count : s.sequenceValues) {
        if (count >= 2) {
            return true;
        }
    }
    return false;
}

bool CGameFanType::IsLianLiu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    // The bound keeps value + 3 inside the 16 slots. Starts three apart join into six values, as
    // 123 and 456 do, and the two sequences may differ in suit.
    for (unsigned value = 0; value + 3 < s.sequenceValues.size(); ++value) {
        if (s.sequenceValues[value] > 0 && s.sequenceValues[value + 3] > 0) {
            return true;
        }
    }
    return false;
}

bool CGameFanType::IsLaoShaoFu(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    const MeldSummary s = Summarize(melds, nm, groups, ng);
    // Looks for 123 and 789, again in any suits.
    return s.sequenceValues[1] > 0 && s.sequenceValues[7] > 0;
}

// This fan and the next two compare one tally with 4, 3 and 2, so at most one of them holds for a
// given decomposition.
bool CGameFanType::IsSiAnKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    return Summarize(melds, nm, groups, ng).concealedTriplets == 4;
}

bool CGameFanType::IsSanAnKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    return Summarize(melds, nm, groups, ng).concealedTriplets == 3;
}

bool CGameFanType::IsShuangAnKe(const tagComboMahjong* melds, unsigned nm, const FanMah* groups, unsigned ng) const {
    return Summarize(melds, nm, groups, ng).concealedTriplets == 2;
}

bool CGameFanType::IsSiGang(const tagComboMahjong* melds, unsigned nm) const {
    unsigned kongs = 0;
    for (unsigned m = 0; m < nm; ++m) {
        // Each kong adds 1, whether concealed or exposed.
        kongs += IsGangCombo(melds[m].dwComboType);
    }
    return kongs == 4;
}

bool CGameFanType::IsSanGang(const tagComboMahjong* melds, unsigned nm) const {
    unsigned kongs = 0;
    for (unsigned m = 0; m < nm; ++m) {
        kongs += IsGangCombo(melds[m].dwComboType);
    }
    // The test on nm is implied by the count, as three kongs need three melds.
    return nm >= 3 && kongs == 3;
}

// Exactly one concealed kong; with two, IsShuangAnGang holds instead.
bool CGameFanType::IsAnGang(const tagComboMahjong* melds, unsigned nm) const {
    return CountMelds(melds, nm, COMBO_AN_GANG, COMBO_AN_GANG) == 1;
}

bool CGameFanType::IsShuangAnGang(const tagComboMahjong* melds, unsigned nm) const {
    return CountMelds(melds, nm, COMBO_AN_GANG, COMBO_AN_GANG) == 2;
}

bool CGameFanType::IsMingGang(const tagComboMahjong* melds, unsigned nm) const {
    // Both types share one count, so one COMBO_MING_GANG and one COMBO_BU_GANG make two and
    // satisfy IsShuangMingGang.
    return CountMelds(melds, nm, COMBO_MING_GANG, COMBO_BU_GANG) == 1;
}

bool CGameFanType::IsShuangMingGang(const tagComboMahjong* melds, unsigned nm) const {
    return CountMelds(melds, nm, COMBO_MING_GANG, COMBO_BU_GANG) == 2;
}

// Any meld makes this false, a concealed kong included.
bool CGameFanType::IsMenQing(const tagComboMahjong* /*melds*/, unsigned nm) const { return nm == 0; }

} // namespace Game207
