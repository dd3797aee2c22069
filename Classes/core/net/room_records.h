#pragma once
// The records of a room (game) server at the room level: the room logon, users, seats, tables, private tables
// and system messages. The messages at a table (main 100 and 101) are in frame_records.h.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/logon_records.h"
#include "core/net/wire_records.h"

// Main commands.
inline constexpr std::uint16_t MDM_GR_LOGON = 1;
inline constexpr std::uint16_t MDM_GR_USER = 2;
inline constexpr std::uint16_t MDM_GR_INFO = 3;
inline constexpr std::uint16_t MDM_GR_STATUS = 4;
inline constexpr std::uint16_t MDM_GR_SYSTEM = 10;
inline constexpr std::uint16_t MDM_GR_SERVER_INFO = 11; // the client ignores it

// MDM_GR_LOGON.
inline constexpr std::uint16_t SUB_GR_LOGON_USERID = 3;
inline constexpr std::uint16_t SUB_GR_LOGON_SUCCESS = 100;
inline constexpr std::uint16_t SUB_GR_LOGON_ERROR = 101;
inline constexpr std::uint16_t SUB_GR_LOGON_FINISH = 102;

// MDM_GR_USER.
inline constexpr std::uint16_t SUB_GR_USER_SIT_REQ = 1;
inline constexpr std::uint16_t SUB_GR_USER_STANDUP_REQ = 3;
inline constexpr std::uint16_t SUB_GR_USER_LEFT_GAME_REQ = 4;
inline constexpr std::uint16_t SUB_GR_USER_LOOKON_REQ = 5;
inline constexpr std::uint16_t SUB_GR_USER_CREATE_TABLE_REQ = 6;
inline constexpr std::uint16_t SUB_GR_USER_JOIN_TABLE_REQ = 7;
inline constexpr std::uint16_t SUB_GR_USER_SIT_FROM_LOOK_REQ = 8;
inline constexpr std::uint16_t SUB_GR_USER_COME = 100;
inline constexpr std::uint16_t SUB_GR_USER_STATUS = 101;
inline constexpr std::uint16_t SUB_GR_USER_SCORE = 102;
inline constexpr std::uint16_t SUB_GR_SIT_FAILED = 103;
inline constexpr std::uint16_t SUB_GR_USER_CHAT = 200; // the client ignores it

// MDM_GR_INFO.
inline constexpr std::uint16_t SUB_GR_SERVER_INFO = 100;

// MDM_GR_STATUS.
inline constexpr std::uint16_t SUB_GR_TABLE_INFO = 100;
inline constexpr std::uint16_t SUB_GR_TABLE_STATUS = 101;
inline constexpr std::uint16_t SUB_GR_START_GAME = 102;
inline constexpr std::uint16_t SUB_GR_PRIVATE_TABLE = 103;
inline constexpr std::uint16_t SUB_GR_GAME_ROUND = 104;

// MDM_GR_SYSTEM.
inline constexpr std::uint16_t SUB_GR_MESSAGE = 100;

inline constexpr std::uint16_t kNoTable = 0xFFFF;
inline constexpr std::uint16_t kNoChair = 0xFFFF;

/// A user's status in a room.
enum user_status : std::uint8_t {
    USER_STATUS_GONE = 0,
    USER_STATUS_FREE = 1,
    USER_STATUS_SEATED = 2,
    USER_STATUS_READY = 3,
    USER_STATUS_WATCHING = 4,
    USER_STATUS_PLAYING = 5,
    USER_STATUS_OFFLINE = 6,
};

/// Bits of a system message's type. At the room level either of the two closing bits ends the game at the
/// table; at the table (frame message 300) only MESSAGE_CLOSE_GAME does.
inline constexpr std::uint16_t MESSAGE_INFO = 0x0001;
inline constexpr std::uint16_t MESSAGE_CLOSE_GAME = 0x1000;
inline constexpr std::uint16_t MESSAGE_CLOSE_ROOM = 0x4000;
inline constexpr std::uint16_t MESSAGE_ENDS_GAME = MESSAGE_CLOSE_GAME | MESSAGE_CLOSE_ROOM;

/// The status half of a game-round record.
enum game_round_status : std::uint16_t {
    GAME_ROUND_OPEN = 1,
    GAME_ROUND_FINISHED = 3,
    GAME_ROUND_DISSOLVED = 4,
};

/// Codes of a refused room logon besides the one that names the room a player is still in.
enum room_logon_error_code : std::uint32_t {
    ROOM_ERROR_NO_ACCOUNT = 1,
    ROOM_ERROR_PASSWORD = 2,
    ROOM_ERROR_LIMIT = 3,
    ROOM_ERROR_BAD_RECORD = 4,
};
/// The code of a refusal because the player still plays in another room: kind * 1000 + 100 + room id.
constexpr std::uint32_t room_elsewhere_code(std::uint32_t kind_id, std::uint32_t room_id) {
    return kind_id * 1000 + 100 + room_id;
}

