#pragma once
// What the bills page shows of each finished game, and how its rows are built: a few per frame, newest on top,
// numbered from 1 for the newest.
#include <map>
#include <string>
#include <vector>

#include "core/data/bill_data.h"

struct struct_payment_data {
    int index = -1; ///< the row's number minus 1
    std::string game_name;
    int game_time = 0;
    std::vector<std::string> nicknames;
    std::vector<int> scores; ///< parallel to nicknames
};

namespace lobby {

/// The names of the games the bills name: 207 → "望岚麻将" alone.
const std::map<int, std::string>& bill_game_names();

/// Bill `bill` as row `index`: its players with a nickname, in seat order.
struct_payment_data payment_record_of(const struct_bill_data& bill, int index, const std::map<int, std::string>& names);

/// "%d-%02d-%02d %d:%02d:%02d" of a time in the device's local time zone.
std::string bill_time_text(int seconds_since_1970);
/// "%s:%d".
std::string bill_score_text(const std::string& nickname, int score);

/// The building of rows, from bill `next` up to `end` (0 when idle). At most three rows a frame.
struct struct_bill_build {
    static constexpr int kRowsPerFrame = 3;
    int next = 0;
    int end = 0;

    bool building() const { return end != 0; }
    /// Bills have arrived: `rows` rows stand, the global data holds `bills`. Returns how much every standing
    /// row's number grows (0 when nothing changes). Counts the rows still planned as standing, so that a second
    /// arrival while rows are being built neither renumbers twice nor builds a bill twice.
    int arrive(int rows, int bills);
    struct struct_row {
        int bill;  ///< index into the global data's bills
        int index; ///< the row's number minus 1
    };
    /// The rows to build this frame, oldest first; finishes the building after the last batch.
    std::vector<struct_row> take_batch();
};

} // namespace lobby
