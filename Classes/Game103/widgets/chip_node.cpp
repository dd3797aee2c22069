/*
 * Writes an amount into a label and fits the plate and the node around it. The text goes in first,
 * because the plate's width comes from the label's measured size, and the node then takes over the
 * plate's size.
 */
#include "Game103/widgets/chip_node.h"

#include <cstdio>

#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"

namespace Game103 {

const ui::Handlers<ChipNode> ChipNode::kHandlers{};

engine::RefPtr<ChipNode> ChipNode::CreateChipNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void ChipNode::SetDownChips(long long amount) {
    auto* label = widget<engine::BitmapText>("LabelDownChip");
    auto* plate = widget<engine::ImageView>("Image_downchip");
    // The longest long long has 20 characters with its sign, so 24 bytes hold it and the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%lld", amount);
    if (label) {
        label->set_text(text);
        label->set_visible(true);
    }
    if (plate) {
        // The plate fills the node from its bottom-left corner and the amount stays centred on it.
        const float width = (label ? label->content_size().width : 0) + kChipPlatePadding;
        const float height = plate->content_size().height;
        plate->set_content_size({width, height});
        plate->set_anchor({0, 0});
        plate->set_position({0, 0});
        plate->set_visible(true);
        set_content_size(plate->content_size());
        // With a label 60 wide the plate is 80 and the label sits at x 40; this holds only in the
        // node's own coordinates, hence the parent check.
        if (label && label->parent() == this) label->set_position({width / 2, height / 2});
    }
    set_visible(true);
}

void ChipNode::handleNotification() {
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void ChipNode::removeNotification() { stop_observing_game_view(this); }

void ChipNode::NotificationCallBack(NotificationObject*) {}

} // namespace Game103