#pragma pack(push, 1)

/// (1, 3) room logon, 68 bytes.
struct CMD_GR_LogonByUserID {
    std::uint8_t reserved[8]{};
    std::uint32_t user_id{};
    char password_md5[36]{};
    tagClientVersions versions{}; // the kind is always the app's own, whatever the room's
};

/// (1, 100) room logon success, 4 bytes.
struct CMD_GR_LogonSuccess {
    std::uint32_t user_id{};
};

/// (1, 101) room logon refused: the code, then a GBK text with its NUL to the payload's end.
struct CMD_GR_LogonError {
    std::uint32_t error_code{};
};

/// Gold and the values that travel with it in a user record.
struct tagUserScoreBlock {
    std::int64_t gold{};
    std::int64_t score{};
    std::int64_t charm{};
    std::uint32_t value1{};
    std::uint32_t value2{};
};

/// (2, 100) one user of the room: 248 bytes, then descriptors 10, 301, 13 (and 304 on the game channel).
struct tagUserInfoHead {
    std::uint16_t face_id{};
    std::uint8_t gender{}; // non-zero male
    std::uint8_t carried_byte{};
    std::uint32_t user_id{};
    std::uint32_t carried_word{};
    std::uint32_t user_right{};
    std::uint32_t user_flags{};
    std::uint16_t table_id{}; // kNoTable at none
    std::uint16_t chair_id{};
    std::uint16_t status_word{};
    std::uint8_t user_status{};
    std::uint8_t reserved1[5]{};
    tagUserScoreBlock score{};
    std::uint8_t reserved2[96]{};
    std::uint32_t carried_160{};
    std::uint8_t reserved3[72]{};
    std::uint8_t carried_236{};
    std::uint8_t carried_237{};
    std::uint8_t reserved4[2]{};
    std::uint32_t carried_240{};
    std::uint32_t carried_244{};
};

/// A user's score record, 128 bytes.
struct tagUserScore {
    tagUserScoreBlock block{};
    std::uint8_t reserved1[76]{};
    std::uint32_t carried_160{};
    std::uint32_t carried_240{};
    std::uint32_t reserved2{};
    std::uint32_t carried_244{};
    std::uint32_t reserved3{};
};

/// (2, 101) user status, 12 bytes.
struct CMD_GR_UserStatus {
    std::uint32_t user_id{};
    std::uint16_t table_id{};
    std::uint16_t chair_id{};
    std::uint16_t status_word{};
    std::uint8_t user_status{};
    std::uint8_t reserved{};
};

/// (2, 102) user score, 136 bytes; also the game channel's (3, 3).
struct CMD_GR_UserScore {
    std::uint32_t user_id{};
    std::uint32_t reserved{};
    tagUserScore score{};
};

/// (2, 1) sit down, 7 bytes.
struct CMD_GR_UserSitReq {
    std::uint16_t table_id{}; // the own table, kNoTable to let the server choose
    std::uint8_t reserved[5]{};
};

/// (2, 5) watch a user, 4 bytes.
struct CMD_GR_UserLookonReq {
    std::uint32_t user_id{};
};

/// (2, 6) open a private table, 1028 bytes.
struct CMD_GR_CreateTableReq {
    std::uint32_t user_id{};
    char rule[1024]{}; // compact JSON {"js": games, "pwd": 1}, or empty
};

/// (2, 7) join a private table, 32 bytes.
struct CMD_GR_JoinTableReq {
    char table_number[32]{};
};

/// (2, 8) sit down from watching, 4 bytes.
struct CMD_GR_SitFromLookReq {
    std::uint16_t table_id{};
    std::uint16_t chair_id{};
};

/// (3, 100) room info, 8 bytes.
struct CMD_GR_ServerInfo {
    std::uint16_t first_value{};
    std::uint16_t second_value{};
    std::uint16_t table_count{};
    std::uint16_t chair_count{}; // per table
};

/// (4, 100) table locks: this head, then `count` entries.
struct CMD_GR_TableInfo {
    std::uint16_t count{};
    std::uint16_t reserved{};
};
struct tagTableLock {
    std::uint8_t locked{};
    std::uint8_t reserved[7]{};
};

/// (4, 101) table status, 8 bytes.
struct CMD_GR_TableStatus {
    std::uint16_t table_id{};
    std::uint8_t playing{};
    std::uint8_t locked{};
    std::uint32_t play_count{};
};

