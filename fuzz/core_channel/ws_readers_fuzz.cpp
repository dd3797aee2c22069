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
        if (auto user = read_ws_user_data(doc); user && user->position < 0) __builtin_trap();
        read_ws_notice(doc);
        if (auto heart = read_ws_heart(doc); heart && heart->delay && *heart->delay < 0) __builtin_trap();
        if (auto records = read_ws_game_history(doc)) {
            plan_game_history(*records, {}, 1700000000);
            plan_game_history(*records, {}, INT64_MIN / 2);
        }
        read_ws_lobby_chat(doc);
        if (auto face = read_ws_face_url(doc); face && face->address) {
            if (auto name = face_file_name(*face->address)) {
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
