#pragma once
// The records of the logon server: the four logon records the client sends, and the logon result, the version
// check and the server list it receives. Integers are little-endian; texts are GBK with their NUL in fixed,
// zero-filled slots.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/wire_records.h"

// Main commands.
inline constexpr std::uint16_t MDM_GP_SERVER_LIST = 2;
inline constexpr std::uint16_t MDM_GP_SYSTEM = 3;
inline constexpr std::uint16_t MDM_GP_LOGON = 7;

// MDM_GP_LOGON: the client's logon records and the server's answers.
inline constexpr std::uint16_t SUB_GP_LOGON_ACCOUNTS = 5;
inline constexpr std::uint16_t SUB_GP_REGISTER_ACCOUNTS = 6;
inline constexpr std::uint16_t SUB_GP_LOGON_GUEST = 7;
inline constexpr std::uint16_t SUB_GP_LOGON_PROVIDER = 8;
inline constexpr std::uint16_t SUB_GP_LOGON_SUCCESS = 100;
inline constexpr std::uint16_t SUB_GP_LOGON_ERROR = 101;
inline constexpr std::uint16_t SUB_GP_LOGON_FINISH = 102;

// MDM_GP_SYSTEM.
inline constexpr std::uint16_t SUB_GP_VERSION = 104;

// MDM_GP_SERVER_LIST.
inline constexpr std::uint16_t SUB_GP_LIST_KIND = 101;
inline constexpr std::uint16_t SUB_GP_LIST_SERVER = 103;
inline constexpr std::uint16_t SUB_GP_LIST_FINISH = 104;
inline constexpr std::uint16_t SUB_GP_LIST_KIND_EXTENSION = 107;
inline constexpr std::uint16_t SUB_GP_LIST_SERVER_EXTENSION = 108;

/// How the client logs on. Above 100 an outside account: the provider type sent is the value - 100.
enum logon_type : int {
    LOGON_GUEST = 0,
    LOGON_ACCOUNT = 1,
    LOGON_REGISTER = 2,
    LOGON_WEIXIN = 107,
    LOGON_MOBILE = 200,
};
inline constexpr int kProviderLogonBase = 100;
inline constexpr std::uint32_t PROVIDER_WEIXIN = 7;   // account = the user id, password = the token
inline constexpr std::uint32_t PROVIDER_MOBILE = 100; // account = the phone number, password = the SMS code

/// Codes of the logon failure. The client names 1 and 3 as a wrong account or password and 2 as a refused
/// account; up to 99 it offers to switch accounts, above 99 it only shows the server's text.
enum logon_error_code : std::uint32_t {
    LOGON_ERROR_NO_ACCOUNT = 1,
    LOGON_ERROR_ACCOUNT_REFUSED = 2,
    LOGON_ERROR_PASSWORD = 3,
    LOGON_ERROR_ACCOUNT_TAKEN = 4,
    LOGON_ERROR_ACCOUNT_NAME = 5,
    LOGON_ERROR_CODE = 6,         // a phone code that is wrong or was never sent
    LOGON_ERROR_TOKEN = 7,        // a provider token that is unknown or expired
    LOGON_ERROR_BAD_RECORD = 100, // a record no client of ours sends
};

/// The user-right bits of the logon result and the user records.
inline constexpr std::uint32_t USER_RIGHT_UPLOADED_FACE = 0x01000000;
inline constexpr std::uint32_t USER_RIGHT_REGISTERED = 0x10000000;
inline constexpr std::uint32_t USER_RIGHT_PHONE_BOUND = 0x20000000;

#pragma pack(push, 1)

/// The five numbers that close every logon record.
struct tagClientVersions {
    std::uint32_t device_type{}; // always kDeviceType
    std::uint32_t area_id{};
    std::uint32_t channel_id{};
    std::uint32_t kind_id{};
    std::uint32_t version{}; // the app version; 0 in a guest logon while the app is newer than the business version
};
inline constexpr std::uint32_t kDeviceType = 2;

/// (7, 7) guest logon, 132 bytes.
struct CMD_GP_LogonByGuest {
    std::uint32_t reserved{};
    char password_md5[34]{}; // 32 lower-case hex characters of the generated password
    char client_serial[34]{};
    tagClientVersions versions{};
    std::uint8_t reserved_tail[40]{};
};

