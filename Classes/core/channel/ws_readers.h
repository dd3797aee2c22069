#pragma once
// Readers of the messages the WebSocket service sends. Each reads one whole message into a record through the
// checked JSON reader and returns nothing when anything it needs is missing or of another type, so that a
// malformed message changes nothing. Engine-free.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "core/data/bill_data.h"
#include "core/data/broadcast_data.h"

enum class ws_text_kind {
    message,     ///< a JSON object with a string "cmd"
    not_json,    ///< a syntax error
    no_command,  ///< JSON, but not an object with a string "cmd"
};

/// Parses one received text into `doc` and reads its command into `cmd`.
ws_text_kind read_ws_text(std::string_view text, rapidjson::Document& doc, std::string& cmd);

/// "userdata": {"userdata": {"gift", "ticket", "IsInGame", "diamond" optional, "pay" optional}}.
struct struct_ws_user_data {
    int gift = 0;
    int ticket = 0;
    int position = 0;  ///< 0 nowhere, else game kind × 1000 + room id; never negative
    std::optional<int> diamond;
    std::optional<int> pay;
};
std::optional<struct_ws_user_data> read_ws_user_data(const rapidjson::Value& message);

/// "notice": {"notice": {"gift", "gold" (decimal text), "ticket", "diamond" optional, "pay" optional}}.
struct struct_ws_notice {
    int gift = 0;
    int64_t gold = 0;
    int ticket = 0;
    std::optional<int> diamond;
    std::optional<int> pay;
};
std::optional<struct_ws_notice> read_ws_notice(const rapidjson::Value& message);

/// "heart": {"delay" optional, never negative}.
struct struct_ws_heart {
    std::optional<int> delay;
};
std::optional<struct_ws_heart> read_ws_heart(const rapidjson::Value& message);

/// One element of "fgamehis"."gamehis" that names a game round ("msec" and "passwd").
struct struct_ws_game_record {
    int key = 0;            ///< "msec": seconds, the game round's key
    int table_number = 0;   ///< "passwd"
    bool finished = false;  ///< "logid" present
    struct_bill_data bill;  ///< filled when finished; an absent or null account reads as "", a score as 0
};
/// Elements without "msec" or "passwd" are skipped; any other element that does not read fails the message.
std::optional<std::vector<struct_ws_game_record>> read_ws_game_history(const rapidjson::Value& message);

/// The longest broadcast line and nickname a relay may carry; the service itself refuses far shorter lines.
inline constexpr std::size_t kMaxBroadcastTextBytes = 1024;
inline constexpr std::size_t kMaxBroadcastNickBytes = 96;

/// "flobbychat": {"rescode" (0 when absent), "resmsg" (optional), "chat" (optional): {"userid", "faceid",
/// "uright", "pay" (optional, 0), "nick", "msg" (optional or null, "")}}. A chat with a negative user id, or a
/// nickname or text that is longer than its limit, is not whole UTF-8 or holds a NUL, does not read.
struct struct_ws_lobby_chat {
    int rescode = 0;
    std::string resmsg;
    std::optional<struct_broadcast_data> chat;
};
std::optional<struct_ws_lobby_chat> read_ws_lobby_chat(const rapidjson::Value& message);

/// "req_faceurl": {"userid", "faceurl" (optional: the service has no picture of that user)}.
struct struct_ws_face_url {
    int user_id = 0;
    std::optional<std::string> address;
};
std::optional<struct_ws_face_url> read_ws_face_url(const rapidjson::Value& message);
