#pragma once
// The six limits of a room against the logged-on user, tested in a fixed order (minimum gold first); the first
// one that fails refuses the entry with its own message. The lobby's entry and the room client's choice of a
// room both ask here.
#include <optional>
#include <string>

#include "core/data/global_user_data.h"
#include "core/data/room_data.h"

struct struct_limit_refusal {
    int limit = 0;    ///< the limit bit that failed (kRoomLimitMinGold, ...)
    std::string text; ///< what the player is told
};

/// The first failed limit among those whose bits are set, or none when the user may enter. Equal values pass;
/// each 32-bit limit is compared with the user's 64-bit amount. The minimum-gold text is the recharge question.
std::optional<struct_limit_refusal> room_limit_refusal(const struct_room_data& room,
                                                       const struct_global_user_data& user);
