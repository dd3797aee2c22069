// Splitting a hand into a pair and groups of three, with and without wild tiles.

#include <algorithm>

#include "Game207/rules/game_fan_type.h"

namespace Game207 {

namespace {

// A higher count marks bad input, which CopyCounts and PreparePiHu refuse.
constexpr std::uint8_t kMaxCopies = 4;

bool StopsSequences(unsigned code) { return code >= 0x40; } // honors and flowers

// The third place of a pair is blanked whatever c holds, so callers may pass anything there.
void FillGroup(FanMah& group, std::uint8_t kind, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    group.cbKind = kind;
    group.cbMahs[0] = a;
    group.cbMahs[1] = b;
    group.cbMahs[2] = kind == FAN_MAH_PAIR ? INVALID_MAH : c;
    group.cbMahs[3] = INVALID_MAH;
}

// Depth-first split without wild tiles: triplet, then the pair, then the sequence of the lowest code.
// out may be null (only the answer is wanted); with out, at most MAX_FAN_MAH_GROUPS groups are written.
bool Split(std::uint8_t (&counts)[MAH_INDEX_COUNT], bool pairTaken, unsigned from, FanMah* out, unsigned depth,
           unsigned& count) {
    // Codes below from are used up already. The lowest tile left can therefore only belong to a
    // triplet, a pair or a sequence that it starts, and trying these three covers every split.
    unsigned i = from;
    while (i < MAH_INDEX_COUNT && counts[i] == 0) {
        ++i;
    }
    // count is written on success only; a failed search leaves the caller's value.
    if (i == MAH_INDEX_COUNT) {
        if (!pairTaken) {
            return false;
        }
        count = depth;
        return true;
    }
    if (out != nullptr && depth == MAX_FAN_MAH_GROUPS) {
        return false;
    }
    const auto tile = static_cast<std::uint8_t>(i);
    // The first choice is not always right: 1 1 1 2 3 of one suit tries the triplet, is stuck with
    // 2 3, comes back and succeeds with the pair 1 1 and the sequence 1 2 3.
    if (counts[i] >= 3) {
        counts[i] -= 3;
        const bool ok = Split(counts, pairTaken, i, out, depth + 1, count);
        // Counts are restored before the result is looked at, so the next choice starts from the
        // same table and the caller gets it back unchanged either way.
        counts[i] += 3;
        if (ok) {
            if (out != nullptr) {
                // Groups are written on the way back from a success, each at its own depth, so
                // failed branches leave nothing in out.
                FillGroup(out[depth], FAN_MAH_TRIPLET, tile, tile, tile);
            }
            return true;
        }
    }
    if (!pairTaken && counts[i] >= 2) {
        counts[i] -= 2;
        const bool ok = Split(counts, true, i, out, depth + 1, count);
        counts[i] += 2;
        if (ok) {
            if (out != nullptr) {
                FillGroup(out[depth], FAN_MAH_PAIR, tile, tile, tile);
            }
            return true;
        }
    }
    // An 8 or 9 cannot start a sequence. The value is tested before the two reads, which keeps
    // them inside the suit.
    if (!StopsSequences(i) && GetMahValue(tile) <= 7 && counts[i + 1] > 0 && counts[i + 2] > 0) {
        --counts[i];
        --counts[i + 1];
        --counts[i + 2];
        const bool ok = Split(counts, pairTaken, i, out, depth + 1, count);
        ++counts[i];
        ++counts[i + 1];
        ++counts[i + 2];
        if (ok) {
            if (out != nullptr) {
                FillGroup(out[depth],
                          FAN_MAH_SEQUENCE,
                          tile,
                          static_cast<std::uint8_t>(tile + 1),
                          static_cast<std::uint8_t>(tile + 2));
            }
            return true;
        }
    }
    return false;
}

// Gives Split a table it may modify while the caller's stays const. On false, the target is only
// partly filled.
bool CopyCounts(const std::uint8_t (&from)[MAH_INDEX_COUNT], std::uint8_t (&to)[MAH_INDEX_COUNT]) {
    for (std::size_t i = 0; i < MAH_INDEX_COUNT; ++i) {
        if (from[i] > kMaxCopies) {
            return false;
        }
        to[i] = from[i];
    }
    return true;
}

} // namespace

// The state that one wild-tile search shares through its whole recursion. PreparePiHu fills the
// tiles and the wild tile data, IsPiHu adds the store, and each step of Test3N2FanEx changes the
// rest and undoes its change before it returns.
struct CGameFanType::PiHuSearch {
    std::uint8_t counts[MAH_INDEX_COUNT] = {}; // real tiles by logic value
    unsigned wild = 0;                         // wild tiles left to spend
    bool pairTaken = false;
    // Used as a stack: only the first groupCount entries count. A 0 in a tile place means that a
    // wild tile stands there.
    FanMah current[MAX_FAN_MAH_GROUPS] = {};
    unsigned groupCount = 0;
    std::uint32_t maxGroups = 0;
    std::uint8_t caiShen = INVALID_MAH;
    bool caiShenValid = false;
    FanMah (*store)[MAX_FAN_MAH_GROUPS] = nullptr; // null: only the running maximum is wanted
    std::uint32_t* storeCounts = nullptr;
    std::uint32_t found = 0;

