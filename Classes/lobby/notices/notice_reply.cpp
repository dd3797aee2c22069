#include "lobby/notices/notice_reply.h"

namespace lobby {

struct_notice_reply read_notice_reply(const struct_http_reply* reply) {
    struct_notice_reply notice;
    notice.outcome =
        read_reply_envelope(reply, reply_texts_for("获取公告信息"), [&](class_json_reader& data, class_json_reader&) {
            notice.id = data.integer("id");
            notice.type = data.integer("type");
            notice.content = data.text("content");
            notice.title = data.text("title");
        });
    return notice;
}

notice_step notice_step_for(int reply_id, int reply_type, int newest_stored_id) {
    if (reply_id == newest_stored_id) return notice_step::nothing;
    return reply_type != 0 ? notice_step::open_detail : notice_step::light_hint;
}

} // namespace lobby
