/*
 * Reads the global room client afresh on each call and converts the table number from GBK to
 * UTF-8.
 */
#include "Game207/widgets/table_room.h"

#include <cstring>

#include "core/clients/game_room.h"
#include "core/tools/class_tools.h"

namespace Game207 {

bool is_friend_room() { return g_the_game_room.get_room_data().room_type == kFriendRoomType; }

const CMD_GR_PrivateTable& private_table() { return g_the_game_room.m_private_table; }

std::string private_table_number() {
    // The reference keeps the array type, so sizeof gives the field's full length as the limit for
    // strnlen.
    const auto& field = g_the_game_room.m_private_table.table_number;
    return class_tools::gbk2utf(std::string(field, strnlen(field, sizeof field)), true);
}

} // namespace Game207
