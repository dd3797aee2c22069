#pragma once
// The messages at a table (the frame, main 101; the games' own messages travel as main 100) and the records of
// the game channel between the room client and the attached game, which reuse some room records.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/room_records.h"
#include "core/net/wire_records.h"

inline constexpr std::uint16_t MDM_GF_GAME = 100;
inline constexpr std::uint16_t MDM_GF_FRAME = 101;

// MDM_GF_FRAME, both ways where a sub appears twice.
inline constexpr std::uint16_t SUB_GF_OPTION = 1;            // client: the allow-look option
inline constexpr std::uint16_t SUB_GF_USER_READY = 2;        // client: ready
inline constexpr std::uint16_t SUB_GF_GAME_STATUS = 100;     // server
inline constexpr std::uint16_t SUB_GF_GAME_SCENE = 101;      // server: game-specific
inline constexpr std::uint16_t SUB_GF_USER_CHAT = 200;       // both
inline constexpr std::uint16_t SUB_GF_MESSAGE = 300;         // server: a CMD_GR_Message
inline constexpr std::uint16_t SUB_GF_GIFT = 303;            // client: a gift; server: a prop thrown
inline constexpr std::uint16_t SUB_GF_ALLOW_LOOK = 304;      // client
inline constexpr std::uint16_t SUB_GF_ASK_LOOK = 305;        // client: ask; server: someone asks (no data)
inline constexpr std::uint16_t SUB_GF_DISSOLVE = 306;        // client: request; server: vote or notice
inline constexpr std::uint16_t SUB_GF_DISSOLVE_ANSWER = 307; // client: answer; server: someone's answer

inline constexpr int kMaxChatText = 500; // bytes of a table chat text without its NUL

// The game channel (not on the wire): channel main and sub commands.
inline constexpr std::uint16_t CHANNEL_MAIN_SOCKET = 1;
inline constexpr std::uint16_t CHANNEL_SUB_SOCKET_MESSAGE = 2; // {u16 main, u16 sub, payload}
inline constexpr std::uint16_t CHANNEL_MAIN_CONFIG = 2;
inline constexpr std::uint16_t CHANNEL_SUB_SERVER_INFO = 1; // tagChannelServerInfo
inline constexpr std::uint16_t CHANNEL_MAIN_USER = 3;
inline constexpr std::uint16_t CHANNEL_SUB_USER_COME = 1;   // a user record with descriptors 10, 304, 301
inline constexpr std::uint16_t CHANNEL_SUB_USER_STATUS = 2; // tagChannelUserStatus
inline constexpr std::uint16_t CHANNEL_SUB_USER_SCORE = 3;  // CMD_GR_UserScore
inline constexpr std::uint16_t CHANNEL_SUB_TABLE_PLAYING = 4;
inline constexpr std::uint16_t CHANNEL_SUB_TABLE_FREE = 5;
inline constexpr std::uint16_t CHANNEL_MAIN_CONTROL = 4;
inline constexpr std::uint16_t CHANNEL_SUB_START = 1;
inline constexpr std::uint16_t CHANNEL_SUB_CLOSE_TEXT = 2; // UTF-8 text that ends the game at the table
inline constexpr std::uint16_t CHANNEL_SUB_CONNECTION_LOST = 3;
inline constexpr std::uint16_t CHANNEL_SUB_TIMEOUT = 4;
inline constexpr int kMaxChannelData = 4096;

#pragma pack(push, 1)

/// (101, 1) the allow-look option, 1 byte.
struct CMD_GF_Option {
    std::uint8_t allow_look{};
};

/// (101, 100) game status, 2 bytes.
struct CMD_GF_GameStatus {
    std::uint8_t game_status{};
    std::uint8_t allow_look{};
};

/// (101, 200) table chat both ways: this head, then `length` bytes of GBK text ending with its NUL.
struct CMD_GF_UserChat {
    std::uint16_t length{}; // text bytes + 1
    std::uint8_t reserved1[6]{};
    std::uint32_t user_id{}; // the sender
    std::uint32_t reserved2{};
};

/// (101, 303) from the client: a gift, 20 bytes.
struct CMD_GF_SendGift {
    std::uint32_t chair_id{};
    std::uint32_t target_chair_id{};
    std::uint32_t gift_id{};
    std::uint32_t target_user_id{};
    std::uint32_t user_id{};
};

/// (101, 303) from the server: a prop thrown from one chair at another, 12 bytes.
struct CMD_GF_PropThrown {
    std::int32_t chair_id{};
    std::int32_t target_chair_id{};
    std::int32_t prop_id{};
};

/// (101, 304) a player's answer to a watcher, 8 bytes.
struct CMD_GF_AllowLook {
    std::uint32_t user_id{}; // the watcher
    std::uint8_t allow{};
    std::uint8_t reserved[3]{};
};

/// (101, 305) a watcher asks the player at a chair, 8 bytes.
struct CMD_GF_AskLook {
    std::uint32_t chair_id{};
    std::uint32_t user_id{}; // the player at that chair
};

/// (101, 306) from the client: a request to dissolve the private game, 4 bytes.
struct CMD_GF_DissolveRequest {
    std::uint32_t user_id{};
};

/// (101, 306) from the server: this head, then a GBK text with its NUL to the payload's end.
struct CMD_GF_DissolveNotice {
    std::int32_t vote{}; // non-zero: asks for an answer; 0: a notice
};

/// (101, 307) both ways: one player's answer, 8 bytes.
struct CMD_GF_DissolveAnswer {
    std::uint32_t user_id{};
    std::uint32_t answer{}; // 1 dissolve, 0 play on
};

