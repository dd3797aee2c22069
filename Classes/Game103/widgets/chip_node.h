#pragma once
// The amount a seat has bet, on a plate that fits the number. The controller shows and hides the node itself.
#include "Game103/notification_object.h"
#include "Game103/widgets/chip_node_names.h"
#include "ui/panel.h"

namespace Game103 {

/// How much wider the plate is than the amount.
inline constexpr float kChipPlatePadding = 20.0f;

class ChipNode final : public ui::Panel<ChipNode>, public BaseNotification {
public:
    static constexpr const char* kClassName = "ChipNode";
    static constexpr const ui::PanelNames& kNames = kChipNodeNames;
    static constexpr const char* kLayout = "GameScene103/ChipNode.csb";
    static const ui::Handlers<ChipNode> kHandlers;

    /// Registers the reader; the node it returns is not needed.
    static engine::RefPtr<ChipNode> CreateChipNode();

    /// Writes `amount` ("%lld"), sizes the plate to the label plus the padding and shows node, label and plate.
    void SetDownChips(long long amount);

    /// Bus registration with a handler that does nothing; nothing calls them.
    void handleNotification() override;
    void removeNotification() override;
    /// The bus handler: the widgets leave every request to the controller.
    void NotificationCallBack(NotificationObject* object);

private:
    friend class ui::Panel<ChipNode>;
    ChipNode() = default;
};

using ChipNodeReader = ui::Reader<ChipNode>;

} // namespace Game103
