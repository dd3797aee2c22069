/*
 * Judges one chair's tiles by combining the rules library's fan lookup with its own tile counting.
 * win_mask is the centre: claim_mask, waits and ready_hints try a tile by adding it to the
 * concealed hand and asking for a non-zero mask, and chong_of turns such a mask into a score. The
 * length of the concealed hand steers everything: 3k+1 tiles wait for one more, 3k+2 tiles are
 * complete or must discard, and other lengths give empty results. The methods work on copies and
 * leave the chair unchanged; the state they share is the wild tile, set once at construction.
 */
#include "devserver/games/mahjong/hand_evaluator.h"

#include <algorithm>

#include "Game207/rules/fan_table.h"
#include "Game207/rules/operation_mask.h"

namespace devserver::games::mahjong {
namespace {

std::uint16_t count_of(std::span<const std::uint8_t> tiles, std::uint8_t tile) {
    return static_cast<std::uint16_t>(std::count(tiles.begin(), tiles.end(), tile));
}

} // namespace

// The class declares logic_ before fans_, so logic_ is already built when fans_ takes it. Swapping
// the two members would hand fans_ an object that does not exist yet.
HandEvaluator::HandEvaluator(std::uint8_t wild) : fans_(logic_) { logic_.SetCaiShen(wild); }

std::uint64_t HandEvaluator::win_mask(const ChairTiles& chair, std::uint8_t extra, int seat) const {
    std::vector<std::uint8_t> hand = chair.concealed;
    if (extra != Game207::INVALID_MAH) {
        hand.push_back(extra);
    }
    // A winning shape is sets of three plus a pair. 13 concealed tiles and one extra make 14, and
    // 14 % 3 is 2; after one meld it is 10 + 1 = 11, again 2. A 13-tile hand without an extra tile
    // gives 1 and cannot win.
    if (hand.size() % 3 != 2) {
        return 0;
    }
    // Sorted, so that the suit fans, which look at the first tile, read every hand alike.
    std::sort(hand.begin(), hand.end());
    // The suit fans read every tile of the hand; a kong counts three so that the length stays 2 mod 3.
    std::vector<std::uint8_t> all = hand;
    for (const auto& meld : chair.melds) {
        // Takes the first three tiles of each meld, chow, pung or kong: 11 concealed tiles and one
        // kong give 14 here, not 15.
        all.insert(all.end(), meld.cbMahs, meld.cbMahs + 3);
    }
    // Two lists go in: all holds the concealed tiles with three from each meld, hand just the
    // concealed ones with the extra tile. The melds are passed as well, with their real types, so
    // that a kong can still be told from a pung.
    const std::uint64_t mask = fans_.GetFanType(all.data(),
                                                static_cast<unsigned>(all.size()),
                                                hand.data(),
                                                static_cast<unsigned>(hand.size()),
                                                chair.melds.data(),
                                                static_cast<unsigned>(chair.melds.size()),
                                                chair.flowers.data(),
                                                static_cast<unsigned>(chair.flowers.size()),
                                                0,
                                                seat);
    return mask;
}

// The call demands somewhere to write largest, but the value is not used here. A fan number of 5
// gives 6 chong, and a win whose fans add nothing still counts 1.
std::int32_t HandEvaluator::chong_of(std::uint64_t mask) const {
    std::uint16_t largest = 0;
    return 1 + static_cast<std::int32_t>(fans_.GetFanNum(mask, largest));
}

// A cheap filter run before win_mask, which copies, sorts and evaluates a whole hand. It may let
// through tiles that do not win, since win_mask decides afterwards, but it must not reject one
// that does, or waits and hints would lose it.
bool HandEvaluator::could_complete(std::span<const std::uint8_t> hand, std::uint8_t tile) const {
    const std::uint8_t value = logic_.GetLogicValue(tile);
    for (const std::uint8_t held : hand) {
        const std::uint8_t held_value = logic_.GetLogicValue(held);
        // One wild tile in the hand lets every candidate through, because it can pair with
        // anything.
        if (held_value == 0 || held_value == value || value == 0) {
            return true; // a wild tile, or a copy
        }
        // Honours have no neighbours, so they pass only as copies. For a suited tile a gap of two
        // still matters: a held 3 and a drawn 5 can share 3-4-5, while a held 3 and a drawn 6
        // share no run.
        if (Game207::IsSuitedMah(value) && Game207::GetMahSuit(held_value) == Game207::GetMahSuit(value)) {
            const int distance = static_cast<int>(held_value) - static_cast<int>(value);
            if (distance >= -2 && distance <= 2) {
                return true;
            }
        }
    }
    return false;
}

// Builds the set of claims as independent bits, so one discard can offer a win, a pung and several
// chows together. The caller must exclude the discarder and decide who may chow; who gets the tile
// when chairs compete is not settled here.
std::uint32_t HandEvaluator::claim_mask(const ChairTiles& chair, std::uint8_t tile, int seat, bool may_chow,
                                        bool wall_left) const {
    std::uint32_t mask = 0;
    const std::span<const std::uint8_t> hand(chair.concealed);
    // Tested before the early return below, so a discarded wild tile can still complete a hand
    // although it cannot be melded.
    if (win_mask(chair, tile, seat) != 0) {
        mask |= Game207::ACTION_HU;
    }
    // The wild tile is never melded: it stands for any tile only inside a concealed hand.
    if (tile == wild() || !Game207::IsValidMah(tile) || Game207::IsFlowerMah(tile)) {
        // The mask holds at most the win bit at this point.
        return mask;
    }
    const auto copies = count_of(hand, tile);
    // Four melds are all a hand has room for: with the pair they make the full shape.
    if (copies >= 2 && chair.melds.size() < 4) {
        mask |= Game207::ACTION_PENG;
    }
    // Three held copies also satisfy the pung test above, so both bits are set and the player
    // chooses. A kong draws a replacement tile, hence the need for a tile left in the wall.
    if (copies >= 3 && wall_left && chair.melds.size() < 4) {
        mask |= Game207::ACTION_MING_GANG;
    }
    if (may_chow && Game207::IsSuitedMah(tile) && chair.melds.size() < 4) {
        const int value = Game207::GetMahValue(tile);
        // Tells whether the neighbour at this distance is in hand and may be used. The range test
        // comes before the tile code is formed: from a 9, a delta of 1 would leave the suit and
        // name some unrelated tile. Wild tiles do not fill a gap in a chow.
        const auto has = [&](int delta) {
            const int v = value + delta;
            if (v < 1 || v > 9) {
                return false;
            }
            const auto other = static_cast<std::uint8_t>(tile + delta);
            return other != wild() && count_of(hand, other) > 0;
        };
        // The name says where the claimed tile sits in the run. For a claimed 5, left needs 6 and
        // 7, center needs 4 and 6, right needs 3 and 4. A hand with 3, 4, 6 and 7 gets all three
        // bits.
        if (has(1) && has(2)) {
            mask |= Game207::ACTION_CHI_LEFT;
        }
        if (has(-1) && has(1)) {
            mask |= Game207::ACTION_CHI_CENTER;
        }
        if (has(-2) && has(-1)) {
            mask |= Game207::ACTION_CHI_RIGHT;
        }
    }
    return mask;
}

// The loop meets each of the four copies in turn, so the search in tiles keeps the kong from being
// listed four times. Four wild tiles are not a kong.
std::vector<std::uint8_t> HandEvaluator::concealed_kongs(const ChairTiles& chair) const {
    std::vector<std::uint8_t> tiles;
    for (const std::uint8_t tile : chair.concealed) {
        if (tile != wild() && count_of(chair.concealed, tile) == 4 &&
            std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// The first tile of a pung names its kind. Melds that are already kongs have another combo type
// and are passed over.
std::vector<std::uint8_t> HandEvaluator::added_kongs(const ChairTiles& chair) const {
    std::vector<std::uint8_t> tiles;
    for (const auto& meld : chair.melds) {
        const std::uint8_t tile = meld.cbMahs[0];
        if (meld.dwComboType == Game207::COMBO_PENG && count_of(chair.concealed, tile) > 0) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// Tries every tile of g_pTingMahs as the missing one, so the result follows the order of that
// table. It lists a tile even when no copy of it can still be drawn; ready_hints is the method
// that counts those.
std::vector<std::uint8_t> HandEvaluator::waits(const ChairTiles& chair, int seat) const {
    std::vector<std::uint8_t> result;
    if (chair.concealed.size() % 3 != 1) {
        return result;
    }
    for (const std::uint8_t tile : Game207::g_pTingMahs) {
        if (could_complete(chair.concealed, tile) && win_mask(chair, tile, seat) != 0) {
            result.push_back(tile);
        }
    }
    return result;
}

Game207::tagJiaoInfo HandEvaluator::ready_hints(const ChairTiles& chair, int seat, const UnseenCounts& unseen) const {
    Game207::tagJiaoInfo info{};
    // Having to discard means 3k+2 tiles; a hand of any other length gets an empty record with
    // cbCount 0.
    if (chair.concealed.size() % 3 != 2) {
        return info;
    }
    std::vector<std::uint8_t> candidates = chair.concealed;
    std::sort(candidates.begin(), candidates.end());
    // unique drops adjacent duplicates only, which is why the sort comes first. Discarding either
    // copy of a pair leaves the same hand, so each kind is tried once.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const std::uint8_t candidate : candidates) {
        // The arrays in the record have MAX_JIAO_COUNT places. Candidates run in ascending code
        // order, so when the record fills up it is the highest codes that are left out.
        if (info.cbCount >= Game207::MAX_JIAO_COUNT) {
            break;
        }
        ChairTiles rest = chair;
        // Removes a single copy. The search cannot miss, since the candidate comes from the same
        // concealed tiles.
        rest.concealed.erase(std::find(rest.concealed.begin(), rest.concealed.end(), candidate));
        int left = 0;
        int wins = 0;
        int largest = 0;
        int sum = 0;
        for (const std::uint8_t tile : Game207::g_pTingMahs) {
            if (!could_complete(rest.concealed, tile)) {
                continue;
            }
            const std::uint64_t mask = win_mask(rest, tile, seat);
            if (mask == 0) {
                continue;
            }
            const int chong = chong_of(mask);
            // A winning tile with no unseen copy adds 0 here but still counts as a win, so a
            // discard can be listed with nothing left to draw.
            left += unseen[tile];
            ++wins;
            largest = std::max(largest, chong);
            sum += chong;
        }
        if (wins == 0) {
            continue;
        }
        // The slot is taken only after at least one win was found. The four arrays run in parallel
        // under this index.
        const std::uint8_t i = info.cbCount++;
        info.cbMahs[i] = candidate;
        info.cbLeftCount[i] = static_cast<std::uint8_t>(std::min(left, 255));
        info.cbMaxFan[i] = static_cast<std::uint8_t>(std::min(largest, 255));
        // Integer division rounds down: wins of 2, 3 and 3 chong sum to 8 and average 2. The test
        // on wins above keeps the divisor from being zero.
        info.cbAvgFan[i] = static_cast<std::uint8_t>(std::min(sum / wins, 255));
    }
    return info;
}

} // namespace devserver::games::mahjong
