#pragma once
// Readers of the messages the WebSocket service sends. A text that is not JSON, or not an object with a string
// "cmd", is no message; every member of a message reads through the checked JSON reader as the channel reads
// it: a missing member, and one of another type, reads as empty or zero (an optional member as absent), and one
// bad element of a list drops that element alone. Each record names the members it found of another type, for
// the log. Engine-free.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "core/data/bill_data.h"
#include "core/data/broadcast_data.h"

enum class ws_text_kind {
    message,    ///< a JSON object with a string "cmd"
    not_json,   ///< a syntax error
    no_command, ///< JSON, but not an object with a string "cmd"
};

/// Parses one received text into `doc` and reads its command into `cmd`.
ws_text_kind read_ws_text(std::string_view text, rapidjson::Document& doc, std::string& cmd);

/// Members present with a value of another type than the one read (null counts as absent), such as
/// "userdata.gift" or "gamehis[2]"; each was read as if it were missing.
using ws_mistyped = std::vector<std::string>;
/// "<names> of another type, read as empty or zero" for the log, naming the first few of a long list.
std::string ws_mistyped_text(const ws_mistyped& mistyped);

/// "userdata": {"userdata": {"gift", "ticket", "IsInGame", "diamond" optional, "pay" optional}}.
struct struct_ws_user_data {
    int gift = 0;
    int ticket = 0;
    int position = 0; ///< 0 nowhere, else game kind × 1000 + room id
    std::optional<int> diamond;
    std::optional<int> pay;
    ws_mistyped mistyped;
};
struct_ws_user_data read_ws_user_data(const rapidjson::Value& message);

/// "notice": {"notice": {"gift", "gold" (decimal text), "ticket", "diamond" optional, "pay" optional}}.
struct struct_ws_notice {
    int gift = 0;
    int64_t gold = 0;
    int ticket = 0;
    std::optional<int> diamond;
    std::optional<int> pay;
    ws_mistyped mistyped;
};
struct_ws_notice read_ws_notice(const rapidjson::Value& message);

/// "heart": {"delay" optional}.
struct struct_ws_heart {
    std::optional<int> delay;
    ws_mistyped mistyped;
};
struct_ws_heart read_ws_heart(const rapidjson::Value& message);

/// One element of "fgamehis"."gamehis" that names a game round ("msec" and "passwd").
struct struct_ws_game_record {
    int key = 0;           ///< "msec": seconds, the game round's key
    int table_number = 0;  ///< "passwd"
    bool finished = false; ///< "logid" present
    struct_bill_data bill; ///< filled when finished; a missing account reads as "", a missing score as 0
};
/// "fgamehis": {"gamehis": array}. Elements that are no object, or lack an int "msec" or "passwd", are left
/// out; a "gamehis" that is no array reads as an empty one.
struct struct_ws_game_history {
    std::vector<struct_ws_game_record> records;
    ws_mistyped mistyped;
};
struct_ws_game_history read_ws_game_history(const rapidjson::Value& message);

/// "flobbychat": {"rescode" (0 when absent), "resmsg" (optional), "chat" (optional): {"userid", "faceid",
/// "uright", "pay" (0 when absent), "nick", "msg" ("" when absent or null)}}. The texts are kept as they came;
/// whoever shows them bounds them.
struct struct_ws_lobby_chat {
    int rescode = 0;
    std::string resmsg;
    std::optional<struct_broadcast_data> chat;
    ws_mistyped mistyped;
};
struct_ws_lobby_chat read_ws_lobby_chat(const rapidjson::Value& message);

/// "req_faceurl": {"userid", "faceurl" (optional: the service has no picture of that user)}.
struct struct_ws_face_url {
    int user_id = 0;
    std::optional<std::string> address;
    ws_mistyped mistyped;
};
struct_ws_face_url read_ws_face_url(const rapidjson::Value& message);
