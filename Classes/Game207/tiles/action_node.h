#pragma once
// The bar of operation buttons (chow, pung, kong, win, cancel) shown when the server offers operations on a tile.
// It only collects the choice: the answer goes through the table controller.
#include <cstdint>

#include "Game207/tiles/action_node_names.h"
#include "ui/panel.h"

namespace engine {
class Button;
} // namespace engine

namespace Game207 {

class MahLayer;
class TableOperations;

/// Shown buttons stand this far apart, left of the cancel button.
inline constexpr float kActionButtonSpacing = 160.0f;

class ActionNode final : public ui::Panel<ActionNode> {
public:
    static constexpr const char* kClassName = "ActionNode";
    static constexpr const ui::PanelNames& kNames = kActionNodeNames;
    static constexpr const char* kLayout = "GameScene/ActionNode.csb";
    static const ui::Handlers<ActionNode> kHandlers;

    /// The ten buttons, in the order of the names table.
    enum ButtonIndex { kTong, kWan, kTiao, kChi, kTan, kShao, kPeng, kGang, kHu, kCancel, kButtonCount };

    static engine::RefPtr<ActionNode> CreateActionNode();

    /// The controller that answers the buttons and the tile area that a chow choice greys; both outlive the bar.
    void Attach(TableOperations* operations, MahLayer* mah_layer);

    /// Hides all ten buttons.
    void Clear();
    /// Shows the bar for the offer in g_GameData.nActionMask.
    void UpdateAction();

    void OnClickChi(Ref* sender);
    void OnClickPeng(Ref* sender);
    void OnClickGang(Ref* sender);
    void OnClickHu(Ref* sender);
    void OnClickCancel(Ref* sender);
    /// Blinks button Tong, Wan or Tiao for `type` 1, 2 or 3; nothing calls it.
    void HintQue(int type);
    /// Not bound by the click lookup; each would choose the lacking suit, which the table ignores.
    void OnClickTong(Ref* sender);
    void OnClickWan(Ref* sender);
    void OnClickTiao(Ref* sender);

    /// One of the ten buttons (ButtonIndex), or null.
    engine::Button* button(int index) const;
    void on_enter() override;

private:
    friend class ui::Panel<ActionNode>;
    ActionNode() = default;
    void find_widgets();

    engine::Button* buttons_[kButtonCount] = {};
    bool found_ = false;
    TableOperations* operations_ = nullptr;
    MahLayer* mah_layer_ = nullptr;
};

using ActionNodeReader = ui::Reader<ActionNode>;

} // namespace Game207
