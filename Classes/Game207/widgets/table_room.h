#pragma once
// What the table's widgets read of the room client: whether the current room is a friend room, and the own
// table's private-table record.
#include <string>

struct CMD_GR_PrivateTable;

namespace Game207 {

inline constexpr int kFriendRoomType = 5;

bool is_friend_room();
const CMD_GR_PrivateTable& private_table();
/// The record's table number text, cut at its NUL or at the end of its field.
std::string private_table_number();

} // namespace Game207
