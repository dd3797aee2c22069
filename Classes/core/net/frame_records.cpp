/*
 * Converts table and channel messages between raw bytes and structs, keeping no state between
 * calls. Fixed requests must have the exact record size; status, prop and channel records are read
 * from the front, so longer data passes. Chat and dissolve notices carry text behind a fixed head,
 * and channel messages carry a command followed by its payload.
 */
#include "core/net/frame_records.h"

std::optional<CMD_GF_Option> read_option(wire_bytes payload) { return wire::read_exact<CMD_GF_Option>(payload); }

std::optional<CMD_GF_SendGift> read_send_gift(wire_bytes payload) { return wire::read_exact<CMD_GF_SendGift>(payload); }

std::optional<CMD_GF_AllowLook> read_allow_look(wire_bytes payload) {
    return wire::read_exact<CMD_GF_AllowLook>(payload);
}

std::optional<CMD_GF_AskLook> read_ask_look(wire_bytes payload) { return wire::read_exact<CMD_GF_AskLook>(payload); }

std::optional<CMD_GF_DissolveRequest> read_dissolve_request(wire_bytes payload) {
    return wire::read_exact<CMD_GF_DissolveRequest>(payload);
}

std::optional<CMD_GF_DissolveAnswer> read_dissolve_answer(wire_bytes payload) {
    return wire::read_exact<CMD_GF_DissolveAnswer>(payload);
}

std::optional<user_chat> read_user_chat(wire_bytes payload) {
    const auto head = wire::read_front<CMD_GF_UserChat>(payload);
    // The length field must account for each byte behind the head: a length of 6 with only 5 bytes
    // following is refused.
    if (!head || payload.size() != sizeof(CMD_GF_UserChat) + head->length) {
        return std::nullopt;
    }
    return user_chat{head->user_id, wire::read_text(payload, sizeof(CMD_GF_UserChat))};
}

// Stricter than read_user_chat, which it builds on: the text part must be present, within the
// limit and closed by a NUL as its last byte.
std::optional<user_chat> read_client_chat(wire_bytes payload) {
    auto chat = read_user_chat(payload);
    // For a payload shorter than the head this subtraction wraps to a huge value, which goes
    // unused because !chat is tested first.
    const std::size_t length = payload.size() - sizeof(CMD_GF_UserChat);
    if (!chat || length == 0 || length > kMaxChatText + 1 || payload.back() != 0) {
        return std::nullopt;
    }
    return chat;
}

std::optional<CMD_GF_GameStatus> read_game_status(wire_bytes payload) {
    return wire::read_front<CMD_GF_GameStatus>(payload);
}

std::optional<CMD_GF_PropThrown> read_prop_thrown(wire_bytes payload) {
    return wire::read_front<CMD_GF_PropThrown>(payload);
}

std::optional<dissolve_notice> read_dissolve_notice(wire_bytes payload) {
    const auto head = wire::read_front<CMD_GF_DissolveNotice>(payload);
    if (!head) {
        return std::nullopt;
    }
    // No length is compared here: the text is read from what follows the head.
    return dissolve_notice{.vote = head->vote, .text = wire::read_text(payload, sizeof(CMD_GF_DissolveNotice))};
}

std::optional<channel_socket_message> read_channel_socket_message(wire_bytes data) {
    if (data.size() < sizeof(CMD_Command)) {
        return std::nullopt;
    }
    // Both numbers are little-endian: bytes 03 00 64 00 give main 3 and sub 100. Data that ends
    // after the command yields an empty payload.
    return channel_socket_message{{load_le16(data.data()), load_le16(data.data() + 2)},
                                  data.subspan(sizeof(CMD_Command))};
}

std::optional<tagChannelServerInfo> read_channel_server_info(wire_bytes data) {
    return wire::read_front<tagChannelServerInfo>(data);
}

std::optional<tagChannelUserStatus> read_channel_user_status(wire_bytes data) {
    return wire::read_front<tagChannelUserStatus>(data);
}

std::optional<wire_payload> write_user_chat(std::uint32_t user_id, std::string_view text) {
    if (text.size() > kMaxChatText || text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    wire_payload payload;
    // The length counts the NUL, as the readers require: "hello" is sent with length 6.
    const CMD_GF_UserChat head{.length = static_cast<std::uint16_t>(text.size() + 1), .user_id = user_id};
    payload.append_record(head);
    payload.append(text.data(), static_cast<int>(text.size()));
    payload.append("", 1);
    return payload;
}

std::optional<wire_payload> write_dissolve_notice(std::int32_t vote, std::string_view text) {
    wire_payload payload;
    const CMD_GF_DissolveNotice head{.vote = vote};
    payload.append_record(head);
    // If either append fails the whole notice is dropped, so a text does not go out without its
    // NUL.
    if (text.find('\0') != std::string_view::npos || !payload.append(text.data(), static_cast<int>(text.size())) ||
        !payload.append("", 1)) {
        return std::nullopt;
    }
    return payload;
}

std::optional<wire_payload> write_channel_socket_message(CMD_Command command, wire_bytes payload) {
    wire_payload data;
    unsigned char head[sizeof(CMD_Command)];
    // Stored at the offsets where read_channel_socket_message looks for them.
    store_le16(head, command.main);
    store_le16(head + 2, command.sub);
    if (!data.append(head, sizeof head, kMaxChannelData) ||
        !data.append(payload.data(), static_cast<int>(payload.size()), kMaxChannelData)) {
        return std::nullopt;
    }
    return data;
}

tagChannelServerInfo write_channel_server_info(const tagChannelServerInfo& numbers, std::string_view kind_name,
                                               std::string_view server_name) {
    // Starting from a copy keeps the caller's numbers; the two names in it are then set from the
    // arguments.
    tagChannelServerInfo r = numbers;
    wire::set_text(r.kind_name, kind_name);
    wire::set_text(r.server_name, server_name);
    return r;
}
