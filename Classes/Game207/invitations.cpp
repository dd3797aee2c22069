/*
 * Converts invitation data to and from text without keeping state. One function joins a seat into
 * a dotted parameter, one splits a list of user ids, and one writes ids and parameter in those
 * same forms into a JSON command.
 */
#include "Game207/invitations.h"

#include <cstdlib>

#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace Game207 {

std::string invitation_param(const InvitationSeat& seat) {
    std::string param = std::to_string(seat.kind_id) + "." + std::to_string(seat.room_id) + "." +
                        std::to_string(seat.user_id) + "." + std::to_string(seat.table_id) + "." +
                        std::to_string(seat.chair_id) + "." + std::to_string(seat.invite_chair);
    // The fields are told apart by position alone. Without a number no trailing dot is written:
    // "207.3.15.8.1.2", but "207.3.15.8.1.2.66" with number "66".
    if (!seat.table_number.empty()) param += "." + seat.table_number;
    return param;
}

std::vector<int> invited_user_ids(const std::string& list) {
    std::vector<int> ids;
    std::size_t start = 0;
    // start may equal the size after a trailing comma; that piece is empty and dropped. "12,,7,"
    // gives 12 and 7, an empty list gives no ids.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string piece = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!piece.empty()) ids.push_back(std::atoi(piece.c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::string friend_invite_command(int kind_id, int room_id, const std::vector<int>& user_ids,
                                  const std::string& param) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("cmd");
    json.String("finvite");
    json.Key("type");
    json.String("friend");
    json.Key("kindid");
    json.Int(kind_id);
    json.Key("serverid");
    json.Int(room_id);
    json.Key("userids");
    json.StartArray();
    for (int id : user_ids) json.Int(id);
    json.EndArray();
    json.Key("pwd");
    json.String(param.c_str(), static_cast<rapidjson::SizeType>(param.size()));
    json.EndObject();
    // The text belongs to the local buffer; the returned string copies it before the buffer goes.
    return buffer.GetString();
}

InviteAction invite_action_of(int mode) {
    switch (mode) {
        case kInviteModeWeixin:
            return InviteAction::Weixin;
        case kInviteModeFriend:
            return InviteAction::Friend;
        default:
            return InviteAction::None;
    }
}

} // namespace Game207
