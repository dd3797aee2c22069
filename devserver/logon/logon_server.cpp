/*
 * Answers a client's logon and sends it the list of games and rooms. on_packet() grants a
 * connection one logon attempt, passes the payload to the method for its kind, and calls
 * send_success() if an account comes back. Those methods check the record first, then look the
 * account up in accounts_; all but account() can also create one. send_success() sends the
 * account, the version and, through send_server_list(), the rooms. answered_ is guarded by mutex_,
 * while guests_mutex_ separately keeps guest logons one at a time. Texts written here are UTF-8
 * and become GBK on sending.
 */
#include "devserver/logon/logon_server.h"

#include "devserver/common/base64.h"
#include "devserver/common/client_checks.h"
#include "devserver/common/gbk_text.h"
#include "devserver/common/log.h"
#include "devserver/common/md5.h"
#include "devserver/common/product_constants.h"
#include "devserver/data/room_card.h"

#include <string>
#include <vector>

namespace devserver {
namespace {

struct GameKindName {
    int kind;
    const char* name; // UTF-8
};
// The order here is the order of the client's list and the source of sort_id: mahjong gets 1 and
// bull 2.
constexpr GameKindName kGameKinds[] = {{kMahjongKind, "望岚麻将"}, {kBullKind, "牛牛"}};

// Sent as the address of each room, so a client reaches the rooms only from the same host or
// through forwarded ports.
constexpr const char* kLoopbackAddress = "127.0.0.1";
constexpr const char* kBadRecordText = "登录数据错误，请更新游戏后重试";

// A missing version is sent as 0. std::stoul takes the leading digits, so "12.5" gives 12, and it
// throws when there are none; the scenario has to hold a plain number.
std::uint32_t version_number(const std::optional<std::string>& text) {
    return text ? static_cast<std::uint32_t>(std::stoul(*text)) : 0;
}

} // namespace

LogonService::LogonService(const Scenario& scenario, AccountStore& accounts, SmsOutbox& sms, ProviderTokens& tokens,
                           const RoomDirectory& rooms, bool unpadded_records)
    : scenario_(scenario),
      accounts_(accounts),
      sms_(sms),
      tokens_(tokens),
      rooms_(rooms),
      unpadded_records_(unpadded_records) {}

// Without this, answered_ would grow with each connection, and an id that came round again would
// be turned away at its first packet.
void LogonService::on_closed(const ConnectionPtr& connection) {
    const std::lock_guard lock(mutex_);
    answered_.erase(connection->id());
}

bool LogonService::answered(std::uint32_t connection_id) const {
    const std::lock_guard lock(mutex_);
    return answered_.contains(connection_id);
}

void LogonService::on_packet(const ConnectionPtr& connection, CMD_Command command, wire_bytes payload) {
    // A connection gets one logon. A second one, or a packet of another main command, ends the
    // connection without a reply.
    if (command.main != MDM_GP_LOGON || answered(connection->id())) {
        log_line("logon: connection %u sent (%u, %u), which no client sends here",
                 connection->id(),
                 command.main,
                 command.sub);
        connection->close();
        return;
    }
    std::optional<StoredAccount> account;
    switch (command.sub) {
        case SUB_GP_LOGON_GUEST:
            account = guest(*connection, payload);
            break;
        case SUB_GP_LOGON_ACCOUNTS:
            // The local variable hides the method of the same name, hence this->.
            account = this->account(*connection, payload);
            break;
        case SUB_GP_REGISTER_ACCOUNTS:
            account = registration(*connection, payload);
            break;
        case SUB_GP_LOGON_PROVIDER:
            account = provider(*connection, payload);
            break;
        default:
            log_line("logon: connection %u sent (7, %u), which no client sends", connection->id(), command.sub);
            connection->close();
            return;
    }
    {
        // Marked for a refused logon as well, so a client that was refused has to connect again
        // for its next try. mutex_ is not held during the account lookup above, so a slow lookup
        // does not block the other connections' checks.
        const std::lock_guard lock(mutex_);
        answered_.insert(connection->id());
    }
    if (account) {
        log_line(
            "logon: connection %u: user %d (%s) logged on", connection->id(), account->id, account->account.c_str());
        send_success(*connection, *account);
    }
}

// Takes the text in UTF-8. It only sends the error and leaves the connection open; the caller
// still has to return no account, or on_packet() would go on to send a success. If the error
// record cannot be built, nothing is sent.
void LogonService::refuse(PacketConnection& connection, std::uint32_t code, std::string_view text) {
    log_line("logon: connection %u refused (%u)", connection.id(), code);
    if (auto payload = write_logon_error(code, gbk_of(text))) {
        connection.send(MDM_GP_LOGON, SUB_GP_LOGON_ERROR, payload->bytes());
    }
}

std::optional<StoredAccount> LogonService::guest(PacketConnection& connection, wire_bytes payload) {
    const std::optional<CMD_GP_LogonByGuest> logon = read_logon_by_guest(payload);
    const std::string_view digest = logon ? wire::text_of(logon->password_md5) : "";
    const std::string_view serial = logon ? wire::text_of(logon->client_serial) : "";
    if (!logon || logon->reserved != 0 || !all_zero(logon->reserved_tail) ||
        !is_client_versions(logon->versions, true) || !is_md5_hex(digest) ||
        !is_printable_text(serial, sizeof logon->client_serial - 1)) {
        refuse(connection, LOGON_ERROR_BAD_RECORD, kBadRecordText);
        return std::nullopt;
    }
    // One guest per device, found by its serial (which a guest must have): a new guest logon of that device
    // takes its guest over with the new password. One guest logon at a time, so that each is named by its id.
    const std::lock_guard lock(guests_mutex_);
    // The lock spans the lookup and the creation, so two logons with one serial cannot both miss
    // here and make two guests. The copy in known predates the password change, so the account is
    // read again for send_success() to return the new digest.
    if (std::optional<StoredAccount> known = accounts_.find_guest(serial)) {
        accounts_.set_password_md5(known->id, digest);
        return accounts_.find_by_id(known->id);
    }
    std::optional<StoredAccount> created;
    for (int attempt = 0; !created && attempt < 10; ++attempt) {
        // Named after its id; should a seeded account hold that name, the next try takes the next id's name.
        const std::string number = std::to_string(accounts_.next_id() + attempt);
        created = accounts_.create({.account = "guest" + number,
                                    .password_md5 = std::string(digest),
                                    .nickname = "游客" + number,
                                    .gold = kNewAccountGold,
                                    .device_serial = std::string(serial)});
    }
    // Ten failed tries end the search, and the client is asked to try again later.
    if (!created) {
        refuse(connection, LOGON_ERROR_BAD_RECORD, "生成帐号失败，请稍后重试");
    }
    return created;
}

std::optional<StoredAccount> LogonService::account(PacketConnection& connection, wire_bytes payload) {
    const std::optional<CMD_GP_LogonByAccounts> logon = read_logon_by_accounts(payload);
    // An empty name counts as a malformed record, not as an unknown account, so it is not looked
    // up.
    if (!logon || !all_zero(logon->reserved) || !is_client_versions(logon->versions, false) ||
        wire::text_of(logon->accounts).empty()) {
        refuse(connection, LOGON_ERROR_BAD_RECORD, kBadRecordText);
        return std::nullopt;
    }
    std::optional<StoredAccount> stored = accounts_.find(wire::text_of(logon->accounts));
    if (!stored) {
        refuse(connection, LOGON_ERROR_NO_ACCOUNT, "帐号不存在");
        return std::nullopt;
    }
    // The password field has to carry the MD5 text as it was stored, not the plain password. This
    // is an exact text comparison, so the case of the hex letters counts.
    if (wire::text_of(logon->password) != stored->password_md5) {
        refuse(connection, LOGON_ERROR_PASSWORD, "密码错误");
        return std::nullopt;
    }
    return stored;
}

std::optional<StoredAccount> LogonService::registration(PacketConnection& connection, wire_bytes payload) {
    const std::optional<CMD_GP_RegisterAccounts> logon = read_register_accounts(payload);
    const std::string_view name = logon ? wire::text_of(logon->accounts) : "";
    const std::string_view digest = logon ? wire::text_of(logon->password_md5) : "";
    if (!logon || logon->reserved != 0 || !is_client_versions(logon->versions, false) || !is_md5_hex(digest)) {
        refuse(connection, LOGON_ERROR_BAD_RECORD, kBadRecordText);
        return std::nullopt;
    }
    // The checks run from the record to the name's form to whether it is free, and each has its
    // own error code, so the client can tell the player what to change.
    if (!is_account_name(name)) {
        refuse(connection, LOGON_ERROR_ACCOUNT_NAME, "帐号只能包含字母和数字，且至少6位");
        return std::nullopt;
    }
    if (accounts_.find(name)) {
        refuse(connection, LOGON_ERROR_ACCOUNT_TAKEN, "该帐号已被注册");
        return std::nullopt;
    }
    std::optional<StoredAccount> created = accounts_.create({.account = std::string(name),
                                                             .password_md5 = std::string(digest),
                                                             .nickname = std::string(name),
                                                             .user_right = kRightRegistered,
                                                             .gold = kNewAccountGold});
    // The lookup above and the creation are separate steps, and another connection may register
    // the name between them. An empty result therefore gets the same answer as a name found taken.
    if (!created) {
        refuse(connection, LOGON_ERROR_ACCOUNT_TAKEN, "该帐号已被注册");
    }
    return created;
}

// One record serves both providers, and its fields change meaning with the type. For a phone logon
// the name is the number and the digest is the MD5 of the SMS code; for WeChat the two are handed
// to tokens_ as the user's id and its token digest.
std::optional<StoredAccount> LogonService::provider(PacketConnection& connection, wire_bytes payload) {
    const std::optional<CMD_GP_LogonByProvider> logon = read_logon_by_provider(payload);
    const std::string_view who = logon ? wire::text_of(logon->accounts) : "";
    const std::string_view digest = logon ? wire::text_of(logon->password_md5) : "";
    if (!logon || !is_client_versions(logon->versions, false) || !is_md5_hex(digest) || who.empty()) {
        refuse(connection, LOGON_ERROR_BAD_RECORD, kBadRecordText);
        return std::nullopt;
    }
    if (logon->provider_type == PROVIDER_MOBILE) {
        if (!is_phone_number(who)) {
            refuse(connection, LOGON_ERROR_BAD_RECORD, kBadRecordText);
            return std::nullopt;
        }
        // The client sends only the MD5 of the code, so the code held by sms_ is hashed for the
        // comparison. The hash is in lower case, and a digest in upper case does not match.
        if (!sms_.redeem(who, [digest](const std::string& code) { return md5_hex_lower(code) == digest; })) {
            refuse(connection, LOGON_ERROR_CODE, "验证码错误或已失效，请重新获取");
            return std::nullopt;
        }
        // Looked up only once the code has been accepted. A bound account comes back as stored:
        // its password digest is not replaced, unlike a returning guest's.
        if (std::optional<StoredAccount> bound = accounts_.find_by_phone(who)) {
            return bound;
        }
        // A number that no account has yet becomes an account of its own.
        const std::string phone(who);
        // The nickname ends in what follows the seventh digit, which is the last four of an
        // 11-digit number; substr(7) throws on fewer than seven characters, so is_phone_number()
        // has to keep those out. The stored digest is made from the number and the code's digest.
        // send_success() returns it, and account() then accepts it with the number as the name.
        return accounts_.create({.account = phone,
                                 .password_md5 = md5_hex_lower(phone + ":" + std::string(digest)),
                                 .nickname = "玩家" + phone.substr(7),
                                 .user_right = kRightRegistered | kRightPhoneBound,
                                 .gold = kNewAccountGold,
                                 .phone = phone});
    }
    if (logon->provider_type == PROVIDER_WEIXIN) {
        if (!tokens_.redeem_wechat(who, digest)) {
            refuse(connection, LOGON_ERROR_TOKEN, "微信授权已失效，请重新登录");
            return std::nullopt;
        }
        // The account is found by the WeChat id stored with it, so the shortened hash in its name
        // never has to be traced back to the id.
        if (std::optional<StoredAccount> bound = accounts_.find_by_wechat(who)) {
            return bound;
        }
        const std::string wechat_id(who);
        std::optional<StoredAccount> created =
            accounts_.create({.account = "wx" + md5_hex_lower(wechat_id).substr(0, 12),
                              .password_md5 = md5_hex_lower(wechat_id + ":" + std::string(digest)),
                              .nickname = "微信用户",
                              .user_right = kRightRegistered,
                              .gold = kNewAccountGold,
                              .wechat_id = wechat_id});
        if (!created) {
            refuse(connection, LOGON_ERROR_TOKEN, "微信授权已失效，请重新登录");
        }
        return created;
    }
    // Any other provider type ends here as a malformed record.
    refuse(connection, LOGON_ERROR_BAD_RECORD, kBadRecordText);
    return std::nullopt;
}

// Sends the whole answer in a fixed order: the account record, the version, the lists, and last an
// empty finish packet. Gender is reduced to 0 or 1, and logon_extra is 1 just for accounts with a
// WeChat id.
void LogonService::send_success(PacketConnection& connection, const StoredAccount& account) {
    logon_success success{.record = {.gender = static_cast<std::int8_t>(account.gender != 0 ? 1 : 0),
                                     .face_id = static_cast<std::uint16_t>(account.face_id),
                                     .user_id = static_cast<std::uint32_t>(account.id),
                                     .experience = static_cast<std::uint32_t>(account.experience),
                                     .user_right = account.user_right,
                                     .logon_extra = account.wechat_id.empty() ? 0u : 1u,
                                     .gold = account.gold},
                          .account = account.account,
                          .password_md5 = account.password_md5,
                          .extra_text = account.phone};
    // A nickname that has no GBK form or takes 32 bytes or more is left out and the logon goes on.
    // At two bytes each, 15 Chinese characters (30 bytes) fit and 16 do not. utf8_to_gbk() is used
    // instead of gbk_of(), so a failure adds no log line.
    if (std::optional<std::string> gbk = utf8_to_gbk(account.nickname); gbk && gbk->size() < 32) {
        success.nickname_gbk = std::move(*gbk);
    }
    // Base64 of the UTF-8 nickname also carries characters that GBK lacks. In padded Base64, 93
    // bytes become 124 characters and fit, while 94 become 128 and are left out.
    if (std::string base64 = base64_encode(account.nickname); base64.size() < 128) {
        success.nickname_base64 = std::move(base64);
    }
    if (auto payload = write_logon_success(success)) {
        connection.send(MDM_GP_LOGON, SUB_GP_LOGON_SUCCESS, payload->bytes());
    }
    const CMD_GP_Version version{.latest_version = version_number(scenario_.versions.av),
                                 .minimum_version = version_number(scenario_.versions.mv)};
    connection.send_record(MDM_GP_SYSTEM, SUB_GP_VERSION, version);
    send_server_list(connection);
    connection.send(MDM_GP_LOGON, SUB_GP_LOGON_FINISH);
}

// Sends the kinds, one extension per kind, the rooms, one extension per room, and then the finish
// packet. The extensions name their kind or room by id and follow the list that introduces it.
void LogonService::send_server_list(PacketConnection& connection) {
    std::vector<tagGameKind> kinds;
    for (const GameKindName& each : kGameKinds) {
        // A kind's online figure is the sum over its rooms, and a kind without rooms is still
        // listed with 0.
        std::uint32_t online = 0;
        for (const RoomEntry& entry : rooms_.rooms()) {
            if (entry.room.kind == each.kind) {
                online += static_cast<std::uint32_t>(rooms_.online_count(entry));
            }
        }
        kinds.push_back(write_game_kind(static_cast<std::uint16_t>(each.kind), online, gbk_of(each.name)));
        // Set after the push, so the size is already the 1-based position. The rooms below reach
        // the same numbering with size() + 1, which is read before their push.
        kinds.back().sort_id = static_cast<std::uint16_t>(kinds.size());
    }
    if (auto payload = write_game_kinds(kinds)) {
        connection.send(MDM_GP_SERVER_LIST, SUB_GP_LIST_KIND, payload->bytes());
    }
    for (const GameKindName& each : kGameKinds) {
        connection.send_record(MDM_GP_SERVER_LIST,
                               SUB_GP_LIST_KIND_EXTENSION,
                               tagGameKindExtension{.kind_id = static_cast<std::uint16_t>(each.kind)});
    }

    std::vector<tagGameServer> servers;
    for (const RoomEntry& entry : rooms_.rooms()) {
        const ScenarioRoom& room = entry.room;
        // online_count() is asked again here, so if players come or go meanwhile, the rooms may
        // not add up to the figure sent for their kind.
        servers.push_back(write_game_server({.sort_id = static_cast<std::uint16_t>(servers.size() + 1),
                                             .kind_id = static_cast<std::uint16_t>(room.kind),
                                             .server_id = static_cast<std::uint16_t>(room.id),
                                             .server_type = static_cast<std::uint16_t>(room.type),
                                             .server_port = entry.port,
                                             .online_count = static_cast<std::uint32_t>(rooms_.online_count(entry))},
                                            gbk_of(room.name)));
    }
    if (auto payload = write_game_servers(servers)) {
        connection.send(MDM_GP_SERVER_LIST, SUB_GP_LIST_SERVER, payload->bytes());
    }
    for (const RoomEntry& entry : rooms_.rooms()) {
        const RoomLimits& limits = entry.room.limits;
        // An absent limit is sent as 0, with limit_flags going beside it. The cast keeps the low
        // 32 bits, so a limit has to lie within 0 to 4294967295 to arrive unchanged.
        const auto value = [](const std::optional<std::int64_t>& limit) {
            return static_cast<std::uint32_t>(limit.value_or(0));
        };
        // A room without a card sends "{}", an empty JSON object, in place of the card text.
        const tagGameServerExtension extension =
            write_game_server_extension({.kind_id = static_cast<std::uint16_t>(entry.room.kind),
                                         .server_id = static_cast<std::uint16_t>(entry.room.id),
                                         .limit_flags = limits.flags(),
                                         .max_score = value(limits.max_score),
                                         .min_score = value(limits.min_score),
                                         .min_gold = value(limits.min_gold),
                                         .max_gold = value(limits.max_gold),
                                         .min_charm = value(limits.min_charm),
                                         .max_charm = value(limits.max_charm)},
                                        kLoopbackAddress,
                                        room_card_gbk(entry.room).value_or("{}"));
        // The same record goes out with or without its padding bytes, as chosen for the whole
        // service at construction. It is the one record here that depends on that setting.
        connection.send(MDM_GP_SERVER_LIST,
                        SUB_GP_LIST_SERVER_EXTENSION,
                        unpadded_records_ ? unpadded_bytes_of(extension) : bytes_of(extension));
    }
    connection.send(MDM_GP_SERVER_LIST, SUB_GP_LIST_FINISH);
}

} // namespace devserver
