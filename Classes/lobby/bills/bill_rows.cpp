#include "lobby/bills/bill_rows.h"

#include <ctime>

namespace lobby {

const std::map<int, std::string>& bill_game_names() {
    // Only the mahjong game is named: a bill of the bull game (103) or of any other kind shows no game name.
    static const std::map<int, std::string> names{{207, "望岚麻将"}};
    return names;
}

struct_payment_data payment_record_of(const struct_bill_data& bill, int index,
                                      const std::map<int, std::string>& names) {
    struct_payment_data record;
    record.index = index;
    record.game_time = bill.gametime;
    const std::pair<const std::string*, int> seats[] = {
        {&bill.nick0, bill.score0}, {&bill.nick1, bill.score1}, {&bill.nick2, bill.score2}, {&bill.nick3, bill.score3}};
    for (const auto& [nick, score] : seats) {
        if (nick->empty()) continue;
        record.nicknames.push_back(*nick);
        record.scores.push_back(score);
    }
    auto name = names.find(bill.kindid);
    if (name != names.end()) record.game_name = name->second;
    return record;
}

std::string bill_time_text(int seconds_since_1970) {
    std::time_t t = seconds_since_1970;
    std::tm local{};
    localtime_r(&t, &local);
    char text[48];
    std::snprintf(text,
                  sizeof text,
                  "%d-%02d-%02d %d:%02d:%02d",
                  local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec);
    return text;
}

std::string bill_score_text(const std::string& nickname, int score) { return nickname + ":" + std::to_string(score); }

int struct_bill_build::arrive(int rows, int bills) {
    const int planned = building() ? end : rows;
    if (bills <= planned) return 0;
    const int grow = rows > 0 ? bills - planned : 0;
    if (!building()) next = rows;
    end = bills;
    return grow;
}

std::vector<struct_bill_build::struct_row> struct_bill_build::take_batch() {
    std::vector<struct_row> batch;
    if (!building()) return batch;
    for (int i = next; i < next + kRowsPerFrame && i < end; ++i) batch.push_back({i, end - i - 1});
    if (next + kRowsPerFrame < end) {
        next += kRowsPerFrame;
    } else {
        next = end - 1;
        end = 0;
    }
    return batch;
}

} // namespace lobby
