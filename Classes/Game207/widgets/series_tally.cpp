/*
 * Adds up finished hands per chair and turns the totals into two lines of text. add_hand takes
 * wins from the fan mask, fed discards from score and flag, and kongs from the melds; counts_text
 * and scores_text read what it stored. is_drawn_hand stands apart: add_hand does not ask it, so a
 * drawn hand also raises the hand count and stores its scores.
 */
#include "Game207/widgets/series_tally.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace Game207 {

namespace {
constexpr std::uint64_t kFanSelfDrawn = 2;
constexpr std::size_t kShownHandScores = 16;
} // namespace

bool is_drawn_hand(const CMD_S_GameEnd& end) {
    // Either flag settles it; without one, a single positive entry in nChong is enough to make the
    // hand a won one.
    if (end.cbLiuJu[0] != 0 || end.cbLiuJu[1] != 0) return true;
    return std::none_of(std::begin(end.nChong), std::end(end.nChong), [](std::int32_t chong) { return chong > 0; });
}

void SeriesTally::add_hand(const CMD_S_GameEnd& end, const tagComboMahjong (&melds)[GAME_PLAYER][MAX_COMBO_COUNT],
                           const std::uint8_t (&meld_counts)[GAME_PLAYER]) {
    ++hands_;
    for (std::size_t chair = 0; chair < chairs_.size(); ++chair) {
        ChairTally& tally = chairs_[chair];
        const std::uint64_t mask = end.llFanMask[chair];
        // A zero mask counts as no win. Otherwise bit 2 splits the wins: mask 6 adds to
        // self_drawn, mask 4 to won_on_discard.
        if (mask != 0 && (mask & kFanSelfDrawn) != 0) ++tally.self_drawn;
        if (mask != 0 && (mask & kFanSelfDrawn) == 0) ++tally.won_on_discard;
        // Both conditions are needed: a chair at -8 with a clear flag lost points but is not
        // counted as having fed the winner.
        if (end.llScore[chair] < 0 && end.cbLoseFlag[chair] != 0) ++tally.fed;
        // The cap keeps the loop inside the chair's row of MAX_COMBO_COUNT melds.
        const int count = std::min<int>(meld_counts[chair], MAX_COMBO_COUNT);
        for (int m = 0; m < count; ++m) {
            const std::uint32_t type = melds[chair][m].dwComboType;
            if (type == COMBO_AN_GANG) ++tally.concealed_kongs;
            if (type == COMBO_MING_GANG || type == COMBO_BU_GANG) ++tally.exposed_kongs;
        }
        tally.hand_scores.push_back(end.llScore[chair]);
    }
}

std::string SeriesTally::counts_text(int chair) const {
    if (chair < 0 || chair >= static_cast<int>(chairs_.size())) return {};
    const ChairTally& t = chairs_[static_cast<std::size_t>(chair)];
    char text[160];
    std::snprintf(text,
                  sizeof text,
                  "自摸%d次  接炮%d次  点炮%d次  明杠%d次  暗杠%d次",
                  t.self_drawn,
                  t.won_on_discard,
                  t.fed,
                  t.exposed_kongs,
                  t.concealed_kongs);
    return text;
}

std::string SeriesTally::scores_text(int chair) const {
    if (chair < 0 || chair >= static_cast<int>(chairs_.size())) return {};
    const auto& scores = chairs_[static_cast<std::size_t>(chair)].hand_scores;
    std::string text = "每局:";
    // With 20 scores this starts at index 4 and shows the last 16. Comparing first keeps the
    // unsigned subtraction from wrapping on a short list.
    const std::size_t first = scores.size() > kShownHandScores ? scores.size() - kShownHandScores : 0;
    for (std::size_t i = first; i < scores.size(); ++i) {
        char one[32];
        // Negative numbers print their own minus sign, so only zero and above need the plus in the
        // format.
        std::snprintf(one, sizeof one, scores[i] >= 0 ? "  +%" PRId64 : "  %" PRId64, scores[i]);
        text += one;
    }
    return text;
}

} // namespace Game207