/// Game channel (2, 1): the room configuration, 116 bytes.
struct tagChannelServerInfo {
    std::uint32_t user_id{};
    std::uint16_t table_id{};
    std::uint16_t chair_id{};
    std::uint16_t first_value{}; // of the room info
    std::uint16_t server_id{};
    std::uint16_t second_value{}; // of the room info
    std::uint16_t chair_count{};
    char kind_name[32]{};
    char server_name[68]{};
};

/// Game channel (3, 2): a user's status, 12 bytes.
struct tagChannelUserStatus {
    std::uint32_t user_id{};
    std::uint16_t chair_id{};
    std::uint16_t status_word{};
    std::uint8_t user_status{};
    std::uint8_t reserved[3]{};
};

#pragma pack(pop)

static_assert(sizeof(CMD_GF_Option) == 1);
static_assert(sizeof(CMD_GF_GameStatus) == 2);
static_assert(sizeof(CMD_GF_UserChat) == 16);
static_assert(offsetof(CMD_GF_UserChat, user_id) == 8);
static_assert(sizeof(CMD_GF_SendGift) == 20);
static_assert(offsetof(CMD_GF_SendGift, target_chair_id) == 4);
static_assert(offsetof(CMD_GF_SendGift, gift_id) == 8);
static_assert(offsetof(CMD_GF_SendGift, target_user_id) == 12);
static_assert(offsetof(CMD_GF_SendGift, user_id) == 16);
static_assert(sizeof(CMD_GF_PropThrown) == 12);
static_assert(sizeof(CMD_GF_AllowLook) == 8);
static_assert(offsetof(CMD_GF_AllowLook, allow) == 4);
static_assert(sizeof(CMD_GF_AskLook) == 8);
static_assert(sizeof(CMD_GF_DissolveRequest) == 4);
static_assert(sizeof(CMD_GF_DissolveNotice) == 4);
static_assert(sizeof(CMD_GF_DissolveAnswer) == 8);
static_assert(sizeof(tagChannelServerInfo) == 116);
static_assert(offsetof(tagChannelServerInfo, table_id) == 4);
static_assert(offsetof(tagChannelServerInfo, chair_id) == 6);
static_assert(offsetof(tagChannelServerInfo, first_value) == 8);
static_assert(offsetof(tagChannelServerInfo, server_id) == 10);
static_assert(offsetof(tagChannelServerInfo, second_value) == 12);
static_assert(offsetof(tagChannelServerInfo, chair_count) == 14);
static_assert(offsetof(tagChannelServerInfo, kind_name) == 16);
static_assert(offsetof(tagChannelServerInfo, server_name) == 48);
static_assert(sizeof(tagChannelUserStatus) == 12);
static_assert(offsetof(tagChannelUserStatus, status_word) == 6);
static_assert(offsetof(tagChannelUserStatus, user_status) == 8);

struct user_chat {
    std::uint32_t user_id = 0;
    std::string text; // GBK
};

struct dissolve_notice {
    std::int32_t vote = 0;
    std::string text; // GBK
};

/// A server message carried on channel (1, 2).
struct channel_socket_message {
    CMD_Command command;
    wire_bytes payload; // points into the channel data
};

// Readers of what the client sends at the table.
std::optional<CMD_GF_Option> read_option(wire_bytes payload);
std::optional<CMD_GF_SendGift> read_send_gift(wire_bytes payload);
std::optional<CMD_GF_AllowLook> read_allow_look(wire_bytes payload);
std::optional<CMD_GF_AskLook> read_ask_look(wire_bytes payload);
std::optional<CMD_GF_DissolveRequest> read_dissolve_request(wire_bytes payload);
std::optional<CMD_GF_DissolveAnswer> read_dissolve_answer(wire_bytes payload); // both ways

/// What the client sends: exactly 16 + length bytes, length 1 to 501, the last byte the text's NUL.
std::optional<user_chat> read_client_chat(wire_bytes payload);

// Readers of what the server sends at the table (docs/reading-rule.md). The system message 300 is
// read_system_message.
/// Exactly 16 + length bytes; the text runs to its NUL or the payload's end, whatever the length.
std::optional<user_chat> read_user_chat(wire_bytes payload);
std::optional<CMD_GF_GameStatus> read_game_status(wire_bytes payload); // at least 2 bytes
std::optional<CMD_GF_PropThrown> read_prop_thrown(wire_bytes payload); // at least 12 bytes
/// At least the vote; the text behind it, if any, runs to its NUL or the payload's end.
std::optional<dissolve_notice> read_dissolve_notice(wire_bytes payload);

// Readers of the game channel.
std::optional<channel_socket_message> read_channel_socket_message(wire_bytes data); // at least 4 bytes
/// At least 116 bytes; the names run to their NUL or the end of their slots.
std::optional<tagChannelServerInfo> read_channel_server_info(wire_bytes data);
std::optional<tagChannelUserStatus> read_channel_user_status(wire_bytes data); // at least 12 bytes

// Writers.
/// Nothing for a text above kMaxChatText bytes or holding a NUL.
std::optional<wire_payload> write_user_chat(std::uint32_t user_id, std::string_view text);
std::optional<wire_payload> write_dissolve_notice(std::int32_t vote, std::string_view text);
/// The server message as the game channel carries it; nothing beyond kMaxChannelData.
std::optional<wire_payload> write_channel_socket_message(CMD_Command command, wire_bytes payload);
tagChannelServerInfo write_channel_server_info(const tagChannelServerInfo& numbers, std::string_view kind_name,
                                               std::string_view server_name);
