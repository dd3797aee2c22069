/*
 * Slides a panel of three counters between a resting place and the screen centre. on_enter works
 * out both positions, so it has to run before the first ShowLayer. Opening, closing by tap and
 * closing by timeout all go through ShowLayer, which cancels the slide in progress before it
 * starts the next.
 */
#include "Game103/widgets/mission_node.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"

namespace Game103 {

namespace {
constexpr const char* kTimeoutKey = "on_timeout";
} // namespace

const ui::Handlers<MissionNode> MissionNode::kHandlers{
    {"OnClickClose", &MissionNode::OnClickClose},
    {"OnClickSpace", &MissionNode::OnClickSpace},
};

engine::RefPtr<MissionNode> MissionNode::CreateMissionNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void MissionNode::on_enter() {
    Panel::on_enter();
    const engine::Size visible = engine::Director::instance().visible_size();
    if (auto* black = widget<engine::ImageView>("Image_black")) {
        // Centred on the panel, the backdrop covers the screen while the panel stands open in its middle.
        black->set_content_size(visible);
        black->set_anchor({0.5f, 0.5f});
        black->set_position({content_size().width / 2, content_size().height / 2});
        black->set_visible(false);
    }
    // The middle of the visible area, such as (640, 360) on a 1280 by 720 screen.
    shown_position_ = {visible.width / 2, visible.height / 2};
    // Only the first entry records the place, and only if none was given before; a panel
    // re-entering while open would otherwise take the centre as its resting place.
    if (!hidden_known_) {
        hidden_known_ = true;
        hidden_position_ = position();
    }
}

void MissionNode::set_hidden_position(engine::Vec2 at) {
    hidden_known_ = true;
    hidden_position_ = at;
}

void MissionNode::SetMissionInfo(const CMD_S_MissionInfo& info) {
    // Row 0 shows the last byte of the record, row 2 the first.
    for (int row = 0; row < 3; ++row) {
        const int count = info.cbInfo[2 - row];
        auto* back = widget<engine::ImageView>("ImageMBack%d", row);
        if (back) back->set_visible(count != 0);
        // The label is left alone because its row's background was just hidden.
        if (count == 0) continue;
        if (auto* label = widget<engine::BitmapText>("TextFontGift%d", row)) label->set_text(std::to_string(count));
    }
}

void MissionNode::ShowLayer(bool show) {
    // Without this, an opening and a closing slide could run together and pull the panel both
    // ways.
    stop_all_actions();
    auto* black = widget<engine::ImageView>("Image_black");
    if (show) {
        if (black) black->set_visible(true);
        // Closing only shrinks the panel to scale 0 and never hides the node, so this matters for
        // a panel that was hidden from outside.
        set_visible(true);
        run_action(engine::Spawn::create({
            engine::MoveTo::create(kMissionSlideSeconds, shown_position_),
            engine::ScaleTo::create(kMissionSlideSeconds, 1),
        }));
        ui::play_effect(ui::kSoundSlideOpen);
        // A new opening gives the full five seconds again.
        unschedule(kTimeoutKey);
        schedule_once([this](float) { ShowLayer(false); }, kMissionAutoCloseSeconds, kTimeoutKey);
        return;
    }
    if (black) black->set_visible(false);
    run_action(engine::Spawn::create({
        engine::MoveTo::create(kMissionSlideSeconds, hidden_position_),
        engine::ScaleTo::create(kMissionSlideSeconds, 0),
    }));
    // A panel closed by hand drops its pending timeout, which would otherwise run the closing
    // slide a second time.
    unschedule(kTimeoutKey);
}

void MissionNode::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ShowLayer(false);
    ui::play_effect(ui::kSoundButton);
}

void MissionNode::OnClickSpace(Ref*) { ShowLayer(false); }

// Counts other than 8, 32 and 64 have no picture and give an empty path.
std::string MissionNode::GetFanCountRes(std::uint8_t count) {
    switch (count) {
        case 8:
            return "res/rvmj/mission/8.png";
        case 32:
            return "res/rvmj/mission/32.png";
        case 64:
            return "res/rvmj/mission/64.png";
        default:
            return {};
    }
}

std::string MissionNode::GetMahTypeRes(std::uint8_t) { return {}; }

std::string MissionNode::GetFanTypeRes(std::uint64_t) { return {}; }

} // namespace Game103