/// (4, 103) private table, 44 bytes.
struct CMD_GR_PrivateTable {
    std::uint16_t table_id{};
    std::uint16_t played_count{};
    std::uint32_t series_count{}; // games in the series
    std::uint32_t owner_user_id{};
    char table_number[32]{};
};

/// (4, 104) game round, 8 bytes.
struct CMD_GR_GameRound {
    std::uint32_t round_key{};
    std::uint16_t table_id{};
    std::uint16_t round_status{}; // game_round_status
};

/// (10, 100) system message, and the frame's message 300: this head, then `length` bytes whose last one is
/// taken as the terminator.
struct CMD_GR_Message {
    std::uint16_t message_type{};
    std::uint16_t length{};
};

#pragma pack(pop)

static_assert(sizeof(CMD_GR_LogonByUserID) == 68);
static_assert(offsetof(CMD_GR_LogonByUserID, user_id) == 8);
static_assert(offsetof(CMD_GR_LogonByUserID, password_md5) == 12);
static_assert(offsetof(CMD_GR_LogonByUserID, versions) == 48);
static_assert(sizeof(CMD_GR_LogonSuccess) == 4);
static_assert(sizeof(CMD_GR_LogonError) == 4);
static_assert(sizeof(tagUserScoreBlock) == 32);
static_assert(offsetof(tagUserScoreBlock, value1) == 24);
static_assert(sizeof(tagUserInfoHead) == 248);
static_assert(offsetof(tagUserInfoHead, gender) == 2);
static_assert(offsetof(tagUserInfoHead, user_id) == 4);
static_assert(offsetof(tagUserInfoHead, user_right) == 12);
static_assert(offsetof(tagUserInfoHead, user_flags) == 16);
static_assert(offsetof(tagUserInfoHead, table_id) == 20);
static_assert(offsetof(tagUserInfoHead, chair_id) == 22);
static_assert(offsetof(tagUserInfoHead, status_word) == 24);
static_assert(offsetof(tagUserInfoHead, user_status) == 26);
static_assert(offsetof(tagUserInfoHead, score) == 32);
static_assert(offsetof(tagUserInfoHead, carried_160) == 160);
static_assert(offsetof(tagUserInfoHead, carried_236) == 236);
static_assert(offsetof(tagUserInfoHead, carried_237) == 237);
static_assert(offsetof(tagUserInfoHead, carried_240) == 240);
static_assert(offsetof(tagUserInfoHead, carried_244) == 244);
static_assert(sizeof(tagUserScore) == 128);
static_assert(offsetof(tagUserScore, carried_160) == 108);
static_assert(offsetof(tagUserScore, carried_240) == 112);
static_assert(offsetof(tagUserScore, carried_244) == 120);
static_assert(sizeof(CMD_GR_UserStatus) == 12);
static_assert(offsetof(CMD_GR_UserStatus, table_id) == 4);
static_assert(offsetof(CMD_GR_UserStatus, chair_id) == 6);
static_assert(offsetof(CMD_GR_UserStatus, status_word) == 8);
static_assert(offsetof(CMD_GR_UserStatus, user_status) == 10);
static_assert(sizeof(CMD_GR_UserScore) == 136);
static_assert(offsetof(CMD_GR_UserScore, score) == 8);
static_assert(sizeof(CMD_GR_UserSitReq) == 7);
static_assert(sizeof(CMD_GR_UserLookonReq) == 4);
static_assert(sizeof(CMD_GR_CreateTableReq) == 1028);
static_assert(offsetof(CMD_GR_CreateTableReq, rule) == 4);
static_assert(sizeof(CMD_GR_JoinTableReq) == 32);
static_assert(sizeof(CMD_GR_SitFromLookReq) == 4);
static_assert(offsetof(CMD_GR_SitFromLookReq, chair_id) == 2);
static_assert(sizeof(CMD_GR_ServerInfo) == 8);
static_assert(offsetof(CMD_GR_ServerInfo, table_count) == 4);
static_assert(offsetof(CMD_GR_ServerInfo, chair_count) == 6);
static_assert(sizeof(CMD_GR_TableInfo) == 4);
static_assert(sizeof(tagTableLock) == 8);
static_assert(sizeof(CMD_GR_TableStatus) == 8);
static_assert(offsetof(CMD_GR_TableStatus, playing) == 2);
static_assert(offsetof(CMD_GR_TableStatus, locked) == 3);
static_assert(offsetof(CMD_GR_TableStatus, play_count) == 4);
static_assert(sizeof(CMD_GR_PrivateTable) == 44);
static_assert(offsetof(CMD_GR_PrivateTable, played_count) == 2);
static_assert(offsetof(CMD_GR_PrivateTable, series_count) == 4);
static_assert(offsetof(CMD_GR_PrivateTable, owner_user_id) == 8);
static_assert(offsetof(CMD_GR_PrivateTable, table_number) == 12);
static_assert(sizeof(CMD_GR_GameRound) == 8);
static_assert(offsetof(CMD_GR_GameRound, table_id) == 4);
static_assert(offsetof(CMD_GR_GameRound, round_status) == 6);
static_assert(sizeof(CMD_GR_Message) == 4);

