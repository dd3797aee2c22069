#include "lobby/rooms/room_lookup.h"

#include <climits>

#include "core/tools/class_tools.h"
#include "lobby/rooms/split_string.h"

namespace lobby {

namespace {
constexpr int kKindFactor = 1000;
constexpr size_t kInvitePieces = 6;
} // namespace

const struct_room_data* find_room(const room_list& rooms, int room_id, int kind) {
    for (const auto& room : rooms)
        if (room.room_id == room_id && room.kind_id == kind) return &room;
    return nullptr;
}

const struct_room_data* find_friend_room(const room_list& rooms, int kind) {
    for (const auto& room : rooms)
        if (room.room_type == kRoomTypeFriend && room.kind_id == kind) return &room;
    return nullptr;
}

const struct_room_data* find_busy_room(const room_list& rooms, int value) {
    if (value <= kBusyRoomOffset) return nullptr;
    for (const auto& room : rooms)
        if (room.room_id + kBusyRoomOffset == value % kKindFactor && room.kind_id == value / kKindFactor) return &room;
    return nullptr;
}

struct_room_data room_of_position(const room_list& rooms, int position) {
    if (position == 0) return {};
    const struct_room_data* room = find_room(rooms, position % kKindFactor, position / kKindFactor);
    return room ? *room : struct_room_data{};
}

int leading_number(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

std::optional<struct_invite_target> read_invite_param(const std::string& param) {
    CSplitString split;
    split.Split(param.c_str(), ".");
    const auto& pieces = split.GetList();
    if (pieces.size() < kInvitePieces) return std::nullopt;
    return struct_invite_target{leading_number(pieces[0]), leading_number(pieces[1])};
}

std::string joined_user_ids(const std::set<int>& ids) {
    std::string text;
    for (int id : ids) {
        if (!text.empty()) text += ",";
        text += std::to_string(id);
    }
    return text;
}

std::string busy_room_question(const struct_room_data& room) {
    return "您已经在房间 " + class_tools::gbk2utf(room.name, true) + " 中游戏，无法进入该房间，是否重连进入原房间？";
}

} // namespace lobby
