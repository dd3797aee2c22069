/*
 * Converts logon payloads between raw bytes and typed records, in both directions. What the client
 * sends must match its record's size exactly and hold a NUL in each text slot. What the server
 * sends is read from the front, so longer payloads pass, except the kind and server lists, which
 * must divide into whole records. A reader answers nullopt instead of a half-filled result.
 * Writers of fixed records return them by value, while those of variable length fill a
 * wire_payload and return nullopt when something does not fit. No state is kept between calls.
 */
#include "core/net/logon_records.h"

#include "core/net/descriptor_records.h"

namespace {

// The largest descriptor of each text the logon success carries, with its NUL.
constexpr std::uint16_t kMaxAccount = 32;
// 32 hexadecimal characters and the NUL make 33, one more than the other short texts get.
constexpr std::uint16_t kMaxPasswordMd5 = 33;
constexpr std::uint16_t kMaxNickname = 32;
constexpr std::uint16_t kMaxExtraText = 12;
constexpr std::uint16_t kMaxNicknameBase64 = 128;

// Splits a payload that is nothing but records laid end to end. A length that is no multiple of
// the record size is refused whole: 168 bytes of the 84-byte tagGameKind give two records, while
// 100 bytes leave a remainder of 16 and give nullopt. An empty payload gives an empty vector.
template <class Record>
std::optional<std::vector<Record>> read_run(wire_bytes payload) {
    if (payload.size() % sizeof(Record) != 0) {
        return std::nullopt;
    }
    std::vector<Record> records;
    for (std::size_t at = 0; at < payload.size(); at += sizeof(Record)) {
        // The remainder was ruled out above, so each subspan is exactly one record long and
        // read_exact has a value to dereference.
        records.push_back(*wire::read_exact<Record>(payload.subspan(at, sizeof(Record))));
    }
    return records;
}

// One record that does not fit drops the whole run, so a shortened list is never returned as if it
// were complete. An empty run succeeds with an empty payload, which read_run accepts in turn.
template <class Record>
std::optional<wire_payload> write_run(std::span<const Record> records) {
    wire_payload payload;
    for (const Record& record : records) {
        if (!payload.append_record(record)) {
            return std::nullopt;
        }
    }
    return payload;
}

} // namespace

std::optional<CMD_GP_LogonByGuest> read_logon_by_guest(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GP_LogonByGuest>(payload);
    // The && binds tighter than the ?: and stops at an empty r, so the slots are examined only
    // after the size has matched. A slot filled to its last byte without a NUL refuses the whole
    // record.
    return r && wire::all_terminated(r->password_md5, r->client_serial) ? r : std::nullopt;
}

std::optional<CMD_GP_LogonByAccounts> read_logon_by_accounts(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GP_LogonByAccounts>(payload);
    return r && wire::all_terminated(r->accounts, r->password, r->client_serial) ? r : std::nullopt;
}

std::optional<CMD_GP_RegisterAccounts> read_register_accounts(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GP_RegisterAccounts>(payload);
    return r && wire::all_terminated(r->accounts, r->password_md5, r->client_serial) ? r : std::nullopt;
}

std::optional<CMD_GP_LogonByProvider> read_logon_by_provider(wire_bytes payload) {
    auto r = wire::read_exact<CMD_GP_LogonByProvider>(payload);
    return r && wire::all_terminated(r->accounts, r->password_md5, r->client_serial) ? r : std::nullopt;
}

