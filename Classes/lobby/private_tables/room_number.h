#pragma once
// What a six-digit number typed on the keypad means: a private mahjong table's number starts with 1; anything
// else is a wrong number, which an app update may explain.
#include <string>

namespace lobby {

inline constexpr const char* kWrongNumberUpdateText = "密码输入有误，请在wifi环境下更新最新版本！";
inline constexpr const char* kWrongNumberText = "密码输入有误，请检查！";

enum class room_number_step {
    join_table,     ///< enter the first mahjong friend room to join the table of that number
    offer_update,   ///< the update panel, in optional mode
    update_on_wifi, ///< the message to update on Wi-Fi
    wrong_number,   ///< the message to check the number
};

room_number_step room_number_step_for(const std::string& number, bool update_available, bool on_wifi);

} // namespace lobby
