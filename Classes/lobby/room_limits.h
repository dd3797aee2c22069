#pragma once
// The six limits of a room against the logged-on user, tested in a fixed order (minimum gold first); the first
// one that fails refuses the entry with its own message.
#include <optional>
#include <string>

#include "core/data/global_user_data.h"
#include "core/data/room_data.h"

namespace lobby {

struct struct_limit_refusal {
    int limit = 0;     ///< the limit bit that failed (kRoomLimitMinGold, ...)
    std::string text;  ///< what the player is told
};

/// The first failed limit among those whose bits are set, or none when the user may enter. Equal values pass;
/// each 32-bit limit is compared with the user's 64-bit amount. The minimum-gold text is the recharge question.
std::optional<struct_limit_refusal> room_limit_refusal(const struct_room_data& room,
                                                       const struct_global_user_data& user);

/// "您已经在房间 %s 中游戏，无法进入该房间，是否重连进入原房间？" with the room's name in UTF-8.
std::string busy_room_question(const struct_room_data& room);

} // namespace lobby
