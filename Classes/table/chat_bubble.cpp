#include "table/chat_bubble.h"

#include <algorithm>

#include "engine/ui/text.h"

namespace table {

void prepare_chat_text(engine::Text* text) {
    if (!text) return;
    text->set_wrap(true);
    text->set_box({kChatTextWidth, 0});
}

engine::Size chat_bubble_size(engine::Size text_size, float min_height) {
    return {text_size.width + kChatBubbleMarginWidth, std::max(min_height, text_size.height + kChatBubbleMarginHeight)};
}

engine::Size chat_paper_size(engine::Size text_size, engine::Size bubble) {
    const float height = std::max(kChatPaperMinHeight, text_size.height + kChatPaperMarginHeight);
    return {bubble.width, std::min(bubble.height, height)};
}

engine::Size fill_chat_bubble(engine::Text* text, engine::Node* bubble, const std::string& content, float min_height,
                              engine::Node* paper) {
    if (!text) return {};
    prepare_chat_text(text);
    text->set_text(content);
    const engine::Size rendered = text->text_size();
    text->set_content_size(rendered);
    const engine::Size size = chat_bubble_size(rendered, min_height);
    if (bubble) bubble->set_content_size(size);
    if (paper) paper->set_content_size(chat_paper_size(rendered, size));
    // A text inside its bubble or paper stands in its middle, however that grew.
    engine::Node* holder = text->parent();
    if (holder && (holder == bubble || holder == paper)) {
        const engine::Size around = holder->content_size();
        text->set_anchor({0.5f, 0.5f});
        text->set_position(around.width / 2, around.height / 2);
    }
    return size;
}

} // namespace table
