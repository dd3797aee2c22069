#pragma once
// What a "fgamehis" answer changes, step by step in the order of its records: a finished game becomes a bill
// and closes its open round; an unfinished private game younger than 12 hours becomes an open round.
// Engine-free, so that the clock is the caller's.
#include <cstdint>
#include <string>
#include <vector>

#include "core/channel/ws_readers.h"

/// An unfinished game whose key is at most this many seconds in the past is still open.
inline constexpr int64_t kOpenRoundSeconds = 43199;

struct struct_game_history_step {
    enum kind_t { add_bill, close_round, open_round } kind = add_bill;
    struct_bill_data bill;    ///< add_bill
    std::string key;          ///< close_round, open_round: the round key as decimal text
    std::string table_number; ///< open_round, as decimal text
};

struct struct_game_history_plan {
    std::vector<struct_game_history_step> steps;
};

/// `known_bills` are the games already in the bill list: a finished game among them (or repeated in the
/// answer) is not added again, since the bill table keeps one row per key; its round is closed all the same.
struct_game_history_plan plan_game_history(const std::vector<struct_ws_game_record>& records,
                                           const std::vector<struct_bill_data>& known_bills, int64_t now_seconds);