/// (7, 5) account logon, 192 bytes.
struct CMD_GP_LogonByAccounts {
    std::uint8_t reserved[38]{};
    char accounts[32]{};
    char password[66]{}; // a digest: of the typed password, or the one the logon result gave
    char client_serial[36]{};
    tagClientVersions versions{};
};

/// (7, 6) registration, 192 bytes.
struct CMD_GP_RegisterAccounts {
    std::uint32_t reserved{};
    char accounts[33]{};
    char password_md5[101]{};
    char client_serial[34]{};
    tagClientVersions versions{};
};

/// (7, 8) logon with an outside account, 156 bytes.
struct CMD_GP_LogonByProvider {
    char accounts[33]{};
    char password_md5[66]{}; // of the token or code
    char client_serial[33]{};
    std::uint32_t provider_type{};
    tagClientVersions versions{};
};

/// (7, 100) logon success: 112 bytes, then descriptors 2, 3, 10, 12, 13.
struct CMD_GP_LogonSuccess {
    std::int8_t gender{}; // non-zero male
    std::uint8_t reserved1{};
    std::uint16_t face_id{};
    std::uint32_t user_id{};
    std::uint32_t reserved2{};
    std::uint32_t experience{};
    std::uint32_t user_right{};
    std::uint8_t reserved3[12]{};
    std::uint32_t logon_extra{}; // non-zero when the account is bound to WeChat
    std::uint32_t reserved4{};
    std::int64_t gold{};
    std::uint8_t reserved5[64]{};
};

/// (7, 101) logon failure: the code, then a GBK text with its NUL up to the payload's end.
struct CMD_GP_LogonError {
    std::uint32_t error_code{};
};

/// (3, 104) version check, 8 bytes.
struct CMD_GP_Version {
    std::uint32_t latest_version{};
    std::uint32_t minimum_version{};
};

/// (2, 101) one game kind, 84 bytes; the message is a run of them.
struct tagGameKind {
    std::uint16_t sort_id{};
    std::uint16_t type_id{};
    std::uint16_t kind_id{};
    std::uint16_t reserved1{};
    std::uint32_t reserved2{};
    std::uint32_t first_value{}; // carried into the client's game record
    char kind_name[68]{};
};

/// (2, 103) one room, 64 bytes; the message is a run of them.
struct tagGameServer {
    std::uint16_t sort_id{};
    std::uint16_t kind_id{};
    std::uint16_t server_id{};
    std::uint16_t server_type{}; // 1-4 ordinary, 5 friend room; 0 is read as 1
    std::uint16_t server_port{};
    std::uint8_t reserved1[6]{};
    std::uint32_t online_count{};
    char server_name[32]{};
    std::uint8_t first_value{}; // carried
    std::uint8_t reserved2[9]{};
    std::uint16_t second_value{}; // carried
};

/// (2, 107) game extension, 12 bytes.
struct tagGameKindExtension {
    std::uint16_t kind_id{};
    std::uint16_t reserved{};
    std::uint32_t third_value{};  // the game record's third int
    std::uint32_t second_value{}; // the game record's second int
};

/// Bits of the room extension's limit flags.
enum server_limit_flag : std::uint32_t {
    LIMIT_MIN_SCORE = 0x01,
    LIMIT_MAX_SCORE = 0x02,
    LIMIT_MIN_GOLD = 0x04,
    LIMIT_MAX_GOLD = 0x08,
    LIMIT_MIN_CHARM = 0x10,
    LIMIT_MAX_CHARM = 0x20,
};

/// The fixed head of the room extension: which room, and its limits.
struct tagGameServerLimits {
    std::uint16_t kind_id{};
    std::uint16_t server_id{};
    std::uint32_t limit_flags{};
    std::uint32_t max_score{};
    std::uint32_t min_score{};
    std::uint32_t min_gold{};
    std::uint32_t max_gold{};
    std::uint32_t min_charm{};
    std::uint32_t max_charm{};
};

/// (2, 108) room extension as our servers pad it, 580 bytes: the limits, the room server's address and the room
/// card's JSON. Only the offsets are fixed: a server may end the record after the JSON's NUL, or earlier.
struct tagGameServerExtension {
    tagGameServerLimits limits{};
    char server_address[36]{};
    char extension[512]{}; // {"desc": ..., "desc2": ...}
};