    // Without a store this stays false, so a search for the maximum alone is not cut short.
    bool StoreFull() const { return store != nullptr && found == MAX_FAN_MAH_COMBOS; }

    // Has no bounds check; callers make sure that groupCount is below MAX_FAN_MAH_GROUPS.
    void Push(std::uint8_t kind, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
        FillGroup(current[groupCount++], kind, a, b, c);
    }

    // Copies the current decomposition into the next slot; in the copy, places that stand for the wild tile
    // take its code and a "白板" that took the wild tile's value is written back as 0x47.
    void Keep() {
        if (store == nullptr || found == MAX_FAN_MAH_COMBOS) {
            return;
        }
        FanMah* slot = store[found];
        // The codes are rewritten in the copy only, because the search goes on with current and
        // its 0 marks.
        std::copy(current, current + groupCount, slot);
        if (caiShenValid) {
            for (unsigned g = 0; g < groupCount; ++g) {
                const unsigned used = slot[g].cbKind == FAN_MAH_PAIR ? 2 : 3;
                for (unsigned k = 0; k < used; ++k) {
                    std::uint8_t& tile = slot[g].cbMahs[k];
                    // Real wild tiles never enter counts, so this code can only come from a tile
                    // that has it as logic value. The two tests must stay one chain, or a 0 just
                    // turned into the wild code could be changed again.
                    if (tile == caiShen) {
                        tile = MAH_BAI_BAN;
                    } else if (tile == 0) {
                        tile = caiShen;
                    }
                }
            }
        }
        storeCounts[found] = groupCount;
        ++found;
    }

