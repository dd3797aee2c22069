/*
 * Converts the room server's messages between payload bytes and records, using the same wire
 * helpers as the logon records. Requests from the client must have the exact size, and those with
 * a text slot need its NUL. Most server messages are read from the front and may be longer, but
 * the table list and the system message must match the length they announce. Writers with a
 * variable part build a wire_payload and return nullopt if any piece fails, so a partial message
 * never gets out.
 */
#include "core/net/room_records.h"

#include "core/net/descriptor_records.h"

namespace {

constexpr std::uint16_t kMaxUserText = 32;
constexpr std::uint16_t kMaxNicknameBase64 = 128;

// Lays out the code, the text and a closing NUL, the form read_logon_error reads back. A text with
// a NUL inside is refused because the reader would stop there. An empty text still gives 5 bytes:
// the code and the terminator.
std::optional<wire_payload> write_code_and_text(std::uint32_t code, std::string_view text) {
    wire_payload payload;
    payload.append(&code, sizeof code);
    if (text.find('\0') != std::string_view::npos || !payload.append(text.data(), static_cast<int>(text.size())) ||
        !payload.append("", 1)) {
        return std::nullopt;
    }
    return payload;
}

} // namespace

std::optional<CMD_GR_LogonByUserID> read_room_logon(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GR_LogonByUserID>(payload);
    // The terminator is checked only when the size matched, as r is empty otherwise and must not
    // be dereferenced.
    return r && wire::has_terminator(r->password_md5) ? r : std::nullopt;
}

std::optional<CMD_GR_UserSitReq> read_sit_request(wire_bytes payload) {
    return wire::read_exact<CMD_GR_UserSitReq>(payload);
}

std::optional<CMD_GR_UserLookonReq> read_lookon_request(wire_bytes payload) {
    return wire::read_exact<CMD_GR_UserLookonReq>(payload);
}

std::optional<CMD_GR_CreateTableReq> read_create_table_request(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GR_CreateTableReq>(payload);
    return r && wire::has_terminator(r->rule) ? r : std::nullopt;
}

std::optional<CMD_GR_JoinTableReq> read_join_table_request(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GR_JoinTableReq>(payload);
    return r && wire::has_terminator(r->table_number) ? r : std::nullopt;
}

std::optional<CMD_GR_SitFromLookReq> read_sit_from_look_request(wire_bytes payload) {
    return wire::read_exact<CMD_GR_SitFromLookReq>(payload);
}

std::optional<CMD_GR_LogonSuccess> read_room_logon_success(wire_bytes payload) {
    return wire::read_front<CMD_GR_LogonSuccess>(payload);
}

// A room logon failure is laid out like one from the logon server, a 32-bit code and then the
// text, so the same reader serves both.
std::optional<room_logon_error> read_room_logon_error(wire_bytes payload) { return read_logon_error(payload); }

// Takes the fixed head, then collects the descriptors behind it in whatever order they come. A
// descriptor that is unknown or breaks its bound is passed over, and its field stays unset; the
// user is still returned.
std::optional<room_user> read_user_come(wire_bytes payload) {
    const auto record = wire::read_front<tagUserInfoHead>(payload);
    // The cast to 16 bits below would wrap for larger payloads, and the subspan needs the whole
    // head to be present.
    if (!record || payload.size() > 0xFFFF) {
        return std::nullopt;
    }
    room_user out{.record = *record};
    const wire_bytes tail = payload.subspan(sizeof(tagUserInfoHead));
    CRecvPacketHelper helper(tail.data(), static_cast<std::uint16_t>(tail.size()));
    for (;;) {
        tagDataDescribe describe;
        const void* data = helper.GetData(describe);
        switch (describe.type) {
            case DESCRIPTOR_NONE:
                return out;
            case DESCRIPTOR_NICKNAME:
                if (auto text = wire::descriptor_text(data, describe, kMaxUserText)) {
                    out.nickname_gbk = std::move(*text);
                }
                break;
            case DESCRIPTOR_SECOND_TEXT:
                if (auto text = wire::descriptor_text(data, describe, kMaxUserText)) {
                    out.second_text = std::move(*text);
                }
                break;
            case DESCRIPTOR_NICKNAME_BASE64:
                if (auto text = wire::descriptor_text(data, describe, kMaxNicknameBase64)) {
                    out.nickname_base64 = std::move(*text);
                }
                break;
            case DESCRIPTOR_USER_BYTE:
                // The byte counts only when the descriptor is exactly one byte long. Otherwise
                // user_byte keeps its earlier state, so a caller can tell an absent value from a
                // zero.
                if (data != nullptr && describe.size == 1) {
                    out.user_byte = *static_cast<const std::uint8_t*>(data);
                }
                break;
            // Leaves the switch only; the loop goes on with the next descriptor.
            default:
                break;
        }
    }
}

