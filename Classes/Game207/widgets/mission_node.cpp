/*
 * Fills three mission rows from either of two record types and moves the panel between an open and
 * a closed position. The first on_enter works out both positions and leaves the panel closed, so
 * the host has to be set before it. ShowLayer then runs every slide between them. Opening also
 * starts the auto-close timer, and that timer and the close button both end in ShowLayer(false).
 */
#include "Game207/widgets/mission_node.h"

#include <cstdint>
#include <string>

#include "Game207/widgets/widget_host.h"
#include "engine/actions/action.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace Game207 {

namespace {
constexpr const char* kMissionFolder = "res/rvmj/MahjongDaFanXin/";
constexpr const char* kRowPictures[3] = {"shuangji.png", "ziangang.png", "qixing.png"};
constexpr const char* kAutoClose = "auto_close";

// The older record's first row: its picture by the first of these fan bits that the mask holds.
struct fan_picture {
    std::uint64_t bit;
    const char* picture;
};
// The order is the priority: a mask of 0x840 holds both 0x800 and 0x40 and gets
// "qinglongqidui.png", the earlier entry.
constexpr fan_picture kFanPictures[] = {
    {1ull << 56, "tianhu.png"},
    {1ull << 59, "tianjiao.png"},
    {0x800, "qinglongqidui.png"},
    {0x400, "qingyaojiu.png"},
    {0x200, "qingqidui.png"},
    {0x100, "longqidui.png"},
    {0x80, "jiangdui.png"},
    {0x40, "qingdui.png"},
};
} // namespace

const ui::Handlers<MissionNode> MissionNode::kHandlers{
    {"OnClickClose", &MissionNode::OnClickClose},
};

engine::RefPtr<MissionNode> MissionNode::CreateMissionNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void MissionNode::on_enter() {
    Panel::on_enter();
    // Only the first entry knows where the panel opens: a later one finds it parked at the button.
    if (placed_) return;
    placed_ = true;
    open_position_ = position();
    // This stays the closed position when there is no host or no button; the panel then shrinks
    // and grows in place.
    closed_position_ = open_position_;
    if (engine::Node* button = host_ ? host_->MissionButton() : nullptr) {
        // The button's position is relative to its own parent, while set_position takes one
        // relative to this panel's parent. The point therefore goes through world space; a side
        // without a parent uses the coordinates unconverted.
        const engine::Vec2 world =
            button->parent() ? button->parent()->node_to_world_point(button->position()) : button->position();
        closed_position_ = parent() ? parent()->world_to_node(world) : world;
    }
    // The first entry ends in the same state as a finished close, so ShowLayer(true) has a place
    // and a scale to grow from.
    set_position(closed_position_);
    set_scale(0);
}

void MissionNode::SetMissionInfo2(const tagMissionInfo2* record) {
    if (!record) return;
    for (int i = 0; i < 3; ++i) {
        const int reward = record->cbMission[i];
        auto* back = widget<engine::ImageView>("ImageMBack%d", i);
        // A zero reward hides the row's backing and leaves its picture and text as they were. A
        // later nonzero reward shows the backing again and rewrites both.
        if (reward == 0) {
            if (back) back->set_visible(false);
            continue;
        }
        if (back) back->set_visible(true);
        if (auto* picture = widget<engine::ImageView>("ImageMission%d", i))
            picture->load_texture(std::string(kMissionFolder) + kRowPictures[i]);
        if (auto* text = widget<engine::Text>("TextGift%d", i)) text->set_text(std::to_string(reward));
    }
}

// Bytes 0 to 7 form the fan mask for the first row's picture, bytes 8, 10 and 12 are the three
// rewards, and bytes 9 and 11 choose the pictures of the second and third rows.
void MissionNode::SetMissionInfo(const tagMissionInfo* record) {
    if (!record) return;
    const std::uint8_t* data = record->cbData;
    std::uint64_t mask = 0;
    // The lowest byte comes first, so data[7] fills bits 56 to 63: a value of 1 there sets 1ull <<
    // 56 and picks "tianhu.png". The cast must come before the shift, because a shift of 32 or
    // more does not fit an int.
    for (int i = 0; i < 8; ++i) mask |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    const int rewards[3] = {data[8], data[10], data[12]};
    std::string pictures[3];
    for (const fan_picture& f : kFanPictures) {
        if (mask & f.bit) {
            pictures[0] = std::string(kMissionFolder) + f.picture;
            break;
        }
    }
    switch (data[9]) {
        case 8:
            pictures[1] = "res/rvmj/mission/8.png";
            break;
        case 32:
            pictures[1] = "res/rvmj/mission/32.png";
            break;
        case 64:
            pictures[1] = "res/rvmj/mission/64.png";
            break;
        // An unlisted value leaves the path empty; the row still appears if its reward is nonzero.
        default:
            break;
    }
    switch (data[11]) {
        case 1:
            pictures[2] = "res/rvmj/mission/tongzi.png";
            break;
        case 2:
            pictures[2] = "res/rvmj/mission/wanzi.png";
            break;
        case 3:
            pictures[2] = "res/rvmj/mission/tiaozi.png";
            break;
        default:
            break;
    }
    for (int i = 0; i < 3; ++i) {
        auto* back = widget<engine::ImageView>("ImageMBack%d", i);
        if (back) back->set_visible(rewards[i] != 0);
        if (rewards[i] == 0) continue;
        // With an empty path the image keeps whatever it showed before, while the reward text
        // below is still updated.
        if (auto* picture = widget<engine::ImageView>("ImageMission%d", i); picture && !pictures[i].empty())
            picture->load_texture(pictures[i]);
        if (auto* text = widget<engine::Text>("TextGift%d", i)) text->set_text(std::to_string(rewards[i]));
    }
}

void MissionNode::ShowLayer(bool open) {
    // A slide still running would pull against the new one. Both targets are absolute, so a slide
    // cut short halfway still leads to the right end place.
    stop_all_actions();
    if (open) {
        set_visible(true);
        run_action(engine::Spawn::create({
            engine::MoveTo::create(kMissionSlideSeconds, open_position_),
            engine::ScaleTo::create(kMissionSlideSeconds, 1),
        }));
        ui::play_effect(ui::kSoundSlideOpen);
        // The key lets a close by hand cancel this timer; otherwise it could shut a panel that had
        // been opened again in the meantime.
        schedule_once([this](float) { ShowLayer(false); }, kMissionAutoCloseSeconds, kAutoClose);
    } else {
        // Closing shrinks the panel to scale 0 but leaves its visible flag set.
        run_action(engine::Spawn::create({
            engine::MoveTo::create(kMissionSlideSeconds, closed_position_),
            engine::ScaleTo::create(kMissionSlideSeconds, 0),
        }));
        unschedule(kAutoClose);
    }
}

void MissionNode::OnClickClose(Ref*) {
    engine::log("OnClickClose");
    ui::play_effect(ui::kSoundButton);
    ShowLayer(false);
}

} // namespace Game207
