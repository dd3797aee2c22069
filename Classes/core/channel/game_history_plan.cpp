#include "core/channel/game_history_plan.h"

#include <set>

struct_game_history_plan plan_game_history(const std::vector<struct_ws_game_record>& records,
                                           const std::vector<struct_bill_data>& known_bills, int64_t now_seconds) {
    using step = struct_game_history_step;
    std::set<int> keys;
    for (const struct_bill_data& bill : known_bills) keys.insert(bill.gametime);
    struct_game_history_plan plan;
    for (const struct_ws_game_record& record : records) {
        std::string key = std::to_string(record.key);
        if (record.finished) {
            if (keys.insert(record.key).second) plan.steps.push_back({.kind = step::add_bill, .bill = record.bill});
            plan.steps.push_back({.kind = step::close_round, .key = std::move(key)});
        } else if (now_seconds - int64_t{record.key} <= kOpenRoundSeconds) {
            plan.steps.push_back(
                {.kind = step::open_round, .key = std::move(key), .table_number = std::to_string(record.table_number)});
        }
    }
    return plan;
}
