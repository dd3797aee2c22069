// Every reader of what the WebSocket service sends: the text and its command, then each command's reader on
// the same document whatever its command, the plan of a game history, the shown form of a relayed line and the
// avatar file name of an address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/channel/face_file_name.h"
#include "core/channel/game_history_plan.h"
#include "core/channel/ws_readers.h"
#include "core/tools/shown_text.h"
#include "core/tools/utf8_codec.h"

namespace {

/// What a row shows: whole UTF-8 characters without a NUL, at most `limit` of them.
void check_shown(std::string_view text, std::size_t limit) {
    const std::string shown = shown_text(text, limit);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < shown.size(); ++characters) {
        unsigned code = 0;
        const int length = UTF8_To_UCS4(reinterpret_cast<const unsigned char*>(shown.c_str()) + at, code);
        if (length < 1 || length > 4 || code == 0 || at + static_cast<std::size_t>(length) > shown.size())
            __builtin_trap();
        at += static_cast<std::size_t>(length);
    }
    if (characters > limit) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document doc;
    std::string cmd;
    if (read_ws_text(text, doc, cmd) == ws_text_kind::message) {
        ws_mistyped_text(read_ws_user_data(doc).mistyped);
        read_ws_notice(doc);
        read_ws_heart(doc);
        const struct_ws_game_history history = read_ws_game_history(doc);
        plan_game_history(history.records, {}, 1700000000);
        plan_game_history(history.records, {}, INT64_MIN / 2);
        ws_mistyped_text(history.mistyped);
        if (const struct_ws_lobby_chat chat = read_ws_lobby_chat(doc); chat.chat) {
            check_shown(chat.chat->nick, 32);
            check_shown(chat.chat->msg, 256);
        }
        if (const struct_ws_face_url face = read_ws_face_url(doc); face.address) {
            if (auto name = face_file_name(*face.address)) {
                face_user_id(*name);
                if (is_safe_face_file_name(*name) && (name->find('/') != std::string::npos || *name == ".."))
                    __builtin_trap();
            }
        }
    }
    check_shown(text, size % 300);
    if (auto name = face_file_name(text)) {
        if (auto id = face_user_id(*name); id && *id < 0) __builtin_trap();
        is_safe_face_file_name(*name);
    }
    return 0;
}
