#pragma once
// The notice request's reply and what the lobby does with it. The HTTP API hands out the current notice; one
// the client has not stored yet either opens at once (any type but 0) or lights the notice button's hint.
#include <string>

#include "core/data/reply_envelope.h"

namespace lobby {

inline constexpr const char* kNoticePath = "/game/notice?{AREAID}&{KINDID}&{CHANNELID}&{VERSION}&{KEYWORD}";

struct struct_notice_reply {
    struct_reply_outcome outcome; ///< its report is the message to show when not ok
    int id = 0;
    int type = 0;
    std::string title;
    std::string content;
};

/// The five checks of the envelope with the notice's own texts, then "id", "type", "title" and "content".
struct_notice_reply read_notice_reply(const struct_http_reply* reply);

enum class notice_step { nothing, open_detail, light_hint };

/// A reply whose id equals the newest stored id changes nothing; a new one opens (type ≠ 0) or lights (type 0).
notice_step notice_step_for(int reply_id, int reply_type, int newest_stored_id);

} // namespace lobby