    // All real tiles are placed: what the wild tiles left over can still make.
    void Finish() {
        // The hand length is 2 modulo 3, so the wild tiles left over are a multiple of three once
        // the pair is taken and two more than that before. Having none left thus implies a pair,
        // and no test for it is needed.
        if (wild == 0) {
            Keep();
        } else if (wild == 2 && !pairTaken && groupCount < MAX_FAN_MAH_GROUPS) {
            Push(FAN_MAH_PAIR, 0, 0, 0);
            Keep();
            // Taking back the group is enough here: no search follows, and wild and pairTaken were
            // not touched.
            --groupCount;
        } else if (wild == 3 && groupCount < MAX_FAN_MAH_GROUPS) {
            Push(FAN_MAH_TRIPLET, 0, 0, 0);
            Keep();
            --groupCount;
        }
    }
};

// Only answers whether the split exists. With pairTaken the tiles must form groups of three alone,
// so an empty table passes; without it, an empty table fails for lack of a pair.
bool CGameFanType::Test3N2(const std::uint8_t (&counts)[MAH_INDEX_COUNT], bool pairTaken) const {
    std::uint8_t work[MAH_INDEX_COUNT];
    if (!CopyCounts(counts, work)) {
        return false;
    }
    unsigned count = 0;
    return Split(work, pairTaken, 0, nullptr, 0, count);
}

// Returns the first split found, lowest tiles first. On false count is 0, and entries from count
// on are never written.
bool CGameFanType::Test3N2Fan(const std::uint8_t (&counts)[MAH_INDEX_COUNT], bool pairTaken,
                              FanMah (&groups)[MAX_FAN_MAH_GROUPS], unsigned& count) const {
    count = 0;
    std::uint8_t work[MAH_INDEX_COUNT];
    if (!CopyCounts(counts, work)) {
        return false;
    }
    return Split(work, pairTaken, 0, groups, 0, count);
}

// Takes the tiles at face value: wild tiles get no special treatment here. Codes are checked
// before they index the table, and an empty hand fails because it has no pair.
bool CGameFanType::GetFanMah(const std::uint8_t* tiles, unsigned n, FanMah (&groups)[MAX_FAN_MAH_GROUPS],
                             unsigned& count) const {
    count = 0;
    if (n > MAX_FAN_HAND_MAHS) {
        return false;
    }
    std::uint8_t counts[MAH_INDEX_COUNT] = {};
    for (unsigned i = 0; i < n; ++i) {
        if (!IsValidMah(tiles[i])) {
            return false;
        }
        ++counts[tiles[i]];
    }
    return Test3N2Fan(counts, false, groups, count);
}

// Expects a fresh search, since it adds to counts and wild. Only 2, 5, 8, 11 or 14 tiles are
// taken; Finish relies on this.
bool CGameFanType::PreparePiHu(const std::uint8_t* tiles, unsigned n, PiHuSearch& search) const {
    if (n % 3 != 2 || n > MAX_FAN_HAND_MAHS) {
        return false;
    }
    search.caiShen = m_logic.GetCaiShen();
    search.caiShenValid = m_logic.IsCaiShenValid();
    for (unsigned i = 0; i < n; ++i) {
        const std::uint8_t tile = tiles[i];
        if (!IsValidMah(tile)) {
            return false;
        }
        // Wild tiles are set aside before the logic value is asked for, so they are counted in
        // wild alone.
        if (search.caiShenValid && tile == search.caiShen) {
            ++search.wild;
            continue;
        }
        const std::uint8_t value = m_logic.GetLogicValue(tile);
        if (++search.counts[value] > kMaxCopies) {
            return false;
        }
    }
    return true;
}

// Unlike Split, this goes on after a success and visits every choice. The same groups reached in
// another order are kept again: 1 1 1 1 2 3 yields triplet then sequence, and also sequence then
// triplet.
void CGameFanType::Test3N2FanEx(PiHuSearch& s, unsigned from) const {
    // Raised at every step, even on branches that later fail, and before the early return.
    s.maxGroups = std::max<std::uint32_t>(s.maxGroups, s.groupCount);
    if (s.StoreFull()) {
        return;
    }
    unsigned i = from;
    while (i < MAH_INDEX_COUNT && s.counts[i] == 0) {
        ++i;
    }
    if (i == MAH_INDEX_COUNT) {
        s.Finish();
        return;
    }
    if (s.groupCount == MAX_FAN_MAH_GROUPS) {
        return; // more tiles than five groups hold; refused hands never get here
    }

    const auto tile = static_cast<std::uint8_t>(i);
    const std::uint8_t value = GetMahValue(tile);
    const std::uint8_t count = s.counts[i];

    // Takes `self` copies of the tile, one each of the next codes when flagged, and `wilds` wild tiles.
    auto descend = [&](std::uint8_t kind,
                       std::uint8_t a,
                       std::uint8_t b,
                       std::uint8_t c,
                       std::uint8_t self,
                       bool next1,
                       bool next2,
                       unsigned wilds,
                       bool pair) {
        // Restored from this copy and not set to false, because an outer step may have taken the
        // pair.
        const bool pairBefore = s.pairTaken;
        s.counts[i] = static_cast<std::uint8_t>(s.counts[i] - self);
        if (next1) {
            --s.counts[i + 1];
        }
        if (next2) {
            --s.counts[i + 2];
        }
        s.wild -= wilds;
        s.pairTaken = pairBefore || pair;
        s.Push(kind, a, b, c);
        // Continues at i, not i + 1, as copies of the tile may be left for further groups.
        Test3N2FanEx(s, i);
        --s.groupCount;
        s.pairTaken = pairBefore;
        s.wild += wilds;
        if (next2) {
            ++s.counts[i + 2];
        }
        if (next1) {
            ++s.counts[i + 1];
        }
        s.counts[i] = static_cast<std::uint8_t>(s.counts[i] + self);
    };

    if (count >= 3) {
        descend(FAN_MAH_TRIPLET, tile, tile, tile, 3, false, false, 0, false);
    }
    // Also tried when three copies exist: it frees the third copy for a pair or a sequence. No
    // count test is needed with two wild tiles, as at least one copy is present.
    if (s.wild >= 1 && count >= 2) {
        descend(FAN_MAH_TRIPLET, tile, tile, 0, 2, false, false, 1, false);
    }
    if (s.wild >= 2) {
        descend(FAN_MAH_TRIPLET, tile, 0, 0, 1, false, false, 2, false);
    }
    if (!s.pairTaken) {
        if (count >= 2) {
            descend(FAN_MAH_PAIR, tile, tile, 0, 2, false, false, 0, true);
        }
        if (s.wild >= 1) {
            descend(FAN_MAH_PAIR, tile, 0, 0, 1, false, false, 1, true);
        }
    }
    if (StopsSequences(i)) {
        return;
    }
    // Suited codes only from here, so i + 2 stays inside the table.
    if (value <= 7) {
        const bool has1 = s.counts[i + 1] > 0;
        const bool has2 = s.counts[i + 2] > 0;
        // A wild tile fills each missing place: 4 and 6 without a 5 cost one and are pushed as 4,
        // 0, 6.
        const unsigned wilds = (has1 ? 0u : 1u) + (has2 ? 0u : 1u);
        if (wilds <= s.wild) {
            descend(FAN_MAH_SEQUENCE,
                    tile,
                    has1 ? static_cast<std::uint8_t>(tile + 1) : 0,
                    has2 ? static_cast<std::uint8_t>(tile + 2) : 0,
                    1,
                    has1,
                    has2,
                    wilds,
                    false);
        }
    }
    // The tile as the middle one: nothing real is left below it, so the lowest place must be wild.
    // 8 and 9 can form a sequence only this way, pushed as 0, 8, 9.
    if (value >= 2 && value <= 8) {
        const bool has1 = s.counts[i + 1] > 0;
        const unsigned wilds = 1u + (has1 ? 0u : 1u);
        if (wilds <= s.wild) {
            descend(FAN_MAH_SEQUENCE,
                    0,
                    tile,
                    has1 ? static_cast<std::uint8_t>(tile + 1) : 0,
                    1,
                    has1,
                    false,
                    wilds,
                    false);
        }
    }
    // The tile as the highest one, with wild tiles in both lower places; for a single 9 this is
    // the only sequence.
    if (value >= 3 && value <= 9 && s.wild >= 2) {
        descend(FAN_MAH_SEQUENCE, 0, 0, tile, 1, false, false, 2, false);
    }
}

// Only the first found rows of store and counts are valid afterwards; the others keep their old
// content. A refused hand reports found as 0.
bool CGameFanType::IsPiHu(const std::uint8_t* tiles, unsigned n,
                          FanMah (&store)[MAX_FAN_MAH_COMBOS][MAX_FAN_MAH_GROUPS],
                          std::uint32_t (&counts)[MAX_FAN_MAH_COMBOS], std::uint32_t& found) const {
    found = 0;
    PiHuSearch search;
    if (!PreparePiHu(tiles, n, search)) {
        return false;
    }
    search.store = store;
    search.storeCounts = counts;
    Test3N2FanEx(search, 0);
    found = search.found;
    return found > 0;
}

// Runs the search without a store and returns the most groups placed at once, complete split or
// not. Three equal honors and two different single ones, with no wild tile, give 1; a refused hand
// gives 0.
std::uint32_t CGameFanType::GetMaxFanCount(const std::uint8_t* tiles, unsigned n) const {
    PiHuSearch search;
    if (!PreparePiHu(tiles, n, search)) {
        return 0;
    }
    Test3N2FanEx(search, 0);
    return search.maxGroups;
}

} // namespace Game207