// Reads the fixed record first, then walks the descriptors behind it until the helper reports
// DESCRIPTOR_NONE. Only the fixed part can make the read fail; a bad descriptor costs no more than
// its own text.
std::optional<logon_success> read_logon_success(wire_bytes payload) {
    const auto record = wire::read_front<CMD_GP_LogonSuccess>(payload);
    // The helper takes a 16-bit length, so larger payloads are refused before the cast below could
    // wrap. The subspan also depends on this return, since it needs the 112 bytes of the record to
    // be there.
    if (!record || payload.size() > 0xFFFF) {
        return std::nullopt;
    }
    logon_success out{.record = *record};
    const wire_bytes tail = payload.subspan(sizeof(CMD_GP_LogonSuccess));
    CRecvPacketHelper helper(tail.data(), static_cast<std::uint16_t>(tail.size()));
    for (;;) {
        tagDataDescribe describe;
        const void* data = helper.GetData(describe);
        std::string* target = nullptr;
        std::uint16_t most = 0;
        switch (describe.type) {
            case DESCRIPTOR_NONE:
                return out;
            case DESCRIPTOR_ACCOUNT:
                target = &out.account;
                most = kMaxAccount;
                break;
            case DESCRIPTOR_PASSWORD_MD5:
                target = &out.password_md5;
                most = kMaxPasswordMd5;
                break;
            case DESCRIPTOR_NICKNAME:
                target = &out.nickname_gbk;
                most = kMaxNickname;
                break;
            case DESCRIPTOR_EXTRA_TEXT:
                target = &out.extra_text;
                most = kMaxExtraText;
                break;
            case DESCRIPTOR_NICKNAME_BASE64:
                target = &out.nickname_base64;
                most = kMaxNicknameBase64;
                break;
            default:
                // This continues the for loop, not the switch: a type without a field here moves
                // on to the next descriptor. The code after the switch therefore runs only with
                // target and most set.
                continue;
        }
        // A text that breaks its bound leaves the field as it was. When a type occurs twice, the
        // last readable one wins.
        if (auto text = wire::descriptor_text(data, describe, most)) {
            *target = std::move(*text);
        }
    }
}

std::optional<logon_error> read_logon_error(wire_bytes payload) {
    const auto record = wire::read_front<CMD_GP_LogonError>(payload);
    if (!record) {
        return std::nullopt;
    }
    return logon_error{.code = record->error_code, .text = wire::read_text(payload, sizeof(CMD_GP_LogonError))};
}

std::optional<CMD_GP_Version> read_version(wire_bytes payload) { return wire::read_front<CMD_GP_Version>(payload); }

std::optional<std::vector<tagGameKind>> read_game_kinds(wire_bytes payload) { return read_run<tagGameKind>(payload); }

std::optional<std::vector<tagGameServer>> read_game_servers(wire_bytes payload) {
    return read_run<tagGameServer>(payload);
}

std::optional<tagGameKindExtension> read_game_kind_extension(wire_bytes payload) {
    return wire::read_front<tagGameKindExtension>(payload);
}

std::optional<game_server_extension> read_game_server_extension(wire_bytes payload) {
    // Asks for the 32 bytes of limits only, because demanding the full 580-byte
    // tagGameServerExtension would refuse servers that end the record early.
    const auto limits = wire::read_front<tagGameServerLimits>(payload);
    if (!limits) {
        return std::nullopt;
    }
    // These come to 32 and 68, so the address is read within its 36-byte slot and cannot run on
    // into the JSON. The JSON gets no such bound and may be longer than the 512 bytes of the
    // padded record.
    constexpr std::size_t address_at = offsetof(tagGameServerExtension, server_address);
    constexpr std::size_t extension_at = offsetof(tagGameServerExtension, extension);
    return game_server_extension{.limits = *limits,
                                 .address = wire::read_text(payload, address_at, extension_at - address_at),
                                 .extension = wire::read_text(payload, extension_at)};
}

CMD_GP_LogonByGuest write_logon_by_guest(std::string_view password_md5, std::string_view client_serial,
                                         const tagClientVersions& versions) {
    // Members not named here take their default initializers, so the reserved bytes go out as
    // zero.
    CMD_GP_LogonByGuest r{.versions = versions};
    wire::set_text(r.password_md5, password_md5);
    wire::set_text(r.client_serial, client_serial);
    return r;
}

CMD_GP_LogonByAccounts write_logon_by_accounts(std::string_view accounts, std::string_view password,
                                               std::string_view client_serial, const tagClientVersions& versions) {
    CMD_GP_LogonByAccounts r{.versions = versions};
    wire::set_text(r.accounts, accounts);
    wire::set_text(r.password, password);
    wire::set_text(r.client_serial, client_serial);
    return r;
}

CMD_GP_RegisterAccounts write_register_accounts(std::string_view accounts, std::string_view password_md5,
                                                std::string_view client_serial, const tagClientVersions& versions) {
    CMD_GP_RegisterAccounts r{.versions = versions};
    wire::set_text(r.accounts, accounts);
    wire::set_text(r.password_md5, password_md5);
    wire::set_text(r.client_serial, client_serial);
    return r;
}

