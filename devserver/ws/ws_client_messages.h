#pragma once

// The JSON texts of the WebSocket service: what the client sends, read strictly (a message that does not read
// is refused whole), and what the service sends, written with the keys in the client's order. No Beast here.

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// A received text that is a JSON object with a string "cmd". Nothing for anything else.
struct WsClientMessage {
    std::string cmd;
    rapidjson::Document doc;
};
std::optional<WsClientMessage> read_ws_client_message(std::string_view text);

struct WsLogin {
    std::int32_t user_id = 0;
    std::string password_md5;
};
/// {"cmd":"login","userid":int,"passwd":text}
std::optional<WsLogin> read_ws_login(const rapidjson::Value& message);

/// {"cmd":"reportpos","isingame":int ≥ 0}
std::optional<std::int32_t> read_ws_position(const rapidjson::Value& message);

/// {"cmd":"req_faceurl","type":"friend","userid":int}
std::optional<std::int32_t> read_ws_face_request(const rapidjson::Value& message);

/// {"cmd":"flobbychat","type":"friend","chat":{"msg":text}}
std::optional<std::string> read_ws_lobby_line(const rapidjson::Value& message);

/// {"cmd":"fgamehis","type":"friend","roundkeys":[int],"pwds":[int]} of equal length.
struct WsRoundQuery {
    std::vector<std::int64_t> round_keys;
    std::vector<std::int64_t> table_numbers;
};
std::optional<WsRoundQuery> read_ws_round_query(const rapidjson::Value& message);

/// The user's live counters as the service reports them.
struct WsCounters {
    std::int32_t gift = 0;
    std::int32_t ticket = 0;
    std::int32_t diamond = 0;
    std::int32_t pay = 0;
    std::int64_t gold = 0;
};

/// {"cmd":"userdata","userdata":{"gift","ticket","IsInGame","diamond","pay"}}
std::string write_ws_user_data(const WsCounters& counters, std::int32_t position);
/// {"cmd":"notice","notice":{"gift","gold" (decimal text),"ticket","diamond","pay"}}
std::string write_ws_notice(const WsCounters& counters);
/// {"cmd":"heart"} or {"cmd":"heart","delay":ms}
std::string write_ws_heart(std::optional<std::int32_t> delay_ms);
/// {"cmd":"relogin"}
std::string write_ws_relogin();
/// {"cmd":"req_faceurl","userid":id,"faceurl":address}, without "faceurl" when the user has no picture.
std::string write_ws_face_url(std::int32_t user_id, const std::optional<std::string>& address);

/// One line of the lobby broadcast as relayed to everybody.
struct WsLobbyLine {
    std::int32_t user_id = 0; ///< 0: a system line
    std::int32_t face_id = 0;
    std::uint32_t user_right = 0;
    std::int32_t pay = 0;
    std::string nick;
    std::string msg;
};
/// {"cmd":"flobbychat","rescode":0,"resmsg":"","chat":{"userid","faceid","uright","pay","nick","msg"}}
std::string write_ws_lobby_line(const WsLobbyLine& line);
/// {"cmd":"flobbychat","rescode":code,"resmsg":text}
std::string write_ws_lobby_refusal(int rescode, std::string_view resmsg);
/// {"cmd":"fgamehis","gamehis":[]}: the devserver keeps no finished games yet.
std::string write_ws_empty_game_history();

} // namespace devserver
