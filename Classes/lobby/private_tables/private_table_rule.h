#pragma once
// The rule text of a private mahjong table: {"js":<games>,"pwd":1}, stored per game kind in the local database
// and sent with the request that opens the table.
#include <string>

namespace lobby {

inline constexpr int kSeriesShort = 4;
inline constexpr int kSeriesLong = 8;

/// What a stored rule text asks of the rules panel's two boxes.
enum class stored_rule {
    keep,       ///< empty, or a number of games the panel does not offer: the boxes stay as they are
    unreadable, ///< not a JSON object: the boxes stay, and the text is logged
    short_series,
    long_series,
};

stored_rule read_stored_rule(const std::string& text);

/// The compact rule text for that number of games.
std::string rule_text(int games);

/// The diamonds a new table costs: 2 for the short series, 3 for the long one, 0 without a choice.
int table_cost_diamonds(bool short_series, bool long_series);

} // namespace lobby
