/*
 * Shows a user's head and passes clicks on it to the table's host. SetUserData stores the user id,
 * then fills the nickname, the gold or score and the picture from it; SetAwayHead and SetScore
 * write over parts of that, so they come after it. While the node is in the scene it also listens
 * for avatar files that arrive late. The setters tolerate missing widgets.
 */
#include "Game207/widgets/head_node.h"

#include <cstdio>

#include "Game207/widgets/table_room.h"
#include "Game207/widgets/widget_host.h"
#include "core/channel/face_manager.h"
#include "core/clients/game_room.h"
#include "core/data/global_user_data.h"
#include "core/net/game_user_data.h"
#include "core/tools/class_tools.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/preset_head.h"

namespace Game207 {

namespace {
constexpr const char* kMaleHead = "res/rvmj/common/male_head.png";
constexpr const char* kFemaleHead = "res/rvmj/common/female_head.png";
constexpr const char* kOwnerBadge = "res/rvmj/friend/fangzhu.png";
constexpr const char* kSeatSitDown = "res/sprite_public/seat_sitdown.png";
constexpr const char* kSeatInvite = "res/sprite_public/seat_invite.png";
constexpr const char* kOfflineHead = "res/rvmj/common/offline.png";
constexpr const char* kRobotHead = "res/rvmj/common/robot.png";
constexpr float kGoldLabelX = 48;

void show(engine::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}
} // namespace

const ui::Handlers<HeadNode> HeadNode::kHandlers{
    {"OnClickHead", &HeadNode::OnClickHead},
    {"OnClickSeat", &HeadNode::OnClickSeat},
};

engine::RefPtr<HeadNode> HeadNode::CreateHeadNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void HeadNode::find_widgets() {
    // The setters call this too, as they may run before on_enter; the flag makes the sizing happen
    // once. The node takes the size of its background image.
    if (found_) return;
    found_ = true;
    if (auto* back = widget<engine::ImageView>("ImageHeadBack")) set_content_size(back->content_size());
}

void HeadNode::on_enter() {
    Panel::on_enter();
    find_widgets();
    // Entering hides the wind and banker marks, so marks set earlier have to be set again.
    Clear();
    // The callback holds a weak pointer, so it does not keep the head alive and does nothing once
    // the head is gone.
    engine::WeakPtr<HeadNode> self(this);
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [self](void* object) {
        auto* file = static_cast<class_face_file*>(object);
        if (auto* head = self.get(); head && file) head->OnFaceUrl(file->file_name);
    });
}

void HeadNode::on_exit() {
    // Pairs with the add in on_enter, so re-entering does not leave two observers.
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
    Panel::on_exit();
}

void HeadNode::SetUserData(const tagUserData* user) {
    if (!user) return;
    find_widgets();
    // Stored first because the nickname and picture lookups below use it.
    user_id_ = static_cast<int>(user->user_id);
    if (auto* nick = widget<engine::Text>("TextNick")) nick->set_text(g_the_game_room.get_nickname(user_id_));

    auto* gold = widget<engine::BitmapText>("BitmapFontLabel_Gold");
    auto* coin = widget<engine::ImageView>("ImageGold");
    // A friend room shows the score centred on the head without a coin; other rooms show the gold
    // left-aligned from a fixed x, beside the coin.
    if (is_friend_room()) {
        show(coin, false);
        if (gold) {
            char text[24];
            std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(user->score));
            gold->set_anchor({0.5f, 0.5f});
            gold->set_text(text);
            auto* back = widget<engine::ImageView>("ImageHeadBack");
            gold->set_position_x(back ? back->content_size().width / 2 : 0);
        }
    } else {
        show(coin, true);
        if (gold) {
            gold->set_anchor({0, 0.5f});
            gold->set_text(class_tools::convert_gold_tostring2(user->gold));
            gold->set_position_x(kGoldLabelX);
        }
    }

    load_own_picture(*user);
}

void HeadNode::load_own_picture(const tagUserData& user) {
    // Reset even when the image widget is missing, so that late avatars are accepted again.
    away_ = false;
    auto* head = widget<engine::ImageView>("ImageHead");
    if (!head) return;
    // The preset picture goes in first and stays if the user has no uploaded face or its file name
    // comes back empty.
    head->load_texture(table::preset_head_picture(user_id_, user.face_id, user.gender, kMaleHead, kFemaleHead));
    if (user.user_right & kUserRightUploadedFace) {
        const std::string file = g_the_face_manager.GetUserFace(user_id_);
        if (!file.empty()) head->load_texture(class_face_manager::face_folder_path() + file);
    }
}