CMD_GP_LogonByProvider write_logon_by_provider(std::string_view accounts, std::string_view password_md5,
                                               std::string_view client_serial, std::uint32_t provider_type,
                                               const tagClientVersions& versions) {
    CMD_GP_LogonByProvider r{.provider_type = provider_type, .versions = versions};
    wire::set_text(r.accounts, accounts);
    wire::set_text(r.password_md5, password_md5);
    wire::set_text(r.client_serial, client_serial);
    return r;
}

std::optional<wire_payload> write_logon_success(const logon_success& success) {
    wire_payload payload;
    payload.append_record(success.record);
    // The helper writes straight into the free space behind the record. Those bytes do not count
    // as payload until the commit at the end.
    CSendPacketHelper helper(payload.tail(), static_cast<std::uint16_t>(payload.room()));
    const struct {
        const std::string& text;
        std::uint16_t type;
        std::uint16_t most;
    } texts[] = {
        {success.account, DESCRIPTOR_ACCOUNT, kMaxAccount},
        {success.password_md5, DESCRIPTOR_PASSWORD_MD5, kMaxPasswordMd5},
        {success.nickname_gbk, DESCRIPTOR_NICKNAME, kMaxNickname},
        {success.extra_text, DESCRIPTOR_EXTRA_TEXT, kMaxExtraText},
        {success.nickname_base64, DESCRIPTOR_NICKNAME_BASE64, kMaxNicknameBase64},
    };
    // Empty texts get no descriptor, and read_logon_success leaves the matching field empty, so
    // they survive the round trip.
    for (const auto& each : texts) {
        if (each.text.empty()) {
            continue;
        }
        // The bound includes the NUL, hence the + 1: an account of 31 bytes passes as 32, one of
        // 32 bytes is refused. Without this check the reader would drop the text silently.
        if (each.text.size() + 1 > each.most || !wire::add_text_descriptor(helper, each.text, each.type)) {
            return std::nullopt;
        }
    }
    payload.commit(helper.GetDataSize());
    return payload;
}

std::optional<wire_payload> write_logon_error(std::uint32_t code, std::string_view text) {
    wire_payload payload;
    const CMD_GP_LogonError record{.error_code = code};
    payload.append_record(record);
    // A NUL inside the text would end it early at the reader, so it is refused. The one byte
    // appended from "" is the terminator; an empty text thus still yields the code and a NUL, 5
    // bytes.
    if (text.find('\0') != std::string_view::npos || !payload.append(text.data(), static_cast<int>(text.size())) ||
        !payload.append("", 1)) {
        return std::nullopt;
    }
    return payload;
}

std::optional<wire_payload> write_game_kinds(std::span<const tagGameKind> kinds) { return write_run(kinds); }

std::optional<wire_payload> write_game_servers(std::span<const tagGameServer> servers) { return write_run(servers); }

tagGameKind write_game_kind(std::uint16_t kind_id, std::uint32_t first_value, std::string_view kind_name) {
    tagGameKind r{.kind_id = kind_id, .first_value = first_value};
    wire::set_text(r.kind_name, kind_name);
    return r;
}

tagGameServer write_game_server(const tagGameServer& numbers, std::string_view server_name) {
    // Everything but the name is taken over from the caller's record, reserved bytes included.
    tagGameServer r = numbers;
    wire::set_text(r.server_name, server_name);
    return r;
}

tagGameServerExtension write_game_server_extension(const tagGameServerLimits& limits, std::string_view server_address,
                                                   std::string_view extension) {
    tagGameServerExtension r{.limits = limits};
    wire::set_text(r.server_address, server_address);
    wire::set_text(r.extension, extension);
    return r;
}

wire_bytes unpadded_bytes_of(const tagGameServerExtension& record) {
    const std::size_t json = wire::text_of(record.extension).size();
    // Keeps the NUL behind the JSON: 10 characters end the record at 68 + 11 = 79 bytes. The min
    // holds the end at 580 should the slot have no NUL.
    const std::size_t end = offsetof(tagGameServerExtension, extension) + std::min(json + 1, sizeof record.extension);
    return bytes_of(record).first(end);
}
