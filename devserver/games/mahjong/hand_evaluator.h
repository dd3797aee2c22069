#pragma once
// What the table asks of the rules library about one chair's tiles: whether a hand wins and with which fans,
// which claims a discard allows, and the ready-hand hints of a hand that is to discard.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/game_fan_type.h"
#include "Game207/rules/game_logic.h"
#include "Game207/rules/table_records.h"

namespace devserver::games::mahjong {

struct ChairTiles {
    std::vector<std::uint8_t> concealed;
    std::vector<Game207::tagComboMahjong> melds;
    std::vector<std::uint8_t> flowers;
};

/// Copies of each tile code that a chair cannot see: 4 less what it holds and what lies face up.
using UnseenCounts = std::array<std::uint8_t, Game207::MAH_INDEX_COUNT>;

class HandEvaluator {
public:
    /// `wild` is the wild tile, 0xFF for none.
    explicit HandEvaluator(std::uint8_t wild = Game207::INVALID_MAH);
    HandEvaluator(const HandEvaluator&) = delete;
    HandEvaluator& operator=(const HandEvaluator&) = delete;

    std::uint8_t wild() const { return logic_.GetCaiShen(); }

    /// The fan mask of the chair's concealed tiles with `extra` added (0xFF: none), 0 when they do not win.
    std::uint64_t win_mask(const ChairTiles& chair, std::uint8_t extra, int seat) const;
    /// Chong of a winning mask: one for the win itself plus the fan table's chong.
    std::int32_t chong_of(std::uint64_t mask) const;

    /// Claims on `tile` discarded by another chair: pung, exposed kong (only with a replacement left in the wall),
    /// win, and the chow shapes when `may_chow`.
    std::uint32_t claim_mask(const ChairTiles& chair, std::uint8_t tile, int seat, bool may_chow, bool wall_left) const;
    /// Concealed kong tiles (four held) and added kong tiles (a pung meld with its fourth held).
    std::vector<std::uint8_t> concealed_kongs(const ChairTiles& chair) const;
    std::vector<std::uint8_t> added_kongs(const ChairTiles& chair) const;

    /// Hints for a hand that must discard: every distinct tile whose discard leaves a ready hand, with the
    /// winning tiles left unseen and the largest and average chong of those wins.
    Game207::tagJiaoInfo ready_hints(const ChairTiles& chair, int seat, const UnseenCounts& unseen) const;
    /// The winning tiles of a hand that waits (3k+1 concealed tiles).
    std::vector<std::uint8_t> waits(const ChairTiles& chair, int seat) const;

private:
    // A tile that could take a place in some decomposition of hand + tile: a held copy, a suited neighbour within
    // two, or a wild tile to pair with. Others can never complete the hand.
    bool could_complete(std::span<const std::uint8_t> hand, std::uint8_t tile) const;

    Game207::Gamelogic logic_;
    Game207::CGameFanType fans_;
};

} // namespace devserver::games::mahjong
