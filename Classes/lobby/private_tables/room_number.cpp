/*
 * Judges a typed number by its first character, then by whether an update exists and whether the
 * device is on Wi-Fi.
 */
#include "lobby/private_tables/room_number.h"

namespace lobby {

room_number_step room_number_step_for(const std::string& number, bool update_available, bool on_wifi) {
    if (!number.empty() && number.front() == '1') return room_number_step::join_table;
    if (update_available) return on_wifi ? room_number_step::offer_update : room_number_step::update_on_wifi;
    return room_number_step::wrong_number;
}

} // namespace lobby
