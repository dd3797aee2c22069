/*
 * Fills a head tile from a friend record and keeps its picture current while the tile is in a
 * scene. An uploaded face that is not at hand yet arrives later as a notification, which is
 * matched to the tile by user id.
 */
#include "social/user_head_node.h"

#include "core/channel/face_manager.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "social/friend_looks.h"

const ui::Handlers<UserHeadNode> UserHeadNode::kHandlers{};

// The widgets are looked up here, before the tile enters a scene, so `SetValue` can fill it
// straight away.
engine::RefPtr<UserHeadNode> UserHeadNode::CreateNode() {
    auto tile = create_node_from_file(kLayout);
    if (!tile) return nullptr;
    tile->do_layout();
    tile->find_widgets();
    if (tile->back_) tile->set_content_size(tile->back_->content_size());
    return tile;
}

void UserHeadNode::find_widgets() {
    back_ = widget<engine::ImageView>("Image_Back");
    head_ = widget<engine::ImageView>("Image_head");
    nickname_ = widget<engine::Text>("Text_nickname");
}

void UserHeadNode::on_enter() {
    Panel::on_enter();
    // A tile that was not made by `CreateNode` has no widget pointers yet.
    if (!back_) find_widgets();
    if (back_) set_content_size(back_->content_size());
    engine::Director::instance().notifications().add_observer(this, kMsgUpdateFaceUrl, [this](void* object) {
        if (auto* file = static_cast<class_face_file*>(object)) OnFaceUrl(file->file_name);
    });
}

void UserHeadNode::on_exit() {
    // The observer holds a bare `this`, so it must not outlive the tile's stay in the scene.
    engine::Director::instance().notifications().remove_observer(this, kMsgUpdateFaceUrl);
    Panel::on_exit();
}

void UserHeadNode::SetValue(struct_friend_info* info, bool showName) {
    if (!info) return;
    engine::log("UserHeadNode::SetValue");
    user_id_ = info->userid;
    if (head_) {
        // The preset stays visible when no uploaded path comes back.
        head_->load_texture(social::head_picture(info->faceid));
        const std::string uploaded = social::uploaded_face_path(info->userid, info->uright);
        if (!uploaded.empty()) head_->load_texture(uploaded);
    }
    if (nickname_) {
        nickname_->set_visible(showName);
        if (showName) nickname_->set_text(info->nick);
    }
}

void UserHeadNode::OnFaceUrl(const std::string& name) {
    // Announcements for other players arrive here too; id 0 marks a tile not filled yet.
    if (!head_ || user_id_ == 0 || class_face_file(name).user_id() != user_id_) return;
    head_->load_texture(social::face_file_path(name));
}
