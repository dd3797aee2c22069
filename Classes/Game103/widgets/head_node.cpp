/*
 * Fills and clears one seat's plate and passes taps on it to the host. setUserData stores the user
 * id that later decides which avatar downloads belong here, so a picture still loading at that
 * moment arrives through OnFaceUrl. The observer for those downloads lives from on_enter to
 * on_exit. The watcher badge runs on its own fades, apart from the user data.
 */
#include "Game103/widgets/head_node.h"

#include "Game103/widgets/seat_taps.h"
#include "core/channel/face_manager.h"
#include "core/clients/game_room.h"
#include "core/data/global_user_data.h"
#include "core/net/game_user_data.h"
#include "core/tools/class_tools.h"
#include "engine/actions/action.h"
#include "engine/ui/bitmap_text.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "table/preset_head.h"

namespace Game103 {

namespace {
constexpr const char* kManHead = "res/scene_room/man.png";
constexpr const char* kWomanHead = "res/scene_room/woman.png";

constexpr float kGoldRightMargin = 8;

void show(engine::Node* node, bool visible) {
    if (node) node->set_visible(visible);
}
} // namespace

const ui::Handlers<HeadNode> HeadNode::kHandlers{
    {"OnClickHead", &HeadNode::OnClickHead},
};

engine::RefPtr<HeadNode> HeadNode::CreateHeadNode() {
    auto node = create_node_from_file(kLayout);
    if (node) node->do_layout();
    return node;
}

void HeadNode::on_enter() {
    Panel::on_enter();
    if (auto* plate = widget<engine::ImageView>("face_bg")) set_content_size(plate->content_size());
    // The callback holds the head weakly, so a notification neither keeps the node alive nor
    // touches one that is gone.
    engine::WeakPtr<HeadNode> self(this);
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [self](void* object) {
        auto* file = static_cast<class_face_file*>(object);
        if (auto* head = self.get(); head && file) head->OnFaceUrl(file->file_name);
    });
}

void HeadNode::on_exit() {
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
    Panel::on_exit();
}

void HeadNode::setUserData(const tagUserData* user) {
    if (!user) return;
    set_visible(true);
    // Set before the lookups below, which use it for the nickname and the avatar; OnFaceUrl
    // compares against it too.
    user_id_ = static_cast<int>(user->user_id);
    if (auto* name = widget<engine::Text>("Text_name")) {
        name->set_text(g_the_game_room.get_nickname(user_id_));
        name->set_visible(true);
    }
    if (auto* gold = widget<engine::BitmapText>("BitmapFontLabel_score")) {
        gold->set_text(class_tools::convert_gold_tostring2(user->gold));
        gold->set_visible(true);
        fit_gold(*gold);
    }
    auto* head = widget<engine::ImageView>("Image_head");
    if (!head) return;
    // The preset picture is loaded first, so the seat never shows the previous user's face while
    // an upload is missing or still downloading.
    head->load_texture(table::preset_head_picture(user_id_, user->face_id, user->gender, kManHead, kWomanHead));
    if (user->user_right & kUserRightUploadedFace) {
        // An empty name means the download is under way; its file arrives through the avatar notification.
        const std::string file = g_the_face_manager.GetUserFace(user_id_);
        if (!file.empty()) head->load_texture(class_face_manager::face_folder_path() + file);
    }
    head->set_visible(true);
}

// The scale goes back to 1 first, or a short amount would stay shrunk after a long one.
void HeadNode::fit_gold(engine::BitmapText& gold) {
    // A long amount (a negative one is written in full) shrinks to end inside the plate rather than past it.
    gold.set_scale(1);
    auto* plate = widget<engine::ImageView>("face_bg");
    // The gold's x can be set against the plate's width only when the plate is its parent.
    if (!plate || gold.parent() != plate) return;
    const float room = plate->content_size().width - kGoldRightMargin - gold.position().x;
    const float width = gold.content_size().width;
    // A plate 200 wide with the gold at x 92 leaves 200 - 8 - 92 = 100, so an amount 125 wide is
    // scaled to 0.8. Without positive room the scale stays 1, as the quotient would be zero or
    // negative.
    if (width > room && room > 0) gold.set_scale(room / width);
}

// The user id and the seat number are kept; only what is on screen goes.
void HeadNode::Clear() {
    set_visible(false);
    show(widget<engine::BitmapText>("BitmapFontLabel_score"), false);
    show(widget<engine::Text>("Text_name"), false);
    show(widget<engine::ImageView>("bankflag"), false);
    show(widget<engine::ImageView>("Image_head"), false);
    if (auto* badge = widget<engine::ImageView>("wait_flag")) {
        // A running fade is dropped with the badge, so its closing callback cannot hide a badge
        // shown later.
        badge->stop_all_actions();
        badge->set_visible(false);
    }
}

void HeadNode::SetBankFlagVisable(bool visible) { show(widget<engine::ImageView>("bankflag"), visible); }

void HeadNode::ShowLookWait(bool show_badge) {
    auto* badge = widget<engine::ImageView>("wait_flag");
    if (!badge) return;
    if (show_badge) {
        // A fade-out still running would hide the badge after this fade-in.
        badge->stop_all_actions();
        badge->set_opacity(0);
        badge->set_visible(true);
        badge->run_action(engine::FadeIn::create(kWaitFlagFadeInSeconds));
        return;
    }
    // Repeated calls to hide a badge that is already gone start no new fade.
    if (!badge->visible()) return;
    badge->stop_all_actions();
    engine::WeakPtr<engine::ImageView> weak(badge);
    badge->run_action(engine::Sequence::create({
        engine::FadeOut::create(kWaitFlagFadeOutSeconds),
        engine::CallFunc::create([weak] {
            if (auto* b = weak.get()) b->set_visible(false);
        }),
    }));
}

void HeadNode::SetViewChiar(std::uint8_t seat) {
    view_chair_ = seat;
    if (auto* plate = widget<engine::ImageView>("face_bg")) set_content_size(plate->content_size());
}

// Since Clear keeps the user id, the visibility check is what stops a late download from loading
// into an emptied seat.
void HeadNode::OnFaceUrl(const std::string& name) {
    if (!visible() || name.empty() || class_face_file(name).user_id() != user_id_) return;
    if (auto* head = widget<engine::ImageView>("Image_head"))
        head->load_texture(class_face_manager::face_folder_path() + name);
}

// The host is a plain pointer that this node does not own; it must outlive the head or be reset
// through set_host.
void HeadNode::OnClickHead(Ref*) {
    if (host_)
        host_->OnClickHead(this);
    else
        engine::log("OnClickHead: no table");
}

void HeadNode::handleNotification() {
    observe_game_view(this, [this](NotificationObject* object) { NotificationCallBack(object); });
}

void HeadNode::removeNotification() { stop_observing_game_view(this); }

void HeadNode::NotificationCallBack(NotificationObject*) {}

} // namespace Game103
