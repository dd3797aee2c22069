// The devserver's readers of what a client sends: its WebSocket texts, each command's reader on the same
// document, and a multipart upload form whose boundary is the input's first line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devserver/web/multipart_form.h"
#include "devserver/ws/ws_client_messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace devserver;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto message = read_ws_client_message(text)) {
        read_ws_login(message->doc);
        if (auto position = read_ws_position(message->doc); position && *position < 0) __builtin_trap();
        read_ws_face_request(message->doc);
        read_ws_lobby_line(message->doc);
        if (auto query = read_ws_round_query(message->doc);
            query && query->round_keys.size() != query->table_numbers.size())
            __builtin_trap();
    }
    const std::size_t line = text.find('\n');
    if (line != std::string_view::npos) {
        if (auto boundary = form_boundary(text.substr(0, line))) parse_multipart_form(text.substr(line + 1), *boundary);
        parse_multipart_form(text.substr(line + 1), text.substr(0, line));
    }
    return 0;
}
