#pragma once
// The pop-up over a seat when its player receives gifts: a turning light, the gift growing in and "+count".
#include "Game103/widgets/get_gift_node_names.h"
#include "ui/panel.h"

namespace Game103 {

class GetGiftNode final : public ui::Panel<GetGiftNode> {
public:
    static constexpr const char* kClassName = "GetGiftNode";
    static constexpr const ui::PanelNames& kNames = kGetGiftNodeNames;
    static constexpr const char* kLayout = "GameScene103/GetGiftNode.csb";
    static const ui::Handlers<GetGiftNode> kHandlers;

    static engine::RefPtr<GetGiftNode> CreateSelf();

    /// Plays (or restarts) the pop-up; a count below 1 does nothing.
    void ShowGetGift(int count);

private:
    friend class ui::Panel<GetGiftNode>;
    GetGiftNode() = default;
};

using GetGiftNodeReader = ui::Reader<GetGiftNode>;

} // namespace Game103
