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

engine::Size fill_chat_bubble(engine::Text* text, engine::Node* bubble, const std::string& content, float min_height) {
    if (!text) return {};
    prepare_chat_text(text);
    text->set_text(content);
    const engine::Size rendered = text->text_size();
    text->set_content_size(rendered);
    const engine::Size size = chat_bubble_size(rendered, min_height);
    if (bubble) {
        bubble->set_content_size(size);
        // A text inside its bubble stands in the bubble's middle, however the bubble grew.
        if (text->parent() == bubble) {
            text->set_anchor({0.5f, 0.5f});
            text->set_position(size.width / 2, size.height / 2);
        }
    }
    return size;
}

} // namespace table
