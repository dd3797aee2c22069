/*
 * Places history rows by their current heights and cuts outgoing text to the wire limit. The
 * layout keeps nothing between calls, so it has to run again after a row is added or resized.
 */
#include "table/chat_history.h"

#include <algorithm>

#include "core/net/frame_records.h"
#include "engine/ui/scroll_view.h"

namespace table {

void lay_out_chat_history(engine::ScrollView* view, const std::vector<ChatHistoryRow>& rows) {
    if (!view) return;
    const engine::Size size = view->content_size();
    float total = 0;
    for (const ChatHistoryRow& row : rows) total += row.node->content_size().height + kChatHistoryGap;
    view->set_inner_size({size.width, std::max(size.height, total)});
    // Read back rather than taken from `total`, so a short history still starts at the view's top:
    // rows 100 and 50 high in a 400 high view get their tops at 400 and 290.
    float y = view->inner_size().height;
    for (const ChatHistoryRow& row : rows) {
        row.node->set_anchor({row.own ? 1.0f : 0.0f, 1.0f});
        row.node->set_position(row.own ? size.width : 0, y);
        y -= row.node->content_size().height + kChatHistoryGap;
    }
    view->inner()->set_position(0, 0);
}

std::string cut_chat_text(const std::string& gbk) {
    const size_t kLimit = kMaxChatText;
    size_t end = 0;
    while (end < gbk.size()) {
        // A byte from 0x81 leads a two-byte character.
        const size_t step = static_cast<unsigned char>(gbk[end]) >= 0x81 ? 2 : 1;
        // After 499 single bytes a two-byte character would end at 501, so the cut falls at 499; a
        // lead byte with nothing after it is dropped too.
        if (end + step > kLimit || end + step > gbk.size()) break;
        end += step;
    }
    return gbk.substr(0, end);
}

} // namespace table
