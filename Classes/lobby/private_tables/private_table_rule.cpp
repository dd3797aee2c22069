#include "lobby/private_tables/private_table_rule.h"

#include "core/data/json_reader.h"

namespace lobby {

stored_rule read_stored_rule(const std::string& text) {
    if (text.empty()) return stored_rule::keep;
    rapidjson::Document doc;
    // A text that is JSON but no object (a number, a list) has no members to read: as unreadable as garbage.
    if (!parse_json(text, doc) || !doc.IsObject()) return stored_rule::unreadable;
    if (!doc.HasMember("js")) return stored_rule::short_series;
    const rapidjson::Value& games = doc["js"];
    if (!games.IsInt()) return stored_rule::keep;
    switch (games.GetInt()) {
        case kSeriesShort:
            return stored_rule::short_series;
        case kSeriesLong:
            return stored_rule::long_series;
        default:
            return stored_rule::keep;
    }
}

std::string rule_text(int games) { return "{\"js\":" + std::to_string(games) + ",\"pwd\":1}"; }

int table_cost_diamonds(bool short_series, bool long_series) {
    if (short_series) return 2;
    return long_series ? 3 : 0;
}

} // namespace lobby
