/*
 * Sizes a chat bubble from its text as rendered, then shifts it into the visible area. Filling
 * wraps and measures the text, derives the bubble from that measure and the paper from both, and
 * centres the text in whichever of them holds it. The on-screen step reads the sizes that filling
 * set, so it belongs after it, once the bubble is in a running scene.
 */
#include "table/chat_bubble.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace table {

void prepare_chat_text(engine::Text* text) {
    if (!text) return;
    text->set_wrap(true);
    text->set_box({kChatTextWidth, 0});
}

engine::Size chat_bubble_size(engine::Size text_size, float min_height) {
    // With a least height of 200, a 100 x 30 text gives 152 x 200, and a 100 x 300 text gives 152
    // x 310.
    return {text_size.width + kChatBubbleMarginWidth, std::max(min_height, text_size.height + kChatBubbleMarginHeight)};
}

engine::Size chat_paper_size(engine::Size text_size, engine::Size bubble) {
    const float height = std::max(kChatPaperMinHeight, text_size.height + kChatPaperMarginHeight);
    // The bubble's height has the last word: a text 200 high asks for 240, but a 210 high bubble
    // holds the paper to 210.
    return {bubble.width, std::min(bubble.height, height)};
}

engine::Size fill_chat_bubble(engine::Text* text, engine::Node* bubble, const std::string& content, float min_height,
                              engine::Node* paper) {
    if (!text) return {};
    prepare_chat_text(text);
    text->set_text(content);
    // Measured only after the wrap width and the string are set, since both decide the rendered
    // size.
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

void keep_chat_bubble_on_screen(engine::Node* bubble, engine::Node* paper, engine::Vec2 home) {
    if (!bubble) return;
    // Starting from `home` each time keeps the shifts of repeated calls from adding up.
    bubble->set_position(home);
    engine::Node* drawn = paper ? paper : bubble;
    engine::Node* parent = bubble->parent();
    if (!parent || !bubble->running()) return;
    const engine::Size size = drawn->content_size();
    const engine::Vec2 low = drawn->node_to_world_point({0, 0});
    const engine::Vec2 high = drawn->node_to_world_point({size.width, size.height});
    const engine::Size screen = engine::Director::instance().visible_size();
    auto inward = [](float from, float to, float limit) {
        if (from < 0) return -from;
        // Past the far edge it moves back, but no further than brings the near edge to 0. With a
        // limit of 1000, 700 to 1100 moves by -100, while 50 to 1200 moves by only -50.
        if (to > limit) return std::max(limit - to, -from);
        return 0.0f;
    };
    const engine::Vec2 shift{inward(std::min(low.x, high.x), std::max(low.x, high.x), screen.width),
                             inward(std::min(low.y, high.y), std::max(low.y, high.y), screen.height)};
    if (shift.x == 0 && shift.y == 0) return;
    // The shift is in world units but positions are in the parent's space; the difference of two
    // converted points carries over the parent's scale and drops its offset.
    const engine::Vec2 from = parent->world_to_node(low);
    const engine::Vec2 to = parent->world_to_node({low.x + shift.x, low.y + shift.y});
    bubble->set_position(home.x + (to.x - from.x), home.y + (to.y - from.y));
}

} // namespace table