std::optional<CMD_GR_UserStatus> read_user_status(wire_bytes payload) {
    return wire::read_front<CMD_GR_UserStatus>(payload);
}

std::optional<CMD_GR_UserScore> read_user_score(wire_bytes payload) {
    return wire::read_front<CMD_GR_UserScore>(payload);
}

// The whole payload is the text, with no head that could be missing, so there is no failure to
// report through an optional.
std::string read_sit_failed(wire_bytes payload) { return wire::read_text(payload, 0); }

std::optional<CMD_GR_ServerInfo> read_server_info(wire_bytes payload) {
    return wire::read_front<CMD_GR_ServerInfo>(payload);
}

std::optional<std::vector<tagTableLock>> read_table_info(wire_bytes payload) {
    const auto head = wire::read_front<CMD_GR_TableInfo>(payload);
    // The count must account for every byte: a count of 3 needs the head and exactly three locks,
    // and both a cut list and trailing bytes are refused. A count of 0 with the head alone gives
    // an empty vector. This check also lets the loop below dereference each read_exact.
    if (!head || payload.size() != sizeof(CMD_GR_TableInfo) + sizeof(tagTableLock) * head->count) {
        return std::nullopt;
    }
    std::vector<tagTableLock> locks;
    for (std::size_t at = sizeof(CMD_GR_TableInfo); at < payload.size(); at += sizeof(tagTableLock)) {
        locks.push_back(*wire::read_exact<tagTableLock>(payload.subspan(at, sizeof(tagTableLock))));
    }
    return locks;
}

std::optional<CMD_GR_TableStatus> read_table_status(wire_bytes payload) {
    return wire::read_front<CMD_GR_TableStatus>(payload);
}

std::optional<CMD_GR_PrivateTable> read_private_table(wire_bytes payload) {
    return wire::read_front<CMD_GR_PrivateTable>(payload);
}

std::optional<CMD_GR_GameRound> read_game_round(wire_bytes payload) {
    return wire::read_front<CMD_GR_GameRound>(payload);
}

std::optional<system_message> read_system_message(wire_bytes payload) {
    const auto head = wire::read_front<CMD_GR_Message>(payload);
    // The length includes the NUL, so at least one byte must follow the head and a length of 0 is
    // refused. The second test ties the announced length to the real one before the text is read
    // with it.
    if (!head || payload.size() < sizeof(CMD_GR_Message) + 1 ||
        payload.size() != sizeof(CMD_GR_Message) + head->length) {
        return std::nullopt;
    }
    return system_message{head->message_type, wire::read_counted_text(payload, sizeof(CMD_GR_Message), head->length)};
}

CMD_GR_LogonByUserID write_room_logon(std::uint32_t user_id, std::string_view password_md5,
                                      const tagClientVersions& versions) {
    CMD_GR_LogonByUserID r{.user_id = user_id, .versions = versions};
    wire::set_text(r.password_md5, password_md5);
    return r;
}

CMD_GR_CreateTableReq write_create_table_request(std::uint32_t user_id, std::string_view rule) {
    CMD_GR_CreateTableReq r{.user_id = user_id};
    wire::set_text(r.rule, rule);
    return r;
}

