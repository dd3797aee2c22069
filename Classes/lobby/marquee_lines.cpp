/*
 * Chooses prefix and colour by user id; a system line leaves out the nickname.
 */
#include "lobby/marquee_lines.h"

namespace lobby {

struct_marquee_line broadcast_line(const struct_broadcast_data& record) {
    if (record.userid == 0) return {"【系统消息】" + record.msg, kMarqueeRed};
    return {record.nick + " 说：" + record.msg, kMarqueeWhite};
}

} // namespace lobby
