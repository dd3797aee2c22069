// Every reader of what the WebSocket service sends: the text and its command, then each command's reader on
// the same document whatever its command, the plan of a game history and the avatar file name of an address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/channel/face_file_name.h"
#include "core/channel/game_history_plan.h"
#include "core/channel/ws_readers.h"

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
        read_ws_lobby_chat(doc);
        if (const struct_ws_face_url face = read_ws_face_url(doc); face.address) {
            if (auto name = face_file_name(*face.address)) {
                face_user_id(*name);
                if (is_safe_face_file_name(*name) && (name->find('/') != std::string::npos || *name == ".."))
                    __builtin_trap();
            }
        }
    }
    if (auto name = face_file_name(text)) {
        if (auto id = face_user_id(*name); id && *id < 0) __builtin_trap();
        is_safe_face_file_name(*name);
    }
    return 0;
}
