#pragma once
// The table marquee: waits hidden above the top edge, slides into view while broadcast lines run through it and
// back out when its table is told the last line has left ("MSG_FINISH_PLAY_BROADCAST"). A tap posts
// "MSG_ON_SCROLL_ITEM_CLICK", on which the table opens its broadcast panel.
#include "table/scroll_text_game_node_names.h"
#include "ui/marquee_scroll.h"
#include "ui/panel.h"

inline constexpr const char* kMsgFinishPlayBroadcast = "MSG_FINISH_PLAY_BROADCAST";
inline constexpr const char* kMsgOnScrollItemClick = "MSG_ON_SCROLL_ITEM_CLICK";

class ScrollTextGameNode final : public ui::Panel<ScrollTextGameNode> {
public:
    static constexpr const char* kClassName = "ScrollTextGameNode";
    static constexpr const ui::PanelNames& kNames = table::kScrollTextGameNodeNames;
    static constexpr const char* kLayout = "RoomScene/ScrollTextGame.csb";
    static const ui::Handlers<ScrollTextGameNode> kHandlers;

    static void RegSelf() { ui::Reader<ScrollTextGameNode>::reg(); }
    /// Built from its file at its laid-out size; the table places it.
    static engine::RefPtr<ScrollTextGameNode> CreateNode();

    void AddText(const std::string& text, engine::Color3B colour) { scroll_.add(text, colour); }
    /// Stops a running slide and slides in 0.3 s to hang from the top edge (true) or above it, then hides.
    void ShowNode(bool show);
    void on_enter() override;

    const ui::marquee_scroll& scroll() const { return scroll_; }

private:
    friend class ui::Panel<ScrollTextGameNode>;
    ScrollTextGameNode() = default;
    void OnClickScrollText(Ref*);
    void on_tick(float);
    float half_strip_height() const;

    ui::marquee_scroll scroll_;
};

using ScrollTextGameNodeReader = ui::Reader<ScrollTextGameNode>;
