#pragma once
// The JSON texts this client writes on the WebSocket channel, one object per text frame, keys in the order the
// service expects. Engine-free.
#include <string>

/// Command names of the channel's own messages.
inline constexpr const char* kWsCmdLogin = "login";
inline constexpr const char* kWsCmdReportPos = "reportpos";
inline constexpr const char* kWsCmdHeart = "heart";
inline constexpr const char* kWsCmdRelogin = "relogin";
inline constexpr const char* kWsCmdUserData = "userdata";
inline constexpr const char* kWsCmdNotice = "notice";
inline constexpr const char* kWsCmdGameHistory = "fgamehis";
inline constexpr const char* kWsCmdLobbyChat = "flobbychat";
inline constexpr const char* kWsCmdFaceUrl = "req_faceurl";

/// {"cmd":"login","userid":<user id>,"passwd":"<password digest>"}
std::string write_ws_login(int user_id, const std::string& password_md5);
/// {"cmd":"reportpos","isingame":<position>}: 0 nowhere, else game kind × 1000 + room id.
std::string write_ws_position(int position);
/// {"cmd":"req_faceurl","type":"friend","userid":<user id>}
std::string write_ws_face_request(int user_id);
/// {"cmd":"<cmd>","type":"friend","chat":{"msg":"<text>"}}: a line for the lobby broadcast ("flobbychat").
std::string write_ws_chat_line(const std::string& cmd, const std::string& text);