#pragma pack(pop)

static_assert(sizeof(tagClientVersions) == 20);
static_assert(sizeof(CMD_GP_LogonByGuest) == 132);
static_assert(offsetof(CMD_GP_LogonByGuest, password_md5) == 4);
static_assert(offsetof(CMD_GP_LogonByGuest, client_serial) == 38);
static_assert(offsetof(CMD_GP_LogonByGuest, versions) == 72);
static_assert(offsetof(CMD_GP_LogonByGuest, reserved_tail) == 92);
static_assert(sizeof(CMD_GP_LogonByAccounts) == 192);
static_assert(offsetof(CMD_GP_LogonByAccounts, accounts) == 38);
static_assert(offsetof(CMD_GP_LogonByAccounts, password) == 70);
static_assert(offsetof(CMD_GP_LogonByAccounts, client_serial) == 136);
static_assert(offsetof(CMD_GP_LogonByAccounts, versions) == 172);
static_assert(sizeof(CMD_GP_RegisterAccounts) == 192);
static_assert(offsetof(CMD_GP_RegisterAccounts, accounts) == 4);
static_assert(offsetof(CMD_GP_RegisterAccounts, password_md5) == 37);
static_assert(offsetof(CMD_GP_RegisterAccounts, client_serial) == 138);
static_assert(offsetof(CMD_GP_RegisterAccounts, versions) == 172);
static_assert(sizeof(CMD_GP_LogonByProvider) == 156);
static_assert(offsetof(CMD_GP_LogonByProvider, password_md5) == 33);
static_assert(offsetof(CMD_GP_LogonByProvider, client_serial) == 99);
static_assert(offsetof(CMD_GP_LogonByProvider, provider_type) == 132);
static_assert(offsetof(CMD_GP_LogonByProvider, versions) == 136);
static_assert(sizeof(CMD_GP_LogonSuccess) == 112);
static_assert(offsetof(CMD_GP_LogonSuccess, face_id) == 2);
static_assert(offsetof(CMD_GP_LogonSuccess, user_id) == 4);
static_assert(offsetof(CMD_GP_LogonSuccess, experience) == 12);
static_assert(offsetof(CMD_GP_LogonSuccess, user_right) == 16);
static_assert(offsetof(CMD_GP_LogonSuccess, logon_extra) == 32);
static_assert(offsetof(CMD_GP_LogonSuccess, gold) == 40);
static_assert(sizeof(CMD_GP_LogonError) == 4);
static_assert(sizeof(CMD_GP_Version) == 8);
static_assert(sizeof(tagGameKind) == 84);
static_assert(offsetof(tagGameKind, kind_id) == 4);
static_assert(offsetof(tagGameKind, first_value) == 12);
static_assert(offsetof(tagGameKind, kind_name) == 16);
static_assert(sizeof(tagGameServer) == 64);
static_assert(offsetof(tagGameServer, kind_id) == 2);
static_assert(offsetof(tagGameServer, server_id) == 4);
static_assert(offsetof(tagGameServer, server_type) == 6);
static_assert(offsetof(tagGameServer, server_port) == 8);
static_assert(offsetof(tagGameServer, online_count) == 16);
static_assert(offsetof(tagGameServer, server_name) == 20);
static_assert(offsetof(tagGameServer, first_value) == 52);
static_assert(offsetof(tagGameServer, second_value) == 62);
static_assert(sizeof(tagGameKindExtension) == 12);
static_assert(offsetof(tagGameKindExtension, third_value) == 4);
static_assert(offsetof(tagGameKindExtension, second_value) == 8);
static_assert(sizeof(tagGameServerLimits) == 32);
static_assert(offsetof(tagGameServerLimits, limit_flags) == 4);
static_assert(offsetof(tagGameServerLimits, max_score) == 8);
static_assert(offsetof(tagGameServerLimits, min_score) == 12);
static_assert(offsetof(tagGameServerLimits, min_gold) == 16);
static_assert(offsetof(tagGameServerLimits, max_gold) == 20);
static_assert(offsetof(tagGameServerLimits, min_charm) == 24);
static_assert(offsetof(tagGameServerLimits, max_charm) == 28);
static_assert(sizeof(tagGameServerExtension) == 580);
static_assert(offsetof(tagGameServerExtension, server_address) == 32);
static_assert(offsetof(tagGameServerExtension, extension) == 68);

