#pragma once
// The pop-up over a place when its player receives gifts: a turning light, the gift growing in and "+count".
#include "Game207/widgets/get_gift_node_names.h"
#include "ui/panel.h"

namespace Game207 {

class GetGiftNode final : public ui::Panel<GetGiftNode> {
public:
    static constexpr const char* kClassName = "GetGiftNode";
    static constexpr const ui::PanelNames& kNames = kGetGiftNodeNames;
    static constexpr const char* kLayout = "GameScene/GetGiftNode.csb";
    static const ui::Handlers<GetGiftNode> kHandlers;

    static engine::RefPtr<GetGiftNode> CreateSelf();

    /// Plays the pop-up; a count below 1 does nothing.
    void ShowGetGift(int count);

private:
    friend class ui::Panel<GetGiftNode>;
    GetGiftNode() = default;
};

using GetGiftNodeReader = ui::Reader<GetGiftNode>;

} // namespace Game207
