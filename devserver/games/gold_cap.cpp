/*
 * Caps the other chairs' losses first, because what the hub collects decides what it can pay, then
 * shares out any shortfall and derives the hub's score from the totals, ignoring the one passed
 * in.
 */
#include "devserver/games/gold_cap.h"

#include <algorithm>

namespace devserver::games {

std::array<std::int64_t, 4> cap_at_gold(const std::array<std::int64_t, 4>& scores, int hub, const ChairGold& gold) {
    __extension__ using Wide = __int128;
    std::array<std::int64_t, 4> capped = scores;
    if (hub < 0 || hub >= 4) {
        return capped;
    }
    const auto b = static_cast<std::size_t>(hub);
    const auto held = [&gold](std::size_t chair) { return std::max<std::int64_t>(0, gold[chair].value_or(0)); };
    Wide collected = 0;
    Wide owed = 0;
    for (std::size_t chair = 0; chair < 4; ++chair) {
        if (chair == b) {
            continue;
        }
        if (capped[chair] < 0 && gold[chair]) {
            capped[chair] = std::max(capped[chair], -held(chair));
        }
        if (capped[chair] < 0) {
            collected -= capped[chair];
        } else {
            owed += capped[chair];
        }
    }
    // A hub with no gold figure counts as able to pay everything owed.
    const Wide available = gold[b] ? Wide{held(b)} + collected : owed;
    Wide paid = 0;
    if (owed > available) {
        std::array<std::size_t, 3> winners{};
        std::size_t count = 0;
        for (std::size_t step = 1; step < 4; ++step) {
            const std::size_t chair = (b + step) % 4;
            if (capped[chair] > 0) {
                // Hub 0 holds 10, chair 3 loses 3, chairs 1 and 2 win 7 each: 13 available for 14
                // owed gives 7 * 13 / 14 = 6 each.
                capped[chair] = static_cast<std::int64_t>(Wide{capped[chair]} * available / owed);
                paid += capped[chair];
                winners[count++] = chair;
            }
        }
        // Rounding down leaves fewer units than winners, so one pass is enough; above, chair 1
        // gets the spare unit and the hub ends at 3 - 13 = -10.
        for (std::size_t i = 0; i < count && paid < available; ++i, ++paid) {
            ++capped[winners[i]];
        }
    } else {
        paid = owed;
    }
    capped[b] = static_cast<std::int64_t>(collected - paid);
    return capped;
}

} // namespace devserver::games