/// A user record with the texts of its descriptors; a text the record did not carry is empty.
struct room_user {
    tagUserInfoHead record;
    std::string nickname_gbk;              // descriptor 10, with its NUL at most 32 bytes
    std::string second_text;               // descriptor 301, likewise
    std::string nickname_base64;           // descriptor 13, at most 128 bytes
    std::optional<std::uint8_t> user_byte; // descriptor 304, one byte
};

using room_logon_error = logon_error;

struct system_message {
    std::uint16_t type = 0;
    std::string text; // GBK
};

// Readers of what the client sends: exact sizes, texts with their NUL.
std::optional<CMD_GR_LogonByUserID> read_room_logon(wire_bytes payload);
std::optional<CMD_GR_UserSitReq> read_sit_request(wire_bytes payload);
std::optional<CMD_GR_UserLookonReq> read_lookon_request(wire_bytes payload);
std::optional<CMD_GR_CreateTableReq> read_create_table_request(wire_bytes payload);
std::optional<CMD_GR_JoinTableReq> read_join_table_request(wire_bytes payload);
std::optional<CMD_GR_SitFromLookReq> read_sit_from_look_request(wire_bytes payload);

// Readers of what the room server sends (docs/reading-rule.md). Bytes behind a record are not read; a text ends
// at its NUL, its slot or the payload.
std::optional<CMD_GR_LogonSuccess> read_room_logon_success(wire_bytes payload); // at least 4 bytes
/// At least the code; the text behind it, if any, runs to its NUL or the payload's end.
std::optional<room_logon_error> read_room_logon_error(wire_bytes payload);
/// At least 248 bytes. Descriptors 10 and 301 (at most 32 bytes), 13 (at most 128) and 304 (one byte) are read;
/// any other or larger one is skipped. Reading ends where the run ends.
std::optional<room_user> read_user_come(wire_bytes payload);
std::optional<CMD_GR_UserStatus> read_user_status(wire_bytes payload); // at least 12 bytes
std::optional<CMD_GR_UserScore> read_user_score(wire_bytes payload);   // at least 136 bytes
/// The whole payload is the text, up to its NUL; any payload is one (an empty one an empty text).
std::string read_sit_failed(wire_bytes payload);
std::optional<CMD_GR_ServerInfo> read_server_info(wire_bytes payload); // at least 8 bytes
/// Exactly 4 + 8 * count bytes.
std::optional<std::vector<tagTableLock>> read_table_info(wire_bytes payload);
std::optional<CMD_GR_TableStatus> read_table_status(wire_bytes payload); // at least 8 bytes
/// At least 44 bytes; the table number runs to its NUL or the end of its slot.
std::optional<CMD_GR_PrivateTable> read_private_table(wire_bytes payload);
std::optional<CMD_GR_GameRound> read_game_round(wire_bytes payload); // at least 8 bytes
/// Exactly 4 + length bytes and at least 5; the text's last byte is taken as its terminator.
std::optional<system_message> read_system_message(wire_bytes payload);

// Writers.
CMD_GR_LogonByUserID write_room_logon(std::uint32_t user_id, std::string_view password_md5,
                                      const tagClientVersions& versions);
CMD_GR_CreateTableReq write_create_table_request(std::uint32_t user_id, std::string_view rule);
CMD_GR_JoinTableReq write_join_table_request(std::string_view table_number);
CMD_GR_PrivateTable write_private_table(const CMD_GR_PrivateTable& numbers, std::string_view table_number);
std::optional<wire_payload> write_room_logon_error(std::uint32_t code, std::string_view text);
/// The record and descriptors 10, 304, 301, 13 for what is present (texts not empty). Nothing when a text is
/// beyond its bound or the whole beyond `limit` bytes (a packet holds 2048, a channel message 4096).
std::optional<wire_payload> write_user_come(const room_user& user, int limit = kMaxPayloadSize);
std::optional<wire_payload> write_sit_failed(std::string_view text);
std::optional<wire_payload> write_table_info(std::span<const tagTableLock> locks);
/// Length = text bytes + 1; nothing when the text holds a NUL or does not fit a packet.
std::optional<wire_payload> write_system_message(std::uint16_t type, std::string_view text);
