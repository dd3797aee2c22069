/*
 * Turns broadcast records into display text, bounding nickname and words separately so that a long
 * nickname takes nothing from the words.
 */
#include "ui/marquee_lines.h"

#include "core/tools/shown_text.h"

namespace ui {

std::string shown_nick(const struct_broadcast_data& record) { return shown_text(record.nick, kShownNickCharacters); }

std::string shown_words(const struct_broadcast_data& record) { return shown_text(record.msg, kShownWordsCharacters); }

struct_marquee_line broadcast_line(const struct_broadcast_data& record) {
    // The nickname of a system record is ignored, even when set.
    if (record.userid == 0) return {"【系统消息】" + shown_words(record), kMarqueeRed};
    return {shown_nick(record) + " 说：" + shown_words(record), kMarqueeWhite};
}

} // namespace ui
