#pragma once
// The lobby marquee in the main layer's top bar ("BroadcastNode" of the main layer's layout): broadcast lines
// and the health advisory, one at a time, in the order they were queued. It stays in place; a tap on its strip
// is the main layer's (it opens the broadcast panel).
#include "lobby/scroll_text_node_names.h"
#include "ui/marquee_scroll.h"
#include "ui/panel.h"

class ScrollTextNode final : public ui::Panel<ScrollTextNode> {
public:
    static constexpr const char* kClassName = "ScrollTextNode";
    static constexpr const ui::PanelNames& kNames = lobby::kScrollTextNodeNames;
    static constexpr const char* kLayout = "RoomScene/ScrollTextNode.csb";
    static const ui::Handlers<ScrollTextNode> kHandlers;

    /// Registers "ScrollTextNodeReader" so that a layout embedding the marquee builds this class.
    static void RegSelf() { ui::Reader<ScrollTextNode>::reg(); }
    static engine::RefPtr<ScrollTextNode> CreateNode() { return create_node_from_file(kLayout); }

    void AddText(const std::string& text, engine::Color3B colour) { scroll_.add(text, colour); }
    void on_enter() override;

    const ui::marquee_scroll& scroll() const { return scroll_; }

private:
    friend class ui::Panel<ScrollTextNode>;
    ScrollTextNode() = default;
    void on_tick(float);

    ui::marquee_scroll scroll_;
};

using ScrollTextNodeReader = ui::Reader<ScrollTextNode>;