CMD_GR_JoinTableReq write_join_table_request(std::string_view table_number) {
    // The default initializers have already zeroed the record, leaving only the text to fill in.
    CMD_GR_JoinTableReq r;
    wire::set_text(r.table_number, table_number);
    return r;
}

CMD_GR_PrivateTable write_private_table(const CMD_GR_PrivateTable& numbers, std::string_view table_number) {
    CMD_GR_PrivateTable r = numbers;
    wire::set_text(r.table_number, table_number);
    return r;
}

std::optional<wire_payload> write_room_logon_error(std::uint32_t code, std::string_view text) {
    return write_code_and_text(code, text);
}

// Builds the head and its descriptors within the caller's limit, which bounds both the record and
// the space given to the helper. The order written is nickname, user byte, second text, Base64
// nickname; read_user_come does not depend on it.
std::optional<wire_payload> write_user_come(const room_user& user, int limit) {
    wire_payload payload;
    if (!payload.append_record(user.record, limit)) {
        return std::nullopt;
    }
    CSendPacketHelper helper(payload.tail(), static_cast<std::uint16_t>(payload.room(limit)));
    // An empty text counts as success without writing anything. The + 1 is for the NUL: with a
    // bound of 32, a nickname of 31 bytes passes and one of 32 fails the whole message.
    const auto add_text = [&helper](const std::string& text, std::uint16_t type, std::uint16_t most) {
        return text.empty() || (text.size() + 1 <= most && wire::add_text_descriptor(helper, text, type));
    };
    if (!add_text(user.nickname_gbk, DESCRIPTOR_NICKNAME, kMaxUserText)) {
        return std::nullopt;
    }
    // Tests whether the optional holds a value, not the value itself, so a byte of 0 is sent too.
    if (user.user_byte && !helper.AddPacket(&*user.user_byte, 1, DESCRIPTOR_USER_BYTE)) {
        return std::nullopt;
    }
    if (!add_text(user.second_text, DESCRIPTOR_SECOND_TEXT, kMaxUserText) ||
        !add_text(user.nickname_base64, DESCRIPTOR_NICKNAME_BASE64, kMaxNicknameBase64)) {
        return std::nullopt;
    }
    // The helper has written behind the payload's counted end; without this commit only the head
    // would be sent.
    payload.commit(helper.GetDataSize());
    return payload;
}

std::optional<wire_payload> write_sit_failed(std::string_view text) {
    wire_payload payload;
    if (text.find('\0') != std::string_view::npos || !payload.append(text.data(), static_cast<int>(text.size())) ||
        !payload.append("", 1)) {
        return std::nullopt;
    }
    return payload;
}

std::optional<wire_payload> write_table_info(std::span<const tagTableLock> locks) {
    wire_payload payload;
    // The count field has 16 bits: 65536 locks would be announced as 0, so the size is checked
    // before the cast.
    if (locks.size() > 0xFFFF) {
        return std::nullopt;
    }
    const CMD_GR_TableInfo head{.count = static_cast<std::uint16_t>(locks.size())};
    payload.append_record(head);
    for (const tagTableLock& lock : locks) {
        if (!payload.append_record(lock)) {
            return std::nullopt;
        }
    }
    return payload;
}

std::optional<wire_payload> write_system_message(std::uint16_t type, std::string_view text) {
    // The length field has 16 bits and counts the NUL, so the longest text it can announce has
    // 65534 bytes. The payload's own capacity is tested by the appends below.
    if (text.find('\0') != std::string_view::npos || text.size() + 1 > 0xFFFF) {
        return std::nullopt;
    }
    wire_payload payload;
    // For "hello" the length is 6, the five characters and the NUL, which is what
    // read_system_message expects behind the head.
    const CMD_GR_Message head{.message_type = type, .length = static_cast<std::uint16_t>(text.size() + 1)};
    payload.append_record(head);
    if (!payload.append(text.data(), static_cast<int>(text.size())) || !payload.append("", 1)) {
        return std::nullopt;
    }
    return payload;
}
