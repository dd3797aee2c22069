/*
 * Picks a move for a chair that no person is playing, from a snapshot of its offer, tiles, hints
 * and unseen counts. choose_bot_move splits on whether the offer allows a discard: the own turn
 * tries a win, then a kong, then a discard, while a claim tries a win, then kong, pung and chow,
 * and otherwise passes. Candidate moves are tested on copies of the tiles through the evaluator,
 * and nothing is kept between calls. The result is an encoded client message, so the table still
 * has to accept it.
 */
#include "devserver/games/mahjong/mahjong_bot.h"

#include <algorithm>
#include <tuple>

#include "Game207/rules/operation_mask.h"

namespace devserver::games::mahjong {
namespace {

using namespace Game207;

// A mask of 0 is a pass; the tile is sent along even then, because the table compares it with the
// discard.
BotMove answer(std::uint32_t mask, std::uint8_t tile) { return {sub::answer, answer_payload({mask, tile})}; }

int copies(const std::vector<std::uint8_t>& tiles, std::uint8_t tile) {
    return static_cast<int>(std::count(tiles.begin(), tiles.end(), tile));
}

// The seat here is the chair's wind number, counted from MAH_DONG as 0, not its place at the
// table. With seat 2 the scoring wind is MAH_DONG + 2.
bool scoring_honour(std::uint8_t tile, int seat) {
    return IsDragonMah(tile) || tile == static_cast<std::uint8_t>(MAH_DONG + seat);
}

// Counts kinds held at least twice, so a triplet or four of a kind adds one, like a plain pair.
int pairs_held(const std::vector<std::uint8_t>& tiles) {
    int pairs = 0;
    for (const std::uint8_t tile : g_pTingMahs) {
        pairs += copies(tiles, tile) >= 2 ? 1 : 0;
    }
    return pairs;
}

// Whether the hand after a kong of `tile` of the given kind still waits, when it waited before.
bool kong_keeps_ready(const BotView& view, const HandEvaluator& evaluator, std::uint32_t kind, std::uint8_t tile) {
    // No hints means that no discard would leave the hand ready, so a kong has no wait to destroy.
    if (view.hints.cbCount == 0) {
        return true;
    }
    ChairTiles after = view.tiles;
    // A concealed kong takes four tiles and an added one takes one: 14 - 4 = 10 and 11 - 1 = 10,
    // both of the 3k+1 length that waits needs.
    const int remove = kind == ACTION_AN_GANG ? 4 : 1;
    for (int i = 0; i < remove; ++i) {
        const auto it = std::find(after.concealed.begin(), after.concealed.end(), tile);
        if (it != after.concealed.end()) {
            after.concealed.erase(it);
        }
    }
    tagComboMahjong meld{};
    meld.dwComboType = kind == ACTION_AN_GANG ? COMBO_AN_GANG : COMBO_BU_GANG;
    meld.cbMahCount = 4;
    std::fill(std::begin(meld.cbMahs), std::end(meld.cbMahs), tile);
    after.melds.push_back(meld);
    // Asks whether the hand waits before the replacement tile is drawn, so the answer does not
    // depend on luck.
    return !evaluator.waits(after, view.seat).empty();
}

// A win is taken before anything else, even in passive play. Passive play then skips kongs and
// goes straight to the discard.
BotMove own_turn(const BotView& view, const HandEvaluator& evaluator, bool passive) {
    const Offer& offer = view.offer;
    if ((offer.mask & ACTION_HU) != 0) {
        return answer(ACTION_HU, view.offered_tile);
    }
    if (!passive && (offer.mask & (ACTION_AN_GANG | ACTION_BU_GANG)) != 0) {
        for (const std::uint8_t tile : offer.kong_tiles) {
            // kong_tiles mixes both sorts of kong, so the sort is worked out again from the hand:
            // four concealed copies mean a concealed kong, fewer mean the fourth tile for an
            // existing pung.
            const std::uint32_t kind = copies(view.tiles.concealed, tile) == 4 ? ACTION_AN_GANG : ACTION_BU_GANG;
            if ((offer.mask & kind) != 0 && kong_keeps_ready(view, evaluator, kind, tile)) {
                return answer(kind, tile);
            }
        }
    }
    return {sub::play, play_payload(choose_discard(view, evaluator))};
}

// Goes from the strongest claim to the weakest and returns at the first that suits. Someone on
// auto-play gets no further than the win test.
BotMove claim(const BotView& view, const HandEvaluator& evaluator, bool passive) {
    const std::uint32_t mask = view.offer.mask;
    const std::uint8_t tile = view.offered_tile;
    if ((mask & ACTION_HU) != 0) {
        return answer(ACTION_HU, tile);
    }
    if (passive) {
        return answer(0, tile);
    }
    // A hand that already waits gives up neither its shape nor its wait for a kong or a pung. The
    // chow loop below does not look at this flag; it judges each chow by the hand that would
    // result.
    const bool ready = !evaluator.waits(view.tiles, view.seat).empty();
    if ((mask & ACTION_MING_GANG) != 0 && !ready) {
        return answer(ACTION_MING_GANG, tile);
    }
    // A pung opens the hand, so it must pay: either the tile scores as an honour, or there are
    // three pairs or more. The pair that the pung would use up is one of those counted.
    if ((mask & ACTION_PENG) != 0 && !ready &&
        (scoring_honour(tile, view.seat) || pairs_held(view.tiles.concealed) >= 3)) {
        return answer(ACTION_PENG, tile);
    }
    // The first shape that leaves a ready hand is taken, without comparing it with the later ones.
    for (const std::uint32_t shape : {ACTION_CHI_LEFT, ACTION_CHI_CENTER, ACTION_CHI_RIGHT}) {
        if ((mask & shape) == 0) {
            continue;
        }
        // Yields the two tiles that come from the hand, relative to the claimed one: left gives 1
        // and 2, center -1 and 1, right -2 and -1.
        const int low = shape == ACTION_CHI_LEFT ? 1 : shape == ACTION_CHI_CENTER ? -1 : -2;
        ChairTiles after = view.tiles;
        for (const int delta : {low, low == -1 ? 1 : low + 1}) {
            const auto other = static_cast<std::uint8_t>(tile + delta);
            // Erasing needs a tile that is really there. The offer guarantees it, because
            // claim_mask sets a chow bit only when both neighbours are held.
            after.concealed.erase(std::find(after.concealed.begin(), after.concealed.end(), other));
        }
        tagComboMahjong meld{};
        meld.dwComboType = GetComboOfAction(shape);
        meld.cbMahCount = 3;
        // Here the offset is that of the first tile of the whole run, claimed tile included, so
        // left starts at 0 where low was 1. A center chow of a 5 becomes 4, 5, 6.
        const int lowest = shape == ACTION_CHI_LEFT ? 0 : shape == ACTION_CHI_CENTER ? -1 : -2;
        for (int k = 0; k < 3; ++k) {
            meld.cbMahs[k] = static_cast<std::uint8_t>(tile + lowest + k);
        }
        meld.cbMahs[3] = INVALID_MAH;
        after.melds.push_back(meld);
        // Two tiles have left the concealed hand, 13 - 2 = 11, which is the 3k+2 length that
        // ready_hints expects. The chow is worth taking if some discard then leaves the hand
        // waiting.
        if (evaluator.ready_hints(after, view.seat, view.unseen).cbCount > 0) {
            return answer(shape, tile);
        }
    }
    return answer(0, tile);
}

} // namespace

// Works in two stages: the best hint if there is one, otherwise a keep value for each tile in
// hand. The hints must belong to the present hand.
std::uint8_t choose_discard(const BotView& view, const HandEvaluator& evaluator) {
    const auto& hand = view.tiles.concealed;
    const std::uint8_t wild = evaluator.wild();
    // A discard that leaves a ready hand: most winning tiles left, then the larger chong.
    int best = -1;
    for (int i = 0; i < view.hints.cbCount; ++i) {
        // Skips hints that would throw the wild tile, and those for a tile that is not in the
        // hand.
        if (view.hints.cbMahs[i] == wild || copies(hand, view.hints.cbMahs[i]) == 0) {
            continue;
        }
        // The test for best below 0 comes first so that the arrays are not read at index -1. 6
        // tiles left with 2 chong beats 4 left with 8; a full tie keeps the earlier hint.
        if (best < 0 || std::tie(view.hints.cbLeftCount[i], view.hints.cbMaxFan[i]) >
                            std::tie(view.hints.cbLeftCount[best], view.hints.cbMaxFan[best])) {
            best = i;
        }
    }
    if (best >= 0) {
        return view.hints.cbMahs[best];
    }
    // Otherwise the tile worth least to keep; ties go to honours that score nothing, then terminals, then the
    // lowest code.
    std::tuple<int, int, int> lowest{1 << 30, 0, 0};
    // This start value survives only when the loop finds nothing but wild tiles, and then a wild
    // tile is thrown. An empty hand gives INVALID_MAH.
    std::uint8_t choice = hand.empty() ? INVALID_MAH : hand.front();
    for (const std::uint8_t tile : hand) {
        if (tile == wild) {
            continue;
        }
        // The tile counts itself, so 3 is the least. A pair scores 6; a lone 5 with a 4 and a 7 in
        // hand scores 3 + 2 + 1 = 6 as well, since direct neighbours add 2 and tiles two away add
        // 1.
        int keep = 3 * copies(hand, tile);
        if (IsSuitedMah(tile)) {
            const int value = GetMahValue(tile);
            for (const int delta : {-2, -1, 1, 2}) {
                // Keeps the neighbour within the suit: a 1 has none below it and a 9 none above.
                if (value + delta >= 1 && value + delta <= 9) {
                    const int near = copies(hand, static_cast<std::uint8_t>(tile + delta)) > 0 ? 1 : 0;
                    keep += near * ((delta == 1 || delta == -1) ? 2 : 1);
                }
            }
        }
        if (scoring_honour(tile, view.seat)) {
            keep += 1;
        }
        const int rank = IsHonorMah(tile) && !scoring_honour(tile, view.seat) ? 0 : IsTerminalMah(tile) ? 1 : 2;
        // Tuples compare from left to right, so rank matters only between equal keep values. Of
        // three lone tiles with keep 3, a wind that does not score goes first, then a 1, then a 5.
        const std::tuple<int, int, int> key{keep, rank, tile};
        if (key < lowest) {
            lowest = key;
            choice = tile;
        }
    }
    return choice;
}

BotMove choose_bot_move(const BotView& view, const HandEvaluator& evaluator, bool passive) {
    if (view.offer.may_discard) {
        return own_turn(view, evaluator, passive);
    }
    return claim(view, evaluator, passive);
}

} // namespace devserver::games::mahjong
