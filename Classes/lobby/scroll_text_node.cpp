#include "lobby/scroll_text_node.h"

#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace {
constexpr float kStripShareOfWidth = 0.9f;
constexpr float kTickSeconds = 1.0f;
} // namespace

const ui::Handlers<ScrollTextNode> ScrollTextNode::kHandlers{};

void ScrollTextNode::on_enter() {
    Panel::on_enter();
    if (engine::Node* back = widget<engine::Node>("ImageBack")) {
        // The strip spans 0.9 of the screen at any width; the marquee takes the strip's size, so that its
        // centre anchor keeps the strip centred where the layout docked it.
        engine::Size size = back->content_size();
        const float grow = engine::Director::instance().visible_size().width * kStripShareOfWidth - size.width;
        size.width += grow;
        back->set_content_size(size);
        // The clipped window grows with the strip, so that lines run from edge to edge at any width.
        if (auto* window = widget<engine::ScrollView>("ScrollViewText")) {
            engine::Size w = window->content_size();
            window->set_content_size({w.width + grow, w.height});
        }
        back->do_layout();
        set_content_size(size);
    }
    scroll_.attach(widget<engine::Node>("ImageBack"),
                   widget<engine::ScrollView>("ScrollViewText"),
                   widget<engine::Text>("TextMsg"));
    schedule([this](float dt) { on_tick(dt); }, kTickSeconds, "marquee");
}

void ScrollTextNode::on_tick(float) { scroll_.tick(nullptr); }