/// The logon success with the texts of its descriptors; a text the record did not carry is empty.
struct logon_success {
    CMD_GP_LogonSuccess record;
    std::string account;
    std::string password_md5;
    std::string nickname_gbk;
    std::string extra_text;      // the bound phone number
    std::string nickname_base64; // Base64 of the UTF-8 nickname
};

struct logon_error {
    std::uint32_t code = 0;
    std::string text; // GBK
};

/// The room extension as read: the limits and both texts.
struct game_server_extension {
    tagGameServerLimits limits;
    std::string address;
    std::string extension; // GBK JSON
};

// Readers of what the client sends (the devserver's): exact sizes, every text with its NUL.
std::optional<CMD_GP_LogonByGuest> read_logon_by_guest(wire_bytes payload);
std::optional<CMD_GP_LogonByAccounts> read_logon_by_accounts(wire_bytes payload);
std::optional<CMD_GP_RegisterAccounts> read_register_accounts(wire_bytes payload);
std::optional<CMD_GP_LogonByProvider> read_logon_by_provider(wire_bytes payload);

// Readers of what the logon server sends (docs/reading-rule.md): texts end at their NUL, their slot or the payload.
/// At least the 112-byte record. Descriptors of a known type within their sizes (2 below 33, 3 up to 33, 10 below
/// 33, 12 below 13, 13 below 129) are read; any other one is skipped.
std::optional<logon_success> read_logon_success(wire_bytes payload);
/// At least the code; the text behind it, if any, runs to its NUL or the payload's end.
std::optional<logon_error> read_logon_error(wire_bytes payload);
std::optional<CMD_GP_Version> read_version(wire_bytes payload); // at least 8 bytes
/// A run of whole records (none is a valid run).
std::optional<std::vector<tagGameKind>> read_game_kinds(wire_bytes payload);
std::optional<std::vector<tagGameServer>> read_game_servers(wire_bytes payload);
std::optional<tagGameKindExtension> read_game_kind_extension(wire_bytes payload); // at least 12 bytes
/// At least the 32 bytes of limits; the address is read from its slot at 32, the JSON from 68 to its NUL or the
/// payload's end (either is empty when the payload ends before it).
std::optional<game_server_extension> read_game_server_extension(wire_bytes payload);

// Writers. Texts are cut to their slots (never inside a GBK character); what the record does not name is zero.
CMD_GP_LogonByGuest write_logon_by_guest(std::string_view password_md5, std::string_view client_serial,
                                         const tagClientVersions& versions);
CMD_GP_LogonByAccounts write_logon_by_accounts(std::string_view accounts, std::string_view password,
                                               std::string_view client_serial, const tagClientVersions& versions);
CMD_GP_RegisterAccounts write_register_accounts(std::string_view accounts, std::string_view password_md5,
                                                std::string_view client_serial, const tagClientVersions& versions);
CMD_GP_LogonByProvider write_logon_by_provider(std::string_view accounts, std::string_view password_md5,
                                               std::string_view client_serial, std::uint32_t provider_type,
                                               const tagClientVersions& versions);
/// The record and a descriptor for each text that is not empty; nothing when a text is too long for the reader's
/// bound or the whole exceeds a packet.
std::optional<wire_payload> write_logon_success(const logon_success& success);
/// Nothing when the text holds a NUL or does not fit a packet.
std::optional<wire_payload> write_logon_error(std::uint32_t code, std::string_view text);
/// Nothing when the run does not fit one packet.
std::optional<wire_payload> write_game_kinds(std::span<const tagGameKind> kinds);
std::optional<wire_payload> write_game_servers(std::span<const tagGameServer> servers);
tagGameKind write_game_kind(std::uint16_t kind_id, std::uint32_t first_value, std::string_view kind_name);
tagGameServer write_game_server(const tagGameServer& numbers, std::string_view server_name);
tagGameServerExtension write_game_server_extension(const tagGameServerLimits& limits, std::string_view server_address,
                                                   std::string_view extension);
/// The record cut after the NUL of its JSON, as a server that does not pad its records sends it.
wire_bytes unpadded_bytes_of(const tagGameServerExtension& record);