void HeadNode::SetAwayHead(bool offline, bool auto_played) {
    if (!offline && !auto_played) return;
    find_widgets();
    // Offline wins when both flags are set.
    if (auto* head = widget<engine::ImageView>("ImageHead")) head->load_texture(offline ? kOfflineHead : kRobotHead);
    away_ = true;
}

void HeadNode::SetScore(std::int32_t score) {
    find_widgets();
    if (auto* gold = widget<engine::BitmapText>("BitmapFontLabel_Gold")) {
        char text[24];
        std::snprintf(text, sizeof text, "%d", score);
        gold->set_text(text);
    }
}

void HeadNode::SetBanker() {
    find_widgets();
    show(widget<engine::ImageView>("ImageBankerBack"), true);
    show(widget<engine::ImageView>("ImageBanker"), true);
}

void HeadNode::SetDirMah(std::uint8_t tile) {
    find_widgets();
    show(widget<engine::ImageView>("ImageDirBack"), true);
    if (auto* dir = widget<engine::ImageView>("ImageDir")) {
        char picture[48];
        std::snprintf(picture, sizeof picture, "res/rvmj/room/dir/dir_%d.png", tile);
        dir->load_texture(picture);
        dir->set_visible(true);
    }
}

void HeadNode::SetRoomMaster() {
    find_widgets();
    auto* back = widget<engine::ImageView>("ImageHeadBack");
    auto* dir = widget<engine::ImageView>("ImageDir");
    if (!back) return;
    auto badge = engine::ImageView::create(kOwnerBadge);
    // The wind mark may have another parent, so its position goes to world space and then into the
    // background's space. Without the mark the badge keeps its default position.
    if (dir)
        badge->set_position(
            back->world_to_node(dir->parent() ? dir->parent()->node_to_world_point(dir->position()) : dir->position()));
    back->add_child(badge.get());
    ++badges_;
}

void HeadNode::SetMode(int mode) {
    find_widgets();
    // Stored before any widget is touched, since OnClickSeat decides by it. An unknown mode is
    // stored too but changes no picture.
    mode_ = mode;
    auto* seat = widget<engine::ImageView>("ImageSeat");
    auto* back = widget<engine::ImageView>("ImageHeadBack");
    if (mode == HEAD_MODE_SEATED) {
        show(seat, false);
        show(back, true);
    } else if (mode == HEAD_MODE_SIT_DOWN || mode == HEAD_MODE_INVITE) {
        if (seat) {
            seat->load_texture(mode == HEAD_MODE_SIT_DOWN ? kSeatSitDown : kSeatInvite);
            seat->set_visible(true);
        }
        show(back, false);
    }
}

// Leaves the user, picture, mode and owner badges as they are.
void HeadNode::Clear() {
    find_widgets();
    show(widget<engine::ImageView>("ImageDirBack"), false);
    show(widget<engine::ImageView>("ImageDir"), false);
    show(widget<engine::ImageView>("ImageBankerBack"), false);
    show(widget<engine::ImageView>("ImageBanker"), false);
}

void HeadNode::SetUserStatus(int) {}

void HeadNode::SetTing(std::uint8_t) {}

// A head that skips the notice looks the file up again at its next SetUserData.
void HeadNode::OnFaceUrl(const std::string& name) {
    // An avatar arriving late must not cover the offline or robot head.
    if (!visible() || away_ || name.empty() || class_face_file(name).user_id() != user_id_) return;
    if (auto* head = widget<engine::ImageView>("ImageHead"))
        head->load_texture(class_face_manager::face_folder_path() + name);
}

void HeadNode::OnClickHead(Ref*) {
    ui::play_effect(ui::kSoundButton);
    if (host_)
        host_->OnClickHead(this);
    else
        engine::log("OnClickHead: no table");
}

void HeadNode::OnClickSeat(Ref*) {
    engine::log("OnClickSeat mode=%d", mode_);
    // Only an empty seat reports the click; in seated mode it is just logged.
    if ((mode_ == HEAD_MODE_SIT_DOWN || mode_ == HEAD_MODE_INVITE) && host_) host_->OnClickSeat(this);
}

} // namespace Game207
