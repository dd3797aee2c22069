#pragma once
// What each chair did over the hands of a private table's series, as the totals panel tells it: wins
// self-drawn and on a discard, discards it fed to a winner, kongs laid, and the score of every hand.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Game207/rules/combo_mahjong.h"
#include "Game207/rules/game_data.h"
#include "Game207/rules/table_records.h"

namespace Game207 {

/// A hand without a winner: a draw flag is set or no chair has a positive chong (the table's draw image
/// shows on the same rule).
bool is_drawn_hand(const CMD_S_GameEnd& end);

struct ChairTally {
    int self_drawn = 0;
    int won_on_discard = 0;
    int fed = 0; ///< hands lost with the lose-three flag: its discard made the win
    int exposed_kongs = 0;
    int concealed_kongs = 0;
    std::vector<std::int64_t> hand_scores;
};

class SeriesTally {
public:
    /// Adds one hand's result; `melds` and `meld_counts` are each chair's melds at the hand's end.
    void add_hand(const CMD_S_GameEnd& end, const tagComboMahjong (&melds)[GAME_PLAYER][MAX_COMBO_COUNT],
                  const std::uint8_t (&meld_counts)[GAME_PLAYER]);
    void clear() { *this = SeriesTally{}; }

    int hands() const { return hands_; }
    const ChairTally& chair(int chair) const { return chairs_[static_cast<std::size_t>(chair)]; }

    /// "自摸1次  接炮0次  点炮2次  明杠1次  暗杠0次" of a chair.
    std::string counts_text(int chair) const;
    /// "每局: +6  -2  +0" of a chair; the most recent hands when there are more than fit (16).
    std::string scores_text(int chair) const;

private:
    int hands_ = 0;
    std::array<ChairTally, GAME_PLAYER> chairs_{};
};

} // namespace Game207
