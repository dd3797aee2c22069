/*
 * Compares a list of pieces with the fixed set its game deals from, whatever the order.
 */
#include "devserver/games/whole_set.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "Game103/rules/game_logic.h"
#include "Game207/rules/mah_tile.h"

namespace devserver::games {
namespace {

bool same_pieces(std::span<const std::uint8_t> pieces, std::span<const std::uint8_t> set) {
    if (pieces.size() != set.size()) {
        return false;
    }
    // Sorting copies leaves the caller's deal in its order, and the comparison counts repeats: 1,
    // 1, 2 does not pass for 1, 2, 2.
    std::vector<std::uint8_t> sorted(pieces.begin(), pieces.end());
    std::vector<std::uint8_t> whole(set.begin(), set.end());
    std::sort(sorted.begin(), sorted.end());
    std::sort(whole.begin(), whole.end());
    return sorted == whole;
}

} // namespace

bool is_whole_tile_set(std::span<const std::uint8_t> tiles) { return same_pieces(tiles, Game207::g_pAllMahs); }

bool is_whole_deck(std::span<const std::uint8_t> cards) {
    return same_pieces(cards, Game103::CGameLogic::m_bCardListData);
}

} // namespace devserver::games
