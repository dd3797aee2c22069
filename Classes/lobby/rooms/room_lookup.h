#pragma once
// Finding a room of the logon server's list, and reading the numbers that name one: a player's position, the
// refusal value of a player who sits in another room, an invite launch parameter. The first match in list
// order wins.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/data/room_data.h"

namespace lobby {

using room_list = std::vector<struct_room_data>;

/// The value a room server refuses with when the player sits in another room: kind × 1000 + 100 + room id.
inline constexpr int kBusyRoomOffset = 100;

const struct_room_data* find_room(const room_list& rooms, int room_id, int kind);
/// The first private-table room (type 5) of the kind.
const struct_room_data* find_friend_room(const room_list& rooms, int kind);
/// The room a refusal value names (room id + 100 = value mod 1000, kind = value div 1000); none for values of
/// 100 or less.
const struct_room_data* find_busy_room(const room_list& rooms, int value);
/// The room of a position (kind × 1000 + room id); an empty record for position 0 or a room not listed.
struct_room_data room_of_position(const room_list& rooms, int position);

/// The decimal value of a text's leading digits (0 without any), capped at the largest int.
int leading_number(const std::string& text);

struct struct_invite_target {
    int kind = 0;
    int room_id = 0;
};
/// The game kind and room of an invite parameter ("kind.room.user.table.chair.n[.code]"); none when it has
/// fewer than six dot-separated pieces.
std::optional<struct_invite_target> read_invite_param(const std::string& param);

/// "您已经在房间 %s 中游戏，无法进入该房间，是否重连进入原房间？" with the room's name in UTF-8.
std::string busy_room_question(const struct_room_data& room);

/// The user ids in ascending order, as decimal numbers joined with ",".
std::string joined_user_ids(const std::set<int>& ids);

} // namespace lobby
